/*
 * Exercises the spread toolkit's free functions against a real FpSpread grid inside a small
 * window: text lookup, the common design settings, row deletion, column hiding, the popup menu
 * with each of its commands, and the Ctrl-key handlers reached through the grid's KeyDown signal.
 * Each test builds a fresh Form and, where boxes, input prompts or files are involved, a TestEnv.
 * The TestEnv's ui queues supply scripted answers for menu choices, typed input and message box
 * buttons, and record what was shown. Menu commands go through runMenu, which queues the choice
 * before the menu opens. Modal windows are inspected and closed from a timer queued before the
 * call that opens them.
 */
#include "fonts.h"
#include "formini.h"
#include "fpspread.h"
#include "frmfindinspread.h"
#include "frmsprrptcol.h"
#include "globals.h"
#include "spreadtoolkit.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// The main window's arrangement: a window holding a list grid whose KeyDown goes to the
// toolkit.
struct Form
{
    // Fills the header row 0 with text numbered by column, and every cell with "r<row>c<col>", so
    // a test can tell where a cell's text came from. For example, after row 3 is deleted, cell
    // (1,3) reads r4c1. Form(0) gives a grid with headers and no data rows.
    explicit Form(int rows = 6)
    {
        // The ini file the toolkit writes is named after this object name: FormIni/FrmTest.ini.
        widget.setObjectName(QStringLiteral("FrmTest"));
        widget.setGeometry(100, 80, 500, 300);
        grid = new FpSpread(&widget);
        // The grid's object name becomes the ini section prefix, giving spList_General.
        grid->setObjectName(QStringLiteral("spList"));
        grid->setGeometry(0, 0, 500, 300);
        grid->setMaxCols(4);
        grid->setMaxRows(rows);
        for (int c = 1; c <= 4; ++c)
            grid->SetText(c, 0, QStringLiteral("제목%1").arg(c));
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 4; ++c)
                grid->SetText(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        // The grid is the connection's context object, so the connection ends with the grid, and
        // the lambda holds the grid pointer by value rather than the Form.
        QObject::connect(grid, &FpSpread::KeyDown, grid,
                         [g = grid](int key, int shift) { SpreadKeyDown(g, key, shift); });
    }
    // Marks a data row as a subtotal row. setCellTag writes to the current cell, so column 0 and
    // the row must be selected first. Menu commands 06 and 07 act on rows tagged this way.
    void tag(int row)
    {
        grid->setCol(0);
        grid->setRow(row);
        grid->setCellTag(QStringLiteral("subtot"));
    }
    // Lists the hidden data rows 1..maxRows in ascending order, joined by commas (for example
    // "3,6"). It returns an empty string when none are hidden, and it never looks at header row 0.
    QString hiddenRows() const
    {
        QStringList out;
        for (int r = 1; r <= grid->maxRows(); ++r)
            if (grid->isRowHidden(r))
                out << QString::number(r);
        return out.join(',');
    }
    QWidget widget;
    FpSpread *grid;
};

// Renders a menu item as its command zero-padded to two digits followed by its caption, so command
// 4 becomes "04" plus the caption. A separator renders as "-" whatever its command.
QString itemText(const MenuItem &item)
{
    return item.separator ? QStringLiteral("-")
                          : QStringLiteral("%1").arg(item.command, 2, 10, QLatin1Char('0')) + item.caption;
}

// An unopenable or missing file yields an empty array, so "no file written" compares equal to
// QByteArray().
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent directories are made first, because TestEnv paths may point into folders that do not
    // exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs the menu with command chosen.
void runMenu(TestEnv &env, Form &form, int command, bool withSubtotal = true)
{
    // The answer must be queued before the menu opens, since the menu takes its choice from this
    // queue.
    env.ui.menuAnswers.enqueue(command);
    // Report columns and the key list are always enabled, so commands 04 and 05 are present; only
    // the subtotal items depend on withSubtotal.
    ShowSpreadPopupMenu(&form.widget, form.grid, true, QString(), true, withSubtotal);
}

// Looks at the modal window that a call opens, then closes it.
template <class Window> void whenModalOpens(const std::function<void(Window *)> &look)
{
    // Queued before the opening call, this zero-delay timer fires from the event loop that runs
    // while the window is open. look receives null when the active modal widget is not a Window,
    // and nothing is rejected then.
    QTimer::singleShot(0, [look] {
        auto *w = qobject_cast<Window *>(QApplication::activeModalWidget());
        look(w);
        if (w)
            w->reject();
    });
}

} // namespace

