/*
 * Qt Test cases for code that hands work to other programs: the backup launcher and its dialog,
 * the reinstall manager, the About dialog, the web links, and runs of the built helper
 * executables. init gives each test a new TestEnv and a temporary XDG_DATA_HOME, so settings files
 * and the reinstall folder land in a throwaway directory, and clears the backup-started flag;
 * cleanup undoes this. TestEnv's ui records message boxes (answered from boxAnswers), process
 * starts (result overridable through onProcess) and opened URLs, and most tests assert on those
 * records. Helper binaries are copied into the environment's home with copyIn before the code
 * under test looks for them there.
 */
#include "formhelpers.h"
#include "frmabout.h"
#include "frmmsgbackup.h"
#include "globals.h"
#include "hosturl.h"
#include "modbackup.h"
#include "modbackuptesting.h"
#include "moddb.h"
#include "modgourl.h"
#include "modreinst.h"
#include "settingsstore.h"
#include "shots.h"
#include "testdb.h"
#include "testenv.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

// The backup, reinstall, About and web-link hand-offs, and the two stand-in programs run for real.
class TstHandoffs : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test slot; cleanup runs after each.
    void init();
    void cleanup();

    void backUpModes_data();
    void backUpModes();
    void backUpFailures();
    void backUpRunsOncePerRun();
    void backUpDialog_data();
    void backUpDialog();

    void reinstallMissingFiles_data();
    void reinstallMissingFiles();
    void reinstallCopiesAndStarts();
    void reinstallStopsAtTheFirstFailure();

    void links_data();
    void links();

    void aboutBox();

    void dunvaleBacksUpForReal();
    void velstraLogsForReal();
    void grabWindows();

private:
    // Path of a built helper binary under TestEnv::programDir; "../reinstall/..." reaches the
    // reinstall helpers beside it.
    QString bin(const QString &name) const { return TestEnv::programDir() + "/" + name; }
    // A QVERIFY failure here marks the test failed but only returns from this helper, so the
    // caller keeps running.
    void copyIn(const QString &from, const QString &name) { QVERIFY(QFile::copy(from, m_env->path(name))); }

    // Held by pointer so each init can make a new environment and data folder and cleanup can
    // destroy them.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<QTemporaryDir> m_data;
};

void TstHandoffs::init()
{
    // Keeps the application alive when the dialogs these tests open and close were the last
    // window.
    QApplication::setQuitOnLastWindowClosed(false);
    m_env = std::make_unique<TestEnv>();
    m_data = std::make_unique<QTemporaryDir>();
    // Redirects the per-user data folder; the reinstall folder ends up at <this path>/TLSoft.
    qputenv("XDG_DATA_HOME", m_data->path().toUtf8());
    gAppName = "Ondrix";
    // The backup refuses to start twice in one run, so each test starts with the flag cleared.
    ModBackUpTesting::setStarted(false);
}

void TstHandoffs::cleanup()
{
    qunsetenv("XDG_DATA_HOME");
    m_data.reset();
    m_env.reset();
}

// Mode picks the box title and the argument passed to the backup program: 0 none, 1 SERVERUP, 2
// AS, 3 HDDAUTO. An unknown mode falls back to the hard-disk title with no argument.
void TstHandoffs::backUpModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("0 hard disk") << 0 << "데이터 백업(하드)" << QStringList();
    QTest::newRow("1 server") << 1 << "데이터 백업(서버)" << QStringList{"SERVERUP"};
    QTest::newRow("2 AS") << 2 << "데이터 백업(AS)" << QStringList{"AS"};
    QTest::newRow("3 automatic") << 3 << "데이터 백업(하드)" << QStringList{"HDDAUTO"};
    QTest::newRow("other") << 9 << "데이터 백업(하드)" << QStringList();
}

