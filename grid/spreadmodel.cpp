/*
 * Holds the grid's cell texts column by column, with storage column 0 for the row-header column
 * and data columns from 1, each a vector of m_maxRows strings; look attributes live in a
 * SpreadAttrStore under the same grid numbers, and model indices are those numbers minus one.
 * Every change in the row or column count runs between begin and end signals, with the attribute
 * store remapped inside them so it matches the new layout before views hear of it. Repaints are
 * gathered in a dirty rectangle plus a header flag and sent by flushChanges, at once or when
 * redraw comes back on.
 */
#include "spreadmodel.h"

#include "numbers.h"
#include "spreadcelltypes.h"

#include <QBrush>
#include <QIcon>

#include <algorithm>

// Storage column 0 and the first header row exist from the start, so the row-header column and one
// header row are always there.
SpreadModel::SpreadModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_cols.resize(1);
    m_colInfo.resize(1);
    m_colInfo[0].width = 4.0;
    m_header.resize(1, std::vector<QString>(1));
    m_headerHeight.resize(1, -1.0);
    m_headerBack = QColor(240, 240, 240);
    m_headerFore = Qt::black;
}

// ---- QAbstractItemModel ----------------------------------------------------------------

int SpreadModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_maxRows;
}

int SpreadModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_maxCols;
}

QVariant SpreadModel::data(const QModelIndex &index, int role) const
{
    // Out of range indices give nothing.
    if (!index.isValid() || index.row() >= m_maxRows || index.column() >= m_maxCols)
        return {};
    const int c = index.column() + 1;
    const int r = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole: {
        const int t = cellType(c, r);
        // Check boxes and buttons show no text, though their text stays readable through EditRole
        // and TextRole.
        if (t == CellTypeCheckBox || t == CellTypeButton)
            return QString();
        return m_cols[c][r - 1];
    }
    case Qt::EditRole:
    case TextRole:
        return m_cols[c][r - 1];
    case Qt::FontRole:
        return cellFont(c, r);
    case Qt::ForegroundRole:
        return QBrush(cellForeColor(c, r));
    case Qt::BackgroundRole:
        return QBrush(cellBackColor(c, r));
    case Qt::TextAlignmentRole:
        return int(cellAlignment(c, r));
    case Qt::CheckStateRole:
        if (cellType(c, r) != CellTypeCheckBox)
            return {};
        // The state is read from the text: "1" checks the box, "0" clears it.
        return Numbers::val(m_cols[c][r - 1]) != 0 ? Qt::Checked : Qt::Unchecked;
    case CellTypeRole:
        return cellType(c, r);
    case ButtonTextRole:
        // Button roles fall back to defaults; the border does not, so an unset border reads
        // invalid and paints nothing.
        return attrOrDefault(AttrButtonText, c, r);
    case ButtonPictureRole:
        return attrOrDefault(AttrButtonPicture, c, r);
    case ButtonAlignRole:
        return attrOrDefault(AttrButtonAlign, c, r);
    case ButtonTextColorRole:
        return attrOrDefault(AttrButtonTextColor, c, r);
    case BorderRole:
        return attr(AttrBorder, c, r);
    case LockedRole:
        return cellLocked(c, r);
    default:
        return {};
    }
}

