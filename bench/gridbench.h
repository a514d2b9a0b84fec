#pragma once

// Shared pieces of the grid benchmarks: a Qt application for the widget, the resident memory
// of the process, and a console reporter that prints each benchmark's time as a ratio of its
// baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace GridBench {

inline double residentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // (measured, baseline) name pairs.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : m_pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration)
                continue;
            m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (same run):\n");
        for (const auto &[measured, base] : m_pairs) {
            const auto m = m_times.find(measured), b = m_times.find(base);
            if (m != m_times.end() && b != m_times.end() && b->second > 0)
                std::printf("  %-40s / %-34s = %.2f\n", measured.c_str(), base.c_str(),
                            m->second / b->second);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, double> m_times;
};

// Runs the registered benchmarks inside a QApplication (offscreen unless told otherwise).
// `before` runs once ahead of the benchmarks.
template <typename Before>
int run(int argc, char **argv, std::vector<std::pair<std::string, std::string>> pairs, Before before)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    before();
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace GridBench
