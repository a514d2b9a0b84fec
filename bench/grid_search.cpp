// SearchCol over 100,000 rows against a plain loop over the same texts in a vector, for an
// exact (flag 0) and a partial (flag 2) match found in the last row.

#include "fpspread.h"
#include "gridbench.h"

#include <QString>

#include <memory>
#include <vector>

namespace {

constexpr int Rows = 100000;

// The texts are "item" plus six zero-padded digits, all distinct. Index 42 gives "item000042" and
// the last, 99999, gives "item099999".
QString cellText(int i)
{
    return QStringLiteral("item%1").arg(i, 6, 10, QChar('0'));
}

// The vector and grid column 2 hold the same texts, with text i in grid row i + 1.
struct Fixture
{
    std::vector<QString> texts;
    std::unique_ptr<FpSpread> grid;
    QString exact, partial;

    Fixture()
    {
        texts.reserve(Rows);
        for (int i = 0; i < Rows; ++i)
            texts.push_back(cellText(i));
        grid = std::make_unique<FpSpread>();
        grid->setReDraw(false);
        // Three columns are set up, but only column 2 is filled; the searches look at column 2
        // alone.
        grid->setMaxCols(3);
        grid->setMaxRows(Rows);
        for (int r = 1; r <= Rows; ++r)
            grid->SetText(2, r, texts[size_t(r - 1)]);
        grid->setReDraw(true);
        // The exact target is the last text, "item099999", so every search runs through all
        // 100,000 rows before it finds it.
        exact = texts.back();
        // Here partial is "m099999".
        partial = exact.mid(3); // matches in the last row only
    }
};

// Built on first use, so the fill happens outside any timed loop. The fixture is never deleted.
Fixture &fixture()
{
    // Left to the end of the process: the grid must not outlive the application object.
    static Fixture *f = new Fixture;
    return *f;
}

void BM_LoopExact(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state) {
        int found = -1;
        for (size_t i = 0; i < f.texts.size(); ++i) {
            if (f.texts[i] == f.exact) {
                // The 1-based result matches the grid's row numbering, and it stays -1 when
                // nothing is found.
                found = int(i) + 1;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LoopExact)->Unit(benchmark::kMicrosecond);

void BM_SearchColExact(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const int found = f.grid->SearchCol(2, 0, -1, f.exact, FpSpread::SearchFlagsNone);
        // The result is kept alive so the search cannot be optimized away.
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchColExact)->Unit(benchmark::kMicrosecond);

void BM_LoopPartial(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state) {
        int found = -1;
        for (size_t i = 0; i < f.texts.size(); ++i) {
            // A substring test is the loop's counterpart of the partial-match flag.
            if (f.texts[i].contains(f.partial)) {
                found = int(i) + 1;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LoopPartial)->Unit(benchmark::kMicrosecond);

void BM_SearchColPartial(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const int found = f.grid->SearchCol(2, 0, -1, f.partial, FpSpread::SearchFlagsPartialMatch);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchColPartial)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Each grid search is reported as a ratio of its plain loop, for both match kinds.
    return GridBench::run(argc, argv,
                          {{"BM_SearchColExact", "BM_LoopExact"}, {"BM_SearchColPartial", "BM_LoopPartial"}},
                          [] {});
}
