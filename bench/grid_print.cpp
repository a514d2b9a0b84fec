// Grid printing: PrintSheet of 1,000 and 20,000 rows x 10 columns to a PDF (20 times the rows
// should cost about 20 times the time), the preview's Activate over 100,000 rows (the page
// column counted once) against a bare SetText loop over the same rows, and painting one page
// under header codes of 10 MB against the default header alone: with the layout in place the
// ratio should stay near 1, and reading such a code again costs tens of milliseconds.
// The checked print of 1,000 rows (drawn beside the file, read back, renamed) against Qt alone
// drawing the same pages into the file, and the checked ways that draw elsewhere against it:
// into a device, and into a file of a folder that may not be written (as root, as nobody).

#include "fpspread.h"
#include "frmspprint_preview.h"
#include "gridbench.h"
#include "gridprintengine.h"
#include "modspreadprint.h"
#include "printcode.h"
#include "unprivilegedfiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr int Cols = 10;

std::unique_ptr<FpSpread> filledGrid(int rows)
{
    auto g = std::make_unique<FpSpread>();
    g->setReDraw(false);
    g->setMaxCols(Cols);
    g->setMaxRows(rows);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            g->SetText(c, r, QStringLiteral("%1-%2").arg(r).arg(c));
    g->setReDraw(true);
    g->setPrintUseDataMax(false);
    return g;
}

QTemporaryDir &outDir()
{
    static QTemporaryDir dir;
    return dir;
}

void printRows(benchmark::State &state, int rows)
{
    auto g = filledGrid(rows);
    QPrinter *pr = GridPrintEngine::instance()->printer();
    pr->setOutputFormat(QPrinter::PdfFormat);
    pr->setOutputFileName(outDir().filePath(QStringLiteral("bench.pdf")));
    for (auto _ : state)
        if (!g->PrintSheet())
            state.SkipWithError("PrintSheet failed");
    state.counters["pages"] = g->printPageCount();
}

void BM_PrintSheet1000Rows(benchmark::State &state)
{
    printRows(state, 1000);
}
BENCHMARK(BM_PrintSheet1000Rows)->Unit(benchmark::kMillisecond);

