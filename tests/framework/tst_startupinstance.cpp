// Start-up across real processes: this executable runs itself as the program
// ("--child"), with the scripted seam answering and reporting its boxes on standard output.
#include "filesizelimit.h"
#include "modmain.h"
#include "settingsstore.h"
#include "testdb.h"
#include "testenv.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <sys/time.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// The child: Main as the program runs it; each box as "BOX<TAB>title<TAB>text" with CR LF
// written as "|". With "hold" it then keeps running (and its lock) until stdin closes.
int runChild(int argc, char *argv[])
{
    // The child builds its own QApplication from the same arguments, so argv[1] is "--child" and
    // argv[2], if present, is the mode ("hold" or "full"). The seam and the window factory must
    // exist before Main runs.
    QApplication app(argc, argv);
    TestUiSeam ui;
    // Replacing CR LF with "|" keeps a multi-line box on one output line, since the parent splits
    // stdout on '\n'. The flush matters because stdout into a pipe is fully buffered: without it,
    // the parent would see nothing until the child exits.
    ui.onBox = [](const MessageRequest &r) {
        QString text = r.text;
        text.replace("\r\n", "|");
        std::printf("BOX\t%s\t%s\n", qPrintable(r.title), qPrintable(text));
        std::fflush(stdout);
    };
    // "full": no file of this process can grow, as on a full disk.
    std::unique_ptr<FileSizeLimit> full;
    // The limit object lives until runChild returns, so every file write in Main is capped at zero
    // bytes, including the lock file.
    if (argc > 2 && std::string(argv[2]) == "full")
        full = std::make_unique<FileSizeLimit>(0);
    // The program hands over its main window; any window stands in for it here.
    SetMainWindowFactory([]() -> QWidget * { return new QWidget; });
    // The parent's waitForResult loops until this "RESULT n" line appears. The number is the
    // integer value of StartupResult, which kRunning and kStopped are built from.
    const StartupResult result = Main();
    std::printf("RESULT %d\n", int(result));
    std::fflush(stdout);
    // In "hold" mode the child blocks on stdin until it reaches end of file. This keeps the
    // process alive, with whatever it holds, until finish() closes the parent's write channel.
    // Killing the child ends it in the same way.
    if (argc > 2 && std::string(argv[2]) == "hold") {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    }
    return 0;
}

// Holds one child process. The parent accumulates the child's output in out and err, because
// QProcess hands out only what it has read so far. lines() drops empty pieces, so a trailing
// newline adds no entry.
struct Child
{
    QProcess process;
    QStringList lines() const { return QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts); }
    QByteArray out;
    QByteArray err;
};

// Starts this same executable as the program. When hold is true, mode is ignored, because the
// child reads only one extra argument.
void startChild(Child &child, bool hold, const QString &mode = QString())
{
    QStringList args{"--child"};
    if (hold)
        args << "hold";
    else if (!mode.isEmpty())
        args << mode;
    child.process.start(QCoreApplication::applicationFilePath(), args);
    QVERIFY(child.process.waitForStarted());
}

// Waits for the child to report its result.
void waitForResult(Child &child)
{
    // Polls in 100 ms steps for up to 30 s, appending stdout each time, and stops as soon as
    // "RESULT" has arrived. On failure, the message shows everything the child printed.
    QElapsedTimer timer;
    timer.start();
    while (!child.out.contains("RESULT") && timer.elapsed() < 30000) {
        child.process.waitForReadyRead(100);
        child.out += child.process.readAllStandardOutput();
    }
    QVERIFY2(child.out.contains("RESULT"), child.out.constData());
}

void finish(Child &child)
{
    // Closing stdin ends a holding child's read loop; a child that is not holding has already
    // returned from Main. Reading the rest afterwards collects any output that arrived after
    // waitForResult stopped. NormalExit rules out a crash.
    child.process.closeWriteChannel();
    QVERIFY(child.process.waitForFinished(30000));
    child.out += child.process.readAllStandardOutput();
    child.err += child.process.readAllStandardError();
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
}

const QString kRunning = QString("RESULT %1").arg(int(StartupResult::Running));
const QString kStopped = QString("RESULT %1").arg(int(StartupResult::Stopped));
// The empty field between the two tabs is the box title, so the refusal is expected with no title.
const QString kRefused = "BOX\t\t이미 프로그램이 실행 중입니다.";

} // namespace

class TstStartupInstance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondCopyIsRefused_data();
    void secondCopyIsRefused();
    void crashedCopyDoesNotLockOut();
    void leftoverLockFileDoesNotLockOut_data();
    void leftoverLockFileDoesNotLockOut();
    void failedCheckEndsWithOneLine();
    void lockThatCannotBeMadeRefusesTheStart_data();
    void lockThatCannotBeMadeRefusesTheStart();

private:
    std::unique_ptr<TestEnv> m_env;
};

// Each test gets a fresh environment with the shipped database. The check setting is "YES" here;
// failedCheckEndsWithOneLine clears it to make the check run.
void TstStartupInstance::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(!TestDb::createShipped(*m_env).isEmpty());
    QVERIFY(SettingsStore::set("Taleno공통", "MDAC_Check", "CHECK_VALUE", "YES"));
}

void TstStartupInstance::cleanup()
{
    m_env.reset();
}

void TstStartupInstance::secondCopyIsRefused_data()
{
    QTest::addColumn<bool>("oldLock");
    QTest::addColumn<bool>("blankLock");
    QTest::newRow("fresh lock") << false << false;
    QTest::newRow("lock older than a minute") << true << false; // the first copy has simply run long
    // The lock's contents are gone, but the first copy still holds it.
    QTest::newRow("lock without its owner's name") << false << true;
}

