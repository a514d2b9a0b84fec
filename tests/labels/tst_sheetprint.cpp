// Real sheets: printed to PDF through the same code as a printer, rasterised with pdftoppm
// and read back with zbarimg and pdftotext.

#include "barcodesettings.h"
#include "code128.h"
#include "fonts.h"
#include "printbarcodesheet.h"
#include "fulloutput.h"
#include "sheetfixture.h"
#include "sheetlabelpainter.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

// Prints sheets into PDF files and checks them against the run's report, against the plan's
// positions on pages rasterised by pdftoppm, and against the words pdftotext finds; bar checks
// decode crops with zbarimg.
class TstSheetPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyLabelScans_data();
    void everyLabelScans();
    void positionsOnTheRaster_data();
    void positionsOnTheRaster();
    void textRows();
    void productsThatCannotPrintProperly();
    void narrowModulesAreNamed_data();
    void narrowModulesAreNamed();
    void controlCharactersInTheMessage();
    void fitText_data();
    void fitText();
    void printerFailures();
    void fullOutputIsNeverPrinted_data();
    void fullOutputIsNeverPrinted();
    void marginsOffThePaper_data();
    void marginsOffThePaper();
    void everyLabelOnThePaper_data();
    void everyLabelOnThePaper();
    void pageByPageAndCancel_data();
    void pageByPageAndCancel();
    void reportNamesEachProductOnce();
};

namespace {

// One printed sheet with what is needed to check it: the PDF, what the print call reported and the
// plan for the same rows and start.
struct Run
{
    QString pdf;
    SheetPrintResult result;
    // Planned separately with PlanBarcodeSheet for the same grid and start; label positions and
    // geometry for the raster checks come from here, not from the PDF.
    SheetPlan plan;
    // The printer resolution; callers rasterise at the same value, so one pixel is one printer
    // dot.
    int dpi = 300;
    QPointF origin; // the printable area's top left corner on the page, millimetres
};

// Prints rows to an A4 PDF named sheet.pdf in dir at the given resolution, with the same printer
// margin on all four sides and labels from the 1-based start slot. Settings come from whatever the
// test stored before.
Run printSheet(const QString &dir, const QList<BufferRow> &rows, int dpi, double pageMargin = 0,
               int start = 1)
{
    Run run;
    run.dpi = dpi;
    run.pdf = dir + "/sheet.pdf";
    auto grid = bufferGrid(rows);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(run.pdf);
    // Bars are expected to snap to this dot grid, which the module checks measure.
    printer.setResolution(dpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(pageMargin, pageMargin, pageMargin, pageMargin),
                           QPageLayout::Millimeter);
    // The paint rect's corner in points times 25.4 / 72 gives millimetres: a 5 mm margin is about
    // 14.17 pt, back to 5 mm; with no margin the corner is 0, 0.
    run.origin = printer.pageLayout().paintRect(QPageLayout::Point).topLeft() * (25.4 / 72);
    // The factor 1.0 leaves prices as stored, and "기타" is passed as the extra header.
    run.result =
        PrintBarcodeSheet(grid.get(), 3, start, 5, "상품명", "바코드", "금액", "", &printer, 1.0, "기타");
    SheetRequest request;
    request.startPosition = start;
    // Planned after printing, with the same start as the print call.
    run.plan = PlanBarcodeSheet(*grid, request);
    return run;
}

// Renders each page of the PDF to a greyscale PNG beside it and loads them in name order as 8-bit
// greyscale, one byte per pixel, which the pixel scans read directly. Any failure returns an empty
// list, which the page-count checks then catch.
QList<QImage> rasterise(const QString &pdf, int dpi)
{
    const QString prefix = QFileInfo(pdf).absolutePath() + "/page";
    QProcess p;
    // -r matches the printer's resolution so a pixel is a dot; pdftoppm names its files from the
    // page prefix, which the page-*.png filter below picks up.
    p.start("pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", pdf, prefix});
    // Waits up to two minutes; a timeout or a non-zero exit gives no pages.
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    QList<QImage> pages;
    QDir dir(QFileInfo(pdf).absolutePath());
    for (const QString &name : dir.entryList({"page-*.png"}, QDir::Files, QDir::Name)) {
        const QImage page(dir.filePath(name));
        if (page.isNull())
            return {};
        pages << page.convertToFormat(QImage::Format_Grayscale8);
    }
    return pages;
}

// Decoded texts by image file, from one zbarimg run over all files.
QHash<QString, QStringList> decode(const QStringList &files)
{
    QProcess p;
    // -Sdisable turns every symbology off and -Scode128.enable turns Code 128 back on, so nothing
    // else can be read; --xml gives the per-file structure parsed below. All files go to one
    // process rather than one per crop.
    p.start("zbarimg", QStringList{"--xml", "--quiet", "-Sdisable", "-Scode128.enable"} + files);
    p.waitForFinished(300000);
    QHash<QString, QStringList> found;
    // Each source element names the file whose data elements follow, so texts are gathered under
    // the last source seen; the caller looks them up by the paths it passed.
    QXmlStreamReader xml(p.readAllStandardOutput());
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            source = xml.attributes().value("href").toString();
        else if (xml.isStartElement() && xml.name() == QLatin1String("data"))
            found[source] << xml.readElementText();
    }
    return found;
}

QRectF labelRectPx(const SheetPlacedLabel &l, const SheetGeometry &g, int dpi)
{
    // Millimetres to pixels: at 300 dpi k ≈ 11.81, so sheet 1's 40 mm width is about 472.4 px.
    const double k = dpi / 25.4;
    return QRectF(l.x * k, l.y * k, g.labelWidth * k, g.labelLength * k);
}

