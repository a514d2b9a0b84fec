/*
 * Qt Test suite that drives the print preview window, the print dialog, the page setup dialog and
 * the header and footer editor with simulated clicks, keys and emitted signals. It then checks
 * what they leave behind: the grid's print properties, the values stored under kApp and "Rpt", the
 * preview's state and the PDF pages written out. Most tests build an FpSpread with pagedGrid,
 * which also points the global gPrintSpread at it; the windows then work on that grid. Modal
 * windows block in exec(), so onModal must be scheduled before the click or call that opens them.
 * init resets the zoom and scaling globals before every test, and cleanup unpins the clock. The
 * round-trip test combines randomTable, enter, holds and prints to check that a header typed into
 * the editor is written as a code, read back into the same cells and laid out with the same text
 * and fonts.
 */
#include "cfppreview.h"
#include "clock.h"
#include "fonts.h"
#include "fpspread.h"
#include "fpspreadpreview.h"
#include "frmspprint_headerfooter.h"
#include "frmspprint_pagesetup.h"
#include "frmspprint_preview.h"
#include "frmspprint_printdlg.h"
#include "globals.h"
#include "gridprintengine.h"
#include "modspreadprint.h"
#include "pdfread.h"
#include "printcode.h"
#include "settingsstore.h"
#include "shots.h"
#include "spreadmodel.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRadioButton>
#include <QtTest>

#include <array>
#include <functional>

// The preview, the print dialog, the page setup and the header and footer editor, driven by
// keys and clicks.
class TstSpreadPrintWindows : public QObject
{
    Q_OBJECT

    static const QString kApp;

