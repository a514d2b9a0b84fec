/*
 * Row and column changes of the grid: inserting, deleting, hiding, sizing and sorting go to the
 * model first, and then the view's own sections are matched to it. Methods with no index argument
 * act on the range m_col/m_col2 or m_row/m_row2, where -1 at either end means every column or row.
 * Model calls that insert, delete or sort run with m_settingCurrent raised, and restoreActiveCell
 * runs after them. Merged cells become view spans through scheduleSpans, which defers one
 * syncSpans to the event loop, or only marks it pending while redraw is off.
 */
#include "fpspread.h"

#include "spreadheaderview.h"
#include "spreadmodel.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Painting off for a loop of header changes (setRowHidden costs ~30 us a call otherwise).
class UpdatesOff
{
public:
    // Painting is switched off and back on only if it was on at the start, so a widget that was
    // already off, or an outer guard's widget, stays off when this guard ends.
    explicit UpdatesOff(QWidget *w) : m_w(w), m_was(w->updatesEnabled())
    {
        if (m_was)
            m_w->setUpdatesEnabled(false);
    }
    ~UpdatesOff()
    {
        if (m_was)
            m_w->setUpdatesEnabled(true);
    }

private:
    QWidget *m_w;
    bool m_was;
};

} // namespace

// ---- rows and columns ------------------------------------------------------------------

void FpSpread::InsertRows(int row, int count)
{
    {
        // The guard resets m_settingCurrent when the block closes, so the flag is already back
        // when restoreActiveCell runs.
        QScopedValueRollback guard(m_settingCurrent, true);
        m_model->insertRowsAt(row, count);
    }
    restoreActiveCell();
    scheduleSpans();
}

void FpSpread::DeleteRows(int row, int count)
{
    {
        QScopedValueRollback guard(m_settingCurrent, true);
        m_model->deleteRowsAt(row, count);
    }
    restoreActiveCell();
    scheduleSpans();
}

void FpSpread::InsertCols(int col, int count)
{
    // Columns are 1-based, so a start outside 1..maxCols() or a count below 1 changes nothing.
    if (col < 1 || col > maxCols() || count < 1)
        return;
    {
        QScopedValueRollback guard(m_settingCurrent, true);
        m_model->insertColsAt(col, count);
    }
    // The active cell moves with its column.
    if (m_activeCol >= col)
        m_activeCol = std::min(m_activeCol + count, maxCols());
    restoreActiveCell();
    scheduleSpans();
}

void FpSpread::DeleteCols(int col, int count)
{
    if (col < 1 || col > maxCols() || count < 1)
        return;
    {
        QScopedValueRollback guard(m_settingCurrent, true);
        m_model->deleteColsAt(col, count);
    }
    // Example, deleting 2 at column 3: active column 6 becomes 4; active 3 or 4, which were
    // deleted, becomes 3; active 2 stays.
    if (m_activeCol >= col + count)
        m_activeCol -= count;
    else if (m_activeCol >= col)
        m_activeCol = col;
    // The clamp keeps the active column at least 1 even when no columns remain, since the upper
    // bound is never below 1.
    m_activeCol = std::clamp(m_activeCol, 1, std::max(1, maxCols()));
    restoreActiveCell();
    scheduleSpans();
}

bool FpSpread::colHidden() const
{
    // With m_col at -1 (all columns), column 1 stands for the whole range.
    return m_model->colHidden(m_col == -1 ? 1 : m_col);
}

void FpSpread::setColHidden(bool hidden)
{
    // Column 0 is the row header: hiding it hides the vertical header, and showing it does so only
    // while m_rowHeadersShow is set. Model column c is view column c-1.
    const bool all = m_col == -1 || m_col2 == -1;
    const int c1 = all ? 1 : std::min(m_col, m_col2), c2 = all ? maxCols() : std::max(m_col, m_col2);
    QScopedValueRollback guard(m_applyingSizes, true);
    for (int c = std::max(c1, 0); c <= std::min(c2, maxCols()); ++c) {
        m_model->setColHidden(c, hidden);
        if (c == 0)
            m_vHeader->setVisible(m_rowHeadersShow && !hidden);
        else
            setColumnHidden(c - 1, hidden);
    }
}

bool FpSpread::rowHidden() const
{
    // Row 0 is the column-header row, so its hidden state is read from the horizontal header
    // rather than the model.
    if (m_row == 0)
        return !m_hHeader->isVisibleTo(this);
    return m_model->rowHidden(m_row == -1 ? 1 : m_row);
}

