// Ossmark.exe " <database file>|<table>"
// The start-up check: proves that the data-access library really encrypts, then records
// "YES" under Taleno공통 / MDAC_Check / CHECK_VALUE for the program. The database file may
// lie on a server share that is not reachable yet; the program asks about that itself, so
// a missing file does not fail the check.
#include "settingsstore.h"
#include "startsignals.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

int complain(int code, const QString &why)
{
    std::fprintf(stderr, "Ossmark: %s\n", qPrintable(why));
    return code;
}

// Opens file keyed with key and runs sql; the first row's first column goes to *value.
bool run(const QString &file, const QByteArray &key, const char *sql, QString *value, int flags)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, flags, nullptr) == SQLITE_OK;
    if (ok && !key.isEmpty())
        ok = sqlite3_key_v2(db, "main", key.constData(), int(key.size())) == SQLITE_OK;
    sqlite3_stmt *stmt = nullptr;
    if (ok)
        ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (value && value->isNull())
            *value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    }
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return ok;
}

QString checkEncryption()
{
    QString version;
    if (!run(QStringLiteral(":memory:"), QByteArray(), "PRAGMA cipher_version", &version,
             SQLITE_OPEN_READWRITE) ||
        version.isEmpty())
        return QStringLiteral("the database library does not encrypt (no cipher_version)");

    QTemporaryDir dir;
    if (!dir.isValid())
        return QStringLiteral("no temporary folder: %1").arg(dir.errorString());
    const QString file = dir.filePath(QStringLiteral("check.db"));
    const QByteArray key("check-key");
    const int create = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (!run(file, key, "CREATE TABLE t (v TEXT)", nullptr, create) ||
        !run(file, key, "INSERT INTO t VALUES ('ok')", nullptr, SQLITE_OPEN_READWRITE))
        return QStringLiteral("cannot write a keyed file");

    QFile raw(file);
    if (!raw.open(QIODevice::ReadOnly) || raw.read(16) == QByteArray("SQLite format 3", 16))
        return QStringLiteral("the keyed file is stored in the clear");
    raw.close();

    QString back;
    if (!run(file, key, "SELECT v FROM t", &back, SQLITE_OPEN_READONLY) || back != QLatin1String("ok"))
        return QStringLiteral("a keyed file does not read back with its key");
    if (run(file, QByteArray("wrong-key"), "SELECT v FROM t", nullptr, SQLITE_OPEN_READONLY))
        return QStringLiteral("a keyed file reads with a wrong key");
    return QString();
}

} // namespace

int main(int argc, char *argv[])
{
    StartSignals::ignoreFileSizeLimit();
    QCoreApplication app(argc, argv);
    // One argument " <file>|<table>"; the leading blank is optional, and a path that a
    // launcher split at its blanks is joined again.
    const QString argument = app.arguments().mid(1).join(QLatin1Char(' ')).trimmed();
    const int bar = argument.lastIndexOf(QLatin1Char('|'));
    if (bar <= 0 || bar == argument.size() - 1)
        return complain(2, QStringLiteral("usage: Ossmark.exe \" <database file>|<table>\""));

    const QString why = checkEncryption();
    if (!why.isEmpty())
        return complain(1, why);

    if (!SettingsStore::set(QStringLiteral("Taleno공통"), QStringLiteral("MDAC_Check"),
                            QStringLiteral("CHECK_VALUE"), QStringLiteral("YES")))
        return complain(3, SettingsStore::lastError());
    return 0;
}
