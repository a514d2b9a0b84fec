/*
 * Shared helpers that set up FpSpread grids and serve their popup menu and Ctrl shortcuts. Most
 * steps select a cell or block with setCol/setRow, then call a setter, so the order of those calls
 * matters. Height and font changes from the menu are saved through SaveSpreadIni_Gn with the form
 * and iniSuffix. resetLayout deletes the ini named by the form's object name plus iniSuffix.
 */
#include "spreadtoolkit.h"

#include "formini.h"
#include "fpspread.h"
#include "frmfindinspread.h"
#include "frmfloatmsg.h"
#include "frmsprrptcol.h"
#include "globals.h"
#include "msgbox.h"
#include "owneddialog.h"
#include "popupmenu.h"
#include "uiseam.h"
#include "numbers.h"

#include <cmath>

namespace {

// Tag on a row's column-0 cell that marks a subtotal row; toggleRows compares against it.
const QString kSubtotalTag = QStringLiteral("subtot");

constexpr int KeyF = 70, KeyE = 69, KeyW = 87, KeyH = 72;
// The shift state must equal this exactly, so Ctrl together with another modifier is ignored.
constexpr int ShiftCtrl = 2;

// Asks until the answer is empty, 0 or within min..max; "" on Cancel.
QString askInRange(QWidget *parent, const QString &title, const QString &prompt, int current, int min,
                   int max)
{
    // Asks again until the answer is acceptable. Cancel and an empty answer both come back empty,
    // and callers treat that as no change.
    for (;;) {
        QString answer;
        if (!UiSeam::current()->inputBox(parent, title, prompt, QString::number(current), &answer))
            return QString();
        const double v = Numbers::val(answer);
        if (answer.isEmpty() || v == 0 || (v >= min && v <= max))
            return answer;
    }
}

void changeRowHeight(QWidget *form, FpSpread *grid, const QString &iniSuffix)
{
    // The prompt shows the default height cut to a whole number (12.75 shows as 12). Entering that
    // same number changes nothing.
    const int current = static_cast<int>(std::trunc(grid->rowHeight(-1)));
    const QString answer = askInRange(
        form, QStringLiteral("그리드의 줄높이 변경"),
        QStringLiteral("변경할 그리드의 줄높이를 입력하세요.(입력범위: 8~100, 0:기본값)"), current, 8, 100);
    const double v = Numbers::val(answer);
    if (answer.isEmpty() || v == current)
        return;
    // 0 stands for the designed height, which the window shows when it opens next.
    if (v != 0) {
        grid->setRowHeight(-1, v);
        // Row 0 is set two points above the data rows.
        grid->setRowHeight(0, v + 2);
    }
    SaveSpreadIni_Gn(form, grid, QStringLiteral("RowHeight"), answer, iniSuffix);
}

void changeFontSize(QWidget *form, FpSpread *grid, const QString &iniSuffix)
{
    // The current size is read from cell (1, 1).
    grid->setCol(1);
    grid->setRow(1);
    const int current = Numbers::roundToInt(grid->fontSize());
    const QString answer = askInRange(
        form, QStringLiteral("그리드내 글자크기 변경"),
        QStringLiteral("변경할 글자의 크기를 입력하세요.(입력범위: 8~60, 0:기본값)"), current, 8, 60);
    const double v = Numbers::val(answer);
    if (answer.isEmpty() || v == current)
        return;
    if (v != 0) {
        // The whole sheet (-1, -1) gets the new size first, then row 0 with the column still -1,
        // so the headers match.
        grid->setCol(-1);
        grid->setRow(-1);
        grid->setFontSize(v);
        grid->setRow(0);
        grid->setFontSize(v);
    }
    SaveSpreadIni_Gn(form, grid, QStringLiteral("FontSize"), answer, iniSuffix);
}

void resetLayout(QWidget *form, const QString &iniSuffix)
{
    const QString question = QStringLiteral("해당폼의 폼의 위치 및 크기, 그리드의 각 칸의 넓이\r\n\r\n"
                                            ", 줄높이, 글자크기등이 모두 초기화 됩니다.\r\n\r\n"
                                            "초기화 하시겠습니까?");
    if (MsgBoxYesNo(question, QString(), true) != MsgButton::Yes)
        return;
    // The user is only told to reopen once the ini is gone.
    if (!DelFormIni(form->objectName() + iniSuffix))
        return; // DelFormIni has said why
    MsgBoxInfo(QStringLiteral("초기화를 완료하였습니다.\r\n\r\n"
                              "현재창을 닫고 다시 열어 주셔야 초기화된 형태가 제대로 보여집니다."));
}

// Hides every target row when one of them shows, else shows them all, so that rows hidden by
// Ctrl+E do not turn the command inside out.
void toggleRows(FpSpread *grid, bool subtotalRows)
{
    QList<int> targets;
    const int maxRows = grid->maxRows();
    // Column 0 is selected so cellTag reads each row's row-header cell. With subtotalRows false
    // the targets are the untagged rows, so showing subtotals only hides all the others.
    grid->setCol(0);
    for (int row = 1; row <= maxRows; ++row) {
        grid->setRow(row);
        if ((grid->cellTag() == kSubtotalTag) == subtotalRows)
            targets.append(row);
    }
    bool anyShown = false;
    // Three targets with one hidden by Ctrl+E: one still shows, so all three hide. The next call
    // finds none shown and shows all three.
    for (int row : targets)
        anyShown = anyShown || !grid->isRowHidden(row);
    // Drawing is held off while rows change one by one, then put back as it was, with one refresh.
    const bool redraw = grid->reDraw();
    grid->setReDraw(false);
    for (int row : targets) {
        grid->setRow(row);
        grid->setRowHidden(anyShown);
    }
    grid->setReDraw(redraw);
    grid->Refresh();
}

} // namespace

