// Cost of building the thermal printer's command text and converting it to CP949, for a run
// of 1,000 and of 100,000 labels. Linear growth gives a ratio of about 100 between the two.
#include "barcodesettings.h"
#include "cbarcodeprint_ttp243.h"
#include "cp949.h"
#include "globals.h"
#include "printerports.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void makeRun(CBarcodePrint_TTP243 &job, int labels)
{
    for (int i = 0; i < labels; ++i)
        job.MakeCommand(1, QStringLiteral("유기농 사과 %1").arg(i % 97), QStringLiteral("88012345%1").arg(i % 100000, 5, 10, QLatin1Char('0')),
                        QStringLiteral("1.5kg"), QStringLiteral("12500"), QStringLiteral("A%1").arg(i % 1000));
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
        benchmark::DoNotOptimize(job->commandText().size());
        state.PauseTiming();
        job.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * labels);
}

void BM_Cp949(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    CBarcodePrint_TTP243 job;
    job.Initialize();
    makeRun(job, labels);
    const QString text = job.commandText();
    for (auto _ : state) {
        const QByteArray bytes = Cp949::encode(text);
        benchmark::DoNotOptimize(bytes.size());
    }
    state.SetItemsProcessed(state.iterations() * labels);
}

BENCHMARK(BM_MakeCommand)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cp949)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("ONDRIX_SETTINGS_ROOT", QFile::encodeName(dir.path()));
    gAppName = QStringLiteral("Ondrix");
    // Two columns, every field printed, the port a device that takes anything.
    BarcodeSettings::writeAll({{BarcodeSettings::PortType, "0"}, {BarcodeSettings::Columns, "2"},
                               {BarcodeSettings::ColumnPitch, "52"}, {BarcodeSettings::PrintCode, "1"}});
    SettingsStore::set(gAppName, PrinterPorts::section(), QStringLiteral("LPT1"), QStringLiteral("/dev/null"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
