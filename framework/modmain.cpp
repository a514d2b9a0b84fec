/*
 * Runs the program's start-up. Main takes the per-user lock, runs the one-time start-up check and
 * hands over to RunApp. RunApp opens settings and the database through InitApp, then shows the
 * window from the factory set by SetMainWindowFactory. InitApp reads the database folder from the
 * settings. When that folder is gone in network mode (CSType 1) it tries to remount the network
 * drive, and otherwise offers to fall back to the program's own DBS folder. State passes through
 * globals such as gAppName, gDBPath, gDBFile, gCSType and gFpPreview. A failed settings write only
 * raises a message, and start-up goes on.
 */
#include "modmain.h"

#include "cfppreview.h"
#include "globals.h"
#include "moddb.h"
#include "msgbox.h"
#include "netconnect.h"
#include "netdrives.h"
#include "programfolder.h"
#include "settingsstore.h"
#include "singleinstance.h"
#include "numbers.h"

#include <QFileInfo>
#include <QWidget>

#include <cstdio>

namespace {

// Set by SetMainWindowFactory; while it is null, NewMainWindow yields no window and RunApp ends
// with Done.
MainWindowFactory g_mainWindowFactory = nullptr;

const QString kConfig = QStringLiteral("Config");
const QString kEnvironment = QStringLiteral("환경설정");

// A settings write that failed is said; start-up goes on with the next statement.
void reportWrite(bool written)
{
    if (!written)
        MsgBoxSettingsNotSaved();
}

void complain(const QString &why)
{
    // A start-up check that fails is reported here on standard error, one prefixed line per
    // failure, beside the lock and database messages that go to boxes.
    std::fputs(qPrintable(QStringLiteral("Ondrix: ") + why + QLatin1Char('\n')), stderr);
}

} // namespace

void SetMainWindowFactory(MainWindowFactory factory)
{
    g_mainWindowFactory = factory;
}

QWidget *NewMainWindow()
{
    return g_mainWindowFactory ? g_mainWindowFactory() : nullptr;
}

StartupResult Main()
{
    // Static so the lock stays held until the process ends; a second copy that finds it held stops
    // here with a box.
    static SingleInstance instance;
    switch (instance.acquire(SettingsStore::root() + QStringLiteral("/Ondrix.lock"))) {
    case SingleInstance::Result::Acquired:
        break;
    case SingleInstance::Result::AlreadyRunning:
        MsgBoxInfo(QStringLiteral("이미 프로그램이 실행 중입니다."), QString());
        return StartupResult::Stopped;
    case SingleInstance::Result::Failed:
        MsgBoxWarn(instance.errorText(), QString());
        return StartupResult::Stopped;
    }
    // The check reads and writes its own fixed settings section, so it runs before gAppName is
    // set.
    if (!RunStartupCheck(QStringLiteral("\\DBS\\dbmain.mdb"), QStringLiteral("product")))
        return StartupResult::Stopped;
    gAppName = kAppTitle;
    return RunApp();
}

StartupResult RunApp()
{
    // A first guess under the program folder; InitApp replaces it with the file it actually found,
    // but only once the connection has opened.
    gDBFile = ProgramFolder::join(QStringLiteral("DBS/dbMain.mdb"));
    if (!InitApp())
        return StartupResult::Stopped;
    // Written on every start under a fixed application name, not under gAppName.
    reportWrite(SettingsStore::set(QStringLiteral("Velstra"), kConfig, QStringLiteral("AppID"),
                                   QStringLiteral("99")));
    if (QWidget *window = NewMainWindow()) {
        window->show();
        return StartupResult::Running;
    }
    return StartupResult::Done;
}

