/*
 * Exercises application start-up against fakes. TestEnv supplies a temporary home, settings and a
 * UI seam that records message boxes and process launches and answers them from a queue, while
 * MountingNetDrives records each drive call. Every slot gets fresh fakes from init and has
 * start-up globals reset, since start-up writes them. The cases cover the startup check tool,
 * InitApp's database discovery and fallback questions, drive remapping, error wording, and RunApp
 * and DestroyApp.
 */
#include "cfppreview.h"
#include "filesizelimit.h"
#include "globals.h"
#include "moddb.h"
#include "modmain.h"
#include "netconnect.h"
#include "netdrives.h"
#include "programfolder.h"
#include "settingsstore.h"
#include "singleinstance.h"
#include "testdb.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <QtTest>
#include <memory>

namespace {

// In source this is the UNC path \\srv\share, the network path that every drive test maps or
// expects in a call.
const QString kShare = "\\\\srv\\share";

// Mounting a drive makes its folder appear, with a database in it.
class MountingNetDrives : public FakeNetDrives
{
public:
    // Delegates first, so a refused mapping creates nothing. On success it creates DBS under the
    // mount folder and makes a database only when none is there, so mapping the same folder again
    // keeps the earlier file.
    bool add(const QString &drive, const QString &networkPath, const QString &password,
             const QString &user) override
    {
        if (!FakeNetDrives::add(drive, networkPath, password, user))
            return false;
        const QString dbs = mountFolder(drive) + "/DBS";
        QDir().mkpath(dbs);
        if (!QFile::exists(dbs + "/dbMain.mdb"))
            TestDb::create(dbs + "/dbMain.mdb");
        return true;
    }
};

QString get(const QString &app, const QString &section, const QString &key)
{
    return SettingsStore::get(app, section, key, "<none>");
}

// Holds the last window makeWindow built, so a test can check that RunApp showed it and then
// delete it.
QWidget *g_shownWindow = nullptr;
QWidget *makeWindow()
{
    g_shownWindow = new QWidget;
    return g_shownWindow;
}

} // namespace

class TstStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void checkRunsOnlyUntilPassed_data();
    void checkRunsOnlyUntilPassed();
    void checkStartsTheToolFromTheProgramFolder();
    void realCheckToolPasses();

    void initAppOpensTheDatabase();
    void initAppFindsTheDatabaseInAnyCase();
    void initAppWritesAppPathOnce();
    void emptyDbPathTakesTheProgramFolder();
    void missingFolderFallBack_data();
    void missingFolderFallBack();
    void clientRemapsItsDrive_data();
    void clientRemapsItsDrive();
    void clientWhoseDriveFails();
    void unreadableDatabaseEndsStartup();
    void missingDatabaseIsNamed_data();
    void missingDatabaseIsNamed();
    void lockUnderAFileSizeLimitIsSaid();
    void settingsThatCannotBeWrittenAreSaid();

    void connectNetDrive_data();
    void connectNetDrive();

    void runAppWritesAppIdAndShowsTheWindow();
    void destroyAppClosesTheConnection();

private:
    // Both members are rebuilt in init, so no test sees another's settings, drives or recorded
    // boxes.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<MountingNetDrives> m_drives;
};

void TstStartup::init()
{
    m_env = std::make_unique<TestEnv>();
    m_drives = std::make_unique<MountingNetDrives>();
    NetDrives::install(m_drives.get());
    gAppName = "Ondrix";
    gDBPath.clear();
    gDBFile.clear();
    gCSType = 0;
    gDesignFlag = false;
    // With no factory, RunApp builds no window; runAppWritesAppIdAndShowsTheWindow relies on this
    // to get Done rather than Running.
    SetMainWindowFactory(nullptr);
}

void TstStartup::cleanup()
{
    DestroyApp();
    // Uninstalled before the reset so no pointer to the freed fake stays installed.
    NetDrives::install(nullptr);
    m_drives.reset();
    m_env.reset();
}

