/*
 * Drives the main MDI frame on a fresh copy of the shipped database in a throwaway test
 * environment. It checks the caption and status bar, how the background draws a logo (tiled,
 * centred, clipped or missing), the background menu commands, the toolbar's user panel, and the
 * backup question asked on close. init connects the database and sets the globals the frame reads
 * before any test calls open(), and cleanup deletes the frame before ending the connection and the
 * environment. Boxes, file and colour dialogs and started programs go through the environment's ui
 * seam, which records them and answers them from queues that the tests fill beforehand.
 */
#include "clock.h"
#include "formhelpers.h"
#include "frmmain2.h"
#include "globals.h"
#include "modbackuptesting.h"
#include "modcompileenv.h"
#include "moddb.h"
#include "settingsstore.h"
#include "shots.h"
#include "sspanel.h"
#include "testdb.h"
#include "testenv.h"
#include "uiseam.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <memory>

namespace {

// A logo whose corners all differ, so a flipped, shifted or mirrored copy shows.
QImage fixtureLogo(int w, int h)
{
    // Red rises with x and green with y, and blue is 40 in the top-left and bottom-right quarters
    // and 200 in the others, so each corner has its own colour; in a 40-wide image, x = 39 gives
    // red 39 * 255 / 40 = 248.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, QColor(x * 255 / w, y * 255 / h, (x < w / 2) == (y < h / 2) ? 40 : 200));
    return img;
}

QString bgGet(const QString &key)
{
    return SettingsStore::get(MainBG::kApplication, MainBG::kSection, key, "<none>");
}

} // namespace

class TstFrmMain2 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captionAndStatusBar();
    void defaultsTileTheShippedLogo();
    void centredLogoOnAnAsymmetricColour();
    void largeLogoIsClipped();
    void corruptLogoIsReportedOnce();
    void backgroundCommands();
    void minimizedFrameKeepsThePanel();
    void closingAsksAboutTheBackup_data();
    void closingAsksAboutTheBackup();
    void serverBackupIsRefusedWhileTheFrameIsOpen_data();
    void serverBackupIsRefusedWhileTheFrameIsOpen();
    void reinstallClosesWithoutTheQuestion();
    void closeAllKeepsTheFrame();
    void grabWindows();

private:
    frmMain2 *open();
    // Grabs only the MDI area's viewport, the part the background paints, so pixel coordinates are
    // relative to it.
    QImage viewport() { return m_frame->mdiArea()->viewport()->grab().toImage(); }
    QString logoFile(const QString &name, const QImage &img)
    {
        // Writes into the environment's Image folder, where defaultsTileTheShippedLogo shows the
        // frame finds mainbg.jpg when no logo path is stored.
        const QString path = m_env->path("Image/" + name);
        QDir().mkpath(m_env->path("Image"));
        img.save(path);
        return path;
    }

    std::unique_ptr<TestEnv> m_env;
    // A QPointer becomes null if the frame is deleted elsewhere, and cleanup's delete of a null
    // pointer does nothing.
    QPointer<frmMain2> m_frame;
};

void TstFrmMain2::init()
{
    m_env = std::make_unique<TestEnv>();
    gAppName = "Ondrix";
    gDesignFlag = true;
    // Each test gets its own copy of the shipped database, and the connection must succeed before
    // the frame opens; gDBFile is what the status bar's fourth panel shows.
    const QString db = TestDb::createShipped(*m_env);
    QVERIFY(DBConnect(db, TestDb::kPassword, false, false));
    gDBFile = db;
    gDBPath = m_env->path("DBS");
    ModBackUpTesting::setStarted(false);
    FreeMainBG();
}

void TstFrmMain2::cleanup()
{
    // The frame goes before the database connection and the environment it was built on.
    delete m_frame;
    DBTerminate();
    m_env.reset();
}

frmMain2 *TstFrmMain2::open()
{
    m_frame = new frmMain2;
    // Waiting for exposure lets the first layout and paint happen, so grabs and geometry checks
    // see real sizes; a timeout only warns and leaves failing to the test's own checks.
    if (!QTest::qWaitForWindowExposed(m_frame))
        qWarning("frame not exposed");
    return m_frame;
}

