// ExportToExcelFile (no question, no opening) on 10,000 and 100,000 rows x 10 columns of Hangul
// texts and codes, against bare libxlsxwriter writing the same strings from a vector, in the
// same run. Also the 100,000 / 10,000 ratio of the export itself (linear: about 10).

#include "clock.h"
#include "fpspread.h"
#include "globals.h"
#include "gridbench.h"
#include "modexcel.h"
#include "testuiseam.h"

#include <QDir>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Columns are numbered 1 to 10 in the grid and 0 to 9 in the bare workbook, and both hold the same
// ten texts per row.
constexpr int Cols = 10;

// Every text depends on the row, so no two rows repeat. Column 1 is the row zero-padded to ten
// digits (row 42 gives "0000000042"). Column 2 puts "880" before the same digits. Column 4 cycles
// through row % 50, and the default case mixes row and column.
QString cellText(int row, int col)
{
    switch (col) {
    case 1:
        return QStringLiteral("%1").arg(row, 10, 10, QChar('0'));
    case 2:
        return QStringLiteral("880%1").arg(row, 10, 10, QChar('0'));
    case 3:
        return QStringLiteral("한글 상품명 %1호").arg(row);
    case 4:
        return QStringLiteral("규격 %1kg").arg(row % 50);
    default:
        return QStringLiteral("비고 %1-%2 가나다").arg(row).arg(col);
    }
}

// Both writers take their texts from one Data, so they write identical content. The UTF-8 copy
// keeps the conversion out of the bare writer's timed loop.
struct Data
{
    std::unique_ptr<FpSpread> grid;
    std::vector<std::string> utf8; // row-major, the same texts
};

// The folder is allocated on the heap and never deleted, so it lasts to the end of the process.
// The bare workbook is written there, and main points the home variable at it.
QTemporaryDir &home()
{
    static QTemporaryDir *dir = new QTemporaryDir;
    return *dir;
}

// Built once per row count and cached, so the fill is never timed and both benchmarks of one size
// reuse it. References into a std::map stay valid when later sizes are inserted.
Data &data(int rows)
{
    // Left to the end of the process: the grids must not outlive the application object.
    static std::map<int, Data> *all = new std::map<int, Data>;
    auto it = all->find(rows);
    if (it != all->end())
        return it->second;
    Data &d = (*all)[rows];
    d.grid = std::make_unique<FpSpread>();
    // Repainting is off while a whole size is filled and is turned back on only at the end.
    d.grid->setReDraw(false);
    d.grid->setMaxCols(Cols);
    for (int c = 1; c <= Cols; ++c)
        d.grid->SetText(c, 0, QStringLiteral("항목%1").arg(c));
    // Row 0 holds the headers, so its texts are set before the data rows are sized.
    d.grid->setMaxRows(rows);
    // The size_t cast comes before the multiply. At 100,000 rows this reserves 1,000,000 strings,
    // so push_back never reallocates.
    d.utf8.reserve(size_t(rows) * Cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= Cols; ++c) {
            const QString text = cellText(r, c);
            d.grid->SetText(c, r, text);
            d.utf8.push_back(text.toStdString());
        }
    d.grid->setReDraw(true);
    return d;
}

void BM_ExportToExcelFile(benchmark::State &state)
{
    FpSpread *grid = data(int(state.range(0))).grid.get();
    for (auto _ : state) {
        // Each iteration writes a whole file, and an empty returned name is counted as a failed
        // run.
        const QString file =
            ExportToExcelFile(grid, QStringLiteral("Sheet1"), true, true, false, false, true);
        if (file.isEmpty())
            state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_ExportToExcelFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BareXlsx(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const Data &d = data(rows);
    // The path is encoded once, outside the timed loop.
    const QByteArray path = QFile::encodeName(home().path() + QStringLiteral("/bare.xlsx"));
    for (auto _ : state) {
        lxw_workbook_options options{};
        // In constant-memory mode each row is written out as the next one starts, so rows must
        // come in ascending order. The loops below keep that order.
        options.constant_memory = 1;
        lxw_workbook *book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
        lxw_format *bold = workbook_add_format(book);
        format_set_bold(bold);
        for (int c = 0; c < Cols; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), "항목", bold);
        // The index walks utf8 row by row, in the order data() filled it.
        size_t i = 0;
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < Cols; ++c)
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), d.utf8[i++].c_str(), nullptr);
        // The file is only finished by workbook_close, so its cost is inside the timing.
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("workbook_close failed");
    }
}
BENCHMARK(BM_BareXlsx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    static TestUiSeam ui; // a failure would show a box: record it instead
    // Each export is paired with the bare writer at the same size, and the large export with the
    // small one.
    return GridBench::run(argc, argv,
                          {{"BM_ExportToExcelFile/10000", "BM_BareXlsx/10000"},
                           {"BM_ExportToExcelFile/100000", "BM_BareXlsx/100000"},
                           {"BM_ExportToExcelFile/100000", "BM_ExportToExcelFile/10000"}},
                          [] {
                              // This runs once, inside the application, before any benchmark. The
                              // clock is pinned so every run sees the same moment.
                              gAppName = QStringLiteral("Ondrix");
                              qputenv("ONDRIX_HOME", home().path().toUtf8());
                              Clock::pin(QDateTime(QDate(2010, 1, 15), QTime(14, 30, 5)));
                          });
}