void FpSpread::applyRowHidden(int row, bool hidden)
{
    QScopedValueRollback guard(m_applyingSizes, true);
    m_model->setRowHidden(row, hidden);
    // Model row r is view row r-1.
    QTableView::setRowHidden(row - 1, hidden);
    if (!hidden) {
        // A shown row takes the height it has now, not the one it had when hidden.
        const int px = pointsToPx(m_model->rowHeight(row));
        if (m_vHeader->sectionSize(row - 1) != px)
            m_vHeader->resizeSection(row - 1, px);
    }
}

void FpSpread::setRowHidden(bool hidden)
{
    // Both ends 0 select only the column-header row.
    if (m_row == 0 && m_row2 == 0) {
        m_hHeader->setVisible(m_colHeadersShow && !hidden);
        return;
    }
    const bool all = m_row == -1 || m_row2 == -1;
    // Ends are sorted and clamped to 1..maxRows(): m_row 5 with m_row2 2 gives rows 2 to 5, and a
    // range wholly outside the grid returns at the next check.
    const int r1 = all ? 1 : std::max(1, std::min(m_row, m_row2));
    const int r2 = all ? maxRows() : std::min(maxRows(), std::max(m_row, m_row2));
    if (r1 > r2)
        return;
    if (r1 == r2) {
        applyRowHidden(r1, hidden);
        return;
    }
    // Only multi-row ranges turn painting off, and rows whose model state already matches are
    // skipped.
    UpdatesOff off(this);
    for (int r = r1; r <= r2; ++r)
        if (m_model->rowHidden(r) != hidden)
            applyRowHidden(r, hidden);
}

bool FpSpread::isColHidden(int col) const
{
    return m_model->colHidden(col);
}

bool FpSpread::isRowHidden(int row) const
{
    return m_model->rowHidden(row);
}

int FpSpread::colMerge() const
{
    return m_model->colMerge(m_col);
}

void FpSpread::setColMerge(int mode)
{
    const bool all = m_col == -1 || m_col2 == -1;
    const int c1 = all ? 1 : std::min(m_col, m_col2), c2 = all ? maxCols() : std::max(m_col, m_col2);
    // This loop starts at 1, so column 0 never takes a merge mode.
    for (int c = std::max(c1, 1); c <= std::min(c2, maxCols()); ++c)
        m_model->setColMerge(c, mode);
    if (reDraw())
        syncSpans();
    else
        m_spansPending = true;
}

QString FpSpread::colID() const
{
    return m_model->colId(m_col);
}

void FpSpread::setColID(const QString &id)
{
    const bool all = m_col == -1 || m_col2 == -1;
    const int c1 = all ? 1 : std::min(m_col, m_col2), c2 = all ? maxCols() : std::max(m_col, m_col2);
    // Unlike merge modes, an ID can be set on column 0 when the range includes it.
    for (int c = std::max(c1, 0); c <= std::min(c2, maxCols()); ++c)
        m_model->setColId(c, id);
}

// Returns the first data column with the ID, or 0 when none has it; column 0 is not searched.
int FpSpread::colFromID(const QString &id) const
{
    for (int c = 1; c <= maxCols(); ++c)
        if (m_model->colId(c) == id)
            return c;
    return 0;
}

double FpSpread::colWidth(int col) const
{
    return m_model->colWidth(col);
}

void FpSpread::setColWidth(int col, double width)
{
    // -1 applies the width to each data column in turn; the header column 0 is not included.
    if (col == -1) {
        for (int c = 1; c <= maxCols(); ++c)
            setColWidth(c, width);
        return;
    }
    if (col < 0 || col > maxCols())
        return;
    m_model->setColWidth(col, width);
    QScopedValueRollback guard(m_applyingSizes, true);
    // Column 0 has no view column, so its width shows through the vertical header's geometry.
    if (col == 0) {
        m_vHeader->updateGeometry();
        updateGeometries();
    } else {
        // The view width comes from the value read back from the model, not from the argument.
        QTableView::setColumnWidth(col - 1, colWidthToPx(m_model->colWidth(col)));
    }
}

double FpSpread::rowHeight(int row) const
{
    return m_model->rowHeight(row);
}

