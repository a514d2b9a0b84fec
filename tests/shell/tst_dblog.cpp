/*
 * Tests the SQL log: the hex form each line is written in, what a logged command leaves in the
 * day's log file, and how a log or error log that cannot be written is reported. logLines reads
 * today's log file from the test environment and splits it on CR LF, and decodeLog turns each hex
 * line back into text through the CP949 decoder. Each test builds its own environment and database
 * and calls DBTerminate before the log is read back.
 */
#include "cp949.h"
#include "globals.h"
#include "moddb.h"
#include "sqllog.h"
#include "testdb.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Reverses HexEncodeLog: "000X" was a one-digit code, "XY00" a two-digit one, and a
// double-byte code has a lead byte of 0x81 or more.
QString decodeLog(const QString &hex)
{
    QByteArray bytes;
    for (int i = 0; i + 4 <= hex.size(); i += 4) {
        // Each four-digit group holds its two digit pairs swapped, so they are swapped back first,
        // e.g. "0041" becomes "4100".
        const QString padded = hex.mid(i + 2, 2) + hex.mid(i, 2);
        const uint high = padded.left(2).toUInt(nullptr, 16);
        // A group that now starts with "000" is a one-digit code, e.g. "0900" becomes "0009", a
        // tab.
        if (padded.startsWith("000")) {
            bytes.append(char(padded.mid(3).toUInt(nullptr, 16)));
        } else if (high < 0x80) {
            // Below 0x80 the first pair is a single byte and the second pair is ignored.
            bytes.append(char(high));
        } else {
            bytes.append(char(high));
            bytes.append(char(padded.mid(2).toUInt(nullptr, 16)));
        }
    }
    return Cp949::decode(bytes);
}

QStringList logLines(const TestEnv &env)
{
    // The file name carries today's date as yyMMdd.
    QFile f(env.path("SQLLog_" + QDate::currentDate().toString("yyMMdd") + ".dat"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    // Content that does not end in CR LF yields a marker line, so any comparison fails and shows
    // why.
    if (!all.isEmpty() && !all.endsWith("\r\n"))
        return {"<no CR LF at the end>"};
    QStringList lines = QString::fromLatin1(all).split("\r\n");
    // The split leaves an empty string after the final CR LF; dropping it also turns an empty file
    // into an empty list.
    lines.removeLast();
    return lines;
}

} // namespace

class TstDbLog : public QObject
{
    Q_OBJECT
private slots:
    void hexForm_data();
    void hexForm();
    void logLineHoldsTheStatementOnly();
    void failedCommandsAndReRaise();
    void unwritableLogSaysSo_data();
    void unwritableLogSaysSo();
    void fullErrorLogSaysSo();
};

void TstDbLog::hexForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    QTest::newRow("letter") << "A"
                            << "0041";
    QTest::newRow("tab") << "\t"
                         << "0900";
    QTest::newRow("hangul") << "가"
                            << "A1B0";
    QTest::newRow("mixed") << "A가\t;"
                           << "0041A1B00900003B";
    // A character outside the code page encodes as one group, "003F", even though it is two UTF-16
    // units in the QString.
    QTest::newRow("not in the code page") << QString::fromUcs4(U"\U0001F600") << "003F";
    QTest::newRow("backslash stays") << "\\"
                                     << "005C";
    QTest::newRow("empty") << ""
                           << "";
}

void TstDbLog::hexForm()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QCOMPARE(HexEncodeLog(text), hex);
}

