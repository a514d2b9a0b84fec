#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The print dialog of the preview: what to print (all, the selected cells, the current page,
// a page range) and nine print options, each stored at once and put on gPrintSpread.
class FrmSPPrint_PrintDlg : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSPPrint_PrintDlg(QWidget *parent = nullptr);
    ~FrmSPPrint_PrintDlg() override;
    static FrmSPPrint_PrintDlg *instance();

    // Prints gPrintSpread as the range says; true when the pages went out.
    bool PrintSpread();

    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1[4] = {};
    QLineEdit *Text1[2] = {};
    QLabel *Label1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QCheckBox *Check1[9] = {};
    QPushButton *Command2 = nullptr; // 인쇄
    QPushButton *Command4 = nullptr; // 프린터 설정
    QPushButton *Command1 = nullptr; // 세부설정
    QPushButton *Command3 = nullptr; // 닫기

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCheckClicked(int i);
    void onOptionClicked(int i);
    void onPrint();
};