void FpSpread::setRowHeight(int row, double points)
{
    // NaN or infinite heights are ignored before anything changes.
    if (!std::isfinite(points))
        return;
    QScopedValueRollback guard(m_applyingSizes, true);
    if (row == -1) {
        // The default section size, not a loop: it resizes every shown row at once.
        m_model->setRowHeight(-1, points);
        m_vHeader->setDefaultSectionSize(pointsToPx(m_model->rowHeight(-1)));
        return;
    }
    // Header rows have no view row, so their height shows through the header geometry. A row that
    // is neither a header row nor a data row is ignored below.
    if (m_model->isHeaderRow(row)) {
        m_model->setRowHeight(row, points);
        updateHeaderSizes();
        return;
    }
    if (!m_model->isDataRow(row))
        return;
    m_model->setRowHeight(row, points);
    QTableView::setRowHeight(row - 1, pointsToPx(m_model->rowHeight(row)));
}

void FpSpread::updateHeaderSizes()
{
    m_hHeader->updateGeometry();
    m_vHeader->updateGeometry();
    updateGeometries();
    m_hHeader->viewport()->update();
    if (m_corner)
        m_corner->update();
}

// ---- merges ----------------------------------------------------------------------------

void FpSpread::scheduleSpans()
{
    // Nothing is done when no span was ever set and the model has no merges.
    if (!m_hadSpans && !m_model->anyMerge())
        return;
    if (!m_model->redraw()) {
        m_spansPending = true;
        return;
    }
    if (m_spansPending)
        return;
    m_spansPending = true;
    // Several calls in one pass share this one zero-delay timer. It checks the flag and redraw
    // again, so a syncSpans that runs in between leaves the timer with nothing to do.
    QTimer::singleShot(0, this, [this] {
        if (m_spansPending && m_model->redraw())
            syncSpans();
    });
}

void FpSpread::syncSpans()
{
    // Old spans are cleared only if some were set. Each merge run (first row, count) becomes a
    // span one column wide, e.g. run (3, 4) in column 2 gives setSpan(2, 1, 4, 1).
    m_spansPending = false;
    if (m_hadSpans)
        clearSpans();
    m_hadSpans = false;
    for (int c = 1; c <= maxCols(); ++c) {
        if (m_model->colMerge(c) == 0)
            continue;
        for (const auto &[first, count] : m_model->mergeRuns(c)) {
            setSpan(first - 1, c - 1, count, 1);
            m_hadSpans = true;
        }
    }
}

// ---- search and sort -------------------------------------------------------------------

int FpSpread::SearchRow(int row, int colStart, int colEnd, const QString &text, int flags) const
{
    return m_model->searchRow(row, colStart, colEnd, text, flags);
}

int FpSpread::SearchCol(int col, int rowStart, int rowEnd, const QString &text, int flags) const
{
    return m_model->searchCol(col, rowStart, rowEnd, text, flags);
}

void FpSpread::sortRows(int col, Qt::SortOrder order)
{
    {
        QScopedValueRollback guard(m_settingCurrent, true);
        m_model->sortRows(col, order);
    }
    // The sorted column and order are kept for the header-click toggle.
    m_sortCol = col;
    m_sortOrder = order;
    restoreActiveCell();
    scheduleSpans();
}

// Copies the hidden state and height of every row from the model, changing only sections that
// differ; hidden rows keep their section size.
void FpSpread::syncViewFromModel()
{
    UpdatesOff off(this);
    QScopedValueRollback guard(m_applyingSizes, true);
    for (int r = 1; r <= maxRows(); ++r) {
        const bool hidden = m_model->rowHidden(r);
        if (QTableView::isRowHidden(r - 1) != hidden)
            QTableView::setRowHidden(r - 1, hidden);
        const int px = pointsToPx(m_model->rowHeight(r));
        if (!hidden && m_vHeader->sectionSize(r - 1) != px)
            m_vHeader->resizeSection(r - 1, px);
    }
}

void FpSpread::onHeaderClicked(int section)
{
    // A header click reports the 1-based column with row 0.
    emit Click(section + 1, 0);
    if (m_userColAction != 1)
        return;
    // Clicking the column last sorted ascending sorts it descending; anything else sorts
    // ascending. Clicking column 3 three times gives ascending, descending, ascending.
    const Qt::SortOrder order = (m_sortCol == section + 1 && m_sortOrder == Qt::AscendingOrder)
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    sortRows(section + 1, order);
}
