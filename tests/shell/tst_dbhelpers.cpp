/*
 * Exercises the database helper layer against a freshly created shipped database: reading
 * recordsets, running commands, single-value and per-record queries, auto-numbers, stored options,
 * generated codes and quoting. init builds a TestEnv, sets the application name and connects, and
 * cleanup disconnects and drops the environment, so no rows carry over from one test to the next.
 * Message boxes never reach the screen: the TestEnv records each request in ui.boxes, and the
 * tests count and read those requests to see which failures are shown to the user and which are
 * handed back to the caller. Rows go in through addProduct, which itself binds its values through
 * ExecuteSQL.
 */
#include "dbconnection.h"
#include "globals.h"
#include "moddb.h"
#include "testdb.h"
#include "testenv.h"

#include <QBuffer>
#include <QtTest>
#include <memory>

class TstDbHelpers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void recordsetReadsForward();
    void failedQueryBox_data();
    void failedQueryBox();
    void executeCountsChangedRows();
    void failedCommand_data();
    void failedCommand();
    void valuesNeverBecomeSql();
    void dbValue();
    void recordsOneByOne_data();
    void recordsOneByOne();
    void identityOfTheLastInsert();
    void optionValue();
    void optionValueOnAFailedQuery();
    void nextCode_data();
    void nextCode();
    void nextCodeWithFullPrefixAsksNothing();
    void sqlQuote_data();
    void sqlQuote();

private:
    // Inserts one product with the in-price bound as the text "1500" and the out-price as the
    // integer 2000. A failed check returns only from this helper, but QtTest still marks the
    // running test as failed.
    void addProduct(const QString &admincode, const QString &name = "n",
                    const QVariant &barcode = QVariant());
    // Owns one test's environment: init makes a new one and cleanup resets it after the connection
    // is closed.
    std::unique_ptr<TestEnv> m_env;
};

void TstDbHelpers::init()
{
    m_env = std::make_unique<TestEnv>();
    // The failed-command and next-code boxes take this name as their title, and the tests compare
    // against it.
    gAppName = "Ondrix";
    const QString path = TestDb::createShipped(*m_env);
    QVERIFY(!path.isEmpty());
    QVERIFY(DBConnect(path, kDefaultDBPassword, false, false));
}

void TstDbHelpers::cleanup()
{
    // The connection is closed before the environment that the database was created in is reset.
    DBTerminate();
    m_env.reset();
}

void TstDbHelpers::addProduct(const QString &admincode, const QString &name, const QVariant &barcode)
{
    const SqlResult r =
        ExecuteSQL("INSERT INTO product (prod_admincode, prod_name, prod_barcode, prod_inprice, "
                   "prod_outprice) VALUES (?, ?, ?, ?, ?)",
                   {admincode, name, barcode, "1500", 2000});
    QVERIFY2(r.ok, qPrintable(r.error.description));
    QCOMPARE(r.rows, 1);
}

void TstDbHelpers::recordsetReadsForward()
{
    addProduct("A1", "하나");
    addProduct("A2", "둘", "8801234567890");
    Recordset rs;
    // OpenRecordset returns the number of records, here 2, because neither name equals the filter
    // value.
    QCOMPARE(
        OpenRecordset(rs,
                      "SELECT prod_code, prod_admincode, prod_name, prod_barcode, prod_inprice FROM product "
                      "WHERE prod_name <> ? ORDER BY prod_code",
                      {"없음"}),
        2);
    QVERIFY(rs.isOpen());
    QCOMPARE(rs.fieldCount(), 5);
    QCOMPARE(rs.fieldName(1), QString("prod_admincode"));
    QVERIFY(!rs.isEof());
    // Field lookup by name ignores case.
    QCOMPARE(rs.field("PROD_ADMINCODE").toString(), QString("A1"));
    QCOMPARE(rs.field(2).toString(), QString("하나"));
    // The first product was inserted with a null QVariant barcode, which reads back as an invalid
    // QVariant.
    QVERIFY(!rs.field("prod_barcode").isValid());                   // Null
    QCOMPARE(rs.field("prod_inprice").toString(), QString("1500")); // a number, not "1500.0"
    rs.moveNext();
    QCOMPARE(rs.field("prod_barcode").toString(), QString("8801234567890"));
    rs.moveNext();
    QVERIFY(rs.isEof());
    // Past the last record a field read gives an invalid QVariant, not the last row's value.
    QVERIFY(!rs.field(0).isValid());
    QVERIFY(!rs.field("no such field").isValid());
    CloseRecordset(rs);
    QVERIFY(!rs.isOpen());
    // Closing resets the record count to 0.
    QCOMPARE(rs.recordCount(), 0);
    QVERIFY(m_env->ui.boxes.isEmpty());
}

