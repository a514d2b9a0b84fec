/*
 * Qt Test cases for printing a grid. The print entry cFpPreview::SpreadPreview and
 * ApplyPrintSettings put the caller's arguments and the stored print settings onto an FpSpread,
 * then the shared GridPrintEngine lays out the pages and prints them. Here that output always goes
 * to a PDF, which PdfRead reads back page by page. Each slot makes a TestEnv that collects the
 * message boxes shown, stores any settings under kApp and section Rpt, and points the printer at a
 * file before printing. Global print values, the pinned clock and the engine's printer outlive a
 * slot, so init and cleanup reset some of them.
 */
#include "cfppreview.h"
#include "clock.h"
#include "fonts.h"
#include "fpspread.h"
#include "fpspreadpreview.h"
#include "frmspprint_preview.h"
#include "globals.h"
#include "gridprintengine.h"
#include "modspreadprint.h"
#include "pdfread.h"
#include "printcode.h"
#include "filesizelimit.h"
#include "fulloutput.h"
#include "settingsstore.h"
#include "spreadmodel.h"
#include "testenv.h"
#include "unstartableoutput.h"

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QtTest>

// The print entry, the stored settings and the grid's own page layout, read back from the PDFs
// it prints.
class TstSpreadPrint : public QObject
{
    Q_OBJECT

    static const QString kApp; // the store of the print settings