class TestSpreadToolkit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::installSubstitutions(); }
    // gDesignFlag is a global read by CommonSpreadDesign, and appliesHouseLook sets it, so it is
    // reset before every test to keep rows independent.
    void init() { gDesignFlag = false; }
    void readsTexts_data();
    void readsTexts();
    void appliesHouseLook_data();
    void appliesHouseLook();
    void deletesRows();
    void hidesColumns();
    void buildsMenu_data();
    void buildsMenu();
    void changesRowHeight_data();
    void changesRowHeight();
    void changesFontSize_data();
    void changesFontSize();
    void resetsLayout();
    void togglesSubtotals_data();
    void togglesSubtotals();
    void opensWindowsFromMenu();
    void runsCtrlKeys_data();
    void runsCtrlKeys();
    void keyListAndFind();
    void ctrlKeyInAnEditorRunsOnce_data();
    void ctrlKeyInAnEditorRunsOnce();
};

// Column -2 with row -2 reads the active cell; a real column with row -2 reads that column of the
// active row. Row -1000 reads the header row, and any column or row past the grid reads as empty.
void TestSpreadToolkit::readsTexts_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("active cell") << -2 << -2 << "r4c2";
    QTest::newRow("active row") << 3 << -2 << "r4c3";
    QTest::newRow("header") << 3 << -1000 << "제목3";
    QTest::newRow("cell") << 1 << 6 << "r6c1";
    QTest::newRow("column beyond") << 9 << 1 << "";
    QTest::newRow("row beyond") << 1 << 9 << "";
}

void TestSpreadToolkit::readsTexts()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, expected);
    Form form;
    // Arguments are column then row: (2,4) makes row 4 active, so the "active cell" case reads
    // r4c2 and "active row" at column 3 reads r4c3.
    form.grid->SetActiveCell(2, 4);
    QCOMPARE(GetSpreadText(form.grid, col, row), expected);
}

// Operation mode 3 appears only when the list is locked and in row mode. Clearing rows leaves
// maxRows at 0. The corner cell reads "No" only when rows are cleared and row headers show.
void TestSpreadToolkit::appliesHouseLook_data()
{
    QTest::addColumn<bool>("lockedList");
    QTest::addColumn<bool>("clearRows");
    QTest::addColumn<bool>("rowMode");
    QTest::addColumn<bool>("rowHeaders");
    QTest::addColumn<bool>("designFlag");
    QTest::addColumn<int>("operationMode");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<QString>("corner");
    QTest::newRow("main window's list") << false << true << true << true << true << 0 << false << 0 << "No";
    QTest::newRow("locked row list") << true << false << true << true << false << 3 << true << 6 << "";
    QTest::newRow("locked cell list") << true << true << false << true << false << 0 << true << 0 << "No";
    QTest::newRow("no row headers") << false << true << false << false << false << 0 << false << 0 << "";
}

void TestSpreadToolkit::appliesHouseLook()
{
    QFETCH(bool, lockedList);
    QFETCH(bool, clearRows);
    QFETCH(bool, rowMode);
    QFETCH(bool, rowHeaders);
    QFETCH(bool, designFlag);
    QFETCH(int, operationMode);
    QFETCH(bool, locked);
    QFETCH(int, maxRows);
    QFETCH(QString, corner);
    TestEnv env;
    Form form;
    gDesignFlag = designFlag;
    form.grid->setRowHeadersShow(rowHeaders);
    // Captured before the design call, to prove the shadow colour is left alone when the design
    // flag is off.
    const quint32 shadow = form.grid->shadowColor();
    CommonSpreadDesign(form.grid, lockedList, clearRows, true, rowMode, true);
    QCOMPARE(form.grid->operationMode(), operationMode);
    QCOMPARE(form.grid->editModePermanent(), !lockedList);
    QCOMPARE(form.grid->isCellLocked(2, 1), locked);
    QCOMPARE(form.grid->maxRows(), maxRows);
    QCOMPARE(form.grid->GetText(0, 0), corner);
    // The shadow colour changes only when gDesignFlag is set; the other colours and settings below
    // apply in every row.
    QCOMPARE(form.grid->shadowColor(), designFlag ? 12180665u : shadow);
    QCOMPARE(form.grid->userColAction(), 1);
    QCOMPARE(form.grid->selBackColor(), 12254974u);
    // The starting values differ from every expected value, so a call that writes nothing fails
    // the comparison.
    quint32 oddBack = 0, oddFore = 1, evenBack = 0, evenFore = 1;
    form.grid->GetOddEvenRowColor(&oddBack, &oddFore, &evenBack, &evenFore);
    QCOMPARE(QList<quint32>({oddBack, oddFore, evenBack, evenFore}),
             QList<quint32>({16777215, 0, 16513523, 0}));
    // Applying the design must never show a message box.
    QVERIFY(env.ui.boxes.isEmpty());
}

