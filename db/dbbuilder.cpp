/*
 * Builds a database file from a schema text. build first gives up when the target, or a copy of it
 * that differs only in case, is already there. It then reads the schema, makes the folder and
 * creates a temporary file beside the target. fill opens that file with SQLite, keys it when a
 * password is given and runs the schema, and build then renames the file into place. fail stores a
 * message and returns false, so each failing step reports in one line.
 */
#include "dbbuilder.h"

#include "programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

namespace DbBuilder {

namespace {

// Writes why only when the caller passed an error string, and always returns false, so callers can
// end with return fail(...).
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

bool fill(const QString &file, const QByteArray &schema, const QByteArray &password, QString *error)
{
    sqlite3 *db = nullptr;
    // No SQLITE_OPEN_CREATE: the file must already exist, which the temporary file created in
    // build ensures.
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok && !password.isEmpty()) {
        // The connection is keyed before any statement runs; an empty password skips keying and
        // leaves the file plain.
        rc = sqlite3_key_v2(db, "main", password.constData(), int(password.size()));
        ok = rc == SQLITE_OK;
    }
    char *message = nullptr;
    if (ok) {
        rc = sqlite3_exec(db, schema.constData(), nullptr, nullptr, &message);
        ok = rc == SQLITE_OK;
    }
    if (!ok) {
        // The most specific text wins: sqlite3_exec's own message, then the connection's last
        // error, then, when open gave no handle, the generic text for rc.
        const QString why = message ? QString::fromUtf8(message)
                            : db    ? QString::fromUtf8(sqlite3_errmsg(db))
                                    : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(message);
        sqlite3_close_v2(db);
        return fail(error, QStringLiteral("%1: %2").arg(file, why));
    }
    // A close that fails also counts as a failure, so the file is never renamed into place.
    if (sqlite3_close_v2(db) != SQLITE_OK)
        return fail(error, QStringLiteral("%1: cannot close the database").arg(file));
    return true;
}

} // namespace

Result build(const QString &schemaFile, const QString &target, const QString &password, QString *error)
{
    // The program finds its folder and file without regard to case, so "dbs/dbmain.mdb" is
    // the user's catalogue too; a new file beside it would be the one the program opens.
    const QFileInfo targetInfo(target);
    // The case-insensitive lookup starts one level up: for "x/DBS/dbMain.mdb" it searches "x" for
    // "DBS/dbMain.mdb", which also matches "dbs/dbmain.mdb".
    const QFileInfo folderInfo(targetInfo.absolutePath());
    const QString existing = ProgramFolder::findCaseInsensitive(
        folderInfo.absolutePath(), folderInfo.fileName() + QLatin1Char('/') + targetInfo.fileName());
    // Either hit stops the build before anything is read or created.
    if (QFileInfo::exists(target) || QFileInfo::exists(existing))
        return Result::AlreadyThere;

    QFile schemaIn(schemaFile);
    if (!schemaIn.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("%1: %2").arg(schemaFile, schemaIn.errorString()));
        return Result::Failed;
    }
    const QByteArray schema = schemaIn.readAll();

    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        fail(error, QStringLiteral("cannot create the folder %1").arg(folder));
        return Result::Failed;
    }

    // The XXXXXX part is replaced with random characters; keeping the file in target's folder lets
    // the final rename stay within one folder.
    QTemporaryFile temp(target + QStringLiteral(".XXXXXX.tmp"));
    if (!temp.open()) {
        fail(error, QStringLiteral("%1: %2").arg(temp.fileTemplate(), temp.errorString()));
        return Result::Failed;
    }
    // Closed so that SQLite can open it by name; the file stays on disk while temp exists, and a
    // failed fill leaves it to be removed when temp is destroyed.
    temp.close();
    if (!fill(temp.fileName(), schema, password.toUtf8(), error))
        return Result::Failed;

    // rename() refuses an existing target, so a file that appeared meanwhile is kept.
    if (!temp.rename(target)) {
        // A target that appeared between the first check and the rename is reported as already
        // there.
        if (QFileInfo::exists(target))
            return Result::AlreadyThere;
        fail(error,
             QStringLiteral("cannot rename %1 to %2: %3").arg(temp.fileName(), target, temp.errorString()));
        return Result::Failed;
    }
    // temp's name is now target, so without this its destructor would delete the new database.
    temp.setAutoRemove(false);
    return Result::Created;
}

} // namespace DbBuilder
