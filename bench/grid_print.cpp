// Grid printing: PrintSheet of 1,000 and 20,000 rows x 10 columns to a PDF (20 times the rows
// should cost about 20 times the time), and the preview's Activate over 100,000 rows (the
// page column counted once) against a bare SetText loop over the same rows.

#include "fpspread.h"
#include "frmspprint_preview.h"
#include "gridbench.h"
#include "gridprintengine.h"
#include "modspreadprint.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <memory>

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

} // namespace

int main(int argc, char **argv)
{
    return GridBench::run(argc, argv,
                          {{"BM_PrintSheet20000Rows", "BM_PrintSheet1000Rows"},
                           {"BM_PreviewActivate100000Rows", "BM_SetTextLoop100000Rows"}},
                          [] {});
}