// Each row gives a query, whether to stay connected, the first line of the expected box text and
// the box title. The "not connected" and "no such table" rows get their own wording and title; the
// other engine errors pass the engine's message through with the title "ERROR".
void TstDbHelpers::failedQueryBox_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("title");
    QTest::newRow("not connected") << "SELECT * FROM product" << false
                                   << "Data Base MDB가 선언되지 않았습니다."
                                   << "MDB 오류";
    QTest::newRow("no such table") << "SELECT * FROM nothere" << true
                                   << "Jet Data Base Engine의 식을 확인하세요."
                                   << "Query";
    QTest::newRow("syntax") << "SELEC prod_code FROM product" << true << "near \"SELEC\": syntax error"
                            << "ERROR";
    QTest::newRow("no such column") << "SELECT nothere FROM product" << true << "no such column: nothere"
                                    << "ERROR";
    QTest::newRow("two statements") << "SELECT 1; DELETE FROM product" << true
                                    << "more than one SQL statement"
                                    << "ERROR";
}

void TstDbHelpers::failedQueryBox()
{
    QFETCH(QString, query);
    QFETCH(bool, connected);
    QFETCH(QString, firstLine);
    QFETCH(QString, title);
    addProduct("A1");
    // Disconnecting after the insert makes the query fail because there is no connection.
    if (!connected)
        DBTerminate();
    Recordset rs;
    // A failure returns -1, which tells it apart from a query that found 0 records.
    QCOMPARE(OpenRecordset(rs, query), -1);
    QVERIFY(!rs.isOpen());
    QCOMPARE(m_env->ui.boxes.size(), 1);
    const MessageRequest box = m_env->ui.boxes.first().request;
    // The text is the first line, a lone CR and then the query, e.g. "near \"SELEC\": syntax
    // error\rSELEC prod_code FROM product" for the syntax row.
    QCOMPARE(box.text, firstLine + "\r" + query);
    QCOMPARE(box.title, title);
    QCOMPARE(box.icon, MsgIcon::Information);
    if (connected) {
        // The error does not linger: the next query runs.
        QCOMPARE(OpenRecordset(rs, "SELECT * FROM product"), 1);
        // The box count stays at 1, so the second query showed nothing.
        QCOMPARE(m_env->ui.boxes.size(), 1);
    }
}

void TstDbHelpers::executeCountsChangedRows()
{
    addProduct("A1");
    addProduct("A2");
    addProduct("B1");
    // The pattern "a%" matches both A1 and A2 but not B1, so 2 rows change.
    SqlResult r = ExecuteSQL("UPDATE product SET prod_stand = ? WHERE prod_admincode LIKE ?", {"10kg", "a%"});
    QVERIFY(r.ok);
    QCOMPARE(r.rows, 2);
    // A statement that changes nothing counts 0, not the previous statement's 2.
    r = ExecuteSQL("SELECT COUNT(*) FROM product");
    QVERIFY(r.ok);
    QCOMPARE(r.rows, 0);
    // No product has code 999; changing nothing is still a success, with ok true and 0 rows.
    r = ExecuteSQL("UPDATE product SET prod_stand = ? WHERE prod_code = ?", {"x", 999});
    QVERIFY(r.ok);
    QCOMPARE(r.rows, 0);
    r = ExecuteSQL("DELETE FROM product WHERE prod_admincode = ?", {"b1"}); // codes ignore case
    QCOMPARE(r.rows, 1);
    QVERIFY(m_env->ui.boxes.isEmpty());
}

