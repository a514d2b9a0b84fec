/*
 * Keeps, for each attribute, values set on the whole sheet, on rows, on columns and on single
 * cells, each carrying a gen. resolve takes the applicable entry with the largest gen, so the
 * latest setting wins. Rows below 1 are header rows and column 0 is the row-header column; these
 * never take the sheet's value or a data row's or column's value. setSheet, eraseCell,
 * eraseHeaderRowsAfter and the remap functions keep the layers in step with sheet-wide sets,
 * cleared cells and moved rows or columns.
 */
#include "spreadattrstore.h"

void SpreadAttrStore::setSheet(int attr, const Entry &e)
{
    Layers &l = m_layers[size_t(attr)];
    l.sheet = e;
    l.hasSheet = true;
    // Data row, column and cell entries are dropped, so for data cells the new sheet value is the
    // only one left; header entries stay.
    for (auto it = l.cols.begin(); it != l.cols.end();)
        it = it->first >= 1 ? l.cols.erase(it) : std::next(it);
    for (auto it = l.rows.begin(); it != l.rows.end();)
        it = it->first >= 1 ? l.rows.erase(it) : std::next(it);
    for (auto it = l.cells.begin(); it != l.cells.end();)
        it = (keyCol(it->first) >= 1 && keyRow(it->first) >= 1) ? l.cells.erase(it) : std::next(it);
}

const SpreadAttrStore::Entry *SpreadAttrStore::resolve(int attr, int col, int row) const
{
    const Layers &l = m_layers[size_t(attr)];
    if (l.empty())
        return nullptr;
    const Entry *best = nullptr;
    auto consider = [&best](const Entry *e) {
        if (e && (!best || e->gen > best->gen))
            best = e;
    };
    auto inRows = [&l](int r) -> const Entry * {
        if (l.rows.empty())
            return nullptr;
        auto it = l.rows.find(r);
        return it == l.rows.end() ? nullptr : &it->second;
    };
    auto inCols = [&l](int c) -> const Entry * {
        if (l.cols.empty())
            return nullptr;
        auto it = l.cols.find(c);
        return it == l.cols.end() ? nullptr : &it->second;
    };
    const Entry *sheet = l.hasSheet ? &l.sheet : nullptr;

    // With col or row given as -1, the call asks for the sheet's, a column's or a row's own value.
    // A data column or row still competes with the sheet by gen.
    if (col == -1 && row == -1)
        return sheet;
    if (row == -1) // a column's own value
        return col == 0 ? inCols(0) : (consider(inCols(col)), consider(sheet), best);
    if (col == -1) { // a row's own value
        if (row < 1)
            return inRows(row);
        consider(inRows(row));
        consider(sheet);
        return best;
    }
    if (!l.cells.empty()) {
        auto it = l.cells.find(cellKey(col, row));
        if (it != l.cells.end())
            consider(&it->second);
    }
    // Cell, row, column and sheet entries compete. If the row's entry has gen 5 and the column's
    // gen 3, the row applies unless the cell's own entry is newer.
    if (row >= 1 && col >= 1) {
        consider(inRows(row));
        consider(inCols(col));
        consider(sheet);
    } else if (row >= 1) { // row-header column
        consider(inCols(0));
    } else { // a header row, corner included
        consider(inRows(row));
    }
    return best;
}

void SpreadAttrStore::eraseCell(int col, int row)
{
    for (auto &l : m_layers)
        if (!l.cells.empty())
            l.cells.erase(cellKey(col, row));
}

void SpreadAttrStore::eraseHeaderRowsAfter(int lastKept)
{
    for (auto &l : m_layers) {
        for (auto it = l.rows.begin(); it != l.rows.end();)
            it = (it->first < 0 && it->first > lastKept) ? l.rows.erase(it) : std::next(it);
        for (auto it = l.cells.begin(); it != l.cells.end();) {
            const int r = keyRow(it->first);
            it = (r < 0 && r > lastKept) ? l.cells.erase(it) : std::next(it);
        }
    }
}

void SpreadAttrStore::remapRows(const std::function<int(int)> &map)
{
    remap(true, map);
}

void SpreadAttrStore::remapCols(const std::function<int(int)> &map)
{
    remap(false, map);
}

// A new map is built because moving keys in place could collide. For a deleted row 3, a map that
// gives 0 for 3 and r-1 above it drops row 3's entries and moves row 4's to 3.
void SpreadAttrStore::remap(bool rows, const std::function<int(int)> &map)
{
    // Header rows and the row-header column (below 1) keep their numbers; 0 from map: gone.
    auto moved = [&map](int i) { return i < 1 ? i : map(i); };
    for (auto &l : m_layers) {
        auto &lines = rows ? l.rows : l.cols;
        if (!lines.empty()) {
            std::unordered_map<int, Entry> next;
            next.reserve(lines.size());
            for (auto &[i, e] : lines)
                if (const int n = moved(i); i < 1 || n != 0)
                    next.emplace(n, std::move(e));
            lines.swap(next);
        }
        if (!l.cells.empty()) {
            std::unordered_map<quint64, Entry> next;
            next.reserve(l.cells.size());
            for (auto &[k, e] : l.cells) {
                const int c = keyCol(k), r = keyRow(k);
                const int i = rows ? r : c;
                const int n = moved(i);
                if (i < 1 || n != 0)
                    next.emplace(rows ? cellKey(c, n) : cellKey(n, r), std::move(e));
            }
            l.cells.swap(next);
        }
    }
}
