#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ThermalLabelPicture;

// The thermal printer settings window: port, label geometry, columns, the positions and print
// flags of the four text fields, the barcode and the font. Loads the settings when it is made
// (make a new one each time it opens, so abandoned edits never show as stored); "저장 F2"
// stores every key in one write and closes, "닫기" closes without saving.
class FrmBarcodeSetup_TTP243 : public QDialog
{
    Q_OBJECT

public:
    explicit FrmBarcodeSetup_TTP243(QWidget *parent = nullptr);

    // Stores the settings from the controls. False (after a message, the window stays open)
    // when a text is refused or the store could not be written.
    bool saveSettings();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void fillLists();
    void loadSettings();
    void applyRules();
    void updatePortList();
    void updateFieldBoxes(int field);
    void updatePitchBox();
    bool refuseCommandText(QComboBox *box, const QString &caption);

    QComboBox *m_combo1[2] = {};
    QLineEdit *m_txtInfo[16] = {};
    QCheckBox *m_chkPrn[4] = {};
    QCheckBox *m_chk2Pair = nullptr;
    QCheckBox *m_chkHumanRead = nullptr;
    QCheckBox *m_chkHanMem = nullptr;
    QCheckBox *m_chkReversePrn = nullptr;
    QComboBox *m_cmbBarWidth = nullptr;
    QComboBox *m_cboBarType = nullptr;
    QComboBox *m_cmbFontAdv = nullptr;
    QComboBox *m_cmbDensity = nullptr;
    QComboBox *m_cmbFontSize = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnClose = nullptr;
    ThermalLabelPicture *m_picture = nullptr;
    bool m_centred = false;
};
