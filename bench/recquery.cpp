// The main window's product search over a large catalogue, against the bare query that steps
// the same rows into strings, in the same run.
//
//   bin/bench_recquery                       10,000, 100,000 and 1,000,000 products,
//                                            with the window's memory (PeakMiB, ListMiB)
//   bin/bench_recquery --benchmark_filter=/100000
#include "gridbench.h"

#include "chameleonbutton.h"
#include "dbbuilder.h"
#include "fonts.h"
#include "fpspread.h"
#include "frmmain.h"
#include "globals.h"
#include "moddb.h"
#include "processmemory.h"
#include "testuiseam.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

const QByteArray kPassword = "qk3914";
const char *const kQuery =
    "SELECT prod_code, prod_admincode, prod_name, prod_barcode, prod_stand, prod_inprice, "
    "prod_outprice, prod_bigo FROM product "
    "WHERE IFNULL(prod_admincode, '') LIKE ? ESCAPE '\\' "
    "AND IFNULL(prod_name, '') LIKE ? ESCAPE '\\' "
    "AND IFNULL(prod_barcode, '') LIKE ? ESCAPE '\\' ORDER BY prod_code";

QTemporaryDir *g_dir = nullptr;
TestUiSeam *g_ui = nullptr;

// Hangul product names as a shop types them: a kind, a maker's word, a size.
QString productName(int i)
{
    static const QStringList kinds = {"사과 주스", "배즙",   "딸기잼", "햇반",      "삼다수",
                                      "고추장",    "참기름", "라면",   "초코파이",  "녹차 티백",
                                      "김치",      "두부",   "우유",   "커피 믹스", "새우깡"};
    static const QStringList words = {"프리미엄", "국산", "유기농", "가정용", "선물세트", "실속형", "대용량"};
    static const QStringList sizes = {"500ml", "1L", "210g", "1kg", "30개입", "x 12", "2L 6개입"};
    return kinds[i % kinds.size()] + ' ' + words[(i / 7) % words.size()] + ' ' +
           sizes[(i / 3) % sizes.size()];
}

bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3 *openKeyed(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK ||
        sqlite3_key_v2(db, nullptr, kPassword.constData(), int(kPassword.size())) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// The catalogue of n products, made once per size.
QString catalogue(int n)
{
    static std::map<int, QString> made;
    if (auto it = made.find(n); it != made.end())
        return it->second;
    const QString path = g_dir->filePath(QStringLiteral("DBS/products%1.mdb").arg(n));
    QDir().mkpath(QFileInfo(path).path());
    QString error;
    const QString schema = QStringLiteral(ONDRIX_SOURCE_DIR "/db/schema.sql");
    if (DbBuilder::build(schema, path, QString::fromLatin1(kPassword), &error) == DbBuilder::Result::Failed)
        qFatal("%s", qPrintable(error));
    sqlite3 *db = openKeyed(path);
    sqlite3_stmt *insert = nullptr;
    exec(db, "BEGIN");
    sqlite3_prepare_v2(
        db,
        "INSERT INTO product (prod_admincode, prod_name, prod_barcode, prod_stand, prod_inprice, "
        "prod_outprice, prod_bigo) VALUES (?, ?, ?, ?, ?, ?, ?)",
        -1, &insert, nullptr);
    for (int i = 1; i <= n; ++i) {
        const QByteArray code = QByteArray::number(i).rightJustified(10, '0');
        const QByteArray barcode = "880" + QByteArray::number(i).rightJustified(10, '0');
        const QByteArray name = productName(i).toUtf8();
        const QByteArray stand = (i % 4 == 0) ? QByteArray("1EA") : QByteArray("BOX");
        const QByteArray bigo = (i % 10 == 0) ? QStringLiteral("행사 상품").toUtf8() : QByteArray();
        sqlite3_bind_text(insert, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, barcode.constData(), int(barcode.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, stand.constData(), int(stand.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 5, 500 + i % 5000);
        sqlite3_bind_int(insert, 6, 1000 + i % 9000);
        sqlite3_bind_text(insert, 7, bigo.constData(), int(bigo.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
    made[n] = path;
    return path;
}

// The floor: the same query on the same file, each field stepped into a string.
void BM_BareQuery(benchmark::State &state)
{
    const int n = int(state.range(0));
    sqlite3 *db = openKeyed(catalogue(n));
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, kQuery, -1, &stmt, nullptr);
        for (int i = 1; i <= 3; ++i)
            sqlite3_bind_text(stmt, i, "%%", 2, SQLITE_STATIC);
        qsizetype rows = 0;
        QString field;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < 8; ++c) {
                field = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                          sqlite3_column_bytes(stmt, c));
                benchmark::DoNotOptimize(field);
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        if (rows != n)
            state.SkipWithError("wrong row count");
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

// The whole search: query, list filled and locked, the first product in the edit area. The
// counters give the memory the window takes with its list over what the process held before:
// PeakMiB the most at any moment of the searches, ListMiB what stays after one.
void BM_RecQuery(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QString path = catalogue(n);
    // What earlier sizes freed goes back to the system, so that this size's growth is its own.
    malloc_trim(0);
    const long before = statusKiB("VmRSS");
    if (!resetPeak())
        state.SkipWithError("the peak resident size cannot be reset");
    if (!DBConnect(path, QString::fromLatin1(kPassword), false, false))
        qFatal("no connection");
    auto window = std::make_unique<FrmMain>(); // its load runs the first search
    auto *query = window->findChild<ChameleonButton *>(QStringLiteral("btnQuery"));
    auto *list = window->findChild<FpSpread *>(QStringLiteral("spList"));
    for (auto _ : state) {
        query->click();
        if (list->maxRows() != n)
            state.SkipWithError("wrong row count");
    }
    const double mib = 1024.0;
    state.counters["PeakMiB"] = double(statusKiB("VmHWM") - before) / mib;
    malloc_trim(0);
    state.counters["ListMiB"] = double(statusKiB("VmRSS") - before) / mib;
    window.reset();
    DBTerminate();
    state.SetItemsProcessed(state.iterations() * n);
}

double fastest(const std::vector<double> &times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

// The three sizes, each with the fastest repetition when --benchmark_repetitions asks for
// several.
void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(10000)
        ->Arg(100000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", fastest);
}

BENCHMARK(BM_BareQuery)->Apply(sizes);
BENCHMARK(BM_RecQuery)->Apply(sizes);

void setUp()
{
    g_dir = new QTemporaryDir;
    qputenv("ONDRIX_HOME", g_dir->path().toUtf8());
    qputenv("ONDRIX_SETTINGS_ROOT", g_dir->filePath("settings").toUtf8());
    QDir().mkpath(g_dir->filePath("settings"));
    g_ui = new TestUiSeam; // no box or notice may wait for a person
    Fonts::installSubstitutions();
    gAppName = QStringLiteral("Ondrix");
    gDesignFlag = true;
    FrmMain::PrinterSource printers;
    printers.names = [] { return QStringList{QStringLiteral("bench")}; };
    printers.defaultName = [] { return QStringLiteral("bench"); };
    printers.select = [](QPrinter *, const QString &) { return QString(); };
    FrmMain::setPrinterSource(printers);
}

} // namespace

int main(int argc, char **argv)
{
    return GridBench::run(argc, argv,
                          {{"BM_RecQuery/10000", "BM_BareQuery/10000"},
                           {"BM_RecQuery/100000", "BM_BareQuery/100000"},
                           {"BM_RecQuery/1000000", "BM_BareQuery/1000000"},
                           {"BM_RecQuery/100000", "BM_RecQuery/10000"},
                           {"BM_RecQuery/1000000", "BM_RecQuery/100000"}},
                          setUp);
}
