/*
 * Reads and writes SpreadModel's cell texts and look attributes. Texts go straight into the
 * per-column vectors for data rows, or into the header table for header rows, after normRow turns
 * row 0 into -1000. Each write reports its range through markChanged. Attribute writes stamp one
 * entry and give it to the sheet, column, row or cell layer of m_attrs, chosen by which bounds are
 * -1. Reads resolve those layers for one cell, and the font, colour and alignment getters lay the
 * result over the base font, the odd/even colours or fixed defaults.
 */
#include "spreadmodel.h"

#include "spreadcelltypes.h"

#include <QIcon>

#include <algorithm>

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
        // Only columns 1 and up count towards the data row count; text in the row-header column 0
        // does not. A non-empty write past the count raises it (count 5, write row 7: count 7).
        // Emptying the row at the count only flags the cached count stale, since finding the new
        // last row needs a scan. While the count is stale it is not raised.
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
    // -1 in either bound selects all. All columns start at 1, which leaves the row-header column 0
    // alone. All rows means data rows 1..maxRows, so header rows are cleared only when named.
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
            // Rows climb, so once past the last data row every later one is too.
            if (r > m_maxRows)
                break;
            if (r >= 1)
                m_cols[size_t(c)][size_t(r - 1)].clear();
            else
                m_header[size_t(r - FirstHeaderRow)][size_t(c)].clear();
            // With dataOnly false, the cell's entries in m_attrs are erased as well.
            if (!dataOnly)
                m_attrs.eraseCell(c, r);
        }
    }
    // Any cleared cell may have been the last filled one, so the count is always flagged stale.
    m_dataRowCntDirty = true;
    markChanged(c1, r1, c2, r2);
}

// Column letters in bijective base 26: 1 is A and 26 is Z. For 28: d = 27 % 26 = 1 (B), col = 1,
// then d = 0 (A), giving AB. Column 0 or below gives an empty string.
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
    // Only the last header row shows generated column labels; with two header rows that is -999.
    // Mode 2 gives letters, 1 gives numbers, any other value gives nothing.
    if (col >= 1 && row == FirstHeaderRow + m_headerRows - 1) {
        if (m_colHeaderDisplay == 2)
            return letters(col);
        if (m_colHeaderDisplay == 1)
            return QString::number(col);
    }
    // The row-header column shows each data row's number.
    if (col == 0 && row >= 1)
        return QString::number(row);
    return {};
}

void SpreadModel::setColHeaderDisplay(int d)
{
    m_colHeaderDisplay = d;
    // Model column i is grid column i + 1, so sections 0..maxCols-1 cover every data column.
    if (m_maxCols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_maxCols - 1);
}

// ---- attributes ------------------------------------------------------------------------

const SpreadModel::Entry *SpreadModel::resolve(int attr, int col, int row) const
{
    // -1 passes through untouched, so a read asks for the column or sheet layer rather than a row.
    // Any other row is normalised, so 0 reads header row -1000.
    return m_attrs.resolve(attr, col, row == -1 ? -1 : normRow(row));
}

void SpreadModel::setAttr(int attr, int col1, int row1, int col2, int row2, const QVariant &value)
{
    if (attr < 0 || attr >= AttrCount)
        return;
    // Stamped once, outside the loops, so every layer or cell written here holds the same entry.
    const Entry e = m_attrs.stamp(value);
    const bool allCols = col1 == -1 || col2 == -1;
    const bool allRows = row1 == -1 || row2 == -1;
    // On an axis whose bound is -1 these values go unused; rows are normalised so 0 stands for
    // -1000.
    const int c1 = std::min(col1, col2), c2 = std::max(col1, col2);
    const int r1 = std::min(normRow(row1), normRow(row2)), r2 = std::max(normRow(row1), normRow(row2));

    if (allCols && allRows) {
        // The new sheet default; the data cells' own values of this attribute go.
        m_attrs.setSheet(attr, e);
        markAllChanged();
        return;
    }
    // Whole columns, clamped to 0..maxCols; the repaint covers their data rows.
    if (allRows) {
        for (int c = std::max(c1, 0); c <= std::min(c2, m_maxCols); ++c)
            m_attrs.setCol(attr, c, e);
        markChanged(std::max(c1, 0), 1, std::min(c2, m_maxCols), m_maxRows);
        return;
    }
    if (allCols) {
        for (int r = r1; r <= r2; ++r) {
            // Past the last data row the loop stops, since later rows are past it too. Row 0, and
            // negative rows that are not header rows, are skipped. So a range from -1000 to 3 sets
            // the header rows, skips the other negatives and 0, then sets rows 1 to 3.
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
    // Single cells follow the same row rules, with columns clamped to the sheet.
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
    // The fixed defaults below apply only when no layer holds a value.
    const QVariant v = attr(a, col, row);
    if (v.isValid())
        return v;
    // Row -1 asks for a layer value, not a row, so it does not make the cell a header. Column 0,
    // or any row below 1 after 0 becomes -1000, does.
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
        // Number cell types align right (1), check boxes and headers centre (2), the rest left
        // (0), as cellAlignment maps these codes.
        return isNumberCellType(t) ? 1 : (t == CellTypeCheckBox || header) ? 2 : 0;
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
    // The layers are replaced wholesale, so the whole sheet is repainted.
    m_attrs.setLayers(attr, std::move(layers));
    markAllChanged();
}

bool SpreadModel::cellLocked(int col, int row) const
{
    // With Protect off nothing is locked, whatever Lock holds. With it on, an unset Lock means
    // unlocked.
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
    // Each font attribute overrides the base font only where some layer sets it.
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
    // For data cells the alternate colours beat the sheet layer but not row, column or cell
    // values. Row 1 counts as odd.
    if (data && m_oddEven && (!e || m_attrs.isSheetEntry(AttrForeColor, e)))
        return (row % 2) ? m_oddFore : m_evenFore;
    if (e)
        return e->value.value<QColor>();
    // With no entry at all, data cells fall back to black and header cells to the header fore
    // colour.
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
    // HAlign codes: 1 right, 2 centre, else left. VAlign codes: 0 top, 1 bottom, else centre.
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
    // Only the headers are marked. They are drawn now when redraw is on; otherwise the mark waits
    // until redraw comes back.
    m_headerDirty = true;
    if (m_redraw)
        flushChanges();
}