void TstFrmMain2::captionAndStatusBar()
{
    // Pinning the clock fixes the status bar's date, weekday and time; the pinned day is a Sunday,
    // which QLocale numbers 7.
    Clock::pin(QDateTime(QDate(2026, 3, 1), QTime(9, 5)));
    SettingsStore::set("Ondrix", "Config", "웹서버호스트", "www.vantor.test:8080");
    frmMain2 *f = open();
    // The caption joins the application name, the version and the web server host stored under
    // Config.
    QCOMPARE(f->windowTitle(), QString("Vantor Ondrix Ver.0.1.0           홈페이지 - www.vantor.test:8080"));
    QCOMPARE(f->StatusBar1[0]->text(), QString("2026-03-01"));
    QCOMPARE(f->StatusBar1[1]->text(), QLocale().dayName(7, QLocale::ShortFormat)); // a Sunday
    QCOMPARE(f->StatusBar1[2]->text(), QString("09:05"));
    QCOMPARE(f->StatusBar1[3]->text(), gDBFile);
    QVERIFY(f->isMaximized());
    // An empty date-time unpins the clock for later tests.
    Clock::pin({});
}

void TstFrmMain2::defaultsTileTheShippedLogo()
{
    const QImage logo = fixtureLogo(40, 30);
    logoFile("mainbg.jpg", logo);
    open();
    QVERIFY(MainBG::logoLoaded());
    QCOMPARE(MainBG::layout(), 0);
    const QImage shown = viewport();
    // The reference is the saved file read back, not the image drawn, because JPEG alters pixels
    // on saving; with a 40 by 30 logo, the offsets (40,0), (80,30) and (0,60) each land on the
    // same logo pixel.
    const QImage saved(m_env->path("Image/mainbg.jpg"));
    // Tiles meet without gaps: the same pixel one and two tiles on, across and down.
    for (const QPoint &p : {QPoint(0, 0), QPoint(39, 29), QPoint(13, 7)})
        for (const QPoint &tile : {QPoint(0, 0), QPoint(40, 0), QPoint(80, 30), QPoint(0, 60)})
            QCOMPARE(shown.pixelColor(p + tile), saved.pixelColor(p));
}

void TstFrmMain2::centredLogoOnAnAsymmetricColour()
{
    // Odd sizes make the centring division round, and checking the four corners plus the pixels
    // just outside catches a one-pixel shift.
    const QImage logo = fixtureLogo(41, 31);
    SettingsStore::set(MainBG::kApplication, MainBG::kSection, "로고파일경로", logoFile("c.png", logo));
    SettingsStore::set(MainBG::kApplication, MainBG::kSection, "로고배치형태", "1");
    // The colour is stored as an integer in BBGGRR order, so 0x123456 draws as red 0x56, green
    // 0x34 and blue 0x12.
    SettingsStore::set(MainBG::kApplication, MainBG::kSection, "배경색상", QString::number(0x123456));
    open();
    const QImage shown = viewport();
    QCOMPARE(shown.pixelColor(0, 0), QColor(0x56, 0x34, 0x12)); // &HBBGGRR
    // For a viewport 800 wide, x is (800 - 41) / 2 = 379, and the test expects the frame to round
    // the same way.
    const QPoint at((shown.width() - 41) / 2, (shown.height() - 31) / 2);
    for (const QPoint &p : {QPoint(0, 0), QPoint(40, 30), QPoint(40, 0), QPoint(0, 30)})
        QCOMPARE(shown.pixelColor(at + p), logo.pixelColor(p));
    // The pixel left of the logo and the one past its far corner show the background colour, so
    // the logo is neither shifted nor stretched.
    QCOMPARE(shown.pixelColor(at + QPoint(-1, 0)), QColor(0x56, 0x34, 0x12));
    QCOMPARE(shown.pixelColor(at + QPoint(41, 31)), QColor(0x56, 0x34, 0x12));
}

void TstFrmMain2::largeLogoIsClipped()
{
    // The QVERIFY below confirms that both offsets are negative, which the clipping case needs.
    const QImage logo = fixtureLogo(3001, 2001);
    SettingsStore::set(MainBG::kApplication, MainBG::kSection, "로고파일경로", logoFile("big.png", logo));
    SettingsStore::set(MainBG::kApplication, MainBG::kSection, "로고배치형태", "1");
    open();
    const QImage shown = viewport();
    const QPoint at((shown.width() - 3001) / 2, (shown.height() - 2001) / 2);
    QVERIFY(at.x() < 0 && at.y() < 0);
    // A negative offset puts the logo's middle in view: in a viewport 1000 wide, x is (1000 -
    // 3001) / 2 = -1000, so viewport x 0 shows logo x 1000.
    QCOMPARE(shown.pixelColor(0, 0), logo.pixelColor(-at));
    QCOMPARE(shown.pixelColor(shown.width() - 1, shown.height() - 1),
             logo.pixelColor(QPoint(shown.width() - 1, shown.height() - 1) - at));
}

