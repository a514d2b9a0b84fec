#pragma once

#include "qxcontrols_global.h"

#include <QDialog>
#include <QString>
#include <memory>

class QPushButton;
class QLineEdit;

namespace QxControls {

// The quick-period dialog "기간 간편설정": a start and an end date box, quick periods that set
// both and close with OK, shifts of the shown period, OK and close. Write Text1 and Text2,
// run exec(), read OK and then Text1 and Text2.
class QXCONTROLS_EXPORT FrmEasyDate : public QDialog
{
    Q_OBJECT

public:
    explicit FrmEasyDate(QWidget *parent = nullptr);
    ~FrmEasyDate() override;

    bool OK() const;
    QString Text1() const;
    void setText1(const QString &text);
    QString Text2() const;
    void setText2(const QString &text);

    QLineEdit *qxDT(int index) const;
    QPushButton *cmdTermCng(int index) const;
    QPushButton *cmdMvDate(int index) const;
    QPushButton *cmdOK() const;
    QPushButton *cmdClose() const;

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
