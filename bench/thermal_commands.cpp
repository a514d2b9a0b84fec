// Cost of building the thermal printer's command text, which MakeCommand writes directly in
// CP949, for a run of 1,000 and of 100,000 labels. Linear growth gives a ratio of about 100
// between the two; the Hangul texts make every product go through the CP949 conversion.
#include "barcodesettings.h"
#include "cbarcodeprint_ttp243.h"
#include "globals.h"
#include "printerports.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

void makeRun(CBarcodePrint_TTP243 &job, int labels)
{
    for (int i = 0; i < labels; ++i)
        job.MakeCommand(1, QStringLiteral("유기농 사과 %1").arg(i % 97),
                        QStringLiteral("88012345%1").arg(i % 100000, 5, 10, QLatin1Char('0')),
                        QStringLiteral("1.5kg"), QStringLiteral("12500"),
                        QStringLiteral("A%1").arg(i % 1000));
}

void BM_MakeCommand(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto job = std::make_unique<CBarcodePrint_TTP243>();
        job->Initialize();
        state.ResumeTiming();
        makeRun(*job, labels);
        benchmark::DoNotOptimize(job->commandBytes().size());
        state.PauseTiming();
        job.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * labels);
}

BENCHMARK(BM_MakeCommand)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Large buffers always come fresh from the system, for the short run as for the long one:
    // otherwise only the short run would reuse warm memory, and on a machine where touching new
    // memory is dear the ratio would measure that instead of the command building.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("ONDRIX_SETTINGS_ROOT", QFile::encodeName(dir.path()));
    gAppName = QStringLiteral("Ondrix");
    // Two columns, every field printed, the port a device that takes anything.
    BarcodeSettings::writeAll({{BarcodeSettings::PortType, "0"},
                               {BarcodeSettings::Columns, "2"},
                               {BarcodeSettings::ColumnPitch, "52"},
                               {BarcodeSettings::PrintCode, "1"}});
    SettingsStore::set(gAppName, PrinterPorts::section(), QStringLiteral("LPT1"),
                       QStringLiteral("/dev/null"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