bool SpreadModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_maxRows || index.column() >= m_maxCols)
        return false;
    const int c = index.column() + 1;
    const int r = index.row() + 1;
    // Locked cells refuse every write.
    if (cellLocked(c, r))
        return false;
    QString next;
    if (role == Qt::CheckStateRole) {
        if (cellType(c, r) != CellTypeCheckBox)
            return false;
        // A check box's state is stored as its text, "1" or "0".
        next = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    } else if (role == Qt::EditRole) {
        next = value.toString();
    } else {
        return false;
    }
    // Writing the same text succeeds without emitting textEdited.
    if (next == m_cols[c][r - 1])
        return true;
    setText(c, r, next);
    emit textEdited(c, r);
    return true;
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int c = index.column() + 1;
    const int r = index.row() + 1;
    // A locked cell can be selected but neither edited nor checked.
    if (cellLocked(c, r))
        return f;
    const int t = cellType(c, r);
    if (isEditableCellType(t))
        f |= Qt::ItemIsEditable;
    else if (t == CellTypeCheckBox)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal sections show the first header row of their column, vertical ones column 0 of
    // their row.
    int c = 0, r = 0;
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_maxCols)
            return {};
        c = section + 1;
        r = FirstHeaderRow;
    } else {
        if (section < 0 || section >= m_maxRows)
            return {};
        c = 0;
        r = section + 1;
    }
    switch (role) {
    case Qt::DisplayRole:
        return headerDisplayText(c, r);
    case Qt::FontRole:
        return cellFont(c, r);
    case Qt::ForegroundRole:
        return QBrush(cellForeColor(c, r));
    case Qt::BackgroundRole:
        return QBrush(cellBackColor(c, r));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

void SpreadModel::sort(int column, Qt::SortOrder order)
{
    // Grid column numbers are one past the model's.
    sortRows(column + 1, order);
}

// ---- size ------------------------------------------------------------------------------

void SpreadModel::setMaxRows(int rows)
{
    // Negative counts become 0.
    rows = std::max(0, rows);
    if (rows == m_maxRows)
        return;
    if (rows > m_maxRows) {
        beginInsertRows({}, m_maxRows, rows - 1);
        for (auto &col : m_cols)
            col.resize(size_t(rows));
        m_rowInfo.resize(size_t(rows));
        m_maxRows = rows;
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, m_maxRows - 1);
        const int keep = rows;
        // Attributes of removed data rows go; header rows stay, as the store keeps rows below 1.
        m_attrs.remapRows([keep](int r) { return r > keep ? 0 : r; });
        // m_hiddenRows counts hidden data rows, so the removed ones are taken off it.
        for (int r = rows; r < m_maxRows; ++r)
            if (m_rowInfo[size_t(r)].hidden)
                --m_hiddenRows;
        // Texts go row by row, in the order they were made: their memory lies close together
        // that way, where column by column would jump through all of it once per column.
        for (size_t r = size_t(rows); r < size_t(m_maxRows); ++r)
            for (auto &col : m_cols)
                col[r] = QString();
        // An emptied sheet keeps its room, as it is mostly filled again; one cut well below its
        // room (grown in steps past its last row, or refilled with fewer) gives the rest back.
        const auto cut = [](auto &line, size_t size) {
            line.resize(size);
            // Room is given back only past a quarter over size: at 100 rows a capacity of 126
            // shrinks, 125 stays.
            if (size > 0 && line.capacity() > size + size / 4)
                line.shrink_to_fit();
        };
        for (auto &col : m_cols)
            cut(col, size_t(rows));
        cut(m_rowInfo, size_t(rows));
        m_maxRows = rows;
        // The cached last text row may lie among the removed rows.
        m_dataRowCntDirty = true;
        endRemoveRows();
    }
}

void SpreadModel::setMaxCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == m_maxCols)
        return;
    if (cols > m_maxCols) {
        beginInsertColumns({}, m_maxCols, cols - 1);
        // Index 0 is the row-header column, so storage holds one more column than m_maxCols; new
        // columns come in with m_maxRows empty texts.
        m_cols.resize(size_t(cols) + 1, std::vector<QString>(size_t(m_maxRows)));
        for (auto &h : m_header)
            h.resize(size_t(cols) + 1);
        m_colInfo.resize(size_t(cols) + 1);
        m_maxCols = cols;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, cols, m_maxCols - 1);
        const int keep = cols;
        // Column attributes past the new count go before the columns' texts and header texts are
        // cut.
        m_attrs.remapCols([keep](int c) { return c > keep ? 0 : c; });
        m_cols.resize(size_t(cols) + 1);
        for (auto &h : m_header)
            h.resize(size_t(cols) + 1);
        m_colInfo.resize(size_t(cols) + 1);
        m_maxCols = cols;
        m_dataRowCntDirty = true;
        endRemoveColumns();
    }
}

void SpreadModel::setHeaderRows(int rows)
{
    // Between 1 and 50 header rows.
    rows = std::clamp(rows, 1, 50);
    if (rows == m_headerRows)
        return;
    if (rows < m_headerRows) {
        // Attributes of the header rows being dropped go.
        m_attrs.eraseHeaderRowsAfter(FirstHeaderRow + rows - 1);
    }
    m_header.resize(size_t(rows), std::vector<QString>(size_t(m_maxCols) + 1));
    // New header rows take the first header row's height.
    m_headerHeight.resize(size_t(rows), m_headerHeight.empty() ? -1.0 : m_headerHeight.front());
    m_headerRows = rows;
    if (m_maxCols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_maxCols - 1);
}

