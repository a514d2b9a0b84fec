// Dunvale.EXE [SERVERUP | AS | HDDAUTO]
// The backup program. With no argument or HDDAUTO it copies the main database dbMain.mdb of
// the folder in Backup / DB경로 / 경로 into Backup/dbMain_yyyyMMddHHmmss.mdb of that folder, by
// SQLite's online backup, both ends keyed with the database password (Config / DB암호). The
// server and after-sales backups need the makers' server, which this copy cannot reach.
#include "clock.h"
#include "programfolder.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace {

int complain(int code, const QString &why)
{
    std::fprintf(stderr, "Dunvale: %s\n", qPrintable(why));
    return code;
}

bool openKeyed(const QString &file, const QByteArray &key, int flags, sqlite3 **db, QString *why)
{
    *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), db, flags, nullptr);
    if (rc == SQLITE_OK && !key.isEmpty())
        rc = sqlite3_key_v2(*db, "main", key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        *why = file + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(*db));
    return rc == SQLITE_OK;
}

QString backUp(const QString &source, const QString &target, const QByteArray &key)
{
    QString why;
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    if (!openKeyed(source, key, SQLITE_OPEN_READONLY, &from, &why) ||
        !openKeyed(target, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &to, &why)) {
        sqlite3_close_v2(from);
        sqlite3_close_v2(to);
        return why;
    }
    // A wrong key opens fine and fails at the first read: read before copying.
    int rc = sqlite3_exec(from, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
        if (!backup) {
            rc = sqlite3_errcode(to);
        } else {
            do {
                rc = sqlite3_backup_step(backup, 256);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(50);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            const int finish = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = finish;
        }
    }
    if (rc != SQLITE_OK)
        why = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(from);
    sqlite3_close_v2(to);
    return why;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0).trimmed().toUpper();
    if (args.size() > 1 || (!mode.isEmpty() && mode != QLatin1String("HDDAUTO") &&
                            mode != QLatin1String("SERVERUP") && mode != QLatin1String("AS")))
        return complain(2, QStringLiteral("usage: Dunvale.EXE [SERVERUP | AS | HDDAUTO]"));
    if (mode == QLatin1String("SERVERUP") || mode == QLatin1String("AS"))
        return complain(
            3, QStringLiteral("%1: 이 백업은 제작사 서버가 필요합니다. 이 컴퓨터에서는 할 수 없습니다.")
                   .arg(mode));

    const QString folder =
        SettingsStore::get(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"));
    if (folder.isEmpty())
        return complain(1, QStringLiteral("no database folder in Backup / DB경로 / 경로"));
    const QString source = ProgramFolder::findCaseInsensitive(folder, QStringLiteral("dbMain.mdb"));
    if (!QFileInfo(source).isFile())
        return complain(1, QStringLiteral("no database file: %1").arg(source));
    const QString backups = QDir(folder).filePath(QStringLiteral("Backup"));
    if (!QDir().mkpath(backups))
        return complain(1, QStringLiteral("cannot make the folder %1").arg(backups));
    const QString target = backups + QStringLiteral("/dbMain_") +
                           Clock::now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".mdb");
    if (QFileInfo::exists(target))
        return complain(1, QStringLiteral("the backup %1 exists already").arg(target));
    const QByteArray key = SettingsStore::get(QStringLiteral("Ondrix"), QStringLiteral("Config"),
                                              QStringLiteral("DB암호"), QStringLiteral("qk3914"))
                               .toUtf8();
    const QString why = backUp(source, target, key);
    if (!why.isEmpty()) {
        QFile::remove(target);
        return complain(1, QStringLiteral("backup failed: %1").arg(why));
    }
    std::printf("%s\n", qPrintable(target));
    return 0;
}
