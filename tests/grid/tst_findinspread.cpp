/*
 * Tests the find dialog on a grid. Each test fills a grid, opens the dialog on it and sets the
 * search text, direction and exact-match box through the dialog's named child widgets. It then
 * searches by button click or Return key and checks the active cell, the top row and the message
 * boxes that TestEnv captures. A new dialog starts with the last dialog's values, so they are
 * reset before every test.
 */
#include "fonts.h"
#include "fpspread.h"
#include "frmfindinspread.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Cell = QPair<int, int>; // (col, row)

// A grid of "r<row>c<col>" texts with a few cells holding the sought word.
struct Sheet
{
    // Every cell first gets its own "r<row>c<col>" text, then the listed cells are overwritten, so
    // only they hold the word. For example, Sheet(8, 30, {{7, 5}}) puts it at column 7, row 5.
    // Rows and columns count from 1.
    Sheet(int cols, int rows, const QList<Cell> &matches, const QString &word = QStringLiteral("사과"))
    {
        grid.setMaxCols(cols);
        grid.setMaxRows(rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                grid.SetText(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        for (const Cell &m : matches)
            grid.SetText(m.first, m.second, word);
        grid.resize(600, 400);
        grid.show();
    }
    FpSpread grid;
};

struct Finder
{
    // The direction is the combo index: the data rows name 0 "rows" and 1 "cols".
    Finder(FpSpread *grid, const QString &text, int direction, bool exact)
    {
        window.SetFormInit(grid, -1, -1);
        window.show();
        edit()->setText(text);
        window.findChild<QComboBox *>("cboFindDir")->setCurrentIndex(direction);
        window.findChild<QCheckBox *>("chkSameAll")->setChecked(exact);
    }
    QLineEdit *edit() { return window.findChild<QLineEdit *>("txtFindWd"); }
    // Searches the way a user does, by clicking the find button.
    void find() { QTest::mouseClick(window.findChild<QPushButton *>("cmdFind"), Qt::LeftButton); }
    FrmFindInSpread window;
};

} // namespace

class TestFindInSpread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::installSubstitutions(); }
    // Without this reset, text, direction and exact flag typed in one test would show up in the
    // next test's dialog.
    void init() { FrmFindInSpread::resetLastValues(); }
    void findsInOrder_data();
    void findsInOrder();
    void enterSearchesAgain();
    void remembersLastValues();
};

void TestFindInSpread::findsInOrder_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Cell>("start");
    QTest::addColumn<QList<Cell>>("matches");
    QTest::addColumn<QList<int>>("hiddenCols");
    QTest::addColumn<QList<int>>("hiddenRows");
    QTest::addColumn<QList<Cell>>("expected"); // one per search; (0,0): the no-match box
    const QList<int> none;
    const Cell box(0, 0);
    // From (3,5), a row-wise search first finds (7,5) further along row 5. It then wraps past the
    // last row to (1,2), and then returns to (7,5).
    QTest::newRow("rows wrap") << 0 << false << "사과" << Cell(3, 5) << QList<Cell>{{7, 5}, {1, 2}} << none
                               << none << QList<Cell>{{7, 5}, {1, 2}, {7, 5}};
    // The active cell is not a match for itself, so a lone match there gives the no-match box.
    QTest::newRow("only the active cell")
        << 0 << false << "사과" << Cell(3, 5) << QList<Cell>{{3, 5}} << none << none << QList<Cell>{box};
    QTest::newRow("rows skip hidden column") << 0 << false << "사과" << Cell(1, 1) << QList<Cell>{{4, 3}}
                                             << QList<int>{4} << none << QList<Cell>{box};
    QTest::newRow("cols skip hidden column") << 1 << false << "사과" << Cell(1, 1) << QList<Cell>{{4, 3}}
                                             << QList<int>{4} << none << QList<Cell>{box};
    // The search may start in hidden column 2, yet it still skips (2,6) there and finds (5,2).
    // After that the only match left is hidden.
    QTest::newRow("hidden active column") << 1 << false << "사과" << Cell(2, 1) << QList<Cell>{{2, 6}, {5, 2}}
                                          << QList<int>{2} << none << QList<Cell>{{5, 2}, box};
    QTest::newRow("rows skip hidden row") << 0 << false << "사과" << Cell(1, 1) << QList<Cell>{{2, 3}, {2, 6}}
                                          << none << QList<int>{3} << QList<Cell>{{2, 6}, box};
    QTest::newRow("cols skip hidden row") << 1 << false << "사과" << Cell(2, 1) << QList<Cell>{{2, 3}, {2, 6}}
                                          << none << QList<int>{3} << QList<Cell>{{2, 6}, box};
    // A column-wise search runs down column 2 from row 5 to (2,6), then on to (3,1). It wraps from
    // column 8 back to column 1 for (1,7), then reaches (2,2) and comes back round to (2,6).
    QTest::newRow("cols order") << 1 << false << "사과" << Cell(2, 4)
                                << QList<Cell>{{2, 2}, {1, 7}, {3, 1}, {2, 6}} << none << none
                                << QList<Cell>{{2, 6}, {3, 1}, {1, 7}, {2, 2}, {2, 6}};
    QTest::newRow("exact skips longer text")
        << 0 << true << "사" << Cell(1, 1) << QList<Cell>{{3, 3}} << none << none << QList<Cell>{box};
    QTest::newRow("partial finds longer text")
        << 0 << false << "사" << Cell(1, 1) << QList<Cell>{{3, 3}} << none << none << QList<Cell>{{3, 3}};
    QTest::newRow("exact finds whole text")
        << 0 << true << "사과" << Cell(1, 1) << QList<Cell>{{3, 3}} << none << none << QList<Cell>{{3, 3}};
    // Empty search text does not match every cell; it gives the no-match box.
    QTest::newRow("empty text") << 0 << false << "" << Cell(1, 1) << QList<Cell>{} << none << none
                                << QList<Cell>{box};
}

