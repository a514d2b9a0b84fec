/*
 * Qt Test cases for the grid control FpSpread and its SpreadModel, run without showing the widget.
 * Each slot builds a fresh grid, fills it, then changes it in one of two ways. One is direct
 * addressing, column before row. The other is the write cursor: setCol, setRow, setCol2 and
 * setRow2 pick the cell, line or block that the next attribute write acts on. Results are read
 * back as comma-joined strings. Grid rows and columns start at 1, and 0 or negative numbers name
 * headers or whole lines, while model indexes and QTableView calls start at 0. Each _data slot
 * feeds its namesake through QFETCH.
 */
#include "fpspread.h"
#include "spreadmodel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

// The grid's semantics that every list relies on, checked on the control without showing it.
class TstSpreadModel : public QObject
{
    Q_OBJECT

private:
    // A grid of `rows` x `cols` with the text "r<row>c<col>" in every cell.
    static void fill(FpSpread &g, int cols, int rows)
    {
        // The loops start at 1, so only data cells get text: fill(g, 3, 4) makes 3 columns of 4
        // rows, ending with "r4c3", and leaves row 0 and column 0 for the headers.
        g.setMaxCols(cols);
        g.setMaxRows(rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                g.SetText(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    // Reads one column top to bottom as comma-joined text, with an empty field for each empty
    // cell. A column holding r1c2, nothing, r3c2 reads "r1c2,,r3c2", and column 0 reads the row
    // header texts. Row 0 is never read, so header text does not show up.
    static QString column(const FpSpread &g, int col)
    {
        QStringList out;
        for (int r = 1; r <= g.maxRows(); ++r)
            out << g.GetText(col, r);
        return out.join(',');
    }
    // Which cells of a grid are locked, row by row: "1100,0000,...".
    static QString lockMap(const FpSpread &g)
    {
        QStringList rows;
        // One digit per column, left to right: in a 3-column, 4-row grid where only (2,3) is
        // locked, the map reads "000,000,010,000".
        for (int r = 1; r <= g.maxRows(); ++r) {
            QString line;
            for (int c = 1; c <= g.maxCols(); ++c)
                line += g.isCellLocked(c, r) ? '1' : '0';
            rows << line;
        }
        return rows.join(',');
    }

private slots:
    // Qt's model tester is attached before any change, so every signal the grid sends while it is
    // filled, cut, grown, sorted and emptied is checked against the item model rules.
    void modelPassesQtTester()
    {
        FpSpread g;
        // In the QtTest reporting mode, a broken model rule fails this slot instead of only being
        // logged.
        QAbstractItemModelTester tester(g.spreadModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(g, 4, 6);
        g.InsertRows(2, 2);
        g.DeleteRows(1, 3);
        g.InsertCols(2, 1);
        g.DeleteCols(1, 2);
        g.setMaxCols(6);
        g.setMaxRows(3);
        // A write made while reDraw is off goes out as a held-back change when reDraw comes back
        // on, and that path passes the tester too.
        g.setReDraw(false);
        g.SetText(1, 1, "z");
        g.setReDraw(true);
        g.sortRows(1, Qt::DescendingOrder);
        // Rows and then columns go to zero, so the tester also sees the fully empty model.
        g.setMaxRows(0);
        g.setMaxCols(0);
    }

    // Rows cut off and added again come back empty, whether the sheet kept their room or not;
    // the rows kept keep their texts (row 0 of the row header column included).
    void cutRowsComeBackEmpty_data()
    {
        // rows is the starting height, and cut is the height the grid is shrunk to before it grows
        // back.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cut");
        QTest::newRow("a few cut, room kept") << 10 << 9;
        QTest::newRow("most cut, room given back") << 100 << 10;
        QTest::newRow("emptied") << 100 << 0;
    }
    void cutRowsComeBackEmpty()
    {
        QFETCH(int, rows);
        QFETCH(int, cut);
        FpSpread g;
        fill(g, 3, rows);
        // Column 0 is the row header column; its texts must survive on the kept rows just like
        // data does.
        for (int r = 1; r <= rows; ++r)
            g.SetText(0, r, QStringLiteral("h%1").arg(r));
        g.setMaxRows(cut);
        // Every kept row holds text, so the number of rows up to the last one with data equals
        // cut.
        QCOMPARE(g.dataRowCnt(), cut);
        // Growing back must not bring back the texts of the cut rows.
        g.setMaxRows(rows);
        // Column 0 is included. With rows 10 and cut 9, row 10 expects an empty field in every
        // column, while row 9 expects "h9" in column 0 and "r9c2" in column 2.
        for (int c = 0; c <= 3; ++c) {
            QStringList expected;
            for (int r = 1; r <= rows; ++r)
                expected << (r > cut  ? QString()
                             : c == 0 ? QStringLiteral("h%1").arg(r)
                                      : QStringLiteral("r%1c%2").arg(r).arg(c));
            QCOMPARE(column(g, c), expected.join(','));
        }
        // The regrown rows are empty and row header text is not counted as data, so the count
        // stays at cut.
        QCOMPARE(g.dataRowCnt(), cut);
    }

    void cursorWrites_data()
    {
        // col and row take -1 for a whole line, and both at -1 cover the sheet.
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col2"); // 0: not written after Col/Row
        QTest::addColumn<int>("row2");
        QTest::addColumn<QString>("locked");

        QTest::newRow("one cell") << 2 << 3 << 0 << 0 << "000,000,010,000";
        QTest::newRow("whole sheet") << -1 << -1 << 0 << 0 << "111,111,111,111";
        QTest::newRow("whole column") << 3 << -1 << 0 << 0 << "001,001,001,001";
        QTest::newRow("whole row") << -1 << 2 << 0 << 0 << "000,111,000,000";
        // A block from (1,2) to (2,3) covers columns 1 to 2 of rows 2 to 3, giving
        // "000,110,110,000".
        QTest::newRow("block") << 1 << 2 << 2 << 3 << "000,110,110,000";
        QTest::newRow("columns 2 to 3") << 2 << -1 << 3 << -1 << "011,011,011,011";
        // Here Col2 and Row2 lie before Col and Row, yet the block is still columns 2 to 3 of rows
        // 3 to 4, so the order of the corners does not matter.
        QTest::newRow("block reversed") << 3 << 4 << 2 << 3 << "000,000,011,011";
    }
    void cursorWrites()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, col2);
        QFETCH(int, row2);
        QFETCH(QString, locked);
        FpSpread g;
        fill(g, 3, 4);
        // Col and Row are written first, because writing either one pulls its block end back to
        // itself (see writingColOrRowEndsTheBlock). A Col2 or Row2 written earlier would be lost.
        g.setCol(col);
        g.setRow(row);
        if (col2)
            g.setCol2(col2);
        if (row2)
            g.setRow2(row2);
        // The lock applies to every cell the cursor names.
        g.setLock(true);
        QCOMPARE(lockMap(g), locked);
    }

    void writingColOrRowEndsTheBlock()
    {
        // A block set for one operation (a print range) must not reach the next cell write.
        FpSpread g;
        fill(g, 3, 3);
        g.setCol(1);
        g.setCol2(3);
        g.setRow(1);
        g.setRow2(3);
        // Writing Row leaves Col2 alone, so the 3 by 3 block set above is still whole here.
        QCOMPARE(g.col2(), 3);
        // These two writes pull Col2 and Row2 back to 2, shrinking the block to the single cell
        // (2,2).
        g.setCol(2);
        g.setRow(2);
        QCOMPARE(g.col2(), 2);
        QCOMPARE(g.row2(), 2);
        g.setLock(true);
        // A block left over from before would have locked all nine cells.
        QCOMPARE(lockMap(g), QString("000,010,000"));
        // setText reaches the same single cell, so column 1 and the other rows of column 2 keep
        // their filled texts.
        g.setText("x");
        QCOMPARE(column(g, 2), QString("r1c2,x,r3c2"));
        QCOMPARE(column(g, 1), QString("r1c1,r2c1,r3c1"));
    }

    void textAtCursorFillsTheBlock()
    {
        FpSpread g;
        fill(g, 2, 3);
        g.setCol(2);
        // Row -1 with Col 2 names the whole of column 2.
        g.setRow(-1);
        g.setText("9");
        QCOMPARE(column(g, 2), QString("9,9,9"));
        QCOMPARE(column(g, 1), QString("r1c1,r2c1,r3c1"));
        // With the cursor moved onto one cell of that column, text() reads that cell back.
        g.setRow(2);
        QCOMPARE(g.text(), QString("9"));
    }

    void locksActOnlyUnderProtect_data()
    {
        QTest::addColumn<bool>("protect");
        QTest::addColumn<QString>("locked");
        QTest::addColumn<bool>("editable");
        // Row 1 and cell (2,2) are locked in both cases; only under protect do they read as locked
        // and refuse edits.
        QTest::newRow("protected") << true << "11,01" << false;
        QTest::newRow("unprotected") << false << "00,00" << true;
    }
    void locksActOnlyUnderProtect()
    {
        QFETCH(bool, protect);
        QFETCH(QString, locked);
        QFETCH(bool, editable);
        FpSpread g;
        fill(g, 2, 2);
        QVERIFY(g.protect()); // the default
        // Col -1 on row 1 locks the whole first row; the next writes lock cell (2,2) alone.
        g.setRow(1);
        g.setCol(-1);
        g.setLock(true);
        g.setCol(2);
        g.setRow(2);
        g.setLock(true);
        // Protect is switched after the locks are stored, so the same stored locks are read both
        // ways.
        g.setProtect(protect);
        // isCellLocked reports the lock in effect: with protect off, every cell reads 0.
        QCOMPARE(lockMap(g), locked);
        // Model index (0,0) is grid cell (1,1), which the lock on row 1 covers.
        const QModelIndex first = g.spreadModel()->index(0, 0);
        // The editable flag follows the effective lock: it is absent under protect and present
        // without it.
        QCOMPARE(bool(g.spreadModel()->flags(first) & Qt::ItemIsEditable), editable);
        // A locked cell refuses an edit; SetText, the program's own write, still works.
        QCOMPARE(g.spreadModel()->setData(first, "typed", Qt::EditRole), editable);
        // SetText returns true even on the locked cell, and the text lands there.
        QVERIFY(g.SetText(1, 1, "set"));
        QCOMPARE(g.GetText(1, 1), QString("set"));
    }

    void mostRecentWriteWins()
    {
        FpSpread g;
        fill(g, 3, 3);
        // Column 2 is locked by a column write, then row 2 is unlocked by a row write. Where they
        // cross, at (2,2), the later row write decides.
        g.setCol(2);
        g.setRow(-1);
        g.setLock(true); // column 2
        g.setCol(-1);
        g.setRow(2);
        g.setLock(false); // row 2, later: wins at (2,2)
        QCOMPARE(lockMap(g), QString("010,000,010"));
        g.setCol(2);
        g.setRow(2);
        g.setLock(true); // the cell, latest
        // A cell write made after both locks (2,2) again, so column 2 reads locked in every row.
        QCOMPARE(lockMap(g), QString("010,010,010"));
        // The sheet default clears the columns', rows' and cells' own values of that attribute.
        g.setCol(-1);
        g.setRow(-1);
        g.setLock(false);
        // None of the three earlier writes survives: every cell reads 0.
        QCOMPARE(lockMap(g), QString("000,000,000"));
        // Rows added later take the sheet default.
        g.setLock(true);
        g.setMaxRows(4);
        QVERIFY(g.isCellLocked(1, 4));
    }

    void sheetFontWriteKeepsOtherAttributes()
    {
        FpSpread g;
        fill(g, 2, 2);
        // Cell (1,1) gets bold, a colour and a size of 20 of its own.
        g.setCol(1);
        g.setRow(1);
        g.setFontBold(true);
        g.setForeColor(0x0000FF); // red
        g.setFontSize(20);
        // A sheet-wide size write replaces the cell's own size but must leave its bold and colour
        // alone.
        g.setCol(-1);
        g.setRow(-1);
        g.setFontSize(11);
        const QFont f = g.cellFont(1, 1);
        // The size is 11, not 20, because the sheet write cleared the cell's own size.
        QCOMPARE(f.pointSizeF(), 11.0);
        QVERIFY(f.bold());
        // Read through the cursor, the result is the same: the colour is kept and the size comes
        // from the sheet.
        g.setCol(1);
        g.setRow(1);
        QCOMPARE(g.foreColor(), quint32(0x0000FF));
        QCOMPARE(g.fontSize(), 11.0);
        // Cells out of range still answer the sheet's font.
        g.setMaxRows(0);
        // The cursor still names (1,1), which no longer exists once every row is cut.
        QCOMPARE(g.fontSize(), 11.0);
    }

    void headerRowHasItsOwnLook()
    {
        FpSpread g;
        fill(g, 2, 2);
        // This is the size a data cell has before any font write.
        const double base = g.cellFont(1, 1).pointSizeF();
        g.setCol(-1);
        g.setRow(-1);
        // A whole-sheet write covers the data cells only.
        g.setFontSize(base + 5);
        QCOMPARE(g.cellFont(1, 0).pointSizeF(), base); // headers are not data cells
        // Col is still -1, so Row 0 names the whole header row.
        g.setRow(0);
        g.setFontSize(base + 7);
        // The header row takes its own size while the data rows keep the sheet's.
        QCOMPARE(g.cellFont(2, 0).pointSizeF(), base + 7);
        QCOMPARE(g.cellFont(2, 1).pointSizeF(), base + 5);
        // fontSize() at the cursor (-1,0) reads the header row's size.
        QCOMPARE(g.fontSize(), base + 7);
    }

    void textAddressing_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::newRow("data") << 2 << 3 << true << "r3c2";
        QTest::newRow("header row 0") << 2 << 0 << true << "H2";
        // Row -1000 names the first header row, the same row as 0.
        QTest::newRow("header -1000") << 2 << -1000 << true << "H2";
        // Row -999 is the second header row, which exists because the slot sets two header rows.
        QTest::newRow("second header -999") << 2 << -999 << true << "S2";
        // Row -998 would be a third header row, which two header rows do not give.
        QTest::newRow("no third header") << 2 << -998 << false << "";
        // Column 0 with row 0 is the corner cell.
        QTest::newRow("corner") << 0 << 0 << true << "No";
        // The row header cell exists but holds no text, so the read succeeds and returns an empty
        // text.
        QTest::newRow("row header") << 0 << 2 << true << "";
        QTest::newRow("past the last row") << 1 << 5 << false << "";
        QTest::newRow("past the last column") << 4 << 1 << false << "";
        // -1 means all rows, not one cell, so it cannot be read.
        QTest::newRow("all rows") << 1 << -1 << false << "";
        QTest::newRow("active marker") << -2 << 1 << false << "";
    }
    void textAddressing()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        FpSpread g;
        fill(g, 3, 4);
        g.setColHeaderRows(2);
        g.SetText(2, 0, "H2");
        g.SetText(2, -999, "S2");
        g.SetText(0, 0, "No");
        // got starts out non-empty so the slot shows that GetText always writes the out value: the
        // failing rows expect it emptied.
        QString got = "unset";
        // GetText returns whether the address names an existing cell.
        QCOMPARE(g.GetText(col, row, &got), ok);
        QCOMPARE(got, text);
    }

