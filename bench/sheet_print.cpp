// Label sheets to PDF, the 40-label sheet at 600 dpi: the time of a run of 1,000 and of
// 100,000 labels, and the peak memory of each, measured in a fresh child process (this
// program run again) so that one run's peak cannot hide another's. A run is worked out and
// drawn a page at a time, so its time grows with the labels and its peak stays near that of
// the short run. Prints the ratios at the end; run with QT_QPA_PLATFORM=offscreen.

#include "barcodesettings.h"
#include "code128.h"
#include "fonts.h"
#include "fpspread.h"
#include "printbarcodesheet.h"
#include "processmemory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr int kCopies = 100; // each product's copies, as a batch count gives them
const char kChildArg[] = "--sheet-child=";

QTemporaryDir *g_dir = nullptr;

QString barcodeOf(int i)
{
    return QStringLiteral("88012345%1").arg(i, 5, 10, QLatin1Char('0'));
}

std::unique_ptr<FpSpread> bufferGrid(int labels)
{
    const int products = qMax(1, labels / kCopies);
    auto grid = std::make_unique<FpSpread>();
    grid->setMaxCols(6);
    grid->setMaxRows(products + 1);
    const QStringList headers = {"코드", "상품명", "바코드", "금액", "매수", "기타"};
    for (int c = 0; c < headers.size(); ++c)
        grid->SetText(c + 1, 0, headers[c]);
    for (int r = 1; r <= products; ++r) {
        grid->SetText(1, r, QString::number(r));
        // Names of one length, so that a label of the long run costs what one of the short does.
        grid->SetText(2, r, QStringLiteral("상품 %1").arg(r, 5, 10, QLatin1Char('0')));
        grid->SetText(3, r, barcodeOf(r));
        grid->SetText(4, r, QString::number(1000 + r));
        grid->SetText(5, r, QString::number(qMin(labels, kCopies)));
    }
    return grid;
}

bool printRun(FpSpread *grid, const QString &pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(600);
    return PrintBarcodeSheet(grid, 3, 1, 5, "상품명", "바코드", "금액", "", &printer, 1.0, "기타").printed();
}

// The child: one run of labels, then its peak on stdout.
int runChild(int labels)
{
    auto grid = bufferGrid(labels);
    if (!printRun(grid.get(), g_dir->filePath(QStringLiteral("child.pdf"))))
        return 1;
    std::printf("%ld\n", statusKiB("VmHWM"));
    return 0;
}

void BM_SheetToPdf(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    auto grid = bufferGrid(labels);
    for (auto _ : state) {
        if (!printRun(grid.get(), g_dir->filePath(QStringLiteral("bench.pdf"))))
            state.SkipWithError("print failed");
    }
    state.SetItemsProcessed(state.iterations() * labels);
}
BENCHMARK(BM_SheetToPdf)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

long g_peak1000 = 0;
std::map<int, long> g_peaks;

void BM_SheetRunPeakMemory(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    long peak = -1;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildArg) + QString::number(labels)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("child run failed");
            return;
        }
        peak = child.readAllStandardOutput().trimmed().toLong();
    }
    g_peaks[labels] = peak;
    if (labels == 1000)
        g_peak1000 = peak;
    state.counters["PeakKiB"] = static_cast<double>(peak);
    if (g_peak1000 > 0)
        state.counters["RatioTo1000"] = static_cast<double>(peak) / static_cast<double>(g_peak1000);
}
BENCHMARK(BM_SheetRunPeakMemory)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EncodeCode128(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    QStringList numbers;
    for (int i = 1; i <= labels / kCopies; ++i)
        numbers << barcodeOf(i);
    for (auto _ : state) {
        for (int copy = 0; copy < kCopies; ++copy) {
            for (const QString &n : numbers)
                benchmark::DoNotOptimize(EncodeCode128(n));
        }
    }
    state.SetItemsProcessed(state.iterations() * labels);
}
BENCHMARK(BM_EncodeCode128)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times, cpuTimes;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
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
    // A child prints into its own folder, with the settings of the parent.
    if (qEnvironmentVariableIsEmpty("ONDRIX_SETTINGS_ROOT"))
        qputenv("ONDRIX_SETTINGS_ROOT", dir.filePath("settings").toUtf8());
    BarcodeSettings::write(BarcodeSettings::SheetCode, "1");
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kChildArg, std::strlen(kChildArg)) == 0)
            return runChild(std::atoi(argv[i] + std::strlen(kChildArg)));
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto t = [&](const char *name) { return reporter.times[name]; };
    const double p1k = t("BM_SheetToPdf/1000"), p100k = t("BM_SheetToPdf/100000");
    const double e1k = t("BM_EncodeCode128/1000"), e100k = t("BM_EncodeCode128/100000");
    if (p1k > 0 && p100k > 0) {
        // CPU time as well: other programs on a busy machine stretch the one long run's real time.
        const double c1k = reporter.cpuTimes["BM_SheetToPdf/1000"];
        const double c100k = reporter.cpuTimes["BM_SheetToPdf/100000"];
        std::printf("\nsheet to PDF, time 100000 / 1000 labels: %.1fx real, %.1fx CPU (limit 120x; 100x is "
                    "linear)\n",
                    p100k / p1k, c100k / c1k);
        std::printf("EncodeCode128 share of the run: %.2f%% at 1000 labels, %.2f%% at 100000\n",
                    100 * e1k / p1k, 100 * e100k / p100k);
    }
    if (g_peaks[1000] > 0 && g_peaks[100000] > 0)
        std::printf("sheet run, peak memory 100000 / 1000 labels: %ld / %ld KiB = %.2fx (limit 1.5x)\n",
                    g_peaks[100000], g_peaks[1000], double(g_peaks[100000]) / double(g_peaks[1000]));
    return 0;
}