void TstFrmMain2::corruptLogoIsReportedOnce()
{
    const QString bad = m_env->path("bad.jpg");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are in no image format, so loading the logo fails.
    f.write(QByteArray(4096, 'x'));
    f.close();
    SettingsStore::set(MainBG::kApplication, MainBG::kSection, "로고파일경로", bad);
    open();
    // Exactly one box is recorded, with error number 481 and the procedure named at the end.
    QCOMPARE(m_env->ui.boxes.size(), 1);
    QVERIFY(m_env->ui.lastBoxText().startsWith("Error 481 ("));
    QVERIFY(m_env->ui.lastBoxText().endsWith("in procedure LoadMainBG of Module modCompileEnv"));
    QVERIFY(!MainBG::logoLoaded());
    // After the resize, the frame repaints without a logo in plain grey 241,241,241.
    m_frame->resize(500, 400);
    QCOMPARE(viewport().pixelColor(5, 5), QColor(241, 241, 241));
}

void TstFrmMain2::backgroundCommands()
{
    logoFile("mainbg.jpg", fixtureLogo(40, 30));
    frmMain2 *f = open();
    QMdiArea *area = f->mdiArea();
    TestUiSeam &ui = m_env->ui;

    // Command numbers as this test uses them: 1 tiles, 2 centres, 3 picks a logo file, 4 removes
    // the logo, 5 restores the default logo, 6 picks a colour, 7 restores the default colour, and
    // 8 does nothing; a command that changes nothing stores nothing.
    ExecMainBGMenu(1, area); // already tiled: nothing stored
    QCOMPARE(bgGet("로고배치형태"), QString("<none>"));
    ExecMainBGMenu(2, area);
    QCOMPARE(bgGet("로고배치형태"), QString("1"));
    QCOMPARE(MainBG::layout(), 1);
    ExecMainBGMenu(1, area);
    QCOMPARE(bgGet("로고배치형태"), QString("0"));

    // The colour, while tiled: stored, with the notice.
    ui.colorAnswers.enqueue(QColor(0x10, 0x20, 0x30));
    ExecMainBGMenu(6, area);
    // QColor(0x10, 0x20, 0x30) is stored in BBGGRR order as 0x302010.
    QCOMPARE(bgGet("배경색상"), QString::number(0x302010));
    QVERIFY(
        ui.lastBoxText().startsWith("로고가 타일형으로 배치되어 있으면 배경색이 적용되지 않습니다.\r\n\r\n"));
    // The colour queue is empty now, and the stored colour is unchanged.
    ExecMainBGMenu(6, area); // cancelled
    QCOMPARE(bgGet("배경색상"), QString::number(0x302010));

    ExecMainBGMenu(4, area);
    QCOMPARE(bgGet("로고파일경로"), QString(""));
    QVERIFY(!MainBG::logoLoaded());
    // With the logo gone, the viewport shows the stored colour even though the layout is still
    // tiled.
    QCOMPARE(viewport().pixelColor(3, 3), QColor(0x10, 0x20, 0x30));
    ui.clear();
    ExecMainBGMenu(4, area); // a second time: nothing
    QVERIFY(ui.boxes.isEmpty());

    ExecMainBGMenu(7, area);
    // 15856113 is 0xF1F1F1, the same grey 241,241,241 that corruptLogoIsReportedOnce sees with no
    // logo.
    QCOMPARE(bgGet("배경색상"), QString("15856113"));
    // The box count is taken so the repeated command can be shown to add none.
    const int boxes = ui.boxes.size();
    ExecMainBGMenu(7, area); // already the default
    QCOMPARE(ui.boxes.size(), boxes);

    ExecMainBGMenu(5, area);
    QCOMPARE(bgGet("로고파일경로"), MainBG::defaultLogoPath());
    QVERIFY(MainBG::logoLoaded());

    const QString other = logoFile("other.png", fixtureLogo(20, 20));
    // No file answer is queued, so the dialog is cancelled, but it is still recorded with its
    // title and the current logo path as the starting file.
    ExecMainBGMenu(3, area); // cancelled
    QCOMPARE(ui.fileDialogs.last().title, QString("메인 Logo이미지 선택"));
    QCOMPARE(ui.fileDialogs.last().fileName, MainBG::defaultLogoPath());
    ui.fileAnswers.enqueue(other);
    ExecMainBGMenu(3, area);
    QCOMPARE(bgGet("로고파일경로"), other);
    // The layout is tiled again, so the 20-wide logo repeats and viewport (20, 0) is the first
    // pixel of the second tile.
    QCOMPARE(viewport().pixelColor(20, 0), QImage(other).pixelColor(0, 0));
    ExecMainBGMenu(8, area); // no such command
}