// The pages of PrintSheet drawn by Qt alone into the file, nothing checked.
void BM_QtAlone1000Rows(benchmark::State &state)
{
    auto g = filledGrid(1000);
    QPrinter *pr = GridPrintEngine::instance()->printer();
    pr->setOutputFormat(QPrinter::PdfFormat);
    pr->setOutputFileName(outDir().filePath(QStringLiteral("bench.pdf")));
    const int pages = g->printPageCount();
    for (auto _ : state) {
        QPainter painter(pr);
        const QRectF page(0, 0, pr->width(), pr->height());
        for (int p = 1; p <= pages; ++p) {
            if (p > 1)
                pr->newPage();
            GridPrintEngine::instance()->paintPage(g.get(), p, &painter, page);
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_QtAlone1000Rows)->Unit(benchmark::kMillisecond);

void BM_PrintSheet1000RowsToDevice(benchmark::State &state)
{
    auto g = filledGrid(1000);
    QPrinter *pr = GridPrintEngine::instance()->printer();
    pr->setOutputFormat(QPrinter::PdfFormat);
    pr->setOutputFileName(QStringLiteral("/dev/null"));
    for (auto _ : state)
        if (!g->PrintSheet())
            state.SkipWithError("PrintSheet failed");
}
BENCHMARK(BM_PrintSheet1000RowsToDevice)->Unit(benchmark::kMillisecond);

void BM_PrintSheet1000RowsInPlace(benchmark::State &state)
{
    auto g = filledGrid(1000);
    const QString folder = outDir().filePath(QStringLiteral("locked"));
    const QString file = folder + QStringLiteral("/bench.pdf");
    QDir().mkpath(folder);
    QFile(file).open(QIODevice::WriteOnly);
    UnprivilegedFiles::letOthersPass(outDir().path());
    UnprivilegedFiles::own(file);
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    QPrinter *pr = GridPrintEngine::instance()->printer();
    pr->setOutputFormat(QPrinter::PdfFormat);
    pr->setOutputFileName(file);
    {
        const UnprivilegedFiles asUser;
        for (auto _ : state)
            if (!g->PrintSheet())
                state.SkipWithError("PrintSheet failed");
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}
BENCHMARK(BM_PrintSheet1000RowsInPlace)->Unit(benchmark::kMillisecond);

void BM_PrintSheet20000Rows(benchmark::State &state)
{
    printRows(state, 20000);
}
BENCHMARK(BM_PrintSheet20000Rows)->Unit(benchmark::kMillisecond);

constexpr int PreviewRows = 100000;

void BM_SetTextLoop100000Rows(benchmark::State &state)
{
    auto g = filledGrid(PreviewRows);
    for (auto _ : state) {
        g->setReDraw(false);
        for (int r = 1; r <= PreviewRows; ++r)
            g->SetText(1, r, QString::number(r / 50));
        g->setReDraw(true);
    }
}
BENCHMARK(BM_SetTextLoop100000Rows)->Unit(benchmark::kMillisecond);

void BM_PreviewActivate100000Rows(benchmark::State &state)
{
    auto g = filledGrid(PreviewRows);
    g->setCol(1);
    g->setColMerge(FpSpread::MergeAlways);
    gPrintSpread = g.get();
    FrmSPPrint_Preview form;
    form.Activate(); // puts the page column in
    for (auto _ : state)
        form.Activate();
    state.counters["pages"] = g->printPageCount();
}
BENCHMARK(BM_PreviewActivate100000Rows)->Unit(benchmark::kMillisecond);

// Header codes of about 10 MB around the default header.
QString headerCode(int kind)
{
    const QString header = PrintCode::defaultHeader(QStringLiteral("상품 목록"), QStringLiteral("관리자"),
                                                    QStringLiteral("재고"));
    if (kind == 0)
        return header;
    constexpr qsizetype Size = 10 * 1000 * 1000;
    QString unit;
    switch (kind) {
    case 1: // ever more lines after it: the band cannot fit, the page says so
        unit = QStringLiteral("/l입고/c출고/r재고/n");
        break;
    case 2: // a last line of ever more runs and page numbers
        unit = QStringLiteral("/fb1가/fb0나/p");
        break;
    default: // the house slots again and again before it
        unit = PrintCode::slotPrefix();
        break;
    }
    QString code;
    code.reserve(Size + header.size() + unit.size());
    if (kind != 3)
        code += header;
    while (code.size() < Size)
        code += unit;
    if (kind == 3)
        code += header;
    return code;
}

std::unique_ptr<FpSpread> headedGrid(int kind)
{
    auto g = filledGrid(200);
    g->setPrintHeader(headerCode(kind));
    g->setPrintFooter(PrintCode::houseFooterLine(QDate(2024, 1, 5)));
    return g;
}

void paintFirstPage(FpSpread *g, QImage *page)
{
    QPainter p(page);
    GridPrintEngine::instance()->paintPage(g, 1, &p, QRectF(page->rect()));
}

// Page 1 painted as the preview paints it, the page layout in place.
void BM_PaintPage(benchmark::State &state)
{
    auto g = headedGrid(int(state.range(0)));
    QImage page(794, 1123, QImage::Format_ARGB32_Premultiplied);
    paintFirstPage(g.get(), &page);
    for (auto _ : state)
        paintFirstPage(g.get(), &page);
}
BENCHMARK(BM_PaintPage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same after every change of the layout (the margin moves by one twip): the code is read
// again each time.
void BM_ReadAndPaintPage(benchmark::State &state)
{
    auto g = headedGrid(int(state.range(0)));
    QImage page(794, 1123, QImage::Format_ARGB32_Premultiplied);
    int twips = 720;
    for (auto _ : state) {
        twips = twips == 720 ? 721 : 720;
        g->setPrintMarginTop(twips);
        paintFirstPage(g.get(), &page);
    }
}
BENCHMARK(BM_ReadAndPaintPage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return GridBench::run(argc, argv,
                          {{"BM_PrintSheet20000Rows", "BM_PrintSheet1000Rows"},
                           {"BM_PrintSheet1000Rows", "BM_QtAlone1000Rows"},
                           {"BM_PrintSheet1000RowsToDevice", "BM_PrintSheet1000Rows"},
                           {"BM_PrintSheet1000RowsInPlace", "BM_PrintSheet1000Rows"},
                           {"BM_PreviewActivate100000Rows", "BM_SetTextLoop100000Rows"},
                           {"BM_PaintPage/1", "BM_PaintPage/0"},
                           {"BM_PaintPage/2", "BM_PaintPage/0"},
                           {"BM_PaintPage/3", "BM_PaintPage/0"},
                           {"BM_ReadAndPaintPage/1", "BM_ReadAndPaintPage/0"},
                           {"BM_ReadAndPaintPage/2", "BM_ReadAndPaintPage/0"},
                           {"BM_ReadAndPaintPage/3", "BM_ReadAndPaintPage/0"}},
                          [] {});
}