    void insertAndDeleteKeepTheSize_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("col1");
        QTest::addColumn<QString>("locked"); // row 3 was locked before
        QTest::addColumn<QString>("hidden"); // row 4 was hidden before

        // Inserting one row at 2 pushes rows 2 to 4 down and drops row 5 off the end. The lock on
        // row 3 moves to row 4, and the hidden row 4 moves to row 5.
        QTest::newRow("insert 1 at 2") << "ins" << 2 << 1 << "r1c1,,r2c1,r3c1,r4c1"
                                       << "00010"
                                       << "00001";
        // Two rows at 1 move the locked row 3 to row 5 and push the hidden row 4 off the end, so
        // no row is hidden.
        QTest::newRow("insert 2 at 1") << "ins" << 1 << 2 << ",,r1c1,r2c1,r3c1"
                                       << "00001"
                                       << "00000";
        // Inserting at the last row pushes only row 5 off; rows 3 and 4 keep their lock and hidden
        // state.
        QTest::newRow("insert past the end") << "ins" << 5 << 3 << "r1c1,r2c1,r3c1,r4c1,"
                                             << "00100"
                                             << "00010";
        // Row 0 is no data row, so inserting there changes nothing.
        QTest::newRow("insert at 0") << "ins" << 0 << 1 << "r1c1,r2c1,r3c1,r4c1,r5c1"
                                     << "00100"
                                     << "00010";
        // Deleting row 2 pulls rows 3 to 5 up and adds an empty row at the end. The lock moves to
        // row 2 and the hidden row to row 3.
        QTest::newRow("delete 1 at 2") << "del" << 2 << 1 << "r1c1,r3c1,r4c1,r5c1,"
                                       << "01000"
                                       << "00100";
        QTest::newRow("delete the locked row") << "del" << 3 << 1 << "r1c1,r2c1,r4c1,r5c1,"
                                               << "00000"
                                               << "00100";
        // The count runs past the end: rows 4 and 5 come back empty, and the hidden row 4 is gone
        // with them.
        QTest::newRow("delete 9 at 4") << "del" << 4 << 9 << "r1c1,r2c1,r3c1,,"
                                       << "00100"
                                       << "00000";
        QTest::newRow("delete row 0") << "del" << 0 << 1 << "r1c1,r2c1,r3c1,r4c1,r5c1"
                                      << "00100"
                                      << "00010";
    }
    void insertAndDeleteKeepTheSize()
    {
        QFETCH(QString, op);
        QFETCH(int, at);
        QFETCH(int, count);
        QFETCH(QString, col1);
        QFETCH(QString, locked);
        QFETCH(QString, hidden);
        FpSpread g;
        fill(g, 2, 5);
        // The cursor (1,3) locks one cell, and row 4 is then hidden through the cursor's row.
        g.setCol(1);
        g.setRow(3);
        g.setLock(true);
        g.setRow(4);
        g.setRowHidden(true);
        if (op == "ins")
            g.InsertRows(at, count);
        else
            g.DeleteRows(at, count);
        // Inserting and deleting shift rows within a fixed height.
        QCOMPARE(g.maxRows(), 5);
        QCOMPARE(column(g, 1), col1);
        QString l, h;
        for (int r = 1; r <= 5; ++r) {
            l += g.isCellLocked(1, r) ? '1' : '0';
            h += g.isRowHidden(r) ? '1' : '0';
        }
        QCOMPARE(l, locked);
        QCOMPARE(h, hidden);
        // The view's own hidden rows, counted from 0, must match the grid's, so a hidden row moves
        // on screen as well.
        for (int r = 1; r <= 5; ++r)
            QCOMPARE(g.QTableView::isRowHidden(r - 1), g.isRowHidden(r));
    }

    void insertColsKeepsTheSizeAndMovesTheActiveCell()
    {
        FpSpread g;
        fill(g, 3, 2);
        g.setCol(2);
        // Column 2 gets an ID and a header text, and both must travel with it.
        g.setColID("B");
        g.SetText(2, 0, "head2");
        g.SetActiveCell(2, 1);
        // With four columns, inserting one drops only the empty column 4.
        g.setMaxCols(4);
        // Old column 2 becomes column 3 with its text, header text and ID, and the active cell
        // follows it. The new column 1 comes in empty.
        g.InsertCols(1, 1);
        QCOMPARE(g.maxCols(), 4);
        QCOMPARE(g.GetText(3, 1), QString("r1c2"));
        QCOMPARE(g.GetText(3, 0), QString("head2"));
        QCOMPARE(g.colFromID("B"), 3);
        QCOMPARE(g.activeCol(), 3);
        QCOMPARE(g.GetText(1, 1), QString());
        // Deleting column 1 moves all of that back to column 2, and the size stays at 4.
        g.DeleteCols(1, 1);
        QCOMPARE(g.maxCols(), 4);
        QCOMPARE(g.GetText(2, 1), QString("r1c2"));
        QCOMPARE(g.activeCol(), 2);
        QCOMPARE(g.colFromID("B"), 2);
    }

    void dataRowCnt_data()
    {
        QTest::addColumn<QString>("script"); // "r,c,text;..." writes, "del:r", "sort:c"
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << "" << 0;
        // Row 7, column 2: a single cell puts the count at its own row.
        QTest::newRow("one cell far down") << "7,2,x" << 7;
        // Empty rows before the last data row still count.
        QTest::newRow("gaps count up to the last") << "1,1,a;5,3,b" << 5;
        // Writing an empty text into row 6 clears it, so the count falls back to 2.
        QTest::newRow("last cleared") << "2,1,a;6,1,b;6,1," << 2;
        QTest::newRow("row header text is no data") << "3,0,tag;1,1,a" << 1;
        QTest::newRow("header text is no data") << "0,1,H" << 0;
        // Deleting row 3 moves the text of row 6 up to row 5.
        QTest::newRow("after a delete") << "2,1,a;6,1,b;del:3" << 5;
        // Ascending order puts "a" and then "b" in rows 1 and 2, with the blank rows after them.
        QTest::newRow("blank row sorted to the end") << "1,1,b;3,1,a;sort:1" << 2;
    }
    void dataRowCnt()
    {
        QFETCH(QString, script);
        QFETCH(int, expected);
        FpSpread g;
        g.setMaxCols(3);
        g.setMaxRows(8);
        // SkipEmptyParts turns the empty script into no steps at all.
        for (const QString &step : script.split(';', Qt::SkipEmptyParts)) {
            if (step.startsWith("del:")) {
                g.DeleteRows(step.mid(4).toInt(), 1);
                continue;
            }
            if (step.startsWith("sort:")) {
                g.sortRows(step.mid(5).toInt(), Qt::AscendingOrder);
                continue;
            }
            const QStringList p = step.split(',');
            // p[0] is the row and p[1] the column, while SetText takes the column first.
            QVERIFY(g.SetText(p[1].toInt(), p[0].toInt(), p[2]));
        }
        QCOMPARE(g.dataRowCnt(), expected);
        // None of these steps changes the grid's height.
        QCOMPARE(g.maxRows(), 8);
    }

    void search_data()
    {
        QTest::addColumn<QString>("how"); // "col" or "row"
        QTest::addColumn<int>("line");
        // The search begins after start, so 0 searches from the first line. An end of -1 searches
        // to the last line.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text");
        // Flags 0 matches whole texts and flags 2 matches part of a text; both compare case by
        // case.
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("found");
        // column 2 holds: apple, pineapple, Apple, apple, (empty)
        QTest::newRow("exact from the top") << "col" << 2 << 0 << -1 << "apple" << 0 << 1;
        // Start 1 skips row 1, so the next exact "apple" is in row 4.
        QTest::newRow("exact after the start") << "col" << 2 << 1 << -1 << "apple" << 0 << 4;
        QTest::newRow("exact is case-sensitive") << "col" << 2 << 0 << -1 << "Apple" << 0 << 3;
        // From row 1, the partial search finds "pineapple" in row 2.
        QTest::newRow("partial") << "col" << 2 << 1 << -1 << "apple" << 2 << 2;
        QTest::newRow("partial is case-sensitive") << "col" << 2 << 2 << -1 << "App" << 2 << 3;
        // End 3 keeps row 4 out, and rows 2 and 3 hold no exact "apple".
        QTest::newRow("end bounds the search") << "col" << 2 << 1 << 3 << "apple" << 0 << -1;
        QTest::newRow("no match") << "col" << 2 << 0 << -1 << "pear" << 2 << -1;
        // An empty text matches no cell, even with partial matching.
        QTest::newRow("empty text finds nothing") << "col" << 2 << 0 << -1 << "" << 2 << -1;
        // Row 1 holds x, apple and xx in columns 1 to 3.
        QTest::newRow("row exact") << "row" << 1 << 0 << -1 << "apple" << 0 << 2;
        // After column 2, only "xx" in column 3 contains "x".
        QTest::newRow("row partial after start") << "row" << 1 << 2 << -1 << "x" << 2 << 3;
        // Start and end both at 2 leave no column to search.
        QTest::newRow("row end bound") << "row" << 1 << 2 << 2 << "x" << 2 << -1;
        QTest::newRow("row out of the grid") << "row" << 9 << 0 << -1 << "apple" << 0 << -1;
    }
    void search()
    {
        QFETCH(QString, how);
        QFETCH(int, line);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(int, found);
        FpSpread g;
        g.setMaxCols(3);
        g.setMaxRows(5);
        const QStringList col2{"apple", "pineapple", "Apple", "apple", ""};
        for (int r = 0; r < col2.size(); ++r)
            g.SetText(2, r + 1, col2[r]);
        g.SetText(1, 1, "x");
        g.SetText(3, 1, "xx");
        // Not found is -1; a match is the 1-based row or column.
        const int got = how == "col" ? g.SearchCol(line, start, end, text, flags)
                                     : g.SearchRow(line, start, end, text, flags);
        QCOMPARE(got, found);
    }

    void merges_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // The modes are for columns 1 and 2, and 0 leaves a column unmerged.
        QTest::addColumn<int>("leftMode");
        QTest::addColumn<int>("rightMode");
        QTest::addColumn<QString>("runs"); // runs of the right column "first+count"
        // Mode 1 joins neighbouring equal texts of column 2 into runs over rows 1 to 2 and rows 3
        // to 5.
        QTest::newRow("equal neighbours") << "a,a,a,b,b"
                                          << "x,x,y,y,y" << 0 << 1 << "1+2,3+3";
        // Only rows 3 and 4 both hold "x"; neighbouring blank rows form no run.
        QTest::newRow("empty cells do not merge") << "a,a,a,a,a"
                                                  << ",,x,x," << 0 << 1 << "3+2";
        // Mode 1 on column 1 makes blocks of rows 1 to 2 and rows 3 to 5. Mode 2 on column 2
        // merges only inside those blocks, so rows 2 and 3 stay apart though both hold x, and row
        // 5 stands alone.
        QTest::newRow("restricted to the left blocks") << "1,1,2,2,2"
                                                       << "x,x,x,x,y" << 1 << 2 << "1+2,3+2";
        // Without a merged column 1, mode 2 merges nothing.
        QTest::newRow("restricted needs a merged left column") << "1,1,2,2,2"
                                                               << "x,x,x,x,y" << 0 << 2 << "";
        QTest::newRow("no merge") << "a,a"
                                  << "x,x,x,x,x" << 0 << 0 << "";
    }
    void merges()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, leftMode);
        QFETCH(int, rightMode);
        QFETCH(QString, runs);
        FpSpread g;
        g.setMaxCols(2);
        g.setMaxRows(5);
        const QStringList l = left.split(','), r = right.split(',');
        for (int i = 0; i < l.size(); ++i)
            g.SetText(1, i + 1, l[i]);
        for (int i = 0; i < r.size(); ++i)
            g.SetText(2, i + 1, r[i]);
        g.setCol(1);
        g.setColMerge(leftMode);
        g.setCol(2);
        g.setColMerge(rightMode);
        QStringList got;
        // mergeRuns gives each run of column 2 as its 1-based first row and its row count. The
        // view's rowSpan at 0-based row first - 1, column 1, must give the same count.
        for (const auto &[first, count] : g.spreadModel()->mergeRuns(2))
            got << QStringLiteral("%1+%2").arg(first).arg(count);
        QCOMPARE(got.join(','), runs);
        // The view shows the same blocks.
        for (const auto &[first, count] : g.spreadModel()->mergeRuns(2))
            QCOMPARE(g.rowSpan(first - 1, 1), count);
    }

    void reDrawHoldsBackOnlyCellChanges()
    {
        FpSpread g;
        g.setMaxCols(3);
        g.setMaxRows(10);
        QSignalSpy changed(g.spreadModel(), &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(g.spreadModel(), &QAbstractItemModel::rowsInserted);
        // From here on, cell writes are held back while size changes still go out at once.
        g.setReDraw(false);
        // Cells (2,3) and (3,8), column first, are model indexes (2,1) and (7,2).
        g.SetText(2, 3, "a");
        g.SetText(3, 8, "b");
        g.setMaxRows(12);
        // The insert moves the text written in row 3 down to row 4.
        g.InsertRows(1, 1);
        QCOMPARE(changed.count(), 0);
        QVERIFY(inserted.count() >= 2); // structural signals always go out
        // The view already has the new height of 12 rows while cell changes wait.
        QCOMPARE(g.verticalHeader()->count(), 12);
        g.setReDraw(true);
        // Turning reDraw back on sends a single dataChanged.
        QCOMPARE(changed.count(), 1);
        const QModelIndex tl = changed.first().at(0).value<QModelIndex>();
        const QModelIndex br = changed.first().at(1).value<QModelIndex>();
        // The range is the box around the two writes as they were made, model rows 2 to 7 and
        // columns 1 to 2, not shifted by the insert.
        QCOMPARE(tl.row(), 2);
        QCOMPARE(tl.column(), 1);
        QCOMPARE(br.row(), 7);
        QCOMPARE(br.column(), 2);
        // The text itself did move with the insert.
        QCOMPARE(g.GetText(2, 4), QString("a"));
    }

    void sortMovesEveryRowsState()
    {
        FpSpread g;
        g.setMaxCols(2);
        g.setMaxRows(5);
        // Plain numbers, a number with a thousands separator and letters, to show the key order.
        const QStringList keys{"10", "9", "b", "1,000", "a"};
        for (int r = 0; r < keys.size(); ++r) {
            g.SetText(1, r + 1, keys[r]);
            // Column 2 records each row's starting position.
            g.SetText(2, r + 1, QString::number(r + 1));
        }
        // Column 0 on row 4 puts the tag on the row header cell of the "1,000" row.
        g.setCol(0);
        g.setRow(4);
        g.setCellTag("subtot"); // on the row "1,000"
        g.setCol(2);
        g.setRow(3);
        g.setLock(true); // on the row "b"
        g.setRow(2);
        g.setRowHidden(true);  // on the row "9"
        // setRowHeight takes the row directly, not from the cursor.
        g.setRowHeight(5, 30); // on the row "a"
        g.SetActiveCell(1, 2);
        g.sortRows(1, Qt::AscendingOrder);
        // Ascending order reads 9, 10 and 1,000 as numbers, then a and b. The key "1,000" adds its
        // own comma to the joined string.
        QCOMPARE(column(g, 1), QString("9,10,1,000,a,b"));
        // Old row 2 is first now, followed by old rows 1, 4, 5 and 3.
        QCOMPARE(column(g, 2), QString("2,1,4,5,3"));
        g.setCol(0);
        // The "1,000" row is now row 3, and its tag went with it.
        g.setRow(3);
        QCOMPARE(g.cellTag(), QString("subtot"));
        // Row "b", formerly row 3, is now row 5 and keeps its lock.
        QVERIFY(g.isCellLocked(2, 5));
        // Row "9" is first now and is hidden both on the grid and in the 0-based view.
        QVERIFY(g.isRowHidden(1));
        QVERIFY(g.QTableView::isRowHidden(0));
        QVERIFY(!g.QTableView::isRowHidden(1));
        // Row "a" moved from row 5 to row 4 and kept its 30 points, both as stored and on screen.
        QCOMPARE(g.rowHeight(4), 30.0);
        QCOMPARE(g.verticalHeader()->sectionSize(3), FpSpread::pointsToPx(30));
        QCOMPARE(g.activeRow(), 2); // the active cell keeps its place
        // Descending order reverses it, with the letters before the numbers.
        g.sortRows(1, Qt::DescendingOrder);
        QCOMPARE(column(g, 1), QString("b,a,1,000,10,9"));
    }

    void sizesAndUnits()
    {
        FpSpread g;
        g.setMaxCols(3);
        g.setMaxRows(4);
        // Column widths are in character units; columnWidth reads the view's pixels at a 0-based
        // column.
        g.setColWidth(2, 10);
        QCOMPARE(g.colWidth(2), 10.0);
        QCOMPARE(g.columnWidth(1), 75); // 10 * 7 + 5
        g.setColWidth(3, 2e9);          // a value from a damaged file
        // Any width beyond MaxColWidth is stored as MaxColWidth, and the view gets the pixel width
        // of that.
        QCOMPARE(g.colWidth(3), SpreadModel::MaxColWidth);
        QCOMPARE(g.columnWidth(2), FpSpread::colWidthToPx(SpreadModel::MaxColWidth));
        // Row heights are in points, and row -1 sets the default for every row.
        g.setRowHeight(2, 20);
        g.setRowHeight(-1, 12);
        QCOMPARE(g.rowHeight(-1), 12.0);
        QCOMPARE(g.rowHeight(2), 12.0); // every row takes the new default
        // 12 points show as 16 pixels in the 0-based header section.
        QCOMPARE(g.verticalHeader()->sectionSize(1), 16);
        // Row 0 is the header row, and its height sets the height of the horizontal header.
        g.setRowHeight(0, 14);
        QCOMPARE(g.rowHeight(0), 14.0);
        QCOMPARE(g.horizontalHeader()->sizeHint().height(), FpSpread::pointsToPx(14));
        // A width of 8 survives the round trip to pixels and back.
        QCOMPARE(FpSpread::pxToColWidth(FpSpread::colWidthToPx(8)), 8.0);
    }

    void hiddenRowShownTakesTheCurrentHeight()
    {
        FpSpread g;
        g.setMaxCols(1);
        g.setMaxRows(3);
        g.setRow(2);
        g.setRowHidden(true);
        // The default changes while row 2 is hidden.
        g.setRowHeight(-1, 20);
        // Shown again, row 2 takes the new default of 20 points rather than the height it had
        // before hiding.
        g.setRowHidden(false);
        QCOMPARE(g.verticalHeader()->sectionSize(1), FpSpread::pointsToPx(20));
        QCOMPARE(g.rowHeight(2), 20.0);
        g.setCol(1);
        // A column's own width survives being hidden and shown.
        g.setColWidth(1, 12);
        g.setColHidden(true);
        g.setColHidden(false);
        QCOMPARE(g.colWidth(1), 12.0);
    }

    void activeCell()
    {
        FpSpread g;
        // A grid with no rows has active row 0.
        QCOMPARE(g.activeRow(), 0);
        g.setMaxCols(3);
        g.setMaxRows(5);
        g.SetActiveCell(2, 4);
        QCOMPARE(g.activeCol(), 2);
        QCOMPARE(g.activeRow(), 4);
        // The view's current index is the active cell, 0-based.
        QCOMPARE(g.currentIndex(), g.spreadModel()->index(3, 1));
        g.setCol(3);
        g.setRow(1); // the write cursor is no active cell
        QCOMPARE(g.activeRow(), 4);
        // Cutting rows below the active cell moves it up to the last row.
        g.setMaxRows(2);
        QCOMPARE(g.activeRow(), 2);
        g.setMaxRows(0);
        QCOMPARE(g.activeRow(), 0);
        g.setMaxRows(3);
        // Rows added back put the active cell at row 1, not at the row it had before.
        QCOMPARE(g.activeRow(), 1);
    }

    void clearRange_data()
    {
        // dataOnly clears texts alone; lockAfter is whether (2,2) is still locked afterwards.
        QTest::addColumn<bool>("dataOnly");
        QTest::addColumn<bool>("lockAfter");
        QTest::newRow("texts only") << true << true;
        QTest::newRow("texts and look") << false << false;
    }
    void clearRange()
    {
        QFETCH(bool, dataOnly);
        QFETCH(bool, lockAfter);
        FpSpread g;
        fill(g, 3, 3);
        g.setCol(2);
        g.setRow(2);
        g.setLock(true);
        // Columns 1 to 2 of rows 2 to 3, with the column first in each corner.
        g.ClearRange(1, 2, 2, 3, dataOnly);
        QCOMPARE(column(g, 1), QString("r1c1,,"));
        QCOMPARE(column(g, 2), QString("r1c2,,"));
        QCOMPARE(column(g, 3), QString("r1c3,r2c3,r3c3"));
        // Clearing more than texts also removes the cell's lock.
        QCOMPARE(g.isCellLocked(2, 2), lockAfter);
    }

    void clearRangeFromTheHeaderRowDown()
    {
        // Row 0 and -1000 name the same header row; a range across it clears both kinds.
        FpSpread g;
        fill(g, 3, 3);
        // Header texts for all three columns are written at row 0.
        for (int c = 1; c <= 3; ++c)
            g.SetText(c, 0, QStringLiteral("h%1").arg(c));
        // The range runs from row 0 down to row 2 in columns 1 to 2.
        g.ClearRange(1, 0, 2, 2, true);
        // Read at -1000, the header texts of columns 1 and 2 are gone, while column 3's remains.
        QCOMPARE(g.GetText(1, -1000), QString());
        QCOMPARE(g.GetText(2, -1000), QString());
        QCOMPARE(g.GetText(3, -1000), QString("h3"));
        QCOMPARE(column(g, 2), QString(",,r3c2"));
        QCOMPARE(column(g, 3), QString("r1c3,r2c3,r3c3"));
    }

    void dataSourceSetsTheShape()
    {
        FpSpread g;
        fill(g, 5, 9);
        // Two header names and two records replace a 5 by 9 grid, which takes their shape.
        g.setDataSource({"우편번호", "주소"}, {{"100-011", "서울 중구"}, {"100-012", "서울 중구 2"}});
        QCOMPARE(g.maxCols(), 2);
        QCOMPARE(g.maxRows(), 2);
        // Header names land in the first header row, -1000.
        QCOMPARE(g.GetText(2, -1000), QString("주소"));
        QCOMPARE(g.GetText(1, 2), QString("100-012"));
        QCOMPARE(g.dataRowCnt(), 2);
        // The grid is left drawing after the load.
        QVERIFY(g.reDraw());
    }

    void handleOfAGoneGridFindsNothing()
    {
        auto g = std::make_unique<FpSpread>();
        // hWnd gives a number that fromHWnd maps back to the live grid.
        const quintptr h = g->hWnd();
        QCOMPARE(FpSpread::fromHWnd(h), g.get());
        g.reset();
        // Once the grid is destroyed, its number maps to nothing.
        QCOMPARE(FpSpread::fromHWnd(h), nullptr);
    }

    void printBreaksRestartWithMinusOne()
    {
        // A local engine that reports three pages with breaks at rows 21 and 41, and returns true
        // from every print.
        struct Engine : SpreadPrintEngine
        {
            int pageCount(FpSpread *) override { return 3; }
            QList<int> pageBreakRows(FpSpread *) override { return {21, 41}; }
            bool printSheet(FpSpread *) override { return true; }
        } engine;
        FpSpread g;
        // Without an engine of its own the grid prints with its page layout: one page here.
        QTemporaryDir dir;
        // printEngine() is shared by every grid; its printer is pointed at a PDF in a temporary
        // folder so the print goes to a file.
        QPrinter *printer = FpSpread::printEngine()->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.filePath("sheet.pdf"));
        // Before any restart with -1, the break iteration gives -1.
        QCOMPARE(g.printNextPageBreakRow(), -1);
        QCOMPARE(g.printPageCount(), 1);
        QVERIFY(g.PrintSheet());
        QVERIFY(QFileInfo(dir.filePath("sheet.pdf")).size() > 0);
        // The local engine replaces the shared one for every grid, so it must be taken out again
        // before this slot ends and the engine is destroyed.
        FpSpread::setPrintEngine(&engine);
        // Writing -1 restarts the iteration over the engine's break rows.
        g.setPrintNextPageBreakRow(-1);
        QCOMPARE(g.printNextPageBreakRow(), 21);
        QCOMPARE(g.printNextPageBreakRow(), 41);
        QCOMPARE(g.printNextPageBreakRow(), -1);
        // Another -1 starts again from the first break.
        g.setPrintNextPageBreakRow(-1);
        QCOMPARE(g.printNextPageBreakRow(), 21);
        QCOMPARE(g.printPageCount(), 3);
        // nullptr brings back the built-in engine, together with the same printer as before.
        FpSpread::setPrintEngine(nullptr);
        QCOMPARE(FpSpread::printEngine()->printer(), printer);
    }
};

QTEST_MAIN(TstSpreadModel)
#include "tst_spreadmodel.moc"