// Dark runs along one pixel row between two columns: (start, width).
QList<QPair<int, int>> darkRuns(const QImage &page, int y, int from, int to, int *greys)
{
    QList<QPair<int, int>> runs;
    const uchar *line = page.constScanLine(y);
    int start = -1;
    for (int x = from; x <= to; ++x) {
        // Values from 41 to 214 count as greys, neither black nor white, which bars drawn on whole
        // dots never leave; below 128 is dark. Pixels 255, 0, 0, 255 from x = 10 give one run (11,
        // 2).
        const int v = line[x];
        if (v > 40 && v < 215)
            ++*greys;
        const bool dark = v < 128;
        if (dark && start < 0)
            start = x;
        if (!dark && start >= 0) {
            runs.append({start, x - start});
            start = -1;
        }
    }
    // A run still open at to ends there, so its width is to + 1 − start.
    if (start >= 0)
        runs.append({start, to + 1 - start});
    return runs;
}

// Turns a module string into the widths of its runs of '1', in modules: "1101001" gives 2, 1, 1,
// the bar widths the raster must show.
QList<int> moduleRuns(const QString &modules)
{
    QList<int> runs;
    for (int i = 0; i < modules.size();) {
        int j = i;
        while (j < modules.size() && modules[j] == modules[i])
            ++j;
        if (modules[i] == '1')
            runs << j - i;
        i = j;
    }
    return runs;
}

// Stores the sheet code and, when layout is non-zero, the layout code in the fifth slot key; 0
// leaves that key unwritten.
void storeSheet(int code, int layout = 0)
{
    QVERIFY(BarcodeSettings::write("CUSTOM_용지", QString::number(code)));
    if (layout)
        QVERIFY(BarcodeSettings::write("기타출력5", QString::number(layout)));
}

} // namespace

void TstSheetPrint::initTestCase()
{
    // Sets up the font substitutions once, before any page is painted.
    Fonts::installSubstitutions();
    QImageReader::setAllocationLimit(0); // an A4 page at 600 dpi
}

void TstSheetPrint::everyLabelScans_data()
{
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("moduleDots");
    // moduleDots is the narrowest bar in printer dots: 2 at 300 dpi and 4 at 600 dpi, both 2/300
    // inch, about 0.169 mm.
    QTest::newRow("sheet 1, 300 dpi") << 1 << 300 << 2;
    QTest::newRow("sheet 1, 600 dpi") << 1 << 600 << 4;
    QTest::newRow("sheet 2, 300 dpi") << 2 << 300 << 2;
    QTest::newRow("sheet 2, 600 dpi") << 2 << 600 << 4;
}

void TstSheetPrint::everyLabelScans()
{
    QFETCH(int, sheet);
    QFETCH(int, dpi);
    QFETCH(int, moduleDots);
    TestEnv env;
    storeSheet(sheet);
    // Sheet 1 has 40 slots a page and sheet 2 has 70.
    const int perPage = sheet == 1 ? 40 : 70;
    // A full page and one label of the next.
    const Run run = printSheet(env.home(), numberedRows(perPage + 1), dpi);
    QVERIFY2(run.result.printed(), qPrintable(run.result.message()));
    QCOMPARE(run.result.labels, perPage + 1);
    // One label past a full page makes exactly two pages.
    QCOMPARE(run.result.pages, 2);
    // An empty message means nothing was reported about these rows.
    QVERIFY(run.result.message().isEmpty());
    const QList<QImage> pages = rasterise(run.pdf, dpi);
    QCOMPARE(pages.size(), 2);

    const SheetGeometry &g = run.plan.geometry;
    const double mm = dpi / 25.4;
    QStringList files;
    QHash<QString, QString> expected;
    // Unshifted, then the sheet fed 1 mm off each way.
    const QList<QPointF> shifts = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int i = 0; i < run.plan.labels.size(); ++i) {
        const SheetPlacedLabel &l = run.plan.labels[i];
        const QImage &page = pages[l.page];
        const QRectF r = labelRectPx(l, g, dpi);

        // Quiet zones and whole-dot bars along a line through the bars.
        const int y = int((l.y + g.labelLength - 1.5) * mm);
        int greys = 0;
        const auto runs = darkRuns(page, y, int(std::floor(r.left())), int(std::ceil(r.right())), &greys);
        // No in-between grey on the line: every bar edge falls on a dot boundary.
        QCOMPARE(greys, 0);
        QVERIFY(!runs.isEmpty());
        // The quiet zones are the blank spans between the label's edges and the first and last
        // bar.
        const double leftQuiet = runs.first().first - r.left();
        const double rightQuiet = r.right() - (runs.last().first + runs.last().second);
        // At least ten modules of blank on the left.
        QVERIFY2(leftQuiet >= 10 * moduleDots, qPrintable(QString("label %1: %2").arg(i).arg(leftQuiet)));
        // The stop's trailing space module counts on the right.
        QVERIFY2(rightQuiet >= 11 * moduleDots, qPrintable(QString("label %1: %2").arg(i).arg(rightQuiet)));
        // Centred to the dot: the label's edges fall between dots.
        QVERIFY2(qAbs(leftQuiet - (rightQuiet - moduleDots)) <= 2.0,
                 qPrintable(QString("label %1 not centred: %2 / %3").arg(i).arg(leftQuiet).arg(rightQuiet)));
        QList<int> widths;
        for (const auto &run : runs) {
            // Each bar is a whole number of modules, so the widths can be matched to the encoded
            // modules.
            QCOMPARE(run.second % moduleDots, 0);
            widths << run.second / moduleDots;
        }
        // The bar widths in modules must equal the runs of '1' in the Code 128 modules of this
        // label's barcode.
        QCOMPARE(widths, moduleRuns(EncodeCode128(l.barcode)));

        // Each label is cut five times, in place and moved 1 mm each way; the crop moves by the
        // negative shift, so the label appears shifted by it within the crop, as on a misfed
        // sheet.
        for (int s = 0; s < shifts.size(); ++s) {
            const QRect crop = r.translated(-shifts[s].x() * mm, -shifts[s].y() * mm).toAlignedRect();
            // toAlignedRect rounds outward to whole pixels; the crop must still lie on the page.
            QVERIFY(page.rect().contains(crop));
            const QString file = QString("%1/label-%2-%3.png").arg(env.home()).arg(i).arg(s);
            QVERIFY(page.copy(crop).save(file));
            files << file;
            expected[file] = l.barcode;
        }
    }
    // One zbarimg run decodes every crop, and each must yield exactly its label's barcode, once.
    const auto found = decode(files);
    for (const QString &file : files)
        QVERIFY2(found.value(file) == QStringList{expected[file]},
                 qPrintable(file + ": " + found.value(file).join(",")));
}

