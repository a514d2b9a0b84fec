#pragma once

#include <QVariant>

#include <functional>
#include <unordered_map>
#include <vector>

// The grid's look attributes, stored only where a write put them: per attribute in four layers
// (sheet, column, row, cell), each entry stamped with a write generation so that the most
// recent write covering a cell wins.
//
// Rows and columns are the grid's numbers: data from 1; rows below 1 are header rows and
// column 0 is the row-header column. The sheet layer covers data cells only.
class SpreadAttrStore
{
public:
    struct Entry
    {
        quint32 gen = 0;
        QVariant value;
    };

    // One attribute's four layers as they stand.
    struct Layers
    {
        bool hasSheet = false;
        Entry sheet;
        std::unordered_map<int, Entry> cols;
        std::unordered_map<int, Entry> rows;
        std::unordered_map<quint64, Entry> cells;
        bool empty() const { return !hasSheet && cols.empty() && rows.empty() && cells.empty(); }
    };

    explicit SpreadAttrStore(int attrCount) : m_layers(size_t(attrCount)) {}

    // One write: every place it covers takes the same entry.
    Entry stamp(const QVariant &value) { return Entry{++m_gen, value}; }

    // The new sheet default: the data columns', rows' and cells' own values of attr go.
    void setSheet(int attr, const Entry &e);
    void setCol(int attr, int col, const Entry &e) { m_layers[size_t(attr)].cols[col] = e; }
    void setRow(int attr, int row, const Entry &e) { m_layers[size_t(attr)].rows[row] = e; }
    void setCell(int attr, int col, int row, const Entry &e)
    {
        m_layers[size_t(attr)].cells[cellKey(col, row)] = e;
    }

    // The value for one cell, or with col -1 / row -1 the value of a column, a row or (both -1)
    // the sheet; nullptr when no write covers it.
    const Entry *resolve(int attr, int col, int row) const;
    bool isSheetEntry(int attr, const Entry *e) const { return e == &m_layers[size_t(attr)].sheet; }

    // One attribute's layers as they stand (each entry keeps its write generation, so the write
    // order survives), and putting them back exactly so: writes made in between to that
    // attribute are undone.
    Layers layers(int attr) const { return m_layers[size_t(attr)]; }
    void setLayers(int attr, Layers layers) { m_layers[size_t(attr)] = std::move(layers); }

    // Every attribute of one cell goes.
    void eraseCell(int col, int row);
    // Header rows after lastKept go, with their cells.
    void eraseHeaderRowsAfter(int lastKept);

    // Rows or columns move: map takes a data row (column) to its new number, or 0 when it goes.
    // Header rows and the row-header column stay.
    void remapRows(const std::function<int(int)> &map);
    void remapCols(const std::function<int(int)> &map);

private:
    void remap(bool rows, const std::function<int(int)> &map);

    static quint64 cellKey(int col, int row) { return (quint64(quint32(col)) << 32) | quint32(row); }
    static int keyCol(quint64 k) { return int(quint32(k >> 32)); }
    static int keyRow(quint64 k) { return int(quint32(k & 0xffffffffu)); }

    std::vector<Layers> m_layers;
    quint32 m_gen = 0;
};
