/*
 * Tests the Dunvale backup run both in-process and as the built Dunvale.EXE, each test with its
 * own TestEnv, a freshly made main database, and the backup folder setting pointed at its DBS
 * folder. Outcomes are checked through the exit codes and the message boxes the scripted seam
 * records. Disk checks compare Backup/ listings against name patterns for finished backups and
 * temporary copies, and reopen each backup with the key to test its integrity and row count. Other
 * tests hold the folder's lock, kill runs at spread times, leave leftovers for the next run and
 * probe when a box may be shown.
 */
#include "dunvalerun.h"
#include "filesizelimit.h"
#include "moddb.h"
#include "settingsstore.h"
#include "shots.h"
#include "testdb.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>

namespace {

// A finished backup is dbMain_ with exactly 14 digits and .mdb; a temporary copy is that name
// after a leading dot, followed by .ondrix-tmp- and six letters or digits, as the leftovers in
// leftoversGoAtTheNextRun are named.
const QRegularExpression kBackupName(QStringLiteral("^dbMain_\\d{14}\\.mdb$"));
const QRegularExpression
    kTemporaryName(QStringLiteral("^\\.dbMain_\\d{14}\\.mdb\\.ondrix-tmp-[A-Za-z0-9]{6}$"));

QString dunvale()
{
    return TestEnv::programDir() + "/Dunvale.EXE";
}

// What a user finds in the file: "" when it opens with its key and reads whole with rows
// products, else why not.
QString opensWhole(const QString &file, qint64 rows)
{
    // A journal beside the file counts as a failure before any attempt to open it.
    if (QFile::exists(file + "-journal"))
        return "a journal lies beside it";
    // The file is opened with the test key.
    if (!DBConnect(file, TestDb::kPassword, true, false))
        return "does not open";
    DbError error;
    const QString check = GetDBValue("PRAGMA integrity_check", {}, &error).toString();
    const qint64 count = GetDBValue("SELECT count(*) FROM product", {}, &error).toLongLong();
    // The connection is closed before any check, so every return leaves it closed.
    DBTerminate();
    // integrity_check gives "ok" alone for a sound file; any other text, including an empty one
    // when the query fails, is reported.
    if (check != "ok")
        return "integrity_check: " + check + " " + error.description;
    if (count != rows)
        return QString("%1 products instead of %2").arg(count).arg(rows);
    return QString();
}

QStringList entries(const QString &folder)
{
    // Hidden brings in the dot-named temporary copies, and System the broken symbolic links, such
    // as the one to gone.txt in leftoversGoAtTheNextRun.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

} // namespace

// The backup program: what it says for each outcome, and what it leaves in Backup/ when it
// fails or is killed.
class TstDunvale : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void outcomesAreSaid_data();
    void outcomesAreSaid();
    void leftoversGoAtTheNextRun();
    void aBackupInProgressKeepsItsCopy();
    void killedRunsLeaveNoHalfBackup();
    void boxOnlyWhereSomeoneSeesIt_data();
    void boxOnlyWhereSomeoneSeesIt();
    void theBoxIsARealWindow();

private:
    // The shipped database with rows products of some 280 bytes each.
    void makeDatabase(int rows);
    // Backup/ inside the program folder's DBS, the folder the backup setting points at.
    QString backups() const { return m_env->path("DBS/Backup"); }

    std::unique_ptr<TestEnv> m_env;
    QString m_db;
};

// Runs before each test function and each data row, so every case starts from a new folder and a
// new empty database.
void TstDunvale::init()
{
    m_env = std::make_unique<TestEnv>();
    m_db = TestDb::createShipped(*m_env);
    QVERIFY(!m_db.isEmpty());
    // The backup folder setting ends with a slash.
    QVERIFY(SettingsStore::set("Backup", "DB경로", "경로", m_env->path("DBS") + "/"));
}

void TstDunvale::cleanup()
{
    // The database is closed before the temporary folder holding it is removed.
    DBTerminate();
    m_env.reset();
}

void TstDunvale::makeDatabase(int rows)
{
    QVERIFY(DBConnect(m_db, TestDb::kPassword, false, false));
    // The recursive CTE yields i from 1 to rows: row 7 gets admin code "0000000007", name "상품 7"
    // and 240 hex characters from 120 random bytes, which make up most of the some 280 bytes per
    // row.
    QVERIFY(ExecuteSQL("INSERT INTO product (prod_admincode, prod_name, prod_bigo) "
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "SELECT printf('%010d', i), '상품 ' || i, hex(randomblob(120)) FROM n",
                       {rows})
                .ok);
    DBTerminate();
}

