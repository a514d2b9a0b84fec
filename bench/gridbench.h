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
            if (r.error_occurred)
                continue;
            // With --benchmark_repetitions an aggregate stands for the run: the fastest
            // repetition where the benchmark computes one ("min", the least disturbed by a busy
            // machine), else the median.
            const std::string name = r.run_name.str();
            const int rank = r.run_type == Run::RT_Iteration ? 0
                             : r.aggregate_name == "median"  ? 1
                             : r.aggregate_name == "min"     ? 2
                                                             : -1;
            if (rank >= 0 && rank >= m_rank[name]) {
                m_rank[name] = rank;
                m_times[name] = r.GetAdjustedRealTime();
            }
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
    std::map<std::string, int> m_rank;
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
