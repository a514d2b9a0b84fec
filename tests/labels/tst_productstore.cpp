// The product queries of the main window on a real database, without the window.
#include "moddb.h"
#include "productstore.h"
#include "testdb.h"
#include "testenv.h"

#include <QtTest>

#include <limits>

namespace {

// A program folder with its own database, connected; boxes land in env.ui.
struct StoreFixture
{
    // Reports a connection only if TestDb::createShipped returned a path and DBConnect accepted
    // it; on an empty path the && skips DBConnect. Each test checks connected before it touches
    // the database.
    StoreFixture()
    {
        const QString path = TestDb::createShipped(env);
        connected = !path.isEmpty() && DBConnect(path, TestDb::kPassword, false, false);
    }
    // Closing the connection here means each data row connects to a database of its own rather
    // than one left over from the previous row.
    ~StoreFixture() { DBTerminate(); }

    // Null fields stay Null: a QVariant() goes in as it is.
    static qlonglong add(const QVariant &adminCode, const QVariant &name, const QVariant &barcode)
    {
        // The values bind to the three placeholders in order. The returned identity is what the
        // tests later pass to ProductStore as the product's code.
        ExecuteSQL(
            QStringLiteral("INSERT INTO product (prod_admincode, prod_name, prod_barcode) VALUES (?, ?, ?)"),
            {adminCode, name, barcode});
        return GetIdentity();
    }

    // The tests finish by checking that env.ui.boxes is still empty, which shows that no query
    // showed a box of its own.
    TestEnv env;
    bool connected = false;
};

// A search, with the management codes of the products it handed over, in their order.
struct Searched
{
    ProductStore::Found found;
    QStringList adminCodes;
};

// The callback appends each row's management code as it is handed over, so adminCodes keeps the
// order of delivery. The returned Found also carries the error, the count and the query text.
Searched searchAll(const QString &adminCode, const QString &name, const QString &barcode)
{
    Searched s;
    s.found = ProductStore::search(adminCode, name, barcode,
                                   [&s](const ProductStore::Row &row) { s.adminCodes << row.adminCode; });
    return s;
}

// These are used as prices, so a round trip must keep the full 64-bit range.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

} // namespace

class TstProductStore : public QObject
{
    Q_OBJECT

private slots:
    void search_data()
    {
        QTest::addColumn<QString>("adminCode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QStringList>("found");

        // The five products are inserted by search(). An empty box filters nothing, so C\3 is
        // found even though its name and barcode are Null.
        QTest::newRow("empty boxes match Null fields")
            << ""
            << ""
            << "" << QStringList{"A001", "A_02", "AX02", "C\\3", "D004"};
        // "A_0" finds A_02 but not AX02, so _ only matches a literal underscore.
        QTest::newRow("_ is no wildcard") << "A_0"
                                          << ""
                                          << "" << QStringList{"A_02"};
        // "%" finds only 배%즙, the one name containing a literal percent sign.
        QTest::newRow("% is no wildcard") << ""
                                          << "%"
                                          << "" << QStringList{"A_02"};
        QTest::newRow("\\ matches itself") << "\\"
                                           << ""
                                           << "" << QStringList{"C\\3"};
        // Both 배%즙 and 배X즙 contain 즙. C\3 drops out because its name is Null.
        QTest::newRow("a name leaves out Null names") << ""
                                                      << "즙"
                                                      << "" << QStringList{"A_02", "AX02"};
        // A_02 (Null barcode) and D004 (empty barcode) are left out, which leaves only the two
        // barcodes containing 8801.
        QTest::newRow("a barcode leaves out Null barcodes") << ""
                                                            << ""
                                                            << "8801" << QStringList{"A001", "AX02"};
        // The boxes combine as AND. "A" keeps three codes, 즙 narrows them to A_02 and AX02, and
        // 880 removes A_02 with its Null barcode.
        QTest::newRow("all three boxes") << "A"
                                         << "즙"
                                         << "880" << QStringList{"AX02"};
        QTest::newRow("nothing found") << "Z"
                                       << ""
                                       << "" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, adminCode);
        QFETCH(QString, name);
        QFETCH(QString, barcode);
        QFETCH(QStringList, found);
        StoreFixture fx;
        QVERIFY(fx.connected);
        StoreFixture::add("A001", "사과 주스", "8801000000017");
        // The Null barcode here and the empty barcode on D004 test Null and "" separately.
        StoreFixture::add("A_02", "배%즙", QVariant());
        StoreFixture::add("AX02", "배X즙", "8801000000024");
        StoreFixture::add("C\\3", QVariant(), QVariant());
        StoreFixture::add("D004", "두부", "");

        const Searched result = searchAll(adminCode, name, barcode);
        // Found.error tests false on success; on failure its description is printed.
        QVERIFY2(!result.found.error, qPrintable(result.found.error.description));
        QCOMPARE(result.adminCodes, found);
        // The reported count must equal the number of rows the callback received.
        QCOMPARE(result.found.count, int(found.size()));
        QVERIFY(fx.env.ui.boxes.isEmpty());
    }