void TestSpreadToolkit::deletesRows()
{
    TestEnv env;
    Form form;
    form.grid->SetActiveCell(1, 3);
    // -2 asks for the active row; row is an in/out parameter that receives the row actually
    // deleted.
    int row = -2;
    QVERIFY(DeleteSpreadRow(form.grid, row, true, true));
    // Active row 3 was deleted, so the rows below moved up and row count drops from 6 to 5;
    // exactly one notice is shown.
    QCOMPARE(row, 3);
    QCOMPARE(form.grid->GetText(1, 3), QStringLiteral("r4c1"));
    QCOMPARE(form.grid->maxRows(), 5);
    QCOMPARE(env.ui.notices, QStringList{"자료를 삭제하였습니다."});

    // Without fitting, the size stays and a blank row comes at the end.
    row = 1;
    // With both flags false, the grid keeps 5 rows, the last becomes blank, and no further notice
    // is added.
    QVERIFY(DeleteSpreadRow(form.grid, row, false, false));
    QCOMPARE(form.grid->maxRows(), 5);
    QCOMPARE(form.grid->GetText(1, 5), QString());
    QCOMPARE(env.ui.notices.size(), 1);

    // Row 0 is the header and an empty grid has no active row: nothing is deleted or said.
    for (int bad : {0, 6, -5}) {
        row = bad;
        // Each of the header row 0, the now-missing row 6 and another negative value is rejected.
        QVERIFY(!DeleteSpreadRow(form.grid, row, true, true));
    }
    QCOMPARE(form.grid->GetText(1, 0), QStringLiteral("제목1"));
    // A grid with no data rows has no active row, so -2 resolves to 0 and the delete fails without
    // touching the header.
    Form empty(0);
    row = -2;
    QVERIFY(!DeleteSpreadRow(empty.grid, row, true, true));
    QCOMPARE(row, 0);
    QCOMPARE(empty.grid->GetText(2, 0), QStringLiteral("제목2"));
    // Failed deletes add no notice, so the count is still the single one from the first delete.
    QCOMPARE(env.ui.notices.size(), 1);
}

void TestSpreadToolkit::hidesColumns()
{
    Form form;
    form.grid->setCol(3);
    SetColHidden(form.grid, 2, true);
    QVERIFY(form.grid->isColHidden(2));
    // Hiding a column leaves the current column where it was.
    QCOMPARE(form.grid->col(), 3);
    SetColHidden(form.grid, 2, false);
    QVERIFY(!form.grid->isColHidden(2));
}

// The middle part of the menu depends on the flags. The key list item 05 appears only when report
// columns are also enabled. A separator precedes each group.
void TestSpreadToolkit::buildsMenu_data()
{
    QTest::addColumn<bool>("reportCols");
    QTest::addColumn<bool>("shortcutList");
    QTest::addColumn<bool>("subtotal");
    QTest::addColumn<QStringList>("middle");
    QTest::newRow("main window") << false << false << true
                                 << QStringList{"-", "06【소계】숨김/보기", "07【소계만】보기/해제"};
    QTest::newRow("key list needs report columns") << false << true << false << QStringList{};
    QTest::newRow("report columns") << true << false << false << QStringList{"-", "04【보고서】용 칼럼 설정"};
    QTest::newRow("everything") << true << true << true
                                << QStringList{"-",
                                               "04【보고서】용 칼럼 설정",
                                               "-",
                                               "05시트내 【단축키】 목록",
                                               "-",
                                               "06【소계】숨김/보기",
                                               "07【소계만】보기/해제"};
}