void TstDbLog::logLineHoldsTheStatementOnly()
{
    TestEnv env;
    gAppName = "Ondrix";
    const QString password = "pw-not-in-log";
    const QString path = env.path("DBS/dbMain.mdb");
    QVERIFY(TestDb::create(path, password));
    QVERIFY(DBConnect(path, password, false, true));
    const QString command = "INSERT INTO product (prod_admincode, prod_name) VALUES (?, ?)";
    QVERIFY(ExecuteSQL(command, {"CODE-77", "비밀 상품"}).ok);
    DBTerminate();

    const QStringList lines = logLines(env);
    QCOMPARE(lines.size(), 1);
    // A line has four hex digits per character: the command plus 14 more, namely twelve digits, a
    // tab and the closing semicolon.
    QCOMPARE(lines[0].size(), 4 * (command.size() + 14));
    const QString line = decodeLog(lines[0]);
    QVERIFY2(QRegularExpression("^\\d{12}\t").match(line).hasMatch(), qPrintable(line));
    // Past the twelve digits and the tab there is only the command text with a semicolon, not its
    // bound values.
    QCOMPARE(line.mid(13), command + ";");
    QVERIFY(!line.contains("CODE-77"));
    QVERIFY(!line.contains(password));
}

void TstDbLog::failedCommandsAndReRaise()
{
    TestEnv env;
    const QString path = TestDb::createShipped(env);
    QVERIFY(DBConnect(path, kDefaultDBPassword, false, true));
    // A failed command is logged too, unless the caller takes the error over at once.
    QVERIFY(!ExecuteSQL("DELETE FROM nothere", {}, true).ok);
    QVERIFY(!ExecuteSQL("DELETE FROM reraised", {}, true, true).ok);
    DBTerminate();
    const QStringList lines = logLines(env);
    // Only the first command is in the log; the one with the error taken over is not.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(decodeLog(lines[0]).mid(13), QString("DELETE FROM nothere;"));
}

void TstDbLog::unwritableLogSaysSo_data()
{
    QTest::addColumn<bool>("fullDisk");
    // A folder where the log file should be: the file cannot be opened (even as root).
    QTest::newRow("folder in the way") << false;
    // The log on /dev/full: the open and Qt's buffered write succeed, the flush fails.
    QTest::newRow("full disk") << true;
}

void TstDbLog::unwritableLogSaysSo()
{
    QFETCH(bool, fullDisk);
    TestEnv env;
    gAppName = "Ondrix";
    const QString path = TestDb::createShipped(env);
    const QString log = env.path("SQLLog_" + QDate::currentDate().toString("yyMMdd") + ".dat");
    if (fullDisk)
        QVERIFY(QFile::link("/dev/full", log));
    else
        QVERIFY(QDir().mkpath(log));
    QVERIFY(DBConnect(path, kDefaultDBPassword, false, true));
    const SqlResult r = ExecuteSQL("INSERT INTO options (optname, optvalue) VALUES ('a', 'b')");
    DBTerminate();
    // The command ran; the log failure is said, not swallowed.
    QVERIFY(r.ok);
    QCOMPARE(r.rows, 1);
    // The command succeeded with 1 row, yet error 75 is set and a box is shown for the log.
    QCOMPARE(r.error.number, 75);
    QCOMPARE(env.ui.boxes.size(), 1);
    QVERIFY2(env.ui.boxes.first().request.text.startsWith("Error 75: SQL 기록 파일을 쓸 수 없습니다: "),
             qPrintable(env.ui.boxes.first().request.text));
}

void TstDbLog::fullErrorLogSaysSo()
{
    TestEnv env;
    const QString path = TestDb::createShipped(env);
    QVERIFY(DBConnect(path, kDefaultDBPassword, false, false));
    QFile errorLog("/dev/full");
    QVERIFY(errorLog.open(QIODevice::WriteOnly));
    // The error log is opened on /dev/full, where opening works but the written line cannot be
    // stored.
    QVERIFY(!ExecuteSQL("DELETE FROM nothere", {}, false, false, &errorLog).ok);
    DBTerminate();
    // The command's own error, then the log that could not take it.
    QCOMPARE(env.ui.boxes.size(), 2);
    QVERIFY2(env.ui.boxes[1].request.text.startsWith("Error 75: 오류 기록 파일을 쓸 수 없습니다"),
             qPrintable(env.ui.boxes[1].request.text));
}

QTEST_MAIN(TstDbLog)
#include "tst_dblog.moc"
