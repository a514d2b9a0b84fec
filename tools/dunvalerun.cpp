#include "dunvalerun.h"

#include "atomicfile.h"
#include "clock.h"
#include "fileerror.h"
#include "programfolder.h"
#include "programsettings.h"
#include "settingsstore.h"
#include "uiseam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Dunvale {

namespace {

const QString kNotBackedUp = QStringLiteral("자료는 백업되지 않았습니다.");
// How long a run waits for another backup of the same folder, and for a database that
// another program keeps busy, before it gives up and says so.
constexpr int kWaitMs = 60000;
constexpr int kPollMs = 50;

Outcome failure(const QString &what)
{
    return {Failed, what + QStringLiteral("\r\n") + kNotBackedUp, QString()};
}

// The reason of an SQLite result code, for the user. osError is the errno behind an I/O
// failure: a write past the file-size limit (EFBIG) reads to SQLite as a mere I/O error.
QString reasonOf(int rc, int osError = 0)
{
    QString korean;
    switch (IsDiskFullError(osError) ? SQLITE_FULL : rc & 0xFF) {
    case SQLITE_FULL:
        korean = QStringLiteral("디스크 공간이 부족합니다.");
        break;
    case SQLITE_NOTADB:
        korean = QStringLiteral("데이터베이스 암호가 맞지 않거나 데이터베이스 파일이 아닙니다.");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        korean = QStringLiteral("다른 프로그램이 데이터베이스를 사용 중입니다.");
        break;
    case SQLITE_CORRUPT:
        korean = QStringLiteral("데이터베이스 파일이 손상되었습니다.");
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        korean = QStringLiteral("파일을 열 수 없습니다.");
        break;
    case SQLITE_IOERR:
        korean = QStringLiteral("파일을 읽거나 쓰지 못했습니다.");
        break;
    default:
        korean = QStringLiteral("백업 중 오류가 발생했습니다.");
        break;
    }
    return korean + QStringLiteral(" (") + QString::fromUtf8(sqlite3_errstr(rc)) + QLatin1Char(')');
}

// One SQLite connection, keyed; closed with its owner.
class Connection
{
public:
    Connection(const QString &file, const QByteArray &key, int flags)
    {
        m_rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, flags, nullptr);
        if (m_rc == SQLITE_OK && !key.isEmpty())
            m_rc = sqlite3_key_v2(m_db, "main", key.constData(), int(key.size()));
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    int rc() const { return m_rc; }
    sqlite3 *db() const { return m_db; }
    int exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db = nullptr;
    int m_rc = SQLITE_OK;
};

// SQLite's online backup of source into target, both keyed with key. The target's journal
// stays in memory: a killed run then leaves one file, under its temporary name. *osError
// gets the errno of a failed write of the copy.
int copyDatabase(const QString &source, const QString &target, const QByteArray &key, int *osError)
{
    Connection from(source, key, SQLITE_OPEN_READONLY);
    if (from.rc() != SQLITE_OK)
        return from.rc();
    Connection to(target, key, SQLITE_OPEN_READWRITE);
    if (to.rc() != SQLITE_OK)
        return to.rc();
    const auto written = [&](int rc) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            *osError = sqlite3_system_errno(to.db());
        return rc;
    };
    // A wrong key opens fine and fails at the first read: read before copying.
    int rc = from.exec("SELECT count(*) FROM sqlite_master");
    if (rc == SQLITE_OK)
        rc = to.exec("PRAGMA journal_mode=MEMORY");
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_backup *backup = sqlite3_backup_init(to.db(), "main", from.db(), "main");
    if (!backup)
        return sqlite3_errcode(to.db());
    int busyMs = 0;
    do {
        rc = sqlite3_backup_step(backup, 256);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (busyMs >= kWaitMs)
                break;
            sqlite3_sleep(kPollMs);
            busyMs += kPollMs;
        } else {
            busyMs = 0;
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    const int finish = sqlite3_backup_finish(backup);
    return written(rc == SQLITE_DONE ? finish : rc);
}

// Opens the copy as a user would, with its key, and reads every page.
QString checkCopy(const QString &file, const QByteArray &key)
{
    Connection copy(file, key, SQLITE_OPEN_READONLY);
    if (copy.rc() != SQLITE_OK)
        return reasonOf(copy.rc());
    sqlite3_stmt *check = nullptr;
    int rc = sqlite3_prepare_v2(copy.db(), "PRAGMA integrity_check", -1, &check, nullptr);
    QString verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW)
        return reasonOf(rc);
    if (verdict != QLatin1String("ok"))
        return QStringLiteral("백업한 사본의 검사에 실패했습니다. (") + verdict + QLatin1Char(')');
    return QString();
}

// Keeps other runs of Dunvale out of a Backup folder while one cleans up and copies, so one
// run never takes another's copy in progress for a leftover. The kernel drops the lock with a
// killed holder.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0) {
            m_state = Unsupported;
            return;
        }
        for (int waited = 0;; waited += kPollMs) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                m_state = Held;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                m_state = Unsupported; // a share without locks
                return;
            }
            if (waited >= kWaitMs) {
                m_state = Busy;
                return;
            }
            QThread::msleep(kPollMs);
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    enum State
    {
        Held,
        Busy,
        Unsupported
    };
    State state() const { return m_state; }

