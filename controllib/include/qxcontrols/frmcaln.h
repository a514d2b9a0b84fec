#pragma once

#include "qxcontrols/qxcontrols_export.h"

#include <QDialog>
#include <QString>
#include <memory>

class QCalendarWidget;

namespace QxControls {

// The calendar picker "날짜 선택": a click on a day or Enter picks the date and closes, Esc
// closes without a pick. Write Text, run exec(), read Text.
class QXCONTROLS_EXPORT FrmCaln : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCaln(QWidget *parent = nullptr);
    ~FrmCaln() override;

    QString Text() const;
    // A date is kept and shown, all of it at once; anything else is ignored.
    void setText(const QString &text);
    QCalendarWidget *MonthView1() const;

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