void TstDunvale::outcomesAreSaid_data()
{
    // Exit codes in the rows: 0 for a backup made, 3 for the server and after-sales modes, 2 for
    // an unknown word, 1 for every other failure.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLine"); // how the box begins
    QTest::newRow("hard disk, private database") << QStringList() << "0600" << 0 << "데이터를 백업했습니다.";
    QTest::newRow("automatic, group may read")
        << QStringList{"HDDAUTO"} << "0640" << 0 << "데이터를 백업했습니다.";
    QTest::newRow("server") << QStringList{"SERVERUP"} << "" << 3 << "서버 백업은 제작사 서버가 필요합니다.";
    QTest::newRow("after-sales") << QStringList{"AS"} << "" << 3 << "A/S 백업은 제작사 서버가 필요합니다.";
    QTest::newRow("unknown word") << QStringList{"NOW"} << "" << 2 << "사용법: Dunvale.EXE";
    QTest::newRow("no folder set") << QStringList() << "no folder" << 1
                                   << "백업할 데이터베이스의 폴더가 설정되어 있지 않습니다.";
    QTest::newRow("no database") << QStringList() << "no database" << 1
                                 << "데이터베이스 파일을 찾을 수 없습니다.";
    QTest::newRow("wrong key") << QStringList() << "wrong key" << 1 << "데이터를 백업하지 못했습니다.";
    QTest::newRow("file in the folder's place")
        << QStringList() << "Backup is a file" << 1 << "백업 폴더를 만들 수 없습니다.";
    QTest::newRow("full disk") << QStringList() << "full disk" << 1 << "데이터를 백업하지 못했습니다.";
}

