/*
 * Tests the functions that keep a window's position and its grid's settings in an INI file named
 * after the window's object name in a FormIni folder: LoadFormIni, SaveFormIni, SaveSpreadIni_Gn,
 * SaveSpreadColWidth and DelFormIni. Each test takes its paths from a TestEnv and reads the
 * message boxes it recorded from env.ui.boxes. It then builds a Form whose window and FpSpread
 * grid have fixed designed geometry. Files are written and read back as raw bytes, so the CRLF
 * layout, section names and values must match exactly. Positions and sizes are stored at 15 units
 * per pixel, and every failure must show exactly one box naming its procedure.
 */
#include "formini.h"
#include "fonts.h"
#include "fpspread.h"
#include "spreadmodel.h"
#include "filesizelimit.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// A window with one grid, as the program's windows have.
struct Form
{
    // The name becomes the file's base name, so FrmTest gives FormIni/FrmTest.ini, and the grid's
    // name spList prefixes its sections. The 400x300 size at 100,80 is what tests expect back
    // whenever a file leaves a value alone, and the 10 columns are what a width beyond them is
    // checked against.
    explicit Form(const QString &name = QStringLiteral("FrmTest"))
    {
        widget.setObjectName(name);
        widget.setGeometry(100, 80, 400, 300);
        grid = new FpSpread(&widget);
        grid->setObjectName(QStringLiteral("spList"));
        grid->setGeometry(10, 10, 380, 280);
        grid->setMaxCols(10);
        grid->setMaxRows(5);
    }
    QWidget widget;
    FpSpread *grid;
};

// Makes the parent folders first so a file can be placed in a FormIni folder that does not exist
// yet. QVERIFY in a void helper only returns from the helper, so the calling test goes on after a
// failed open.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An empty array stands for a missing or unreadable file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// fontSize() answers for the grid's current cell, so the cell is moved first. restoresGrid reads
// row 0 as the header.
double fontSizeAt(FpSpread *grid, int col, int row)
{
    grid->setCol(col);
    grid->setRow(row);
    return grid->fontSize();
}

} // namespace

class TestFormIni : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::installSubstitutions(); }
    void noFileTouchesNothing();
    void savesExactBytesAndRestoresWithoutDrift();
    void maximisedKeepsNormalBounds();
    void hiddenOrMinimisedWritesNothing();
    void restoresWindow_data();
    void restoresWindow();
    void posOnlyStillRestoresGrids();
    void restoresGrid_data();
    void restoresGrid();
    void refusesUnsafeNames_data();
    void refusesUnsafeNames();
    void reportsFailedWrites();
    void keepsValuesOnOneLine();
    void savesColumnWidthOnlyWhenVisible();
    void deletesFile();
};

// With no file, loading must leave the window's bounds, a column width and rowHeight(-1) as built.
// It must also create no FormIni folder and show no box.
void TestFormIni::noFileTouchesNothing()
{
    TestEnv env;
    Form b;
    const double width = b.grid->colWidth(1);
    const double height = b.grid->rowHeight(-1);
    LoadFormIni(&b.widget, false, QString());
    QCOMPARE(QRect(b.widget.pos(), b.widget.size()), QRect(100, 80, 400, 300));
    QCOMPARE(b.grid->colWidth(1), width);
    QCOMPARE(b.grid->rowHeight(-1), height);
    QVERIFY(!QFile::exists(env.path("FormIni")));
    QVERIFY(env.ui.boxes.isEmpty());
}