void TestSpreadToolkit::buildsMenu()
{
    QFETCH(bool, reportCols);
    QFETCH(bool, shortcutList);
    QFETCH(bool, subtotal);
    QFETCH(QStringList, middle);
    TestEnv env;
    Form form;
    // No menu answer is queued, so the menu is dismissed without a command.
    ShowSpreadPopupMenu(&form.widget, form.grid, reportCols, QString(), shortcutList, subtotal);
    QCOMPARE(env.ui.menus.size(), 1);
    QStringList shown;
    for (const MenuItem &item : env.ui.menus[0])
        shown << itemText(item);
    // Items 01 to 03 and the closing item 00 appear in every case around the variable middle.
    const QStringList expected = QStringList{"01그리드 【줄높이】변경", "02【글자크기】       변경", "-",
                                             "03폼 및 그리드 설정【초기화】"} +
                                 middle + QStringList{"-", "00메    뉴      닫    기"};
    QCOMPARE(shown, expected);
    QCOMPARE(form.grid->isRowHidden(1), false); // a dismissed menu does nothing
}

// Out-of-range answers (below 8 or above 100) are asked again, while an empty answer or Cancel
// ends with nothing changed. 0 and non-numbers are stored but leave the height alone. Retyping the
// proposed value changes nothing and writes no file. "20px" applies its leading number 20 but is
// stored as typed.
void TestSpreadToolkit::changesRowHeight_data()
{
    QTest::addColumn<QStringList>("answers"); // "=" stands for the proposed value, "<cancel>" for Cancel
    QTest::addColumn<int>("prompts");
    QTest::addColumn<double>("height");     // 0: unchanged
    QTest::addColumn<QByteArray>("stored"); // "" : no file
    QTest::newRow("out of range, then empty") << QStringList{"7", "150", ""} << 3 << 0.0 << QByteArray();
    QTest::newRow("cancel") << QStringList{"<cancel>"} << 1 << 0.0 << QByteArray();
    QTest::newRow("0 stored only") << QStringList{"0"} << 1 << 0.0 << QByteArray("0");
    QTest::newRow("letters stored as typed") << QStringList{"abc"} << 1 << 0.0 << QByteArray("abc");
    QTest::newRow("proposed value") << QStringList{"="} << 1 << 0.0 << QByteArray();
    QTest::newRow("applied") << QStringList{"15"} << 1 << 15.0 << QByteArray("15");
    QTest::newRow("leading number") << QStringList{"5", "20px"} << 2 << 20.0 << QByteArray("20px");
}

void TestSpreadToolkit::changesRowHeight()
{
    QFETCH(QStringList, answers);
    QFETCH(int, prompts);
    QFETCH(double, height);
    QFETCH(QByteArray, stored);
    TestEnv env;
    Form form;
    // Row -1 reads the data rows' default height and row 0 the header's; both are restored or
    // changed together.
    const double designed = form.grid->rowHeight(-1);
    const double designedHeader = form.grid->rowHeight(0);
    for (const QString &a : answers)
        env.ui.inputAnswers.enqueue(a == "<cancel>" ? QString()
                                    : a == "="      ? QString::number(static_cast<int>(std::trunc(designed)))
                                                    : a);
    // Command 1 is the row height item.
    runMenu(env, form, 1);
    QCOMPARE(env.ui.inputPrompts.size(), prompts);
    QCOMPARE(env.ui.inputPrompts[0],
             QStringLiteral("변경할 그리드의 줄높이를 입력하세요.(입력범위: 8~100, 0:기본값)"));
    QCOMPARE(form.grid->rowHeight(-1), height ? height : designed);
    // The header is set 2 higher than the data rows, so an answer of 15 gives a header of 17.
    QCOMPARE(form.grid->rowHeight(0), height ? height + 2 : designedHeader);
    const QString path = env.path("FormIni/FrmTest.ini");
    // The file uses CRLF line ends and a section named from the grid's object name.
    QCOMPARE(readFile(path),
             stored.isEmpty() ? QByteArray() : "[spList_General]\r\nRowHeight=" + stored + "\r\n");
}

// 0 is stored without changing the font. 61 is above the limit of 60, so it is asked again and the
// next answer, 10, is applied.
void TestSpreadToolkit::changesFontSize_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("prompts");
    QTest::addColumn<double>("size"); // 0: unchanged
    QTest::newRow("0 stored only") << QStringList{"0"} << 1 << 0.0;
    QTest::newRow("61 asked again") << QStringList{"61", "10"} << 2 << 10.0;
}

