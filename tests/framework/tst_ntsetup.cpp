// The network setup window offscreen, on the fake network provider and the fake drives.
#include "fakenetprovider.h"
#include "frmtool_ntsetup.h"
#include "globals.h"
#include "netdrives.h"
#include "settingsstore.h"
#include "shots.h"
#include "testenv.h"
#include "units.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace {

// The box shown when the search finds no share. Its last line names the share sought, so it
// matches only while init's program folder ends in "Ondrix".
const QString kNotFound =
    "네트워크상에서 서버를 찾을 수 없습니다.\r\n먼저, 서버 컴퓨터의 해당 프로그램 폴더를 "
    "읽기/쓰기권한으로 공유하세요.\r\n\r\n찾을 공유명:Ondrix";
// The box after a successful save. Rows that store settings expect it as the last box shown.
const QString kSaved = "설정이 저장되었습니다.\r\n프로그램을 다시 시작해야 정상적으로 적용됩니다.\r\n\r\n"
                       "프로그램을 종료후 다시 시작하세요.";

QString get(const QString &section, const QString &key)
{
    return SettingsStore::get("Ondrix", section, key, "<none>");
}

} // namespace

// Each test gets a fresh environment, fake drives and fake network from init, and loses them in
// cleanup. Settings written before open() are what the window loads.
class TstNtSetup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loads_data();
    void loads();
    void foldsTheAdvancedPart();
    void optionsAndAutoSearch();
    void serverSave();
    void clientSaveWithTypedPath_data();
    void clientSaveWithTypedPath();
    void automaticSearch_data();
    void automaticSearch();
    void browseAndAutoConnect();
    void failedSettingsWriteIsSaid();

private:
    // With show false the window is built but never exposed, so only the state it loads at
    // construction is checked.
    std::unique_ptr<FrmTool_NTSetup> open(bool show = true);

    // Holds the temporary folders and the UI double, whose notices and last box text the tests
    // compare.
    std::unique_ptr<TestEnv> m_env;
    // Installed as the NetDrives backend. Its mounted and reachable maps decide which drive paths
    // resolve and which shares can be mapped.
    std::unique_ptr<FakeNetDrives> m_drives;
    std::unique_ptr<FakeNetProvider> m_net;
    // The program folder; a server save stores its DBS subfolder as the database path.
    QString m_program;
};

// ONDRIX_HOME must be set before any window opens, since the window derives the share name from
// it. gCSType 0 makes server the default choice.
void TstNtSetup::init()
{
    m_env = std::make_unique<TestEnv>();
    // The share to look for bears the program folder's last folder name.
    m_program = m_env->path("Ondrix");
    QVERIFY(QDir().mkpath(m_program));
    qputenv("ONDRIX_HOME", m_program.toUtf8());
    m_drives = std::make_unique<FakeNetDrives>();
    NetDrives::install(m_drives.get());
    m_net = std::make_unique<FakeNetProvider>();
    m_net->addProviders();
    m_net->addGroup("WORKGROUP");
    gAppName = "Ondrix";
    gCSType = 0;
}

// The drives backend is uninstalled before its object is freed, so no freed pointer stays
// installed. The environment goes last.
void TstNtSetup::cleanup()
{
    m_net.reset();
    NetDrives::install(nullptr);
    m_drives.reset();
    m_env.reset();
}

std::unique_ptr<FrmTool_NTSetup> TstNtSetup::open(bool show)
{
    auto w = std::make_unique<FrmTool_NTSetup>();
    if (show) {
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("window not exposed");
    }
    return w;
}

// csType 0 is server and 1 is client. The drive column is stored as the network drive.
void TstNtSetup::loads_data()
{
    QTest::addColumn<int>("csType");
    QTest::addColumn<QString>("drive");
    QTest::newRow("server") << 0 << "";
    QTest::newRow("client") << 1 << "";
    QTest::newRow("client with a drive") << 1 << "H:";
}