void TstDunvale::outcomesAreSaid()
{
    QFETCH(QStringList, args);
    QFETCH(QString, setup);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);
    // 4000 rows of some 280 bytes come to about 1.1 MB, well past the 256 KiB limit set below, so
    // the copy cannot finish.
    makeDatabase(setup == "full disk" ? 4000 : 10);
    // The backup must end with the same permissions as the database, which is checked near the
    // end.
    if (setup.startsWith("06"))
        QVERIFY(QFile::setPermissions(m_db, setup == "0600"
                                                ? QFile::ReadOwner | QFile::WriteOwner
                                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    if (setup == "no folder")
        SettingsStore::set("Backup", "DB경로", "경로", "");
    if (setup == "no database")
        QVERIFY(QFile::remove(m_db));
    // The stored key is replaced, so the run must fail to open the database.
    if (setup == "wrong key")
        SettingsStore::set("Ondrix", "Config", "DB암호", "not the key");
    // An empty plain file stands where the Backup folder would be made.
    if (setup == "Backup is a file") {
        QFile f(backups());
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    Dunvale::Outcome outcome;
    {
        // The limit lives only for the run, so saying the outcome and the checks after it write
        // without it.
        std::unique_ptr<FileSizeLimit> fullDisk;
        if (setup == "full disk")
            fullDisk = std::make_unique<FileSizeLimit>(256 * 1024);
        outcome = Dunvale::run(args);
    }
    // Exactly one box is expected per outcome, recorded by the scripted seam.
    Dunvale::say(outcome, true);
    QCOMPARE(outcome.exitCode, exitCode);
    QCOMPARE(m_env->ui.boxes.size(), 1);
    const MessageRequest &box = m_env->ui.boxes.first().request;
    QCOMPARE(box.title, QString("데이터 백업"));
    QVERIFY2(box.text.startsWith(firstLine), qPrintable(box.text));
    // The mode words are the command line's, not the user's.
    QVERIFY2(args.isEmpty() || exitCode == 2 || !box.text.contains(args.first()), qPrintable(box.text));
    if (exitCode != 0) {
        QCOMPARE(box.icon, MsgIcon::Warning);
        // The usage answer (exit 2) is not a failed backup, so only the other failures must say
        // nothing was backed up.
        if (exitCode != 2)
            QVERIFY2(box.text.contains("자료는 백업되지 않았습니다."), qPrintable(box.text));
        // A write past the file-size limit fails with EFBIG, which is a full disk to the user.
        if (setup == "full disk")
            QVERIFY2(box.text.contains("디스크 공간이 부족합니다."), qPrintable(box.text));
        // A failed run gives no backup path and leaves no temporary copy; when Backup is a plain
        // file the listing is skipped.
        QVERIFY(outcome.backup.isEmpty());
        if (QFileInfo(backups()).isDir())
            QCOMPARE(entries(backups()), QStringList());
        return;
    }
    QCOMPARE(box.icon, MsgIcon::Information);
    // The success box gives the line, then "\r\n", then the backup's full path.
    QCOMPARE(box.text, "데이터를 백업했습니다.\r\n경로) " + outcome.backup);
    QCOMPARE(QFileInfo(outcome.backup).absolutePath(), backups());
    QCOMPARE(entries(backups()), QStringList{QFileInfo(outcome.backup).fileName()});
    // In the 0640 row the backup too must be readable by its group and no wider.
    QCOMPARE(QFileInfo(outcome.backup).permissions(), QFileInfo(m_db).permissions());
    QCOMPARE(opensWhole(outcome.backup, 10), QString());
}

void TstDunvale::leftoversGoAtTheNextRun()
{
    makeDatabase(10);
    QDir().mkpath(backups());
    // Only a temporary copy matching the pattern and its own journal count as leftovers; each name
    // kept misses that pattern in some part, the digit count, the stem, the dot or the ondrix-tmp
    // word.
    const QStringList leftovers = {".dbMain_20250101090000.mdb.ondrix-tmp-Ab12Cd",          // a killed copy
                                   ".dbMain_20250101090000.mdb.ondrix-tmp-Ab12Cd-journal"}; // its journal
    // The user's own copies, whatever their names, and what is not a backup's temporary: a
    // journal-named file is the user's too, with or without a backup beside it.
    const QStringList kept = {"dbMain_20250101090200.mdb",
                              "dbMain_20250101090200.mdb-journal",
                              "dbMain_20250101090100.mdb-journal",
                              "dbMain_20241201120000.mdb.backup",
                              "dbMain_20241201120000.mdb.weekly",
                              "dbMain_20241201120000.mdb.USB001",
                              "dbMain_20250101090000.mdb.Ab12Cd",
                              "dbMain_20250101090300.mdb.toolong",
                              ".dbMain_2025.mdb.ondrix-tmp-Ab12Cd",
                              ".메모.txt.ondrix-tmp-Ab12Cd",
                              "메모.txt"};
    for (const QString &name : leftovers + kept) {
        QFile f(backups() + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Names with ".mdb." that do not start with a dot get 20000 bytes, every other name one
        // byte.
        f.write(name.contains(".mdb.") && !name.startsWith('.') ? QByteArray(20000, 'x') : QByteArray("x"));
    }
    // Links under a journal's name, to a file of the user's and to nothing.
    const QStringList links = {"dbMain_20250101090400.mdb-journal", "dbMain_20250101090500.mdb-journal"};
    // The relative target resolves inside Backup/; the checks below show the link survives and
    // still points at the note, and that the note keeps its one byte.
    QVERIFY(QFile::link("메모.txt", backups() + "/" + links[0]));
    QVERIFY(QFile::link("gone.txt", backups() + "/" + links[1]));
    // The run itself must remove only the two leftovers and add its own backup.
    const Dunvale::Outcome outcome = Dunvale::run({});
    QCOMPARE(outcome.exitCode, 0);
    QStringList expected = kept + links + QStringList{QFileInfo(outcome.backup).fileName()};
    expected.sort();
    QCOMPARE(entries(backups()), expected);
    QCOMPARE(QFile::symLinkTarget(backups() + "/" + links[0]), backups() + "/메모.txt");
    QCOMPARE(QFileInfo(backups() + "/메모.txt").size(), 1);
}

void TstDunvale::aBackupInProgressKeepsItsCopy()
{
    makeDatabase(10);
    QDir().mkpath(backups());
    // Another run holds the folder while it copies under a temporary name.
    const QString copying = backups() + "/.dbMain_20250101090000.mdb.ondrix-tmp-Ab12Cd";
    QFile f(copying);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // An exclusive flock on the folder, which the test expects a run to wait for.
    const int folder = ::open(QFile::encodeName(backups()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    QCOMPARE(::flock(folder, LOCK_EX), 0);
    QProcess run;
    run.start(dunvale(), {});
    QVERIFY(run.waitForStarted());
    // A second passes without the run finishing, and the temporary copy is still there.
    QVERIFY(!run.waitForFinished(1000)); // it waits for the other run
    QVERIFY(QFile::exists(copying));
    ::close(folder);
    // Closing the only descriptor released the lock, so the run can go on.
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QVERIFY(!QFile::exists(copying)); // the other run is over: now it is a leftover
}

void TstDunvale::killedRunsLeaveNoHalfBackup()
{
    const int rows = 30000;
    // 30000 rows at some 280 bytes are about 8.4 MB; the check asks for more than 5 MiB.
    makeDatabase(rows); // some 8 MB
    QVERIFY(QFileInfo(m_db).size() > 5 * 1024 * 1024);

    // How long one whole run takes here, so that the kills spread over all of it.
    QElapsedTimer timer;
    timer.start();
    QProcess whole;
    whole.start(dunvale(), {});
    QVERIFY(whole.waitForFinished(60000));
    // Microseconds of one whole run, process start included.
    const qint64 runUs = timer.nsecsElapsed() / 1000;
    QCOMPARE(whole.exitCode(), 0);

    const int kills = 30;
    int halfCopies = 0;
    for (int i = 0; i < kills; ++i) {
        QProcess p;
        p.start(dunvale(), {});
        QVERIFY(p.waitForStarted());
        // Kill i waits runUs × (2i + 1) / 60, the middle of the i-th of 30 equal slices: for a
        // 3-second run, 50 ms, 150 ms, … 2950 ms.
        QThread::usleep(static_cast<unsigned long>(runUs * (2 * i + 1) / (2 * kills)));
        p.kill();
        QVERIFY(p.waitForFinished(60000));
        for (const QString &name : entries(backups())) {
            const QString file = backups() + "/" + name;
            // Any finished backup a kill left must be whole.
            if (kBackupName.match(name).hasMatch()) {
                const QString why = opensWhole(file, rows);
                QVERIFY2(why.isEmpty(), qPrintable(QString("kill %1: %2: %3").arg(i).arg(name, why)));
                QVERIFY(QFile::remove(file)); // its name is free again for the next run
            } else {
                // Every other entry must be a temporary copy; those are counted and left, piling
                // up until the last run.
                QVERIFY2(kTemporaryName.match(name).hasMatch(), qPrintable(name));
                ++halfCopies;
            }
        }
    }
    qInfo("%d of %d kills left a copy in progress", halfCopies, kills);
    // Without a kill landing during a copy the test would not have exercised a half-made backup.
    QVERIFY2(halfCopies > 0, "no kill landed while a copy was made");

    // The next whole run clears what the killed ones left.
    QProcess last;
    last.start(dunvale(), {});
    QVERIFY(last.waitForFinished(60000));
    QCOMPARE(last.exitCode(), 0);
    // The run prints the backup's path; the listing must hold that file alone, so every temporary
    // copy the killed runs left is gone.
    const QString made = QString::fromUtf8(last.readAllStandardOutput()).trimmed();
    QCOMPARE(entries(backups()), QStringList{QFileInfo(made).fileName()});
    QCOMPARE(opensWhole(made, rows), QString());
}

void TstDunvale::boxOnlyWhereSomeoneSeesIt_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("screen");
    // Offscreen and minimal platforms, options after the colon included, never count as a screen;
    // with the platform empty the outcome follows DISPLAY.
    QTest::newRow("offscreen") << "offscreen"
                               << ":0" << false;
    QTest::newRow("minimal with options") << "minimal:enable_fonts"
                                          << ":0" << false;
    QTest::newRow("wayland, else X") << "wayland;xcb"
                                     << "" << true;
    QTest::newRow("X display") << ""
                               << ":0" << true;
    QTest::newRow("no display (a scheduled run)") << ""
                                                  << "" << false;
}

void TstDunvale::boxOnlyWhereSomeoneSeesIt()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(bool, screen);
    const QByteArray oldPlatform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    const QByteArray oldWayland = qgetenv("WAYLAND_DISPLAY");
    // The environment is changed only around hasScreen and put back before the comparison, so a
    // failing row does not leave it changed for the next.
    qputenv("QT_QPA_PLATFORM", platform.toUtf8());
    qputenv("DISPLAY", display.toUtf8());
    qunsetenv("WAYLAND_DISPLAY");
    const bool seen = Dunvale::hasScreen();
    qputenv("QT_QPA_PLATFORM", oldPlatform);
    qputenv("DISPLAY", oldDisplay);
    qputenv("WAYLAND_DISPLAY", oldWayland);
    QCOMPARE(seen, screen);
}

void TstDunvale::theBoxIsARealWindow()
{
    // nullptr installs the Qt default, so a real QMessageBox is shown.
    UiSeam::install(nullptr);
    QString shown;
    // The zero timer fires inside the box's modal loop: it finds the box, records its title and
    // text, keeps a picture and presses Return to close it.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->windowTitle() + "|" + box->text();
        saveShot(box, "dunvale-refused.png");
        QTest::keyClick(box, Qt::Key_Return);
    });
    Dunvale::say(Dunvale::run({"SERVERUP"}), true);
    // The test seam goes back before the comparison, so cleanup finds the seam as init left it.
    UiSeam::install(&m_env->ui);
    // In the real box the two lines are joined by "\n".
    QCOMPARE(shown, QString("데이터 백업|서버 백업은 제작사 서버가 필요합니다. 이 컴퓨터에서는 할 수 "
                            "없습니다.\n자료는 백업되지 않았습니다. 하드 백업을 이용하세요."));
}

QTEST_MAIN(TstDunvale)
#include "tst_dunvale.moc"