void TstSheetPrint::positionsOnTheRaster_data()
{
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("pageMargin");
    // pageMargin is the printer's margin on each side; x and y are the plan's positions, counted
    // from the printable area.
    QTest::newRow("sheet 1 label 0") << 1 << 0 << 0 << 7.0 << 13.0 << 0.0;
    QTest::newRow("sheet 1 label 1") << 1 << 1 << 0 << 57.0 << 13.0 << 0.0;
    QTest::newRow("sheet 1 label 4") << 1 << 4 << 0 << 7.0 << 40.6 << 0.0;
    // A full page ends that page and no empty one follows.
    QTest::newRow("sheet 1 label 39") << 1 << 39 << 0 << 157.0 << 13.0 + 9 * 27.6 << 0.0;
    // Label 40 is the first slot of page 1.
    QTest::newRow("sheet 1 label 40") << 1 << 40 << 1 << 7.0 << 13.0 << 0.0;
    QTest::newRow("sheet 2 label 5") << 2 << 5 << 0 << 3.0 << 34.1 << 0.0;
    // Positions count from the printable area, where the printer's margins place it.
    QTest::newRow("sheet 1 label 1, 5 mm page margins") << 1 << 1 << 0 << 57.0 << 13.0 << 5.0;
}

void TstSheetPrint::positionsOnTheRaster()
{
    QFETCH(int, sheet);
    QFETCH(int, label);
    QFETCH(int, page);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, pageMargin);
    TestEnv env;
    storeSheet(sheet, 1); // bars only: the bars fill the label rectangle's height
    const int dpi = 300;
    const Run run = printSheet(env.home(), numberedRows(label + 1), dpi, pageMargin);
    QVERIFY2(run.result.printed(), qPrintable(run.result.message()));
    const QList<QImage> pages = rasterise(run.pdf, dpi);
    // Exactly page + 1 pages: a full page is not followed by an empty one.
    QCOMPARE(pages.size(), page + 1);
    const QImage &img = pages[page];
    const SheetGeometry &g = run.plan.geometry;
    const double mm = dpi / 25.4;
    // The printable area starts at the page corner only when the printer has no margin.
    QCOMPARE(run.origin.isNull(), pageMargin == 0);
    // The origin turns plan positions into page positions.
    x += run.origin.x();
    y += run.origin.y();
    // Dark pixels around the expected label rectangle: its bars, nothing else.
    const QRect around = QRectF(x * mm, y * mm, g.labelWidth * mm, g.labelLength * mm)
                             .adjusted(-mm, -mm, mm, mm)
                             .toAlignedRect();
    // Grows to the bounding box of every dark pixel within 1 mm around the expected rectangle.
    QRect box;
    for (int py = around.top(); py <= around.bottom(); ++py) {
        const uchar *line = img.constScanLine(py);
        for (int px = around.left(); px <= around.right(); ++px) {
            if (line[px] < 128)
                box |= QRect(px, py, 1, 1);
        }
    }
    QVERIFY(!box.isEmpty());
    const double module = 2; // dots at 300 dpi
    // Within a dot and a half: edges snap to the printer's dots, whose grid the page margin may shift.
    const double tolerance = 1.5 / mm;
    QVERIFY2(qAbs(box.top() / mm - y) <= tolerance, qPrintable(QString::number(box.top() / mm)));
    // QRect's bottom is inclusive, so bottom + 1 is the edge below the last dark row.
    QVERIFY2(qAbs((box.bottom() + 1) / mm - (y + g.labelLength)) <= tolerance,
             qPrintable(QString::number(box.bottom() / mm)));
    // The stop pattern ends with a blank module, so the symbol runs one module past the last dark
    // pixel; adding it before halving gives the symbol's centre, which must be the label's.
    const double centre = (box.left() + box.right() + 1 + module) / 2.0 / mm;
    QVERIFY2(qAbs(centre - (x + g.labelWidth / 2)) <= tolerance,
             qPrintable(QString("%1 (%2..%3)").arg(centre).arg(box.left()).arg(box.right())));
}

namespace {
// A word pdftotext found, with its box in millimetres on the page.
struct Word
{
    QString text;
    QRectF mm;
};

// Runs pdftotext -bbox on the PDF and reads every word element of its HTML output; coordinates
// there are in points from the page's top left.
QList<Word> words(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(60000);
    QList<Word> out;
    // The groups capture xMin, yMin, xMax, yMax and the word's text, in that order.
    static const QRegularExpression re(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Points to millimetres: 72 pt is 25.4 mm.
        const double k = 25.4 / 72;
        out.append(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                                   QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k))});
    }
    return out;
}
} // namespace