void TestSpreadToolkit::changesFontSize()
{
    QFETCH(QStringList, answers);
    QFETCH(int, prompts);
    QFETCH(double, size);
    TestEnv env;
    Form form;
    // fontSize reports the current cell, so the column and row are selected before reading.
    auto fontAt = [&](int col, int row) {
        form.grid->setCol(col);
        form.grid->setRow(row);
        return form.grid->fontSize();
    };
    const double designed = fontAt(1, 1);
    const double designedHeader = fontAt(1, 0);
    for (const QString &a : answers)
        env.ui.inputAnswers.enqueue(a);
    runMenu(env, form, 2);
    QCOMPARE(env.ui.inputPrompts.size(), prompts);
    QCOMPARE(env.ui.inputPrompts[0],
             QStringLiteral("변경할 글자의 크기를 입력하세요.(입력범위: 8~60, 0:기본값)"));
    // A first data cell, the last data cell (4,6) and a header cell are all checked, to show the
    // size reaches every cell, headers included.
    QCOMPARE(fontAt(1, 1), size ? size : designed);
    QCOMPARE(fontAt(4, 6), size ? size : designed);
    QCOMPARE(fontAt(3, 0), size ? size : designedHeader);
    // The last answer is stored even when it is 0 and the font stays as designed.
    QCOMPARE(readFile(env.path("FormIni/FrmTest.ini")),
             "[spList_General]\r\nFontSize=" + answers.last().toUtf8() + "\r\n");
}

void TestSpreadToolkit::resetsLayout()
{
    TestEnv env;
    Form form;
    const QString path = env.path("FormIni/FrmTest.ini");
    // Prepares a file with both a window position section and a grid section, so a reset must
    // remove both.
    writeFile(path, "[FormPosition]\r\nLeft=15\r\n[spList_General]\r\nFontSize=12\r\n");

    // Answering No keeps the file; only the confirmation box is shown.
    env.ui.boxAnswers.enqueue(MsgButton::No);
    runMenu(env, form, 3);
    QVERIFY(QFile::exists(path));
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes[0].request.text,
             QStringLiteral("해당폼의 폼의 위치 및 크기, 그리드의 각 칸의 넓이\r\n\r\n"
                            ", 줄높이, 글자크기등이 모두 초기화 됩니다.\r\n\r\n"
                            "초기화 하시겠습니까?"));
    QCOMPARE(env.ui.boxes[0].request.defaultButton, MsgButton::Yes);

    // Clears the recorded boxes so that lastBoxText refers to this run only.
    env.ui.clear();
    runMenu(env, form, 3); // no queued answer: the default, Yes
    QVERIFY(!QFile::exists(path));
    QCOMPARE(env.ui.lastBoxText(),
             QStringLiteral("초기화를 완료하였습니다.\r\n\r\n"
                            "현재창을 닫고 다시 열어 주셔야 초기화된 형태가 제대로 보여집니다."));

    // Closing the moved window afterwards writes its position only.
    form.widget.show();
    // After the reset, saving writes the window position again but no grid section.
    QVERIFY(SaveFormIni(&form.widget));
    QVERIFY(readFile(path).startsWith("[FormPosition]\r\nWindowState=0\r\nLeft="));
    QVERIFY(!readFile(path).contains("spList"));

    // A file that cannot be deleted: the error box and no word of success.
    QVERIFY(QFile::remove(path));
    // The ini path becomes a directory holding a file, so deleting it fails.
    writeFile(path + "/inside", "x");
    env.ui.clear();
    runMenu(env, form, 3);
    // The confirmation and the error box are shown, with no completion message.
    QCOMPARE(env.ui.boxes.size(), 2);
    QVERIFY(env.ui.lastBoxText().endsWith(") in procedure DelFormIni of Module modFormIni"));
}

// With rows 3 and 6 tagged, 06 hides the tagged rows and 07 hides the untagged ones. A second run
// of the same command shows every row again, including rows hidden earlier with Ctrl+E. Without
// tags, 06 hides nothing and 07 hides all rows.
void TestSpreadToolkit::togglesSubtotals_data()
{
    QTest::addColumn<QList<int>>("tagged");
    QTest::addColumn<QList<int>>("hiddenFirst"); // rows Ctrl+E hid before
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QStringList>("hiddenAfter"); // after each command
    const QList<int> none;
    QTest::newRow("06 twice") << QList<int>{3, 6} << none << QList<int>{6, 6} << QStringList{"3,6", ""};
    QTest::newRow("07 twice") << QList<int>{3, 6} << none << QList<int>{7, 7} << QStringList{"1,2,4,5", ""};
    QTest::newRow("no tags: 06 nothing") << none << none << QList<int>{6} << QStringList{""};
    QTest::newRow("no tags: 07 all") << none << none << QList<int>{7, 7} << QStringList{"1,2,3,4,5,6", ""};
    QTest::newRow("07 after Ctrl+E") << QList<int>{3, 6} << QList<int>{2} << QList<int>{7, 7}
                                     << QStringList{"1,2,4,5", ""};
    QTest::newRow("06 after Ctrl+E") << QList<int>{3, 6} << QList<int>{3} << QList<int>{6, 6}
                                     << QStringList{"3,6", ""};
}