// With a stored drive the auto-connect button comes up disabled; with none it is enabled.
void TstNtSetup::loads()
{
    QFETCH(int, csType);
    QFETCH(QString, drive);
    gCSType = csType;
    QVERIFY(SettingsStore::setMany(
        "Ondrix", {{"환경설정", "네트웍경로", "\\\\SRV\\Ondrix"}, {"환경설정", "네트웍드라이브", drive}}));
    auto w = open(false);
    QCOMPARE(w->windowTitle(), QString("네트워크 설정"));
    QCOMPARE(w->optCSType[1]->isChecked(), csType == 1);
    QCOMPARE(w->txtInput[0]->text(), QString("\\\\SRV\\Ondrix"));
    QCOMPARE(w->txtInput[1]->text(), drive);
    // Client with the automatic search ticked (as designed): inputs on.
    QCOMPARE(w->txtInput[0]->isEnabled(), csType == 1);
    QCOMPARE(w->chkAutoFindSvr->isEnabled(), csType == 1);
    QVERIFY(w->chkAutoFindSvr->isChecked());
    QCOMPARE(w->btnAutoNTDrv->isEnabledTo(w->FraSvrSetup), drive.isEmpty());
    QVERIFY(w->FraSvrSetup->isHidden());
    QVERIFY(w->Frame1->isHidden());
}

// The folded height leaves out the advanced frame plus a 100-twip gap. With 4515 twips in all,
// folded is 4515 twips minus the frame minus 100 twips.
void TstNtSetup::foldsTheAdvancedPart()
{
    gCSType = 1;
    auto w = open();
    const int full = w->fullHeight();
    QCOMPARE(full, Units::twipsToPx(4515));
    QCOMPARE(w->height(), full - w->FraSvrSetup->height() - Units::twipsToPx(100));
    QVERIFY(saveShot(w.get(), "ntsetup_folded.png"));
    QTest::mouseClick(w->chkAdven, Qt::LeftButton);
    QVERIFY(w->FraSvrSetup->isVisible());
    QCOMPARE(w->height(), full);
    if (shotsWanted()) {
        w->lblStatus->setVisible(true); // shown here only for the picture
        QVERIFY(saveShot(w.get(), "ntsetup_unfolded.png"));
        w->lblStatus->setVisible(false);
    }
    QTest::mouseClick(w->chkAdven, Qt::LeftButton);
    QVERIFY(!w->FraSvrSetup->isVisible());
}

// gCSType stays 0 from init, so the window opens as server with the path box off until client is
// chosen.
void TstNtSetup::optionsAndAutoSearch()
{
    auto w = open();
    QTest::mouseClick(w->chkAdven, Qt::LeftButton);
    QVERIFY(!w->txtInput[0]->isEnabled());
    QTest::mouseClick(w->optCSType[1], Qt::LeftButton);
    QVERIFY(w->txtInput[0]->isEnabled());
    QVERIFY(w->chkAutoFindSvr->isEnabled());

    // Typing unticks the search, emptying the box ticks it; ticking empties the box.
    QTest::keyClicks(w->txtInput[0], "\\\\SRV\\Ondrix");
    QVERIFY(!w->chkAutoFindSvr->isChecked());
    w->txtInput[0]->clear();
    QVERIFY(w->chkAutoFindSvr->isChecked());
    QTest::keyClicks(w->txtInput[0], "x");
    QTest::mouseClick(w->chkAutoFindSvr, Qt::LeftButton);
    QVERIFY(w->chkAutoFindSvr->isChecked());
    QCOMPARE(w->txtInput[0]->text(), QString());

    // Server: off. Client again with the search unticked: the inputs stay off.
    QTest::keyClicks(w->txtInput[0], "x");
    QTest::mouseClick(w->optCSType[0], Qt::LeftButton);
    QVERIFY(!w->txtInput[0]->isEnabled());
    QVERIFY(!w->chkAutoFindSvr->isEnabled());
    QTest::mouseClick(w->optCSType[1], Qt::LeftButton);
    QVERIFY(!w->txtInput[0]->isEnabled());
    QVERIFY(!w->txtInput[1]->isEnabled());
}

// The window starts as client with a stored path and drive. Saving as server writes CSType 0 and
// the program folder's DBS path, leaves path and drive as stored, closes the window and never
// searches the network.
void TstNtSetup::serverSave()
{
    gCSType = 1;
    QVERIFY(SettingsStore::setMany(
        "Ondrix", {{"환경설정", "네트웍경로", "\\\\SRV\\Ondrix"}, {"환경설정", "네트웍드라이브", "H:"}}));
    auto w = open();
    QTest::mouseClick(w->optCSType[0], Qt::LeftButton);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    QCOMPARE(get("환경설정", "CSType"), QString("0"));
    QCOMPARE(get("Config", "DB경로"), m_program + "/DBS");
    QCOMPARE(gCSType, 0);
    QCOMPARE(get("환경설정", "네트웍경로"), QString("\\\\SRV\\Ondrix"));
    QCOMPARE(get("환경설정", "네트웍드라이브"), QString("H:"));
    QCOMPARE(m_env->ui.notices, QStringList{"설정이 저장되었습니다."});
    QCOMPARE(m_env->ui.lastBoxText(), kSaved);
    QVERIFY(!w->isVisible());
    QVERIFY(m_net->diskCalls.isEmpty()); // no search for a server
}