void TstSheetPrint::textRows()
{
    TestEnv env;
    storeSheet(2); // the narrower label; layout 3 with the printer's default slots
    QList<BufferRow> rows = numberedRows(2);
    rows[0].name = "우유";
    rows[0].price = "1500";
    // A name that cannot fit beside the price on sheet 2's label.
    rows[1].name = "아주아주긴상품이름입니다정말로긴이름";
    rows[1].price = "1234567";
    const Run run = printSheet(env.home(), rows, 300);
    QVERIFY2(run.result.printed(), qPrintable(run.result.message()));
    const QList<Word> ws = words(run.pdf);
    const SheetGeometry &g = run.plan.geometry;

    // Label 0: the name at the top left, the price right-aligned at the top right, the won sign
    // drawn for the stored "\".
    const auto find = [&ws](const QString &prefix) {
        // Returns the first word starting with prefix, or an empty Word that the next check
        // rejects.
        for (const Word &w : ws) {
            if (w.text.startsWith(prefix))
                return w;
        }
        return Word();
    };
    const double x0 = run.plan.labels[0].x, y0 = run.plan.labels[0].y;
    const Word name = find("우유");
    const Word price = find(QStringLiteral("₩1,500"));
    QVERIFY(!name.text.isEmpty() && !price.text.isEmpty());
    // The name starts at the label's left edge and the price ends at its right edge, each within
    // 0.5 mm.
    QVERIFY2(qAbs(name.mm.left() - x0) < 0.5, qPrintable(QString::number(name.mm.left())));
    QVERIFY2(qAbs(price.mm.right() - (x0 + g.labelWidth)) < 0.5,
             qPrintable(QString::number(price.mm.right())));
    // The name sits in the label's top 4 mm, and the price on the same line within 0.3 mm.
    QVERIFY(name.mm.top() >= y0 - 0.3 && name.mm.bottom() < y0 + 4);
    QVERIFY(qAbs(price.mm.top() - name.mm.top()) < 0.3);

    // Label 1: the long name is cut so that it ends before the price, which stays whole.
    const Word longName = find("아주");
    const Word bigPrice = find(QStringLiteral("₩1,234,567"));
    QVERIFY(!longName.text.isEmpty() && !bigPrice.text.isEmpty());
    // The cut name is a shorter prefix of the stored name and ends at least 0.5 mm before the
    // price.
    QVERIFY(rows[1].name.startsWith(longName.text));
    QVERIFY(longName.text.size() < rows[1].name.size());
    QVERIFY2(longName.mm.right() <= bigPrice.mm.left() - 0.5,
             qPrintable(QString("%1 %2").arg(longName.mm.right()).arg(bigPrice.mm.left())));
    const double x1 = run.plan.labels[1].x;
    // The full price still ends inside the label.
    QVERIFY(bigPrice.mm.right() <= x1 + g.labelWidth + 0.3);
}

void TstSheetPrint::productsThatCannotPrintProperly()
{
    TestEnv env;
    storeSheet(2);
    QList<BufferRow> rows = numberedRows(4);
    rows[1].name = "한글바코드";
    // A Hangul character cannot be encoded, so this row prints its texts without bars.
    rows[1].barcode = "880가1234";
    rows[2].name = "바코드없음";
    rows[2].barcode = "";
    rows[3].name = "긴바코드";
    rows[3].barcode = QString(40, '7'); // no whole-dot module leaves the quiet zones at 300 dpi
    const Run run = printSheet(env.home(), rows, 300);
    QVERIFY2(run.result.printed(), qPrintable(run.result.message()));
    // Four rows, three labels: only the empty-barcode row is left out.
    QCOMPARE(run.result.labels, 3);
    QCOMPARE(run.result.notEncodable.size(), 1);
    QCOMPARE(run.result.notEncodable[0].name, QStringLiteral("한글바코드"));
    QCOMPARE(run.result.noBarcode.size(), 1);
    QCOMPARE(run.result.noBarcode[0].name, QStringLiteral("바코드없음"));
    // The 40-digit barcode still prints but is listed as possibly unreadable.
    QCOMPARE(run.result.possiblyUnreadable.size(), 1);
    QCOMPARE(run.result.possiblyUnreadable[0].name, QStringLiteral("긴바코드"));
    const QString message = run.result.message();
    // The message shows a product by name with its barcode in brackets.
    QVERIFY(message.contains("한글바코드 [880가1234]"));
    QVERIFY(message.contains("바코드없음"));
    QVERIFY(message.contains("긴바코드"));

    const QList<QImage> pages = rasterise(run.pdf, 300);
    QCOMPARE(pages.size(), 1);
    const SheetGeometry &g = run.plan.geometry;
    const double mm = 300 / 25.4;
    // The label without bars keeps its texts and has nothing below them.
    const SheetPlacedLabel &hangul = run.plan.labels[1];
    const QRectF r = labelRectPx(hangul, g, 300);
    int darkBelowText = 0, darkText = 0;
    // Counts dark pixels in the label, split 5 mm below its top (about 59 px at 300 dpi): text
    // above, and nothing below where bars would go.
    for (int y = int(r.top()); y < int(r.bottom()); ++y) {
        for (int x = int(r.left()); x < int(r.right()); ++x) {
            if (pages[0].pixelColor(x, y).value() < 128)
                (y > r.top() + 5 * mm ? darkBelowText : darkText)++;
        }
    }
    QVERIFY(darkText > 0);
    QCOMPARE(darkBelowText, 0);
    // The product without a number took no position: the long barcode is the third label.
    QCOMPARE(run.plan.labels[2].row, 4);
    QCOMPARE(run.plan.labels[2].position, 2);
}

