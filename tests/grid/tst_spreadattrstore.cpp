#include "spreadattrstore.h"

#include <QtTest>

// The layered attribute store on its own: which write wins, and where values go when rows and
// columns move.
class TstSpreadAttrStore : public QObject
{
    Q_OBJECT

private:
    // Always resolves with first argument 0, and turns a missing entry into an invalid QVariant so
    // rows can compare against an empty expectation.
    static QVariant valueAt(const SpreadAttrStore &s, int col, int row)
    {
        const SpreadAttrStore::Entry *e = s.resolve(0, col, row);
        return e ? e->value : QVariant();
    }

private slots:
    void latestWriteWins_data()
    {
        // Writes in order, as "layer:value" with layer s(heet), c<n>, r<n> or <col>,<row>.
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("nothing written") << QStringList() << 2 << 2 << QVariant();
        QTest::newRow("cell over sheet") << QStringList{"s:a", "2,2:b"} << 2 << 2 << QVariant("b");
        QTest::newRow("sheet after cell") << QStringList{"2,2:b", "s:a"} << 2 << 2 << QVariant("a");
        QTest::newRow("column after row") << QStringList{"r2:r", "c2:c"} << 2 << 2 << QVariant("c");
        QTest::newRow("row after column") << QStringList{"c2:c", "r2:r"} << 2 << 2 << QVariant("r");
        QTest::newRow("other cell untouched") << QStringList{"3,3:x"} << 2 << 2 << QVariant();
        // Row -1000 is a header row, and a sheet-wide write does not reach it.
        QTest::newRow("sheet skips header rows") << QStringList{"s:a"} << 2 << -1000 << QVariant();
        // The header cell keeps "h" even though the sheet write comes after it.
        QTest::newRow("sheet keeps header cells")
            << QStringList{"2,-1000:h", "s:a"} << 2 << -1000 << QVariant("h");
        // Column 0 is written last, so it wins over both the sheet and row 2 at cell (0, 2).
        QTest::newRow("row-header column takes column 0 only")
            << QStringList{"s:a", "r2:r", "c0:z"} << 0 << 2 << QVariant("z");
        // Resolving with row -1 reads column 2's own value, and the cell write at (2, 2) does not
        // reach it.
        QTest::newRow("a column's own value") << QStringList{"c2:c", "2,2:b"} << 2 << -1 << QVariant("c");
        // Resolving with column -1 reads row 2's own level, which falls back to the sheet value
        // and ignores the cell (2, 2).
        QTest::newRow("a row's own value") << QStringList{"s:a", "2,2:b"} << -1 << 2 << QVariant("a");
    }
    void latestWriteWins()
    {
        QFETCH(QStringList, writes);
        QFETCH(int, col);
        QFETCH(int, row);
        SpreadAttrStore s(1);
        for (const QString &w : writes) {
            // section(':', 1) keeps everything after the first colon, so a value may itself
            // contain colons.
            const QString where = w.section(':', 0, 0), value = w.section(':', 1);
            // Each write is stamped in list order, and the expected rows assume the later stamp
            // wins.
            const SpreadAttrStore::Entry e = s.stamp(value);
            if (where == "s")
                s.setSheet(0, e);
            else if (where.startsWith('c'))
                s.setCol(0, where.mid(1).toInt(), e);
            else if (where.startsWith('r'))
                s.setRow(0, where.mid(1).toInt(), e);
            else
                s.setCell(0, where.section(',', 0, 0).toInt(), where.section(',', 1).toInt(), e);
        }
        QTEST(valueAt(s, col, row), "expected");
    }

    void remap_data()
    {
        // Row (or column) 2, 3 and 4 hold "2", "3", "4"; a header row and column 0 hold "h".
        QTest::addColumn<bool>("rows");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("insert");
        QTest::addColumn<QStringList>("expected"); // lines 1..5 afterwards
        for (bool rows : {true, false}) {
            const char *what = rows ? "rows" : "columns";
            QTest::newRow(qPrintable(QString("insert 2 at 3, %1").arg(what)))
                << rows << 3 << 2 << true << QStringList{"", "2", "", "", "3"}; // 4 falls off the end
            QTest::newRow(qPrintable(QString("delete 2 at 2, %1").arg(what)))
                << rows << 2 << 2 << false << QStringList{"", "4", "", "", ""};
            QTest::newRow(qPrintable(QString("insert 2 at 1, %1").arg(what)))
                << rows << 1 << 2 << true << QStringList{"", "", "", "2", "3"};
        }
    }
    void remap()
    {
        QFETCH(bool, rows);
        QFETCH(int, at);
        QFETCH(int, count);
        QFETCH(bool, insert);
        QFETCH(QStringList, expected);
        constexpr int size = 5;
        SpreadAttrStore s(1);
        for (int i = 2; i <= 4; ++i) {
            if (rows)
                s.setRow(0, i, s.stamp(QString::number(i)));
            else
                s.setCell(0, i, 1, s.stamp(QString::number(i)));
        }
        // The header row and column 0 are set so the test can confirm that remapping leaves them
        // alone.
        s.setRow(0, -1000, s.stamp("h"));
        s.setCol(0, 0, s.stamp("h"));
        // Lines before at keep their number. For "insert 2 at 3", 3 becomes 5 and 4 would become
        // 6, which is past size, so it maps to 0. For "delete 2 at 2", 2 and 3 map to 0 and 4
        // becomes 2. Lines mapped to 0 no longer appear in 1..5.
        auto map = [=](int i) {
            if (i < at)
                return i;
            if (insert)
                return i + count > size ? 0 : i + count;
            return i < at + count ? 0 : i - count;
        };
        if (rows)
            s.remapRows(map);
        else
            s.remapCols(map);
        QStringList got;
        for (int i = 1; i <= size; ++i)
            got << (rows ? valueAt(s, -1, i) : valueAt(s, i, 1)).toString();
        QCOMPARE(got, expected);
        QCOMPARE(valueAt(s, 3, -1000).toString(), QString("h")); // header row stays
        QCOMPARE(valueAt(s, 0, 3).toString(), QString("h"));     // row-header column stays
    }

    void headerRowsAndCellsGo()
    {
        // Two indexes are created so the test can check that erasing acts on entries written under
        // index 1.
        SpreadAttrStore s(2);
        s.setRow(0, -999, s.stamp("second header"));
        s.setCell(1, 2, -998, s.stamp("third header cell"));
        s.setCell(1, 2, 2, s.stamp("data"));
        // Row -999 itself survives; only header rows after it go, which removes the cell at row
        // -998.
        s.eraseHeaderRowsAfter(-999);
        QVERIFY(s.resolve(0, 2, -999));
        QVERIFY(!s.resolve(1, 2, -998));
        // eraseCell takes no index, yet it removes the data cell written under index 1.
        s.eraseCell(2, 2);
        QVERIFY(!s.resolve(1, 2, 2));
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TstSpreadAttrStore)
#include "tst_spreadattrstore.moc"
