// The chart draws only the page it shows: drawing the last page after 1,000 values and after
// 100,000 values costs the same (the ratio should stay near 1).

#include "gridbench.h"
#include "tlgraph.h"

#include <map>
#include <memory>

namespace {

TLGraph &graph(int values)
{
    // Left to the end of the process: the charts must not outlive the application object.
    static std::map<int, std::unique_ptr<TLGraph>> *all = new std::map<int, std::unique_ptr<TLGraph>>;
    std::unique_ptr<TLGraph> &g = (*all)[values];
    if (!g) {
        g = std::make_unique<TLGraph>();
        g->resize(1000, 500);
        for (int i = 0; i < values; ++i)
            g->AddData(i % 977 * 13.5, QStringLiteral("상품%1").arg(i));
    }
    return *g;
}

void BM_DrawLastPage(benchmark::State &state)
{
    TLGraph &g = graph(int(state.range(0)));
    for (auto _ : state) {
        int page = g.PageCount();
        g.DrawGraph(&page);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_DrawLastPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_AddData(benchmark::State &state)
{
    const int values = int(state.range(0));
    for (auto _ : state) {
        TLGraph g;
        for (int i = 0; i < values; ++i)
            g.AddData(i, QStringLiteral("상품"));
        benchmark::DoNotOptimize(g.DataCount());
    }
}
BENCHMARK(BM_AddData)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return GridBench::run(argc, argv, {{"BM_DrawLastPage/100000", "BM_DrawLastPage/1000"}}, [] {});
}
