#pragma once

#include "qxcontrols/qxcontrols_export.h"

#include <QDialog>
#include <QString>
#include <memory>

class QPushButton;

namespace QxControls {

class QxDateAdv;

// The quick-period dialog "기간 간편설정": a start (qxDT1) and an end (qxDT2) QxDateAdv, quick
// periods that set both and close with OK, shifts of the shown period, OK and close. Write Text1 and Text2,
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

    QxDateAdv *qxDT1() const;
    QxDateAdv *qxDT2() const;
    QPushButton *cmdTermCng(int index) const;
    QPushButton *cmdMvDate(int index) const;
    QPushButton *cmdOK() const;
    QPushButton *cmdClose() const;

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
