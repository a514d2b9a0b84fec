/*
 * Runs the built Ossmark.exe as a child process with different argument shapes and environments,
 * and checks its exit code, what it writes on stderr and the MDAC_Check / CHECK_VALUE setting it
 * leaves behind. runCheck starts the program from TestEnv::programDir(), waits up to 60 seconds
 * and collects the result. checkValue reads the setting through SettingsStore. Every test creates
 * a TestEnv before it runs the program and reads the setting.
 */
#include "settingsstore.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// When the program does not finish within the wait, runCheck returns this unchanged: exitCode -1,
// crashed false, err empty.
struct Run
{
    int exitCode = -1;
    bool crashed = false;
    QString err;
};

Run runCheck(const QStringList &args,
             const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(TestEnv::programDir() + "/Ossmark.exe", args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    // Any exit status other than a normal exit counts as a crash; exitCode is still copied from
    // QProcess.
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString checkValue()
{
    return SettingsStore::get("Taleno공통", "MDAC_Check", "CHECK_VALUE");
}

} // namespace

class TstOssmark : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void leavesAnExistingDatabaseAlone();
    void plainSqliteDoesNotPass();
    void unwritableSettingsFail();
};

// A single "<path>|<table>" argument passes with or without the leading blank, with a blank inside
// the path, or split into two arguments at that blank. A missing argument, a missing or empty
// table after "|", or a blank path must each give exit code 2.
void TstOssmark::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    const QString db = "/nowhere/DBS/dbmain.mdb";
    QTest::newRow("as the program passes it") << QStringList{" " + db + "|product"} << 0;
    QTest::newRow("without the blank") << QStringList{db + "|product"} << 0;
    QTest::newRow("blank in the path") << QStringList{" /a folder/DBS/dbmain.mdb|product"} << 0;
    QTest::newRow("split at the blank") << QStringList{"/a", "folder/DBS/dbmain.mdb|product"} << 0;
    QTest::newRow("no argument") << QStringList{} << 2;
    QTest::newRow("no table") << QStringList{" " + db} << 2;
    QTest::newRow("empty table") << QStringList{" " + db + "|"} << 2;
    QTest::newRow("no file") << QStringList{" |product"} << 2;
}

void TstOssmark::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    TestEnv env;
    const Run r = runCheck(args);
    QVERIFY(!r.crashed);
    QCOMPARE(r.exitCode, exitCode);
    // Only a passing run may leave "YES" behind; every failing row must leave the setting empty.
    QCOMPARE(checkValue(), exitCode == 0 ? QString("YES") : QString());
}

// An existing dbMain.mdb must keep its bytes, and the check must leave no other file in DBS.
void TstOssmark::leavesAnExistingDatabaseAlone()
{
    TestEnv env;
    QDir().mkpath(env.path("DBS"));
    QFile db(env.path("DBS/dbMain.mdb"));
    QVERIFY(db.open(QIODevice::WriteOnly));
    db.write("whatever the file holds");
    db.close();
    QCOMPARE(runCheck({" " + db.fileName() + "|product"}).exitCode, 0);
    QVERIFY(db.open(QIODevice::ReadOnly));
    QCOMPARE(db.readAll(), QByteArray("whatever the file holds"));
    QCOMPARE(QDir(env.path("DBS")).entryList(QDir::Files), QStringList{"dbMain.mdb"});
}

void TstOssmark::plainSqliteDoesNotPass()
{
    // The plain library in front of SQLCipher: the same calls, no encryption.
    QString plain;
    // The loop keeps the last folder that has the library, so a later entry in this list wins over
    // an earlier one.
    for (const QString &dir :
         QStringList{"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib64", "/usr/lib"})
        if (QFile::exists(dir + "/libsqlite3.so.0"))
            plain = dir + "/libsqlite3.so.0";
    if (plain.isEmpty())
        QSKIP("libsqlite3 is not installed");
    TestEnv env;
    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert("LD_PRELOAD", plain);
    const Run r = runCheck({" /nowhere/DBS/dbmain.mdb|product"}, penv);
    // With the unencrypted library loaded first, the run must crash or fail, and must not leave
    // "YES" behind.
    QVERIFY(r.crashed || r.exitCode != 0);
    QCOMPARE(checkValue(), QString());
}

void TstOssmark::unwritableSettingsFail()
{
    TestEnv env;
    // A folder made at the settings file's own path leaves the settings unwritable. The program
    // must then fail without crashing and explain why on stderr.
    QVERIFY(QDir().mkpath(env.settingsRoot() + "/Taleno공통.ini"));
    const Run r = runCheck({" /nowhere/DBS/dbmain.mdb|product"});
    QVERIFY(!r.crashed);
    QVERIFY(r.exitCode != 0);
    QVERIFY2(r.err.startsWith("Ossmark: "), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TstOssmark)
#include "tst_ossmark.moc"