void TstNtSetup::clientSaveWithTypedPath_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("stored");
    QTest::newRow("lower case drive") << "h:" << kSaved << "H:";
    QTest::newRow("no drive") << ""
                              << "[네트웍 Drive]은(는) 필수 입력 사항입니다."
                              << "<none>";
    QTest::newRow("no colon") << "H"
                              << "네트웍 Drive는 드라이브 문자와 콜론으로 입력하세요. (예: H:)"
                              << "<none>";
    QTest::newRow("a path") << "../x"
                            << "네트웍 Drive는 드라이브 문자와 콜론으로 입력하세요. (예: H:)"
                            << "<none>";
}

// H: is mounted at /mnt/h, so an accepted drive gives the database path /mnt/h/DBS. A rejected one
// stores nothing, keeps the window open and puts the focus back on the drive box.
void TstNtSetup::clientSaveWithTypedPath()
{
    QFETCH(QString, drive);
    QFETCH(QString, stored);
    m_drives->mounted.insert("H:", "/mnt/h");
    gCSType = 1;
    auto w = open();
    QTest::mouseClick(w->chkAdven, Qt::LeftButton);
    QTest::keyClicks(w->txtInput[0], "\\\\SRV\\Ondrix"); // unticks the search
    QTest::keyClicks(w->txtInput[1], drive);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    QFETCH(QString, box);
    QCOMPARE(m_env->ui.lastBoxText(), box);
    QVERIFY(m_net->diskCalls.isEmpty());
    QCOMPARE(get("환경설정", "네트웍드라이브"), stored);
    QCOMPARE(w->isVisible(), stored == "<none>");
    if (stored != "<none>") {
        QCOMPARE(get("환경설정", "네트웍경로"), QString("\\\\SRV\\Ondrix"));
        QCOMPARE(get("환경설정", "CSType"), QString("1"));
        QCOMPARE(get("Config", "DB경로"), QString("/mnt/h/DBS"));
    } else {
        QCOMPARE(get("Config", "DB경로"), QString("<none>"));
        QVERIFY(w->txtInput[1]->hasFocus());
    }
}

// Only a disk share named exactly "Ondrix" counts. "case only" shows the match is case-sensitive,
// a print share of that name is skipped, and a share under the other provider is never reached.
void TstNtSetup::automaticSearch_data()
{
    QTest::addColumn<QStringList>("shares"); // server/share, "*" marks a print share
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("saved");
    QTest::newRow("no hit") << QStringList{"SRV/docs"} << kNotFound << false;
    QTest::newRow("one hit") << QStringList{"SRV/docs", "SRV/Ondrix", "PC2/Labels*"} << kSaved << true;
    QTest::newRow("two hits")
        << QStringList{"SRV/Ondrix", "PC2/Ondrix"}
        << "네트워크상에 서버가 2개이상 존재합니다.\r\n사용하지 않는 서버는 공유를 제거해 "
           "주세요.\r\n\r\n서버목록\r\n=====================================\r\n"
           "\\\\SRV\\Ondrix\r\n\\\\PC2\\Ondrix"
        << false;
    QTest::newRow("case only") << QStringList{"SRV/ondrix"} << kNotFound << false;
    QTest::newRow("print share of the name") << QStringList{"SRV/Ondrix*"} << kNotFound << false;
    QTest::newRow("other provider") << QStringList{"WEB/Ondrix"} << kNotFound << false;
}

