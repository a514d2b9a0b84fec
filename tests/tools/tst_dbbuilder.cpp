/*
 * Runs the built makedb tool against a fresh TestEnv folder and checks that it makes the main
 * database only when no file of that name exists in any letter case, leaving a user's file byte
 * for byte as it was. It also checks that a schema that fails part way leaves no file behind.
 * Helpers run the tool, hash a file and list a folder tree so each test compares the disk before
 * and after.
 */
#include "testenv.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// Gives makedb's exit code, or -1 when it cannot start, does not finish within 60 seconds or
// crashes; the key passed is the same as TestDb::kPassword.
int runMakedb(const QString &schema, const QString &target)
{
    QProcess p;
    p.start(TestEnv::buildDir() + "/buildtools/makedb", {schema, target, "qk3914"});
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// SHA-256 of the whole file; an unreadable file gives an empty array.
QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every file below folder, relative to it, sorted.
QStringList filesBelow(const QString &folder)
{
    QStringList out;
    QDir dir(folder);
    // Folders themselves are never listed, so an empty folder adds nothing, and a missing folder
    // gives an empty list; hidden folders are not entered, hidden files are listed.
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString &f : filesBelow(folder + "/" + sub))
            out << sub + "/" + f;
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden))
        out << f;
    out.sort();
    return out;
}

} // namespace

// The build step that makes the shipped database: it must never put a new, empty file in
// the place of the catalogue a user has typed in.
class TstDbBuilder : public QObject
{
    Q_OBJECT
private slots:
    void shippedFileIsMadeOnlyWhenMissing_data();
    void shippedFileIsMadeOnlyWhenMissing();
    void brokenSchemaLeavesNothing();
};

void TstDbBuilder::shippedFileIsMadeOnlyWhenMissing_data()
{
    // Each row names the user's file, if any, and the exact files expected below the program
    // folder after makedb.
    QTest::addColumn<QString>("existing"); // the user's file below the program folder, "" for none
    QTest::addColumn<QStringList>("after");
    QTest::newRow("missing") << "" << QStringList{"DBS/dbMain.mdb"};
    QTest::newRow("same name") << "DBS/dbMain.mdb" << QStringList{"DBS/dbMain.mdb"};
    // A user's DBS/dbmain.mdb must stop makedb from making DBS/dbMain.mdb beside it, so the
    // listing afterwards holds only the user's file.
    QTest::newRow("file in another case") << "DBS/dbmain.mdb" << QStringList{"DBS/dbmain.mdb"};
    QTest::newRow("folder in another case") << "dbs/dbMain.mdb" << QStringList{"dbs/dbMain.mdb"};
    QTest::newRow("both in another case") << "Dbs/DBMAIN.MDB" << QStringList{"Dbs/DBMAIN.MDB"};
}

void TstDbBuilder::shippedFileIsMadeOnlyWhenMissing()
{
    QFETCH(QString, existing);
    QFETCH(QStringList, after);
    TestEnv env;
    QByteArray before;
    if (!existing.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(env.path(existing)).absolutePath()));
        QFile f(env.path(existing));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a catalogue typed in by the user");
        f.close();
        before = digest(env.path(existing));
    }

    // makedb is expected to exit 0 both when it makes the file and when it leaves an existing one
    // alone.
    QCOMPARE(runMakedb(TestEnv::sourceDir() + "/db/schema.sql", env.path("DBS/dbMain.mdb")), 0);
    QCOMPARE(filesBelow(env.home()), after);
    if (existing.isEmpty()) {
        QFile made(env.path("DBS/dbMain.mdb"));
        QVERIFY(made.open(QIODevice::ReadOnly));
        QVERIFY(made.size() > 0);
        // A plain SQLite file begins with this 16-byte header, so any other start shows the file
        // was written keyed.
        QVERIFY(made.read(16) != QByteArray("SQLite format 3", 16)); // keyed, not in the clear
    } else {
        // The user's file must keep its content, not only its name.
        QCOMPARE(digest(env.path(existing)), before);
    }
}

void TstDbBuilder::brokenSchemaLeavesNothing()
{
    TestEnv env;
    const QString schema = env.path("broken.sql");
    QFile f(schema);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The first statement is valid and the second is not, so the run fails after a table was
    // already made; exit code 1 and an empty DBS listing show no partly built file is kept.
    f.write("CREATE TABLE product (a TEXT);\nCREATE TABL oops;\n");
    f.close();
    QCOMPARE(runMakedb(schema, env.path("DBS/dbMain.mdb")), 1);
    QCOMPARE(filesBelow(env.path("DBS")), QStringList{});
}

QTEST_GUILESS_MAIN(TstDbBuilder)
#include "tst_dbbuilder.moc"