// Cached until marked dirty. Each column is searched upward from the bottom only down to the best
// row so far, so later columns stop early: if column 1's last text is in row 7, column 2 checks
// only rows m_maxRows down to 8. No text at all gives 0.
int SpreadModel::dataRowCnt() const
{
    if (!m_dataRowCntDirty)
        return m_dataRowCnt;
    int best = 0;
    for (int c = 1; c <= m_maxCols; ++c) {
        const auto &col = m_cols[size_t(c)];
        for (int r = m_maxRows; r > best; --r) {
            if (!col[size_t(r - 1)].isEmpty()) {
                best = r;
                break;
            }
        }
    }
    m_dataRowCnt = best;
    m_dataRowCntDirty = false;
    return best;
}

int SpreadModel::dataColCnt() const
{
    // Not cached: from the last column back, the first one holding any text gives the count.
    for (int c = m_maxCols; c >= 1; --c) {
        const auto &col = m_cols[size_t(c)];
        if (std::any_of(col.begin(), col.end(), [](const QString &s) { return !s.isEmpty(); }))
            return c;
    }
    return 0;
}

bool SpreadModel::isHeaderRow(int row) const
{
    row = normRow(row);
    return row >= FirstHeaderRow && row < FirstHeaderRow + m_headerRows;
}

bool SpreadModel::isValidCell(int col, int row) const
{
    // Column 0 is the row-header column and counts as valid.
    if (col < 0 || col > m_maxCols)
        return false;
    row = normRow(row);
    return isDataRow(row) || isHeaderRow(row);
}

// ---- structure -------------------------------------------------------------------------

void SpreadModel::insertRowsAt(int row, int count)
{
    shiftLines(true, row, count, true);
}

void SpreadModel::deleteRowsAt(int row, int count)
{
    shiftLines(true, row, count, false);
}

void SpreadModel::insertColsAt(int col, int count)
{
    shiftLines(false, col, count, true);
}

void SpreadModel::deleteColsAt(int col, int count)
{
    shiftLines(false, col, count, false);
}

void SpreadModel::shiftLines(bool rows, int at, int count, bool insert)
{
    const int size = rows ? m_maxRows : m_maxCols;
    // at must name an existing line; count is cut to the lines from at to the end.
    if (at < 1 || at > size || count < 1)
        return;
    count = std::min(count, size - at + 1);
    // Where each row (column) goes, 0 for one that falls away.
    auto map = [at, count, size, insert](int i) {
        // With size 10, at 4 and count 2, inserting sends 3 to 3, 4 to 6, 8 to 10 and 9 off the
        // end (0); deleting drops 4 and 5 and sends 6 to 4.
        if (i < at)
            return i;
        if (insert)
            return i + count > size ? 0 : i + count;
        return i < at + count ? 0 : i - count;
    };
    auto remap = [this, rows, &map] {
        if (rows)
            m_attrs.remapRows(map);
        else
            m_attrs.remapCols(map);
    };
    // The line count never changes: an insert drops the last count lines and puts blanks at the
    // place, a delete takes them out and adds blanks at the end. The map covers both steps, so the
    // attribute store is remapped in only one of them.
    if (insert) {
        removeLines(rows, size - count, count, nullptr); // the last ones fall off the end ...
        insertLines(rows, at - 1, count, remap);         // ... and blank ones come in at the place
    } else {
        removeLines(rows, at - 1, count, remap);
        insertLines(rows, size - count, count, nullptr);
    }
}

// first is the model's row (column) number, from 0.
void SpreadModel::removeLines(bool rows, int first, int count, const std::function<void()> &remap)
{
    // Row removal also cuts column 0's row-header texts; column removal is offset by 1 for storage
    // column 0.
    if (rows) {
        beginRemoveRows({}, first, first + count - 1);
        for (int r = first; r < first + count; ++r)
            if (m_rowInfo[size_t(r)].hidden)
                --m_hiddenRows;
        for (auto &col : m_cols)
            col.erase(col.begin() + first, col.begin() + first + count);
        m_rowInfo.erase(m_rowInfo.begin() + first, m_rowInfo.begin() + first + count);
    } else {
        beginRemoveColumns({}, first, first + count - 1);
        const int c = first + 1; // storage index 0 is the row-header column
        m_cols.erase(m_cols.begin() + c, m_cols.begin() + c + count);
        for (auto &h : m_header)
            h.erase(h.begin() + c, h.begin() + c + count);
        m_colInfo.erase(m_colInfo.begin() + c, m_colInfo.begin() + c + count);
    }
    // Attributes move before the count drops and the end signal goes, so views reacting to it
    // already see them in place.
    if (remap)
        remap();
    if (rows) {
        m_maxRows -= count;
        endRemoveRows();
    } else {
        m_maxCols -= count;
        endRemoveColumns();
    }
}

