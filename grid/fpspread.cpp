/*
 * Implements the grid as a QTableView over a SpreadModel, with its own header views and delegate.
 * The model holds texts and sizes in grid units (character widths and points); the view holds
 * pixels. Header resize signals write back into the model unless m_applyingSizes marks a resize
 * the grid made itself. Callers use 1-based columns and rows, and each model index is that number
 * minus 1. The active cell is kept apart from Qt's current index. restoreActiveCell pushes it into
 * the selection model with m_settingCurrent set, so currentChanged ignores the move. A user move
 * raises LeaveCell, which may cancel it.
 */
#include "fpspread.h"

#include "spreaddelegate.h"
#include "spreadheaderview.h"
#include "spreadmodel.h"
#include "units.h"

#include <QAbstractButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Registry of existing grids: the constructor adds each one and the destructor removes it, so
// fromHWnd never returns a destroyed grid.
QSet<const FpSpread *> &liveGrids()
{
    static QSet<const FpSpread *> grids;
    return grids;
}

} // namespace

FpSpread::FpSpread(QWidget *parent) : QTableView(parent)
{
    liveGrids().insert(this);
    // The model gets the widget's font as its base font before it is attached to the view.
    m_model = new SpreadModel(this);
    m_model->setBaseFont(font());
    setModel(m_model);

    m_hHeader = new SpreadHeaderView(Qt::Horizontal, this);
    m_vHeader = new SpreadHeaderView(Qt::Vertical, this);
    setHorizontalHeader(m_hHeader);
    setVerticalHeader(m_vHeader);
    m_hHeader->setDefaultSectionSize(colWidthToPx(SpreadModel::DefaultColWidth));
    m_vHeader->setDefaultSectionSize(pointsToPx(SpreadModel::DefaultRowHeight));

    m_delegate = new SpreadDelegate(this);
    setItemDelegate(m_delegate);
    setTabKeyNavigation(false);
    setWordWrap(false);
    applySelectionMode();

    connect(m_model, &SpreadModel::textEdited, this, &FpSpread::onModelTextEdited);
    connect(m_model, &SpreadModel::rowsShifted, this, &FpSpread::syncViewFromModel);
    connect(m_hHeader, &QHeaderView::sectionClicked, this, &FpSpread::onHeaderClicked);
    // A row-header click raises Click with column 0 and the 1-based row.
    connect(m_vHeader, &QHeaderView::sectionClicked, this,
            [this](int section) { emit Click(0, section + 1); });
    // A width or height the user drags; hiding and showing a section resize it too.
    connect(m_hHeader, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Skips resizes the grid applies itself, and sizes of 0 or hidden sections. Without this,
        // hiding a column would store width 0 in the model.
        if (!m_applyingSizes && size > 0 && !m_hHeader->isSectionHidden(section))
            m_model->setColWidth(section + 1, pxToColWidth(size));
    });
    connect(m_vHeader, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_applyingSizes && size > 0 && !m_vHeader->isSectionHidden(section))
            m_model->setRowHeight(section + 1, pxToPoints(size));
    });
    // Clicks on the header viewports and on the corner button are handled in eventFilter.
    m_hHeader->viewport()->installEventFilter(this);
    m_vHeader->viewport()->installEventFilter(this);
    // QTableView's corner button: it shows the corner cell's text here.
    const auto buttons = findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    // The first direct child button is taken as the corner button; with none, m_corner stays null.
    if (!buttons.isEmpty()) {
        m_corner = buttons.first();
        m_corner->installEventFilter(this);
    }
}

FpSpread::~FpSpread()
{
    // ~QWidget still moves the focus out of an open editor; the delegate must not call back
    // into this grid when it does.
    m_delegate->detach();
    liveGrids().remove(this);
}

// ---- units -----------------------------------------------------------------------------