void TstStartup::checkRunsOnlyUntilPassed_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("toolWritesYes");
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("passed");
    // The second row shows the stored value must be exactly "YES". Lower-case "yes" still runs the
    // tool once, and the row fails because the tool writes nothing.
    QTest::newRow("passed before") << "YES" << false << 0 << true;
    QTest::newRow("lower case is no pass") << "yes" << false << 1 << false;
    QTest::newRow("never run, tool passes") << "" << true << 1 << true;
    QTest::newRow("tool does not pass") << "" << false << 1 << false;
}

void TstStartup::checkRunsOnlyUntilPassed()
{
    QFETCH(QString, stored);
    QFETCH(bool, toolWritesYes);
    QFETCH(int, runs);
    QFETCH(bool, passed);
    // Only non-empty values are seeded, so the empty rows test a key that was never written.
    if (!stored.isEmpty())
        QVERIFY(SettingsStore::set("Taleno공통", "MDAC_Check", "CHECK_VALUE", stored));
    // The fake tool reports success in every row, so only the value it leaves in settings decides
    // the result.
    m_env->ui.onProcess = [&](const ProcessRequest &) {
        if (toolWritesYes)
            SettingsStore::set("Taleno공통", "MDAC_Check", "CHECK_VALUE", "YES");
        return ProcessResult{true, 0, QString()};
    };
    // Every row expects one run at most and no message box, whether it passes or not.
    QCOMPARE(RunStartupCheck("\\DBS\\dbmain.mdb", "product"), passed);
    QCOMPARE(m_env->ui.processes.size(), runs);
    QVERIFY(m_env->ui.boxes.isEmpty());
}

void TstStartup::checkStartsTheToolFromTheProgramFolder()
{
    const QString db = TestDb::createShipped(*m_env);
    // A launch that fails still counts as one recorded request and makes the check fail.
    m_env->ui.onProcess = [](const ProcessRequest &) { return ProcessResult{false, -1, "not found"}; };
    QVERIFY(!RunStartupCheck("\\DBS\\dbmain.mdb", "product"));
    QCOMPARE(m_env->ui.processes.size(), 1);
    const ProcessRequest r = m_env->ui.processes.first();
    // From the executable's own folder, not from $ONDRIX_HOME.
    QCOMPARE(r.program, QCoreApplication::applicationDirPath() + "/Ossmark.exe");
    // One argument made of a space, the database path, a pipe and the table name. The path is the
    // created file, although the call spells it in lower case.
    QCOMPARE(r.arguments, QStringList{" " + db + "|product"}); // found whatever its case
    QCOMPARE(r.workingFolder, m_env->home());
    QVERIFY(r.wait);
    QVERIFY(!r.hidden);
}

void TstStartup::realCheckToolPasses()
{
    // The database may be missing: the check is about the library, not the file. The tool is
    // asked for beside this test's executable; the real one lies in the program folder.
    m_env->ui.onProcess = [](ProcessRequest request) {
        // Keeps the requested file name but looks in the program folder, then launches it through
        // the real seam.
        request.program = TestEnv::programDir() + "/" + QFileInfo(request.program).fileName();
        return QtUiSeam().startProcess(request);
    };
    QVERIFY(RunStartupCheck("\\DBS\\dbmain.mdb", "product"));
    // The pass is confirmed by the value the real tool wrote, not only by the return value.
    QCOMPARE(get("Taleno공통", "MDAC_Check", "CHECK_VALUE"), QString("YES"));
}

void TstStartup::initAppOpensTheDatabase()
{
    const QString db = TestDb::createShipped(*m_env);
    // With the shipped database, InitApp shows no box and fills the path globals. It also sets the
    // design flag and preview object and takes the app name for printing.
    QVERIFY(InitApp());
    QVERIFY(m_env->ui.boxes.isEmpty());
    QCOMPARE(gDBFile, db);
    QCOMPARE(gDBPath, m_env->path("DBS"));
    QVERIFY(gDesignFlag);
    QVERIFY(gFpPreview);
    QCOMPARE(gPrintAppName, QString("Ondrix"));
    // The query only works on an open connection; zero means the shipped product table is empty.
    QCOMPARE(GetDBValue("SELECT COUNT(*) FROM product").toInt(), 0);
}