void TstSheetPrint::fitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("fitted");
    // Widths are in units of the measuring function the test passes, one per UTF-16 unit.
    QTest::newRow("fits") << "abc" << 3.0 << "abc";
    // "d" would bring the width to 4, past 3.5, so the text stops at "abc".
    QTest::newRow("cut before the character that would pass") << "abcdef" << 3.5 << "abc";
    QTest::newRow("nothing fits") << "abc" << 0.5 << "";
    QTest::newRow("empty") << "" << 1.0 << "";
    // A character outside the basic plane is one character, never half of one.
    QTest::newRow("surrogate pair") << QString("a") + QString::fromUcs4(U"\U0001F600") + "b" << 2.5 << "a";
    // At 3.0 the pair fits whole, and "b" would make 4.
    QTest::newRow("surrogate pair fits") << QString("a") + QString::fromUcs4(U"\U0001F600") + "b" << 3.0
                                         << QString("a") + QString::fromUcs4(U"\U0001F600");
}

void TstSheetPrint::fitText()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QString, fitted);
    // One unit per UTF-16 unit, so half a pair would still fit.
    const auto units = [](const QString &t) { return double(t.size()); };
    // fitText takes the measuring function, so no font is involved.
    QCOMPARE(SheetLabelPainter::fitText(text, width, units), fitted);
}

void TstSheetPrint::printerFailures()
{
    TestEnv env;
    storeSheet(1);
    auto grid = bufferGrid(numberedRows(2));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF cannot be opened.
        printer.setOutputFileName(env.home() + "/no/such/folder/sheet.pdf");
        const SheetPrintResult r =
            PrintBarcodeSheet(grid.get(), 3, 1, 5, "상품명", "바코드", "금액", "", &printer, 1.0, "기타");
        QCOMPARE(r.status, SheetPrintResult::Status::PrinterFailed);
        QVERIFY(!r.printed());
        // The message names the file that could not be written.
        QVERIFY(r.message().contains("sheet.pdf"));
    }
    {
        // A start position off the sheet is refused before any job starts.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(env.home() + "/refused.pdf");
        const SheetPrintResult r =
            PrintBarcodeSheet(grid.get(), 3, 41, 5, "상품명", "바코드", "금액", "", &printer, 1.0, "기타");
        QCOMPARE(r.status, SheetPrintResult::Status::Refused);
        QVERIFY(!QFile::exists(env.home() + "/refused.pdf"));
    }
    {
        // A printer that fails part-way: the run is not reported as printed.
        class FailingPrinter : public QPrinter
        {
        public:
            FailingPrinter() : QPrinter(QPrinter::HighResolution) {}
            // Every page break fails.
            bool newPage() override { return false; }
        } printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(env.home() + "/failing.pdf");
        // 41 labels need a second page, so newPage is called and fails.
        auto big = bufferGrid(numberedRows(41));
        const SheetPrintResult r =
            PrintBarcodeSheet(big.get(), 3, 1, 5, "상품명", "바코드", "금액", "", &printer, 1.0, "기타");
        QCOMPARE(r.status, SheetPrintResult::Status::PrinterFailed);
        QVERIFY(!r.message().isEmpty());
    }
    // Checked only when no printer is installed; with a null printer the run uses the default
    // printer, which then cannot exist.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // No printer installed: the default printer does not exist and the run says so.
        const SheetPrintResult r =
            PrintBarcodeSheet(grid.get(), 3, 1, 5, "상품명", "바코드", "금액", "", nullptr, 1.0, "기타");
        QCOMPARE(r.status, SheetPrintResult::Status::PrinterFailed);
        QVERIFY2(r.message().contains("프린터"), qPrintable(r.message()));
    }
}

void TstSheetPrint::fullOutputIsNeverPrinted_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("labels");
    // Each row names an output that runs out of room and a label count big enough to hit that.
    QTest::newRow("a device that takes no byte") << "device" << 80;
    QTest::newRow("a 64 KiB disk that fills") << "disk" << 300;
}

void TstSheetPrint::fullOutputIsNeverPrinted()
{
    QFETCH(QString, where);
    QFETCH(int, labels);
    TestEnv env;
    storeSheet(1);
    // FullOutput prepares the chosen output and the file path on it; missing() tells what the
    // system lacks, and the row is skipped then.
    const FullOutput full(where, env.path("disk"), "sheet.pdf");
    if (!full.missing().isEmpty())
        QSKIP(qPrintable(full.missing()));
    const QString pdf = full.file();
    auto grid = bufferGrid(numberedRows(labels));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const SheetPrintResult r =
        PrintBarcodeSheet(grid.get(), 3, 1, 5, "상품명", "바코드", "금액", "", &printer, 1.0, "기타");
    QCOMPARE(r.status, SheetPrintResult::Status::PrinterFailed);
    // No page counts as printed when the document could not be finished.
    QCOMPARE(r.pages, 0);
    // The message opens with a fixed first line, CR LF and the quoted path.
    QVERIFY2(r.message().startsWith("라벨을 인쇄하지 못했습니다.\r\n'" + pdf + "'에 "),
             qPrintable(r.message()));
    QVERIFY2(r.message().endsWith("디스크 공간이 부족합니다."), qPrintable(r.message()));
    QCOMPARE(full.files(), QStringList()); // the cut document is gone, no temporary file stays
}