void TstFrmMain2::minimizedFrameKeepsThePanel()
{
    frmMain2 *f = open();
    f->setWindowState(Qt::WindowNoState);
    f->resize(900, 600);
    // QTRY_ waits until the panel has been placed after the resize, flush with the toolbar's right
    // edge, at a fixed 259 by 36.
    QTRY_COMPARE(f->pnlUserName->x(), f->Toolbar1->width() - f->pnlUserName->width());
    QCOMPARE(f->pnlUserName->size(), QSize(259, 36));
    const QPoint before = f->pnlUserName->pos();
    // While the frame is minimized a resize leaves the panel where it was; it is placed again
    // after the frame is restored.
    f->setWindowState(Qt::WindowMinimized);
    f->resize(700, 500);
    QCOMPARE(f->pnlUserName->pos(), before);
    f->setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(f->pnlUserName->x(), f->Toolbar1->width() - f->pnlUserName->width());
}

void TstFrmMain2::closingAsksAboutTheBackup_data()
{
    QTest::addColumn<QString>("answer"); // how the dialog is left
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("starts");
    // Button index 2 of cmdResult closes without a backup, Enter starts the hard disk backup as
    // one process, and Esc or the close box cancel the close.
    QTest::newRow("Esc cancels") << "esc" << false << 0;
    QTest::newRow("close box cancels") << "closebox" << false << 0;
    QTest::newRow("Enter backs up to the hard disk") << "enter" << true << 1;
    QTest::newRow("close without backup") << "button2" << true << 0;
}

void TstFrmMain2::closingAsksAboutTheBackup()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(int, starts);
    // The backup program is copied into the environment so the frame can find it; starting it is
    // recorded by the ui seam.
    QFile::copy(TestEnv::programDir() + "/Dunvale.EXE", m_env->path("Dunvale.EXE"));
    frmMain2 *f = open();
    // The question is modal and opens inside close(), so it is answered from a zero-delay timer
    // that fires in the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("데이터 백업"));
        if (answer == "esc")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (answer == "closebox")
            dialog->close();
        else if (answer == "enter")
            QTest::keyClick(dialog, Qt::Key_Return);
        else
            FindControl<QPushButton>(dialog, "cmdResult", 2)->click();
    });
    f->close();
    QCOMPARE(f->isVisible(), !closes);
    QCOMPARE(m_env->ui.processes.size(), starts);
    // A hard disk backup starts with no arguments, and the database folder is stored with a
    // trailing slash under the Backup settings.
    if (starts) {
        QCOMPARE(m_env->ui.processes.first().program, m_env->path("Dunvale.EXE"));
        QCOMPARE(m_env->ui.processes.first().arguments, QStringList());
        QCOMPARE(SettingsStore::get("Backup", "DB경로", "경로"), gDBPath + "/");
    }
    if (!closes) {
        // Asked again on the next close; choose to close without a backup.
        QTimer::singleShot(0, this, [] {
            FindControl<QPushButton>(QApplication::activeModalWidget(), "cmdResult", 2)->click();
        });
        f->close();
        QVERIFY(!f->isVisible());
    }
}

void TstFrmMain2::serverBackupIsRefusedWhileTheFrameIsOpen_data()
{
    QTest::addColumn<QString>("then"); // how the question is left when it comes back
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("starts");
    QTest::newRow("then Enter, the hard disk") << "enter" << true << 1;
    QTest::newRow("then Esc") << "esc" << false << 0;
}

