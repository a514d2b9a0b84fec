#pragma once

#include <QDialog>
#include <QPointer>

class FpSpread;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The find window: searches a grid cell by cell from the active cell, along the rows or
// along the columns, wraps around, passes over hidden columns and rows, and makes the next
// match the active cell. It stays open for the next search. The last text, direction and
// exact choice come back the next time it opens while the program runs.
class FrmFindInSpread : public QDialog
{
    Q_OBJECT
public:
    explicit FrmFindInSpread(QWidget *parent = nullptr);

    // The grid to search and its column range; -1 for no bound.
    void SetFormInit(FpSpread *sp, int MinCol, int MaxCol);

    // Back to the values of a fresh start of the program.
    static void resetLastValues();

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void cmdFind_Click();

private:
    bool findAlongRows(int activeRow, int activeCol, int *foundRow, int *foundCol) const;
    bool findAlongCols(int activeRow, int activeCol, int *foundRow, int *foundCol) const;
    int searchInRow(int row, int afterCol) const; // skips hidden columns; -1 when none
    int searchInCol(int col, int afterRow) const; // skips hidden rows; -1 when none

    QLabel *m_label0;
    QLineEdit *txtFindWd;
    QLabel *m_label1;
    QComboBox *cboFindDir;
    QCheckBox *chkSameAll;
    QPushButton *cmdFind;
    QPushButton *cmdClose;

    QPointer<FpSpread> m_grid;
    int m_startCol = 0;
    int m_endCol = 0;
    QString m_text;
    int m_flags = 2;

    static QString s_lastText;
    static int s_lastDirection;
    static bool s_lastExact;
};