void TstStartup::initAppFindsTheDatabaseInAnyCase()
{
    // A copy whose folder and file are spelled in lower case.
    QVERIFY(TestDb::create(m_env->path("dbs/dbmain.mdb")));
    QVERIFY(InitApp());
    QVERIFY(m_env->ui.boxes.isEmpty());
    // gDBPath takes the spelling found on disk, "dbs", not the "DBS" that start-up looks for.
    QCOMPARE(gDBPath, m_env->path("dbs"));
    QCOMPARE(gDBFile, m_env->path("dbs/dbmain.mdb"));
}

void TstStartup::initAppWritesAppPathOnce()
{
    TestDb::createShipped(*m_env);
    QVERIFY(InitApp());
    QCOMPARE(get("Ondrix", "Config", "AppPath"), m_env->home());
    QCOMPARE(get("Ondrix", "Config", "AppExeName"), ProgramFolder::executableName());

    // A moved program keeps the first folder, and the name is not written again.
    QVERIFY(SettingsStore::set("Ondrix", "Config", "AppPath", "/old/place"));
    QVERIFY(SettingsStore::set("Ondrix", "Config", "AppExeName", "Old"));
    QVERIFY(InitApp());
    QCOMPARE(get("Ondrix", "Config", "AppPath"), QString("/old/place"));
    QCOMPARE(get("Ondrix", "Config", "AppExeName"), QString("Old"));
}

void TstStartup::emptyDbPathTakesTheProgramFolder()
{
    TestDb::createShipped(*m_env);
    // An empty DB경로 counts as unset: InitApp fills it with home/DBS and saves it.
    QVERIFY(SettingsStore::set("Ondrix", "Config", "DB경로", ""));
    QVERIFY(InitApp());
    QCOMPARE(get("Ondrix", "Config", "DB경로"), m_env->path("DBS"));
    QCOMPARE(gDBPath, m_env->path("DBS"));
}

void TstStartup::missingFolderFallBack_data()
{
    QTest::addColumn<QString>("csType");
    QTest::addColumn<QString>("networkPath");
    QTest::addColumn<QString>("drive");
    QTest::addColumn<bool>("yes");
    // Rows cover a local setup answered No and Yes, and clients lacking a network path or a drive.
    // In none of them is a drive mapped before the question.
    QTest::newRow("this computer, no") << "0" << kShare << "H:" << false;
    QTest::newRow("this computer, yes") << "0" << kShare << "H:" << true;
    QTest::newRow("client without path") << "1"
                                         << ""
                                         << "H:" << true;
    QTest::newRow("client without drive") << "1" << kShare << "" << false;
}

void TstStartup::missingFolderFallBack()
{
    QFETCH(QString, csType);
    QFETCH(QString, networkPath);
    QFETCH(QString, drive);
    QFETCH(bool, yes);
    const QString gone = m_env->path("gone/DBS");
    QVERIFY(SettingsStore::setMany("Ondrix", {{"Config", "DB경로", gone},
                                              {"환경설정", "CSType", csType},
                                              {"환경설정", "네트웍경로", networkPath},
                                              {"환경설정", "네트웍드라이브", drive}}));
    // Only the question's answer is queued.
    m_env->ui.boxAnswers.enqueue(yes ? MsgButton::Yes : MsgButton::No);

    // InitApp fails on both answers: Yes rewrites the settings and asks for a restart instead of
    // going on.
    QVERIFY(!InitApp());
    QVERIFY(m_drives->calls.isEmpty());
    // Answering Yes adds an information box telling the user to restart.
    QCOMPARE(m_env->ui.boxes.size(), yes ? 2 : 1);
    const MessageRequest question = m_env->ui.boxes[0].request;
    QCOMPARE(question.title, QString("파일 경로 오류"));
    QCOMPARE(question.text,
             "데이터베이스 파일 경로가 없어졌거나 옮겨졌습니다.\r\n데이터베이스 파일 경로를 확인하세요.\r\n"
             "DB경로를 현재 컴퓨터[C:]로 변경하시겠습니까?\r\n" +
                 gone);
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.defaultButton, MsgButton::No);
    QCOMPARE(question.icon, MsgIcon::Question);
    if (yes) {
        const MessageRequest restart = m_env->ui.boxes[1].request;
        QCOMPARE(restart.text,
                 QString("DB경로가 현재 컴퓨터로 변경되었습니다.\r\n프로그램을 다시 시작하세요."));
        QCOMPARE(restart.title, QString("Ondrix"));
        QCOMPARE(restart.icon, MsgIcon::Information);
        // Yes points DB경로 at home/DBS and sets CSType to "0", even for a client; No leaves both as
        // they were.
        QCOMPARE(get("Ondrix", "Config", "DB경로"), m_env->path("DBS"));
        QCOMPARE(get("Ondrix", "환경설정", "CSType"), QString("0"));
    } else {
        QCOMPARE(get("Ondrix", "Config", "DB경로"), gone);
        QCOMPARE(get("Ondrix", "환경설정", "CSType"), csType);
    }
}

