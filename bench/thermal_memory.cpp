// Peak memory of a whole thermal run (MakeCommand for every label, then the flush) for
// 1,000 and for 100,000 labels, each run in a fresh child process so that one run's peak
// cannot hide another's. The job sends a long run in pieces as it makes it, so the peak
// stays near that of the short run; the counter PeakKiB holds the child's peak resident
// size and RatioTo1000 compares it with the 1,000-label run of the same invocation.
#include "barcodesettings.h"
#include "cbarcodeprint_ttp243.h"
#include "globals.h"
#include "printerports.h"
#include "processmemory.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void run(int labels)
{
    CBarcodePrint_TTP243 job;
    job.Initialize();
    // Products of 100 copies, as a user's batch count would give them.
    for (int i = 0; i < labels / 100; ++i)
        job.MakeCommand(100, QStringLiteral("유기농 사과 %1").arg(i % 97),
                        QStringLiteral("88012345%1").arg(i % 100000, 5, 10, QLatin1Char('0')),
                        QStringLiteral("1.5kg"), QStringLiteral("12500"),
                        QStringLiteral("A%1").arg(i % 1000));
    job.PrintCommand(CBarcodePrint_TTP243::FlushMarker);
    job.Terminate();
}

// The peak of a child that ran one job of labels.
long childPeak(int labels)
{
    int pipeFd[2];
    if (::pipe(pipeFd) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFd[0]);
        run(labels);
        const long kib = statusKiB("VmHWM");
        (void)!::write(pipeFd[1], &kib, sizeof kib);
        ::_exit(0);
    }
    ::close(pipeFd[1]);
    long kib = -1;
    if (::read(pipeFd[0], &kib, sizeof kib) != sizeof kib)
        kib = -1;
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return kib;
}

long g_baseline = 0;

void BM_ThermalRunPeakMemory(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    long peak = 0;
    for (auto _ : state)
        peak = childPeak(labels);
    if (labels == 1000)
        g_baseline = peak;
    state.counters["PeakKiB"] = static_cast<double>(peak);
    if (g_baseline > 0)
        state.counters["RatioTo1000"] = static_cast<double>(peak) / static_cast<double>(g_baseline);
}

BENCHMARK(BM_ThermalRunPeakMemory)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("ONDRIX_SETTINGS_ROOT", QFile::encodeName(dir.path()));
    gAppName = QStringLiteral("Ondrix");
    // Every field printed, the port a device that takes anything.
    BarcodeSettings::writeAll({{BarcodeSettings::PortType, "0"}, {BarcodeSettings::PrintCode, "1"}});
    SettingsStore::set(gAppName, PrinterPorts::section(), QStringLiteral("LPT1"),
                       QStringLiteral("/dev/null"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