private:
    int m_fd;
    State m_state = Unsupported;
};

} // namespace

void removeLeftovers(const QString &backupFolder)
{
    // Copies in progress (and a journal beside one) go by AtomicFile's own temporary names;
    // whatever the user keeps here, whatever its name, stays.
    static const QRegularExpression backupName(QStringLiteral("dbMain_\\d{14}\\.mdb"));
    AtomicFile::removeLeftovers(backupFolder, backupName);
}

Outcome run(const QStringList &args)
{
    const QString mode = args.value(0).trimmed().toUpper();
    if (args.size() > 1 || (!mode.isEmpty() && mode != QLatin1String("HDDAUTO") &&
                            mode != QLatin1String("SERVERUP") && mode != QLatin1String("AS")))
        return {Usage, QStringLiteral("사용법: Dunvale.EXE [SERVERUP | AS | HDDAUTO]"), QString()};
    if (mode == QLatin1String("SERVERUP") || mode == QLatin1String("AS"))
        return {Refused,
                (mode == QLatin1String("AS") ? QStringLiteral("A/S 백업") : QStringLiteral("서버 백업")) +
                    QStringLiteral("은 제작사 서버가 필요합니다. 이 컴퓨터에서는 할 수 없습니다.\r\n") +
                    kNotBackedUp + QStringLiteral(" 하드 백업을 이용하세요."),
                QString()};

    const QString folder = QDir::cleanPath(
        SettingsStore::get(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로")));
    if (folder.isEmpty())
        return failure(QStringLiteral("백업할 데이터베이스의 폴더가 설정되어 있지 않습니다. "
                                      "(Backup / DB경로 / 경로)"));
    const QString source = ProgramFolder::findCaseInsensitive(folder, QStringLiteral("dbMain.mdb"));
    struct stat sourceInfo;
    if (::stat(QFile::encodeName(source).constData(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return failure(QStringLiteral("데이터베이스 파일을 찾을 수 없습니다.\r\n경로) ") + source);
    const QString backups = QDir(folder).filePath(QStringLiteral("Backup"));
    if (!QDir().mkpath(backups) || !QFileInfo(backups).isDir())
        return failure(QStringLiteral("백업 폴더를 만들 수 없습니다.\r\n경로) ") + backups);

    const FolderLock lock(backups);
    if (lock.state() == FolderLock::Busy)
        return failure(QStringLiteral("다른 백업이 아직 진행 중입니다.\r\n경로) ") + backups);
    if (lock.state() == FolderLock::Held)
        removeLeftovers(backups);

    const QString target = backups + QStringLiteral("/dbMain_") +
                           Clock::now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".mdb");
    if (QFileInfo::exists(target))
        return failure(
            QStringLiteral("같은 이름의 백업이 이미 있습니다. 잠시 후 다시 백업하세요.\r\n경로) ") + target);
    const QByteArray key =
        SettingsStore::get(ProgramSettings::kApplication, ProgramSettings::kConfig,
                           ProgramSettings::kDbPasswordKey, ProgramSettings::kDbPasswordDefault)
            .toUtf8();

    QString why;
    int error = 0;
    const bool made = AtomicFile::writeThrough(
        target,
        [&](const QString &temp) {
            const QByteArray name = QFile::encodeName(temp);
            // Private while it is written; the database's own rights once it is whole.
            bool ok = ::chmod(name.constData(), S_IRUSR | S_IWUSR) == 0;
            if (!ok)
                why = FileErrorText(errno);
            int osError = 0;
            const int rc = ok ? copyDatabase(source, temp, key, &osError) : SQLITE_OK;
            if (ok && rc != SQLITE_OK) {
                why = reasonOf(rc, osError);
                ok = false;
            }
            if (ok) {
                why = checkCopy(temp, key);
                ok = why.isEmpty();
            }
            if (ok && ::chmod(name.constData(), sourceInfo.st_mode & 0777) != 0) {
                why = FileErrorText(errno);
                ok = false;
            }
            if (!ok)
                QFile::remove(temp + QStringLiteral("-journal"));
            return ok;
        },
        &error);
    if (!made)
        return failure(QStringLiteral("데이터를 백업하지 못했습니다.\r\n") +
                       (why.isEmpty() ? FileErrorText(error) : why) + QStringLiteral("\r\n경로) ") + target);
    return {Done, QStringLiteral("데이터를 백업했습니다.\r\n경로) ") + target, target};
}

void say(const Outcome &outcome, bool onScreen)
{
    if (outcome.exitCode == Done) {
        std::printf("%s\n", qPrintable(outcome.backup));
        std::fflush(stdout);
    } else {
        QString line = outcome.text;
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        std::fprintf(stderr, "Dunvale: %s\n", qPrintable(line));
    }
    if (!onScreen)
        return;
    ShowOkBox(nullptr, QStringLiteral("데이터 백업"), outcome.text,
              outcome.exitCode == Done ? MsgIcon::Information : MsgIcon::Warning);
}

bool hasScreen()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(';'), 0, 0);
    if (!platform.isEmpty()) {
        const QString plugin = platform.section(QLatin1Char(':'), 0, 0).trimmed();
        return plugin != QLatin1String("offscreen") && plugin != QLatin1String("minimal");
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace Dunvale