void TstStartup::clientRemapsItsDrive_data()
{
    QTest::addColumn<QString>("storedDrive");
    QTest::addColumn<bool>("knownMount"); // the interface knows which drive holds DB경로
    QTest::addColumn<QString>("drive");
    QTest::addColumn<bool>("pathChanges");
    QTest::newRow("stored drive") << "H:" << false << "H:" << false;
    QTest::newRow("drive of the folder, same as stored") << "H:" << true << "H:" << false;
    // The stored letter is K:, but the folder's drive H: is the one cancelled and re-added. DB경로
    // then moves to mnt/new/DBS and the stored drive becomes H:.
    QTest::newRow("drive of the folder, stored differs") << "K:" << true << "H:" << true;
}

void TstStartup::clientRemapsItsDrive()
{
    QFETCH(QString, storedDrive);
    QFETCH(bool, knownMount);
    QFETCH(QString, drive);
    QFETCH(bool, pathChanges);
    // For drive "H:" the mount is mnt/H and dbPath is mnt/H/DBS, which does not exist until the
    // drive is added.
    const QString mount = m_env->path("mnt/" + drive.left(1));
    const QString dbPath = mount + "/DBS";
    // Where the share lands now; DB경로 follows it only when the drive changed.
    const QString newPath = pathChanges ? m_env->path("mnt/new/DBS") : dbPath;
    // The share resolves to the parent of newPath, so adding the drive makes MountingNetDrives
    // create DBS/dbMain.mdb exactly at newPath.
    m_drives->reachable.insert(kShare, QFileInfo(newPath).path());
    // Without this entry, start-up can only fall back to the stored drive letter.
    if (knownMount)
        m_drives->mounted.insert(drive, mount); // a stale mapping whose folder is gone
    QVERIFY(SettingsStore::setMany("Ondrix", {{"Config", "DB경로", dbPath},
                                              {"환경설정", "CSType", "1"},
                                              {"환경설정", "네트웍경로", kShare},
                                              {"환경설정", "네트웍드라이브", storedDrive}}));

    QVERIFY(InitApp());
    QVERIFY(m_env->ui.boxes.isEmpty());
    // Cancelled, then mapped once: no retry.
    QCOMPARE(m_drives->calls, (QStringList{"cancel " + drive, "add " + drive + " " + kShare}));
    QCOMPARE(gDBFile, newPath + "/dbMain.mdb");
    QCOMPARE(get("Ondrix", "Config", "DB경로"), newPath);
    // The stored drive is rewritten only when the path moved.
    QCOMPARE(get("Ondrix", "환경설정", "네트웍드라이브"), pathChanges ? drive : storedDrive);
}

