// The postal window's list of every row of Post, against the bare query that steps the same
// rows into strings, in the same run.
//
//   bin/bench_zip_refresh           50,000 rows
#include "gridbench.h"

#include "dbbuilder.h"
#include "dbconnection.h"
#include "fpspread.h"
#include "frmzipcode.h"
#include "globals.h"
#include "testuiseam.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Both benchmarks check their row count against this, so it must match what makePostDb inserts.
constexpr int kRows = 50000;
QTemporaryDir *g_dir = nullptr;
TestUiSeam *g_ui = nullptr;
QString g_file;

// Built once, before any benchmark runs; all inserts share one transaction between BEGIN and
// COMMIT.
void makePostDb()
{
    g_file = g_dir->filePath(QStringLiteral("DBS/dbPost.mdb"));
    QDir().mkpath(QFileInfo(g_file).path());
    QString error;
    if (DbBuilder::build(QStringLiteral(ONDRIX_SOURCE_DIR "/db/schema_post.sql"), g_file, QString(),
                         &error) == DbBuilder::Result::Failed)
        qFatal("%s", qPrintable(error));
    DbConnection db;
    if (db.open(g_file, QString(), false, QStringLiteral("Post")))
        qFatal("cannot open the postal database");
    static const QStringList sido = {"서울", "부산", "대구", "인천", "광주", "대전", "울산", "경기"};
    db.execute(QStringLiteral("BEGIN"), {});
    // Row i = 30 gives "100030", sido[30 % 8] = "울산", "5구", "30동" and "30-2". The zipcodes rise
    // with i, so ORDER BY ZIPCODE returns rows in insertion order.
    for (int i = 0; i < kRows; ++i) {
        db.execute(QStringLiteral("INSERT INTO Post VALUES (?, ?, ?, ?, ?)"),
                   {QStringLiteral("%1").arg(100000 + i), sido[i % sido.size()],
                    QStringLiteral("%1구").arg(i % 25), QStringLiteral("%1동").arg(i % 400),
                    QStringLiteral("%1-%2").arg(i % 900).arg(i % 7)});
    }
    db.execute(QStringLiteral("COMMIT"), {});
}

// The floor for the window's refresh: each iteration prepares the same ordered query and copies
// every column of every row into a list of string lists. The file must already exist, so setUp has
// to run first.
void BM_BareQuery(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT ZIPCODE, SIDO, GUGUN, DONG, BUNJI FROM Post ORDER BY ZIPCODE", -1, &st,
                           nullptr);
        QList<QStringList> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < 5; ++c)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                         sqlite3_column_bytes(st, c));
            rows.append(row);
        }
        sqlite3_finalize(st);
        if (rows.size() != kRows)
            state.SkipWithError("wrong row count");
    }
    sqlite3_close(db);
}

void BM_RefreshSheet(benchmark::State &state)
{
    frmZipcode window;
    // An empty input leaves no filter, so the refresh lists all kRows rows.
    window.txtInput->clear();
    for (auto _ : state) {
        window.RefreshSheet();
        // A refresh that fills fewer or more rows than the table holds marks the run as failed.
        if (window.spList->maxRows() != kRows)
            state.SkipWithError("wrong row count");
    }
}

BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshSheet)->Unit(benchmark::kMillisecond);

void setUp()
{
    // g_dir must be set before makePostDb, which builds its file path from it.
    g_dir = new QTemporaryDir;
    qputenv("ONDRIX_HOME", g_dir->path().toUtf8());
    qputenv("ONDRIX_SETTINGS_ROOT", g_dir->filePath("settings").toUtf8());
    g_ui = new TestUiSeam;
    gAppName = QStringLiteral("Ondrix");
    makePostDb();
}

} // namespace

int main(int argc, char **argv)
{
    // Each pair names the window's benchmark and the bare query it is compared with; setUp is
    // handed over to build the database.
    return GridBench::run(argc, argv, {{"BM_RefreshSheet", "BM_BareQuery"}}, setUp);
}