// Each server is added once. WEB goes under a group of a second provider, which the test later
// checks was never enumerated; every other server goes under WORKGROUP.
void TstNtSetup::automaticSearch()
{
    QFETCH(QStringList, shares);
    for (const QString &s : shares) {
        const QString server = s.section('/', 0, 0);
        QString share = s.section('/', 1);
        const bool printer = share.endsWith('*');
        share.remove('*');
        if (!m_net->children.contains("\\\\" + server)) {
            if (server == "WEB") {
                m_net->addGroup("WEBGROUP", "Web Client Network");
                m_net->addServer("WEBGROUP", server);
            } else {
                m_net->addServer("WORKGROUP", server);
            }
        }
        m_net->addShare(server, share, printer);
    }
    // Only \\SRV\Ondrix can be mapped, and it resolves to /mnt/srv. In the one-hit row that gives
    // drive H: and database path /mnt/srv/DBS.
    m_drives->reachable.insert("\\\\SRV\\Ondrix", "/mnt/srv");
    gCSType = 1;
    auto w = open();
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    QFETCH(bool, saved);
    QFETCH(QString, box);
    QCOMPARE(m_env->ui.lastBoxText(), box);
    // The window closes only when the settings were saved.
    QCOMPARE(w->isVisible(), !saved);
    QVERIFY(w->lblStatus->isHidden());
    // Each node was enumerated once; the other provider and the shares never.
    for (auto it = m_net->diskCalls.cbegin(); it != m_net->diskCalls.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key()));
    QVERIFY(!m_net->diskCalls.contains("Web Client Network"));
    QVERIFY(!m_net->diskCalls.contains("\\\\SRV\\Ondrix"));
    if (saved) {
        QCOMPARE(m_drives->calls, QStringList{"add H: \\\\SRV\\Ondrix"});
        QCOMPARE(m_env->ui.notices, (QStringList{"H:\\ 드라이브로 네트워크 드라이브 연결이 되었습니다.",
                                                 "설정이 저장되었습니다."}));
        QCOMPARE(get("환경설정", "네트웍경로"), QString("\\\\SRV\\Ondrix"));
        QCOMPARE(get("환경설정", "네트웍드라이브"), QString("H:"));
        QCOMPARE(get("Config", "DB경로"), QString("/mnt/srv/DBS"));
        QCOMPARE(get("환경설정", "CSType"), QString("1"));
    } else {
        QVERIFY(m_drives->calls.isEmpty());
        QCOMPARE(get("환경설정", "CSType"), QString("<none>"));
        QCOMPARE(get("Config", "DB경로"), QString("<none>"));
    }
}

// A stored drive K: disables auto-connect at first. Picking a folder empties the drive box and
// enables it again. A second pick with no queued answer counts as cancelled and empties the path
// box.
void TstNtSetup::browseAndAutoConnect()
{
    gCSType = 1;
    QVERIFY(SettingsStore::set("Ondrix", "환경설정", "네트웍드라이브", "K:"));
    auto w = open();
    QVERIFY(!w->btnAutoNTDrv->isEnabled());
    m_env->ui.folderAnswers.enqueue("/srv/Ondrix");
    QTest::mouseClick(w->btnPath, Qt::LeftButton);
    QCOMPARE(w->txtInput[0]->text(), QString("/srv/Ondrix"));
    QCOMPARE(w->txtInput[1]->text(), QString());
    QVERIFY(w->btnAutoNTDrv->isEnabled());
    QTest::mouseClick(w->btnPath, Qt::LeftButton); // cancelled
    QCOMPARE(w->txtInput[0]->text(), QString());

    QTest::mouseClick(w->btnAutoNTDrv, Qt::LeftButton);
    QCOMPARE(m_env->ui.lastBoxText(), QString("서버경로를 먼저 입력하세요."));
    // A share that cannot be mapped: the mapping's own box, the drive box stays empty.
    w->txtInput[0]->setText("  \\\\SRV\\Ondrix ");
    QTest::mouseClick(w->btnAutoNTDrv, Qt::LeftButton);
    QCOMPARE(m_env->ui.lastBoxText(), QString("H:드라이브 연결이 실패되었습니다."));
    QCOMPARE(w->txtInput[1]->text(), QString());
    m_drives->reachable.insert("\\\\SRV\\Ondrix", "/mnt/srv");
    QTest::mouseClick(w->btnAutoNTDrv, Qt::LeftButton);
    QCOMPARE(w->txtInput[1]->text(), QString("H:"));
    QVERIFY(!w->btnAutoNTDrv->isEnabled());
    QCOMPARE(m_env->ui.notices.last(), QString("H:\\ 드라이브로 네트워크 드라이브 연결이 되었습니다."));
}

// Replacing the settings root with a plain file makes every write under it fail. The save then
// reports the failure, shows no notice and leaves the window open.
void TstNtSetup::failedSettingsWriteIsSaid()
{
    // The settings root is a file: nothing can be written below it.
    QVERIFY(QDir(m_env->settingsRoot()).removeRecursively());
    QFile blocker(m_env->settingsRoot());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto w = open();
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    QVERIFY(m_env->ui.lastBoxText().startsWith("설정을 저장하지 못했습니다."));
    QVERIFY(m_env->ui.notices.isEmpty());
    QVERIFY(w->isVisible());
}

// Creates the application and runs every private slot, with init and cleanup around each.
QTEST_MAIN(TstNtSetup)
#include "tst_ntsetup.moc"
