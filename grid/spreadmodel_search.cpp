/*
 * Finds text in one grid column or row, and reorders data rows by one column's keys. The sort
 * builds a permutation of rows 1..dataRowCnt and moves every column's texts and the row info by
 * it. It then remaps row attributes through the inverse and updates persistent model indexes, all
 * between the layout signals.
 */
#include "spreadmodel.h"

#include "numbers.h"

#include <algorithm>

// ---- search and sort -------------------------------------------------------------------

bool SpreadModel::matches(const QString &cell, const QString &text, int flags) const
{
    // Bit 2 of flags asks for a substring; otherwise the whole text must be equal. Both compare
    // case-sensitively, and other bits are ignored.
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
    // Starts after rowStart, so 0 or below begins at row 1. Only data rows are searched, and a
    // grid row number comes back.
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
    // Columns start at 0, so the row-header column is searched too.
    for (int c = std::max(colStart + 1, 0); c <= end; ++c)
        if (matches(text(c, row), needle, flags))
            return c;
    return -1;
}

void SpreadModel::sortRows(int col, Qt::SortOrder order)
{
    if (col < 0 || col > m_maxCols)
        return;
    // Rows past the last filled one keep their places.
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
    // Blanks go last either way, numbers compare by value, and text compares by QString::compare.
    // Keys 10, 9, b, blank, 1,500 sort as 9, 10, 1,500, b, blank ascending, and as b, 1,500, 10,
    // 9, blank descending. stable_sort keeps equal keys in their old order.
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
    // perm[i] is the old row now at i, and newPos is its inverse.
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
        // Heights and hidden flags move with their rows; the hidden count stays, because rows are
        // only reordered.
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
