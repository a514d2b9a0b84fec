/*
 * Tests DBConnect together with OpenRecordset, ExecuteSQL, GetDBValue and DBTerminate. The
 * database files come from TestDb or are built directly through the sqlite3 API, using
 * sqlite3_key_v2 for keyed ones. Failures show up in env.ui.boxes, the message requests recorded
 * for the test, whose title, icon and text must match exactly. A failed connect must also leave
 * the file's hash and the folder listing unchanged. It must leave no connection: a later query
 * returns -1 with an "MDB 오류" box.
 */
#include "moddb.h"
#include "testdb.h"
#include "testenv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives a fixed marker. The marker is 9 bytes long, so it never
    // equals a 32-byte SHA-256 digest.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A plain (unencrypted) database with a product table.
void makePlainDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    // A failing QCOMPARE returns only from this helper. Creating the table writes a real SQLite
    // header with no key.
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
             SQLITE_OK);
    QCOMPARE(
        sqlite3_exec(db, "CREATE TABLE product (prod_code INTEGER PRIMARY KEY)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close_v2(db);
}

} // namespace

class TstDbConnect : public QObject
{
    Q_OBJECT
private slots:
    void opensTheShippedFile();
    void failedConnection_data();
    void failedConnection();
    void emptyPasswordOpensAPlainFile();
    void readOnlyRefusesWrites();
    void secondConnectReplacesTheFirst();
};

void TstDbConnect::opensTheShippedFile()
{
    TestEnv env;
    const QString path = TestDb::createShipped(env);
    QVERIFY(!path.isEmpty());
    // A false third argument opens for writing. readOnlyRefusesWrites passes true and gets the
    // read-only refusal.
    QVERIFY(DBConnect(path, kDefaultDBPassword, false, false));
    QVERIFY(env.ui.boxes.isEmpty());
    Recordset rs;
    QCOMPARE(OpenRecordset(rs, "SELECT * FROM product"), 0);
    DBTerminate();

    // The file is really encrypted: no SQLite header, and it does not read without the key.
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // An unkeyed SQLite file starts with "SQLite format 3", so its absence shows the page bytes
    // are encrypted.
    QVERIFY(!raw.read(16).startsWith("SQLite format 3"));
    env.ui.clear();
    QVERIFY(!DBConnect(path, QString(), false, false));
}

void TstDbConnect::failedConnection_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");
    // The expected texts take the form "<SQLite result code> : <message>". Code 26 is SQLite's
    // not-a-database result.
    const QString notADb = "26 : file is encrypted or is not a database";
    QTest::newRow("wrong password") << "shipped"
                                    << "s3cret-wrong" << notADb;
    QTest::newRow("no password for an encrypted file") << "shipped"
                                                       << "" << notADb;
    // %file: the database file's path. The reason names the file and why it does not open.
    const QString cannotOpen = "14 : 데이터베이스 파일을 열 수 없습니다: %file (%1)";
    QTest::newRow("missing file") << "missing"
                                  << "qk3914" << cannotOpen.arg("파일이 없습니다");
    // SQLite opens a zero-length file as an empty database. The connect therefore fails only on
    // the missing product table.
    QTest::newRow("empty file") << "empty"
                                << "qk3914"
                                << "1 : no such table: product";
    QTest::newRow("text file") << "text"
                               << "qk3914" << notADb;
    QTest::newRow("plain database keyed") << "plain"
                                          << "qk3914" << notADb;
    QTest::newRow("no product table") << "noproduct"
                                      << "qk3914"
                                      << "1 : no such table: product";
    QTest::newRow("folder") << "folder"
                            << "qk3914" << cannotOpen.arg("파일이 아니라 폴더입니다");
    // A FIFO would hold the first read for good.
    QTest::newRow("FIFO") << "fifo"
                          << "qk3914" << cannotOpen.arg("일반 파일이 아닙니다");
    QTest::newRow("no read right") << "unreadable"
                                   << "qk3914" << cannotOpen.arg("읽기 권한이 없습니다");
}