void TstStartupInstance::secondCopyIsRefused()
{
    QFETCH(bool, oldLock);
    QFETCH(bool, blankLock);
    Child first;
    startChild(first, true);
    waitForResult(first);
    QCOMPARE(first.lines(), QStringList{kRunning});
    if (oldLock) {
        const QByteArray lock = QFile::encodeName(m_env->settingsRoot() + "/Ondrix.lock");
        // utimes takes access time, then modification time. Both are set an hour back, which makes
        // the lock look stale by age while its owner still runs.
        const struct timeval hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        QCOMPARE(utimes(lock.constData(), hourAgo), 0);
    }
    if (blankLock)
        QVERIFY(QFile(m_env->settingsRoot() + "/Ondrix.lock").resize(0));

    Child second;
    startChild(second, false);
    waitForResult(second);
    finish(second);
    // The second copy must raise exactly the refusal box and then stop, whichever row is run.
    QCOMPARE(second.lines(), (QStringList{kRefused, kStopped}));

    // The first copy is untouched and still running.
    QCOMPARE(first.process.state(), QProcess::Running);
    finish(first);
    QCOMPARE(first.lines(), QStringList{kRunning});
}

void TstStartupInstance::crashedCopyDoesNotLockOut()
{
    Child first;
    startChild(first, true);
    waitForResult(first);
    // kill() sends SIGKILL, so the child cannot remove its lock file. The check just below
    // confirms the file was left behind.
    first.process.kill();
    QVERIFY(first.process.waitForFinished());
    QVERIFY(QFile::exists(m_env->settingsRoot() + "/Ondrix.lock"));

    Child second;
    startChild(second, false);
    waitForResult(second);
    finish(second);
    // Starting normally after a crash shows that a leftover file whose owner is gone does not
    // count as a running copy.
    QCOMPARE(second.lines(), QStringList{kRunning});
}

void TstStartupInstance::leftoverLockFileDoesNotLockOut_data()
{
    QTest::addColumn<QByteArray>("contents");
    // A power cut soon after a start can leave the lock file without its contents.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a lock") << QByteArray("\x01\x02garbage");
}

void TstStartupInstance::leftoverLockFileDoesNotLockOut()
{
    QFETCH(QByteArray, contents);
    // The lock file is written before any child starts, so no process holds it and only its
    // contents differ between rows.
    QFile lock(m_env->settingsRoot() + "/Ondrix.lock");
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(contents);
    lock.close();

    Child child;
    startChild(child, false);
    waitForResult(child);
    finish(child);
    QCOMPARE(child.lines(), QStringList{kRunning});
}

void TstStartupInstance::lockThatCannotBeMadeRefusesTheStart_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("full disk") << true;
    QTest::newRow("settings folder under a file") << false;
}

void TstStartupInstance::lockThatCannotBeMadeRefusesTheStart()
{
    QFETCH(bool, fullDisk);
    // folder is what the box must name. For the full-disk row it stays the normal settings root;
    // otherwise it is a path under a plain file, where no folder can be created.
    QString folder = m_env->settingsRoot();
    Child child;
    if (!fullDisk) {
        const QString blocker = m_env->path("plain-file");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        folder = blocker + "/registry";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The environment override applies only to the child process, because it is set on the
        // QProcess. The test process keeps its own settings root.
        env.insert("ONDRIX_SETTINGS_ROOT", folder);
        child.process.setProcessEnvironment(env);
    }
    startChild(child, false, fullDisk ? "full" : QString());
    waitForResult(child);
    finish(child);
    const QStringList lines = child.lines();
    QCOMPARE(lines.size(), 2);
    // Exactly two lines are expected: an untitled box that starts with the cannot-create-lock
    // message and names the folder, followed by RESULT Stopped.
    QVERIFY2(lines[0].startsWith("BOX\t\t실행 잠금 파일을 만들 수 없어"), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(folder), qPrintable(lines[0]));
    QCOMPARE(lines[1], kStopped);
    // Even under the zero-byte limit, no empty lock file may be left at the normal settings root.
    QVERIFY(!QFile::exists(m_env->settingsRoot() + "/Ondrix.lock"));
}

void TstStartupInstance::failedCheckEndsWithOneLine()
{
    // The check has not passed before, and the scripted tool writes nothing.
    QVERIFY(SettingsStore::set("Taleno공통", "MDAC_Check", "CHECK_VALUE", ""));
    Child child;
    startChild(child, false);
    waitForResult(child);
    finish(child);
    QCOMPARE(child.lines(), QStringList{kStopped}); // no box
    // The child's stderr may carry other diagnostics, so only lines with the program's prefix are
    // counted. Exactly one must remain, and it must name the tool.
    QStringList ours;
    for (const QString &line : QString::fromUtf8(child.err).split('\n'))
        if (line.startsWith("Ondrix: "))
            ours << line;
    QCOMPARE(ours.size(), 1);
    QVERIFY2(ours.first().contains("Ossmark.exe"), qPrintable(ours.first()));
}

int main(int argc, char *argv[])
{
    // The child branch runs before the test's QApplication exists, so each process creates exactly
    // one application object.
    if (argc > 1 && std::string(argv[1]) == "--child")
        return runChild(argc, argv);
    QApplication app(argc, argv);
    TstStartupInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startupinstance.moc"