// Each row gives a command, its bound values and the expected box text in the form "Error
// <number>: <description>". The duplicate row binds "a1" against the existing "A1", so the unique
// check on the code ignores case. The empty-price row shows that an empty text for the in-price
// breaks a CHECK constraint.
void TstDbHelpers::failedCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("text");
    QTest::newRow("duplicate code") << "INSERT INTO product (prod_admincode, prod_name) VALUES (?, ?)"
                                    << QVariantList{"a1", "n"}
                                    << "Error 19: UNIQUE constraint failed: product.prod_admincode";
    QTest::newRow("empty price")
        << "INSERT INTO product (prod_admincode, prod_name, prod_inprice) VALUES (?, ?, ?)"
        << QVariantList{"Z9", "n", ""} << "Error 19: CHECK constraint failed: product";
    QTest::newRow("no such table") << "DELETE FROM nothere" << QVariantList{}
                                   << "Error 3011: no such table: nothere";
    QTest::newRow("missing parameter") << "DELETE FROM product WHERE prod_code = ?" << QVariantList{}
                                       << "Error 25: 0 parameters given, 1 expected";
}

void TstDbHelpers::failedCommand()
{
    QFETCH(QString, command);
    QFETCH(QVariantList, params);
    QFETCH(QString, text);
    addProduct("A1");

    SqlResult r = ExecuteSQL(command, params);
    QVERIFY(!r.ok);
    // A failed command counts 0 changed rows.
    QCOMPARE(r.rows, 0);
    QCOMPARE(m_env->ui.boxes.size(), 1);
    QCOMPARE(m_env->ui.boxes.first().request.text, text);
    QCOMPARE(m_env->ui.boxes.first().request.title, QString("Ondrix"));
    // Unlike the failed-query boxes, which use the Information icon, these boxes carry no icon.
    QCOMPARE(m_env->ui.boxes.first().request.icon, MsgIcon::None);

    // Without a box, with the error handed back and a line in the error log.
    m_env->ui.clear();
    QBuffer log;
    log.open(QIODevice::WriteOnly);
    // With both flags set and a log device, no box appears; the number and description come back
    // in r.error and are joined into the same text the box would have shown.
    r = ExecuteSQL(command, params, true, true, &log);
    QVERIFY(!r.ok);
    QVERIFY(m_env->ui.boxes.isEmpty());
    QCOMPARE("Error " + QString::number(r.error.number) + ": " + r.error.description, text);
    // The error-log line is "0", a tab, the description, a tab, the command, then CR LF.
    QCOMPARE(QString::fromUtf8(log.data()), "0\t" + r.error.description + "\t" + command + "\r\n");
    // None of the failing commands changed the table: only the product from addProduct remains.
    QCOMPARE(GetDBValue("SELECT COUNT(*) FROM product").toInt(), 1);
}

void TstDbHelpers::valuesNeverBecomeSql()
{
    // The bound text holds quotes, a semicolon and a comment marker, and is stored exactly as
    // given.
    const QString nasty = "O'Brien'); DROP TABLE product; --";
    addProduct(nasty, "");
    QCOMPARE(GetDBValue("SELECT prod_admincode FROM product").toString(), nasty);
    // An empty text stays a text, not Null.
    QCOMPARE(GetDBValue("SELECT COUNT(*) FROM product WHERE prod_name = ''").toInt(), 1);
    // Only one statement runs per call, and a second one makes the whole command fail.
    const SqlResult r = ExecuteSQL("DELETE FROM product; DROP TABLE product", {}, true);
    // The first DELETE did not run either, which the count of 1 below confirms.
    QVERIFY(!r.ok);
    QCOMPARE(GetDBValue("SELECT COUNT(*) FROM product").toInt(), 1);
}