QString GetSpreadText(FpSpread *grid, int col, int row)
{
    if (!grid)
        return QString();
    // -2 stands for the active column or row.
    if (col == -2)
        col = grid->activeCol();
    if (row == -2)
        row = grid->activeRow();
    QString value;
    // A failed read gives an empty string.
    return grid->GetText(col, row, &value) ? value : QString();
}

quint32 OddRowBackColor()
{
    return 16777215;
}

quint32 EvenRowBackColor()
{
    return 16513523;
}

void CommonSpreadDesign(FpSpread *grid, bool lockedList, bool clearRows, bool sortOnHeader, bool rowMode,
                        bool oddEven)
{
    if (!grid)
        return;
    grid->setAppearanceStyle(0);
    if (lockedList) {
        if (rowMode)
            grid->setOperationMode(FpSpread::OperationModeSingle);
        grid->setCursorType(0);
        grid->setCursorStyle(2);
        grid->setSelectBlockOptions(0);
        // Selecting column -1 and row -1 lets setLock cover the whole sheet.
        grid->setCol(-1);
        grid->setRow(-1);
        grid->setLock(true);
    } else {
        grid->setEditModePermanent(true);
        grid->setEditModeReplace(true);
    }
    grid->setNoBeep(true);
    if (sortOnHeader)
        grid->setUserColAction(1);
    if (gDesignFlag) {
        grid->setShadowColor(12180665);
        grid->setShadowText(407299);
    }
    grid->setDAutoCellTypes(true);
    grid->setBackColorStyle(1);
    grid->setSelBackColor(12254974);
    grid->setTextTip(FpSpread::TextTipFixed);
    // clearRows empties the grid; when row headers show, it also labels the corner cell (0, 0) No.
    if (clearRows)
        grid->setMaxRows(0);
    grid->SetRefStyle(2);
    if (oddEven)
        grid->SetOddEvenRowColor(OddRowBackColor(), 0, EvenRowBackColor(), 0);
    // Action keys 0 to 2 are all switched off.
    for (int action = 0; action <= 2; ++action)
        grid->SetActionKey(action, false, false, 0);
    if (clearRows && grid->rowHeadersShow())
        grid->SetText(0, 0, QStringLiteral("No"));
}

bool DeleteSpreadRow(FpSpread *grid, int &row, bool showNotice, bool fitMaxRows)
{
    if (!grid)
        return false;
    // row is a reference, so a caller that passed -2 gets the active row back.
    if (row == -2)
        row = grid->activeRow();
    // Row 0 is the header, and an empty grid has no active row: nothing to delete.
    if (row < 1 || row > grid->maxRows())
        return false;
    grid->DeleteRows(row, 1);
    if (fitMaxRows)
        grid->setMaxRows(grid->dataRowCnt());
    grid->Refresh();
    if (showNotice)
        ShowFloatMsg(QStringLiteral("자료를 삭제하였습니다."), 500, 1, 0xFFFF00);
    return true;
}