void TestFormIni::savesExactBytesAndRestoresWithoutDrift()
{
    TestEnv env;
    Form a;
    // The window is shown and exposed before saving, since SaveFormIni writes nothing for a hidden
    // window.
    a.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a.widget));
    // The expected Left and Top are taken from pos() after the move, as the window system may
    // still place the window elsewhere.
    a.widget.move(100, 80);
    QVERIFY(SaveFormIni(&a.widget));
    const QString path = env.path("FormIni/FrmTest.ini");
    const QByteArray first = readFile(path);
    // Values are pixels times 15: 400x300 gives Width=6000 and Height=4500, and a position of
    // 100,80 would give Left=1500 and Top=1200.
    QCOMPARE(
        first,
        QByteArray("[FormPosition]\r\nWindowState=0\r\nLeft=%1\r\nTop=%2\r\nWidth=6000\r\nHeight=4500\r\n")
            .replace("%1", QByteArray::number(a.widget.pos().x() * 15))
            .replace("%2", QByteArray::number(a.widget.pos().y() * 15)));

    // Restoring and saving again several times gives the same file: the window does not walk.
    for (int run = 0; run < 3; ++run) {
        // Each run starts from a different geometry, so a match shows that the file placed the
        // window.
        Form b;
        b.widget.setGeometry(50, 60, 200, 150);
        LoadFormIni(&b.widget, false, QString());
        b.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.widget));
        QCOMPARE(b.widget.pos(), a.widget.pos());
        QCOMPARE(b.widget.size(), QSize(400, 300));
        QVERIFY(SaveFormIni(&b.widget));
        // Byte-equal files after each load and save prove the two agree, so the window does not
        // shift by a frame offset on every round trip.
        QCOMPARE(readFile(path), first);
    }
    QVERIFY(env.ui.boxes.isEmpty());
}

void TestFormIni::maximisedKeepsNormalBounds()
{
    TestEnv env;
    const QString path = env.path("FormIni/FrmTest.ini");
    // The file holds normal bounds of 100,80 and 400x300. Saving while maximised must write
    // WindowState=2 and keep these bounds instead of the maximised size.
    writeFile(path,
              "[FormPosition]\r\nWindowState=0\r\nLeft=1500\r\nTop=1200\r\nWidth=6000\r\nHeight=4500\r\n");
    Form a;
    a.widget.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&a.widget));
    QVERIFY(SaveFormIni(&a.widget));
    QCOMPARE(
        readFile(path),
        QByteArray(
            "[FormPosition]\r\nWindowState=2\r\nLeft=1500\r\nTop=1200\r\nWidth=6000\r\nHeight=4500\r\n"));

    Form b;
    b.widget.setGeometry(50, 60, 200, 150);
    // WindowState=2 makes the load maximise the window. showNormal must then bring back the stored
    // bounds: 1500/15 and 1200/15 give 100,80.
    LoadFormIni(&b.widget, false, QString());
    QVERIFY(b.widget.windowState() & Qt::WindowMaximized);
    b.widget.show();
    b.widget.showNormal();
    // QTRY_COMPARE waits, because the window system applies the normal size later.
    QTRY_COMPARE(b.widget.size(), QSize(400, 300));
    QCOMPARE(b.widget.pos(), QPoint(100, 80));
}

void TestFormIni::hiddenOrMinimisedWritesNothing()
{
    TestEnv env;
    Form hidden;
    // Both saves report success yet must leave no file: a hidden or minimised window is treated as
    // nothing to save, not as an error.
    QVERIFY(SaveFormIni(&hidden.widget));
    Form minimised;
    minimised.widget.showMinimized();
    QVERIFY(SaveFormIni(&minimised.widget));
    QVERIFY(!QFile::exists(env.path("FormIni/FrmTest.ini")));
    QVERIFY(env.ui.boxes.isEmpty());
}

void TestFormIni::restoresWindow_data()
{
    // The primary screen's available area is where an off-screen or oversized window must be
    // brought back to.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<QRect>("expected"); // a null field: "wherever, but on the screen"
    // 3000, 1500, 4500 and 3000 divided by 15 give 200, 100, 300 and 200.
    QTest::newRow("applied") << QByteArray("Left=3000\r\nTop=1500\r\nWidth=4500\r\nHeight=3000")
                             << QRect(200, 100, 300, 200);
    // Left=0 and a negative Top are both ignored, so only values above zero move the window.
    QTest::newRow("left 0, top below 0 kept") << QByteArray("Left=0\r\nTop=-300") << QRect(100, 80, 400, 300);
    QTest::newRow("no number") << QByteArray("Left=abc\r\nTop=\r\nWidth=x1") << QRect(100, 80, 400, 300);
    // Width=0 and Height=-15 are ignored like a position of 0 or below.
    QTest::newRow("size 0 or below kept") << QByteArray("Width=0\r\nHeight=-15") << QRect(100, 80, 400, 300);
    // Width=15 and Height=30 are 1 and 2 pixels. The window grows to 100x50 instead.
    QTest::newRow("tiny size grows") << QByteArray("Width=15\r\nHeight=30") << QRect(100, 80, 100, 50);
    // WindowState=1 is not restored: the window stays normal and only the width applies (4500/15 =
    // 300).
    QTest::newRow("minimised comes back normal")
        << QByteArray("WindowState=1\r\nWidth=4500") << QRect(100, 80, 300, 300);
    // 150000/15 is 10000 pixels, off the screen. The window is pulled back so its right and bottom
    // edges meet those of the available area.
    QTest::newRow("off every screen") << QByteArray("Left=150000\r\nTop=150000")
                                      << QRect(avail.right() + 1 - 400, avail.bottom() + 1 - 300, 400, 300);
    // Left and Top of 15 are 1 pixel and are kept, while the size is cut to the available area.
    QTest::newRow("larger than the screen")
        << QByteArray("Left=15\r\nTop=15\r\nWidth=300000\r\nHeight=300000")
        << QRect(QPoint(1, 1), avail.size());
}