void TstHandoffs::backUpModes()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, arguments);
    copyIn(bin("Dunvale.EXE"), "Dunvale.EXE");
    m_env->ui.boxAnswers.enqueue(MsgButton::No);
    QVERIFY(!ExecBackUp(mode, false, "", "/data/DBS/"));
    QCOMPARE(m_env->ui.boxes.last().request.title, title);
    QCOMPARE(
        m_env->ui.lastBoxText(),
        QString("안전한 백업을 위하여 현재 사용중인 Ondrix 프로그램을 종료합니다.\r\n계속하시겠습니까?"));
    QVERIFY(m_env->ui.processes.isEmpty());
    QCOMPARE(SettingsStore::get("Backup", "DB경로", "경로", "<none>"), QString("<none>"));

    m_env->ui.boxAnswers.enqueue(MsgButton::Yes);
    QVERIFY(ExecBackUp(mode, false, "", "/data/DBS/"));
    QCOMPARE(m_env->ui.processes.size(), 1);
    QCOMPARE(m_env->ui.processes.first().program, m_env->path("Dunvale.EXE"));
    QCOMPARE(m_env->ui.processes.first().arguments, arguments);
    QVERIFY(!m_env->ui.processes.first().wait);
    QCOMPARE(SettingsStore::get("Backup", "DB경로", "경로"), QString("/data/DBS/"));
    QVERIFY(ModBackUpTesting::started());
    // GetBackUpModeArg gives the argument with one leading space, e.g. mode 1 gives " SERVERUP",
    // or an empty string when the mode has none.
    QCOMPARE(GetBackUpModeArg(mode), arguments.isEmpty() ? QString() : " " + arguments.first());
}

// The first call runs before the backup program is copied in, so the box names the path where it
// was looked for.
void TstHandoffs::backUpFailures()
{
    // The program missing: its path in the box.
    QVERIFY(!ExecBackUp(0, true, "", ""));
    QCOMPARE(m_env->ui.lastBoxText(),
             QString("데이터백업 프로그램을 찾을 수 없습니다.\r\n경로) ") + m_env->path("Dunvale.EXE"));

    // A start that fails is said, and nothing counts as started.
    copyIn(bin("Dunvale.EXE"), "Dunvale.EXE");
    SettingsStore::set("Backup", "DB경로", "경로", "/kept/");
    // Any process start now reports an error, which ExecBackUp turns into an "Error 53" box.
    m_env->ui.onProcess = [](const ProcessRequest &) {
        ProcessResult r;
        r.error = "Permission denied";
        return r;
    };
    QVERIFY(!ExecBackUp(0, true, "", ""));
    QCOMPARE(m_env->ui.lastBoxText(),
             QString("Error 53 (Permission denied) in procedure ExecBackUp of Module mdlBackUp"));
    QVERIFY(!ModBackUpTesting::started());
    QCOMPARE(SettingsStore::get("Backup", "DB경로", "경로"), QString("/kept/")); // "" leaves it
}

// The timer fires once the modal dialog opened by ExecBackUpAuto is running its loop and presses
// Return on it. After that first start, ExecBackUp returns false and ExecBackUpAuto returns true
// without a new process or any box.
void TstHandoffs::backUpRunsOncePerRun()
{
    copyIn(bin("Dunvale.EXE"), "Dunvale.EXE");
    QTimer::singleShot(0, this, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
    QVERIFY(ExecBackUpAuto("", "/d/", nullptr));
    QCOMPARE(m_env->ui.processes.size(), 1);
    // Started once: neither asks nor starts again.
    QVERIFY(!ExecBackUp(1, false, "", ""));
    QVERIFY(ExecBackUpAuto("", "/d/", nullptr));
    QCOMPARE(m_env->ui.processes.size(), 1);
    QVERIFY(m_env->ui.boxes.isEmpty());
}

// Enter gives 1. Esc and closing the window both give 3, the same value Result has before the
// dialog is shown. Each button i gives i.
void TstHandoffs::backUpDialog_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << "enter" << 1;
    QTest::newRow("Esc") << "esc" << 3;
    QTest::newRow("close box") << "close" << 3;
    for (int i = 0; i < 4; ++i)
        QTest::addRow("button %d", i) << QString::number(i) << i;
}

void TstHandoffs::backUpDialog()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    frmMsgBackUp dialog;
    QCOMPARE(dialog.Result(), 3);
    // Scheduled before exec so it runs inside the dialog's event loop and ends it.
    QTimer::singleShot(0, this, [&] {
        if (how == "enter")
            QTest::keyClick(&dialog, Qt::Key_Return);
        else if (how == "esc")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (how == "close")
            dialog.close();
        else
            dialog.cmdResult[how.toInt()]->click();
    });
    dialog.exec();
    QCOMPARE(dialog.Result(), result);
}

// The manager is checked before the DB library, so the missing-library box shows only when the
// manager is present. In both rows nothing is created: no reinstall folder and no settings file.
void TstHandoffs::reinstallMissingFiles_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("box");
    QTest::newRow("no manager") << false << "재설치관리자(Velstra.exe)를 찾을 수 없습니다.";
    QTest::newRow("no library") << true << "DB라이브러리(libmySQL.dll)를 찾을 수 없습니다.";
}

