/*
 * Keeps the geometry of rows and columns. Data rows' heights and hidden flags live in m_rowInfo,
 * header row heights in m_headerHeight, and each column's width, hidden flag, merge mode and id in
 * m_colInfo. A negative stored height or width means unset, and reads then give the default;
 * setters clamp their values and drop non-finite ones. mergeRuns derives merged blocks from column
 * texts and merge modes.
 */
#include "spreadmodel.h"

#include <algorithm>
#include <cmath>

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
    // The hidden count changes only when the flag flips, so repeating a call keeps it right.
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
    // Heights are stored as float, with -1 for a row that follows the default.
    return h >= 0 ? double(h) : m_defaultRowHeight;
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
        // A new default resets every data row's own height so all of them follow it; header
        // heights keep theirs.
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
    // Rows that are neither header nor data rows are ignored.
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
    // The row-header column 0 never merges.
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
        // Recurses leftwards: a mode-2 column merges only inside the left column's blocks. On
        // column 1 this yields no runs, since column 0 never merges.
        segments = mergeRuns(col - 1); // only inside the left column's merged blocks
        if (segments.isEmpty())
            return runs;
    } else {
        // Any other non-zero mode looks at the whole column.
        segments.append({1, m_maxRows});
    }
    const auto &texts = m_cols[size_t(col)];
    for (const auto &[first, count] : segments) {
        int start = first;
        const int end = first + count - 1;
        while (start <= end) {
            int stop = start;
            const QString &t = texts[size_t(start - 1)];
            // Blank cells never merge. A run grows while the next row holds the same text and
            // stays inside the segment. Texts A, A, blank, B, B, B give runs (1, 2) and (4, 3).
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