void TstDbHelpers::dbValue()
{
    // GetDBValue returns the first column of the first row, and "" where there is no row or the
    // value is Null.
    addProduct("A1", "n", QVariant());
    addProduct("A2", "m", "880");
    QCOMPARE(GetDBValue("SELECT COUNT(*) FROM product").toInt(), 2);
    QCOMPARE(GetDBValue("SELECT prod_name FROM product WHERE prod_admincode = ?", {"A2"}).toString(),
             QString("m"));
    QCOMPARE(GetDBValue("SELECT prod_name FROM product WHERE prod_admincode = ?", {"none"}),
             QVariant(QString("")));
    QCOMPARE(GetDBValue("SELECT prod_barcode FROM product WHERE prod_admincode = ?", {"A1"}),
             QVariant(QString("")));
    DbError error;
    // With a DbError pointer the failure comes back through it, here number 3011, and no box is
    // shown.
    QCOMPARE(GetDBValue("SELECT x FROM nothere", {}, &error), QVariant(QString("")));
    QCOMPARE(error.number, 3011);
    QVERIFY(m_env->ui.boxes.isEmpty()); // left to the caller
}

// Each row binds one value and gives the text that DbRecord::text makes of it. Integers keep all
// 64 bits; a whole real such as 1500.0 prints as "1500"; reals never use an exponent, so 1e20
// gives twenty zeros after the 1 and 1.5e-7 gives "0.00000015"; Null and empty text both give "";
// bytes are read as UTF-8 text.
void TstDbHelpers::recordsOneByOne_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole number") << QVariant(qlonglong(9223372036854775807)) << "9223372036854775807";
    QTest::newRow("negative number") << QVariant(qlonglong(-1500)) << "-1500";
    QTest::newRow("whole real") << QVariant(1500.0) << "1500";
    QTest::newRow("real") << QVariant(0.1) << "0.1";
    QTest::newRow("large real, no exponent") << QVariant(1e20) << "100000000000000000000";
    QTest::newRow("small real, no exponent") << QVariant(1.5e-7) << "0.00000015";
    QTest::newRow("text") << QVariant(QString("사과 주스")) << "사과 주스";
    QTest::newRow("empty text") << QVariant(QString("")) << "";
    QTest::newRow("Null") << QVariant() << "";
    QTest::newRow("bytes") << QVariant(QString("배즙").toUtf8()) << "배즙";
}

void TstDbHelpers::recordsOneByOne()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QStringList texts;
    QVariantList values;
    // The query yields two rows of one column, the bound value and then 'next'. Each row's
    // callback reads column 0 and the missing column 1, so texts gets four entries and values two.
    const DbError error = ForEachRecord("SELECT ? UNION ALL SELECT 'next'", {value}, [&](const DbRecord &r) {
        texts << r.text(0) << r.text(1); // a field past the end is ""
        values << r.value(0);
    });
    // A DbError tests false when nothing failed.
    QVERIFY(!error);
    QCOMPARE(texts, QStringList({text, "", "next", ""}));
    // value(0) compares equal to the bound QVariant even where text(0) reformats it.
    QCOMPARE(values, QVariantList({value, QString("next")}));
}

void TstDbHelpers::identityOfTheLastInsert()
{
    addProduct("A1");
    // The first number depends on the shipped database, so only the steps from it are checked.
    const qint64 first = GetIdentity();
    addProduct("A2");
    QCOMPARE(GetIdentity(), first + 1);
    QCOMPARE(GetDBValue("SELECT prod_code FROM product WHERE prod_admincode = 'A2'").toLongLong(), first + 1);
    // An auto-number is not handed out again after a delete.
    QCOMPARE(ExecuteSQL("DELETE FROM product WHERE prod_code = ?", {first + 1}).rows, 1);
    addProduct("A3");
    QCOMPARE(GetIdentity(), first + 2);
}