void TstDbConnect::failedConnection()
{
    QFETCH(QString, kind);
    QFETCH(QString, password);
    QFETCH(QString, error);
    TestEnv env;
    QDir().mkpath(env.path("DBS"));
    const QString path = env.path("DBS/dbMain.mdb");
    // Root ignores permission bits, so this row cannot fail as intended under root.
    if (kind == "unreadable" && ::geteuid() == 0)
        QSKIP("root reads every file");
    if (kind == "shipped" || kind == "unreadable") {
        QVERIFY(TestDb::create(path));
        if (kind == "unreadable")
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    } else if (kind == "empty" || kind == "text") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == "text")
            f.write("this is not a database, just some text that is long enough to look at\n");
    } else if (kind == "plain") {
        makePlainDatabase(path);
    } else if (kind == "noproduct") {
        const QString schema = env.path("other.sql");
        QFile f(schema);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("CREATE TABLE options (optname TEXT, optvalue TEXT);");
        f.close();
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                 SQLITE_OK);
        // The key matches the rows' password, so opening succeeds and only the missing product
        // table fails the connect.
        QCOMPARE(sqlite3_key_v2(db, "main", "qk3914", 6), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE options (optname TEXT)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close_v2(db);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    // A FIFO would block the read inside fileHash, and an unreadable file cannot be hashed, so
    // both skip the hash comparison.
    const bool file = kind != "fifo" && kind != "unreadable";
    const QByteArray before = file ? fileHash(path) : QByteArray();
    // This listing catches any journal or new database file that a failed connect might create.
    const QStringList filesBefore = QDir(env.path("DBS")).entryList(QDir::Files);

    QVERIFY(!DBConnect(path, password, false, false));

    QCOMPARE(env.ui.boxes.size(), 1);
    const MessageRequest box = env.ui.boxes.first().request;
    QCOMPARE(box.title, QString("오류"));
    QCOMPARE(box.icon, MsgIcon::Warning);
    // replace changes error in place and puts in the path in native form.
    QCOMPARE(box.text, "DB 연결 실패\r\n" + error.replace("%file", QDir::toNativeSeparators(path)));
    // The password must never appear in the message.
    QVERIFY(password.isEmpty() || !box.text.contains(password));
    // Nothing is written: the file is as it was, and no file (journal, new database) appeared.
    if (file)
        QCOMPARE(fileHash(path), before);
    QCOMPARE(QDir(env.path("DBS")).entryList(QDir::Files), filesBefore);

    // No connection is left behind.
    env.ui.clear();
    Recordset rs;
    // A query after the failure must find no open connection.
    QCOMPARE(OpenRecordset(rs, "SELECT 1"), -1);
    QCOMPARE(env.ui.boxes.first().request.title, QString("MDB 오류"));
}

void TstDbConnect::emptyPasswordOpensAPlainFile()
{
    TestEnv env;
    const QString path = env.path("plain.db");
    makePlainDatabase(path);
    QVERIFY(DBConnect(path, QString(), false, false));
    QVERIFY(env.ui.boxes.isEmpty());
    // The insert shows the plain file was opened writable.
    QVERIFY(ExecuteSQL("INSERT INTO product (prod_code) VALUES (7)").ok);
    DBTerminate();
}

void TstDbConnect::readOnlyRefusesWrites()
{
    TestEnv env;
    const QString path = TestDb::createShipped(env);
    QVERIFY(DBConnect(path, kDefaultDBPassword, true, false));
    const QByteArray before = fileHash(path);
    const SqlResult r =
        ExecuteSQL("INSERT INTO product (prod_admincode, prod_name) VALUES (?, ?)", {"A1", "n"});
    // In read-only mode the insert fails and reports 0 rows. The single box has no icon, and the
    // file hash is unchanged after DBTerminate.
    QVERIFY(!r.ok);
    QCOMPARE(r.rows, 0);
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes.first().request.text,
             QString("읽기전용으로 DB가 열렸기 때문에 쓰기를 할 수 없습니다."));
    QCOMPARE(env.ui.boxes.first().request.icon, MsgIcon::None);
    DBTerminate();
    QCOMPARE(fileHash(path), before);
}

void TstDbConnect::secondConnectReplacesTheFirst()
{
    TestEnv env;
    const QString first = TestDb::createShipped(env);
    const QString second = env.path("second.mdb");
    QVERIFY(TestDb::create(second));
    QVERIFY(DBConnect(first, kDefaultDBPassword, false, false));
    // The second connect replaces the first, so the insert goes into second.mdb. Reopening the
    // first file then finds no rows in options.
    QVERIFY(DBConnect(second, kDefaultDBPassword, false, false));
    QVERIFY(ExecuteSQL("INSERT INTO options (optname, optvalue) VALUES ('where', 'second')").ok);
    DBTerminate();
    QVERIFY(DBConnect(first, kDefaultDBPassword, false, false));
    QCOMPARE(GetDBValue("SELECT COUNT(*) FROM options").toInt(), 0);
    DBTerminate();
}

QTEST_MAIN(TstDbConnect)
#include "tst_dbconnect.moc"