void TstHandoffs::reinstallMissingFiles()
{
    QFETCH(bool, manager);
    QFETCH(QString, box);
    if (manager)
        copyIn(bin("../reinstall/Velstra.exe"), "Velstra.exe");
    QVERIFY(!GoReInst("DBS", "Ondrix"));
    QCOMPARE(m_env->ui.lastBoxText(), box);
    QVERIFY(!QFileInfo::exists(ReInstFolder()));
    QVERIFY(!QFileInfo::exists(SettingsStore::fileOf("Velstra")));
}

// Answering No shows the question with No as the default button and the home path in the text, and
// creates nothing. Answering Yes replaces an old copy of the library in the existing folder, takes
// at least one second, keeps the folder unreadable for group and others, leaves the manager
// executable, writes the three Config values and starts the manager with no arguments.
void TstHandoffs::reinstallCopiesAndStarts()
{
    copyIn(bin("../reinstall/Velstra.exe"), "Velstra.exe");
    copyIn(bin("../reinstall/libmySQL.dll"), "libmySQL.dll");
    // No: nothing copied or written. The question is asked whatever the folder.
    m_env->ui.boxAnswers.enqueue(MsgButton::No);
    QVERIFY(!GoReInst("DBS", "Ondrix"));
    QCOMPARE(m_env->ui.boxes.last().request.defaultButton, MsgButton::No);
    QCOMPARE(m_env->ui.lastBoxText(),
             "정말 재설치 하시겠습니까?\r\n[" + m_env->home() +
                 "]경로내 모든 파일 삭제됨(DB제외)\r\n\r\n※ 개발자는 소스삭제 주의요함");
    QVERIFY(!QFileInfo::exists(ReInstFolder()));

    // An old copy in an existing TLSoft is replaced.
    QDir().mkpath(ReInstFolder());
    QFile old(ReInstFolder() + "/libmySQL.dll");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old copy");
    old.close();
    m_env->ui.boxAnswers.enqueue(MsgButton::Yes);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(GoReInst("DBS", "Ondrix"));
    QVERIFY(timer.elapsed() >= 1000);
    QCOMPARE(ReInstFolder(), m_data->path() + "/TLSoft");
    QCOMPARE(QFileInfo(ReInstFolder()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
    QFile lib(ReInstFolder() + "/libmySQL.dll");
    QVERIFY(lib.open(QIODevice::ReadOnly));
    // The copied library must match the source file byte for byte.
    QCOMPARE(lib.readAll(), [&] {
        QFile f(m_env->path("libmySQL.dll"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    QVERIFY(QFileInfo(ReInstFolder() + "/Velstra.exe").isExecutable());
    QCOMPARE(SettingsStore::get("Velstra", "Config", "FileURL"), QString("Ondrix"));
    QCOMPARE(SettingsStore::get("Velstra", "Config", "DestAppPath"), m_env->home());
    QCOMPARE(SettingsStore::get("Velstra", "Config", "DBFoldName"), QString("DBS"));
    QCOMPARE(m_env->ui.processes.size(), 1);
    QCOMPARE(m_env->ui.processes.first().program, ReInstFolder() + "/Velstra.exe");
    QVERIFY(m_env->ui.processes.first().arguments.isEmpty());
}

// A directory sits where the manager's copy should go, so the copy fails. The error box comes from
// GoReInst's handler, and no process or settings file follows.
void TstHandoffs::reinstallStopsAtTheFirstFailure()
{
    copyIn(bin("../reinstall/Velstra.exe"), "Velstra.exe");
    copyIn(bin("../reinstall/libmySQL.dll"), "libmySQL.dll");
    // A folder where the copy should go: the copy cannot replace it.
    QDir().mkpath(ReInstFolder() + "/Velstra.exe/in-the-way");
    m_env->ui.boxAnswers.enqueue(MsgButton::Yes);
    QVERIFY(!GoReInst("DBS", "Ondrix"));
    QVERIFY(m_env->ui.lastBoxText().endsWith("in procedure GoReInst of Module modReInst"));
    QVERIFY(m_env->ui.processes.isEmpty());
    QVERIFY(!QFileInfo::exists(SettingsStore::fileOf("Velstra")));

    // A start that fails gives False too.
    QDir(ReInstFolder() + "/Velstra.exe").removeRecursively();
    // A default-constructed ProcessResult counts as a failed start, the same way aboutBox uses it.
    m_env->ui.onProcess = [](const ProcessRequest &) { return ProcessResult(); };
    m_env->ui.boxAnswers.enqueue(MsgButton::Yes);
    QVERIFY(!GoReInst("DBS", "Ondrix"));
    QVERIFY(m_env->ui.lastBoxText().startsWith("Error 53 ("));
}

// A host stored in settings overrides the default and may carry a port. A host with a path or
// query, or with a user part, is refused.
void TstHandoffs::links_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("host");   // "" leaves the default
    QTest::addColumn<int>("answer");     // a MsgButton
    QTest::addColumn<QString>("opened"); // "" when nothing opens
    QTest::newRow("home, No") << "home"
                              << "" << int(MsgButton::No) << "";
    QTest::newRow("home, Yes") << "home"
                               << "" << int(MsgButton::Yes) << "http://www.example.com";
    QTest::newRow("support, Yes") << "support"
                                  << "" << int(MsgButton::Yes) << "http://support.example.com/taleno";
    QTest::newRow("port kept") << "support"
                               << "help.test:8443" << int(MsgButton::Yes) << "http://help.test:8443/taleno";
    QTest::newRow("bad host") << "home"
                              << "evil.test/x?y=1" << int(MsgButton::Yes) << "";
    QTest::newRow("user in host") << "support"
                                  << "me@evil.test" << int(MsgButton::Yes) << "";
}

void TstHandoffs::links()
{
    QFETCH(QString, link);
    QFETCH(QString, host);
    QFETCH(int, answer);
    QFETCH(QString, opened);
    const bool home = link == "home";
    if (!host.isEmpty())
        SettingsStore::set("Ondrix", "Config", (home ? kWebHost : kSupportHost).key, host);
    m_env->ui.boxAnswers.enqueue(MsgButton(answer));
    home ? GoHomePage() : GoRemoteSupport();
    QCOMPARE(m_env->ui.openedUrls.isEmpty(), opened.isEmpty());
    if (!opened.isEmpty())
        QCOMPARE(m_env->ui.openedUrls.first().toString(), opened);
    // Every row records exactly one box: the question for good hosts, and for refused hosts an
    // error naming the host instead of any question.
    const bool badHost = QTest::currentDataTag() == QLatin1String("bad host") ||
                         QTest::currentDataTag() == QLatin1String("user in host");
    QCOMPARE(m_env->ui.boxes.size(), 1);
    if (badHost) // said, and nothing asked
        QVERIFY(m_env->ui.lastBoxText().contains(host));
    else
        QCOMPARE(m_env->ui.lastBoxText(), home ? QString("고객지원센터 홈페이지로 이동하시겠습니까?")
                                               : QString("원격지원서비스를 실행하시겠습니까?"));
}

// Return and Escape each close the About dialog, whose labels carry the application name and
// version.
void TstHandoffs::aboutBox()
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        frmAbout about;
        QCOMPARE(about.windowTitle(), QString("Ondrix 정보"));
        QCOMPARE(about.lblVersion->text(), QString("버전 0.1.0"));
        QCOMPARE(about.lblTitle->text(), QString("Ondrix"));
        QTimer::singleShot(0, this, [&] { QTest::keyClick(&about, key); });
        about.exec();
        QVERIFY(!about.isVisible());
    }
    // Starting with a non-empty value shows that GetKeyValue clears the result when it fails.
    QString result = "was";
    QVERIFY(!frmAbout::GetKeyValue(frmAbout::HKEY_LOCAL_MACHINE, "SOFTWARE", "PATH", result));
    QCOMPARE(result, QString());

    // No hardinfo on the PATH, then one that cannot start, then one that does.
    const QByteArray oldPath = qgetenv("PATH");
    QTemporaryDir tools;
    // PATH is narrowed to an empty temporary folder, so the system-information tool is first
    // absent, then an empty file that can only fail to start, then started successfully once
    // onProcess is unset.
    qputenv("PATH", tools.path().toUtf8());
    frmAbout about;
    about.cmdSysInfo->click();
    QCOMPARE(m_env->ui.lastBoxText(), QString("지금은 시스템 정보를 사용할 수 없습니다."));
    QVERIFY(m_env->ui.processes.isEmpty());
    QFile tool(tools.path() + "/hardinfo");
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    m_env->ui.onProcess = [](const ProcessRequest &) { return ProcessResult(); };
    // Clears the recorded boxes and processes so the checks below count only the next call.
    m_env->ui.clear();
    about.StartSysInfo();
    QCOMPARE(m_env->ui.processes.size(), 1);
    QCOMPARE(m_env->ui.processes.first().program, tools.path() + "/hardinfo");
    QCOMPARE(m_env->ui.lastBoxText(), QString("지금은 시스템 정보를 사용할 수 없습니다."));
    m_env->ui.onProcess = nullptr;
    m_env->ui.clear();
    about.StartSysInfo();
    QVERIFY(m_env->ui.boxes.isEmpty());
    qputenv("PATH", oldPath);
}

// The database is closed after the insert so the backup program sees the written row. Given
// HDDAUTO, it prints the path of its copy: a file named dbMain_ plus 14 digits and ".mdb" under
// DBS/Backup. The copy opens with the same password, holds the row and refuses a wrong one.
// SERVERUP and AS exit with code 3.
void TstHandoffs::dunvaleBacksUpForReal()
{
    const QString db = TestDb::createShipped(*m_env);
    QVERIFY(DBConnect(db, TestDb::kPassword, false, false));
    QVERIFY(ExecuteSQL("INSERT INTO product (prod_admincode, prod_name) VALUES ('0000000001', '사과')").ok);
    DBTerminate();
    copyIn(bin("Dunvale.EXE"), "Dunvale.EXE");
    SettingsStore::set("Backup", "DB경로", "경로", m_env->path("DBS") + "/");

    // Runs the copied backup program, waits up to 60 seconds, and returns its exit code with its
    // trimmed standard output.
    const auto run = [&](const QStringList &args) {
        QProcess p;
        p.start(m_env->path("Dunvale.EXE"), args);
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed());
    };
    const auto [code, target] = run({"HDDAUTO"});
    QCOMPARE(code, 0);
    QVERIFY(QFileInfo(target).fileName().contains(QRegularExpression("^dbMain_\\d{14}\\.mdb$")));
    QCOMPARE(QFileInfo(target).absolutePath(), m_env->path("DBS/Backup"));
    // The copy is keyed like the source database and holds its rows.
    QVERIFY(DBConnect(target, TestDb::kPassword, false, false));
    QCOMPARE(GetDBValue("SELECT prod_name FROM product").toString(), QString("사과"));
    DBTerminate();
    m_env->ui.clear();
    QVERIFY(!DBConnect(target, "wrong", false, false));

    QCOMPARE(run({"SERVERUP"}).first, 3);
    QCOMPARE(run({"AS"}).first, 3);
}

// The manager is run from the reinstall folder after the four Config values are written. It must
// exit 0, log each value as key=value in the order they were written, and leave the settings file
// byte-for-byte unchanged.
void TstHandoffs::velstraLogsForReal()
{
    QDir().mkpath(ReInstFolder());
    QVERIFY(QFile::copy(bin("../reinstall/Velstra.exe"), ReInstFolder() + "/Velstra.exe"));
    SettingsStore::setMany("Velstra", {{"Config", "AppID", "99"},
                                       {"Config", "FileURL", "Ondrix"},
                                       {"Config", "DestAppPath", m_env->home()},
                                       {"Config", "DBFoldName", "DBS"}});
    const QString settingsBefore = [&] {
        QFile f(SettingsStore::fileOf("Velstra"));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }();
    QProcess p;
    p.start(ReInstFolder() + "/Velstra.exe", {});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QFile log(ReInstFolder() + "/Velstra.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()),
             "AppID=99\nFileURL=Ondrix\nDestAppPath=" + m_env->home() + "\nDBFoldName=DBS\n");
    QFile after(SettingsStore::fileOf("Velstra"));
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(after.readAll()), settingsBefore);
}

// Skipped unless shotsWanted reports a screenshot folder is set; otherwise saves images of the
// About and backup dialogs once each is exposed.
void TstHandoffs::grabWindows()
{
    if (!shotsWanted())
        QSKIP("ONDRIX_SHOT_DIR not set");
    frmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QVERIFY(saveShot(&about, "frmAbout.png"));
    frmMsgBackUp backup;
    backup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&backup));
    QVERIFY(saveShot(&backup, "frmMsgBackUp.png"));
}

QTEST_MAIN(TstHandoffs)
#include "tst_handoffs.moc"
