// The header and footer editor opened on long codes: its time grows with the code's length, so
// 2 MB should cost about twice 1 MB. Two shapes: runs that all fall in one cell ("A/f0" again
// and again) and three cells taken up again and again ("/lA/cB/rC"). Reading the same code
// alone, token by token, is the baseline for what the editor adds.

#include "fpspread.h"
#include "frmspprint_headerfooter.h"
#include "gridbench.h"
#include "modspreadprint.h"
#include "printcode.h"

namespace {

QString longCode(int kind, qsizetype size)
{
    const QString unit = kind == 0 ? QStringLiteral("A/f0") : QStringLiteral("/lA/cB/rC");
    QString code;
    code.reserve(size + unit.size());
    while (code.size() < size)
        code += unit;
    return code;
}

qsizetype megabytes(const benchmark::State &state)
{
    return qsizetype(state.range(1)) * 1000 * 1000;
}

void BM_OpenEditor(benchmark::State &state)
{
    FpSpread grid;
    grid.setPrintHeader(longCode(int(state.range(0)), megabytes(state)));
    gPrintSpread = &grid;
    for (auto _ : state) {
        FrmSPPrint_HeaderFooter editor; // reads the header as it opens
        benchmark::DoNotOptimize(editor.fpSpread1->GetText(1, 1).size());
    }
    gPrintSpread = nullptr;
}
BENCHMARK(BM_OpenEditor)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

void BM_ReadCode(benchmark::State &state)
{
    const QString code = longCode(int(state.range(0)), megabytes(state));
    for (auto _ : state) {
        PrintCode::Reader reader(code);
        PrintCode::Token t;
        qsizetype tokens = 0;
        while (reader.next(&t))
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_ReadCode)->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return GridBench::run(argc, argv,
                          {{"BM_OpenEditor/0/2", "BM_OpenEditor/0/1"},
                           {"BM_OpenEditor/1/2", "BM_OpenEditor/1/1"},
                           {"BM_OpenEditor/0/1", "BM_ReadCode/0/1"},
                           {"BM_OpenEditor/1/1", "BM_ReadCode/1/1"}},
                          [] {});
}