int FpSpread::colWidthToPx(double width)
{
    // !(width > 0) also catches NaN. Width is capped at MaxColWidth; width 10 gives 10 × 7 + 5 =
    // 75 px.
    if (!(width > 0))
        return 0;
    return int(std::lround(std::min(width, SpreadModel::MaxColWidth) * 7.0 + 5.0));
}

double FpSpread::pxToColWidth(int px)
{
    // Inverse of colWidthToPx, rounded to two decimals: 75 px gives 10.00, 80 px gives 75 / 7 =
    // 10.71. Anything of 5 px or less is 0.
    if (px <= 5)
        return 0.0;
    return std::round((px - 5) / 7.0 * 100.0) / 100.0;
}

int FpSpread::pointsToPx(double points)
{
    if (!(points > 0))
        return 0;
    // Non-positive points give 0 px; larger heights are capped at MaxRowHeight before conversion.
    return int(std::lround(Units::pointsToPx(std::min(points, SpreadModel::MaxRowHeight))));
}

double FpSpread::pxToPoints(int px)
{
    return px <= 0 ? 0.0 : Units::pxToPoints(px);
}

// ---- size ------------------------------------------------------------------------------

int FpSpread::maxRows() const
{
    return m_model->maxRows();
}

void FpSpread::setMaxRows(int rows)
{
    // A negative count becomes 0, and an unchanged count returns before any cursor or span work.
    rows = std::max(0, rows);
    if (rows == m_model->maxRows())
        return;
    // Set while the model changes, so a current-index move caused by removed rows raises no
    // LeaveCell.
    m_settingCurrent = true;
    m_model->setMaxRows(rows);
    m_settingCurrent = false;
    // The active row stays at least 1 even with no rows; activeRow() then reports 0.
    m_activeRow = std::clamp(m_activeRow, 1, std::max(1, rows));
    restoreActiveCell();
    scheduleSpans();
}

int FpSpread::maxCols() const
{
    return m_model->maxCols();
}

void FpSpread::setMaxCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == m_model->maxCols())
        return;
    const int old = m_model->maxCols();
    m_settingCurrent = true;
    m_model->setMaxCols(cols);
    m_settingCurrent = false;
    {
        QScopedValueRollback guard(m_applyingSizes, true);
        // Only newly added columns get their model width as pixels; growing from 3 to 5 columns
        // sets columns 4 and 5. The guard stops the resize handler writing rounded widths back.
        for (int c = old + 1; c <= cols; ++c)
            QTableView::setColumnWidth(c - 1, colWidthToPx(m_model->colWidth(c)));
    }
    m_activeCol = std::clamp(m_activeCol, 1, std::max(1, cols));
    restoreActiveCell();
    scheduleSpans();
}

int FpSpread::dataRowCnt() const
{
    return m_model->dataRowCnt();
}

int FpSpread::dataColCnt() const
{
    return m_model->dataColCnt();
}

int FpSpread::colHeaderRows() const
{
    return m_model->headerRows();
}

void FpSpread::setColHeaderRows(int rows)
{
    m_model->setHeaderRows(rows);
    updateHeaderSizes();
}

// ---- cursor ----------------------------------------------------------------------------

int FpSpread::col() const
{
    return m_col;
}
void FpSpread::setCol(int col)
{
    m_col = m_col2 = col;
}
int FpSpread::row() const
{
    return m_row;
}
void FpSpread::setRow(int row)
{
    m_row = m_row2 = row;
}
int FpSpread::col2() const
{
    return m_col2;
}
void FpSpread::setCol2(int col)
{
    m_col2 = col;
}
int FpSpread::row2() const
{
    return m_row2;
}
void FpSpread::setRow2(int row)
{
    m_row2 = row;
}

// ---- active cell -----------------------------------------------------------------------

int FpSpread::activeCol() const
{
    // The stored column may lie past MaxCols after the grid shrinks; reading clamps it, and gives
    // 0 when there are no columns.
    return m_model->maxCols() == 0 ? 0 : std::clamp(m_activeCol, 1, m_model->maxCols());
}