void TstSheetPrint::marginsOffThePaper_data()
{
    QTest::addColumn<QString>("top");  // the stored offsets, sheet 1 on A4
    QTest::addColumn<QString>("left"); // (its first label at 13 mm down, 7 mm in, 40 x 23 mm)
    QTest::addColumn<bool>("printed");
    // Sheet 1's first label sits 13 mm down, so a top offset of 300 starts it at 313 mm, past A4's
    // 297.
    QTest::newRow("top 300 mm on A4") << "300"
                                      << "0" << false;
    // 7 + 220 = 227 mm is past A4's 210 mm width.
    QTest::newRow("left 220 mm") << "0"
                                 << "220" << false;
    // Extreme offsets, up to 1e308, are refused like any other off-paper value.
    QTest::newRow("top 2147483647") << "2147483647"
                                    << "0" << false;
    QTest::newRow("left -99999999") << "0"
                                    << "-99999999" << false;
    QTest::newRow("1e308") << "1e308"
                           << "1e308" << false;
    // −13 and −7 put the first label exactly at the page's top left corner, which still prints.
    QTest::newRow("up to the top edge") << "-13"
                                        << "-7" << true;
    // 13 + 261 = 274 and 274 + 23 = 297: the first row ends on the bottom edge.
    QTest::newRow("down to the bottom edge") << "261"
                                             << "0" << true;
    // Two labels: the second one's right edge.
    QTest::newRow("out to the right edge") << "0"
                                           << "113" << true;
    // With 163 it starts at 220 and ends at 260.
    QTest::newRow("the second label past the right edge") << "0"
                                                          << "163" << false;
    // 0.01 mm past the bottom edge is refused.
    QTest::newRow("a hair beyond the bottom") << "261.01"
                                              << "0" << false;
}

void TstSheetPrint::marginsOffThePaper()
{
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(bool, printed);
    TestEnv env;
    storeSheet(1);
    // Writes both offsets together after the sheet code.
    QVERIFY(BarcodeSettings::writeAll({{"CUSTOM_여백위", top}, {"CUSTOM_여백좌", left}}));
    // Two labels, so only slots 0 and 1 must fit the paper.
    const Run run = printSheet(env.home(), numberedRows(2), 300);
    QCOMPARE(run.result.printed(), printed);
    QCOMPARE(QFile::exists(run.pdf), printed); // a refused run sends nothing
    if (printed) {
        // Two labels fit one page.
        QCOMPARE(pdfPages(run.pdf), 1);
        return;
    }
    QCOMPARE(run.result.status, SheetPrintResult::Status::Refused);
    const QString message = run.result.message();
    // The refusal names the paper size, 210 x 297 mm, between its fixed first and last lines.
    QVERIFY2(message.startsWith("라벨이 용지를 벗어나 인쇄할 수 없습니다.\r\n") &&
                 message.contains("용지(210 x 297mm)") && message.endsWith("여백을 고쳐 주십시오."),
             qPrintable(message));
}

using Settings = QList<QPair<QString, QString>>;