void TestSpreadToolkit::togglesSubtotals()
{
    QFETCH(QList<int>, tagged);
    QFETCH(QList<int>, hiddenFirst);
    QFETCH(QList<int>, commands);
    QFETCH(QStringList, hiddenAfter);
    TestEnv env;
    Form form;
    for (int r : tagged)
        form.tag(r);
    for (int r : hiddenFirst) {
        // setRowHidden acts on the current row, so the row is selected first.
        form.grid->setRow(r);
        form.grid->setRowHidden(true);
    }
    for (int i = 0; i < commands.size(); ++i) {
        runMenu(env, form, commands[i]);
        // Each command's result is compared with its own entry in hiddenAfter, in order.
        QCOMPARE(form.hiddenRows(), hiddenAfter[i]);
    }
}

void TestSpreadToolkit::opensWindowsFromMenu()
{
    TestEnv env;
    Form form;
    form.widget.show();
    QStringList seen;
    // Command 4 opens the report column window. Its list is expected to hold 4 entries for this
    // 4-column grid.
    whenModalOpens<FrmSprRPTCol>([&](FrmSprRPTCol *w) {
        QVERIFY(w);
        seen << QString::number(w->findChild<QListWidget *>("List1")->count());
    });
    runMenu(env, form, 4);
    QCOMPARE(seen, QStringList{"4"});

    runMenu(env, form, 5);
    // Command 5 shows the key list as a message box rather than a window.
    QCOMPARE(env.ui.boxes.last().request.title, QStringLiteral("시트내 단축키 목록"));
}

// Ctrl+W shows the nearest hidden rows directly above and below the active row and leaves others
// hidden. From row 3 with 2, 4 and 5 hidden, only 5 stays hidden; from row 1, only row 2 is shown.
// Ctrl+Shift+E, plain E, and Ctrl+E on an empty grid change nothing.
void TestSpreadToolkit::runsCtrlKeys_data()
{
    QTest::addColumn<bool>("editable"); // the house look of an editable grid: an editor is open
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("activeRow");
    QTest::addColumn<QList<int>>("hiddenFirst");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("hiddenAfter");
    const int ctrl = Qt::ControlModifier;
    const QList<int> none;
    QTest::newRow("Ctrl+E hides the active row") << false << 6 << 3 << none << int(Qt::Key_E) << ctrl << "3";
    QTest::newRow("Ctrl+E in an editor") << true << 6 << 3 << none << int(Qt::Key_E) << ctrl << "3";
    QTest::newRow("Ctrl+E on an empty grid") << false << 0 << 0 << none << int(Qt::Key_E) << ctrl << "";
    QTest::newRow("Ctrl+W on row 1") << false << 6 << 1 << QList<int>{2, 3} << int(Qt::Key_W) << ctrl << "3";
    QTest::newRow("Ctrl+W in the middle")
        << false << 6 << 3 << QList<int>{2, 4, 5} << int(Qt::Key_W) << ctrl << "5";
    QTest::newRow("Ctrl+W on the last row")
        << false << 6 << 6 << QList<int>{4, 5} << int(Qt::Key_W) << ctrl << "4";
    QTest::newRow("Ctrl+Shift+E does nothing")
        << false << 6 << 3 << none << int(Qt::Key_E) << int(ctrl | Qt::ShiftModifier) << "";
    QTest::newRow("plain E does nothing") << false << 6 << 3 << none << int(Qt::Key_E) << 0 << "";
}

