// Sol2Lun sums the lunar year lengths from 1841 up to its solar year on every call, so a late
// year costs more than an early one. Compare the two ends of the table.
#include "convlunar.h"

#include <benchmark/benchmark.h>

namespace {

void sol2Lun(benchmark::State &state, qint16 year)
{
    Convlunar c;
    for (auto _ : state) {
        qint16 y = year;
        LunarResult r = c.Sol2Lun(y, 6, 15);
        benchmark::DoNotOptimize(r);
    }
}

void lun2Sol(benchmark::State &state, qint16 year)
{
    Convlunar c;
    for (auto _ : state) {
        LunarResult r = c.Lun2Sol(year, 6, 15);
        benchmark::DoNotOptimize(r);
    }
}

} // namespace

BENCHMARK_CAPTURE(sol2Lun, 1842, qint16(1842));
BENCHMARK_CAPTURE(sol2Lun, 2043, qint16(2043));
BENCHMARK_CAPTURE(lun2Sol, 1842, qint16(1842));
BENCHMARK_CAPTURE(lun2Sol, 2043, qint16(2043));

BENCHMARK_MAIN();
