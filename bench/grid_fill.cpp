// Filling the grid: 100,000 rows x 10 columns of 10-character texts through SetText with
// ReDraw off, then ReDraw on, against writing the same QStrings into a std::vector<QString>.
// The memory each adds is measured once with texts that the two do not share.

#include "fpspread.h"
#include "gridbench.h"

#include <QScrollBar>
#include <QString>

#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Cols = 10;

QString cellText(int i)
{
    return QStringLiteral("%1").arg(i, 10, 10, QChar('0'));
}

const std::vector<QString> &texts()
{
    static const std::vector<QString> all = [] {
        std::vector<QString> v;
        v.reserve(size_t(Rows) * Cols);
        for (int i = 0; i < Rows * Cols; ++i)
            v.push_back(cellText(i));
        return v;
    }();
    return all;
}

void BM_VectorWrite(benchmark::State &state)
{
    const auto &src = texts();
    std::vector<QString> v(src.size());
    for (auto _ : state) {
        for (size_t i = 0; i < src.size(); ++i)
            v[i] = src[i];
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_VectorWrite)->Unit(benchmark::kMillisecond);

void BM_GridSetText(benchmark::State &state)
{
    const auto &src = texts();
    FpSpread grid;
    grid.setMaxCols(Cols);
    grid.setMaxRows(Rows);
    for (auto _ : state) {
        grid.setReDraw(false);
        size_t i = 0;
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Cols; ++c)
                grid.SetText(c, r, src[i++]);
        grid.setReDraw(true);
    }
}
BENCHMARK(BM_GridSetText)->Unit(benchmark::kMillisecond);

// The whole fill as a list window does it: size the grid, fill it, repaint on.
void BM_VectorAllocAndWrite(benchmark::State &state)
{
    const auto &src = texts();
    for (auto _ : state) {
        std::vector<QString> v(src.size());
        for (size_t i = 0; i < src.size(); ++i)
            v[i] = src[i];
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_VectorAllocAndWrite)->Unit(benchmark::kMillisecond);

void BM_GridSizeAndFill(benchmark::State &state)
{
    const auto &src = texts();
    for (auto _ : state) {
        FpSpread grid;
        grid.setReDraw(false);
        grid.setMaxCols(Cols);
        grid.setMaxRows(Rows);
        size_t i = 0;
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Cols; ++c)
                grid.SetText(c, r, src[i++]);
        grid.setReDraw(true);
        state.PauseTiming(); // freeing the grid is not part of the fill
        grid.setMaxRows(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridSizeAndFill)->Unit(benchmark::kMillisecond);

// Scrolling the filled, shown grid a page at a time, against the same grid with 1,000 rows:
// painting touches only the visible cells, so the two cost the same.
void scrollPaint(benchmark::State &state, int rows)
{
    const auto &src = texts();
    FpSpread grid;
    grid.resize(900, 600);
    grid.setReDraw(false);
    grid.setMaxCols(Cols);
    grid.setMaxRows(rows);
    size_t i = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            grid.SetText(c, r, src[i++]);
    grid.setReDraw(true);
    grid.show();
    QApplication::processEvents();
    QScrollBar *bar = grid.verticalScrollBar();
    int pos = 0;
    for (auto _ : state) {
        pos = (pos + 30) % std::max(1, bar->maximum());
        bar->setValue(pos);
        grid.viewport()->repaint();
    }
}

void BM_ScrollPaint1000Rows(benchmark::State &state)
{
    scrollPaint(state, 1000);
}
BENCHMARK(BM_ScrollPaint1000Rows)->Unit(benchmark::kMicrosecond);

void BM_ScrollPaint100000Rows(benchmark::State &state)
{
    scrollPaint(state, Rows);
}
BENCHMARK(BM_ScrollPaint100000Rows)->Unit(benchmark::kMicrosecond);

// Resident memory each store adds, filled with texts it does not share with the other. Run
// first, on a fresh heap, so neither store reuses memory another benchmark freed.
void measureMemory()
{
    malloc_trim(0);
    const double before = GridBench::residentMb();
    std::vector<QString> v(size_t(Rows) * Cols);
    for (int i = 0; i < Rows * Cols; ++i)
        v[size_t(i)] = cellText(i);
    const double vectorMb = GridBench::residentMb() - before;

    const double beforeGrid = GridBench::residentMb();
    auto grid = std::make_unique<FpSpread>();
    grid->setReDraw(false);
    grid->setMaxCols(Cols);
    grid->setMaxRows(Rows);
    int k = 0;
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            grid->SetText(c, r, cellText(k++));
    grid->setReDraw(true);
    const double gridMb = GridBench::residentMb() - beforeGrid;
    std::printf("Memory added: vector %.1f MB, grid %.1f MB, grid / vector = %.2f\n\n", vectorMb, gridMb,
                vectorMb > 0 ? gridMb / vectorMb : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    return GridBench::run(argc, argv,
                          {{"BM_GridSetText", "BM_VectorWrite"},
                           {"BM_GridSizeAndFill", "BM_VectorAllocAndWrite"},
                           {"BM_ScrollPaint100000Rows", "BM_ScrollPaint1000Rows"}},
                          measureMemory);
}