int FpSpread::activeRow() const
{
    return m_model->maxRows() == 0 ? 0 : std::clamp(m_activeRow, 1, m_model->maxRows());
}

void FpSpread::SetActiveCell(int col, int row)
{
    // Values below 1 become 1. The upper clamp applies only when the grid has columns or rows;
    // setMaxRows and setMaxCols clamp later.
    m_activeCol = std::max(1, col);
    m_activeRow = std::max(1, row);
    if (m_model->maxCols() > 0)
        m_activeCol = std::min(m_activeCol, m_model->maxCols());
    if (m_model->maxRows() > 0)
        m_activeRow = std::min(m_activeRow, m_model->maxRows());
    restoreActiveCell();
}

void FpSpread::restoreActiveCell()
{
    if (m_model->maxRows() == 0 || m_model->maxCols() == 0)
        return;
    const QModelIndex want = m_model->index(activeRow() - 1, activeCol() - 1);
    // Returning early keeps a multi-cell selection when the current index is already the active
    // cell.
    if (currentIndex() == want)
        return;
    QScopedValueRollback guard(m_settingCurrent, true);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    // In row-selection mode the whole row of the active cell is selected.
    if (selectionBehavior() == SelectRows)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(want, flags);
    // Any mode other than ButtonDrawAlways draws buttons based on the current cell, so the
    // viewport repaints.
    if (m_buttonDrawMode != ButtonDrawAlways)
        viewport()->update();
}

void FpSpread::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Moves made by the grid itself, and invalid indexes, raise no LeaveCell.
    if (m_settingCurrent || !current.isValid())
        return;
    const int newCol = current.column() + 1, newRow = current.row() + 1;
    const int oldCol = activeCol(), oldRow = activeRow();
    if (newCol == oldCol && newRow == oldRow)
        return;
    bool cancel = false;
    emit LeaveCell(oldCol, oldRow, newCol, newRow, &cancel);
    if (cancel) {
        // On cancel, Qt's current index goes back to the stored active cell, which stays
        // unchanged.
        restoreActiveCell();
        return;
    }
    m_activeCol = newCol;
    m_activeRow = newRow;
    if (m_buttonDrawMode != ButtonDrawAlways)
        viewport()->update();
}

int FpSpread::selBlockCol() const
{
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty())
        return activeCol();
    int v = INT_MAX;
    // Takes the minimum over all ranges, so a disjoint selection gives its bounding block: ranges
    // B2:C3 and E5 give columns 2 to 5.
    for (const auto &r : sel)
        v = std::min(v, r.left());
    return v + 1;
}

int FpSpread::selBlockRow() const
{
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty())
        return activeRow();
    int v = INT_MAX;
    for (const auto &r : sel)
        v = std::min(v, r.top());
    return v + 1;
}

int FpSpread::selBlockCol2() const
{
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty())
        return activeCol();
    int v = -1;
    for (const auto &r : sel)
        v = std::max(v, r.right());
    return v + 1;
}

int FpSpread::selBlockRow2() const
{
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty())
        return activeRow();
    int v = -1;
    for (const auto &r : sel)
        v = std::max(v, r.bottom());
    return v + 1;
}

int FpSpread::topRow() const
{
    if (m_model->maxRows() == 0)
        return 0;
    const int r = rowAt(0);
    // rowAt(0) is the row at the viewport's top edge; when no row is there, 1 is reported.
    return r < 0 ? 1 : r + 1;
}

