#include "fpspread.h"

#include "keycodes.h"
#include "spreaddelegate.h"
#include "spreadheaderview.h"
#include "spreadmodel.h"
#include "units.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

QSet<const FpSpread *> &liveGrids()
{
    static QSet<const FpSpread *> grids;
    return grids;
}

SpreadExporter *g_exporter = nullptr;
SpreadPrintEngine *g_printEngine = nullptr;

// Painting off for a loop of header changes (setRowHidden costs ~30 us a call otherwise).
class UpdatesOff
{
public:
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

int mouseButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

FpSpread::FpSpread(QWidget *parent) : QTableView(parent)
{
    liveGrids().insert(this);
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
    connect(m_vHeader, &QHeaderView::sectionClicked, this,
            [this](int section) { emit Click(0, section + 1); });
    // A width or height the user drags; hiding and showing a section resize it too.
    connect(m_hHeader, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_applyingSizes && size > 0 && !m_hHeader->isSectionHidden(section))
            m_model->setColWidth(section + 1, pxToColWidth(size));
    });
    connect(m_vHeader, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_applyingSizes && size > 0 && !m_vHeader->isSectionHidden(section))
            m_model->setRowHeight(section + 1, pxToPoints(size));
    });
    m_hHeader->viewport()->installEventFilter(this);
    m_vHeader->viewport()->installEventFilter(this);
    // QTableView's corner button: it shows the corner cell's text here.
    const auto buttons = findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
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
    if (!(width > 0))
        return 0;
    return int(std::lround(std::min(width, SpreadModel::MaxColWidth) * 7.0 + 5.0));
}

double FpSpread::pxToColWidth(int px)
{
    if (px <= 5)
        return 0.0;
    return std::round((px - 5) / 7.0 * 100.0) / 100.0;
}

int FpSpread::pointsToPx(double points)
{
    if (!(points > 0))
        return 0;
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
    rows = std::max(0, rows);
    if (rows == m_model->maxRows())
        return;
    m_settingCurrent = true;
    m_model->setMaxRows(rows);
    m_settingCurrent = false;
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
    return m_model->maxCols() == 0 ? 0 : std::clamp(m_activeCol, 1, m_model->maxCols());
}

int FpSpread::activeRow() const
{
    return m_model->maxRows() == 0 ? 0 : std::clamp(m_activeRow, 1, m_model->maxRows());
}

void FpSpread::SetActiveCell(int col, int row)
{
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
    if (currentIndex() == want)
        return;
    QScopedValueRollback guard(m_settingCurrent, true);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == SelectRows)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(want, flags);
    if (m_buttonDrawMode != ButtonDrawAlways)
        viewport()->update();
}

void FpSpread::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_settingCurrent || !current.isValid())
        return;
    const int newCol = current.column() + 1, newRow = current.row() + 1;
    const int oldCol = activeCol(), oldRow = activeRow();
    if (newCol == oldCol && newRow == oldRow)
        return;
    bool cancel = false;
    emit LeaveCell(oldCol, oldRow, newCol, newRow, &cancel);
    if (cancel) {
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
    return r < 0 ? 1 : r + 1;
}

