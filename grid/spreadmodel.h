#pragma once

#include "spreadattrstore.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

// The grid's cell store behind FpSpread. Texts are kept per column in plain vectors (no
// object per cell); look attributes live in a SpreadAttrStore, where the most recent write
// covering a cell wins.
//
// Rows here are the grid's own numbers: data rows from 1, header rows -1000, -999, ... (row 0
// is accepted as -1000). Columns from 1, column 0 being the row-header column. Model index
// (i, j) is data cell (j + 1, i + 1).
class SpreadModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Attr : int
    {
        AttrFontName,
        AttrFontSize,
        AttrFontBold,
        AttrFontItalic,
        AttrFontUnderline,
        AttrFontStrike,
        AttrForeColor,
        AttrBackColor,
        AttrHAlign,
        AttrVAlign,
        AttrLock,
        AttrCellType,
        AttrButtonText,
        AttrButtonPicture,
        AttrButtonAlign,
        AttrButtonTextColor,
        AttrTag,
        AttrBorder, // QList<int>: index bits, colour, style per edge (see SpreadBorder)
        AttrCount
    };

    enum Role
    {
        CellTypeRole = Qt::UserRole + 1,
        ButtonTextRole,
        ButtonPictureRole,
        ButtonAlignRole,
        ButtonTextColorRole,
        BorderRole,
        LockedRole,
        TextRole, // the stored text, also for check boxes
    };

    static constexpr int FirstHeaderRow = -1000;
    static constexpr double DefaultColWidth = 9.0;
    static constexpr double DefaultRowHeight = 12.75;
    static constexpr double MaxColWidth = 500.0;
    static constexpr double MaxRowHeight = 409.0;

    explicit SpreadModel(QObject *parent = nullptr);

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override; // model column, as Qt numbers it

    // Size
    int maxRows() const { return m_maxRows; }
    void setMaxRows(int rows);
    int maxCols() const { return m_maxCols; }
    void setMaxCols(int cols);
    int headerRows() const { return m_headerRows; }
    void setHeaderRows(int rows);
    int dataRowCnt() const;
    int dataColCnt() const;

    // Row numbers: 0 becomes -1000; true for a row that exists (data or header).
    static int normRow(int row) { return row == 0 ? FirstHeaderRow : row; }
    bool isHeaderRow(int row) const;
    bool isDataRow(int row) const { return row >= 1 && row <= m_maxRows; }
    bool isValidCell(int col, int row) const;

    // Texts
    QString text(int col, int row) const;
    bool setText(int col, int row, const QString &text); // false outside the sheet
    void clearRange(int col1, int row1, int col2, int row2, bool dataOnly);
    // The text shown in a header: the stored one, else a column's letters or number by the
    // display mode, a row's number.
    QString headerDisplayText(int col, int row) const;
    int colHeaderDisplay() const { return m_colHeaderDisplay; }
    void setColHeaderDisplay(int d);

    // Structure (sizes stay)
    void insertRowsAt(int row, int count);
    void deleteRowsAt(int row, int count);
    void insertColsAt(int col, int count);
    void deleteColsAt(int col, int count);

    // Attributes. Writes: ranges with -1 for all; reads resolve the layers for one cell, or
    // give the layer value for col -1 / row -1.
    void setAttr(int attr, int col1, int row1, int col2, int row2, const QVariant &value);
    QVariant attr(int attr, int col, int row) const; // resolved; invalid when never set
    QVariant attrOrDefault(int attr, int col, int row) const;
    bool cellLocked(int col, int row) const; // Lock and Protect
    bool protect() const { return m_protect; }
    void setProtect(bool on);
    int cellType(int col, int row) const;
    QFont cellFont(int col, int row) const;
    QColor cellForeColor(int col, int row) const;
    QColor cellBackColor(int col, int row) const;
    Qt::Alignment cellAlignment(int col, int row) const;

    void setBaseFont(const QFont &font);
    QFont baseFont() const { return m_baseFont; }
    void setOddEven(bool on, const QColor &oddBack, const QColor &oddFore, const QColor &evenBack,
                    const QColor &evenFore);
    QColor oddBack() const { return m_oddBack; }
    QColor oddFore() const { return m_oddFore; }
    QColor evenBack() const { return m_evenBack; }
    QColor evenFore() const { return m_evenFore; }
    void setHeaderColors(const QColor &back, const QColor &fore);
    QColor headerBack() const { return m_headerBack; }
    QColor headerFore() const { return m_headerFore; }

    // Rows and columns
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    int hiddenRowCount() const { return m_hiddenRows; }
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    double rowHeight(int row) const;           // data row, header row, or -1 for the default
    void setRowHeight(int row, double points); // -1: default of every data row
    double headerRowHeight(int headerIndex) const;
    double colWidth(int col) const;
    void setColWidth(int col, double width);
    int colMerge(int col) const;
    void setColMerge(int col, int mode);
    bool anyMerge() const;
    QString colId(int col) const;
    void setColId(int col, const QString &id);
    // Runs of rows merged in one column: (first row, count), count > 1.
    QList<QPair<int, int>> mergeRuns(int col) const;

    // Search: first match after start up to end (-1: the last), or -1.
    int searchCol(int col, int rowStart, int rowEnd, const QString &text, int flags) const;
    int searchRow(int row, int colStart, int colEnd, const QString &text, int flags) const;
    // Sorts data rows 1..DataRowCnt by one grid column; each row keeps its attributes.
    void sortRows(int col, Qt::SortOrder order);

    // Repaint suppression: while off, dataChanged is held back and sent as one range on.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);

