#include "moddb.h"
#include "settingsstore.h"
#include "testdb.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {

struct Run
{
    bool finished = false;
    int exitCode = -1;
    QString err;
};

QString get(const QString &app, const QString &section, const QString &key);

// Runs the built program until it ends. Start-up that reached a box would wait for a
// person: it is killed at the time limit, and the run counts as not finished.
Run runToEnd(const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(TestEnv::programDir() + "/Ondrix", {});
    Run r;
    r.finished = p.waitForFinished(60000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Starts the program and waits until start-up has opened the database and gone on to the
// main window (it writes the reinstall manager's AppID after the connection); the program
// is then still running, and is ended.
bool startsAndRuns(const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(TestEnv::programDir() + "/Ondrix", {});
    QElapsedTimer timer;
    timer.start();
    bool through = false;
    while (!through && p.state() != QProcess::NotRunning && timer.elapsed() < 60000) {
        p.waitForFinished(100);
        through = get("Velstra", "Config", "AppID") == "99";
    }
    const bool running = p.state() == QProcess::Running;
    p.kill();
    p.waitForFinished();
    return through && running;
}

QString get(const QString &app, const QString &section, const QString &key)
{
    return SettingsStore::get(app, section, key, "<none>");
}

} // namespace

class TstProgram : public QObject
{
    Q_OBJECT
private slots:
    void startsOnTheShippedDatabase();
    void startsOnItsOwnProgramFolder();
    void failedCheckEndsWithoutABox();
    void programFolderHoldsOnlyTheProgram();
};

void TstProgram::startsOnTheShippedDatabase()
{
    TestEnv env;
    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.remove("ONDRIX_HOME"); // the program folder is where the program lies
    penv.insert("QT_QPA_PLATFORM", "offscreen");
    const QString bin = TestEnv::programDir();
    QFile shipped(bin + "/DBS/dbMain.mdb");
    QVERIFY(shipped.exists());
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray before = shipped.readAll();
    shipped.close();

    QVERIFY(startsAndRuns(penv));
    QCOMPARE(get("Taleno공통", "MDAC_Check", "CHECK_VALUE"), QString("YES"));
    QCOMPARE(get("Ondrix", "Config", "AppPath"), bin);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QCOMPARE(shipped.readAll(), before);
}

void TstProgram::startsOnItsOwnProgramFolder()
{
    TestEnv env;
    QVERIFY(!TestDb::createShipped(env).isEmpty());
    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert("QT_QPA_PLATFORM", "offscreen");
    QVERIFY(startsAndRuns(penv));
    QCOMPARE(get("Ondrix", "Config", "AppPath"), env.home());
    QCOMPARE(get("Ondrix", "Config", "DB경로"), QString("<none>")); // read with its default, not written
}

void TstProgram::failedCheckEndsWithoutABox()
{
    TestEnv env;
    QVERIFY(!TestDb::createShipped(env).isEmpty());
    // The check tool cannot record its result.
    QVERIFY(QDir().mkpath(env.settingsRoot() + "/Taleno공통.ini"));
    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert("QT_QPA_PLATFORM", "offscreen");
    const Run r = runToEnd(penv);
    QVERIFY2(r.finished, "start-up stopped at a box");
    QCOMPARE(r.exitCode, 1);
    QStringList ours;
    for (const QString &line : r.err.split('\n'))
        if (line.startsWith("Ondrix: "))
            ours << line;
    QCOMPARE(ours.size(), 1);
    QCOMPARE(get("Velstra", "Config", "AppID"), QString("<none>"));
}

QTEST_GUILESS_MAIN(TstProgram)
// A copy of the program folder is the program: no tests, probes or build tools beside it.
void TstProgram::programFolderHoldsOnlyTheProgram()
{
    QDir bin(TestEnv::programDir());
    const QStringList entries = bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    const QStringList expected{"DBS", "Dunvale.EXE", "Image", "Ondrix", "Ossmark.exe"};
    QVERIFY2(entries == expected, qPrintable("program folder holds: " + entries.join(' ')));
    QCOMPARE(QDir(bin.filePath("Image")).entryList(QDir::Files, QDir::Name),
             QStringList({"loginbg.jpg", "mainbg.jpg"}));
    QCOMPARE(QDir(bin.filePath("DBS")).entryList(QDir::Files, QDir::Name),
             QStringList({"dbMain.mdb", "dbPost.mdb"}));
}

#include "tst_program.moc"