void TestFindInSpread::findsInOrder()
{
    QFETCH(int, direction);
    QFETCH(bool, exact);
    QFETCH(QString, text);
    QFETCH(Cell, start);
    QFETCH(QList<Cell>, matches);
    QFETCH(QList<int>, hiddenCols);
    QFETCH(QList<int>, hiddenRows);
    QFETCH(QList<Cell>, expected);
    TestEnv env;
    Sheet sheet(8, 30, matches);
    for (int c : hiddenCols) {
        // setCol picks the column that setColHidden then acts on, so the two calls must stay in
        // this order.
        sheet.grid.setCol(c);
        sheet.grid.setColHidden(true);
    }
    for (int r : hiddenRows) {
        sheet.grid.setRow(r);
        sheet.grid.setRowHidden(true);
    }
    sheet.grid.SetActiveCell(start.first, start.second);
    Finder finder(&sheet.grid, text, direction, exact);
    for (const Cell &want : expected) {
        // Kept so that a failed search can be checked to leave the active cell where it was.
        const Cell before(sheet.grid.activeCol(), sheet.grid.activeRow());
        // Clearing here makes the box count cover only this search.
        env.ui.clear();
        finder.find();
        if (want == Cell(0, 0)) {
            QCOMPARE(env.ui.boxes.size(), 1);
            QCOMPARE(env.ui.boxes[0].request.text, QStringLiteral("일치하는 데이터가 없습니다."));
            QCOMPARE(env.ui.boxes[0].request.title, QStringLiteral("검색실패"));
            QCOMPARE(Cell(sheet.grid.activeCol(), sheet.grid.activeRow()), before);
        } else {
            QVERIFY(env.ui.boxes.isEmpty());
            QCOMPARE(Cell(sheet.grid.activeCol(), sheet.grid.activeRow()), want);
            // A found cell is scrolled so that its row is the grid's top row.
            QCOMPARE(sheet.grid.topRow(), want.second);
        }
        // The dialog stays open after every search, whether it found a match or not.
        QVERIFY(finder.window.isVisible());
    }
}

void TestFindInSpread::enterSearchesAgain()
{
    TestEnv env;
    Sheet sheet(3, 5, {{2, 2}, {3, 4}}, QStringLiteral("apple"));
    sheet.grid.SetActiveCell(1, 1);
    Finder finder(&sheet.grid, QString(), 0, false);
    finder.edit()->setFocus();
    // Typed as key clicks so that Return acts on the text the edit really received. Each Return
    // searches again from the new active cell: (2,2), then (3,4).
    QTest::keyClicks(finder.edit(), QStringLiteral("apple"));
    QTest::keyClick(finder.edit(), Qt::Key_Return);
    QCOMPARE(Cell(sheet.grid.activeCol(), sheet.grid.activeRow()), Cell(2, 2));
    QTest::keyClick(finder.edit(), Qt::Key_Return);
    QCOMPARE(Cell(sheet.grid.activeCol(), sheet.grid.activeRow()), Cell(3, 4));

    // An empty grid has only its header: nothing is found.
    Sheet empty(3, 0, {});
    // With zero rows there is no "r…" cell text, so even the partial search "r" finds nothing.
    Finder onEmpty(&empty.grid, QStringLiteral("r"), 0, false);
    onEmpty.find();
    QCOMPARE(env.ui.lastBoxText(), QStringLiteral("일치하는 데이터가 없습니다."));
}

void TestFindInSpread::remembersLastValues()
{
    TestEnv env;
    Sheet sheet(3, 5, {});
    {
        Finder finder(&sheet.grid, QStringLiteral("찾을말"), 1, true);
        // Escape hides the dialog. Its values must survive the Finder being destroyed at the end
        // of this block.
        QTest::keyClick(&finder.window, Qt::Key_Escape);
        QVERIFY(!finder.window.isVisible());
    }
    // A dialog built without a grid still shows the previous dialog's text, direction and exact
    // flag.
    FrmFindInSpread again;
    QCOMPARE(again.findChild<QLineEdit *>("txtFindWd")->text(), QStringLiteral("찾을말"));
    QCOMPARE(again.findChild<QComboBox *>("cboFindDir")->currentIndex(), 1);
    QVERIFY(again.findChild<QCheckBox *>("chkSameAll")->isChecked());

    // After the reset a new dialog falls back to empty text, direction 0 and no exact match.
    FrmFindInSpread::resetLastValues();
    FrmFindInSpread fresh;
    QCOMPARE(fresh.findChild<QLineEdit *>("txtFindWd")->text(), QString());
    QCOMPARE(fresh.findChild<QComboBox *>("cboFindDir")->currentIndex(), 0);
    QVERIFY(!fresh.findChild<QCheckBox *>("chkSameAll")->isChecked());
}

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestFindInSpread)
#include "tst_findinspread.moc"
