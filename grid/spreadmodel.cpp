#include "spreadmodel.h"

#include "numbers.h"

#include <QBrush>
#include <QIcon>

#include <algorithm>
#include <cmath>

namespace {

constexpr int CellTypeEdit = 1;
constexpr int CellTypeFloat = 2;
constexpr int CellTypeInteger = 3;
constexpr int CellTypeDate = 0;
constexpr int CellTypeStatic = 5;
constexpr int CellTypeButton = 7;
constexpr int CellTypeCheck = 10;
constexpr int CellTypeNumber = 13;

bool isNumberType(int t)
{
    return t == CellTypeNumber || t == CellTypeFloat || t == CellTypeInteger;
}
bool isEditableType(int t)
{
    return t == CellTypeEdit || t == CellTypeDate || isNumberType(t);
}

} // namespace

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
    if (!index.isValid() || index.row() >= m_maxRows || index.column() >= m_maxCols)
        return {};
    const int c = index.column() + 1;
    const int r = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole: {
        const int t = cellType(c, r);
        if (t == CellTypeCheck || t == CellTypeButton)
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
        if (cellType(c, r) != CellTypeCheck)
            return {};
        return Numbers::val(m_cols[c][r - 1]) != 0 ? Qt::Checked : Qt::Unchecked;
    case CellTypeRole:
        return cellType(c, r);
    case ButtonTextRole:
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
    if (cellLocked(c, r))
        return false;
    QString next;
    if (role == Qt::CheckStateRole) {
        if (cellType(c, r) != CellTypeCheck)
            return false;
        next = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    } else if (role == Qt::EditRole) {
        next = value.toString();
    } else {
        return false;
    }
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
    if (cellLocked(c, r))
        return f;
    const int t = cellType(c, r);
    if (isEditableType(t))
        f |= Qt::ItemIsEditable;
    else if (t == CellTypeCheck)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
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
    sortRows(column + 1, order);
}

// ---- size ------------------------------------------------------------------------------

void SpreadModel::setMaxRows(int rows)
{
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
        m_attrs.remapRows([keep](int r) { return r > keep ? 0 : r; });
        for (int r = rows; r < m_maxRows; ++r)
            if (m_rowInfo[size_t(r)].hidden)
                --m_hiddenRows;
        for (auto &col : m_cols) {
            col.resize(size_t(rows));
            if (rows == 0)
                col.shrink_to_fit();
        }
        m_rowInfo.resize(size_t(rows));
        m_maxRows = rows;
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
        m_cols.resize(size_t(cols) + 1, std::vector<QString>(size_t(m_maxRows)));
        for (auto &h : m_header)
            h.resize(size_t(cols) + 1);
        m_colInfo.resize(size_t(cols) + 1);
        m_maxCols = cols;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, cols, m_maxCols - 1);
        const int keep = cols;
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
    rows = std::clamp(rows, 1, 50);
    if (rows == m_headerRows)
        return;
    if (rows < m_headerRows) {
        m_attrs.eraseHeaderRowsAfter(FirstHeaderRow + rows - 1);
    }
    m_header.resize(size_t(rows), std::vector<QString>(size_t(m_maxCols) + 1));
    m_headerHeight.resize(size_t(rows), m_headerHeight.empty() ? -1.0 : m_headerHeight.front());
    m_headerRows = rows;
    if (m_maxCols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_maxCols - 1);
}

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
    if (col < 0 || col > m_maxCols)
        return false;
    row = normRow(row);
    return isDataRow(row) || isHeaderRow(row);
}

// ---- texts -----------------------------------------------------------------------------

QString SpreadModel::text(int col, int row) const
{
    row = normRow(row);
    if (col < 0 || col > m_maxCols)
        return {};
    if (row >= 1)
        return row <= m_maxRows ? m_cols[size_t(col)][size_t(row - 1)] : QString();
    if (isHeaderRow(row))
        return m_header[size_t(row - FirstHeaderRow)][size_t(col)];
    return {};
}

