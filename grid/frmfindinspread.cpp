/*
 * A modal find dialog that searches a bound FpSpread for text and moves the active cell to the
 * next visible match. The text, direction and exact-match choice live in static members. The
 * constructor loads them and done saves them, so they carry over from one dialog to the next.
 * SetFormInit must bind the grid and the column range before cmdFind_Click does anything, and done
 * unbinds it. A search runs row by row or column by column from the active cell, wraps round to
 * the start, and skips hidden rows and columns.
 */
#include "frmfindinspread.h"

#include "formhelpers.h"
#include "fpspread.h"
#include "msgbox.h"
#include "units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

QString FrmFindInSpread::s_lastText;
int FrmFindInSpread::s_lastDirection = 0;
bool FrmFindInSpread::s_lastExact = false;

FrmFindInSpread::FrmFindInSpread(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmFindInSpread"));
    setWindowTitle(QStringLiteral("찾기"));
    setFont(QFont(QStringLiteral("굴림"), 9));
    setModal(true);
    // 4800 x 1635 twips outside; the client area is that less the frame and title bar.
    setFixedSize(Units::twipsSize(4800 - 90, 1635 - 405));

    m_label0 = new QLabel(QStringLiteral("찾을 내용(&F):"), this);
    m_label0->setObjectName(QStringLiteral("Label1"));
    // Both labels carry the object name Label1 and are told apart by their control index.
    SetControlIndex(m_label0, 0);
    m_label0->setGeometry(Units::twipsRect(120, 165, 1215, 255));

    txtFindWd = new QLineEdit(this);
    txtFindWd->setObjectName(QStringLiteral("txtFindWd"));
    txtFindWd->setGeometry(Units::twipsRect(1350, 120, 2025, 315));
    txtFindWd->installEventFilter(this);
    m_label0->setBuddy(txtFindWd);

    m_label1 = new QLabel(QStringLiteral("검색 방향(&D):"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    SetControlIndex(m_label1, 1);
    m_label1->setGeometry(Units::twipsRect(120, 570, 1215, 255));

    cboFindDir = new QComboBox(this);
    cboFindDir->setObjectName(QStringLiteral("cboFindDir"));
    cboFindDir->addItems({QStringLiteral("행(가로방향)"), QStringLiteral("열(세로방향)")});
    cboFindDir->setGeometry(Units::twipsRect(1350, 525, 2025, 315));
    m_label1->setBuddy(cboFindDir);

    chkSameAll = new QCheckBox(QStringLiteral("완전일치(&A)"), this);
    chkSameAll->setObjectName(QStringLiteral("chkSameAll"));
    chkSameAll->setGeometry(Units::twipsRect(1350, 915, 1800, 255));

    cmdFind = new QPushButton(QStringLiteral("다음 찾기(&N)"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setGeometry(Units::twipsRect(3495, 105, 1125, 375));
    // As the default button, Find Next answers Enter; Close is kept from taking that role when it
    // has focus.
    cmdFind->setDefault(true);
    cmdFind->setAutoDefault(true);
    connect(cmdFind, &QPushButton::clicked, this, &FrmFindInSpread::cmdFind_Click);

    cmdClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(Units::twipsRect(3495, 540, 1125, 375));
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well

    setTabOrder(txtFindWd, cboFindDir);
    setTabOrder(cboFindDir, chkSameAll);
    setTabOrder(chkSameAll, cmdFind);
    setTabOrder(cmdFind, cmdClose);

    // Restores the choices saved by the last dialog, or the reset values.
    cboFindDir->setCurrentIndex(s_lastDirection);
    txtFindWd->setText(s_lastText);
    chkSameAll->setChecked(s_lastExact);

    // Centres the dialog on the primary screen's available area.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void FrmFindInSpread::resetLastValues()
{
    s_lastText.clear();
    s_lastDirection = 0;
    s_lastExact = false;
}

void FrmFindInSpread::SetFormInit(FpSpread *sp, int MinCol, int MaxCol)
{
    m_grid = sp;
    // A match counts only beyond the column passed to the search, so m_startCol sits one before
    // MinCol so that MinCol itself can match. A value of -1 starts from column 0, so the first
    // candidate is column 1.
    m_startCol = MinCol == -1 ? 0 : MinCol - 1;
    // A MaxCol of -1 means up to the grid's last column, or 0 with no grid.
    m_endCol = MaxCol == -1 ? (sp ? sp->maxCols() : 0) : MaxCol;
}

void FrmFindInSpread::done(int result)
{
    // Every way out (the button, Esc, the window's close box) ends here.
    s_lastText = txtFindWd->text();
    // An empty combo reports -1, which is saved as 0.
    s_lastDirection = qMax(0, cboFindDir->currentIndex());
    s_lastExact = chkSameAll->isChecked();
    // Unbinding means a later click does nothing until SetFormInit binds a grid again.
    m_grid = nullptr;
    QDialog::done(result);
}

bool FrmFindInSpread::eventFilter(QObject *watched, QEvent *event)
{
    // Selecting on the next turn, so a mouse click that gave the focus does not undo it.
    if (watched == txtFindWd && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtFindWd, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

int FrmFindInSpread::searchInRow(int row, int afterCol) const
{
    int col = afterCol;
    for (;;) {
        // A result counts only when it lies beyond col; any other value, -1 included, ends the
        // search. A match in a hidden column restarts the search just past it, so col grows on
        // every turn and the loop ends.
        const int next = m_grid->SearchRow(row, col, m_endCol, m_text, m_flags);
        if (next <= col)
            return -1;
        if (!m_grid->isColHidden(next))
            return next;
        col = next;
    }
}

int FrmFindInSpread::searchInCol(int col, int afterRow) const
{
    const int maxRows = m_grid->maxRows();
    int row = afterRow;
    for (;;) {
        const int next = m_grid->SearchCol(col, row, maxRows, m_text, m_flags);
        // Same rule as searchInRow, moving down the column and skipping hidden rows.
        if (next <= row)
            return -1;
        if (!m_grid->isRowHidden(next))
            return next;
        row = next;
    }
}

bool FrmFindInSpread::findAlongRows(int activeRow, int activeCol, int *foundRow, int *foundCol) const
{
    const int maxRows = m_grid->maxRows();
    // Hidden rows are passed over as hidden columns are: a match there could not be seen.
    auto tryRow = [&](int row, int afterCol) {
        if (m_grid->isRowHidden(row))
            return false;
        const int col = searchInRow(row, afterCol);
        if (col == -1)
            return false;
        *foundRow = row;
        *foundCol = col;
        return true;
    };
    // The search first looks at the active row after the active column, then at the rows below to
    // the last. It then wraps from row 1 up to the active row, which is searched again from
    // m_startCol so the cells before the cursor come last. For example, with the cursor at column
    // 3, row 5 of 10: row 5 after column 3, rows 6 to 10, then rows 1 to 5.
    if (tryRow(activeRow, activeCol))
        return true;
    for (int row = activeRow + 1; row <= maxRows; ++row)
        if (tryRow(row, m_startCol))
            return true;
    for (int row = 1; row <= activeRow; ++row)
        if (tryRow(row, m_startCol))
            return true;
    return false;
}

bool FrmFindInSpread::findAlongCols(int activeRow, int activeCol, int *foundRow, int *foundCol) const
{
    auto tryCol = [&](int col, int afterRow) {
        if (m_grid->isColHidden(col))
            return false;
        const int row = searchInCol(col, afterRow);
        if (row == -1)
            return false;
        *foundRow = row;
        *foundCol = col;
        return true;
    };
    if (tryCol(activeCol, activeRow))
        return true;
    // The remaining columns are searched from row 0, so their first candidate is row 1. The wrap
    // then restarts at m_startCol + 1, which is MinCol.
    for (int col = activeCol + 1; col <= m_endCol; ++col)
        if (tryCol(col, 0))
            return true;
    for (int col = m_startCol + 1; col <= activeCol; ++col)
        if (tryCol(col, 0))
            return true;
    return false;
}

void FrmFindInSpread::cmdFind_Click()
{
    if (!m_grid)
        return;
    m_text = txtFindWd->text();
    // A checked exact-match box means no flags; an unchecked box asks for partial matches.
    m_flags = chkSameAll->isChecked() ? FpSpread::SearchFlagsNone : FpSpread::SearchFlagsPartialMatch;
    // Row 0 is the header, not data: a search without an active row starts at row 1.
    const int activeRow = qMax(1, m_grid->activeRow());
    const int activeCol = qMax(0, m_grid->activeCol());

    int row = -1, col = -1;
    // An empty text or an empty grid finds nothing.
    bool found = !m_text.isEmpty() && m_grid->maxRows() >= 1;
    if (found)
        found = cboFindDir->currentIndex() == 1 ? findAlongCols(activeRow, activeCol, &row, &col)
                                                : findAlongRows(activeRow, activeCol, &row, &col);
    // If the wrap comes back to the active cell itself, the cursor would not move, so that is also
    // reported as no match.
    if (!found || (row == activeRow && col == activeCol)) {
        MsgBoxInfo(QStringLiteral("일치하는 데이터가 없습니다."), QStringLiteral("검색실패"));
        return;
    }
    m_grid->SetActiveCell(col, row);
    // Scrolls so the found row becomes the top row.
    m_grid->setTopRow(row);
}