void FpSpread::setTopRow(int row)
{
    if (m_model->maxRows() == 0 || m_model->maxCols() == 0)
        return;
    row = std::clamp(row, 1, m_model->maxRows());
    updateGeometries(); // rows added just now must be in the scroll range
    int visibleBefore = 0;
    // A per-item scroll bar counts only visible rows. Target row 10 with rows 3 and 4 hidden gives
    // value 7; with nothing hidden the count is simply row - 1.
    if (m_model->hiddenRowCount() == 0) {
        visibleBefore = row - 1;
    } else {
        for (int r = 1; r < row; ++r)
            if (!QTableView::isRowHidden(r - 1))
                ++visibleBefore;
    }
    if (verticalScrollMode() == ScrollPerItem)
        verticalScrollBar()->setValue(visibleBefore);
    else
        verticalScrollBar()->setValue(rowViewportPosition(row - 1) + verticalOffset());
}

// ---- texts -----------------------------------------------------------------------------

bool FpSpread::GetText(int col, int row, QString *value) const
{
    // Validity comes from the model. value may be null, and an invalid cell yields "".
    const bool ok = m_model->isValidCell(col, row);
    if (value)
        *value = ok ? m_model->text(col, row) : QString();
    return ok;
}

QString FpSpread::GetText(int col, int row) const
{
    return m_model->text(col, row);
}

bool FpSpread::SetText(int col, int row, const QString &value)
{
    if (!m_model->setText(col, row, value))
        return false;
    // Spans are rebuilt only while redraw is on and the grid had spans or the column merges. Plain
    // text in an unmerged column of a span-free grid skips the rebuild.
    if (m_model->redraw() && (m_hadSpans || m_model->colMerge(col) != 0))
        scheduleSpans();
    return true;
}

QString FpSpread::text() const
{
    // A cursor of -1 reads column or row 1.
    return GetText(m_col == -1 ? 1 : m_col, m_row == -1 ? 1 : m_row);
}

void FpSpread::setText(const QString &text)
{
    // A -1 at either end means the whole axis; reversed ends are swapped, so Col 5 with Col2 2
    // fills columns 2 to 5.
    const bool allCols = m_col == -1 || m_col2 == -1;
    const bool allRows = m_row == -1 || m_row2 == -1;
    const int c1 = allCols ? 1 : std::min(m_col, m_col2), c2 = allCols ? maxCols() : std::max(m_col, m_col2);
    const int r1 = allRows ? 1 : std::min(m_row, m_row2), r2 = allRows ? maxRows() : std::max(m_row, m_row2);
    // Redraw stays off during the fill so that each setText does not repaint. The previous setting
    // is restored, and spans are rebuilt once at the end.
    const bool was = m_model->redraw();
    m_model->setRedraw(false);
    for (int c = c1; c <= c2; ++c)
        for (int r = r1; r <= r2; ++r)
            m_model->setText(c, r, text);
    m_model->setRedraw(was);
    scheduleSpans();
}

void FpSpread::ClearRange(int col, int row, int col2, int row2, bool dataOnly)
{
    m_model->clearRange(col, row, col2, row2, dataOnly);
    scheduleSpans();
}

void FpSpread::setDataSource(const QStringList &fieldNames, const QList<QStringList> &records)
{
    const bool was = reDraw();
    setReDraw(false);
    // MaxRows drops to 0 before the column count changes, then rises to the record count.
    setMaxRows(0);
    setMaxCols(int(fieldNames.size()));
    for (int c = 0; c < fieldNames.size(); ++c)
        m_model->setText(c + 1, SpreadHeader, fieldNames[c]);
    setMaxRows(int(records.size()));
    for (int r = 0; r < records.size(); ++r) {
        const QStringList &rec = records[r];
        // Fields beyond the field-name count are ignored; a short record leaves its remaining
        // cells as they are.
        for (int c = 0; c < rec.size() && c < fieldNames.size(); ++c)
            m_model->setText(c + 1, r + 1, rec[c]);
    }
    setReDraw(was);
}

FpSpread *FpSpread::fromHWnd(quintptr handle)
{
    // Searches the live grids one by one; the handle is the grid's address, so a destroyed grid's
    // handle finds nothing.
    for (const FpSpread *g : liveGrids())
        if (g->hWnd() == handle)
            return const_cast<FpSpread *>(g);
    return nullptr;
}