// Worked cases: with a 5 mm printer margin and two labels, the top may run from −(13 + 5) = −18 to
// 297 − 23 − 13 − 5 = 256 and the left from −(7 + 5) = −12 to 210 − 40 − 57 − 5 = 108. The custom
// sheet's 100 labels of 10 mm need 1000 mm across, so no left offset fits, while 300 labels make
// three rows ending at 30 mm, leaving a top range of 0 to 267.
void TstSheetPrint::everyLabelOnThePaper_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("pageMargin"); // the printer's, each side
    QTest::addColumn<QStringList>("words"); // of the refusal; none: the run prints
    // Sheet 1 with the given top and left offsets.
    const auto sheet1 = [](const QString &top, const QString &left) {
        return Settings{{"CUSTOM_용지", "1"}, {"CUSTOM_여백위", top}, {"CUSTOM_여백좌", left}};
    };
    // Sheet 1 on A4: 40 x 23 mm labels, 4 across, 10 down, from 13 mm down and 7 mm in.
    const QString wholePage = "용지에 맞는 여백: 위 -13 ~ 12.6mm, 왼쪽 -7 ~ 13mm";
    QTest::newRow("top 200, the last row cut, a page")
        << sheet1("200", "0") << 40 << 1 << 0.0 << QStringList{"여백 위 200mm, 왼쪽 0mm로는", wholePage};
    QTest::newRow("top 261, a page") << sheet1("261", "0") << 40 << 1 << 0.0
                                     << QStringList{"여백 위 261mm, 왼쪽 0mm로는", wholePage};
    QTest::newRow("left 150, a page")
        << sheet1("0", "150") << 40 << 1 << 0.0 << QStringList{"여백 위 0mm, 왼쪽 150mm로는", wholePage};
    // From start 37, 4 labels fill slots 36 to 39 and 41 more fill page 2 and one slot of page 3,
    // so the whole page's range applies.
    QTest::newRow("two pages, the second one's rows off")
        << sheet1("200", "0") << 45 << 37 << 0.0 << QStringList{wholePage};
    // One label in the last slot, or the first of the second row, or the last of the first.
    QTest::newRow("top 200, one label at 40")
        << sheet1("200", "0") << 1 << 40 << 0.0
        << QStringList{"여백 위 200mm, 왼쪽 0mm로는",
                       "용지에 맞는 여백: 위 -261.4 ~ 12.6mm, 왼쪽 -157 ~ 13mm"};
    // Only slot 4, at 7, 40.6: the top ranges from −40.6 to 297 − 23 − 40.6 = 233.4 and the left
    // from −7 to 210 − 40 − 7 = 163.
    QTest::newRow("top 260, one label at 5")
        << sheet1("260", "0") << 1 << 5 << 0.0
        << QStringList{"여백 위 260mm, 왼쪽 0mm로는",
                       "용지에 맞는 여백: 위 -40.6 ~ 233.4mm, 왼쪽 -7 ~ 163mm"};
    // Only slot 3, at 157, 13: the left ranges from −157 to 13 and the top from −13 to 261.
    QTest::newRow("left 150, one label at 4")
        << sheet1("0", "150") << 1 << 4 << 0.0
        << QStringList{"여백 위 0mm, 왼쪽 150mm로는", "용지에 맞는 여백: 위 -13 ~ 261mm, 왼쪽 -157 ~ 13mm"};
    // The printer's own margin moves the labels, not the margins named.
    QTest::newRow("top 300, 5 mm printer margins")
        << sheet1("300", "0") << 2 << 1 << 5.0
        << QStringList{"여백 위 300mm, 왼쪽 0mm로는", "용지에 맞는 여백: 위 -18 ~ 256mm, 왼쪽 -12 ~ 108mm"};
    // 100 labels of 10 mm across a 210 mm paper: no left margin fits.
    QTest::newRow("custom sheet 100 across")
        << Settings{{"CUSTOM_용지", "0"},     {"CUSTOM_폭", "10"},      {"CUSTOM_길이", "10"},
                    {"CUSTOM_가로간격", "0"}, {"CUSTOM_세로간격", "0"}, {"CUSTOM_단수", "100"},
                    {"CUSTOM_칸수", "1000"},  {"CUSTOM_여백위", "0"},   {"CUSTOM_여백좌", "0"}}
        << 300 << 1 << 0.0
        << QStringList{"여백 위 0mm, 왼쪽 0mm로는", "용지에 맞는 여백: 위 0 ~ 267mm, 왼쪽 없음",
                       "라벨이 가로로 용지보다 넓습니다.", "라벨 설정을 고쳐 주십시오."};
    // Offsets that keep every label on the paper.
    QTest::newRow("top -12, a page") << sheet1("-12", "0") << 40 << 1 << 0.0 << QStringList();
    // 12.6 and 13 are the upper ends of the whole-page ranges, so every label still fits.
    QTest::newRow("to the bottom right corner, a page")
        << sheet1("12.6", "13") << 40 << 1 << 0.0 << QStringList();
    // 100 labels fill two pages and 20 slots of a third.
    QTest::newRow("small shifts, three pages") << sheet1("5", "-3") << 100 << 1 << 0.0 << QStringList();
    // A run of few labels uses the first slots only.
    QTest::newRow("top 200, three rows") << sheet1("200", "0") << 12 << 1 << 0.0 << QStringList();
    // Four labels use one row: 13 + 261 + 23 = 297, on the bottom edge; twelve with top 200 end at
    // 13 + 200 + 2 × 27.6 + 23 = 291.2.
    QTest::newRow("top 261, one row") << sheet1("261", "0") << 4 << 1 << 0.0 << QStringList();
}

void TstSheetPrint::everyLabelOnThePaper()
{
    QFETCH(Settings, settings);
    QFETCH(int, labels);
    QFETCH(int, start);
    QFETCH(double, pageMargin);
    QFETCH(QStringList, words);
    TestEnv env;
    // writeAll stores every pair of the row at once.
    QVERIFY(BarcodeSettings::writeAll(settings));
    const Run run = printSheet(env.home(), numberedRows(labels), 300, pageMargin, start);
    if (words.isEmpty()) {
        QVERIFY2(run.result.printed(), qPrintable(run.result.message()));
        QCOMPARE(run.result.labels, labels);
        // The PDF has exactly the plan's pages.
        QCOMPARE(pdfPages(run.pdf), run.plan.pageCount);
        // Where the labels land is as it was: the offsets shift the sheet.
        const SheetGeometry &g = run.plan.geometry;
        for (const SheetPlacedLabel &l : run.plan.labels) {
            // Plan positions are sheet 1's grid shifted by the stored offsets: four columns 50 mm
            // apart and rows 27.6 mm apart.
            QCOMPARE(l.x, 7 + g.leftOffset + 50 * (l.position % 4));
            QCOMPARE(l.y, 13 + g.topOffset + 27.6 * (l.position / 4));
            // Each label lies on the A4 page, with 1e-6 mm allowed for floating-point sums.
            QVERIFY(l.x >= 0 && l.x + 40 <= 210 + 1e-6 && l.y >= 0 && l.y + 23 <= 297 + 1e-6);
        }
        return;
    }
    QCOMPARE(run.result.status, SheetPrintResult::Status::Refused);
    QVERIFY(!QFile::exists(run.pdf)); // nothing sent
    // A refused run reports no pages and no labels.
    QCOMPARE(run.result.pages, 0);
    QCOMPARE(run.result.labels, 0);
    const QString message = run.result.message();
    QVERIFY2(message.startsWith("라벨이 용지를 벗어나 인쇄할 수 없습니다.\r\n"), qPrintable(message));
    // Each expected fragment must appear somewhere in the message.
    for (const QString &w : words)
        QVERIFY2(message.contains(w), qPrintable(message));
}

void TstSheetPrint::narrowModulesAreNamed_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<bool>("narrow");
    // The 35 mm label of the 70-up sheet.
    QTest::newRow("short code, 300 dpi") << 300 << "1234" << false;
    // 14 digits at 300 dpi are reported as narrow bars, while "1234" is not.
    QTest::newRow("14 digits, 300 dpi") << 300 << "12345678901234" << true;
    // 40 characters stay narrow even at 600 dpi.
    QTest::newRow("40 characters, 600 dpi") << 600 << QString("AB").repeated(20) << true;
}