void TstStartup::clientWhoseDriveFails()
{
    QVERIFY(SettingsStore::setMany("Ondrix", {{"Config", "DB경로", m_env->path("mnt/H/DBS")},
                                              {"환경설정", "CSType", "1"},
                                              {"환경설정", "네트웍경로", kShare},
                                              {"환경설정", "네트웍드라이브", "H:"}}));
    // The first answer dismisses the mapping failure notice; the second declines the path question
    // that follows.
    m_env->ui.boxAnswers.enqueue(MsgButton::Ok);
    m_env->ui.boxAnswers.enqueue(MsgButton::No);
    // The share is not in the reachable map here, so the drive cannot be added.
    QVERIFY(!InitApp());
    QCOMPARE(m_env->ui.boxes.size(), 2);
    QCOMPARE(m_env->ui.boxes[0].request.text, QString("H:드라이브 연결이 실패되었습니다."));
    QCOMPARE(m_env->ui.boxes[0].request.icon, MsgIcon::None);
    QCOMPARE(m_env->ui.boxes[0].request.title, QString("Ondrix"));
    QCOMPARE(m_env->ui.boxes[1].request.title, QString("파일 경로 오류"));
}

void TstStartup::unreadableDatabaseEndsStartup()
{
    // The database is locked with a password the settings do not hold, so the connection fails
    // with one box.
    TestDb::createShipped(*m_env, "another password");
    QVERIFY(!InitApp());
    QCOMPARE(m_env->ui.boxes.size(), 1);
    QVERIFY(m_env->ui.boxes.first().request.text.startsWith("DB 연결 실패\r\n"));

    // The password setting is what opens it.
    m_env->ui.clear();
    QVERIFY(SettingsStore::set("Ondrix", "Config", "DB암호", "another password"));
    QVERIFY(InitApp());
    QVERIFY(m_env->ui.boxes.isEmpty());
}

void TstStartup::missingDatabaseIsNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << "missing"
                             << "파일이 없습니다";
    QTest::newRow("a folder") << "folder"
                              << "파일이 아니라 폴더입니다";
}

void TstStartup::missingDatabaseIsNamed()
{
    // The database folder is there; the file in it is not one that opens.
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString file = m_env->path("DBS/dbMain.mdb");
    // For "folder" the database path itself becomes a directory; for "missing" only its parent is
    // made.
    QVERIFY(QDir().mkpath(kind == "folder" ? file : m_env->path("DBS")));
    QVERIFY(!InitApp());
    QCOMPARE(m_env->ui.boxes.size(), 1);
    const MessageRequest &box = m_env->ui.boxes.first().request;
    QCOMPARE(box.title, QString("오류"));
    // The text carries code 14, the path in native separators and the reason in parentheses.
    QCOMPARE(box.text, "DB 연결 실패\r\n14 : 데이터베이스 파일을 열 수 없습니다: " +
                           QDir::toNativeSeparators(file) + " (" + why + ")");
    QVERIFY(!QFileInfo(file).isFile()); // no empty database was made in its place
}

void TstStartup::lockUnderAFileSizeLimitIsSaid()
{
    // Not even the lock file may be written: start-up says why, in the user's words.
    SingleInstance instance;
    SingleInstance::Result result;
    {
        // The block limits the size-limit object's lifetime to the acquire call.
        FileSizeLimit full(0);
        result = instance.acquire(m_env->settingsRoot() + "/Ondrix.lock");
    }
    QCOMPARE(result, SingleInstance::Result::Failed);
    // On failure, QVERIFY2 prints the actual error text.
    QVERIFY2(instance.errorText().endsWith("\r\n디스크 공간이 부족합니다"), qPrintable(instance.errorText()));
}

void TstStartup::settingsThatCannotBeWrittenAreSaid()
{
    TestDb::createShipped(*m_env);
    // A folder in place of the settings file: nothing can be written there, even as root.
    QVERIFY(QDir().mkpath(m_env->settingsRoot() + "/Ondrix.ini"));
    // InitApp writes AppPath and AppExeName here, so several writes fail, yet the test expects
    // exactly one box.
    QVERIFY(InitApp()); // start-up goes on; only the connection decides
    QCOMPARE(m_env->ui.boxes.size(), 1);
    const MessageRequest box = m_env->ui.boxes.first().request;
    // Said once, with the file and why it could not be written.
    QVERIFY2(box.text.startsWith("설정을 저장하지 못했습니다.\r\n설정 파일을") &&
                 box.text.contains(m_env->settingsRoot() + "/Ondrix.ini"),
             qPrintable(box.text));
    // A warning, not an error, since start-up goes on.
    QCOMPARE(box.icon, MsgIcon::Warning);
}