    void writeReadDelete_data()
    {
        QTest::addColumn<qint64>("inPrice");
        QTest::addColumn<qint64>("outPrice");
        QTest::newRow("zero") << qint64(0) << qint64(0);
        // Both prices need more than 32 bits, so any narrowing to int changes them.
        QTest::newRow("past 32 bits") << qint64(12345678901234) << qint64(-9876543210);
        QTest::newRow("64-bit limits") << kMin << kMax;
    }
    void writeReadDelete()
    {
        QFETCH(qint64, inPrice);
        QFETCH(qint64, outPrice);
        StoreFixture fx;
        QVERIFY(fx.connected);
        // This second product lets the later searches show that update and remove touched only the
        // new row.
        StoreFixture::add("A001", "다른 상품", QVariant());

        // Code 0 is given because insert reports the new code itself. The fields run code,
        // management code, name, barcode, stand, in price, out price and bigo.
        ProductStore::Product p{0,    "B001",  "사과 주스", "8801000000017",
                                "1L", inPrice, outPrice,    "여러 줄\n메모"};
        const ProductStore::Change added = ProductStore::insert(p);
        QVERIFY2(added.done && !added.error, qPrintable(added.error.description));
        QVERIFY(added.code > 0);
        std::optional<ProductStore::Row> row = ProductStore::product(added.code);
        QVERIFY(row);
        // A Row holds its values as strings, so prices are compared with QString::number, and the
        // 64-bit limits must come back in full.
        QCOMPARE(row->code, QString::number(added.code));
        QCOMPARE(QStringList({row->adminCode, row->name, row->barcode, row->stand, row->inPrice,
                              row->outPrice, row->bigo}),
                 QStringList({"B001", "사과 주스", "8801000000017", "1L", QString::number(inPrice),
                              QString::number(outPrice), "여러 줄\n메모"}));

        // The update writes the other price into each column, so a swapped binding shows.
        p = {added.code, "B002", "배즙", "", "", outPrice, inPrice, ""};
        const ProductStore::Change updated = ProductStore::update(p);
        QVERIFY(updated.done && !updated.error);
        row = ProductStore::product(added.code);
        QVERIFY(row);
        QCOMPARE(QStringList({row->adminCode, row->name, row->inPrice, row->outPrice}),
                 QStringList({"B002", "배즙", QString::number(outPrice), QString::number(inPrice)}));
        // Only A001 and B002 are listed, so the update replaced B001 rather than adding a row.
        QCOMPARE(searchAll("", "", "").adminCodes, QStringList({"A001", "B002"}));

        QVERIFY(ProductStore::remove(added.code).done);
        DbError error;
        // A missing product gives an empty optional while the error stays unset.
        QVERIFY(!ProductStore::product(added.code, &error));
        QVERIFY(!error);
        // A product that is gone is no failure of the database, and nothing else went.
        const ProductStore::Change again = ProductStore::remove(added.code);
        // A second remove reports done as false with no error.
        QVERIFY(!again.done && !again.error);
        QCOMPARE(searchAll("", "", "").adminCodes, QStringList{"A001"});
        QVERIFY(fx.env.ui.boxes.isEmpty());
    }