bool InitApp()
{
    // The folder as it is spelled on disk ("dbs" as well as "DBS").
    const QString programDbs =
        ProgramFolder::findCaseInsensitive(ProgramFolder::path(), QStringLiteral("DBS"));

    // A repeated InitApp replaces the preview object instead of keeping two; the destructor of the
    // old one closes the print dialogs.
    delete gFpPreview;
    gFpPreview = new cFpPreview;
    gFpPreview->SetAppName(gAppName);
    gDesignFlag = true;
    // Stored as a number and rounded, so a stored 1.0 still selects the network mode tested below;
    // a missing value gives 0.
    gCSType =
        Numbers::roundToInt(SettingsStore::getNumber(gAppName, kEnvironment, QStringLiteral("CSType"), 0));
    // When nothing is stored, the program's own DBS folder is used, as found on disk.
    gDBPath = SettingsStore::get(gAppName, kConfig, QStringLiteral("DB경로"), programDbs);

    // Written once, for the outside programs; a moved program keeps the first folder.
    if (SettingsStore::get(gAppName, kConfig, QStringLiteral("AppPath")).isEmpty()) {
        reportWrite(SettingsStore::setMany(
            gAppName, {{kConfig, QStringLiteral("AppPath"), ProgramFolder::path()},
                       {kConfig, QStringLiteral("AppExeName"), ProgramFolder::executableName()}}));
    }
    // An empty stored folder is replaced by the program's DBS folder, and that folder is stored as
    // well.
    if (gDBPath.isEmpty())
        reportWrite(SetDBPath(programDbs));

    // A missing folder is retried through the network drive only in network mode (CSType 1);
    // otherwise it goes straight to the fallback offer below.
    bool reachable = QFileInfo(gDBPath).isDir();
    if (!reachable && gCSType == 1) {
        const QString networkPath = SettingsStore::get(gAppName, kEnvironment, QStringLiteral("네트웍경로"));
        const QString storedDrive =
            SettingsStore::get(gAppName, kEnvironment, QStringLiteral("네트웍드라이브"));
        if (!networkPath.isEmpty() && !storedDrive.isEmpty()) {
            // The drive whose mount folder holds the database folder; when the interface
            // cannot tell (nothing is mounted), the drive stored for the share.
            NetDrives *drives = NetDrives::current();
            QString drive = drives->driveOf(gDBPath);
            if (drive.isEmpty())
                drive = storedDrive.left(2);
            // The old mapping is dropped first, so the mapping below starts afresh;
            // ConnectNetDrive is called without its own retry.
            CancelNetConnection(drive);
            const QString letter = ConnectNetDrive(networkPath, QString(), drive, false);
            if (!letter.isEmpty()) {
                // The letter can differ from the stored text, for example when driveOf named
                // another drive or the stored value holds more than "H:". The database folder then
                // moves to that drive's mount folder plus "/DBS", and the new letter is stored.
                if (letter != storedDrive) {
                    const QString mount = drives->mountFolder(letter);
                    if (!mount.isEmpty())
                        reportWrite(SetDBPath(mount + QStringLiteral("/DBS")));
                    reportWrite(
                        SettingsStore::set(gAppName, kEnvironment, QStringLiteral("네트웍드라이브"), letter));
                }
                // A successful mapping counts as reachable without testing gDBPath again.
                reachable = true;
            }
        }
    }

    // Either answer ends start-up: after a switch to the local folder the program has to be
    // started again.
    if (!reachable) {
        const QString text = QStringLiteral("데이터베이스 파일 경로가 없어졌거나 옮겨졌습니다.\r\n"
                                            "데이터베이스 파일 경로를 확인하세요.\r\n"
                                            "DB경로를 현재 컴퓨터[C:]로 변경하시겠습니까?\r\n") +
                             gDBPath;
        if (MsgBoxYesNo(text, QStringLiteral("파일 경로 오류"), false) != MsgButton::Yes)
            return false;
        reportWrite(SetDBPath(programDbs));
        // CSType 0 makes the next start skip the network remount.
        reportWrite(
            SettingsStore::set(gAppName, kEnvironment, QStringLiteral("CSType"), QStringLiteral("0")));
        MsgBoxInfo(QStringLiteral("DB경로가 현재 컴퓨터로 변경되었습니다.\r\n프로그램을 다시 시작하세요."));
        return false;
    }

    // Matched without regard to case, so "DBMAIN.MDB" on disk is found too.
    const QString file = ProgramFolder::findCaseInsensitive(gDBPath, QStringLiteral("dbMain.mdb"));
    const QString password =
        SettingsStore::get(gAppName, kConfig, ProgramSettings::kDbPasswordKey, kDefaultDBPassword);
    if (!DBConnect(file, password, false, false))
        return false;
    // gDBFile changes only after the connection opened.
    gDBFile = file;
    return true;
}

void DestroyApp()
{
    // The database closes before the preview object goes; the pointer is nulled so a later InitApp
    // deletes nothing twice.
    DBTerminate();
    delete gFpPreview;
    gFpPreview = nullptr;
}

bool SetDBPath(const QString &path)
{
    gDBPath = path;
    return SettingsStore::set(gAppName, kConfig, QStringLiteral("DB경로"), path);
}

bool RunStartupCheck(const QString &relativeFile, const QString &table)
{
    const QString app = QStringLiteral("Taleno공통");
    const QString section = QStringLiteral("MDAC_Check");
    const QString key = QStringLiteral("CHECK_VALUE");
    // A pass is remembered as "YES" and is read again after the program ends, so only that stored
    // value decides; the exit code only goes into the message.
    if (SettingsStore::get(app, section, key) == QLatin1String("YES"))
        return true;

    // The check program comes from the program's own folder, never from $ONDRIX_HOME,
    // which the user can write.
    const QString program = ProgramFolder::executableDir() + QStringLiteral("/Ossmark.exe");
    const QString database = ProgramFolder::findCaseInsensitive(ProgramFolder::path(), relativeFile);
    const ProcessResult run =
        ShellExecuteWait(program, {QLatin1Char(' ') + database + QLatin1Char('|') + table},
                         ProgramFolder::path(), false, false);
    if (SettingsStore::get(app, section, key) == QLatin1String("YES"))
        return true;
    // The message tells apart a program that never started from one that ran and did not pass.
    if (!run.started)
        complain(QStringLiteral("시작 점검 프로그램을 실행할 수 없습니다: %1 (%2)").arg(program, run.error));
    else
        complain(QStringLiteral("시작 점검을 통과하지 못했습니다: %1 (종료 코드 %2)")
                     .arg(program)
                     .arg(run.exitCode));
    return false;
}

ProcessResult ShellExecuteWait(const QString &file, const QStringList &arguments,
                               const QString &workingFolder, bool hidden, bool)
{
    ProcessRequest request;
    request.program = file;
    request.arguments = arguments;
    request.workingFolder = workingFolder;
    request.wait = true;
    request.hidden = hidden;
    return UiSeam::current()->startProcess(request);
}
