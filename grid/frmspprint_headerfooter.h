#pragma once

#include "printcode.h"

#include <QDialog>

class FpSpread;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The header and footer editor: the code of gPrintSpread's header or footer laid out in nine
// lines (or more) of a left, a centre and a right cell, each with its own font; cells that
// print the page number hold "<Page Number>". OK writes the code back onto the grid.
class FrmSPPrint_HeaderFooter : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSPPrint_HeaderFooter(QWidget *parent = nullptr);
    ~FrmSPPrint_HeaderFooter() override;
    static FrmSPPrint_HeaderFooter *instance();

    void InitSpread();
    // The code of one editor cell.
    QString GetCellData(int col, int row);
    // The code of the whole editor, put on gPrintSpread's header or footer.
    void SaveConfiguration();
    // Clears the text cells and lays detailtext out in them.
    void GetHeaderDetail(const QString &detailtext);
    // Moves to column col of the current row and gives that cell the current font.
    void AddCellData(int col);

    QLabel *Label2[3] = {};
    QLabel *Label3[3] = {};
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option3[2] = {};
    QPushButton *Command3 = nullptr; // save
    QPushButton *Command4 = nullptr; // reset text
    QPushButton *Command5 = nullptr; // 기본값
    FpSpread *fpSpread1 = nullptr;
    QLabel *Label1[2] = {};
    QPushButton *Command1 = nullptr; // OK
    QPushButton *Command2 = nullptr; // Cancel

private:
    void onOption(int i);
    void onReset();
    void onFontButton(int col, int row);
    void onRightClick(int clickType);
    void giveCurrentFont(int col, int row);
    void readCode(const QString &code);
    void ensureRow(int row);
    void fitRows();

    PrintCode::FontState m_fonts;
    int m_curRow = 1, m_curCol = 1;
    int m_lastRow = 0; // the last line the reading put something on
};