// A missing option is stored with the default and the default is returned; after that, the stored
// value wins over any later default, even an empty one. Names and values with apostrophes are
// stored and matched as given.
void TstDbHelpers::optionValue()
{
    QCOMPARE(GetOptionValue("PageSize", "A4"), QString("A4"));
    QCOMPARE(GetDBValue("SELECT optvalue FROM options WHERE optname = 'PageSize'").toString(), QString("A4"));
    QCOMPARE(GetOptionValue("PageSize", "B5"), QString("A4"));
    QCOMPARE(GetOptionValue("it's", "v'1"), QString("v'1"));
    QCOMPARE(GetOptionValue("it's", ""), QString("v'1"));
    QVERIFY(m_env->ui.boxes.isEmpty());
}

void TstDbHelpers::optionValueOnAFailedQuery()
{
    QVERIFY(ExecuteSQL("DROP TABLE options").ok);
    QCOMPARE(GetOptionValue("PageSize", "A4"), QString("A4"));
    // The failed read shows the query box, titled "Query", and then an error box giving number
    // 3011 and the engine's message, while the call still returns the default.
    QCOMPARE(m_env->ui.boxes.size(), 2);
    QCOMPARE(m_env->ui.boxes[0].request.title, QString("Query"));
    QCOMPARE(m_env->ui.boxes[1].request.title, QString("오류"));
    QCOMPARE(m_env->ui.boxes[1].request.text, QString("프로그램 수행도중 오류가 발생했습니다.\r\n오류번호 : "
                                                      "3011\r\n오류내용 : no such table: options"));
}

// Each row gives the field, the values already in it, the code length, the prefix, an extra WHERE
// condition and the expected code. Only values that are exactly the prefix plus digits, at exactly
// the length, count; the next code is the largest one plus 1, zero-padded. In "other codes
// ignored" the 11-digit, short, signed, space-led and lettered values drop out, so 0000000007 + 1
// gives 0000000008. In "prefix", Q0500 has another prefix and P010 is too short, leaving P0010 + 1
// = P0011.
void TstDbHelpers::nextCode_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("expected");
    const QString code = "prod_admincode";
    QTest::newRow("empty table") << code << QStringList{} << 10 << ""
                                 << ""
                                 << "0000000001";
    QTest::newRow("after 41") << code << QStringList{"0000000041", "0000000007"} << 10 << ""
                              << ""
                              << "0000000042";
    QTest::newRow("other codes ignored")
        << code << QStringList{"ABC", "00000000099", "12345", "0000000007", "-000000009", " 000000009"} << 10
        << ""
        << ""
        << "0000000008";
    QTest::newRow("exponent is no number") << code << QStringList{"00000001e5", "0000000003"} << 10 << ""
                                           << ""
                                           << "0000000004";
    QTest::newRow("barcode") << "prod_barcode" << QStringList{} << 13 << ""
                             << ""
                             << "0000000000001";
    QTest::newRow("barcode after") << "prod_barcode" << QStringList{"8801234567890"} << 13 << ""
                                   << ""
                                   << "8801234567891";
    QTest::newRow("prefix") << code << QStringList{"P0001", "P0010", "Q0500", "P010"} << 5 << "P"
                            << ""
                            << "P0011";
    QTest::newRow("prefix empty") << code << QStringList{"Q0500"} << 5 << "P"
                                  << ""
                                  << "P0001";
    QTest::newRow("prefix tail not digits")
        << code << QStringList{"P0000005", "P0010abc", "P00x0999"} << 8 << "P"
        << ""
        << "P0000006";
    // The prefix "P%" is matched literally, so PX999 and P_998 do not count and only P%001 does.
    QTest::newRow("prefix is no pattern") << code << QStringList{"P%001", "PX999", "P_998"} << 5 << "P%"
                                          << ""
                                          << "P%002";
    QTest::newRow("carry") << code << QStringList{"K0999"} << 5 << "K"
                           << ""
                           << "K1000";
    // The second code is stored under the name n1, so the condition excludes 0000000009 and 5 + 1
    // gives 6.
    QTest::newRow("extra condition") << code << QStringList{"0000000005", "0000000009"} << 10 << ""
                                     << "prod_name <> 'n1'"
                                     << "0000000006";
    // No 10-digit number follows 9999999999, so the result is "" and a box reports it.
    QTest::newRow("exhausted") << code << QStringList{"9999999999"} << 10 << ""
                               << ""
                               << "";
    QTest::newRow("exhausted with prefix") << code << QStringList{"P99"} << 3 << "P"
                                           << ""
                                           << "";
}