bool SpreadModel::setText(int col, int row, const QString &text)
{
    row = normRow(row);
    if (col < 0 || col > m_maxCols)
        return false;
    if (row >= 1) {
        if (row > m_maxRows)
            return false;
        m_cols[size_t(col)][size_t(row - 1)] = text;
        if (col >= 1) {
            if (!text.isEmpty()) {
                if (!m_dataRowCntDirty && row > m_dataRowCnt)
                    m_dataRowCnt = row;
            } else if (row == m_dataRowCnt) {
                m_dataRowCntDirty = true;
            }
        }
        markChanged(col, row, col, row);
        return true;
    }
    if (!isHeaderRow(row))
        return false;
    m_header[size_t(row - FirstHeaderRow)][size_t(col)] = text;
    markChanged(col, row, col, row);
    return true;
}

void SpreadModel::clearRange(int col1, int row1, int col2, int row2, bool dataOnly)
{
    const bool allCols = col1 == -1 || col2 == -1;
    const bool allRows = row1 == -1 || row2 == -1;
    int c1 = allCols ? 1 : std::min(col1, col2), c2 = allCols ? m_maxCols : std::max(col1, col2);
    int r1 = allRows ? 1 : std::min(normRow(row1), normRow(row2));
    int r2 = allRows ? m_maxRows : std::max(normRow(row1), normRow(row2));
    c1 = std::max(c1, 0);
    c2 = std::min(c2, m_maxCols);
    for (int c = c1; c <= c2; ++c) {
        for (int r = r1; r <= r2; ++r) {
            // Row 0 is the first header row, which -1000 covers already.
            if (r == 0 || (r < 1 && !isHeaderRow(r)))
                continue;
            if (r > m_maxRows)
                break;
            if (r >= 1)
                m_cols[size_t(c)][size_t(r - 1)].clear();
            else
                m_header[size_t(r - FirstHeaderRow)][size_t(c)].clear();
            if (!dataOnly)
                m_attrs.eraseCell(c, r);
        }
    }
    m_dataRowCntDirty = true;
    markChanged(c1, r1, c2, r2);
}

QString SpreadModel::letters(int col) const
{
    QString out;
    while (col > 0) {
        const int d = (col - 1) % 26;
        out.prepend(QChar('A' + d));
        col = (col - 1) / 26;
    }
    return out;
}

QString SpreadModel::headerDisplayText(int col, int row) const
{
    row = normRow(row);
    const QString stored = text(col, row);
    if (!stored.isEmpty())
        return stored;
    if (col >= 1 && row == FirstHeaderRow + m_headerRows - 1) {
        if (m_colHeaderDisplay == 2)
            return letters(col);
        if (m_colHeaderDisplay == 1)
            return QString::number(col);
    }
    if (col == 0 && row >= 1) {
        if (m_rowHeaderDisplay == 1)
            return QString::number(row);
        if (m_rowHeaderDisplay == 2)
            return letters(row);
    }
    return {};
}

void SpreadModel::setColHeaderDisplay(int d)
{
    m_colHeaderDisplay = d;
    if (m_maxCols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_maxCols - 1);
}