signals:
    void textEdited(int col, int row); // typed or ticked by the user, not SetText
    void rowsShifted();                // rows moved by sort: the view reapplies hidden rows and heights

public:
    // One attribute's layers as they stand, and putting them back exactly so: writes made in
    // between to that attribute are undone. The export unlocks every cell and gives back the
    // locks after.
    using AttrLayers = SpreadAttrStore::Layers;
    AttrLayers attrLayers(int attr) const;
    void setAttrLayers(int attr, AttrLayers layers);

private:
    using Entry = SpreadAttrStore::Entry;
    struct RowInfo
    {
        float height = -1.0f;
        bool hidden = false;
    };
    struct ColInfo
    {
        double width = -1.0;
        bool hidden = false;
        int merge = 0;
        QString id;
    };

    const Entry *resolve(int attr, int col, int row) const;
    void markChanged(int col1, int row1, int col2, int row2);
    void markAllChanged();
    void flushChanges();
    // Inserts or deletes count rows (columns) at one, keeping the sheet's size: an insert
    // pushes the last ones off the end, a delete brings blank ones in at the end.
    void shiftLines(bool rows, int at, int count, bool insert);
    void removeLines(bool rows, int first, int count, const std::function<void()> &remap);
    void insertLines(bool rows, int first, int count, const std::function<void()> &remap);
    QString letters(int col) const;
    bool matches(const QString &cell, const QString &text, int flags) const;

    int m_maxRows = 0;
    int m_maxCols = 0;
    int m_headerRows = 1;
    std::vector<std::vector<QString>> m_cols;   // [0..maxCols][row - 1]
    std::vector<std::vector<QString>> m_header; // [header index][0..maxCols]
    std::vector<RowInfo> m_rowInfo;             // [row - 1]
    std::vector<ColInfo> m_colInfo;             // [0..maxCols]
    std::vector<double> m_headerHeight;         // [header index], -1 default
    SpreadAttrStore m_attrs{AttrCount};
    int m_hiddenRows = 0;
    double m_defaultRowHeight = DefaultRowHeight;
    mutable int m_dataRowCnt = 0;
    mutable bool m_dataRowCntDirty = false;
    bool m_protect = true;
    QFont m_baseFont;
    bool m_oddEven = false;
    QColor m_oddBack, m_oddFore, m_evenBack, m_evenFore;
    QColor m_headerBack, m_headerFore;
    int m_colHeaderDisplay = 2;
    bool m_redraw = true;
    // Held back while redraw is off.
    int m_dirtyRow1 = 0, m_dirtyRow2 = -1, m_dirtyCol1 = 0, m_dirtyCol2 = -1;
    bool m_headerDirty = false;
};