void TstDbHelpers::nextCode()
{
    QFETCH(QString, field);
    QFETCH(QStringList, existing);
    QFETCH(int, length);
    QFETCH(QString, prefix);
    QFETCH(QString, extra);
    QFETCH(QString, expected);
    // For prod_admincode the codes go in directly under the names n0, n1 and so on; for the
    // barcode field they go in as barcodes under the codes X0, X1 and so on.
    for (int i = 0; i < existing.size(); ++i) {
        if (field == "prod_admincode")
            addProduct(existing[i], "n" + QString::number(i));
        else
            addProduct("X" + QString::number(i), "n", existing[i]);
    }
    DbError error;
    QCOMPARE(GetNextCode("product", field, length, prefix, extra, &error), expected);
    // A code that runs out is not returned as an error; it shows a box instead.
    QVERIFY(!error);
    if (expected.isEmpty()) {
        QCOMPARE(m_env->ui.boxes.size(), 1);
        QCOMPARE(m_env->ui.boxes.first().request.text,
                 "해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.(product." + field + ")");
        QCOMPARE(m_env->ui.boxes.first().request.title, QString("Ondrix"));
    } else {
        QVERIFY(m_env->ui.boxes.isEmpty());
    }
}

// When the prefix is at least the code length, the prefix itself is returned without a query, so
// no connection is needed, even for the 5-character prefix with length 4.
void TstDbHelpers::nextCodeWithFullPrefixAsksNothing()
{
    DBTerminate(); // any query would now fail
    DbError error;
    QCOMPARE(GetNextCode("product", "prod_admincode", 4, "ABCD", "", &error), QString("ABCD"));
    QCOMPARE(GetNextCode("product", "prod_admincode", 4, "ABCDE", "", &error), QString("ABCDE"));
    QVERIFY(!error);
    // With a shorter prefix a query is needed; it fails, so a null QString comes back with error
    // 91 and no box.
    QCOMPARE(GetNextCode("product", "prod_admincode", 10, "", "", &error), QString());
    QCOMPARE(error.number, 91);
    QVERIFY(m_env->ui.boxes.isEmpty());
}

// Each row gives the input, the quoted result and what the input variable holds afterwards.
// Apostrophes are doubled, and everything from the first NUL on is cut away, from the argument as
// well as from the result.
void TstDbHelpers::sqlQuote_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<QString>("after");
    QTest::newRow("plain") << "abc"
                           << "abc"
                           << "abc";
    QTest::newRow("apostrophe") << "It's"
                                << "It''s"
                                << "It's";
    QTest::newRow("two") << "''"
                         << "''''"
                         << "''";
    QTest::newRow("NUL in the middle") << QString::fromUtf8("ab'c\0de'f", 9) << "ab''c"
                                       << "ab'c";
    QTest::newRow("NUL first") << QString::fromUtf8("\0abc", 4) << ""
                               << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TstDbHelpers::sqlQuote()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QFETCH(QString, after);
    QCOMPARE(SQLQuote(text), quoted);
    // SQLQuote changes its argument: the NUL rows leave only the text before the NUL.
    QCOMPARE(text, after);
    // The quoted text, between single quotes, reads back as the text before quoting.
    QCOMPARE(GetDBValue("SELECT '" + quoted + "'").toString(), after);
}

QTEST_MAIN(TstDbHelpers)
#include "tst_dbhelpers.moc"