    void countAdminCode_data()
    {
        QTest::addColumn<QString>("adminCode");
        QTest::addColumn<int>("excluded"); // index of the product left out, -1: none
        QTest::addColumn<int>("count");
        QTest::newRow("a code in use") << "A001" << -1 << 1;
        // Leaving out the product's own code gives 0, so that product may keep its code.
        QTest::newRow("the product's own code") << "A001" << 0 << 0;
        QTest::newRow("another product's code") << "A001" << 1 << 1;
        // Lowercase a001 still counts A001 while A002 is left out.
        QTest::newRow("case does not tell codes apart") << "a001" << 1 << 1;
        QTest::newRow("a free code") << "A003" << -1 << 0;
    }
    void countAdminCode()
    {
        QFETCH(QString, adminCode);
        QFETCH(int, excluded);
        QFETCH(int, count);
        StoreFixture fx;
        QVERIFY(fx.connected);
        const QList<qlonglong> codes{StoreFixture::add("A001", "사과", QVariant()),
                                     StoreFixture::add("A002", "배", QVariant())};
        DbError error;
        // An excluded index of -1 passes 0 as the code to leave out.
        QCOMPARE(ProductStore::countAdminCode(adminCode, excluded < 0 ? 0 : codes[excluded], &error), count);
        QVERIFY(!error);
    }

    void nextCodes()
    {
        StoreFixture fx;
        QVERIFY(fx.connected);
        DbError error;
        // On an empty table the management code is padded to 10 digits and the barcode to 13.
        QCOMPARE(ProductStore::nextAdminCode(&error), QString("0000000001"));
        QCOMPARE(ProductStore::nextBarcode(&error), QString("0000000000001"));
        StoreFixture::add("0000000041", "사과", "880100");
        StoreFixture::add("X1", "배", "0000000000099");
        QCOMPARE(ProductStore::nextAdminCode(&error), QString("0000000042"));
        // 880100 is larger than 99 as a number, yet the next barcode is 100, so that six-digit
        // barcode does not count toward it.
        QCOMPARE(ProductStore::nextBarcode(&error), QString("0000000000100"));
        QVERIFY(!error);
    }

    // With the connection closed every query fails, and says so instead of looking empty.
    void failureIsReported_data()
    {
        QTest::addColumn<QString>("query");
        for (const char *name : {"search", "product", "nextAdminCode", "nextBarcode", "insert", "update",
                                 "remove", "countAdminCode"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void failureIsReported()
    {
        QFETCH(QString, query);
        StoreFixture fx;
        QVERIFY(fx.connected);
        // The product exists before the connection closes, so an empty result can only come from
        // the failure.
        const qlonglong code = StoreFixture::add("A001", "사과", QVariant());
        // The connection closes here; every query that follows must fail.
        DBTerminate();

        // The product carries the existing row's code, so update and remove aim at a real product.
        const ProductStore::Product p{code, "A002", "배", "", "", 1, 2, ""};
        DbError error;
        // Each branch sets this to true when its result looks like nothing was found.
        bool empty = false;
        if (query == "search") {
            const Searched searched = searchAll("", "", "");
            error = searched.found.error;
            // A failed search must still hand back its query text, which names the product table.
            empty = searched.adminCodes.isEmpty() && searched.found.query.contains("FROM product");
        } else if (query == "product") {
            empty = !ProductStore::product(code, &error);
        } else if (query == "nextAdminCode") {
            empty = ProductStore::nextAdminCode(&error).isEmpty();
        } else if (query == "nextBarcode") {
            empty = ProductStore::nextBarcode(&error).isEmpty();
        } else if (query == "countAdminCode") {
            // A failed count returns -1, which is distinct from a count of 0.
            empty = ProductStore::countAdminCode("A002", code, &error) == -1;
        } else {
            // Insert, update and remove all report a Change, so one check of done and error covers
            // all three.
            const ProductStore::Change change = query == "insert"   ? ProductStore::insert(p)
                                                : query == "update" ? ProductStore::update(p)
                                                                    : ProductStore::remove(code);
            error = change.error;
            empty = !change.done;
        }
        // The failure must be set and described while the result stays empty, and no box may be
        // shown.
        QVERIFY(error);
        QVERIFY(!error.description.isEmpty());
        QVERIFY(empty);
        QVERIFY(fx.env.ui.boxes.isEmpty());
    }
};

// Runs every private slot, once for each row of its _data slot.
QTEST_MAIN(TstProductStore)
#include "tst_productstore.moc"