void SpreadModel::setRowHeaderDisplay(int d)
{
    m_rowHeaderDisplay = d;
    if (m_maxRows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_maxRows - 1);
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
    if (at < 1 || at > size || count < 1)
        return;
    count = std::min(count, size - at + 1);
    // Where each row (column) goes, 0 for one that falls away.
    auto map = [at, count, size, insert](int i) {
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
    m_dataRowCntDirty = true;
    if (rows) {
        m_maxRows += count;
        endInsertRows();
    } else {
        m_maxCols += count;
        endInsertColumns();
    }
}

// ---- attributes ------------------------------------------------------------------------

const SpreadModel::Entry *SpreadModel::resolve(int attr, int col, int row) const
{
    return m_attrs.resolve(attr, col, row == -1 ? -1 : normRow(row));
}

void SpreadModel::setAttr(int attr, int col1, int row1, int col2, int row2, const QVariant &value)
{
    if (attr < 0 || attr >= AttrCount)
        return;
    const Entry e = m_attrs.stamp(value);
    const bool allCols = col1 == -1 || col2 == -1;
    const bool allRows = row1 == -1 || row2 == -1;
    const int c1 = std::min(col1, col2), c2 = std::max(col1, col2);
    const int r1 = std::min(normRow(row1), normRow(row2)), r2 = std::max(normRow(row1), normRow(row2));

    if (allCols && allRows) {
        // The new sheet default; the data cells' own values of this attribute go.
        m_attrs.setSheet(attr, e);
        markAllChanged();
        return;
    }
    if (allRows) {
        for (int c = std::max(c1, 0); c <= std::min(c2, m_maxCols); ++c)
            m_attrs.setCol(attr, c, e);
        markChanged(std::max(c1, 0), 1, std::min(c2, m_maxCols), m_maxRows);
        return;
    }
    if (allCols) {
        for (int r = r1; r <= r2; ++r) {
            if (r >= 1 ? r > m_maxRows : (r == 0 || !isHeaderRow(r))) {
                if (r >= 1)
                    break;
                continue;
            }
            m_attrs.setRow(attr, r, e);
        }
        markChanged(0, r1, m_maxCols, r2);
        return;
    }
    for (int c = std::max(c1, 0); c <= std::min(c2, m_maxCols); ++c) {
        for (int r = r1; r <= r2; ++r) {
            if (r >= 1 ? r > m_maxRows : (r == 0 || !isHeaderRow(r))) {
                if (r >= 1)
                    break;
                continue;
            }
            m_attrs.setCell(attr, c, r, e);
        }
    }
    markChanged(c1, r1, c2, r2);
}

QVariant SpreadModel::attr(int attr, int col, int row) const
{
    if (attr < 0 || attr >= AttrCount)
        return {};
    const Entry *e = resolve(attr, col, row);
    return e ? e->value : QVariant();
}

QVariant SpreadModel::attrOrDefault(int a, int col, int row) const
{
    const QVariant v = attr(a, col, row);
    if (v.isValid())
        return v;
    const bool header = col == 0 || (row != -1 && normRow(row) < 1);
    switch (a) {
    case AttrFontName:
        return m_baseFont.family();
    case AttrFontSize:
        return m_baseFont.pointSizeF();
    case AttrFontBold:
        return m_baseFont.bold();
    case AttrFontItalic:
        return m_baseFont.italic();
    case AttrFontUnderline:
        return m_baseFont.underline();
    case AttrFontStrike:
        return m_baseFont.strikeOut();
    case AttrForeColor:
        return header ? m_headerFore : QColor(Qt::black);
    case AttrBackColor:
        return header ? m_headerBack : QColor(Qt::white);
    case AttrHAlign: {
        const int t = cellType(col, row);
        return isNumberType(t) ? 1 : (t == CellTypeCheck || header) ? 2 : 0;
    }
    case AttrVAlign:
        return 2;
    case AttrLock:
        return false;
    case AttrCellType:
        return CellTypeEdit;
    case AttrButtonText:
    case AttrTag:
        return QString();
    case AttrButtonPicture:
        return QIcon();
    case AttrButtonAlign:
        return 0;
    case AttrButtonTextColor:
        return QColor(Qt::black);
    default:
        return {};
    }
}

SpreadModel::AttrLayers SpreadModel::attrLayers(int attr) const
{
    return attr >= 0 && attr < AttrCount ? m_attrs.layers(attr) : AttrLayers();
}

void SpreadModel::setAttrLayers(int attr, AttrLayers layers)
{
    if (attr < 0 || attr >= AttrCount)
        return;
    m_attrs.setLayers(attr, std::move(layers));
    markAllChanged();
}

bool SpreadModel::cellLocked(int col, int row) const
{
    if (!m_protect)
        return false;
    const Entry *e = resolve(AttrLock, col, row);
    return e && e->value.toBool();
}

void SpreadModel::setProtect(bool on)
{
    if (m_protect == on)
        return;
    m_protect = on;
    markAllChanged();
}

int SpreadModel::cellType(int col, int row) const
{
    const Entry *e = resolve(AttrCellType, col, row);
    return e ? e->value.toInt() : CellTypeEdit;
}

QFont SpreadModel::cellFont(int col, int row) const
{
    QFont f = m_baseFont;
    if (const Entry *e = resolve(AttrFontName, col, row))
        f.setFamily(e->value.toString());
    if (const Entry *e = resolve(AttrFontSize, col, row)) {
        const double pt = e->value.toDouble();
        if (pt > 0)
            f.setPointSizeF(pt);
    }
    if (const Entry *e = resolve(AttrFontBold, col, row))
        f.setBold(e->value.toBool());
    if (const Entry *e = resolve(AttrFontItalic, col, row))
        f.setItalic(e->value.toBool());
    if (const Entry *e = resolve(AttrFontUnderline, col, row))
        f.setUnderline(e->value.toBool());
    if (const Entry *e = resolve(AttrFontStrike, col, row))
        f.setStrikeOut(e->value.toBool());
    return f;
}

QColor SpreadModel::cellForeColor(int col, int row) const
{
    const bool data = col >= 1 && row >= 1;
    const Entry *e = resolve(AttrForeColor, col, row);
    if (data && m_oddEven && (!e || m_attrs.isSheetEntry(AttrForeColor, e)))
        return (row % 2) ? m_oddFore : m_evenFore;
    if (e)
        return e->value.value<QColor>();
    return data ? QColor(Qt::black) : m_headerFore;
}

QColor SpreadModel::cellBackColor(int col, int row) const
{
    const bool data = col >= 1 && row >= 1;
    const Entry *e = resolve(AttrBackColor, col, row);
    // Alternate row colours lie over the sheet's own colour, under the rows', columns' and cells'.
    if (data && m_oddEven && (!e || m_attrs.isSheetEntry(AttrBackColor, e)))
        return (row % 2) ? m_oddBack : m_evenBack;
    if (e)
        return e->value.value<QColor>();
    return data ? QColor(Qt::white) : m_headerBack;
}

Qt::Alignment SpreadModel::cellAlignment(int col, int row) const
{
    Qt::Alignment a;
    switch (attrOrDefault(AttrHAlign, col, row).toInt()) {
    case 1:
        a = Qt::AlignRight;
        break;
    case 2:
        a = Qt::AlignHCenter;
        break;
    default:
        a = Qt::AlignLeft;
    }
    switch (attrOrDefault(AttrVAlign, col, row).toInt()) {
    case 0:
        a |= Qt::AlignTop;
        break;
    case 1:
        a |= Qt::AlignBottom;
        break;
    default:
        a |= Qt::AlignVCenter;
    }
    return a;
}

void SpreadModel::setBaseFont(const QFont &font)
{
    m_baseFont = font;
    markAllChanged();
}

void SpreadModel::setOddEven(bool on, const QColor &oddBack, const QColor &oddFore, const QColor &evenBack,
                             const QColor &evenFore)
{
    m_oddEven = on;
    m_oddBack = oddBack;
    m_oddFore = oddFore;
    m_evenBack = evenBack;
    m_evenFore = evenFore;
    markAllChanged();
}

void SpreadModel::setHeaderColors(const QColor &back, const QColor &fore)
{
    m_headerBack = back;
    m_headerFore = fore;
    m_headerDirty = true;
    if (m_redraw)
        flushChanges();
}

// ---- rows and columns ------------------------------------------------------------------

bool SpreadModel::rowHidden(int row) const
{
    return isDataRow(row) && m_rowInfo[size_t(row - 1)].hidden;
}

void SpreadModel::setRowHidden(int row, bool hidden)
{
    if (!isDataRow(row))
        return;
    bool &h = m_rowInfo[size_t(row - 1)].hidden;
    if (h != hidden)
        m_hiddenRows += hidden ? 1 : -1;
    h = hidden;
}

bool SpreadModel::colHidden(int col) const
{
    return col >= 0 && col <= m_maxCols && m_colInfo[size_t(col)].hidden;
}

void SpreadModel::setColHidden(int col, bool hidden)
{
    if (col >= 0 && col <= m_maxCols)
        m_colInfo[size_t(col)].hidden = hidden;
}

double SpreadModel::rowHeight(int row) const
{
    if (row == -1)
        return m_defaultRowHeight;
    row = normRow(row);
    if (isHeaderRow(row))
        return headerRowHeight(row - FirstHeaderRow);
    if (!isDataRow(row))
        return m_defaultRowHeight;
    const float h = m_rowInfo[size_t(row - 1)].height;
    return h >= 0 ? double(h) : m_defaultRowHeight;
}

double SpreadModel::storedRowHeight(int row) const
{
    return isDataRow(row) ? double(m_rowInfo[size_t(row - 1)].height) : -1.0;
}

double SpreadModel::headerRowHeight(int headerIndex) const
{
    if (headerIndex < 0 || headerIndex >= m_headerRows)
        return m_defaultRowHeight;
    const double h = m_headerHeight[size_t(headerIndex)];
    return h >= 0 ? h : m_defaultRowHeight;
}

void SpreadModel::setRowHeight(int row, double points)
{
    if (!std::isfinite(points))
        return;
    points = std::clamp(points, 0.0, MaxRowHeight);
    if (row == -1) {
        m_defaultRowHeight = points;
        for (auto &info : m_rowInfo)
            info.height = -1.0f;
        return;
    }
    if (row == 0) { // the column-header area: every header row
        std::fill(m_headerHeight.begin(), m_headerHeight.end(), points);
        return;
    }
    if (isHeaderRow(row)) {
        m_headerHeight[size_t(row - FirstHeaderRow)] = points;
        return;
    }
    if (isDataRow(row))
        m_rowInfo[size_t(row - 1)].height = float(points);
}

double SpreadModel::colWidth(int col) const
{
    if (col < 0 || col > m_maxCols)
        return DefaultColWidth;
    const double w = m_colInfo[size_t(col)].width;
    return w >= 0 ? w : DefaultColWidth;
}

void SpreadModel::setColWidth(int col, double width)
{
    if (col < 0 || col > m_maxCols || !std::isfinite(width))
        return;
    m_colInfo[size_t(col)].width = std::clamp(width, 0.0, MaxColWidth);
}

int SpreadModel::colMerge(int col) const
{
    return col >= 1 && col <= m_maxCols ? m_colInfo[size_t(col)].merge : 0;
}

void SpreadModel::setColMerge(int col, int mode)
{
    if (col >= 1 && col <= m_maxCols)
        m_colInfo[size_t(col)].merge = mode;
}

bool SpreadModel::anyMerge() const
{
    return std::any_of(m_colInfo.begin(), m_colInfo.end(), [](const ColInfo &i) { return i.merge != 0; });
}

QString SpreadModel::colId(int col) const
{
    return col >= 0 && col <= m_maxCols ? m_colInfo[size_t(col)].id : QString();
}

void SpreadModel::setColId(int col, const QString &id)
{
    if (col >= 0 && col <= m_maxCols)
        m_colInfo[size_t(col)].id = id;
}

QList<QPair<int, int>> SpreadModel::mergeRuns(int col) const
{
    QList<QPair<int, int>> runs;
    const int mode = colMerge(col);
    if (mode == 0)
        return runs;
    QList<QPair<int, int>> segments;
    if (mode == 2) {
        segments = mergeRuns(col - 1); // only inside the left column's merged blocks
        if (segments.isEmpty())
            return runs;
    } else {
        segments.append({1, m_maxRows});
    }
    const auto &texts = m_cols[size_t(col)];
    for (const auto &[first, count] : segments) {
        int start = first;
        const int end = first + count - 1;
        while (start <= end) {
            int stop = start;
            const QString &t = texts[size_t(start - 1)];
            if (!t.isEmpty())
                while (stop < end && texts[size_t(stop)] == t)
                    ++stop;
            if (stop > start)
                runs.append({start, stop - start + 1});
            start = stop + 1;
        }
    }
    return runs;
}

// ---- search and sort -------------------------------------------------------------------

bool SpreadModel::matches(const QString &cell, const QString &text, int flags) const
{
    if (flags & 2)
        return cell.contains(text);
    return cell == text;
}

int SpreadModel::searchCol(int col, int rowStart, int rowEnd, const QString &needle, int flags) const
{
    if (needle.isEmpty() || col < 0 || col > m_maxCols)
        return -1;
    const int end = (rowEnd < 0 || rowEnd > m_maxRows) ? m_maxRows : rowEnd;
    const auto &texts = m_cols[size_t(col)];
    for (int r = std::max(rowStart + 1, 1); r <= end; ++r)
        if (matches(texts[size_t(r - 1)], needle, flags))
            return r;
    return -1;
}

int SpreadModel::searchRow(int row, int colStart, int colEnd, const QString &needle, int flags) const
{
    if (needle.isEmpty() || !isValidCell(0, row))
        return -1;
    const int end = (colEnd < 0 || colEnd > m_maxCols) ? m_maxCols : colEnd;
    for (int c = std::max(colStart + 1, 0); c <= end; ++c)
        if (matches(text(c, row), needle, flags))
            return c;
    return -1;
}

void SpreadModel::sortRows(int col, Qt::SortOrder order)
{
    if (col < 0 || col > m_maxCols)
        return;
    const int n = dataRowCnt();
    if (n < 2)
        return;
    const auto &keys = m_cols[size_t(col)];
    std::vector<int> perm(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        perm[size_t(i)] = i;
    std::vector<char> numeric(static_cast<size_t>(n));
    std::vector<double> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        numeric[size_t(i)] = Numbers::isNumeric(keys[size_t(i)]);
        // "1,500" is a number too: drop the grouping before taking its value.
        values[size_t(i)] = numeric[size_t(i)] ? Numbers::val(QString(keys[size_t(i)]).remove(u',')) : 0.0;
    }
    const bool desc = order == Qt::DescendingOrder;
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
        const QString &ka = keys[size_t(a)], &kb = keys[size_t(b)];
        if (ka.isEmpty() != kb.isEmpty())
            return kb.isEmpty(); // blanks last either way
        int cmp;
        if (numeric[size_t(a)] && numeric[size_t(b)])
            cmp =
                values[size_t(a)] < values[size_t(b)] ? -1 : (values[size_t(a)] > values[size_t(b)] ? 1 : 0);
        else if (numeric[size_t(a)] != numeric[size_t(b)])
            cmp = numeric[size_t(a)] ? -1 : 1;
        else
            cmp = QString::compare(ka, kb);
        return desc ? cmp > 0 : cmp < 0;
    });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPos(static_cast<size_t>(n)); // old 0-based row -> new
    for (int i = 0; i < n; ++i)
        newPos[size_t(perm[size_t(i)])] = i;
    for (auto &column : m_cols) {
        std::vector<QString> moved(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            moved[size_t(i)] = std::move(column[size_t(perm[size_t(i)])]);
        std::move(moved.begin(), moved.end(), column.begin());
    }
    {
        std::vector<RowInfo> moved(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            moved[size_t(i)] = m_rowInfo[size_t(perm[size_t(i)])];
        std::copy(moved.begin(), moved.end(), m_rowInfo.begin());
    }
    m_attrs.remapRows([&newPos, n](int r) { return r <= n ? newPos[size_t(r - 1)] + 1 : r; });
    m_dataRowCntDirty = true; // a blank row may have moved to the end

    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &i : from)
        to.append(i.row() < n ? index(newPos[size_t(i.row())], i.column()) : i);
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit rowsShifted();
}

