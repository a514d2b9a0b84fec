#pragma once

#include "sheetgeometry.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SSPanel;

// The label sheet settings: the sheet, the custom sheet's geometry, the margin offsets and
// what prints in the rows of text around the bars. Build a new one for each showing; the
// constructor loads the stored settings. The main window removes the custom entry of the
// paper list (paperList()->removeItem(0)) before it shows the dialog.
class frmBarCodePrintSet : public QDialog
{
    Q_OBJECT

public:
    explicit frmBarCodePrintSet(QWidget *parent = nullptr);

    QComboBox *paperList() const { return cmbPaperList; }
    // The paper the labels print on: saving refuses margins and custom sheets that put any
    // label of a page off it (A4 until told).
    void setPaper(const SheetPaper &paper) { m_paper = paper; }

    // Reloads the stored settings into the boxes.
    void LoadSettings();

private:
    void Form_Load();
    void cmbPaperList_Click();
    void cmbNote_Click(int index);
    void btnSave_Click();
    void selectPaper(int index);
    // Selects the list entry whose text is text ("" selects the blank entry); no entry, no selection.
    void SetComboText(int index, const QString &text);

    bool isBlank(int list) const;
    bool rowEmpty(int row) const; // rows 1 to 4
    bool rowInUse(int row) const { return !rowEmpty(row); }
    void setRowEnabled(int row, bool on);
    int paperCode() const; // -1 when no paper is selected
    void setGeometryEnabled(bool on);
    void showPreset(const QStringList &values);
    // Whether a whole page of labels, as the entries to be saved give it, lies on the paper;
    // when not, says so and puts the focus in the box to mend.
    bool fitsThePaper(const QList<QPair<QString, QString>> &entries);

    SSPanel *m_panel;
    QGroupBox *m_frameLabel, *m_frameMargin, *m_frameOther;
    QLabel *lblInfo;
    QComboBox *cmbPaperList;
    QList<QLineEdit *> txtField; // by index 0..7
    QCheckBox *chkNormSkip;
    QWidget *picBase;
    QLabel *Picture1;
    QList<QComboBox *> cmbNote; // by index 0..7
    QPushButton *btnSave, *btnClose;
    SheetPaper m_paper;
};