    // Tests call this before the action that prints. The returned path is where they then read the
    // printed PDF, or check that no file appeared when printing must fail.
    static QString printTo(const TestEnv &env, const QString &name)
    {
        // The file lives in the test environment's folder, so each test's output is kept apart.
        return PdfRead::printTo(env.path(name));
    }
    // A grid of `rows` rows, one row to a page, put up for printing as SpreadPreview does.
    static void pagedGrid(FpSpread &g, int rows, int rowsPerPage = 1)
    {
        // Two columns only, so column 1 can later be merged and the preview's own page column
        // shows up as a third.
        g.setMaxCols(2);
        g.setMaxRows(rows);
        // Rows and columns are 1-based. Each cell's text names its place, for example row 2 column
        // 1 holds "r2c1", so a PDF's text shows which cells were printed.
        for (int r = 1; r <= rows; ++r) {
            g.SetText(1, r, QStringLiteral("r%1c1").arg(r));
            g.SetText(2, r, QStringLiteral("r%1c2").arg(r));
        }
        // The tests rely on a height of 409 giving one row per page and 300 giving two rows per
        // page. For example, five rows at 300 paginate as rows 1-2, 3-4 and 5.
        g.setRowHeight(-1, rowsPerPage == 1 ? 409 : 300);
        // Row 0 is the column header row. Its height of 12.75 is the figure pageSetupAsksTheEngine
        // counts against the room left by the margins.
        g.setRowHeight(0, 12.75);
        // Same title, margins and flags that printFromThePreview passes to SpreadPreview, so the
        // grid is prepared as that entry point prepares it.
        ApplyPrintSettings(&g, "제목", "", "", 1, 0.25, 0.25, 0.5, 0.5, false, "");
        // Clears any header the call above left, so page content is only the rows unless a test
        // sets its own header.
        g.setPrintHeader(QString());
        // The windows find the grid through this global. It points at the caller's local grid, so
        // it is only meaningful during that test.
        gPrintSpread = &g;
    }
    // Clicks the centre of button column col on row 1 of the preview's button bar. Subtracting 1
    // from the 1-based spread column gives the 0-based model column.
    static void clickBar(FrmSPPrint_Preview &f, int col)
    {
        FpSpread *b = f.fpSpread1;
        // Row 0 of the model is spread row 1, the only row the bar uses.
        const QRect r = b->visualRect(b->spreadModel()->index(0, col - 1));
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, r.center());
    }
    // A greyed button is a locked cell. Reading it means first moving the bar's active cell to
    // that button, so this also changes the bar's current cell.
    static bool greyed(FrmSPPrint_Preview &f, int col)
    {
        f.fpSpread1->setCol(col);
        f.fpSpread1->setRow(1);
        return f.fpSpread1->lock();
    }
    // Runs `act` on the modal window named `name` once it is up (from inside exec()).
    static void onModal(const QString &name, std::function<void(QWidget *)> act)
    {
        // Allocated on the heap and removed with deleteLater from inside its own slot. The caller
        // returns straight into a blocking exec(), so the timer must outlive this function.
        auto *timer = new QTimer;
        // The counter is shared so that every copy of the lambda counts the same tries.
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, name, act, tries] {
            QWidget *w = QApplication::activeModalWidget();
            // Polls every 10 ms and stops after 500 tries, at least five seconds, so a window that
            // never opens does not leave the timer running. On giving up, act is not run.
            if ((w && w->objectName() == name) || ++*tries > 500) {
                timer->stop();
                timer->deleteLater();
                // Checked again because the loop can also end by running out of tries.
                if (w && w->objectName() == name)
                    act(w);
            }
        });
        // Must be started before the blocking call that opens the window, since nothing in this
        // test function runs again until exec() returns.
        timer->start(10);
    }
    // On the box or the circle: a click beside a short caption does not count.
    static void tick(QAbstractButton *b)
    {
        // QTest clicks the widget's centre by default. On a wide button with a short caption that
        // point can land on blank space, so the click goes 6 px in from the left edge, where the
        // indicator sits.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    template <typename T> static T *child(QWidget *w, const char *name)
    {
        // Looked up by object name. A missing control is logged by name, so a renamed control
        // shows up in the test output.
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }

    // One cell of the header and footer editor: its text and its font (unset name or size:
    // "no font").
    struct CellSpec
    {
        // Typed into the editor exactly as stored; it may hold code-like sequences that must come
        // back as literal text.
        QString text;
        // Empty means no font name is set on the cell, so the cell shows and prints the grid's
        // base font family.
        QString name; // "" unset
        // Zero means no size is set on the cell.
        int size = 0; // 0 unset
        // Style flags are always written to the cell, unlike name and size.
        bool bold = false, italic = false, underline = false, strike = false;
    };
    using Table = std::array<std::array<CellSpec, 3>, 9>;

    // Texts of every code letter, "/", quotes, Hangul and the page number; empty cells and lines.
    // A small table keeps to short texts in small fonts, so that it can be read off the paper.
    static Table randomTable(QRandomGenerator &rng, bool small)
    {
        // The last two pieces are the long ones. Small tables leave them out by drawing from all
        // but the last two entries, as the cell text loop below shows.
        static const QStringList pieces = {"/",
                                           "//",
                                           "\"",
                                           "/n",
                                           "/l",
                                           "/c",
                                           "/r",
                                           "/p",
                                           "/f",
                                           "/fn",
                                           "/fn\"",
                                           "/fz\"12\"",
                                           "/fb",
                                           "/fb1",
                                           "/fi0",
                                           "/fu",
                                           "/fk1",
                                           "/fs",
                                           "/fs3",
                                           "/f0",
                                           "/f5",
                                           "n",
                                           "f",
                                           "z",
                                           "0",
                                           "9",
                                           "가",
                                           "출고",
                                           " ",
                                           "<",
                                           ">",
                                           "A",
                                           "\"\"",
                                           "<Page Number>",
                                           "www.shop.kr/faq"};
        // Font names a cell may get when its name is set.
        static const QStringList names = {"굴림체", "굴림", "MS Sans Serif", "NanumGothic"};
        // Small tables draw only from the first six sizes, 1 to 12 points.
        static const int sizes[] = {1, 6, 8, 9, 10, 12, 16, 20, 24, 36, 48, 72};
        Table t;
        // Counts cells given 36 points or more. From the third such cell on, the size drops to 12.
        int large = 0; // big sizes on few lines, so the header fits the page
        for (auto &row : t) {
            // A line is left empty with odds of 1 in 4.
            if (rng.bounded(4) == 0)
                continue; // an empty line
            for (CellSpec &cell : row) {
                // Each cell on a used line is left empty with odds of 2 in 5.
                if (rng.bounded(5) < 2)
                    continue;
                // Name and size are each set with odds of 7 in 10, so unset fonts are exercised as
                // well.
                if (rng.bounded(10) < 7)
                    cell.name = names[rng.bounded(int(names.size()))];
                if (rng.bounded(10) < 7) {
                    cell.size = sizes[rng.bounded(small ? 6 : int(std::size(sizes)))];
                    if (cell.size >= 36 && ++large > 2)
                        cell.size = 12;
                }
                // One piece for big fonts or small tables, otherwise 1 to 3 pieces joined. For
                // example, a 48-point cell always gets a single piece.
                const int count = 1 + rng.bounded(cell.size >= 36 || small ? 1 : 3);
                for (int i = 0; i < count; ++i)
                    cell.text += pieces[rng.bounded(int(pieces.size()) - (small ? 2 : 0))];
                // A value from 0 to 15 whose four bits give the four styles independently. For
                // example, 5 means bold and underline.
                const int flags = rng.bounded(16);
                cell.bold = flags & 1;
                cell.italic = flags & 2;
                cell.underline = flags & 4;
                cell.strike = flags & 8;
            }
        }
        return t;
    }
    // What a cell prints on page 1.
    static QString shown(const CellSpec &cell)
    {
        // Replaces PrintCode::PageNumberToken with "1", the number page 1 prints; all other text
        // is unchanged.
        QString text = cell.text;
        return text.replace(QString::fromUtf16(PrintCode::PageNumberToken), "1");
    }
    static int lastLine(const Table &t)
    {
        int last = 0;
        for (int r = 0; r < 9; ++r)
            for (const CellSpec &cell : t[size_t(r)])
                if (!cell.text.isEmpty())
                    last = r + 1;
        return last;
    }
    // The editor's cells as the user leaves them: typed texts, fonts from the font dialog.
    static void enter(FrmSPPrint_HeaderFooter &d, const Table &t)
    {
        // Reading an empty code first clears the texts and fonts left by the previous table.
        d.GetHeaderDetail(QString()); // a clean editor
        FpSpread *s = d.fpSpread1;
        for (int r = 1; r <= 9; ++r)
            for (int k = 0; k < 3; ++k) {
                const CellSpec &cell = t[size_t(r - 1)][size_t(k)];
                // Text cells sit in columns 1, 3 and 5, with font buttons between them, so k = 0,
                // 1, 2 maps to columns 1, 3, 5.
                const int col = 1 + 2 * k;
                // Every cell gets its text, even an empty one, so text from a previous table never
                // survives.
                s->SetText(col, r, cell.text);
                // Empty cells get no font, which matches holds and prints skipping the font of
                // empty cells.
                if (cell.text.isEmpty())
                    continue;
                // The font setters act on the active cell, so the cell is made current first.
                s->setCol(col);
                s->setRow(r);
                // Name and size are set only when the spec has them, so an unset font stays unset
                // on the cell rather than being copied from the base font.
                if (!cell.name.isEmpty())
                    s->setFontName(cell.name);
                if (cell.size > 0)
                    s->setFontSize(cell.size);
                // Style flags are set every time, so a style left on the cell by an earlier table
                // is switched off.
                s->setFontBold(cell.bold);
                s->setFontItalic(cell.italic);
                s->setFontUnderline(cell.underline);
                s->setFontStrikethru(cell.strike);
            }
    }
    // "" when the editor holds the table, else what differs.
    static QString holds(FrmSPPrint_HeaderFooter &d, const Table &t)
    {
        FpSpread *s = d.fpSpread1;
        const SpreadModel *m = s->spreadModel();
        // A table always has 9 lines. A different row count means the code read back had a
        // different number of line breaks.
        if (s->maxRows() != 9)
            return QString("%1 lines").arg(s->maxRows());
        for (int r = 1; r <= 9; ++r)
            for (int k = 0; k < 3; ++k) {
                const CellSpec &cell = t[size_t(r - 1)][size_t(k)];
                const int col = 1 + 2 * k;
                const QString where = QString("line %1 column %2: ").arg(r).arg(col);
                // Text is compared for every cell; the font only for cells with text.
                if (s->GetText(col, r) != cell.text)
                    return where + s->GetText(col, r) + " for " + cell.text;
                if (cell.text.isEmpty())
                    continue;
                const QFont f = s->cellFont(col, r);
                // Whether the attribute is stored on the cell itself, as opposed to inherited.
                // This separates "no font name" from a name that happens to equal the base font's.
                const bool hasName = m->attr(SpreadModel::AttrFontName, col, r).isValid();
                const bool hasSize = m->attr(SpreadModel::AttrFontSize, col, r).isValid();
                // Fails if the name is present when the spec has none, or the reverse, or if both
                // are present and the families differ.
                if (hasName != !cell.name.isEmpty() || (hasName && f.family() != cell.name))
                    return where + "name " + (hasName ? f.family() : "none") + " for " + cell.name;
                // Same rule for the size, reporting 0 for an absent size. For example, an unset
                // size read back as 12 is reported as "size 12 for 0".
                if (hasSize != (cell.size > 0) || (hasSize && f.pointSizeF() != cell.size))
                    return where + QString("size %1 for %2").arg(hasSize ? f.pointSizeF() : 0).arg(cell.size);
                // The four style flags must match exactly.
                if (f.bold() != cell.bold || f.italic() != cell.italic || f.underline() != cell.underline ||
                    f.strikeOut() != cell.strike)
                    return where + "style";
            }
        return QString();
    }
    // "" when the printout's header lines hold the table, else what differs.
    static QString prints(const GridPageLayout &l, const Table &t, const QFont &base)
    {
        // A layout that could not be made reports its reason first.
        if (!l.problem.isEmpty())
            return l.problem;
        // The layout has one header line for each line up to lastLine. Trailing empty lines
        // produce nothing, while empty lines in between do.
        if (l.header.size() != lastLine(t))
            return QString("%1 lines for %2").arg(l.header.size()).arg(lastLine(t));
        for (int r = 0; r < lastLine(t); ++r)
            for (int k = 0; k < 3; ++k) {
                const CellSpec &cell = t[size_t(r)][size_t(k)];
                // Unset name or size in CodeFont are resolved against the grid's base font by
                // toFont. Every run of the segment must carry that resolved font.
                PrintCode::CodeFont code{cell.name,   cell.size,      cell.bold,
                                         cell.italic, cell.underline, cell.strike};
                const QFont font = code.toFont(base);
                QString text;
                for (const PrintCode::Run &run : l.header[r].segments[k]) {
                    // Page-number runs are turned back into the token, so the joined text can be
                    // compared with what was typed.
                    text += run.pageNumber ? QString::fromUtf16(PrintCode::PageNumberToken) : run.text;
                    if (run.font != font)
                        return QString("line %1 segment %2: font").arg(r + 1).arg(k);
                }
                if (text != cell.text)
                    return QString("line %1 segment %2: %3 for %4").arg(r + 1).arg(k).arg(text, cell.text);
            }
        return QString();
    }

private slots:
    void initTestCase()
    {
        // Font substitutions are installed once, so names such as 굴림체 resolve the same way in
        // every test.
        Fonts::installSubstitutions();
        gPrintAppName = QStringLiteral("Ondrix");
        gAppName = QStringLiteral("Ondrix");
    }
    void init()
    {
        // Reset before every test because tests change these globals. For example, pageSetup
        // leaves gPrintZoomType at 13, and 8 is the zoom the data rows call page height.
        gPrintRegKey = QStringLiteral("Rpt");
        gPrintScaling = 1;
        gPrintZoomType = 8;
    }
    // footerSurvivesTheEditor pins the clock; an invalid QDateTime unpins it again.
    void cleanup() { Clock::pin(QDateTime()); }

    void nextAndPreviousPage_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("zoom");
        // Each character is one click on the preview's bar.
        QTest::addColumn<QString>("clicks");     // N next, P previous
        QTest::addColumn<QList<int>>("visited"); // the current page after each click
        QTest::addColumn<QString>("label");      // after the last click
        // With one page both buttons are greyed, so neither click moves.
        QTest::newRow("one page") << 1 << 8 << "NP" << QList<int>{1, 1} << "Page 1 of 1";
        // Four pages a screen over ten pages: Next goes 1, 5, 9 and stops at 9 because 9 + 4 - 1
        // reaches 10. Previous goes 9, 5, 1 and stays at 1.
        QTest::newRow("ten pages, four a screen")
            << 10 << 12 << "NNNPPP" << QList<int>{5, 9, 9, 5, 1, 1} << "Page 1 of 10";
        // Three pages fit on one four-page screen, so Next is greyed from the start.
        QTest::newRow("three pages, four a screen") << 3 << 12 << "N" << QList<int>{1} << "Page 1 of 3";
        // Two pages a screen over five pages: 1, 3, 5, stays at 5, then Previous to 3.
        QTest::newRow("five pages, two a screen")
            << 5 << 10 << "NNNP" << QList<int>{3, 5, 5, 3} << "Page 3 of 5";
    }
    void nextAndPreviousPage()
    {
        QFETCH(int, pages);
        QFETCH(int, zoom);
        QFETCH(QString, clicks);
        QFETCH(QList<int>, visited);
        TestEnv env;
        FpSpread g;
        pagedGrid(g, pages);
        gPrintZoomType = zoom;
        FrmSPPrint_Preview f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        FpSpreadPreview *v = f.fpSpreadPreview1;
        // One row per page, so the page count equals the row count.
        QCOMPARE(v->pageCount(), pages);
        QVERIFY(greyed(f, FrmSPPrint_Preview::ColPrevious));
        // Next is greyed from the start only when every page already fits on the first screen.
        QCOMPARE(greyed(f, FrmSPPrint_Preview::ColNext), pages <= v->pagesPerScreen());
        for (int i = 0; i < clicks.size(); ++i) {
            clickBar(f, clicks[i] == 'N' ? FrmSPPrint_Preview::ColNext : FrmSPPrint_Preview::ColPrevious);
            QCOMPARE(v->pageCurrent(), visited[i]);
            // Next is greyed once the screen shows the last page, for example page 9 with four a
            // screen: 9 + 4 - 1 = 12, which is at least 10.
            QCOMPARE(greyed(f, FrmSPPrint_Preview::ColNext),
                     v->pageCurrent() + v->pagesPerScreen() - 1 >= pages);
            QCOMPARE(greyed(f, FrmSPPrint_Preview::ColPrevious), v->pageCurrent() == 1);
        }
        QTEST(f.fpSpread1->GetText(FrmSPPrint_Preview::ColPage, 1), "label");
        // The tip: a greyed button has none, a live one its caption.
        QString tip;
        bool show = true;
        // Emitted directly, as the bar would when a tip is asked for. show starts true, so false
        // can only come from the handler.
        emit f.fpSpread1->TextTipFetch(FrmSPPrint_Preview::ColPrevious, 1, &tip, &show);
        QCOMPARE(show, v->pageCurrent() > 1);
        emit f.fpSpread1->TextTipFetch(FrmSPPrint_Preview::ColClose, 1, &tip, &show);
        QVERIFY(show);
        QCOMPARE(tip, QString("Close"));
        // The print engine's current page follows the preview's.
        QCOMPARE(GridPrintEngine::instance()->currentPage(), v->pageCurrent());
    }

    // Whatever the view, the first press of Zoom shows the page at another size, and the second
    // brings the first picture back.
    void zoomChangesThePicture_data()
    {
        QTest::addColumn<int>("zoom");
        // An empty size leaves the window in the maximised state it opens in.
        QTest::addColumn<QSize>("window"); // empty: maximised, as it opens
        QTest::addColumn<int>("orientation");
        QTest::newRow("page height, as it opens") << 8 << QSize() << 1;
        QTest::newRow("page height, tall window") << 8 << QSize(500, 900) << 1;
        QTest::newRow("page width, tall window") << 7 << QSize(500, 900) << 1;
        QTest::newRow("page width, landscape paper") << 7 << QSize(1000, 800) << 2;
        QTest::newRow("whole page") << 9 << QSize(1000, 700) << 1;
        QTest::newRow("100 %") << 2 << QSize(1000, 700) << 1;
        QTest::newRow("four pages") << 12 << QSize(1000, 700) << 1;
    }
    void zoomChangesThePicture()
    {
        QFETCH(int, zoom);
        QFETCH(QSize, window);
        QFETCH(int, orientation);
        TestEnv env;
        FpSpread g;
        pagedGrid(g, 4);
        g.setPrintOrientation(orientation);
        gPrintZoomType = zoom;
        FrmSPPrint_Preview f;
        if (window.isValid()) {
            // A maximised window ignores resize, so the state is cleared first.
            f.setWindowState(Qt::WindowNoState);
            f.resize(window);
        }
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        FpSpreadPreview *v = f.fpSpreadPreview1;
        // The default row relies on a wide viewport, where page height is the fitting dimension.
        if (!window.isValid()) // the screen is wider than the page: its height shows it whole
            QVERIFY(v->viewport()->width() > v->viewport()->height());
        const QRect before = v->pageRect(1);
        const QImage first = v->viewport()->grab().toImage();
        clickBar(f, FrmSPPrint_Preview::ColZoom);
        const QRect zoomed = v->pageRect(1);
        // The width must change by more than a tenth. For example, a page 600 px wide must end
        // below 540 or above 660.
        QVERIFY2(std::abs(zoomed.width() - before.width()) > before.width() / 10,
                 qPrintable(QString("%1 px wide, then %2").arg(before.width()).arg(zoomed.width())));
        QVERIFY(v->viewport()->grab().toImage() != first);
        // The data tag is made fit for a file name. For example, "100 %" becomes "100-".
        const QString tag = QString(QTest::currentDataTag()).replace(QRegularExpression("[^a-z0-9]+"), "-");
        QVERIFY(saveShot(&f, "preview-zoom-" + tag + ".png"));
        clickBar(f, FrmSPPrint_Preview::ColZoom);
        // The second press must restore the exact rectangle and every pixel, not just a similar
        // size.
        QCOMPARE(v->pageRect(1), before);
        QCOMPARE(v->viewport()->grab().toImage(), first);
    }

    void pageColumnKeepsMergesInsidePages()
    {
        TestEnv env;
        FpSpread g;
        // Five rows at two a page give pages 1-2, 3-4 and 5.
        pagedGrid(g, 5, 2); // two rows a page: pages 1-2, 3-4, 5
        // The same value in every row would merge into one block across the page breaks.
        for (int r = 1; r <= 5; ++r)
            g.SetText(1, r, "같은값");
        g.setCol(1);
        g.setColMerge(FpSpread::MergeAlways);
        {
            // The preview lives in its own scope, so the checks after it see the grid as the
            // preview leaves it on destruction.
            FrmSPPrint_Preview f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            // While the preview is open, the grid gains a hidden first column, MERGE_COL, which
            // merges always. The original first column, now column 2, merges only where the new
            // column's values allow.
            QCOMPARE(g.maxCols(), 3);
            g.setCol(1);
            QCOMPARE(g.colID(), QString("MERGE_COL"));
            QVERIFY(g.isColHidden(1));
            QCOMPARE(g.colMerge(), int(FpSpread::MergeAlways));
            g.setCol(2);
            QCOMPARE(g.colMerge(), int(FpSpread::MergeRestricted));
            QStringList counters;
            for (int r = 1; r <= 5; ++r)
                counters << g.GetText(1, r);
            // The new column holds each row's 0-based page: rows 1-2 give 0, 3-4 give 1, row 5
            // gives 2. The merge therefore breaks at every page.
            QCOMPARE(counters, QStringList({"0", "0", "1", "1", "2"}));
            // New margins: one row a page, and the counters follow.
            g.setRowHeight(-1, 409);
            f.Activate();
            counters.clear();
            for (int r = 1; r <= 5; ++r)
                counters << g.GetText(1, r);
            QCOMPARE(counters, QStringList({"0", "1", "2", "3", "4"}));
            QCOMPARE(f.fpSpread1->GetText(FrmSPPrint_Preview::ColPage, 1), QString("Page 1 of 5"));
            QVERIFY(!greyed(f, FrmSPPrint_Preview::ColNext));
            f.close(); // the window's close box
        }
        // Once the preview is gone, the extra column is removed and the grid's column, merge and
        // text are back.
        QCOMPARE(g.maxCols(), 2);
        g.setCol(1);
        QCOMPARE(g.colID(), QString());
        QCOMPARE(g.colMerge(), int(FpSpread::MergeAlways));
        QCOMPARE(g.GetText(1, 1), QString("같은값"));

        // A first column that does not merge gets no page column.
        FpSpread plain;
        pagedGrid(plain, 3);
        {
            FrmSPPrint_Preview f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            // No third column: only a first column set to merge gets the page column.
            QCOMPARE(plain.maxCols(), 2);
        }
        QCOMPARE(plain.GetText(1, 1), QString("r1c1"));
    }

    // The preview's Print, then the dialog's 인쇄: True, the preview closes, one block a page.
    void printFromThePreview()
    {
        TestEnv env;
        FpSpread g;
        pagedGrid(g, 4, 2);
        for (int r = 1; r <= 4; ++r)
            g.SetText(1, r, "같은값");
        g.setCol(1);
        g.setColMerge(FpSpread::MergeAlways);
        const QString file = printTo(env, "merged.pdf");
        // Row numbers are switched off, so a lone 0 or 1 in the PDF text can only come from the
        // page column.
        QVERIFY(SettingsStore::set(kApp, "Rpt", "CheckBox_1", "0")); // no row numbers
        // The outer handler waits for the preview. It schedules the dialog handler before clicking
        // Print, because Print opens the dialog modally and blocks.
        onModal("FrmSPPrint_Preview", [](QWidget *w) {
            onModal("FrmSPPrint_PrintDlg",
                    [](QWidget *d) { QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton); });
            clickBar(*static_cast<FrmSPPrint_Preview *>(w), FrmSPPrint_Preview::ColPrint);
        });
        cFpPreview entry;
        // SpreadPreview blocks until the preview closes; it is expected to return true once
        // printing succeeded.
        QVERIFY2(entry.SpreadPreview(&g, "Rpt", "제목", "", "", 1, 0.25, 0.25, 0.5, 0.5, false, 1, "", false),
                 qPrintable(PdfRead::told(env.ui)));
        // The preview closes itself after printing, so no instance is left.
        QVERIFY(!FrmSPPrint_Preview::instance());
        // Four rows at two a page make two pages, each with the merged value once.
        QCOMPARE(PdfRead::pages(file), 2);
        for (int p = 1; p <= 2; ++p) {
            const QString text = PdfRead::text(file, p);
            QCOMPARE(text.count("같은값"), 1);
            // A 0 or 1 standing alone as a word would be the hidden page column printed.
            QVERIFY2(!text.contains(QRegularExpression("(^|\\s)[01](\\s|$)")),
                     qPrintable(text)); // no page column
        }
        QCOMPARE(g.maxCols(), 2);

        // Close the dialog, then the preview: nothing printed.
        onModal("FrmSPPrint_Preview", [](QWidget *w) {
            auto *f = static_cast<FrmSPPrint_Preview *>(w);
            onModal("FrmSPPrint_PrintDlg", [f](QWidget *d) {
                QTest::mouseClick(child<QPushButton>(d, "Command3"), Qt::LeftButton);
                // Queued for 50 ms later, with the preview as context, so the Close click happens
                // after the dialog's exec() has returned.
                QTimer::singleShot(50, f, [f] { clickBar(*f, FrmSPPrint_Preview::ColClose); });
            });
            clickBar(*f, FrmSPPrint_Preview::ColPrint);
        });
        QVERIFY(
            !entry.SpreadPreview(&g, "Rpt", "제목", "", "", 1, 0.25, 0.25, 0.5, 0.5, false, 1, "", false));
    }

    void printDialogOptions()
    {
        TestEnv env;
        FpSpread g;
        pagedGrid(g, 4);
        // The footer is set on both the grid and the global. Box 8 restores the global's value, as
        // the checks below show.
        g.setPrintFooter("F");
        gPrintFooter = "F";
        // Stored before the dialog opens, because the dialog reads its boxes from the settings
        // when shown.
        QVERIFY(SettingsStore::set(kApp, "Rpt", "CheckBox_2", "0"));
        QVERIFY(SettingsStore::set(kApp, "Rpt", "CheckBox_7", "1"));
        // With scaling 0, box 7 shows unticked and greyed even though its stored value is "1".
        gPrintScaling = 0;
        FrmSPPrint_PrintDlg d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(!d.Check1[2]->isChecked());
        QVERIFY(!d.Check1[7]->isChecked() && !d.Check1[7]->isEnabled());
        QVERIFY(!d.Check1[4]->isVisible());
        // The first range option starts selected, and the page-number boxes are disabled until a
        // page range is chosen.
        QVERIFY(d.Option1[0]->isChecked() && !d.Text1[0]->isEnabled());

        tick(d.Check1[0]);
        // A tick is written to the settings and to the grid at once; Command2 is not needed.
        QCOMPARE(SettingsStore::get(kApp, "Rpt", "CheckBox_0"), QString("0"));
        QVERIFY(!g.printColHeaders());
        tick(d.Check1[8]);
        // Unticking box 8 clears the grid's footer.
        QCOMPARE(g.printFooter(), QString());
        g.setPrintFooter("edited meanwhile");
        tick(d.Check1[8]);
        // Ticking it again restores "F" from gPrintFooter, not the value the grid held in between.
        QCOMPARE(g.printFooter(), QString("F"));
        QCOMPARE(SettingsStore::get(kApp, "Rpt", "CheckBox_8"), QString("1"));

        // Pages: a letter turns the box into "1" when the key comes up.
        tick(d.Option1[3]);
        QVERIFY(d.Option1[3]->isChecked());
        QVERIFY(d.Text1[0]->isEnabled() && d.focusWidget() == d.Text1[0]);
        d.Text1[0]->clear();
        // Any letter typed into the page box is replaced by "1" when the key is released.
        QTest::keyClick(d.Text1[0], Qt::Key_A);
        QCOMPARE(d.Text1[0]->text(), QString("1"));
        // Pages 2 to 3 of four one-row pages give a two-page PDF whose first page holds row 2.
        d.Text1[0]->setText("2");
        d.Text1[1]->setText("3");
        const QString file = printTo(env, "pages.pdf");
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(PdfRead::pages(file), 2);
        QVERIFY(PdfRead::text(file, 1).contains("r2c1"));
        // A successful print sets the preview's static flag, which the entry point reads.
        QVERIFY(FrmSPPrint_Preview::m_bPrintedOK);
    }

    void printDialogRangesAndFailures()
    {
        TestEnv env;
        FpSpread g;
        pagedGrid(g, 3);
        // Gives the grid a size, so a visual block can be computed for the selection option.
        g.resize(300, 300);
        // With no block selected, the active cell is what the selection option prints.
        g.SetActiveCell(2, 2);
        FrmSPPrint_PrintDlg d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Pages beyond the last: said, nothing printed, the dialog stays.
        tick(d.Option1[3]);
        QVERIFY(d.Option1[3]->isChecked());
        // Pages 7 to 9 of a three-page grid: nothing to print.
        d.Text1[0]->setText("7");
        d.Text1[1]->setText("9");
        // Reset, because an earlier test may have left the static flag set.
        FrmSPPrint_Preview::m_bPrintedOK = false;
        QString file = printTo(env, "none.pdf");
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(env.ui.lastBoxText(), QString("인쇄할 페이지가 없습니다."));
        QVERIFY(!QFile::exists(file));
        // A printer that does not start.
        GridPrintEngine::instance()->printer()->setOutputFileName(env.path("missing/out.pdf"));
        tick(d.Option1[0]);
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QVERIFY(env.ui.lastBoxText().startsWith("인쇄를 시작하지 못했습니다.\r\n"));
        QVERIFY(!FrmSPPrint_Preview::m_bPrintedOK);
        // A device that takes no byte: said why, the dialog stays, nothing counts as printed.
        GridPrintEngine::instance()->printer()->setOutputFileName("/dev/full");
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(env.ui.lastBoxText(), QString("인쇄하지 못했습니다.\r\n'/dev/full'에 문서를 끝까지 쓰지 "
                                               "못했습니다.\r\n디스크 공간이 부족합니다."));
        QVERIFY(!FrmSPPrint_Preview::m_bPrintedOK);
        // The selected cells: the active cell when no block is selected.
        file = printTo(env, "cell.pdf");
        // The selection option: only r2c2 prints, and its neighbours on both axes are absent.
        tick(d.Option1[1]);
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        const QString text = PdfRead::text(file);
        QVERIFY(text.contains("r2c2"));
        QVERIFY(!text.contains("r2c1") && !text.contains("r1c2") && !text.contains("r3c2"));
        // The printer button shows the printer dialog on the printer that prints.
        QTest::mouseClick(d.Command4, Qt::LeftButton);
        // The test environment counts printer dialogs instead of showing them.
        QCOMPARE(env.ui.printerDialogs, 1);
    }

    void pageSetup()
    {
        TestEnv env;
        FpSpread g;
        pagedGrid(g, 3);
        // Margins are kept at 1440 per inch: 720 shows as "0.50" top and 432 as "0.30" left.
        g.setPrintMarginTop(720);
        g.setPrintMarginLeft(432);
        // A live preview, so page setup's zoom change reaches its pages per screen.
        FrmSPPrint_Preview preview;
        {
            FrmSPPrint_PageSetup d;
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // pagemargin 0 to 3 are left, right, top and bottom, as the checks after OK confirm.
            QCOMPARE(d.pagemargin[0]->text(), QString("0.30"));
            QCOMPARE(d.pagemargin[2]->text(), QString("0.50"));
            QCOMPARE(d.Combo1->currentText(), QString("Page Height"));
            // A box emptied to its prompts reads 0 once it loses the focus.
            d.pagemargin[1]->setFocus();
            d.pagemargin[1]->selectAll();
            QTest::keyClick(d.pagemargin[1], Qt::Key_Delete);
            // An emptied masked box shows its prompt characters while it keeps the focus.
            QCOMPARE(d.pagemargin[1]->displayText(), QString("_.__"));
            d.pagemargin[3]->setFocus();
            QCOMPARE(d.pagemargin[1]->displayText(), QString("0.00"));
            // Margins leaving no room are refused, the values kept.
            d.pagemargin[0]->setText("9.99");
            d.pagemargin[1]->setText("9.99");
            QTest::mouseClick(d.Command2[0], Qt::LeftButton);
            QVERIFY(d.isVisible());
            QCOMPARE(env.ui.lastBoxText(), QString("여백이 너무 커서 인쇄할 공간이 없습니다."));
            // Refused: the grid keeps its old left margin.
            QCOMPARE(g.printMarginLeft(), 432);
            d.pagemargin[0]->setText("1.00");
            d.pagemargin[1]->setText("0.00");
            tick(d.porientation[1]);
            // Index 13 becomes zoom type 13, which the preview shows as six pages a screen.
            d.Combo1->setCurrentIndex(13);
            QTest::mouseClick(d.Command2[0], Qt::LeftButton);
            QVERIFY(!d.isVisible());
        }
        // 1.00 inch is stored on the grid as 1440, 0.00 as 0, and the second orientation option as
        // 2.
        QCOMPARE(g.printMarginLeft(), 1440);
        QCOMPARE(g.printMarginRight(), 0);
        QCOMPARE(g.printOrientation(), 2);
        QCOMPARE(gPrintZoomType, 13);
        QCOMPARE(preview.fpSpreadPreview1->pagesPerScreen(), 6);
        // The settings keep inches in short form, "1" and "0.5", rather than the box's text.
        QCOMPARE(SettingsStore::get(kApp, "Rpt", "PrintMarginLeft"), QString("1"));
        QCOMPARE(SettingsStore::get(kApp, "Rpt", "PrintMarginRight"), QString("0"));
        QCOMPARE(SettingsStore::get(kApp, "Rpt", "PrintMarginTop"), QString("0.5"));
        QCOMPARE(SettingsStore::get(kApp, "Rpt", "PrintOrientation"), QString("2"));
        QCOMPARE(SettingsStore::get(kApp, "Rpt", "PrintZoomType"), QString("13"));

        // Cancel changes nothing; fit to page greys orientation and margins.
        g.setPrintScalingMethod(1);
        {
            FrmSPPrint_PageSetup d;
            d.show();
            QVERIFY(!d.pagemargin[0]->isEnabled() && !d.porientation[0]->isEnabled());
            d.Combo1->setCurrentIndex(2);
            // Command2[1] cancels, so the chosen index 2 is dropped and zoom 13 stays, in memory
            // and in the settings.
            QTest::mouseClick(d.Command2[1], Qt::LeftButton);
        }
        QCOMPARE(gPrintZoomType, 13);
        QCOMPARE(SettingsStore::get(kApp, "Rpt", "PrintZoomType"), QString("13"));
        {
            FrmSPPrint_PageSetup d; // with fit to page even impossible margins go through
            d.show();
            d.pagemargin[0]->setText("9.99");
            d.pagemargin[1]->setText("9.99");
            QTest::mouseClick(d.Command2[0], Qt::LeftButton);
            QVERIFY(!d.isVisible());
        }
        // The 9.99 margins are stored, and the grid still has at least one page.
        QCOMPARE(SettingsStore::get(kApp, "Rpt", "PrintMarginLeft"), QString("9.99"));
        QVERIFY(g.printPageCount() >= 1);
    }

    // OK asks the print engine whether a page still holds the column headers and one row.
    void pageSetupAsksTheEngine_data()
    {
        QTest::addColumn<QString>("top"); // inches
        QTest::addColumn<QString>("bottom");
        // The room needed is the header row's 12.75 plus one data row, or just the data row
        // without headers.
        QTest::addColumn<double>("rowHeight"); // points; the header row is 12.75
        QTest::addColumn<bool>("colHeaders");
        QTest::addColumn<bool>("taken");
        // A4 is 842 pt high: 9.99 + 1.62 inches leave 6 pt.
        QTest::newRow("6 pt left") << "9.99"
                                   << "1.62" << 3.0 << true << false;
        // 9.99 + 0.00 leave 122.7 pt.
        QTest::newRow("headers and a row fit") << "9.99"
                                               << "0.00" << 100.0 << true << true;
        // 12.75 + 115 = 127.75 pt needed, more than the 122.7 pt left. In the row above, 12.75 +
        // 100 = 112.75 fits.
        QTest::newRow("the headers fit, a row does not") << "9.99"
                                                         << "0.00" << 115.0 << true << false;
        // Without headers only the 115 pt row is needed, which fits in 122.7 pt.
        QTest::newRow("the row fits without headers") << "9.99"
                                                      << "0.00" << 115.0 << false << true;
    }
    void pageSetupAsksTheEngine()
    {
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        QFETCH(double, rowHeight);
        QFETCH(bool, colHeaders);
        QFETCH(bool, taken);
        TestEnv env;
        // A4 is fixed so the point figures in the data rows hold.
        GridPrintEngine::instance()->printer()->setPageSize(QPageSize(QPageSize::A4));
        FpSpread g;
        pagedGrid(g, 3);
        // No footer, so only the top and bottom margins take room.
        g.setPrintFooter(QString());
        g.setRowHeight(-1, rowHeight);
        g.setRowHeight(0, 12.75);
        g.setPrintColHeaders(colHeaders);
        // Method 0 applies the margins as typed; fit to page would accept any margins.
        g.setPrintScalingMethod(0);
        const int before = g.printMarginTop();
        FrmSPPrint_PageSetup d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.pagemargin[2]->setText(top);
        d.pagemargin[3]->setText(bottom);
        QTest::mouseClick(d.Command2[0], Qt::LeftButton);
        // A taken change closes the dialog; a refused one keeps it open.
        QCOMPARE(!d.isVisible(), taken);
        // Only a taken change is stored; after a refusal the setting stays empty.
        QCOMPARE(SettingsStore::get(kApp, "Rpt", "PrintMarginTop"), taken ? top : QString());
        if (taken) {
            QVERIFY(g.printPageCount() >= 1);
            QVERIFY(FpSpread::printEngine()->refusal(&g).isEmpty());
            return;
        }
        QCOMPARE(env.ui.lastBoxText(), QString("여백이 너무 커서 인쇄할 공간이 없습니다."));
        // After a refusal the grid keeps the margin it had.
        QCOMPARE(g.printMarginTop(), before); // the grid as it was
    }

    void editorReadsTheDefaultHeader()
    {
        TestEnv env;
        FpSpread g;
        gPrintSpread = &g;
        // Title, left text and centre text. The title holds a slash that is not a code.
        g.setPrintHeader(PrintCode::defaultHeader("입/출고", "왼쪽", "가운데"));
        FrmSPPrint_HeaderFooter d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        FpSpread *s = d.fpSpread1;
        QCOMPARE(s->GetText(3, 1), QString("입/출고"));
        QFont f = s->cellFont(3, 1);
        QCOMPARE(f.family(), QString("굴림체"));
        QCOMPARE(f.pointSizeF(), 16.0);
        QVERIFY(f.bold());
        QCOMPARE(s->GetText(1, 3), QString("왼쪽"));
        QCOMPARE(s->GetText(3, 3), QString("가운데"));
        QVERIFY(s->cellFont(3, 3).bold() && s->cellFont(3, 3).pointSizeF() == 10.0);
        QCOMPARE(s->dataRowCnt(), 3);
        QVERIFY(saveShot(&d, "headerfooter-editor-default-header.png"));
        // Row headers are labelled "Line N" and column 5's header is "Right Justify".
        QCOMPARE(s->GetText(0, 9), QString("Line 9"));
        QCOMPARE(s->GetText(5, 0), QString("Right Justify"));
        // OK writes it back; read again it is the same.
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        const QString written = g.printHeader();
        QVERIFY(written.contains("/c입/출고/n/n"));
        // Reading the written code and saving again must give the same code, so repeated OK
        // presses do not drift.
        d.GetHeaderDetail(written);
        d.SaveConfiguration();
        QCOMPARE(g.printHeader(), written);
    }

    // Opening the footer and pressing OK keeps "Page:", the page number and the date.
    void footerSurvivesTheEditor()
    {
        TestEnv env;
        // The clock is pinned, so the footer's date and the expected printed text are known.
        Clock::pin(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
        FpSpread g;
        pagedGrid(g, 2);
        g.setPrintFooter(PrintCode::houseFooterLine(Clock::today()));
        FrmSPPrint_HeaderFooter d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Option3[1] switches the editor to the footer, and the save button's caption follows.
        tick(d.Option3[1]);
        QCOMPARE(d.Command3->text(), QString("Save Footer Text"));
        FpSpread *s = d.fpSpread1;
        QCOMPARE(s->GetText(1, 2), QString("Page:<Page Number>"));
        // Text that mixes words and the page number stays an editable cell, not the static cell a
        // right-click makes.
        QCOMPARE(s->cellTypeAt(1, 2), int(FpSpread::CellTypeEdit));
        QCOMPARE(s->GetText(3, 2), QString("출력일:2024.01.05"));
        QCOMPARE(s->cellFont(3, 2).pointSizeF(), 9.0);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        // The page number is written back as /p after the typed "Page:".
        QVERIFY(g.printFooter().contains("/lPage:/p"));
        const QString file = printTo(env, "footer.pdf");
        QVERIFY2(g.PrintSheet(), qPrintable(PdfRead::told(env.ui)));
        // On page 2 the number prints as 2.
        QVERIFY(PdfRead::text(file, 2).contains("Page:2"));
        QVERIFY(PdfRead::text(file, 2).contains("출력일:2024.01.05"));
    }

    void editorReadsCodes_data()
    {
        QTest::addColumn<QString>("code");
        // For example, "3,1=B" means column 3, row 1 holds B.
        QTest::addColumn<QStringList>("cells"); // "col,row=text"
        QTest::addColumn<QString>("box");
        QTest::newRow("last run without a slash") << "/lA/cB" << QStringList{"1,1=A", "3,1=B"} << "";
        QTest::newRow("long run") << "/r" + QString(150, 'x') << QStringList{"5,1=" + QString(150, 'x')}
                                  << "";
        // Font codes between runs do not split a cell: A, B, the page number and C join in column
        // 1.
        QTest::newRow("runs join in a cell") << "/lA/fb1B/pC" << QStringList{"1,1=AB<Page Number>C"} << "";
        // A second /l continues column 1 after the centre cell instead of replacing it.
        QTest::newRow("a cell taken up again")
            << "/lA/cB/lC/p" << QStringList{"1,1=AC<Page Number>", "3,1=B"} << "";
        QTest::newRow("many runs in a cell")
            << "/r" + QString("A/f0").repeated(5000) << QStringList{"5,1=" + QString(5000, 'A')} << "";
        QTest::newRow("slash and a non-code stay") << "/l1/2/" << QStringList{"1,1=1/2/"} << "";
        QTest::newRow("page number alone") << "/c/p" << QStringList{"3,1=<Page Number>"} << "";
        // Ten line breaks grow the editor to eleven lines, beyond its usual nine.
        QTest::newRow("eleven lines") << "/lA/n/n/n/n/n/n/n/n/n/n/lK" << QStringList{"1,1=A", "1,11=K"} << "";
        // Sequences that do not form complete codes stay in the cell as literal text.
        QTest::newRow("unterminated name") << "/lA/fn\"굴림" << QStringList{"1,1=A/fn\"굴림"} << "";
        QTest::newRow("overlong name")
            << "/fn\"" + QString(120, u'가') + "\"/lA" << QStringList() << "Error parsing FONT NAME";
        QTest::newRow("/f and a letter") << "/lwww.shop.kr/faq" << QStringList{"1,1=www.shop.kr/faq"} << "";
        QTest::newRow("/f and a capital") << "/lA/fB1" << QStringList{"1,1=A/fB1"} << "";
        QTest::newRow("/fs without a digit") << "/lA/fsx" << QStringList{"1,1=A/fsx"} << "";
        QTest::newRow("/fn takes no other quote")
            << "/lA/fnx굴림x/cB" << QStringList{"1,1=A/fnx굴림x", "3,1=B"} << "";
        QTest::newRow("/fz quote never closed")
            << "/lA/fz\"12/n/cC" << QStringList{"1,1=A/fz\"12", "3,2=C"} << "";
        QTest::newRow("codes cut at the end") << "/lA/f" << QStringList{"1,1=A/f"} << "";
        QTest::newRow("/fb at the end") << "/lA/fb" << QStringList{"1,1=A/fb"} << "";
        QTest::newRow("/f then a line break") << "/l출고//f/nZ" << QStringList{"1,1=출고//f", "1,2=Z"} << "";
        QTest::newRow("overlong size")
            << "/fz\"" + QString(120, '1') + "\"/lA" << QStringList() << "Error parsing FONT SIZE";
    }
    void editorReadsCodes()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, cells);
        QFETCH(QString, box);
        TestEnv env;
        FpSpread g;
        gPrintSpread = &g;
        FrmSPPrint_HeaderFooter d;
        // Italic from an earlier reading does not reach this one.
        d.GetHeaderDetail("/fi1/lItalic");
        d.GetHeaderDetail(code);
        FpSpread *s = d.fpSpread1;
        int filled = 0;
        // Counts filled text cells across all rows. It must equal the listed cells, so no stray
        // cell is filled.
        for (int r = 1; r <= s->maxRows(); ++r)
            for (int c : {1, 3, 5})
                filled += !s->GetText(c, r).isEmpty();
        QCOMPARE(filled, cells.size());
        for (const QString &cell : cells) {
            // Splits "col,row=text" into its three parts.
            const int col = cell.section(',', 0, 0).toInt();
            const int row = cell.section(',', 1).section('=', 0, 0).toInt();
            QCOMPARE(s->GetText(col, row), cell.section('=', 1));
            QVERIFY(!s->cellFont(col, row).italic());
        }
        if (s->maxRows() > 9)
            QCOMPARE(s->GetText(0, 11), QString("Line 11"));
        QCOMPARE(env.ui.lastBoxText(), box);
        // Error boxes from reading a code carry the reader's name as title.
        if (!box.isEmpty())
            QCOMPARE(env.ui.boxes.last().request.title, QString("GetHeaderDetail"));
        // What was read writes back and reads again the same.
        d.SaveConfiguration();
        const QString once = g.printHeader();
        d.GetHeaderDetail(once);
        d.SaveConfiguration();
        QCOMPARE(g.printHeader(), once);
        // Lines a longer code brought go with the next reading.
        d.GetHeaderDetail("/lA");
        QCOMPARE(s->maxRows(), 9);
    }

    // The font of a cell is what the code says, never what the cell held before; a cell whose
    // font the code leaves unset shows and prints the grid's own font.
    void fontsComeFromTheCodeAlone()
    {
        TestEnv env;
        FpSpread g;
        pagedGrid(g, 2);
        QFont base("DejaVu Serif");
        base.setPointSizeF(11);
        // The grid's own font, which cells with no font code show and print in.
        g.spreadModel()->setBaseFont(base);
        g.setPrintHeader(PrintCode::defaultHeader("제목", "관리자", ""));
        // Two empty lines, then two lines with no font codes at all.
        g.setPrintFooter("/n/n비고/n/lA");
        FrmSPPrint_HeaderFooter d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        FpSpread *s = d.fpSpread1;
        QCOMPARE(s->GetText(1, 3), QString("관리자"));
        QVERIFY(s->cellFont(1, 3).bold());
        tick(d.Option3[1]);
        QCOMPARE(s->GetText(1, 3), QString("비고"));
        QCOMPARE(s->cellFont(1, 3), s->spreadModel()->baseFont());
        // The line shows in the font it prints in, as does a cell where nothing is yet; the
        // headers keep the editor's own font.
        for (int row : {3, 7}) {
            QCOMPARE(s->cellFont(1, row).family(), QString("DejaVu Serif"));
            QCOMPARE(s->cellFont(1, row).pointSizeF(), 11.0);
        }
        // Column and row headers and the button column keep the editor's own font, not the grid's.
        QCOMPARE(s->cellFont(1, 0).family(), QString("MS Sans Serif"));
        QCOMPARE(s->cellFont(0, 3).pointSizeF(), 8.25);
        QCOMPARE(s->cellFont(2, 3).family(), QString("MS Sans Serif"));
        QVERIFY(saveShot(&d, "headerfooter-editor-grid-font.png"));
        QTest::mouseClick(d.Command1, Qt::LeftButton); // OK with no change
        // What OK writes before a cell with no font: empty name, size 0, every style off.
        const QString none = "/fn\"\"/fz\"0\"/fb0/fi0/fu0/fk0/l";
        // Two empty lines first, then the two text lines, each ending in a line break.
        QCOMPARE(g.printFooter(), "/n/n" + none + "비고/n" + none + "A/n");
        const GridPageLayout &l = GridPrintEngine::instance()->layout(&g);
        QCOMPARE(l.footer.size(), 4);
        for (int line : {2, 3}) {
            // value(0) gives a default run when the segment is empty. The printed font must be the
            // grid's base font, not bold.
            const QFont printed = l.footer[line].segments[0].value(0).font;
            QCOMPARE(printed.family(), QString("DejaVu Serif"));
            QCOMPARE(printed.pointSizeF(), 11.0);
            QVERIFY(!printed.bold());
        }
        const QString file = printTo(env, "fonts.pdf");
        QVERIFY2(g.PrintSheet(), qPrintable(PdfRead::told(env.ui)));
        QVERIFY(PdfRead::text(file, 1).contains("비고"));

        // A size beyond the largest reads as the largest.
        d.GetHeaderDetail("/fz\"2147483647\"/lA");
        QCOMPARE(s->cellFont(1, 1).pointSizeF(), double(PrintCode::maxFontSize()));
        QCOMPARE(PrintCode::maxFontSize(), QFontDatabase::standardSizes().last());
    }

    // The editor lays a code out as the printout does: a line break starts the next line on the
    // left, whatever alignment the line before ended in; OK without a change prints the same.
    void editorShowsWhatPrints_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("centre, then a line") << "/cA/nB";
        QTest::newRow("right, then a line") << "/rA/nB";
        QTest::newRow("centre, an empty line, a line") << "/cA/n/nB";
        QTest::newRow("centre, right, then a line") << "/cA/n/rB/nC";
        QTest::newRow("right, then a line that centres") << "/rA/nB/cC";
        QTest::newRow("an alignment alone on line 1") << "/c/nB";
        QTest::newRow("the page number after a break") << "/rA/n/p";
        QTest::newRow("a font across the break") << "/fb1/rA/n/fz\"14\"B";
        QTest::newRow("left, then a line") << "/lA/nB";
    }
    void editorShowsWhatPrints()
    {
        QFETCH(QString, code);
        TestEnv env;
        FpSpread g;
        pagedGrid(g, 2);
        g.setPrintHeader(code);
        // The printout's lines, each as its left, centre and right text.
        const auto printed = [&g] {
            QStringList lines;
            for (const PrintCode::Line &line : GridPrintEngine::instance()->layout(&g).header) {
                QStringList segments;
                for (const QList<PrintCode::Run> &segment : line.segments) {
                    QString text;
                    for (const PrintCode::Run &run : segment)
                        text += run.pageNumber ? QString::fromUtf16(PrintCode::PageNumberToken) : run.text;
                    segments << text;
                }
                lines << segments.join('|');
            }
            return lines;
        };
        const QStringList onPaper = printed();
        FrmSPPrint_HeaderFooter d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        FpSpread *s = d.fpSpread1;
        QStringList shown;
        // Only lines up to the last one used, matching the number of printed lines.
        for (int r = 1; r <= s->dataRowCnt(); ++r)
            shown << QStringList{s->GetText(1, r), s->GetText(3, r), s->GetText(5, r)}.join('|');
        QCOMPARE(shown, onPaper);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        // OK without an edit must lay out the same lines again.
        QCOMPARE(printed(), onPaper);
    }

    // The font dialog's choice becomes a size the code can say, so it reads back the same.
    void fontButtonKeepsSizesACodeCanSay_data()
    {
        QTest::addColumn<double>("chosen");
        QTest::addColumn<double>("kept");
        QTest::newRow("9") << 9.0 << 9.0;
        // Halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12.
        QTest::newRow("10.5 to the even neighbour") << 10.5 << 10.0;
        QTest::newRow("11.5") << 11.5 << 12.0;
        QTest::newRow("beyond the largest") << 300.0 << double(PrintCode::maxFontSize());
    }
    void fontButtonKeepsSizesACodeCanSay()
    {
        QFETCH(double, chosen);
        QFETCH(double, kept);
        TestEnv env;
        FpSpread g;
        gPrintSpread = &g;
        FrmSPPrint_HeaderFooter d;
        // The font button in column 4 of row 2 acts on the cell to its left, column 3.
        d.fpSpread1->SetText(3, 2, "가");
        QFont f("굴림");
        f.setPointSizeF(chosen);
        // The queued font is what the test environment returns when the editor asks for a font.
        env.ui.fontAnswers.enqueue(f);
        // Emitted as a press of that button would; the arguments are column, row and 0.
        emit d.fpSpread1->ButtonClicked(4, 2, 0);
        QCOMPARE(d.fpSpread1->cellFont(3, 2).pointSizeF(), kept);
        d.SaveConfiguration();
        // Saved and read back, the kept size and family survive the code.
        d.GetHeaderDetail(g.printHeader());
        QCOMPARE(d.fpSpread1->cellFont(3, 2).pointSizeF(), kept);
        QCOMPARE(d.fpSpread1->cellFont(3, 2).family(), QString("굴림"));
    }

    // Margins of any size reach the engine: the preview shows why nothing prints instead of
    // blank pages, and its print dialog sends nothing.
    void previewShowsWhyNothingPrints()
    {
        TestEnv env;
        FpSpread g;
        pagedGrid(g, 3);
        // The largest int on every side, so no room at all is left.
        const int most = std::numeric_limits<int>::max();
        g.setPrintMarginTop(most);
        g.setPrintMarginBottom(most);
        g.setPrintMarginLeft(most);
        g.setPrintMarginRight(most);
        const QString file = printTo(env, "blank.pdf");
        FrmSPPrint_Preview f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        FpSpreadPreview *v = f.fpSpreadPreview1;
        const QString why = "여백이 너무 커서 인쇄할 공간이 없습니다.";
        QCOMPARE(v->refusal(), why);
        // The preview shows one page holding the reason instead of pages.
        QCOMPARE(f.fpSpread1->GetText(FrmSPPrint_Preview::ColPage, 1), QString("Page 1 of 1"));
        QVERIFY(greyed(f, FrmSPPrint_Preview::ColNext));
        // Share of pure white pixels in the viewport. A drawn page is mostly white, while the note
        // on its own is not.
        auto whiteShare = [v] {
            const QImage shot = v->viewport()->grab().toImage();
            qint64 white = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    white += shot.pixel(x, y) == qRgb(255, 255, 255);
            return double(white) / (double(shot.width()) * shot.height());
        };
        QVERIFY2(whiteShare() < 0.15, qPrintable(QString::number(whiteShare()))); // a note, no page

        FrmSPPrint_Preview::m_bPrintedOK = false;
        onModal("FrmSPPrint_PrintDlg", [](QWidget *d) {
            // The print button meets the refusal and shows its message; Command3 then closes the
            // dialog.
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(d, "Command3"), Qt::LeftButton);
        });
        clickBar(f, FrmSPPrint_Preview::ColPrint);
        QTRY_COMPARE(env.ui.lastBoxText(), why); // the dialog opens once the click is over
        // Nothing counts as printed, no file is written, and the preview stays open.
        QVERIFY(!FrmSPPrint_Preview::m_bPrintedOK);
        QVERIFY(!QFile::exists(file));
        QVERIFY(f.isVisible());

        // Margins that fit: the pages come back.
        g.setPrintMarginTop(720);
        g.setPrintMarginBottom(720);
        g.setPrintMarginLeft(360);
        g.setPrintMarginRight(360);
        // Activate recomputes the pages from the new margins.
        f.Activate();
        QVERIFY(v->refusal().isEmpty());
        QCOMPARE(f.fpSpread1->GetText(FrmSPPrint_Preview::ColPage, 1), QString("Page 1 of 3"));
        QVERIFY(!greyed(f, FrmSPPrint_Preview::ColNext));
        QVERIFY2(whiteShare() > 0.3, qPrintable(QString::number(whiteShare())));
    }

    // Whatever the cells hold, OK writes a code that reads back into the same cells and prints
    // the same: listed cases, then generated tables (fixed seed).
    void headerAndFooterRoundTrip()
    {
        TestEnv env;
        FpSpread g;
        pagedGrid(g, 2);
        // No top or bottom margin and no footer, so a header of big fonts still fits the page.
        g.setPrintMarginTop(0);
        g.setPrintMarginBottom(0);
        g.setPrintFooter(QString());
        FrmSPPrint_HeaderFooter d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QList<Table> tables(3);
        tables[0][0][0].text = "출고//f";
        tables[0][1][0].text = "Z";
        // Texts that look like codes but must stay literal.
        tables[1][0][0].text = "www.shop.kr/faq";
        tables[1][0][1].text = "A/fB1";
        tables[1][0][2].text = "A/fsx";
        tables[2][0][0] = {"\"", "굴림체", 16, true, false, false, false};
        tables[2][1][1].text = "/fn\"굴림\"";
        tables[2][2][2].text = "<Page Number>";
        tables[2][4][0].text = "//n";
        // A fixed seed gives the same tables on every run, so a failing table number can be
        // reproduced.
        QRandomGenerator rng(20240105);
        // The table at index i is small when i % 100 == 50, which gives twelve small tables from
        // 50 to 1150.
        while (tables.size() < 1200)
            tables.append(randomTable(rng, tables.size() % 100 == 50));
        int pdfs = 0;
        for (int i = 0; i < tables.size(); ++i) {
            const Table &t = tables[i];
            // Each table is entered, saved with OK, read back into the editor, then compared in
            // the editor and in the layout.
            enter(d, t);
            QTest::mouseClick(d.Command1, Qt::LeftButton);
            const QString code = g.printHeader();
            d.GetHeaderDetail(code);
            const QString read = holds(d, t);
            QVERIFY2(read.isEmpty(), qPrintable(QString("table %1: %2\n%3").arg(i).arg(read, code)));
            const QString printed =
                prints(GridPrintEngine::instance()->layout(&g), t, g.spreadModel()->baseFont());
            QVERIFY2(printed.isEmpty(), qPrintable(QString("table %1: %2\n%3").arg(i).arg(printed, code)));
            // The listed and the small ones on paper, where the segments of a line cannot touch.
            if (i < 3 || i % 100 == 50) {
                ++pdfs;
                const QString file = printTo(env, QString("round%1.pdf").arg(i));
                QVERIFY2(g.PrintSheet(), qPrintable(PdfRead::told(env.ui)));
                // The reader gives "fi" drawn as a ligature as one character.
                const QString text = PdfRead::text(file, 1).normalized(QString::NormalizationForm_KC);
                for (const auto &row : t)
                    for (const CellSpec &cell : row) {
                        // Each space-separated word of a cell must appear somewhere in page 1's
                        // text; the page number is counted as 1.
                        for (const QString &word : shown(cell).split(' ', Qt::SkipEmptyParts))
                            QVERIFY2(text.contains(word),
                                     qPrintable(QString("table %1: %2 in\n%3").arg(i).arg(word, text)));
                    }
            }
        }
        QCOMPARE(pdfs, 15);
    }

    void editorPageNumberAndReset()
    {
        TestEnv env;
        FpSpread g;
        gPrintSpread = &g;
        g.setPrintHeader("/lA");
        g.setPrintFooter("/lF");
        FrmSPPrint_HeaderFooter d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        FpSpread *s = d.fpSpread1;
        // A left click first makes the cell current, then the right click acts on it. The 1-based
        // cell is mapped to a 0-based model index.
        auto rightClick = [s](int col, int row) {
            const QRect r = s->visualRect(s->spreadModel()->index(row - 1, col - 1));
            QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseClick(s->viewport(), Qt::RightButton, {}, r.center());
        };
        // Right-clicking an empty cell puts the page number there as static text; a second
        // right-click clears it and makes it editable again.
        rightClick(3, 2);
        QCOMPARE(s->GetText(3, 2), QString("<Page Number>"));
        QCOMPARE(s->cellTypeAt(3, 2), int(FpSpread::CellTypeStaticText));
        rightClick(3, 2);
        QCOMPARE(s->GetText(3, 2), QString());
        QCOMPARE(s->cellTypeAt(3, 2), int(FpSpread::CellTypeEdit));
        // Right-clicking a cell with text asks before replacing it; answering No keeps "A".
        env.ui.boxAnswers.enqueue(MsgButton::No);
        rightClick(1, 1);
        QCOMPARE(env.ui.boxes.last().request.title, QString("Replace Existing Text"));
        QCOMPARE(s->GetText(1, 1), QString("A"));
        // The button column gets no box at all, so the count stays at one.
        rightClick(2, 1); // a button column does nothing
        QCOMPARE(env.ui.boxes.size(), 1);

        // Switching loses unsaved edits; Reset Text clears the footer at once.
        s->SetText(1, 1, "edited");
        tick(d.Option3[1]);
        QCOMPARE(s->GetText(1, 1), QString("F"));
        tick(d.Option3[0]);
        QCOMPARE(s->GetText(1, 1), QString("A"));
        tick(d.Option3[1]);
        env.ui.boxAnswers.enqueue(MsgButton::Yes);
        // Reset Text, answered Yes, clears the grid's footer at once, not only the cells.
        QTest::mouseClick(d.Command4, Qt::LeftButton);
        QCOMPARE(env.ui.boxes.last().request.title, QString("Clear Text"));
        QCOMPARE(env.ui.boxes.last().request.text,
                 QString("Are you sure you want to clear the text and formatting for the selected header?"));
        QCOMPARE(g.printFooter(), QString());
        QCOMPARE(s->GetText(1, 1), QString());
        // Command2 then leaves the header as stored and does not bring the footer back.
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QCOMPARE(g.printFooter(), QString());
        QCOMPARE(g.printHeader(), QString("/lA"));

        // The font button: the dialog's choice goes on the cell left of it.
        FrmSPPrint_HeaderFooter d2;
        QFont chosen("굴림", 12);
        chosen.setItalic(true);
        env.ui.fontAnswers.enqueue(chosen);
        // Button column 2 of row 1 applies the chosen font to column 1.
        emit d2.fpSpread1->ButtonClicked(2, 1, 0);
        QCOMPARE(d2.fpSpread1->cellFont(1, 1).pointSizeF(), 12.0);
        QVERIFY(d2.fpSpread1->cellFont(1, 1).italic());
    }
};

// Application name under which the dialogs' settings are stored, with "Rpt" as the section.
const QString TstSpreadPrintWindows::kApp = QStringLiteral("Ondrix_PritSetUp");

// Generates main(), which creates the application object and runs every private slot as a test.
QTEST_MAIN(TstSpreadPrintWindows)
#include "tst_spreadprintwindows.moc"
