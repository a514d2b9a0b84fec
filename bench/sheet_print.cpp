// Label sheets to PDF: 100 and 2,000 labels of the 40-label sheet, and the encoder's share.
// Prints the ratios at the end; run with QT_QPA_PLATFORM=offscreen.

#include "barcodesettings.h"
#include "code128.h"
#include "fonts.h"
#include "fpspread.h"
#include "printbarcodesheet.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

QTemporaryDir *g_dir = nullptr;

QString barcodeOf(int i)
{
    return QStringLiteral("88012345%1").arg(i, 5, 10, QLatin1Char('0'));
}

std::unique_ptr<FpSpread> bufferGrid(int labels)
{
    auto grid = std::make_unique<FpSpread>();
    grid->setMaxCols(6);
    grid->setMaxRows(labels + 1);
    const QStringList headers = {"코드", "상품명", "바코드", "금액", "매수", "기타"};
    for (int c = 0; c < headers.size(); ++c)
        grid->SetText(c + 1, 0, headers[c]);
    for (int r = 1; r <= labels; ++r) {
        grid->SetText(1, r, QString::number(r));
        grid->SetText(2, r, QStringLiteral("상품 %1").arg(r));
        grid->SetText(3, r, barcodeOf(r));
        grid->SetText(4, r, QString::number(1000 + r));
        grid->SetText(5, r, QStringLiteral("1"));
    }
    return grid;
}

void BM_SheetToPdf(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    auto grid = bufferGrid(labels);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(g_dir->filePath("bench.pdf"));
    printer.setResolution(600);
    for (auto _ : state) {
        const SheetPrintResult r =
            PrintBarcodeSheet(grid.get(), 3, 1, 5, "상품명", "바코드", "금액", "", &printer, 1.0, "기타");
        if (!r.printed())
            state.SkipWithError("print failed");
    }
    state.SetItemsProcessed(state.iterations() * labels);
}
BENCHMARK(BM_SheetToPdf)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_EncodeCode128(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    QStringList numbers;
    for (int i = 1; i <= labels; ++i)
        numbers << barcodeOf(i);
    for (auto _ : state) {
        for (const QString &n : numbers)
            benchmark::DoNotOptimize(EncodeCode128(n));
    }
    state.SetItemsProcessed(state.iterations() * labels);
}
BENCHMARK(BM_EncodeCode128)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fonts::installSubstitutions();
    QTemporaryDir dir;
    g_dir = &dir;
    qputenv("ONDRIX_SETTINGS_ROOT", dir.filePath("settings").toUtf8());
    BarcodeSettings::write(BarcodeSettings::SheetCode, "1");

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto t = [&](const char *name) { return reporter.times[name]; };
    const double p100 = t("BM_SheetToPdf/100"), p2000 = t("BM_SheetToPdf/2000");
    const double e100 = t("BM_EncodeCode128/100"), e2000 = t("BM_EncodeCode128/2000");
    if (p100 > 0 && p2000 > 0) {
        std::printf("\nsheet to PDF, 2000 / 100 labels: %.1fx (20x is linear)\n", p2000 / p100);
        std::printf("EncodeCode128 share of the run: %.2f%% at 100 labels, %.2f%% at 2000\n",
                    100 * e100 / p100, 100 * e2000 / p2000);
    }
    return 0;
}
