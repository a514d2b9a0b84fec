#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Page setup of gPrintSpread: orientation, margins in inches, the header and footer editor
// and the preview's zoom. OK puts them on the grid and the preview and stores them.
class FrmSPPrint_PageSetup : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSPPrint_PageSetup(QWidget *parent = nullptr);
    ~FrmSPPrint_PageSetup() override;
    static FrmSPPrint_PageSetup *instance();

    QGroupBox *Frame1 = nullptr;
    QRadioButton *porientation[2] = {};
    QLabel *Image1[2] = {};
    QGroupBox *Frame2[2] = {};
    QLineEdit *pagemargin[4] = {}; // left, right, top, bottom
    QGroupBox *Frame3 = nullptr;
    QPushButton *Command1 = nullptr; // header and footer
    QComboBox *Combo1 = nullptr;
    QPushButton *Command2[2] = {}; // OK, Cancel

    // The number a margin box shows ("_" read as "0").
    static double boxValue(const QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onOk();
};