void TstFrmMain2::serverBackupIsRefusedWhileTheFrameIsOpen()
{
    QFETCH(QString, then);
    QFETCH(bool, closes);
    QFETCH(int, starts);
    QFile::copy(TestEnv::programDir() + "/Dunvale.EXE", m_env->path("Dunvale.EXE"));
    frmMain2 *f = open();
    // Counts the questions: the first picks server backup with button 0, the later one is left
    // with Enter or Esc, as the row says.
    int questions = 0;
    const auto answer = [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("데이터 백업"));
        if (++questions == 1) {
            saveShot(dialog, "frmMsgBackUp.png");
            FindControl<QPushButton>(dialog, "cmdResult", 0)->click(); // 서버 백업
        } else {
            QTest::keyClick(dialog, then == "enter" ? Qt::Key_Return : Qt::Key_Escape);
        }
    };
    bool frameShown = false;
    // Runs when the frame shows its warning box; recording isVisible here proves the refusal comes
    // while the frame is still open. When screenshots are wanted, the box is also shown for real
    // and dismissed with Return from a timer.
    m_env->ui.onBox = [&](const MessageRequest &request) {
        frameShown = f->isVisible();
        if (shotsWanted()) {
            QTimer::singleShot(0, this, [] {
                QWidget *box = QApplication::activeModalWidget();
                saveShot(box, "frmMain2_serverRefused.png");
                QTest::keyClick(box, Qt::Key_Return);
            });
            QtUiSeam().messageBox(f, request);
        }
        // After the warning the question is asked again, so its next answer is queued from here.
        QTimer::singleShot(0, this, answer); // the question comes back
    };
    QTimer::singleShot(0, this, answer);
    f->close();

    QCOMPARE(questions, 2);
    QCOMPARE(m_env->ui.boxes.size(), 1);
    const MessageRequest &box = m_env->ui.boxes.first().request;
    QVERIFY(frameShown); // said while the frame was still there
    QCOMPARE(box.title, QString("데이터 백업(서버)"));
    QCOMPARE(box.icon, MsgIcon::Warning);
    QVERIFY2(box.text.contains("하드 백업"), qPrintable(box.text));
    QVERIFY2(!box.text.contains("SERVERUP"), qPrintable(box.text));
    QCOMPARE(f->isVisible(), !closes);
    QCOMPARE(m_env->ui.processes.size(), starts);
    if (starts)
        QCOMPARE(m_env->ui.processes.first().arguments, QStringList()); // the hard disk
}

void TstFrmMain2::reinstallClosesWithoutTheQuestion()
{
    QTemporaryDir data;
    // XDG_DATA_HOME points at a temporary folder, so the reinstall program is placed and started
    // under it, as the process path below shows.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QFile::copy(TestEnv::buildDir() + "/reinstall/Velstra.exe", m_env->path("Velstra.exe"));
    QFile::copy(TestEnv::buildDir() + "/reinstall/libmySQL.dll", m_env->path("libmySQL.dll"));
    frmMain2 *f = open();
    // Yes answers the reinstall question; the frame then closes with no backup question in
    // between.
    m_env->ui.boxAnswers.enqueue(MsgButton::Yes);
    f->findChild<QAction *>("mnuETCRoot_Install")->trigger();
    QVERIFY(f->reinstalling());
    QVERIFY(!f->isVisible()); // closed with no backup dialog in between
    QCOMPARE(m_env->ui.processes.size(), 1);
    QCOMPARE(m_env->ui.processes.first().program, data.path() + "/TLSoft/Velstra.exe");
    qunsetenv("XDG_DATA_HOME");
}

void TstFrmMain2::closeAllKeepsTheFrame()
{
    frmMain2 *f = open();
    auto *child = new QWidget;
    child->setObjectName("frmChild");
    child->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QMdiSubWindow> sub = f->mdiArea()->addSubWindow(child);
    sub->setWindowTitle("자식 창");
    sub->show();
    f->mnuWindow->popup(QPoint(0, 0)); // the window list fills as the menu opens
    bool listed = false;
    for (QAction *a : f->mnuWindow->actions())
        listed |= a->text().contains("자식 창");
    QVERIFY(listed);
    f->mnuWindow->hide();
    f->findChild<QAction *>("mnuWindow_AllClose")->trigger();
    // The child deletes itself on close, so the QPointer turning null shows it closed, while the
    // frame stays visible.
    QTRY_VERIFY(!sub);
    QVERIFY(f->isVisible());
}

void TstFrmMain2::grabWindows()
{
    if (!shotsWanted())
        QSKIP("ONDRIX_SHOT_DIR not set");
    QDir(m_env->home()).mkpath("Image");
    QFile::copy(TestEnv::programDir() + "/Image/mainbg.jpg", m_env->path("Image/mainbg.jpg"));
    gUserName = "관리자";
    frmMain2 *f = open();
    QVERIFY(saveShot(f, "frmMain2_tiled.png"));
    ExecMainBGMenu(2, f->mdiArea());
    QVERIFY(saveShot(f, "frmMain2_centred.png"));
    // The background menu is found by object name on the menu bar and shown briefly so it can be
    // grabbed.
    QMenu *etc = f->menuBar()->findChild<QMenu *>("mnuTool_bgsetup_root");
    etc->popup(QPoint(10, 10));
    QTest::qWait(50);
    QVERIFY(saveShot(etc, "frmMain2_bgmenu.png"));
    etc->hide();
    gUserName.clear();
}

QTEST_MAIN(TstFrmMain2)
#include "tst_frmmain2.moc"