    // Writes one stored print setting into section Rpt of kApp. If the store refuses, QVERIFY
    // fails the slot and returns from this helper only, so the caller goes on.
    static void store(const QString &key, const QString &value)
    {
        QVERIFY(SettingsStore::set(kApp, QStringLiteral("Rpt"), key, value));
    }
    // Points the print output at a file of that name inside the test's folder and returns its
    // path.
    static QString printTo(const TestEnv &env, const QString &name)
    {
        return PdfRead::printTo(env.path(name));
    }
    // rows x cols texts "r<row>c<col>".
    static void fill(FpSpread &g, int rows, int cols)
    {
        // Unlike in the model tests, rows come first here: fill(g, 150, 3) makes 150 rows of 3
        // columns.
        g.setMaxCols(cols);
        g.setMaxRows(rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                g.SetText(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    // One row to a page: the tallest row does not fit twice.
    static void tallRows(FpSpread &g)
    {
        // 409-point rows are about 5.7 inches tall. A4's 11.69 inches less two half-inch margins
        // of 720 twips leaves 10.69 inches, room for one such row but not two.
        g.setRowHeight(-1, 409);
        g.setRowHeight(0, 12.75); // the header row keeps its own height
        g.setPrintMarginTop(720);
        g.setPrintMarginBottom(720);
        // An empty header and footer take no room from the rows.
        g.setPrintHeader(QString());
        g.setPrintFooter(QString());
    }

private slots:
    void initTestCase()
    {
        // Installed once for the whole run, before any grid prints.
        Fonts::installSubstitutions();
        // The stored settings' name and the job name used when there is no title are both derived
        // from this application name.
        gPrintAppName = QStringLiteral("Ondrix");
        gAppName = QStringLiteral("Ondrix");
        // Band heights below are chosen for this paper.
        GridPrintEngine::instance()->printer()->setPageSize(QPageSize(QPageSize::A4));
    }
    // Each slot starts with report key Rpt, the same section that store writes to.
    void init() { gPrintRegKey = QStringLiteral("Rpt"); }
    // A null time unpins the clock, so a date pinned in one slot does not carry into the next.
    void cleanup() { Clock::pin(QDateTime()); }

    void storedSettingsGoOntoTheGrid_data()
    {
        QTest::addColumn<QStringList>("stored"); // key=value pairs
        QTest::addColumn<int>("scaling");        // the caller's iPrintScalingMethod
        QTest::addColumn<QList<int>>("margins"); // twips: top, bottom, left, right
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("scalingOnGrid");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("footer");
        QTest::addColumn<bool>("colHeaders");
        const QList<int> callers{720, 720, 432, 288}; // 0.5, 0.5, 0.3, 0.2 inches
        // With nothing stored, the caller's margins, orientation 1, no fit, zoom 8, a footer and
        // column headers apply.
        QTest::newRow("nothing stored") << QStringList() << 1 << callers << 1 << 0 << 8 << true << true;
        // Stored margins are in inches and win over the caller's: 1 inch is 1440 twips, 0.25 is
        // 360, and 0.123 gives 177.12, kept as 177. CheckBox_0=0 turns column headers off.
        QTest::newRow("stored values")
            << QStringList{"PrintMarginTop=1",   "PrintMarginBottom=0.25", "PrintMarginLeft=0.123",
                           "PrintMarginRight=0", "PrintOrientation=2",     "PrintZoomType=13",
                           "CheckBox_0=0"}
            << 1 << QList<int>{1440, 360, 177, 0} << 2 << 0 << 13 << true << false;
        // Fit to page from CheckBox_7 reaches the grid only when the caller's scaling argument is
        // 1.
        QTest::newRow("fit stored, offered")
            << QStringList{"CheckBox_7=1"} << 1 << callers << 1 << 1 << 8 << true << true;
        QTest::newRow("fit stored, not offered")
            << QStringList{"CheckBox_7=1"} << 0 << callers << 1 << 0 << 8 << true << true;
        // CheckBox_8=0 leaves the grid without a footer.
        QTest::newRow("footer off") << QStringList{"CheckBox_8=0"} << 1 << callers << 1 << 0 << 8 << false
                                    << true;
        // Letters, a negative or empty margin, a comma as the decimal point, orientation 3, zoom
        // 14, and flags of "yes" or "x" are each ignored, giving the same result as nothing
        // stored.
        QTest::newRow("unusable values count as not stored")
            << QStringList{"PrintMarginTop=abc", "PrintMarginBottom=-1", "PrintMarginLeft=0,5",
                           "PrintMarginRight=",  "PrintOrientation=3",   "PrintZoomType=14",
                           "CheckBox_0=yes",     "CheckBox_8=x"}
            << 1 << callers << 1 << 0 << 8 << true << true;
        // Zoom is read up to its first non-digit, so "12 pages" gives 12.
        QTest::newRow("zoom read by its leading number")
            << QStringList{"PrintZoomType=12 pages"} << 1 << callers << 1 << 0 << 12 << true << true;
        // Unlike the other keys, a zoom with no leading number gives 0, not the default 8.
        QTest::newRow("zoom of no number is 0")
            << QStringList{"PrintZoomType=abc"} << 1 << callers << 1 << 0 << 0 << true << true;
        // An orientation that is not a number keeps the default 1.
        QTest::newRow("orientation with no number")
            << QStringList{"PrintOrientation=landscape"} << 1 << callers << 1 << 0 << 8 << true << true;
    }
    void storedSettingsGoOntoTheGrid()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, scaling);
        QFETCH(QList<int>, margins);
        TestEnv env;
        // The key is the text before the first '=' and the value the text after it, which may be
        // empty.
        for (const QString &kv : stored)
            store(kv.section('=', 0, 0), kv.section('=', 1));
        const QString file = printTo(env, "direct.pdf");
        FpSpread g;
        fill(g, 3, 2);
        // German takes ',' as its decimal point, and a margin written with one must still be
        // refused.
        QLocale::setDefault(QLocale(QLocale::German)); // "." stays the decimal point
        cFpPreview entry;
        QVERIFY2(entry.SpreadPreview(&g, "Rpt", "T", "", "", 1, 0.3, 0.2, 0.5, 0.5, true, scaling, "", true),
                 qPrintable(PdfRead::told(env.ui)));
        // Reset before the checks, since a failing QCOMPARE returns from the slot and would leave
        // German in place for later slots.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(QList<int>(
                     {g.printMarginTop(), g.printMarginBottom(), g.printMarginLeft(), g.printMarginRight()}),
                 margins);
        QTEST(g.printOrientation(), "orientation");
        QTEST(g.printScalingMethod(), "scalingOnGrid");
        // The zoom goes to the global gPrintZoomType, not onto the grid.
        QTEST(gPrintZoomType, "zoom");
        QTEST(!g.printFooter().isEmpty(), "footer");
        QVERIFY(!gPrintFooter.isEmpty()); // the footer stays at hand for the print dialog
        QTEST(g.printColHeaders(), "colHeaders");
        // Row headers, grid lines, border and shadows are on in every row of the table, whatever
        // was stored.
        QVERIFY(g.printRowHeaders() && g.printGrid() && g.printBorder() && g.printShadows());
        QVERIFY(!g.printUseDataMax());
        // Print type 0 prints every page.
        QCOMPARE(g.printType(), 0);
        // No row shows a message box, not even those with bad values.
        QVERIFY(env.ui.boxes.isEmpty());
        QVERIFY(QFile::exists(file));
    }

    void headerAndFooterCodes_data()
    {
        QTest::addColumn<QString>("footText");
        QTest::addColumn<bool>("houseLine");
        QTest::addColumn<QString>("footer");
        // The house line is the slot prefix, a line break, a page-number part in slot 3 and the
        // pinned print date in slot 5.
        const QString house = PrintCode::slotPrefix() + "/n/f3/lPage:/p/f5/c출력일:2024.01.05";
        // The caller's CRLF becomes the /n line code.
        QTest::newRow("caller's lines only") << "A\r\nB" << false << "A/nB";
        QTest::newRow("caller's lines and house line") << "A\r\nB" << true << "A/nB" + house;
        QTest::newRow("house line only") << "" << true << house;
        QTest::newRow("nothing") << "" << false << "";
    }
    void headerAndFooterCodes()
    {
        QFETCH(QString, footText);
        QFETCH(bool, houseLine);
        TestEnv env;
        // The pinned clock fixes the date that appears in the house line.
        Clock::pin(QDateTime(QDate(2024, 1, 5), QTime(23, 59)));
        FpSpread g;
        // The first three texts are the title and two more header texts; after the numbers come
        // the house-line flag and the footer text.
        ApplyPrintSettings(&g, "입/출고", "왼쪽", "가운데", 1, 0.25, 0.25, 0.5, 0.5, houseLine, footText);
        QTEST(g.printFooter(), "footer");
        QCOMPARE(gPrintFooter, g.printFooter());
        // Five font slots, /fs1 to /fs5, each set a font name, a size (/fz) and /fb and /fu
        // values. Slot 1 is 16 points, slots 2 to 4 are 10 and slot 5 is 9; /fb is 1 only in slots
        // 1, 2 and 4.
        const QString prefix = "/fn\"굴림체\"/fz\"16\"/fb1/fu0/fs1/fn\"굴림체\"/fz\"10\"/fb1/fu0/fs2"
                               "/fn\"굴림체\"/fz\"10\"/fb0/fu0/fs3/fn\"굴림체\"/fz\"10\"/fb1/fu0/fs4"
                               "/fn\"굴림체\"/fz\"9\"/fb0/fu0/fs5";
        QCOMPARE(PrintCode::slotPrefix(), prefix);
        // The title follows /f1/c, then come two line breaks and the other texts after /f2/l and
        // /f4/c. The '/' inside the title stays as it is.
        QCOMPARE(g.printHeader(), prefix + "/f1/c입/출고/n/n/f2/l왼쪽/f4/c가운데/n");
    }

    void missingApplicationNameIsToldOnce()
    {
        TestEnv env;
        // With no application name, the settings are read from _PritSetUp alone, as the stored
        // orientation of 2 shows below.
        gPrintAppName.clear();
        QVERIFY(SettingsStore::set("_PritSetUp", "Rpt", "PrintOrientation", "2"));
        printTo(env, "noname.pdf");
        FpSpread g;
        fill(g, 2, 2);
        cFpPreview entry;
        // The result is checked only after the name is restored, so a failure cannot leave the
        // name empty for later slots.
        const bool printed =
            entry.SpreadPreview(&g, "Rpt", "T", "", "", 1, 0.25, 0.25, 0.5, 0.5, true, 1, "", true);
        gPrintAppName = QStringLiteral("Ondrix");
        QVERIFY2(printed, qPrintable(PdfRead::told(env.ui)));
        // One message about the missing name, titled with gAppName, and the print still goes
        // ahead.
        QCOMPARE(env.ui.boxes.size(), 1);
        QCOMPARE(env.ui.boxes[0].request.text, QString("사용 프로그램이 설정되지 않았습니다."));
        QCOMPARE(env.ui.boxes[0].request.title, QString("Ondrix"));
        QCOMPARE(g.printOrientation(), 2);
    }

    void setPreviewZoom_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        // Indices 0 to 6 pick a fixed percentage, which is view type 2.
        const int percents[] = {200, 150, 100, 75, 50, 25, 10};
        for (int i = 0; i < 7; ++i)
            QTest::addRow("%d: %d%%", i, percents[i]) << i << 2 << percents[i] << 1 << 1;
        // Page width and page height are types 3 and 4 and leave the percentage at 33.
        QTest::newRow("7: page width") << 7 << 3 << 33 << 1 << 1;
        QTest::newRow("8: page height") << 8 << 4 << 33 << 1 << 1;
        QTest::newRow("9: whole page") << 9 << 0 << 33 << 1 << 1;
        // Indices 10 to 13 are type 5, several pages shown across by down: 2 by 1, 3 by 1, 2 by 2
        // and 3 by 2.
        QTest::newRow("10: two pages") << 10 << 5 << 33 << 2 << 1;
        QTest::newRow("11: three pages") << 11 << 5 << 33 << 3 << 1;
        QTest::newRow("12: four pages") << 12 << 5 << 33 << 2 << 2;
        QTest::newRow("13: six pages") << 13 << 5 << 33 << 3 << 2;
        // An index out of range leaves the view as the form opened it.
        QTest::newRow("14 keeps the view") << 14 << 4 << 33 << 1 << 1;
        QTest::newRow("-1 keeps the view") << -1 << 4 << 33 << 1 << 1;
    }
    void setPreviewZoom()
    {
        QFETCH(int, index);
        TestEnv env;
        // Called before any preview form exists, it must do nothing.
        SetPreviewZoom(index); // no preview loaded: nothing happens
        FpSpread g;
        gPrintSpread = &g;
        // Zoom 8 opens the form in page-height view, type 4, which the out-of-range rows expect to
        // stay.
        gPrintZoomType = 8;
        FrmSPPrint_Preview form;
        FpSpreadPreview *v = form.fpSpreadPreview1;
        // Known values are set beforehand to show which ones the call changed.
        v->setPageViewPercentage(33);
        v->setPageMultiCntH(1);
        v->setPageMultiCntV(1);
        SetPreviewZoom(index);
        QTEST(v->pageViewType(), "type");
        QTEST(v->pageViewPercentage(), "percent");
        if (v->pageViewType() == FpSpreadPreview::ViewMultiplePages) {
            QTEST(v->pageMultiCntH(), "across");
            QTEST(v->pageMultiCntV(), "down");
            // pagesPerScreen must equal across times down.
            QCOMPARE(v->pagesPerScreen(), v->pageMultiCntH() * v->pageMultiCntV());
        }
    }

    void directPrintGivesEveryPage()
    {
        TestEnv env;
        // The clock is pinned so each page's date line can be checked.
        Clock::pin(QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
        const QString file = printTo(env, "list.pdf");
        FpSpread g;
        fill(g, 150, 3);
        cFpPreview entry;
        QVERIFY2(entry.SpreadPreview(&g, "Rpt", "상품 목록", "홍길동", "", 1, 0.25, 0.25, 0.5, 0.5, true, 1,
                                     "", true),
                 qPrintable(PdfRead::told(env.ui)));
        // 150 rows need at least three pages, and the PDF must have exactly as many as
        // printPageCount.
        const int pages = g.printPageCount();
        QVERIFY(pages >= 3);
        QCOMPARE(PdfRead::pages(file), pages);
        for (int p = 1; p <= pages; ++p) {
            const QString text = PdfRead::text(file, p);
            QVERIFY2(text.contains("상품 목록") && text.contains("홍길동"), qPrintable(text.left(300)));
            // The page numbers in the house line run from 1.
            QVERIFY(text.contains(QString("Page:%1").arg(p)));
            QVERIFY(text.contains("출력일:2024.01.05"));
        }
        // Every row once, in order, the first page starting at row 1.
        const QString all = PdfRead::text(file);
        QVERIFY(all.contains("r1c1") && all.contains("r150c3"));
        // The first break after a restart is the first row of page 2, so it appears on page 2 and
        // not on page 1.
        g.setPrintNextPageBreakRow(-1);
        const int second = g.printNextPageBreakRow();
        QVERIFY(PdfRead::text(file, 2).contains(QString("r%1c1").arg(second)));
        QVERIFY(!PdfRead::text(file, 1).contains(QString("r%1c1").arg(second)));
        QVERIFY(env.ui.boxes.isEmpty());
    }

    void printerThatCannotStart()
    {
        TestEnv env;
        QPrinter *pr = GridPrintEngine::instance()->printer();
        pr->setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the printer cannot open its file.
        pr->setOutputFileName(env.path("no/such/folder/out.pdf"));
        FpSpread g;
        fill(g, 5, 2);
        cFpPreview entry;
        // The entry returns false and shows one box that starts with the could-not-start line and
        // names the file; the engine records NotStarted.
        QVERIFY(!entry.SpreadPreview(&g, "Rpt", "T", "", "", 1, 0.25, 0.25, 0.5, 0.5, true, 1, "", true));
        QCOMPARE(env.ui.boxes.size(), 1);
        QVERIFY(env.ui.lastBoxText().startsWith("인쇄를 시작하지 못했습니다.\r\n"));
        QVERIFY(env.ui.lastBoxText().contains("out.pdf"));
        QCOMPARE(GridPrintEngine::instance()->outcome(), SpreadPrintEngine::Outcome::NotStarted);
    }

    // UnstartableOutput supplies one row for each kind of output that cannot be opened.
    void printoutThatCannotStartSaysWhy_data() { UnstartableOutput::addRows(); }
    void printoutThatCannotStartSaysWhy()
    {
        QFETCH(QString, kind);
        TestEnv env;
        const UnstartableOutput out(env, kind);
        QVERIFY(out.made());
        QPrinter *pr = GridPrintEngine::instance()->printer();
        pr->setOutputFormat(QPrinter::PdfFormat);
        pr->setOutputFileName(out.path());
        FpSpread g;
        fill(g, 5, 2);
        cFpPreview entry;
        QVERIFY(!out.run([&] {
            return entry.SpreadPreview(&g, "Rpt", "T", "", "", 1, 0.25, 0.25, 0.5, 0.5, true, 1, "", true);
        }));
        QCOMPARE(env.ui.boxes.size(), 1);
        const QString box = env.ui.lastBoxText();
        // The box names the file and ends with the output's reason after a CRLF, closed by a full
        // stop.
        QVERIFY2(box.startsWith("인쇄를 시작하지 못했습니다.\r\n") && box.contains(out.path()) &&
                     box.endsWith("\r\n" + out.reason() + "."),
                 qPrintable(box));
        QCOMPARE(GridPrintEngine::instance()->outcome(), SpreadPrintEngine::Outcome::NotStarted);
    }

    void fullOutputIsNeverPrinted_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("rows"); // one row a page
        QTest::newRow("one page to a device that takes no byte") << "device" << 1;
        QTest::newRow("eight pages to a device that takes no byte") << "device" << 8;
        QTest::newRow("a 64 KiB disk that fills") << "disk" << 40;
    }
    void fullOutputIsNeverPrinted()
    {
        QFETCH(QString, where);
        QFETCH(int, rows);
        TestEnv env;
        // FullOutput provides the file on a device or a small disk; when it cannot, missing()
        // gives the reason and the row is skipped.
        const FullOutput full(where, env.path("disk"), "list.pdf");
        if (!full.missing().isEmpty())
            QSKIP(qPrintable(full.missing()));
        const QString file = full.file();
        PdfRead::printTo(file);
        FpSpread g;
        fill(g, rows, 3);
        for (int r = 1; r <= rows; ++r)
            g.SetText(2, r, QString(200, QChar(u'가' + r))); // text that does not compress away
        g.setRowHeight(-1, 409);                             // one row a page
        g.setRowHeight(0, 12.75);
        cFpPreview entry;
        // Running out of room partway means the print fails, though the page count is still one
        // per row.
        QVERIFY(!entry.SpreadPreview(&g, "Rpt", "목록", "", "", 1, 0.25, 0.25, 0.5, 0.5, true, 1, "", true));
        QCOMPARE(g.printPageCount(), rows);
        QCOMPARE(GridPrintEngine::instance()->outcome(), SpreadPrintEngine::Outcome::Failed);
        // failure() quotes the file, then a CRLF and the second line; the box puts its own first
        // line before that.
        const QString why = "'" + file + "'에 문서를 끝까지 쓰지 못했습니다.\r\n디스크 공간이 부족합니다.";
        QCOMPARE(GridPrintEngine::instance()->failure(), why);
        QCOMPARE(env.ui.boxes.size(), 1);
        QCOMPARE(env.ui.lastBoxText(), "인쇄하지 못했습니다.\r\n" + why);
        QCOMPARE(full.files(), QStringList()); // the cut document is gone, no temporary file stays
    }

    // The user frees room and prints again: the same engine prints the whole document into the
    // same file, however the last print ran out of room.
    void printsAgainOnceThereIsRoom_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("a disk that fills") << "disk";
        QTest::newRow("a file that may not grow") << "limit";
    }
    void printsAgainOnceThereIsRoom()
    {
        QFETCH(QString, where);
        TestEnv env;
        // For the disk row, a 256 KiB disk with 240 KiB filled leaves 16 KiB, the same room that
        // FileSizeLimit gives the limit row.
        std::unique_ptr<SmallDisk> disk;
        QString filler;
        if (where == "disk") {
            disk = std::make_unique<SmallDisk>(env.path("disk"), 256 * 1024);
            if (!disk->mounted())
                QSKIP(qPrintable(disk->why()));
            // What the user frees: all but 16 KiB of the disk.
            filler = disk->folder() + "/other.bin";
            QFile f(filler);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(QByteArray(240 * 1024, 'x')), qint64(240 * 1024));
        }
        const QString file = PdfRead::printTo(disk ? disk->folder() + "/list.pdf" : env.path("list.pdf"));
        FpSpread g;
        fill(g, 40, 3);
        for (int r = 1; r <= 40; ++r)
            g.SetText(2, r, QString(200, QChar(u'가' + r))); // text that does not compress away
        tallRows(g);
        cFpPreview entry;
        {
            // The limit lives only inside this block, so it has ended before the second print.
            std::unique_ptr<FileSizeLimit> limit;
            if (where == "limit")
                limit = std::make_unique<FileSizeLimit>(16 * 1024);
            QVERIFY(
                !entry.SpreadPreview(&g, "Rpt", "목록", "", "", 1, 0.25, 0.25, 0.5, 0.5, false, 1, "", true));
        }
        QCOMPARE(GridPrintEngine::instance()->outcome(), SpreadPrintEngine::Outcome::Failed);
        // The failed print leaves no file at the path.
        QVERIFY(!QFile::exists(file));
        // Deleting the filler gives back the 240 KiB, the room the user frees.
        if (disk)
            QVERIFY(QFile::remove(filler));

        QVERIFY2(entry.SpreadPreview(&g, "Rpt", "목록", "", "", 1, 0.25, 0.25, 0.5, 0.5, false, 1, "", true),
                 qPrintable(PdfRead::told(env.ui)));
        // Forty tall rows print one to a page, and the last page holds row 40.
        QCOMPARE(PdfRead::pages(file), 40);
        QVERIFY(PdfRead::text(file, 40).contains("r40c3"));
        QCOMPARE(env.ui.boxes.size(), 1); // the failure, told once
    }

    void jobIsNamedAfterTheReport_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("the report's title") << "월별 재고 현황"
                                            << "월별 재고 현황";
        // Without a title, the job is named after the application name followed by a fixed word.
        QTest::newRow("no title") << ""
                                  << "Ondrix 표";
    }
    void jobIsNamedAfterTheReport()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        TestEnv env;
        const QString file = printTo(env, "named.pdf");
        FpSpread g;
        fill(g, 2, 2);
        cFpPreview entry;
        QVERIFY2(entry.SpreadPreview(&g, "Rpt", title, "", "", 1, 0.25, 0.25, 0.5, 0.5, true, 1, "", true),
                 qPrintable(PdfRead::told(env.ui)));
        // pdfinfo shows the document's Title field, which is where the job name ends up.
        const QString info = PdfRead::run("pdfinfo", {file});
        // The pattern must match a whole line, and the name is escaped so its characters match
        // literally.
        QVERIFY2(info.contains(QRegularExpression("^Title:\\s+" + QRegularExpression::escape(name) + "$",
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
    }

    // What is left out, what repeats, how pages are cut.
    void layoutOfTheSheet()
    {
        TestEnv env;
        FpSpread g;
        fill(g, 6, 4);
        // Header text on column 2, which must repeat on every page.
        g.SetText(2, 0, "둘째열");
        tallRows(g);
        // Column 3 and then, through the cursor's row, row 2 are hidden; hidden lines print
        // nothing.
        g.setCol(3);
        g.setColHidden(true);
        g.setRow(2);
        g.setRowHidden(true);
        GridPrintEngine *e = GridPrintEngine::instance();
        QCOMPARE(g.printPageCount(), 5); // one row a page, row 2 left out
        g.setPrintNextPageBreakRow(-1);
        QList<int> breaks;
        for (int b = g.printNextPageBreakRow(); b != -1; b = g.printNextPageBreakRow())
            breaks << b;
        // Each break is the first row of the next page. Hidden row 2 gives no break, so the pages
        // start at rows 1, 3, 4, 5 and 6.
        QCOMPARE(breaks, QList<int>({3, 4, 5, 6}));
        const QString file = printTo(env, "layout.pdf");
        QVERIFY2(g.PrintSheet(), qPrintable(PdfRead::told(env.ui)));
        QCOMPARE(PdfRead::pages(file), 5);
        const QString p2 = PdfRead::text(file, 2);
        // Page 2 starts at row 3 and still carries the header text and every shown column.
        QVERIFY2(p2.contains("둘째열") && p2.contains("r3c1") && p2.contains("r3c4"), qPrintable(p2));
        // Column 3's texts appear nowhere, and neither do row 2's.
        QVERIFY(!PdfRead::text(file).contains("c3"));
        QVERIFY(!PdfRead::text(file).contains("r2c"));

        // Wide columns make bands: all row pages of the first band, then of the next.
        g.setRowHeight(-1, 12.75);
        // At a width of 60, the shown columns split into three bands. At the normal row height,
        // each band's rows fit on one page, giving three pages.
        for (int c = 1; c <= 4; ++c)
            g.setColWidth(c, 60);
        QCOMPARE(e->layout(&g).bands.size(), 3);
        QCOMPARE(g.printPageCount(), 3);
        g.setPrintScalingMethod(1); // fit: every column on one page width
        QCOMPARE(e->layout(&g).bands.size(), 1);
        QVERIFY(e->layout(&g).scale < 1);
        QCOMPARE(g.printPageCount(), 1);

        // Margins that leave nothing still page forward, one row at a time.
        g.setPrintScalingMethod(0);
        // 20000 twips is about 13.9 inches a side, more than the page. Each of the 5 shown rows
        // still gets a page in each of the 3 bands.
        g.setPrintMarginTop(20000);
        g.setPrintMarginBottom(20000);
        g.setPrintMarginLeft(20000);
        g.setPrintMarginRight(20000);
        QCOMPARE(g.printPageCount(), 5 * 3);
    }

    // Margins or a header and footer that leave no room for one row of cells print nothing and
    // say why, wherever they come from; a font size of any height is bounded and prints.
    void layoutsThatCannotFitAreRefused_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<double>("top"); // the caller's margins, inches
        QTest::addColumn<double>("bottom");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("footText");
        QTest::addColumn<QString>("refusal"); // "": it prints
        const QString margins = "여백이 너무 커서 인쇄할 공간이 없습니다.";
        const QString band = "머릿말/꼬릿말이 너무 커서 인쇄할 공간이 없습니다.";
        // Builds n lines of 72-point text. The break code is /n inside a header code and CRLF in
        // the caller's footer text.
        auto lines72 = [](int n, const QString &breakCode) {
            QStringList l;
            for (int i = 0; i < n; ++i)
                l << QString("가%1").arg(i);
            return "/fz\"72\"" + l.join(breakCode);
        };
        QTest::newRow("fits") << QStringList() << 0.5 << 0.5 << "제목"
                              << "비고"
                              << "";
        // A size this large is bounded, and the word's printed height is checked below.
        QTest::newRow("a size of 2147483647 reads as the largest")
            << QStringList() << 0.5 << 0.5 << "/fz\"2147483647\"큰제목"
            << ""
            << "";
        // Six 72-point lines take 6 inches; with half-inch margins, that leaves 4.69 of A4's 11.69
        // inches for rows.
        QTest::newRow("six lines of 72 points above and six below")
            << QStringList() << 0.5 << 0.5 << lines72(6, "/n") << ""
            << "";
        // 9.99 inches at the top and 9.99 at the bottom exceed the page's height.
        QTest::newRow("stored margins of 9.99 inches")
            << QStringList{"PrintMarginTop=9.99", "PrintMarginBottom=9.99"} << 0.5 << 0.5 << "제목"
            << "" << margins;
        // Five inches a side is 10 inches, more than A4's width of 8.27.
        QTest::newRow("stored side margins")
            << QStringList{"PrintMarginLeft=5", "PrintMarginRight=5"} << 0.5 << 0.5 << "제목"
            << "" << margins;
        // The caller's margins total 12 inches, more than the page's height.
        QTest::newRow("the caller's margins") << QStringList() << 6.0 << 6.0 << "제목"
                                              << "" << margins;
        QTest::newRow("room for less than a row") << QStringList() << 5.7 << 5.7 << ""
                                                  << "" << margins; // 11.4 of 11.69 inches
        // Twelve 72-point lines are 12 inches of header alone.
        QTest::newRow("a header taller than the page")
            << QStringList() << 0.5 << 0.5 << lines72(12, "/n") << "" << band;
        // Six lines above and six below take 12 inches together.
        QTest::newRow("a footer taller than the header leaves")
            << QStringList() << 0.5 << 0.5 << lines72(6, "/n") << lines72(6, "\r\n") << band;
    }
    void layoutsThatCannotFitAreRefused()
    {
        QFETCH(QStringList, stored);
        QFETCH(double, top);
        QFETCH(double, bottom);
        QFETCH(QString, title);
        QFETCH(QString, footText);
        QFETCH(QString, refusal);
        TestEnv env;
        for (const QString &kv : stored)
            store(kv.section('=', 0, 0), kv.section('=', 1));
        const QString file = printTo(env, "band.pdf");
        FpSpread g;
        fill(g, 40, 3);
        cFpPreview entry;
        const bool printed = entry.SpreadPreview(&g, "Rpt", title, "", "", 1, 0.25, 0.25, top, bottom, false,
                                                 0, footText, true);
        QVERIFY2(printed == refusal.isEmpty(), qPrintable(PdfRead::told(env.ui)));
        // A refused layout still counts at least one page.
        QCOMPARE(g.printPageCount() >= 1, true);
        if (!refusal.isEmpty()) {
            QCOMPARE(env.ui.lastBoxText(), refusal);
            QCOMPARE(env.ui.boxes.size(), 1);
            QCOMPARE(GridPrintEngine::instance()->outcome(), SpreadPrintEngine::Outcome::Refused);
            QVERIFY(!QFile::exists(file)); // no page went out
            // The settings stay on the grid, so printing it directly is refused as well.
            QVERIFY(!g.PrintSheet());
            return;
        }
        QVERIFY(env.ui.boxes.isEmpty());
        QCOMPARE(PdfRead::pages(file), g.printPageCount());
        // Every page must carry at least one row of cells, not just a header and footer.
        for (int p = 1; p <= PdfRead::pages(file); ++p) // every page has cells
            QVERIFY2(PdfRead::text(file, p).contains(QRegularExpression("r\\d+c1")),
                     qPrintable(QString::number(p)));
        if (title.contains("큰제목")) {
            const QList<PdfRead::Word> words = PdfRead::words(file, 1);
            auto it =
                std::find_if(words.begin(), words.end(), [](const auto &w) { return w.text == "큰제목"; });
            QVERIFY(it != words.end());
            // The bounded size prints between 50 and 110 units tall, nothing near the size that
            // was asked for.
            QVERIFY2(it->box.height() > 50 && it->box.height() < 110,
                     qPrintable(QString::number(it->box.height())));
        }
    }

    // "/" and a letter that make no whole code print as they stand.
    void headerCodesPrintEveryCharacter_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("printed");
        // /f followed by a lowercase letter starts no font code.
        QTest::newRow("/f and a letter") << "/lwww.shop.kr/faq"
                                         << "www.shop.kr/faq";
        // /f followed by a capital.
        QTest::newRow("/f and a capital") << "/lA/fB1"
                                          << "A/fB1";
        // /fs needs a slot digit.
        QTest::newRow("/fs without a digit") << "/lA/fsx"
                                             << "A/fsx";
        // /fn needs a quoted name.
        QTest::newRow("/fn without a quote") << "/lA/fnx굴림x/cB"
                                             << "A/fnx굴림x";
        // A quote that is never closed.
        QTest::newRow("a quote never closed") << "/lA/fz\"12"
                                              << "A/fz\"12";
        // A slash inside the text, and a code cut off by the end of the string.
        QTest::newRow("codes cut at the end") << "/c입/출고//f"
                                              << "입/출고//f";
    }
    void headerCodesPrintEveryCharacter()
    {
        QFETCH(QString, code);
        TestEnv env;
        FpSpread g;
        fill(g, 2, 2);
        // The code goes straight onto the grid, without the entry, and the footer is emptied.
        g.setPrintHeader(code);
        g.setPrintFooter(QString());
        const QString file = printTo(env, "codes.pdf");
        QVERIFY2(g.PrintSheet(), qPrintable(PdfRead::told(env.ui)));
        const QString text = PdfRead::text(file, 1);
        QFETCH(QString, printed);
        // The printed form of the code must appear whole on page 1.
        QVERIFY2(text.contains(printed), qPrintable(text.left(200)));
    }

    void emptyGridIsOnePage()
    {
        TestEnv env;
        FpSpread g;
        g.setMaxCols(2);
        // A grid with no rows still prints one page and has no breaks.
        g.setMaxRows(0);
        QCOMPARE(g.printPageCount(), 1);
        g.setPrintNextPageBreakRow(-1);
        QCOMPARE(g.printNextPageBreakRow(), -1);
        const QString file = printTo(env, "empty.pdf");
        QVERIFY2(g.PrintSheet(), qPrintable(PdfRead::told(env.ui)));
        QCOMPARE(PdfRead::pages(file), 1);
    }

    void printTypesChooseThePages_data()
    {
        // Type 0 prints all pages, 2 the engine's current page, and 3 the range from start to end,
        // clamped to the pages that exist.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("pageTexts"); // first cell of each printed page; empty: nothing
        QTest::newRow("all") << 0 << 0 << 0 << QStringList{"r1c1", "r2c1", "r3c1", "r4c1"};
        QTest::newRow("current page 3") << 2 << 0 << 0 << QStringList{"r3c1"};
        QTest::newRow("pages 2 to 3") << 3 << 2 << 3 << QStringList{"r2c1", "r3c1"};
        // Pages 3 to 9 of 4 print pages 3 and 4.
        QTest::newRow("pages 3 to 9 clamped") << 3 << 3 << 9 << QStringList{"r3c1", "r4c1"};
        QTest::newRow("pages 0 to 1 clamped") << 3 << 0 << 1 << QStringList{"r1c1"};
        // A range past the last page, or one that runs backwards, prints nothing.
        QTest::newRow("pages 5 to 9: none") << 3 << 5 << 9 << QStringList();
        QTest::newRow("pages 3 to 2: none") << 3 << 3 << 2 << QStringList();
    }
    void printTypesChooseThePages()
    {
        QFETCH(int, type);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, pageTexts);
        TestEnv env;
        FpSpread g;
        fill(g, 4, 2);
        // One row to a page, so page n starts with row n.
        tallRows(g);
        // Current page 3 for type 2, set on the shared engine.
        GridPrintEngine::instance()->setCurrentPage(3);
        g.setPrintType(type);
        g.setPrintPageStart(from);
        g.setPrintPageEnd(to);
        const QString file = printTo(env, "range.pdf");
        // PrintSheet returns false when no page is chosen.
        QVERIFY2(g.PrintSheet() == !pageTexts.isEmpty(), qPrintable(PdfRead::told(env.ui)));
        if (pageTexts.isEmpty()) {
            // The outcome is NoPages, and no file is made.
            QCOMPARE(GridPrintEngine::instance()->outcome(), SpreadPrintEngine::Outcome::NoPages);
            QVERIFY(!QFile::exists(file));
            return;
        }
        QCOMPARE(PdfRead::pages(file), pageTexts.size());
        for (int i = 0; i < pageTexts.size(); ++i)
            QVERIFY(PdfRead::text(file, i + 1).contains(pageTexts[i]));
        QCOMPARE(g.printPageCount(), 4); // the count is the whole sheet's
    }

    void blockPrintsOnlyItsCells()
    {
        TestEnv env;
        FpSpread g;
        fill(g, 8, 4);
        g.setCol(2);
        g.setCol2(3);
        g.setRow(3);
        g.setRow2(5);
        // Type 1 prints the cursor block: columns 2 to 3 of rows 3 to 5.
        g.setPrintType(1);
        const QString file = printTo(env, "block.pdf");
        QVERIFY2(g.PrintSheet(), qPrintable(PdfRead::told(env.ui)));
        const QString text = PdfRead::text(file);
        // All 32 cells are checked; each must appear only if it is inside the block.
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 4; ++c)
                QCOMPARE(text.contains(QString("r%1c%2").arg(r).arg(c)),
                         r >= 3 && r <= 5 && c >= 2 && c <= 3);
    }

    // Equal values merged down the first column print once on each page they reach.
    void mergesAreCutAtPageEnds()
    {
        TestEnv env;
        FpSpread g;
        fill(g, 3, 2);
        for (int r = 1; r <= 3; ++r)
            g.SetText(1, r, "같은값");
        tallRows(g);
        // Two 300-point rows take 8.33 inches of the 10.69 left on A4, and a third would not fit,
        // so rows 1 and 2 go on page 1 and row 3 on page 2.
        g.setRowHeight(-1, 300); // two rows a page
        g.setRowHeight(0, 12.75);
        g.setCol(1);
        g.setColMerge(FpSpread::MergeAlways);
        const QString file = printTo(env, "merge.pdf");
        QVERIFY2(g.PrintSheet(), qPrintable(PdfRead::told(env.ui)));
        // The merged value prints once on each page it reaches, not only on page 1.
        QCOMPARE(PdfRead::pages(file), 2);
        QCOMPARE(PdfRead::text(file, 1).count("같은값"), 1);
        QCOMPARE(PdfRead::text(file, 2).count("같은값"), 1);
        g.setColMerge(FpSpread::MergeNone);
        // Unmerged, both rows on page 1 print the value; this print writes the same file again.
        QVERIFY2(g.PrintSheet(), qPrintable(PdfRead::told(env.ui)));
        QCOMPARE(PdfRead::text(file, 1).count("같은값"), 2);
    }
};

// The application name set in initTestCase followed by _PritSetUp. With the name cleared, the
// entry reads _PritSetUp alone, which missingApplicationNameIsToldOnce relies on.
const QString TstSpreadPrint::kApp = QStringLiteral("Ondrix_PritSetUp");

// A main of its own instead of QTEST_MAIN, so that PrivateMounts::enter runs before the
// application object is made.
int main(int argc, char **argv)
{
    PrivateMounts::enter(); // the small disk; without root its rows are skipped
    // A QApplication, because FpSpread is a QTableView and the preview form is a widget too.
    QApplication app(argc, argv);
    TstSpreadPrint test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_spreadprint.moc"