void TestSpreadToolkit::runsCtrlKeys()
{
    QFETCH(bool, editable);
    QFETCH(int, rows);
    QFETCH(int, activeRow);
    QFETCH(QList<int>, hiddenFirst);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, hiddenAfter);
    TestEnv env;
    Form form(rows);
    if (editable)
        CommonSpreadDesign(form.grid, false, false, true, true, true);
    form.widget.show();
    // Focus can only be set reliably once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&form.widget));
    form.grid->setFocus();
    if (rows)
        form.grid->SetActiveCell(2, activeRow);
    for (int r : hiddenFirst) {
        form.grid->setRow(r);
        form.grid->setRowHidden(true);
    }
    // The window's focus child is where a user's key would go; the grid is the fallback when
    // nothing in the window has focus.
    QWidget *target = form.widget.focusWidget() ? form.widget.focusWidget() : form.grid;
    if (editable)
        QVERIFY(target != form.grid && form.grid->isAncestorOf(target)); // the keys go to the editor
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form.hiddenRows(), hiddenAfter);
    // None of these keys may show a message box.
    QVERIFY(env.ui.boxes.isEmpty());
}

void TestSpreadToolkit::keyListAndFind()
{
    TestEnv env;
    Form form;
    form.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.widget));
    form.grid->SetActiveCell(1, 2);
    QLineEdit other(&form.widget); // something to take the focus while the box shows
    // Moves the focus away while the box shows, in the way a real box would take it.
    env.ui.onBox = [&](const MessageRequest &) { other.setFocus(); };
    form.grid->setFocus();
    // The window's focus child: it holds even where no window manager makes the window active.
    auto focused = [&]() -> QWidget * {
        return form.widget.focusWidget() ? form.widget.focusWidget() : form.grid;
    };
    // Ctrl+H shows the key list box, with this exact text.
    QTest::keyClick(focused(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes[0].request.title, QStringLiteral("시트내 단축키 목록"));
    QCOMPARE(env.ui.boxes[0].request.text, QStringLiteral(" - Ctrl + H : 단축키 목록보기\r\n\r\n"
                                                          " - Ctrl + F : 찾기\r\n\r\n"
                                                          " - Ctrl + E : 행숨김\r\n\r\n"
                                                          " - Ctrl + W : 행숨김 취소(아래/위행)"));
    // After the box closes, the focus is back on the grid or inside it.
    QVERIFY(focused() == form.grid || form.grid->isAncestorOf(focused()));

    int opened = 0;
    whenModalOpens<FrmFindInSpread>([&](FrmFindInSpread *w) {
        QVERIFY(w);
        ++opened;
    });
    // Ctrl+F opens the find window once; the timer queued above closes it.
    QTest::keyClick(focused(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(opened, 1);
    // Ctrl+Shift+F is no find.
    QTest::keyClick(focused(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(opened, 1);
    // No modal window remains open afterwards.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestSpreadToolkit::ctrlKeyInAnEditorRunsOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+F, a modal window") << int(Qt::Key_F);
    QTest::newRow("Ctrl+H, a box") << int(Qt::Key_H);
}

// An open editor has the focus. The window or box takes the focus away from the editor, and the
// key must still run once.
void TestSpreadToolkit::ctrlKeyInAnEditorRunsOnce()
{
    // The window or box takes the focus from the open editor; the key must still run once.
    QFETCH(int, key);
    TestEnv env;
    Form form;
    CommonSpreadDesign(form.grid, false, false, true, true, true);
    QLineEdit other(&form.widget);
    env.ui.onBox = [&](const MessageRequest &) { other.setFocus(); };
    form.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.widget));
    form.grid->setFocus();
    form.grid->SetActiveCell(2, 3);
    QWidget *editor = form.widget.focusWidget();
    QVERIFY(editor && editor != form.grid && form.grid->isAncestorOf(editor));
    int opened = 0;
    // Closes every find window that opens, so that a second one shows in the count.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *w = qobject_cast<FrmFindInSpread *>(QApplication::activeModalWidget())) {
            ++opened;
            w->reject();
        }
    });
    closer.start(20);
    QTest::keyClick(editor, Qt::Key(key), Qt::ControlModifier);
    // Runs any pending events, so a second run of the key would be counted before the checks.
    QApplication::processEvents();
    if (key == Qt::Key_F)
        QCOMPARE(opened, 1);
    else
        QCOMPARE(env.ui.boxes.size(), 1);
    QVERIFY(!QApplication::activeModalWidget());
    // The next key still reaches the toolkit.
    QTest::keyClick(form.grid, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(form.hiddenRows(), QString("3"));
}

// QTEST_MAIN creates the QApplication and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSpreadToolkit)
#include "tst_spreadtoolkit.moc"