void SetColHidden(FpSpread *grid, int col, bool hidden)
{
    const int before = grid->col();
    grid->setCol(col);
    grid->setColHidden(hidden);
    // The previous column is restored, so the caller's current column does not change.
    grid->setCol(before);
}

void ShowSpreadPopupMenu(QWidget *form, FpSpread *grid, bool withReportCols, const QString &iniSuffix,
                         bool withShortcutList, bool withSubtotal)
{
    QStringList items{QStringLiteral("01그리드 【줄높이】변경"), QStringLiteral("02【글자크기】       변경"),
                      QStringLiteral("-"), QStringLiteral("03폼 및 그리드 설정【초기화】")};
    if (withReportCols)
        items << QStringLiteral("-") << QStringLiteral("04【보고서】용 칼럼 설정");
    if (withReportCols && withShortcutList)
        items << QStringLiteral("-") << QStringLiteral("05시트내 【단축키】 목록");
    if (withSubtotal)
        items << QStringLiteral("-") << QStringLiteral("06【소계】숨김/보기")
              << QStringLiteral("07【소계만】보기/해제");
    items << QStringLiteral("-") << QStringLiteral("00메    뉴      닫    기");

    // Case numbers match the items' two-digit prefixes; closing the menu or any other result does
    // nothing.
    switch (ShowPopupMenu(form, items)) {
    case 1:
        changeRowHeight(form, grid, iniSuffix);
        break;
    case 2:
        changeFontSize(form, grid, iniSuffix);
        break;
    case 3:
        resetLayout(form, iniSuffix);
        break;
    case 4: {
        OwnedDialog<FrmSprRPTCol> window(form);
        window->SetParam(form, grid);
        window.exec();
        break;
    }
    case 5:
        ShowSpreadShortcutKeys(grid);
        break;
    case 6:
        toggleRows(grid, true);
        break;
    case 7:
        toggleRows(grid, false);
        break;
    default:
        break;
    }
}

void SpreadKeyDown(FpSpread *grid, int keyCode, int shift)
{
    if (!grid || shift != ShiftCtrl)
        return;
    const int activeRow = grid->activeRow();
    switch (keyCode) {
    case KeyF:
        ShowFindInSpread(grid, -1, -1);
        break;
    case KeyE:
        // Row 0 is the header or means no active row, so there is nothing to hide.
        if (activeRow != 0) {
            grid->setRow(activeRow);
            grid->setRowHidden(true);
        }
        break;
    case KeyW:
        // Shows the rows just above and below the active one, where Ctrl+E hid them. Row 1 has no
        // row above, and the last row has none below.
        if (activeRow > 1) {
            grid->setRow(activeRow - 1);
            grid->setRowHidden(false);
        }
        if (activeRow < grid->maxRows()) {
            grid->setRow(activeRow + 1);
            grid->setRowHidden(false);
        }
        break;
    case KeyH:
        ShowSpreadShortcutKeys(grid);
        break;
    default:
        break;
    }
}

void ShowSpreadShortcutKeys(FpSpread *grid)
{
    MsgBoxInfo(QStringLiteral(" - Ctrl + H : 단축키 목록보기\r\n\r\n"
                              " - Ctrl + F : 찾기\r\n\r\n"
                              " - Ctrl + E : 행숨김\r\n\r\n"
                              " - Ctrl + W : 행숨김 취소(아래/위행)"),
               QStringLiteral("시트내 단축키 목록"));
    // Focus goes back to the grid after the message box.
    if (grid)
        grid->SetFocus();
}

void ShowFindInSpread(FpSpread *grid, int MinCol, int MaxCol)
{
    if (!grid)
        return;
    // The dialog is parented to the grid's window and runs modally; the column bounds are passed
    // on as given.
    OwnedDialog<FrmFindInSpread> window(grid->window());
    window->SetFormInit(grid, MinCol, MaxCol);
    window.exec();
}