void SpreadModel::insertLines(bool rows, int first, int count, const std::function<void()> &remap)
{
    if (rows) {
        beginInsertRows({}, first, first + count - 1);
        // Every column, the row-header column included, gets blank texts; new rows and columns
        // take default info.
        for (auto &col : m_cols)
            col.insert(col.begin() + first, size_t(count), QString());
        m_rowInfo.insert(m_rowInfo.begin() + first, size_t(count), RowInfo());
    } else {
        beginInsertColumns({}, first, first + count - 1);
        const int c = first + 1;
        m_cols.insert(m_cols.begin() + c, size_t(count), std::vector<QString>(size_t(m_maxRows)));
        for (auto &h : m_header)
            h.insert(h.begin() + c, size_t(count), QString());
        m_colInfo.insert(m_colInfo.begin() + c, size_t(count), ColInfo());
    }
    if (remap)
        remap();
    // Lines pushed off the end may have held text, so the cached last text row is recomputed.
    m_dataRowCntDirty = true;
    if (rows) {
        m_maxRows += count;
        endInsertRows();
    } else {
        m_maxCols += count;
        endInsertColumns();
    }
}

// ---- repaint suppression ---------------------------------------------------------------

void SpreadModel::markChanged(int col1, int row1, int col2, int row2)
{
    // Corners may come in any order. Column 0 or a row below 1 touches a header, which is then
    // repainted whole.
    if (col1 > col2)
        std::swap(col1, col2);
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 == 0 || row1 < 1)
        m_headerDirty = true;
    const int c1 = std::max(col1, 1), c2 = std::min(col2, m_maxCols);
    const int r1 = std::max(row1, 1), r2 = std::min(row2, m_maxRows);
    // The dirty rectangle is empty while row1 > row2 (0 and -1 after a flush); the first mark sets
    // it, later ones widen it to cover both: marks (2,3)-(4,5) then (6,1)-(6,2) leave columns 2-6,
    // rows 1-5.
    if (c1 <= c2 && r1 <= r2) {
        if (m_dirtyRow1 > m_dirtyRow2) {
            m_dirtyRow1 = r1;
            m_dirtyRow2 = r2;
            m_dirtyCol1 = c1;
            m_dirtyCol2 = c2;
        } else {
            m_dirtyRow1 = std::min(m_dirtyRow1, r1);
            m_dirtyRow2 = std::max(m_dirtyRow2, r2);
            m_dirtyCol1 = std::min(m_dirtyCol1, c1);
            m_dirtyCol2 = std::max(m_dirtyCol2, c2);
        }
    }
    // With redraw on, each mark is sent at once.
    if (m_redraw)
        flushChanges();
}

void SpreadModel::markAllChanged()
{
    // Column 0 and FirstHeaderRow take in the headers too.
    markChanged(0, FirstHeaderRow, m_maxCols, m_maxRows);
}

void SpreadModel::flushChanges()
{
    if (m_dirtyRow1 <= m_dirtyRow2) {
        // Lines may have been removed since the marks, so the rectangle is cut to the present
        // size; it is reset before emitting so a handler marking again starts fresh.
        const int r1 = std::min(m_dirtyRow1, m_maxRows), r2 = std::min(m_dirtyRow2, m_maxRows);
        const int c1 = std::min(m_dirtyCol1, m_maxCols), c2 = std::min(m_dirtyCol2, m_maxCols);
        m_dirtyRow1 = 0;
        m_dirtyRow2 = -1;
        if (r1 >= 1 && c1 >= 1 && r1 <= r2 && c1 <= c2)
            emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
    }
    if (m_headerDirty) {
        // Both headers are refreshed in full.
        m_headerDirty = false;
        if (m_maxCols > 0)
            emit headerDataChanged(Qt::Horizontal, 0, m_maxCols - 1);
        if (m_maxRows > 0)
            emit headerDataChanged(Qt::Vertical, 0, m_maxRows - 1);
    }
}

void SpreadModel::setRedraw(bool on)
{
    if (m_redraw == on)
        return;
    m_redraw = on;
    // Turning redraw back on sends everything gathered while it was off.
    if (on)
        flushChanges();
}
