// Every program of the project under a file-size limit (ulimit -f), started as a shell starts
// it: SIGXFSZ at its default, which kills a process whose write goes past the limit. Each one
// must end by itself and say why, and leave no half-written file.
#include "settingsstore.h"
#include "testdb.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

struct Run
{
    bool crashed = true;
    int exitCode = -1;
    QString err;
};

Run runLimited(const QString &program, const QStringList &args, rlim_t limit)
{
    QProcess p;
    p.setChildProcessModifier([limit] {
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit r;
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &r);
    });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen"); // no box waits for a person
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = "did not end";
        return r;
    }
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = r.crashed ? -p.exitCode() : p.exitCode(); // a signal's number, negated
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QStringList everything(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TstSizeLimit : public QObject
{
    Q_OBJECT
private slots:
    void programsEndWithTheirReason_data();
    void programsEndWithTheirReason();
};

void TstSizeLimit::programsEndWithTheirReason_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // a part of what it writes on stderr
    QTest::newRow("Dunvale.EXE") << "Dunvale.EXE" << 1
                                 << "데이터를 백업하지 못했습니다. 디스크 공간이 부족합니다.";
    QTest::newRow("Ossmark.exe") << "Ossmark.exe" << 1 << "Ossmark: cannot write a keyed file";
    QTest::newRow("Ondrix, through its check") << "Ondrix" << 1 << "시작 점검을 통과하지 못했습니다";
    QTest::newRow("Velstra.exe") << "Velstra.exe" << 1 << "Velstra: cannot write";
    QTest::newRow("makedb") << "makedb" << 1 << "makedb: ";
    QTest::newRow("makepictures") << "makepictures" << 1 << "makepictures: cannot write the pictures";
}

void TstSizeLimit::programsEndWithTheirReason()
{
    QFETCH(QString, program);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    TestEnv env;
    // Where the run writes: nothing may be left there but what was there before.
    QString output = env.path("out");
    QVERIFY(QDir().mkpath(output));
    QString path;
    QStringList args;
    // Small enough that each program's first real write goes past it, large enough for the
    // start-up's lock file.
    rlim_t limit = 1024;
    if (program == "Dunvale.EXE") {
        QVERIFY(!TestDb::createShipped(env).isEmpty());
        QVERIFY(SettingsStore::set("Backup", "DB경로", "경로", env.path("DBS") + "/"));
        QVERIFY(QDir().mkpath(env.path("DBS/Backup")));
        output = env.path("DBS/Backup");
        path = TestEnv::programDir() + "/" + program;
    } else if (program == "Ossmark.exe" || program == "Ondrix") {
        path = TestEnv::programDir() + "/" + program;
        args =
            program == "Ondrix" ? QStringList() : QStringList{" " + env.path("DBS/dbmain.mdb") + "|product"};
        output = env.settingsRoot();
        // The check's keyed file goes to the temporary folder: this one.
        qputenv("TMPDIR", QFile::encodeName(env.path("out")));
    } else if (program == "Velstra.exe") {
        // A copy of its own, so that its log lands here and not in the build.
        path = output + "/" + program;
        QVERIFY(QFile::copy(TestEnv::buildDir() + "/reinstall/" + program, path));
        limit = 0;
    } else if (program == "makedb") {
        path = TestEnv::buildDir() + "/buildtools/makedb";
        args = QStringList{TestEnv::sourceDir() + "/db/schema.sql", output + "/dbMain.mdb", "qk3914"};
    } else {
        path = TestEnv::buildDir() + "/buildtools/makepictures";
        args = QStringList{output};
    }
    const QStringList before = everything(output);
    const Run run = runLimited(path, args, limit);
    qunsetenv("TMPDIR");
    QVERIFY2(!run.crashed, qPrintable(QString("killed by signal %1 %2").arg(-run.exitCode).arg(run.err)));
    QCOMPARE(run.exitCode, exitCode);
    QString err = run.err;
    err.replace("\r\n", " ");
    QVERIFY2(err.contains(said), qPrintable(err));
    if (program == "Velstra.exe") {
        QCOMPARE(QFileInfo(output + "/Velstra.log").size(), 0); // opened, never written
        QFile::remove(output + "/Velstra.log");
    }
    QCOMPARE(everything(output), before);
    if (program == "Ondrix" || program == "Ossmark.exe") {
        QVERIFY(SettingsStore::get("Taleno공통", "MDAC_Check", "CHECK_VALUE").isEmpty());
        // Nothing of the check's keyed file (Qt makes its runtime folder there when it has none).
        QCOMPARE(everything(env.path("out")).filter(QRegularExpression("^(?!runtime-)")), QStringList());
    }
}

QTEST_MAIN(TstSizeLimit)
#include "tst_sizelimit.moc"