// ---- repaint suppression ---------------------------------------------------------------

void SpreadModel::markChanged(int col1, int row1, int col2, int row2)
{
    if (col1 > col2)
        std::swap(col1, col2);
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 == 0 || row1 < 1)
        m_headerDirty = true;
    const int c1 = std::max(col1, 1), c2 = std::min(col2, m_maxCols);
    const int r1 = std::max(row1, 1), r2 = std::min(row2, m_maxRows);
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
    if (m_redraw)
        flushChanges();
}

void SpreadModel::markAllChanged()
{
    markChanged(0, FirstHeaderRow, m_maxCols, m_maxRows);
}

void SpreadModel::flushChanges()
{
    if (m_dirtyRow1 <= m_dirtyRow2) {
        const int r1 = std::min(m_dirtyRow1, m_maxRows), r2 = std::min(m_dirtyRow2, m_maxRows);
        const int c1 = std::min(m_dirtyCol1, m_maxCols), c2 = std::min(m_dirtyCol2, m_maxCols);
        m_dirtyRow1 = 0;
        m_dirtyRow2 = -1;
        if (r1 >= 1 && c1 >= 1 && r1 <= r2 && c1 <= c2)
            emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
    }
    if (m_headerDirty) {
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
    if (on)
        flushChanges();
}