void TestFormIni::restoresWindow()
{
    QFETCH(QByteArray, position);
    QFETCH(QRect, expected);
    TestEnv env;
    // Only the section header and the closing CRLF are added, so each row holds just its keys.
    writeFile(env.path("FormIni/FrmTest.ini"), "[FormPosition]\r\n" + position + "\r\n");
    Form b;
    LoadFormIni(&b.widget, false, QString());
    // No row may leave the window minimised or maximised.
    QVERIFY(!(b.widget.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
    QCOMPARE(QRect(b.widget.pos(), b.widget.size()), expected);
    QVERIFY(env.ui.boxes.isEmpty());
}

void TestFormIni::posOnlyStillRestoresGrids()
{
    TestEnv env;
    writeFile(env.path("FormIni/FrmTest.ini"),
              "[FormPosition]\r\nWindowState=2\r\nLeft=3000\r\nTop=1500\r\n"
              "Width=4500\r\nHeight=3000\r\n[spList_General]\r\nRowHeight=20\r\n");
    Form b;
    // With true as the second argument, Left and Top apply (200,100) while the designed size stays
    // and WindowState=2 is ignored. The grid's section is still read.
    LoadFormIni(&b.widget, true, QString());
    QCOMPARE(QRect(b.widget.pos(), b.widget.size()), QRect(200, 100, 400, 300));
    QVERIFY(!(b.widget.windowState() & Qt::WindowMaximized));
    QCOMPARE(b.grid->rowHeight(-1), 20.0);
    // The header row gets the body height plus 2, so 20 gives 22.
    QCOMPARE(b.grid->rowHeight(0), 22.0);
}

void TestFormIni::restoresGrid_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<QByteArray>("widths");
    QTest::addColumn<double>("fontSize");  // 0: the designed size stays
    QTest::addColumn<double>("rowHeight"); // 0: the designed height stays
    QTest::addColumn<double>("width3");    // 0: the designed width stays
    QTest::newRow("all applied") << QByteArray("FontSize=12\r\nRowHeight=20") << QByteArray("3=15") << 12.0
                                 << 20.0 << 15.0;
    QTest::newRow("font 0 and no height") << QByteArray("FontSize=0") << QByteArray() << 0.0 << 0.0 << 0.0;
    QTest::newRow("letters") << QByteArray("FontSize=abc\r\nRowHeight=x") << QByteArray("3=abc") << 0.0 << 0.0
                             << 0.0;
    // A leading number is taken and the rest dropped, so 12abc reads as 12.
    QTest::newRow("leading number") << QByteArray("FontSize=12abc") << QByteArray() << 12.0 << 0.0 << 0.0;
    // A font size of 1000 and a row height of 50000 are both out of range and ignored.
    QTest::newRow("unusable sizes") << QByteArray("FontSize=1000\r\nRowHeight=50000") << QByteArray() << 0.0
                                    << 0.0 << 0.0;
    // Only the first nine characters of a width are read, so 12.3456789 becomes 12.345678.
    QTest::newRow("nine characters read")
        << QByteArray() << QByteArray("3=12.3456789") << 0.0 << 0.0 << 12.345678;
    QTest::newRow("huge width capped")
        << QByteArray() << QByteArray("3=2000000000") << 0.0 << 0.0 << SpreadModel::MaxColWidth;
    // Column 12 lies past the grid's 10 columns. It is ignored, and maxCols must stay 10 rather
    // than grow.
    QTest::newRow("column beyond MaxCols") << QByteArray() << QByteArray("12=20") << 0.0 << 0.0 << 0.0;
}

void TestFormIni::restoresGrid()
{
    QFETCH(QByteArray, general);
    QFETCH(QByteArray, widths);
    QFETCH(double, fontSize);
    QFETCH(double, rowHeight);
    QFETCH(double, width3);
    TestEnv env;
    writeFile(env.path("FormIni/FrmTest.ini"),
              "[spList_General]\r\n" + general + "\r\n[spList_ColsWidth]\r\n" + widths + "\r\n");
    Form b;
    // The designed values are read before loading, so a zero in a row can be compared with them.
    const double designedFont = fontSizeAt(b.grid, 1, 1);
    const double designedHeader = fontSizeAt(b.grid, 1, 0);
    const double designedHeight = b.grid->rowHeight(-1);
    const double designedHeaderHeight = b.grid->rowHeight(0);
    const double designedWidth = b.grid->colWidth(3);
    LoadFormIni(&b.widget, false, QString());
    QCOMPARE(fontSizeAt(b.grid, 1, 1), fontSize ? fontSize : designedFont);
    // Cell 4,5 shows that the font size reaches every cell, not only the current one.
    QCOMPARE(fontSizeAt(b.grid, 4, 5), fontSize ? fontSize : designedFont);
    QCOMPARE(fontSizeAt(b.grid, 1, 0), fontSize ? fontSize : designedHeader);
    QCOMPARE(b.grid->rowHeight(-1), rowHeight ? rowHeight : designedHeight);
    QCOMPARE(b.grid->rowHeight(0), rowHeight ? rowHeight + 2 : designedHeaderHeight);
    // A tolerance is used because the width read back from the grid need not equal the decimal
    // value exactly.
    QVERIFY(qAbs(b.grid->colWidth(3) - (width3 ? width3 : designedWidth)) < 1e-6);
    QCOMPARE(b.grid->maxCols(), 10);
}

void TestFormIni::refusesUnsafeNames_data()
{
    QTest::addColumn<QString>("name");
    // Each name must be refused by all four calls: empty, a parent-folder reference, a slash, a
    // dot and a blank.
    QTest::newRow("empty") << "";
    QTest::newRow("parent folder") << "..";
    QTest::newRow("slash") << "Frm/x";
    QTest::newRow("dot") << "a.b";
    QTest::newRow("blank") << "Frm Main";
}

void TestFormIni::refusesUnsafeNames()
{
    QFETCH(QString, name);
    TestEnv env;
    // x.ini sits in the home folder and must still exist afterwards. A FormIni folder must not
    // appear either.
    writeFile(env.path("x.ini"), "[FormPosition]\r\nLeft=3000\r\n");
    Form b(name);
    b.widget.show();
    const QPoint before = b.widget.pos();
    LoadFormIni(&b.widget, false, QString());
    QVERIFY(!SaveFormIni(&b.widget));
    QVERIFY(!SaveSpreadIni_Gn(&b.widget, b.grid, "FontSize", "12", QString()));
    QVERIFY(!DelFormIni(name));
    QCOMPARE(b.widget.pos(), before);
    // One box per call, in call order, each with error 52 and its own procedure name.
    const QStringList procedures{"LoadFormIni", "SaveFormIni", "SaveSpreadIni_Gn", "DelFormIni"};
    QCOMPARE(env.ui.boxes.size(), procedures.size());
    for (int i = 0; i < procedures.size(); ++i) {
        const QString text = env.ui.boxes[i].request.text;
        QVERIFY2(text.startsWith("Error 52 (") &&
                     text.endsWith(" in procedure " + procedures[i] + " of Module modFormIni"),
                 qPrintable(text));
    }
    QVERIFY(QFile::exists(env.path("x.ini")));
    QVERIFY(!QFile::exists(env.path("FormIni")));
}

void TestFormIni::reportsFailedWrites()
{
    TestEnv env;
    Form a;
    a.widget.show();
    const QString path = env.path("FormIni/FrmTest.ini");

    // A full disk: the old file stays and the box says so.
    writeFile(path, "[spList_General]\r\nFontSize=9\r\n");
    bool saved = false;
    {
        // The limit lasts only for this block. The new file needs more than 16 bytes, so the save
        // fails and must leave the old bytes in place.
        FileSizeLimit fullDisk(16);
        saved = SaveSpreadIni_Gn(&a.widget, a.grid, "RowHeight", "20", QString());
    }
    QVERIFY(!saved);
    QCOMPARE(readFile(path), QByteArray("[spList_General]\r\nFontSize=9\r\n"));
    QVERIFY(env.ui.lastBoxText().startsWith("Error 61 ("));
    QVERIFY(env.ui.lastBoxText().endsWith(") in procedure SaveSpreadIni_Gn of Module modFormIni"));

    // No folder can be made where a file stands.
    QVERIFY(QFile::remove(path));
    // The folder is removed and a file takes its name, so making the FormIni folder fails with
    // error 75.
    QVERIFY(QDir(env.home()).rmdir("FormIni"));
    writeFile(env.path("FormIni"), "not a folder");
    QVERIFY(!SaveFormIni(&a.widget));
    QVERIFY(env.ui.lastBoxText().startsWith("Error 75 ("));
    QVERIFY(env.ui.lastBoxText().endsWith(") in procedure SaveFormIni of Module modFormIni"));
    // Exactly one box for each failed write.
    QCOMPARE(env.ui.boxes.size(), 2);
}

void TestFormIni::keepsValuesOnOneLine()
{
    TestEnv env;
    Form a;
    // Each CR and LF in a value becomes a blank, so a value cannot begin a new line or section:
    // each CRLF turns into two blanks. The window is not shown here, yet SaveSpreadIni_Gn still
    // writes.
    QVERIFY(SaveSpreadIni_Gn(&a.widget, a.grid, "FontSize", "12\r\n[FormPosition]\r\nLeft=0", QString()));
    QCOMPARE(readFile(env.path("FormIni/FrmTest.ini")),
             QByteArray("[spList_General]\r\nFontSize=12  [FormPosition]  Left=0\r\n"));
}

void TestFormIni::savesColumnWidthOnlyWhenVisible()
{
    TestEnv env;
    Form a;
    a.grid->setColWidth(2, 12.5);
    // Returns true but writes nothing while the window is hidden.
    QVERIFY(SaveSpreadColWidth(&a.widget, a.grid, 2, QString(), -1));
    QVERIFY(!QFile::exists(env.path("FormIni/FrmTest.ini")));
    a.widget.show();
    QVERIFY(SaveSpreadColWidth(&a.widget, a.grid, 2, QString(), -1));
    // Index -1 writes the spList_ColsWidth section and index 1 writes spList_1_ColsWidth. Both are
    // keyed by column number.
    QVERIFY(SaveSpreadColWidth(&a.widget, a.grid, 2, QString(), 1));
    QCOMPARE(readFile(env.path("FormIni/FrmTest.ini")),
             QByteArray("[spList_ColsWidth]\r\n2=12.5\r\n[spList_1_ColsWidth]\r\n2=12.5\r\n"));
}

void TestFormIni::deletesFile()
{
    TestEnv env;
    QVERIFY(DelFormIni("FrmTest")); // no file: nothing to do, no error
    // DelFormIni finds a file whose name differs only in case, frmtest.ini for FrmTest.
    writeFile(env.path("FormIni/frmtest.ini"), "[FormPosition]\r\n");
    QVERIFY(DelFormIni("FrmTest"));
    QVERIFY(!QFile::exists(env.path("FormIni/frmtest.ini")));
    // Something that cannot be deleted is reported.
    writeFile(env.path("FormIni/FrmTest.ini/inside"), "x");
    // A folder named FrmTest.ini with a file inside cannot be deleted, so the call fails with one
    // box.
    QVERIFY(!DelFormIni("FrmTest"));
    QVERIFY(env.ui.lastBoxText().endsWith(") in procedure DelFormIni of Module modFormIni"));
    QCOMPARE(env.ui.boxes.size(), 1);
}

QTEST_MAIN(TestFormIni)
#include "tst_formini.moc"