void TstSheetPrint::narrowModulesAreNamed()
{
    QFETCH(int, dpi);
    QFETCH(QString, barcode);
    QFETCH(bool, narrow);
    TestEnv env;
    storeSheet(2);
    QList<BufferRow> rows = numberedRows(1);
    rows[0].name = "가는막대";
    rows[0].barcode = barcode;
    const Run run = printSheet(env.home(), rows, dpi);
    QVERIFY2(run.result.printed(), qPrintable(run.result.message()));
    QVERIFY(run.result.possiblyUnreadable.isEmpty()); // the bars are drawn as they are
    // Narrow bars are listed apart from possibly unreadable barcodes.
    QCOMPARE(run.result.narrowBars.size(), narrow ? 1 : 0);
    const QString message = run.result.message();
    QCOMPARE(message.contains("가는막대"), narrow);
    if (narrow)
        QVERIFY2(message.contains("0.127mm") && message.contains("[" + barcode + "]"), qPrintable(message));
}

void TstSheetPrint::controlCharactersInTheMessage()
{
    SheetPrintResult result;
    result.status = SheetPrintResult::Status::Printed;
    // Entries are row, name and barcode; tab, CR, LF and 0x01 are control characters.
    result.notEncodable.append({1, "탭\t이름", "1234\t5678"});
    result.narrowBars.append({2, "줄\r\n바꿈", "99\x01"});
    const QString message = result.message();
    QVERIFY2(message.contains("탭?이름 [1234?5678]") && message.contains("줄??바꿈 [99?]"),
             qPrintable(message));
    QCOMPARE(message.count("\r\n"), 1); // only between the two lines
}

void TstSheetPrint::pageByPageAndCancel_data()
{
    QTest::addColumn<int>("cancelAfter"); // pages; 0 never
    QTest::addColumn<int>("pages");       // in the PDF
    // 150 labels on 40 slots make 4 pages; cancelling after n pages leaves n pages in the PDF.
    QTest::newRow("whole run") << 0 << 4;
    QTest::newRow("cancel after the first page") << 1 << 1;
    QTest::newRow("cancel after three pages") << 3 << 3;
}

void TstSheetPrint::pageByPageAndCancel()
{
    QFETCH(int, cancelAfter);
    QFETCH(int, pages);
    TestEnv env;
    storeSheet(1);
    QList<BufferRow> rows = numberedRows(3, 50); // 150 labels: 4 pages
    // A row with only a name: its empty barcode puts it in the final report.
    BufferRow none;
    none.name = "바코드없음";
    rows.append(none);
    auto grid = bufferGrid(rows);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = env.home() + "/sheet.pdf";
    printer.setOutputFileName(pdf);
    printer.setResolution(300);
    QList<QPair<qint64, qint64>> told;
    const SheetPrintResult r =
        printSheetRun(PrepareBarcodeSheet(*grid, SheetRequest()), &printer, [&](qint64 done, qint64 total) {
            told.append({done, total});
            return done != cancelAfter;
        });

    // Told after every page that another follows, never after the last.
    const int toldPages = cancelAfter ? cancelAfter : 3;
    QCOMPARE(told.size(), toldPages);
    for (int i = 0; i < told.size(); ++i)
        QCOMPARE(told[i], (QPair<qint64, qint64>(i + 1, 4)));
    QCOMPARE(pdfPages(pdf), pages);
    QCOMPARE(r.pages, pages);
    QCOMPARE(r.pageCount, 4);
    // A cancelled run counts only full pages sent, 40 labels each; the whole run sends 150.
    QCOMPARE(r.labels, cancelAfter ? 40 * pages : 150);
    // Only the whole run counts as printed.
    QCOMPARE(r.printed(), cancelAfter == 0);
    if (cancelAfter) {
        QCOMPARE(r.status, SheetPrintResult::Status::Cancelled);
        // The cancel message gives the pages and labels sent out of the 4 pages in all.
        QCOMPARE(r.message(), QString("라벨 인쇄가 취소되었습니다.\r\n전체 4페이지 중 %1페이지(라벨 %2장)를 "
                                      "프린터로 보냈습니다.")
                                  .arg(pages)
                                  .arg(40 * pages));
    } else {
        QVERIFY2(r.message().contains("바코드없음"), qPrintable(r.message()));
    }
}

void TstSheetPrint::reportNamesEachProductOnce()
{
    // Every copy of a product draws the same bars; the report holds the product once, however
    // many copies print.
    TestEnv env;
    storeSheet(2);
    // Two products with 300 copies each: 600 labels.
    QList<BufferRow> rows = numberedRows(2, 300);
    rows[0].name = "긴바코드";
    rows[0].barcode = QString(40, '7');
    rows[1].name = "가는막대";
    rows[1].barcode = "12345678901234";
    const Run run = printSheet(env.home(), rows, 300);
    QVERIFY2(run.result.printed(), qPrintable(run.result.message()));
    QCOMPARE(run.result.labels, 600);
    // One entry each, not 300.
    QCOMPARE(run.result.possiblyUnreadable.size(), 1);
    QCOMPARE(run.result.narrowBars.size(), 1);
    QCOMPARE(run.result.narrowBars[0].name, QStringLiteral("가는막대"));
}

int main(int argc, char **argv)
{
    PrivateMounts::enter(); // the small disk; without root its rows are skipped
    QApplication app(argc, argv);
    TstSheetPrint test;
    // Run through qExec rather than QTEST_MAIN so that main can enter the private mounts before
    // the application exists.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sheetprint.moc"