void TstStartup::connectNetDrive_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<QStringList>("busy"); // drives mapped before
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("calls");
    const QString add = "add %1 " + kShare;
    // The given "h:" is added as "H:" but returned as passed. With H: and I: busy, an empty drive
    // takes J:. A busy drive fails unless retry allows a cancel and a second add.
    QTest::newRow("given drive") << "h:" << false << QStringList{} << "h:" << QStringList{add.arg("H:")};
    QTest::newRow("first free letter")
        << "" << false << QStringList{"H:", "I:"} << "J:" << QStringList{add.arg("J:")};
    QTest::newRow("busy, no retry") << "H:" << false << QStringList{"H:"} << "" << QStringList{add.arg("H:")};
    QTest::newRow("busy, retry") << "H:" << true << QStringList{"H:"}
                                 << "H:" << QStringList{add.arg("H:"), "cancel H:", add.arg("H:")};
}

void TstStartup::connectNetDrive()
{
    QFETCH(QString, drive);
    QFETCH(bool, retry);
    QFETCH(QStringList, busy);
    QFETCH(QString, letter);
    QFETCH(QStringList, calls);
    // Busy letters are mapped to a different folder, so add refuses them until cancelled.
    m_drives->reachable.insert(kShare, m_env->path("share"));
    for (const QString &b : busy)
        m_drives->mounted.insert(b, m_env->path("other"));
    // Connects with an empty password.
    QCOMPARE(ConnectNetDrive(kShare, "", drive, retry), letter);
    QCOMPARE(m_drives->calls, calls);
    if (letter.isEmpty()) {
        QCOMPARE(m_env->ui.boxes.size(), 1);
        // A failed mapping names the drive as passed in, in one box.
        QCOMPARE(m_env->ui.boxes.first().request.text, drive + "드라이브 연결이 실패되었습니다.");
    } else {
        QVERIFY(m_env->ui.boxes.isEmpty());
        // On success, the returned letter's mount folder is the share's folder.
        QCOMPARE(m_drives->mountFolder(letter), m_env->path("share"));
    }
}

void TstStartup::runAppWritesAppIdAndShowsTheWindow()
{
    // Without a database, RunApp stops after the connection box and writes no AppID.
    QCOMPARE(RunApp(), StartupResult::Stopped); // no database: the connection box, and the end
    QCOMPARE(get("Velstra", "Config", "AppID"), QString("<none>"));
    QCOMPARE(m_env->ui.boxes.size(), 1);

    m_env->ui.clear();
    TestDb::createShipped(*m_env);
    // With the database and no window factory, RunApp finishes as Done and writes AppID "99".
    QCOMPARE(RunApp(), StartupResult::Done);
    QCOMPARE(get("Velstra", "Config", "AppID"), QString("99"));
    QCOMPARE(gDBFile, m_env->path("DBS/dbMain.mdb"));

    SetMainWindowFactory(makeWindow);
    // With a factory installed, RunApp keeps running and the window it built is visible.
    QCOMPARE(RunApp(), StartupResult::Running);
    QVERIFY(g_shownWindow && g_shownWindow->isVisible());
    // The test owns the window the factory built and frees it here.
    delete g_shownWindow;
    QVERIFY(m_env->ui.boxes.isEmpty());
}

void TstStartup::destroyAppClosesTheConnection()
{
    TestDb::createShipped(*m_env);
    QVERIFY(InitApp());
    DestroyApp();
    // DestroyApp clears the preview object as well as the connection.
    QVERIFY(!gFpPreview);
    Recordset rs;
    // Opening a recordset after DestroyApp returns -1 and shows one database error box, which
    // shows the connection is closed.
    QCOMPARE(OpenRecordset(rs, "SELECT * FROM product"), -1);
    QCOMPARE(m_env->ui.boxes.size(), 1);
    QCOMPARE(m_env->ui.boxes.first().request.title, QString("MDB 오류"));
}

// Builds the test executable's main, running every private slot with init and cleanup around each.
QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