void FpSpread::setTopRow(int row)
{
    if (m_model->maxRows() == 0 || m_model->maxCols() == 0)
        return;
    row = std::clamp(row, 1, m_model->maxRows());
    updateGeometries(); // rows added just now must be in the scroll range
    int visibleBefore = 0;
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

int FpSpread::leftCol() const
{
    if (m_model->maxCols() == 0)
        return 0;
    const int c = columnAt(0);
    return c < 0 ? 1 : c + 1;
}

void FpSpread::setLeftCol(int col)
{
    if (m_model->maxCols() == 0)
        return;
    col = std::clamp(col, 1, m_model->maxCols());
    updateGeometries();
    int visibleBefore = 0;
    for (int c = 1; c < col; ++c)
        if (!isColumnHidden(c - 1))
            ++visibleBefore;
    if (horizontalScrollMode() == ScrollPerItem)
        horizontalScrollBar()->setValue(visibleBefore);
    else
        horizontalScrollBar()->setValue(columnViewportPosition(col - 1) + horizontalOffset());
}

// ---- texts -----------------------------------------------------------------------------

bool FpSpread::GetText(int col, int row, QString *value) const
{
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
    if (m_model->redraw() && (m_hadSpans || m_model->colMerge(col) != 0))
        scheduleSpans();
    return true;
}

QString FpSpread::text() const
{
    return GetText(m_col == -1 ? 1 : m_col, m_row == -1 ? 1 : m_row);
}

void FpSpread::setText(const QString &text)
{
    const bool allCols = m_col == -1 || m_col2 == -1;
    const bool allRows = m_row == -1 || m_row2 == -1;
    const int c1 = allCols ? 1 : std::min(m_col, m_col2), c2 = allCols ? maxCols() : std::max(m_col, m_col2);
    const int r1 = allRows ? 1 : std::min(m_row, m_row2), r2 = allRows ? maxRows() : std::max(m_row, m_row2);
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
    setMaxRows(0);
    setMaxCols(int(fieldNames.size()));
    for (int c = 0; c < fieldNames.size(); ++c)
        m_model->setText(c + 1, SpreadHeader, fieldNames[c]);
    setMaxRows(int(records.size()));
    for (int r = 0; r < records.size(); ++r) {
        const QStringList &rec = records[r];
        for (int c = 0; c < rec.size() && c < fieldNames.size(); ++c)
            m_model->setText(c + 1, r + 1, rec[c]);
    }
    setReDraw(was);
}

// ---- rows and columns ------------------------------------------------------------------

void FpSpread::InsertRows(int row, int count)
{
    {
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
    if (m_activeCol >= col + count)
        m_activeCol -= count;
    else if (m_activeCol >= col)
        m_activeCol = col;
    m_activeCol = std::clamp(m_activeCol, 1, std::max(1, maxCols()));
    restoreActiveCell();
    scheduleSpans();
}

bool FpSpread::colHidden() const
{
    return m_model->colHidden(m_col == -1 ? 1 : m_col);
}

void FpSpread::setColHidden(bool hidden)
{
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
    if (m_row == 0)
        return !m_hHeader->isVisibleTo(this);
    return m_model->rowHidden(m_row == -1 ? 1 : m_row);
}

void FpSpread::applyRowHidden(int row, bool hidden)
{
    QScopedValueRollback guard(m_applyingSizes, true);
    m_model->setRowHidden(row, hidden);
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
    if (m_row == 0 && m_row2 == 0) {
        m_hHeader->setVisible(m_colHeadersShow && !hidden);
        return;
    }
    const bool all = m_row == -1 || m_row2 == -1;
    const int r1 = all ? 1 : std::max(1, std::min(m_row, m_row2));
    const int r2 = all ? maxRows() : std::min(maxRows(), std::max(m_row, m_row2));
    if (r1 > r2)
        return;
    if (r1 == r2) {
        applyRowHidden(r1, hidden);
        return;
    }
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
    for (int c = std::max(c1, 0); c <= std::min(c2, maxCols()); ++c)
        m_model->setColId(c, id);
}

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
    if (col == -1) {
        for (int c = 1; c <= maxCols(); ++c)
            setColWidth(c, width);
        return;
    }
    if (col < 0 || col > maxCols())
        return;
    m_model->setColWidth(col, width);
    QScopedValueRollback guard(m_applyingSizes, true);
    if (col == 0) {
        m_vHeader->updateGeometry();
        updateGeometries();
    } else {
        QTableView::setColumnWidth(col - 1, colWidthToPx(m_model->colWidth(col)));
    }
}

double FpSpread::rowHeight(int row) const
{
    return m_model->rowHeight(row);
}

void FpSpread::setRowHeight(int row, double points)
{
    if (!std::isfinite(points))
        return;
    QScopedValueRollback guard(m_applyingSizes, true);
    if (row == -1) {
        // The default section size, not a loop: it resizes every shown row at once.
        m_model->setRowHeight(-1, points);
        m_vHeader->setDefaultSectionSize(pointsToPx(m_model->rowHeight(-1)));
        return;
    }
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

// ---- look at the cursor ----------------------------------------------------------------

QVariant FpSpread::attrAtCursor(int attr) const
{
    return m_model->attrOrDefault(attr, m_col, m_row);
}

void FpSpread::applyAttrAtCursor(int attr, const QVariant &value)
{
    m_model->setAttr(attr, m_col, m_row, m_col2, m_row2, value);
    if (m_row == 0 || m_model->isHeaderRow(m_row) || m_col == 0)
        updateHeaderSizes();
}

QString FpSpread::fontName() const
{
    return attrAtCursor(SpreadModel::AttrFontName).toString();
}
void FpSpread::setFontName(const QString &name)
{
    applyAttrAtCursor(SpreadModel::AttrFontName, name);
}
double FpSpread::fontSize() const
{
    return attrAtCursor(SpreadModel::AttrFontSize).toDouble();
}
void FpSpread::setFontSize(double points)
{
    if (!(points > 0) || !std::isfinite(points))
        return;
    applyAttrAtCursor(SpreadModel::AttrFontSize, std::min(points, 409.0));
}
bool FpSpread::fontBold() const
{
    return attrAtCursor(SpreadModel::AttrFontBold).toBool();
}
void FpSpread::setFontBold(bool on)
{
    applyAttrAtCursor(SpreadModel::AttrFontBold, on);
}
bool FpSpread::fontItalic() const
{
    return attrAtCursor(SpreadModel::AttrFontItalic).toBool();
}
void FpSpread::setFontItalic(bool on)
{
    applyAttrAtCursor(SpreadModel::AttrFontItalic, on);
}
bool FpSpread::fontUnderline() const
{
    return attrAtCursor(SpreadModel::AttrFontUnderline).toBool();
}
void FpSpread::setFontUnderline(bool on)
{
    applyAttrAtCursor(SpreadModel::AttrFontUnderline, on);
}
bool FpSpread::fontStrikethru() const
{
    return attrAtCursor(SpreadModel::AttrFontStrike).toBool();
}
void FpSpread::setFontStrikethru(bool on)
{
    applyAttrAtCursor(SpreadModel::AttrFontStrike, on);
}

QFont FpSpread::cellFont(int col, int row) const
{
    return m_model->cellFont(col, row);
}

quint32 FpSpread::foreColor() const
{
    return Units::bgrValue(attrAtCursor(SpreadModel::AttrForeColor).value<QColor>());
}
void FpSpread::setForeColor(quint32 bgr)
{
    applyAttrAtCursor(SpreadModel::AttrForeColor, Units::bgrColor(bgr));
}
quint32 FpSpread::backColor() const
{
    return Units::bgrValue(attrAtCursor(SpreadModel::AttrBackColor).value<QColor>());
}
void FpSpread::setBackColor(quint32 bgr)
{
    applyAttrAtCursor(SpreadModel::AttrBackColor, Units::bgrColor(bgr));
}
int FpSpread::typeHAlign() const
{
    return attrAtCursor(SpreadModel::AttrHAlign).toInt();
}
void FpSpread::setTypeHAlign(int align)
{
    applyAttrAtCursor(SpreadModel::AttrHAlign, align);
}
int FpSpread::typeVAlign() const
{
    return attrAtCursor(SpreadModel::AttrVAlign).toInt();
}
void FpSpread::setTypeVAlign(int align)
{
    applyAttrAtCursor(SpreadModel::AttrVAlign, align);
}
int FpSpread::cellType() const
{
    return attrAtCursor(SpreadModel::AttrCellType).toInt();
}
void FpSpread::setCellType(int type)
{
    applyAttrAtCursor(SpreadModel::AttrCellType, type);
}
int FpSpread::cellTypeAt(int col, int row) const
{
    return m_model->cellType(col, row);
}
QString FpSpread::typeButtonText() const
{
    return attrAtCursor(SpreadModel::AttrButtonText).toString();
}
void FpSpread::setTypeButtonText(const QString &text)
{
    applyAttrAtCursor(SpreadModel::AttrButtonText, text);
}
QIcon FpSpread::typeButtonPicture() const
{
    return attrAtCursor(SpreadModel::AttrButtonPicture).value<QIcon>();
}
void FpSpread::setTypeButtonPicture(const QIcon &picture)
{
    applyAttrAtCursor(SpreadModel::AttrButtonPicture, QVariant::fromValue(picture));
}
int FpSpread::typeButtonAlign() const
{
    return attrAtCursor(SpreadModel::AttrButtonAlign).toInt();
}
void FpSpread::setTypeButtonAlign(int align)
{
    applyAttrAtCursor(SpreadModel::AttrButtonAlign, align);
}
quint32 FpSpread::typeButtonTextColor() const
{
    return Units::bgrValue(attrAtCursor(SpreadModel::AttrButtonTextColor).value<QColor>());
}
void FpSpread::setTypeButtonTextColor(quint32 bgr)
{
    applyAttrAtCursor(SpreadModel::AttrButtonTextColor, Units::bgrColor(bgr));
}
QString FpSpread::cellTag() const
{
    return attrAtCursor(SpreadModel::AttrTag).toString();
}
void FpSpread::setCellTag(const QString &tag)
{
    applyAttrAtCursor(SpreadModel::AttrTag, tag);
}
bool FpSpread::lock() const
{
    return attrAtCursor(SpreadModel::AttrLock).toBool();
}
void FpSpread::setLock(bool locked)
{
    applyAttrAtCursor(SpreadModel::AttrLock, locked);
}
bool FpSpread::protect() const
{
    return m_model->protect();
}
void FpSpread::setProtect(bool on)
{
    m_model->setProtect(on);
}
bool FpSpread::isCellLocked(int col, int row) const
{
    return m_model->cellLocked(col, row);
}

void FpSpread::SetCellBorder(int col, int row, int col2, int row2, int index, quint32 bgr, int style)
{
    const QList<int> border{index, int(bgr), style};
    m_model->setAttr(SpreadModel::AttrBorder, col, row, col2, row2, QVariant::fromValue(border));
}

void FpSpread::SetOddEvenRowColor(quint32 oddBack, quint32 oddFore, quint32 evenBack, quint32 evenFore)
{
    m_oddBack = oddBack;
    m_oddFore = oddFore;
    m_evenBack = evenBack;
    m_evenFore = evenFore;
    m_model->setOddEven(true, Units::bgrColor(oddBack), Units::bgrColor(oddFore), Units::bgrColor(evenBack),
                        Units::bgrColor(evenFore));
}

void FpSpread::GetOddEvenRowColor(quint32 *oddBack, quint32 *oddFore, quint32 *evenBack,
                                  quint32 *evenFore) const
{
    if (oddBack)
        *oddBack = m_oddBack;
    if (oddFore)
        *oddFore = m_oddFore;
    if (evenBack)
        *evenBack = m_evenBack;
    if (evenFore)
        *evenFore = m_evenFore;
}

// ---- sheet look and behaviour ----------------------------------------------------------

bool FpSpread::cellsEditable() const
{
    return m_operationMode == OperationModeNormal || m_operationMode == OperationModeRow;
}

void FpSpread::applySelectionMode()
{
    switch (m_operationMode) {
    case OperationModeRow:
    case OperationModeSingle:
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        break;
    case OperationModeMulti:
        setSelectionBehavior(SelectRows);
        setSelectionMode(MultiSelection);
        break;
    case OperationModeExtended:
        setSelectionBehavior(SelectRows);
        setSelectionMode(ExtendedSelection);
        break;
    default:
        setSelectionBehavior(SelectItems);
        setSelectionMode(m_selectBlockOptions == 0 ? SingleSelection : ContiguousSelection);
        break;
    }
    EditTriggers triggers = NoEditTriggers;
    if (cellsEditable()) {
        triggers = DoubleClicked | EditKeyPressed | AnyKeyPressed;
        if (m_editModePermanent)
            triggers |= CurrentChanged | SelectedClicked;
    }
    setEditTriggers(triggers);
}

void FpSpread::setOperationMode(int mode)
{
    m_operationMode = mode;
    applySelectionMode();
}

void FpSpread::setCursorStyle(int style)
{
    m_cursorStyle = style;
    if (style == 2)
        viewport()->setCursor(Qt::ArrowCursor);
}

void FpSpread::setSelectBlockOptions(int options)
{
    m_selectBlockOptions = options;
    applySelectionMode();
}

void FpSpread::setEditModePermanent(bool on)
{
    m_editModePermanent = on;
    applySelectionMode();
}

bool FpSpread::editMode() const
{
    return state() == EditingState;
}

void FpSpread::setEditMode(bool on)
{
    if (on) {
        if (state() != EditingState && currentIndex().isValid())
            QAbstractItemView::edit(currentIndex());
        return;
    }
    if (state() == EditingState) {
        if (QWidget *editor = m_delegate->currentEditor()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

quint32 FpSpread::shadowColor() const
{
    return Units::bgrValue(m_model->headerBack());
}

void FpSpread::setShadowColor(quint32 bgr)
{
    m_model->setHeaderColors(Units::bgrColor(bgr), m_model->headerFore());
    updateHeaderSizes();
}

quint32 FpSpread::shadowText() const
{
    return Units::bgrValue(m_model->headerFore());
}

void FpSpread::setShadowText(quint32 bgr)
{
    m_model->setHeaderColors(m_model->headerBack(), Units::bgrColor(bgr));
    updateHeaderSizes();
}

void FpSpread::setSelBackColor(quint32 bgr)
{
    m_selBackColor = bgr;
    m_selBackSet = true;
    QPalette p = palette();
    p.setColor(QPalette::Highlight, Units::bgrColor(bgr));
    p.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(p);
}

void FpSpread::SetTextTipAppearance(const QString &fontName, double fontSize, bool bold, bool italic,
                                    quint32 back, quint32 fore)
{
    m_tipFont = QFont(fontName);
    if (fontSize > 0)
        m_tipFont.setPointSizeF(fontSize);
    m_tipFont.setBold(bold);
    m_tipFont.setItalic(italic);
    m_tipBack = back;
    m_tipFore = fore;
    m_tipStyled = true;
}

void FpSpread::SetActionKey(int action, bool shift, bool ctrl, int keyCode)
{
    // Callers may name keys for clear, edit and cancel; this grid binds none of them.
    Q_UNUSED(action);
    Q_UNUSED(shift);
    Q_UNUSED(ctrl);
    Q_UNUSED(keyCode);
}

void FpSpread::setRowHeadersShow(bool on)
{
    m_rowHeadersShow = on;
    m_vHeader->setVisible(on && !m_model->colHidden(0));
}

void FpSpread::setColHeadersShow(bool on)
{
    m_colHeadersShow = on;
    m_hHeader->setVisible(on);
}

int FpSpread::colHeaderDisplay() const
{
    return m_model->colHeaderDisplay();
}
void FpSpread::setColHeaderDisplay(int display)
{
    m_model->setColHeaderDisplay(display);
}
int FpSpread::rowHeaderDisplay() const
{
    return m_model->rowHeaderDisplay();
}
void FpSpread::setRowHeaderDisplay(int display)
{
    m_model->setRowHeaderDisplay(display);
}

void FpSpread::applyGridLines()
{
    setShowGrid(m_gridShowHoriz || m_gridShowVert);
    setGridStyle(m_gridSolid ? Qt::SolidLine : Qt::DotLine);
}

void FpSpread::setGridShowHoriz(bool on)
{
    m_gridShowHoriz = on;
    applyGridLines();
}

void FpSpread::setGridShowVert(bool on)
{
    m_gridShowVert = on;
    applyGridLines();
}

void FpSpread::setGridSolid(bool on)
{
    m_gridSolid = on;
    applyGridLines();
}

void FpSpread::setScrollBars(int bars)
{
    m_scrollBars = bars;
    setHorizontalScrollBarPolicy((bars & ScrollBarsHorizontal) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((bars & ScrollBarsVertical) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FpSpread::setBorderStyle(int style)
{
    m_borderStyle = style;
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

void FpSpread::setButtonDrawMode(int mode)
{
    m_buttonDrawMode = mode;
    viewport()->update();
}

void FpSpread::setProcessTab(bool on)
{
    m_processTab = on;
    setTabKeyNavigation(on);
}

bool FpSpread::reDraw() const
{
    return m_model->redraw();
}

void FpSpread::setReDraw(bool on)
{
    if (on == m_model->redraw())
        return;
    if (!on) {
        m_model->setRedraw(false);
        setUpdatesEnabled(false);
        return;
    }
    m_model->setRedraw(true);
    if (m_spansPending || m_hadSpans || m_model->anyMerge())
        syncSpans();
    setUpdatesEnabled(true);
    Refresh();
}

void FpSpread::Refresh()
{
    viewport()->update();
    m_hHeader->viewport()->update();
    m_vHeader->viewport()->update();
    if (m_corner)
        m_corner->update();
}

void FpSpread::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

FpSpread *FpSpread::fromHWnd(quintptr handle)
{
    for (const FpSpread *g : liveGrids())
        if (g->hWnd() == handle)
            return const_cast<FpSpread *>(g);
    return nullptr;
}

// ---- merges ----------------------------------------------------------------------------

void FpSpread::scheduleSpans()
{
    if (!m_hadSpans && !m_model->anyMerge())
        return;
    if (!m_model->redraw()) {
        m_spansPending = true;
        return;
    }
    if (m_spansPending)
        return;
    m_spansPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_spansPending && m_model->redraw())
            syncSpans();
    });
}

void FpSpread::syncSpans()
{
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
    m_sortCol = col;
    m_sortOrder = order;
    restoreActiveCell();
    scheduleSpans();
}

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
    emit Click(section + 1, 0);
    if (m_userColAction != 1)
        return;
    const Qt::SortOrder order = (m_sortCol == section + 1 && m_sortOrder == Qt::AscendingOrder)
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    sortRows(section + 1, order);
}

// ---- export and printing ---------------------------------------------------------------

void FpSpread::setExporter(SpreadExporter *exporter)
{
    g_exporter = exporter;
}
void FpSpread::setPrintEngine(SpreadPrintEngine *engine)
{
    g_printEngine = engine;
}

bool FpSpread::ExportToExcel(const QString &file, const QString &sheetName, const QString &logFile)
{
    return g_exporter && g_exporter->exportToExcel(this, file, sheetName, logFile);
}

bool FpSpread::ExportExcelBook(const QString &file, const QString &logFile)
{
    return g_exporter && g_exporter->exportExcelBook(this, file, logFile);
}

int FpSpread::printPageCount()
{
    return g_printEngine ? g_printEngine->pageCount(this) : 0;
}

int FpSpread::printNextPageBreakRow()
{
    if (!m_print.breaksStarted) {
        m_print.pendingBreaks = g_printEngine ? g_printEngine->pageBreakRows(this) : QList<int>();
        m_print.breaksStarted = true;
    }
    return m_print.pendingBreaks.isEmpty() ? -1 : m_print.pendingBreaks.takeFirst();
}

void FpSpread::setPrintNextPageBreakRow(int row)
{
    if (row == -1) {
        m_print.breaksStarted = false;
        m_print.pendingBreaks.clear();
    }
}

bool FpSpread::PrintSheet()
{
    return g_printEngine && g_printEngine->printSheet(this);
}

// ---- keys and mouse --------------------------------------------------------------------

void FpSpread::keyboardSearch(const QString &search)
{
    Q_UNUSED(search);
}

void FpSpread::emitKeyDown(QKeyEvent *event)
{
    // Called by the open editor for each key it gets, before the editor acts on it. A key the
    // editor leaves alone then reaches keyPressEvent, which must not report it again.
    emit KeyDown(KeyCodes::keyCode(event), KeyCodes::shiftState(event->modifiers()));
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
}

void FpSpread::keyPressEvent(QKeyEvent *event)
{
    // A key the open editor passed on was reported there already.
    const bool reported = m_delegate->takeReportedKey();
    if (!reported) {
        emit KeyDown(KeyCodes::keyCode(event), KeyCodes::shiftState(event->modifiers()));
        if (!event->text().isEmpty())
            emit KeyPress(event->text().at(0).unicode());
    }
    QTableView::keyPressEvent(event);
}

void FpSpread::keyReleaseEvent(QKeyEvent *event)
{
    emit KeyUp(KeyCodes::keyCode(event), KeyCodes::shiftState(event->modifiers()));
    QTableView::keyReleaseEvent(event);
}

bool FpSpread::cellAt(const QPoint &viewportPos, int *col, int *row) const
{
    const QModelIndex i = indexAt(viewportPos);
    if (!i.isValid())
        return false;
    *col = i.column() + 1;
    *row = i.row() + 1;
    return true;
}

QPoint FpSpread::toTwips(const QPoint &p) const
{
    return {Units::pxToTwips(p.x()), Units::pxToTwips(p.y())};
}

void FpSpread::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint tw = toTwips(viewport()->mapTo(this, pos));
    // A right click leaves the active cell where it is.
    if (event->button() != Qt::RightButton)
        QTableView::mousePressEvent(event);
    emit MouseDown(mouseButtonCode(event->button()), KeyCodes::shiftState(event->modifiers()), tw.x(),
                   tw.y());
    int c = 0, r = 0;
    if (!cellAt(pos, &c, &r))
        return;
    if (event->button() == Qt::LeftButton)
        emit Click(c, r);
    else if (event->button() == Qt::RightButton)
        emit RightClick(1, c, r, tw.x(), tw.y());
}

void FpSpread::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint tw = toTwips(viewport()->mapTo(this, pos));
    if (event->button() != Qt::RightButton)
        QTableView::mouseReleaseEvent(event);
    int c = 0, r = 0;
    const bool onCell = cellAt(pos, &c, &r);
    if (event->button() == Qt::RightButton && onCell)
        emit RightClick(2, c, r, tw.x(), tw.y());
    emit MouseUp(mouseButtonCode(event->button()), KeyCodes::shiftState(event->modifiers()), tw.x(), tw.y());
}

void FpSpread::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    int c = 0, r = 0;
    const bool onCell = cellAt(pos, &c, &r);
    if (event->button() == Qt::RightButton) {
        if (onCell) {
            const QPoint tw = toTwips(viewport()->mapTo(this, pos));
            emit RightClick(3, c, r, tw.x(), tw.y());
        }
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
    if (onCell && event->button() == Qt::LeftButton)
        emit DblClick(c, r);
}

bool FpSpread::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        int c = 0, r = 0;
        if (m_textTip == TextTipOff || !cellAt(help->pos(), &c, &r)) {
            QToolTip::hideText();
            return true;
        }
        QString tip = m_model->text(c, r);
        bool show = !tip.isEmpty();
        emit TextTipFetch(c, r, &tip, &show);
        if (!show || tip.isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        if (m_tipStyled) {
            QPalette p = QToolTip::palette();
            p.setColor(QPalette::ToolTipBase, Units::bgrColor(m_tipBack));
            p.setColor(QPalette::ToolTipText, Units::bgrColor(m_tipFore));
            QToolTip::setPalette(p);
            QToolTip::setFont(m_tipFont);
        }
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(m_model->index(r - 1, c - 1)));
        return true;
    }
    return QTableView::viewportEvent(event);
}

bool FpSpread::eventFilter(QObject *watched, QEvent *event)
{
    if (m_corner && watched == m_corner && event->type() == QEvent::Paint) {
        QPainter p(m_corner);
        const QRect r = m_corner->rect();
        p.fillRect(r, m_model->cellBackColor(0, SpreadHeader));
        p.setPen(QColor(160, 160, 160));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(m_model->cellForeColor(0, SpreadHeader));
        p.setFont(m_model->cellFont(0, SpreadHeader));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_model->text(0, SpreadHeader));
        return true;
    }
    const bool fromHeader = watched == m_hHeader->viewport() || watched == m_vHeader->viewport() ||
                            (m_corner && watched == m_corner);
    if (fromHeader &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress)) {
        auto *me = static_cast<QMouseEvent *>(event);
        auto *w = static_cast<QWidget *>(watched);
        const QPoint pos = me->position().toPoint();
        const QPoint tw = toTwips(w->mapTo(this, pos));
        int c = 0, r = 0;
        if (watched == m_hHeader->viewport()) {
            c = m_hHeader->logicalIndexAt(pos) + 1;
            r = 0;
        } else if (watched == m_vHeader->viewport()) {
            c = 0;
            r = m_vHeader->logicalIndexAt(pos) + 1;
        }
        if (me->button() == Qt::RightButton && (c > 0 || r > 0 || watched == m_corner))
            emit RightClick(event->type() == QEvent::MouseButtonPress ? 1 : 2, c, r, tw.x(), tw.y());
        if (event->type() == QEvent::MouseButtonRelease)
            emit MouseUp(mouseButtonCode(me->button()), KeyCodes::shiftState(me->modifiers()), tw.x(),
                         tw.y());
        else
            emit MouseDown(mouseButtonCode(me->button()), KeyCodes::shiftState(me->modifiers()), tw.x(),
                           tw.y());
    }
    return QTableView::eventFilter(watched, event);
}

bool FpSpread::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool was = state() == EditingState;
    const bool ok = QTableView::edit(index, trigger, event);
    if (ok && !was && state() == EditingState) {
        m_editCol = index.column() + 1;
        m_editRow = index.row() + 1;
        m_editStartText = m_model->text(m_editCol, m_editRow);
        emit EditMode(m_editCol, m_editRow, 1, false);
    }
    return ok;
}

void FpSpread::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const int c = m_editCol, r = m_editRow;
    QTableView::closeEditor(editor, hint);
    m_delegate->forgetReportedKey();
    if (c > 0 && r > 0) {
        m_editCol = m_editRow = 0;
        emit EditMode(c, r, 0, m_model->text(c, r) != m_editStartText);
    }
}

void FpSpread::updateGeometries()
{
    QTableView::updateGeometries();
}

void FpSpread::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && m_model)
        m_model->setBaseFont(font());
    QTableView::changeEvent(event);
}

void FpSpread::onModelTextEdited(int col, int row)
{
    emit Change(col, row);
    if (m_hadSpans || m_model->colMerge(col) != 0)
        scheduleSpans();
}
