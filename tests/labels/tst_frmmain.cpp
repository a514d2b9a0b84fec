// The main window's product list and edit area, driven by keys and clicks on a real database.
#include "cfppreview.h"
#include "chameleonbutton.h"
#include "controlbeep.h"
#include "fpspreadpreview.h"
#include "frmspprint_preview.h"
#include "globals.h"
#include "modspreadprint.h"
#include "frmmainfixture.h"
#include "memoedit.h"
#include "modaldriving.h"
#include "productstore.h"
#include "uiseam.h"

#include <QClipboard>
#include <QDir>
#include "recordset.h"
#include "settingsstore.h"
#include "shots.h"
#include "units.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Three products in ProductRow order: admin code, name, barcode, a fourth text, in price, out
// price and memo. The second holds "%" and "_" for the literal-search rows. The third has no
// barcode and a two-line memo.
const QList<ProductRow> kThree = {
    {"A001", "사과 주스", "8801000000017", "1L", "1200", "1500", "냉장"},
    {"A_02", "배%즙", "8801000000024", "500ml", "800", "1000", ""},
    {"B003", "사과_잼", "", "", "2000", "2500", "여러 줄\n메모"},
};

// Reads one value through GetDBValue with bound parameters and returns it as text; a null variant
// gives an empty string.
QString dbText(const QString &sql, const QVariantList &params = {})
{
    return GetDBValue(sql, params).toString();
}

} // namespace

class TstFrmMain : public QObject
{
    Q_OBJECT

private slots:
    void emptySearchListsEverything();
    void search_data();
    void search();
    void searchWithoutResult();
    void searchFailingPartWayListsNothing();
    void saveChecks_data();
    void saveChecks();
    void automaticCodesOnEmptyTable();
    void newProductIsAppended_data();
    void newProductIsAppended();
    void editRewritesTheShownRow();
    void editDuplicateTestExcludesShownProduct();
    void refusedWriteKeepsTyping_data();
    void refusedWriteKeepsTyping();
    void deleteProduct_data();
    void deleteProduct();
    void functionKeys();
    void listMenuAndKeys();
    void closeAsksAndLayoutMemory();
    void resizeRule();
    void shopLinks();
    void f7PreviewsTheList();
    void priceByClickAndPaste();
    void pricesPastedWithTheirUnit();
    void longMemoShowsAtOnceAndStaysWhole();
    void priceThatDoesNotFitIsRefused();
    void retypeAfterTheRangeBox_data();
    void retypeAfterTheRangeBox();
    void storedLargePriceSurvivesASave();
    void memoTypingStopsAtItsLimit();
};

void TstFrmMain::emptySearchListsEverything()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    QList<qint64> codes;
    for (const ProductRow &p : kThree)
        codes << MainFixture::addProduct(p);
    FrmMain *w = fx.open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Taleno 바코드 라벨 출력 프로그램"));

    FpSpread *list = fx.list();
    // List rows are 1-based and follow insertion order.
    QCOMPARE(list->maxRows(), 3);
    for (int row = 1; row <= 3; ++row) {
        const ProductRow &p = kThree[row - 1];
        QCOMPARE(fx.cell(FrmMain::ColChoice, row), QString("1"));
        QCOMPARE(fx.cell(FrmMain::ColCopies, row), QString("1"));
        QCOMPARE(fx.cell(FrmMain::ColCode, row), QString::number(codes[row - 1]));
        QCOMPARE(fx.cell(FrmMain::ColAdminCode, row), p.adminCode);
        QCOMPARE(fx.cell(FrmMain::ColName, row), p.name);
        QCOMPARE(fx.cell(FrmMain::ColBarcode, row), p.barcode);
        QCOMPARE(fx.cell(FrmMain::ColInPrice, row), p.inPrice);
        QCOMPARE(fx.cell(FrmMain::ColOutPrice, row), p.outPrice);
        QCOMPARE(fx.cell(FrmMain::ColBigo, row), p.bigo);
        // Only the choice and the copy count are typed in the list.
        QVERIFY(!list->isCellLocked(FrmMain::ColChoice, row));
        QVERIFY(!list->isCellLocked(FrmMain::ColCopies, row));
        // This loop relies on the columns from ColAdminCode to ColOutPrice being consecutive in
        // FrmMain's numbering.
        for (int col = FrmMain::ColAdminCode; col <= FrmMain::ColOutPrice; ++col)
            QVERIFY(list->isCellLocked(col, row));
    }
    QVERIFY(list->isColHidden(FrmMain::ColCode));
    QVERIFY(list->isColHidden(FrmMain::ColBigo));
    // Column 5 of the header row is the product-name caption.
    QCOMPARE(list->GetText(5, FpSpread::SpreadHeader), QString("상 품 명"));

    // The first product is in the edit area.
    QCOMPARE(fx.data(0)->Text(), QString("A001"));
    QCOMPARE(fx.data(1)->Text(), QString("사과 주스"));
    // The name box's Tag holds the prod_code of the product shown. An empty Tag, as after F2,
    // means no stored product is shown.
    QCOMPARE(fx.data(1)->Tag(), QString::number(codes[0]));
    QCOMPARE(fx.data(5)->Text(), QString("1500"));
    QCOMPARE(fx.control<QPlainTextEdit>("txtBigo")->toPlainText(), QString("냉장"));
    QVERIFY(fx.env.ui.notices.isEmpty());
}

void TstFrmMain::search_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // box picks the search box: 0 admin code, 1 name, 2 barcode.
    QTest::newRow("name contains") << 1 << "사과" << QStringList{"A001", "B003"};
    // Every admin code contains a 0, so all three products come back.
    QTest::newRow("code contains") << 0 << "0" << QStringList{"A001", "A_02", "B003"};
    QTest::newRow("barcode contains") << 2 << "24" << QStringList{"A_02"};
    // "%" and "_" are characters like any other.
    QTest::newRow("underscore is literal") << 0 << "_" << QStringList{"A_02"};
    QTest::newRow("percent is literal") << 1 << "%" << QStringList{"A_02"};
    // A lone quote matches nothing and must raise no error box.
    QTest::newRow("quote is a value") << 1 << "'" << QStringList{};
}

void TstFrmMain::search()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    MainFixture fx;
    QVERIFY(fx.connected);
    for (const ProductRow &p : kThree)
        MainFixture::addProduct(p);
    QVERIFY(fx.open());

    MainFixture::type(fx.search(box), text);
    // F5 runs the search, and its result replaces the list.
    fx.key(Qt::Key_F5);
    QStringList codes;
    for (int row = 1; row <= fx.list()->maxRows(); ++row)
        codes << fx.cell(FrmMain::ColAdminCode, row);
    QCOMPARE(codes, found);
    QVERIFY(fx.env.ui.boxes.isEmpty()); // no SQL error
}

void TstFrmMain::searchWithoutResult()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    MainFixture::addProduct(kThree[0]);
    QVERIFY(fx.open());
    QVERIFY(fx.env.ui.notices.isEmpty()); // the load's own query shows no notice

    // The user was typing a new product; a search that finds nothing leaves it alone.
    fx.key(Qt::Key_F2);
    MainFixture::type(fx.data(1), "새 상품");
    MainFixture::type(fx.search(1), "없는이름");
    QTest::mouseClick(fx.control<ChameleonButton>("btnQuery"), Qt::LeftButton);
    // An empty result is reported only by the notice. The list is emptied, but the edit area keeps
    // the unsaved typing.
    QCOMPARE(fx.env.ui.notices, QStringList{"검색된 결과가 없습니다."});
    QCOMPARE(fx.list()->maxRows(), 0);
    QCOMPARE(fx.data(1)->Text(), QString("새 상품"));
}

void TstFrmMain::searchFailingPartWayListsNothing()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    const int products = 2000; // enough to fill the back half of the file too
    // One INSERT fills the table through a recursive CTE. Row i gets admin code printf('P%05d',
    // i), which is P00001 for i = 1, a numbered name, and a barcode of 880 followed by i in ten
    // digits.
    const SqlResult filled =
        ExecuteSQL("INSERT INTO product (prod_admincode, prod_name, prod_barcode) "
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "SELECT printf('P%05d', i), '상품 ' || i, printf('880%010d', i) FROM n",
                   {products});
    QCOMPARE(filled.rows, qint64(products));
    QVERIFY(fx.open());
    QCOMPARE(fx.list()->maxRows(), products);
    // saveShot writes a screenshot under the given name, and the test requires that to succeed.
    QVERIFY(saveShot(fx.window.get(), "frmmain_long_list.png"));
    // This is the product in the edit area before the failure, and it must still be shown
    // afterwards.
    const QString shown = fx.data(0)->Text();

    // The file is damaged only while no connection holds it; DBConnect then opens the damaged
    // file.
    DBTerminate();
    QVERIFY(TestDb::damageBackHalf(fx.dbPath));
    QVERIFY(DBConnect(fx.dbPath, TestDb::kPassword, false, false));
    int handedOver = 0;
    // Searching through ProductStore directly, with a callback that counts the rows it hands over,
    // proves the premise: the error comes after some rows but before all 2000.
    const ProductStore::Found found =
        ProductStore::search("", "", "", [&handedOver](const ProductStore::Row &) { ++handedOver; });
    QVERIFY2(found.error && handedOver > 0 && handedOver < products, "the search must fail part way");

    fx.key(Qt::Key_F5);
    // Products read before the failure are no result: the list shows none of them.
    QCOMPARE(fx.list()->maxRows(), 0);
    // Exactly one box, titled ERROR, whose text is the error description, a carriage return, and
    // the failed query.
    QCOMPARE(fx.env.ui.boxes.size(), 1);
    QCOMPARE(fx.env.ui.boxes[0].request.title, QString("ERROR"));
    QCOMPARE(fx.env.ui.lastBoxText(), found.error.description + '\r' + found.query);
    // The failure also counts as no result, so the empty-result notice follows the error box.
    QCOMPARE(fx.env.ui.notices, QStringList{"검색된 결과가 없습니다."});
    QCOMPARE(fx.data(0)->Text(), shown);
}

void TstFrmMain::saveChecks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focusBox");
    // focusBox is the edit-area box that must hold the focus after the refusal: 0 for the code, 1
    // for the name.
    QTest::newRow("empty code") << ""
                                << "새 상품"
                                << "반드시 관리코드를 입력해야 합니다." << 0;
    QTest::newRow("duplicate code") << "A001"
                                    << "새 상품"
                                    << "중복된 관리코드가 존재합니다. 다른 관리 코드를 입력해 주십시오." << 0;
    // The duplicate test ignores case, so a001 collides with A001.
    QTest::newRow("duplicate in other case")
        << "a001"
        << "새 상품"
        << "중복된 관리코드가 존재합니다. 다른 관리 코드를 입력해 주십시오." << 0;
    // Once the code passes, an empty name is refused next, and the focus goes to the name box.
    QTest::newRow("empty name") << "C100"
                                << ""
                                << "반드시 상품명을 입력해야 합니다." << 1;
}

void TstFrmMain::saveChecks()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(int, focusBox);
    MainFixture fx;
    QVERIFY(fx.connected);
    MainFixture::addProduct(kThree[0]);
    QVERIFY(fx.open());

    // btnRecAdd starts the new product; F3 then tries to save it.
    QTest::mouseClick(fx.control<ChameleonButton>("btnRecAdd"), Qt::LeftButton);
    MainFixture::type(fx.data(0), code);
    MainFixture::type(fx.data(1), name);
    MainFixture::type(fx.data(3), "규격");
    fx.key(Qt::Key_F3);

    QCOMPARE(fx.env.ui.boxes.size(), 1);
    QCOMPARE(fx.env.ui.lastBoxText(), message);
    QCOMPARE(fx.env.ui.boxes.last().request.title, QString("Ondrix"));
    QCOMPARE(QApplication::focusWidget(), fx.data(focusBox)->txtBox());
    QCOMPARE(fx.data(0)->Text(), code);
    QCOMPARE(fx.data(1)->Text(), name);
    QCOMPARE(fx.data(3)->Text(), QString("규격"));
    // After a refused save, the list must report reDraw as true and still have its single row.
    QVERIFY(fx.list()->reDraw());
    QCOMPARE(fx.list()->maxRows(), 1);
    QCOMPARE(dbText("SELECT COUNT(*) FROM product"), QString("1"));
}

void TstFrmMain::automaticCodesOnEmptyTable()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    // On an empty table the automatic admin code is 1 padded to ten digits and the barcode 1
    // padded to thirteen. The in price starts at 0, and the Tag is empty because nothing stored is
    // shown.
    QCOMPARE(fx.data(0)->Text(), QString("0000000001"));
    QCOMPARE(fx.data(2)->Text(), QString("0000000000001"));
    QCOMPARE(fx.data(4)->Text(), QString("0"));
    QCOMPARE(fx.data(1)->Tag(), QString());

    // With the automatic code ticked, a new product starts in the name box.
    fx.key(Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), fx.data(1)->txtBox());
    MainFixture::type(fx.data(1), "첫 상품");
    // After the save, both automatic codes step on by one, to 2.
    fx.key(Qt::Key_F3);
    QCOMPARE(fx.data(0)->Text(), QString("0000000002"));
    QCOMPARE(fx.data(2)->Text(), QString("0000000000002"));

    // Unticked, the box is left empty and the focus goes to it.
    FindControl<QCheckBox>(fx.window.get(), "chkAuto", 0)->setChecked(false);
    fx.key(Qt::Key_F2);
    QCOMPARE(fx.data(0)->Text(), QString());
    QCOMPARE(QApplication::focusWidget(), fx.data(0)->txtBox());
}

void TstFrmMain::newProductIsAppended_data()
{
    QTest::addColumn<QString>("typedPrice");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("stored");
    // listed is the list cell and stored the database text. Both hold the bare digits, with no
    // grouping.
    QTest::newRow("plain") << "2500"
                           << "2500"
                           << "2500";
    QTest::newRow("grouped as it shows") << "1234567"
                                         << "1234567"
                                         << "1234567";
    // An empty box is listed and stored as 0.
    QTest::newRow("empty box") << ""
                               << "0"
                               << "0";
    // Past what a double holds exactly: every digit is kept, never an exponent.
    QTest::newRow("17 digits") << "12345678901234567"
                               << "12345678901234567"
                               << "12345678901234567";
    // 9223372036854775807 is the largest qint64, and it must still round-trip exactly.
    QTest::newRow("largest") << "9223372036854775807"
                             << "9223372036854775807"
                             << "9223372036854775807";
}

void TstFrmMain::newProductIsAppended()
{
    QFETCH(QString, typedPrice);
    QFETCH(QString, listed);
    QFETCH(QString, stored);
    MainFixture fx;
    QVERIFY(fx.connected);
    MainFixture::addProduct(kThree[0]);
    MainFixture::addProduct(kThree[1]);
    QVERIFY(fx.open());

    fx.key(Qt::Key_F2);
    MainFixture::type(fx.data(1), "새 상품");
    MainFixture::type(fx.data(3), "10개입");
    MainFixture::type(fx.data(5), typedPrice);
    // While typed, prices of more than three digits show a comma group separator.
    if (typedPrice.size() > 3)
        QVERIFY(fx.data(5)->txtBox()->text().contains(',')); // shown grouped
    fx.data(4)->setText(QString());                          // a host write may leave the box empty
    fx.control<QPlainTextEdit>("txtBigo")->setPlainText("비고");
    fx.key(Qt::Key_F3);

    QCOMPARE(fx.env.ui.notices, QStringList{"자료가 저장되었습니다."});
    QVERIFY(fx.env.ui.boxes.isEmpty());
    const QString id = dbText("SELECT prod_code FROM product WHERE prod_name = ?", {"새 상품"});
    QVERIFY(!id.isEmpty());
    // The new product is appended as row 3, after the two products already listed.
    QCOMPARE(fx.list()->maxRows(), 3);
    QCOMPARE(fx.cell(FrmMain::ColCode, 3), id);
    // Its automatic admin code is 0000000001, even though A001 and A_02 exist.
    QCOMPARE(fx.cell(FrmMain::ColAdminCode, 3), QString("0000000001"));
    QCOMPARE(fx.cell(FrmMain::ColName, 3), QString("새 상품"));
    QCOMPARE(fx.cell(FrmMain::ColChoice, 3), QString("1"));
    QCOMPARE(fx.cell(FrmMain::ColCopies, 3), QString("1"));
    QCOMPARE(fx.cell(FrmMain::ColOutPrice, 3), listed);
    // The in-price box that was cleared is saved as 0.
    QCOMPARE(fx.cell(FrmMain::ColInPrice, 3), QString("0"));
    QCOMPARE(fx.cell(FrmMain::ColBigo, 3), QString("비고"));
    // Appended rows get the same cell locking as rows loaded at the start.
    QVERIFY(fx.list()->isCellLocked(FrmMain::ColName, 3));
    QCOMPARE(dbText("SELECT prod_outprice FROM product WHERE prod_code = ?", {id}), stored);
    QCOMPARE(dbText("SELECT prod_inprice FROM product WHERE prod_code = ?", {id}), QString("0"));

    // The edit area is ready for the next product and the list has the focus.
    QCOMPARE(fx.data(1)->Tag(), QString());
    QCOMPARE(fx.data(1)->Text(), QString());
    QCOMPARE(fx.data(0)->Text(), QString("0000000002"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fx.list()));
}

void TstFrmMain::priceThatDoesNotFitIsRefused()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    fx.key(Qt::Key_F2);
    MainFixture::type(fx.data(1), "비싼 상품");
    // Twenty digits are more than the 19 of the largest qint64, so this price cannot be stored.
    MainFixture::type(fx.data(5), "12345678901234567891");
    fx.key(Qt::Key_F3);
    QCOMPARE(fx.env.ui.boxes.size(), 1);
    QVERIFY2(fx.env.ui.lastBoxText().startsWith("판매가가 너무 큽니다."),
             qPrintable(fx.env.ui.lastBoxText()));
    QVERIFY(fx.env.ui.notices.isEmpty());
    QCOMPARE(dbText("SELECT COUNT(*) FROM product"), QString("0"));
    QCOMPARE(fx.data(1)->Text(), QString("비싼 상품"));
    // The box shows the digits grouped, so commas are removed before comparing; all twenty digits
    // must remain.
    QVERIFY(fx.data(5)->Text().remove(',') == "12345678901234567891");
}

void TstFrmMain::retypeAfterTheRangeBox_data()
{
    // box 4 is the in price and box 5 the out price; label is the field name the refusal message
    // starts with.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("clickFirst"); // the user clicks into the box before typing
    QTest::newRow("매입가, typed at once") << 4 << "매입가" << false;
    QTest::newRow("판매가, typed at once") << 5 << "판매가" << false;
    QTest::newRow("판매가, clicked into first") << 5 << "판매가" << true;
}

// The box that says a price is too large keeps the focus with its number selected, as on
// entering it: what the user types next, with or without a click into it first, replaces it.
void TstFrmMain::retypeAfterTheRangeBox()
{
    QFETCH(int, box);
    QFETCH(QString, label);
    QFETCH(bool, clickFirst);
    MainFixture fx;
    QVERIFY(fx.connected);
    FrmMain *w = fx.open();
    QVERIFY(w);
    fx.key(Qt::Key_F2);
    MainFixture::type(fx.data(1), "비싼 상품");
    QxText *price = fx.data(box);
    MainFixture::type(price, "12345678901234567891");
    UiSeam::install(nullptr); // the real message box, and the focus moves it brings
    QString said;
    // The callback gets the next modal window, keeps the text if it is a message box, and closes
    // it with Return.
    DateTesting::onNextModal([&](QWidget *modal) {
        if (auto *message = qobject_cast<QMessageBox *>(modal))
            said = message->text();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    fx.key(Qt::Key_F3);
    QVERIFY2(said.startsWith(label + "가 너무 큽니다."), qPrintable(said));
    // The recording UI is put back, so that the notice of the save below is recorded in fx.env.ui.
    UiSeam::install(&fx.env.ui);
    // focusWidget answers for the active window, so the window is activated and waited for before
    // the focus is checked.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QLineEdit *edit = price->txtBox();
    QCOMPARE(QApplication::focusWidget(), edit);
    // With the whole text selected, the digits typed next replace the refused number.
    QCOMPARE(edit->selectedText(), edit->text());
    if (clickFirst)
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keyClicks(edit, "2100");
    // 2100 shows grouped as 2,100.
    QCOMPARE(edit->text(), QString("2,100"));
    QVERIFY(saveShot(w, "frmmain_retyped_price.png"));
    fx.key(Qt::Key_F3);
    QCOMPARE(fx.env.ui.notices, QStringList{"자료가 저장되었습니다."});
    // No WHERE clause is needed, because the table started empty and the one saved product is its
    // only row. Box 4 saves to prod_inprice and box 5 to prod_outprice.
    QCOMPARE(dbText(QString("SELECT %1 FROM product").arg(box == 4 ? "prod_inprice" : "prod_outprice")),
             QString("2100"));
}

void TstFrmMain::storedLargePriceSurvivesASave()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    ProductRow p = kThree[0];
    // Seventeen digits, more than a double holds exactly, written straight to the database rather
    // than typed.
    p.outPrice = "12345678901234567";
    const qint64 code = MainFixture::addProduct(p);
    QVERIFY(fx.open());
    QCOMPARE(fx.cell(FrmMain::ColOutPrice, 1), p.outPrice);
    // The second save starts from what the first one wrote and listed, so a digit lost on either
    // round trip shows up.
    for (int save = 0; save < 2; ++save) {
        fx.data(1)->setFocus();
        fx.key(Qt::Key_F3);
        QCOMPARE(dbText("SELECT prod_outprice FROM product WHERE prod_code = ?", {QString::number(code)}),
                 p.outPrice);
        QCOMPARE(fx.cell(FrmMain::ColOutPrice, 1), p.outPrice);
    }
}

void TstFrmMain::editRewritesTheShownRow()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    for (const ProductRow &p : kThree)
        MainFixture::addProduct(p);
    QVERIFY(fx.open());

    // clickCell brings the clicked row into the edit area.
    fx.clickCell(FrmMain::ColName, 2);
    QCOMPARE(fx.data(0)->Text(), QString("A_02"));
    // The prod_code of row 2, kept to find its row and its record after the save.
    const QString shown = fx.data(1)->Tag();
    // The keyboard moves on in the list; the edit area still shows row 2.
    QTest::keyClick(fx.list(), Qt::Key_Down);
    QCOMPARE(fx.list()->activeRow(), 3);
    MainFixture::type(fx.data(1), "배즙 (새 이름)");
    MainFixture::type(fx.data(4), "850");
    // F3 updates the product named by the Tag, not the row the keyboard stands on.
    fx.key(Qt::Key_F3);

    QCOMPARE(fx.env.ui.notices, QStringList{"자료가 저장되었습니다."});
    QCOMPARE(fx.list()->maxRows(), 3);
    QCOMPARE(fx.cell(FrmMain::ColName, 2), QString("배즙 (새 이름)"));
    QCOMPARE(fx.cell(FrmMain::ColInPrice, 2), QString("850"));
    QCOMPARE(fx.cell(FrmMain::ColCode, 2), shown);
    // Row 3, the active row, keeps its old name.
    QCOMPARE(fx.cell(FrmMain::ColName, 3), QString("사과_잼"));
    QCOMPARE(dbText("SELECT prod_name FROM product WHERE prod_code = ?", {shown}), QString("배즙 (새 이름)"));
    QCOMPARE(dbText("SELECT prod_inprice FROM product WHERE prod_code = ?", {shown}), QString("850"));
    QCOMPARE(dbText("SELECT prod_name FROM product WHERE prod_admincode = 'B003'"), QString("사과_잼"));
}

void TstFrmMain::editDuplicateTestExcludesShownProduct()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    for (const ProductRow &p : kThree)
        MainFixture::addProduct(p);
    QVERIFY(fx.open());

    fx.clickCell(FrmMain::ColName, 1);
    QTest::keyClick(fx.list(), Qt::Key_Down);
    // Unchanged after an arrow-key move: its own code is no duplicate.
    fx.key(Qt::Key_F3);
    QVERIFY(fx.env.ui.boxes.isEmpty());
    QCOMPARE(fx.env.ui.notices, QStringList{"자료가 저장되었습니다."});

    // Changed to the code of the row the keyboard stands on: a duplicate.
    fx.clickCell(FrmMain::ColName, 1);
    QTest::keyClick(fx.list(), Qt::Key_Down);
    // Typing A_02 into A001's code box must collide with the product in row 2.
    MainFixture::type(fx.data(0), "A_02");
    fx.key(Qt::Key_F3);
    QCOMPARE(fx.env.ui.lastBoxText(),
             QString("중복된 관리코드가 존재합니다. 다른 관리 코드를 입력해 주십시오."));
    // Only the original A_02 remains, because the refused save wrote nothing.
    QCOMPARE(dbText("SELECT COUNT(*) FROM product WHERE prod_admincode = 'A_02'"), QString("1"));
}

void TstFrmMain::refusedWriteKeepsTyping_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("sabotage");
    QTest::addColumn<QStringList>("texts");
    // Each sabotage breaks the save in a different way. One trigger aborts every insert, another
    // every update. A DELETE removes the shown product, so the update finds no row. A closed
    // connection stops the duplicate count from running. texts holds the expected start of each
    // box, in order.
    QTest::newRow("insert refused") << false
                                    << "CREATE TRIGGER full BEFORE INSERT ON product "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"
                                    << QStringList{"Error",
                                                   "수정된 내용이 없거나, 자료저장을 실패하였습니다."};
    QTest::newRow("update refused") << true
                                    << "CREATE TRIGGER full BEFORE UPDATE ON product "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"
                                    << QStringList{"Error",
                                                   "수정된 내용이 없거나, 자료저장을 실패하였습니다."};
    // A product deleted meanwhile raises no database error, so only the second box appears.
    QTest::newRow("product deleted meanwhile")
        << true << "DELETE FROM product WHERE prod_admincode = 'A001'"
        << QStringList{"수정된 내용이 없거나, 자료저장을 실패하였습니다."};
    // The duplicate test cannot run: its error is shown and nothing is written.
    QTest::newRow("duplicate test fails") << false << "disconnect" << QStringList{"Error"};
}

void TstFrmMain::refusedWriteKeepsTyping()
{
    QFETCH(bool, existing);
    QFETCH(QString, sabotage);
    QFETCH(QStringList, texts);
    MainFixture fx;
    QVERIFY(fx.connected);
    MainFixture::addProduct(kThree[0]);
    QVERIFY(fx.open());
    // With existing false, a new product is started and the failure is of an insert; with it true,
    // the loaded A001 is kept and the failure is of an update.
    if (!existing)
        fx.key(Qt::Key_F2);
    const QString tag = fx.data(1)->Tag();
    MainFixture::type(fx.data(1), "입력 중인 이름");
    MainFixture::type(fx.data(5), "3300");
    if (sabotage == "disconnect")
        DBTerminate();
    else
        QVERIFY(ExecuteSQL(sabotage).ok);

    fx.data(1)->setFocus();
    fx.key(Qt::Key_F3);
    QCOMPARE(fx.env.ui.boxes.size(), texts.size());
    if (sabotage == "disconnect")
        QVERIFY2(fx.env.ui.boxes[0].request.text.endsWith("in procedure CountAdminCode of Form FrmMain"),
                 qPrintable(fx.env.ui.boxes[0].request.text));
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(fx.env.ui.boxes[i].request.text.startsWith(texts[i]),
                 qPrintable(fx.env.ui.boxes[i].request.text));
    QVERIFY(fx.env.ui.notices.isEmpty());
    QCOMPARE(fx.data(1)->Text(), QString("입력 중인 이름"));
    QCOMPARE(fx.data(5)->Text(), QString("3300"));
    // The unchanged Tag means a later save still targets the same product, or still inserts a new
    // one.
    QCOMPARE(fx.data(1)->Tag(), tag);
    QCOMPARE(fx.list()->maxRows(), 1);
    QCOMPARE(fx.cell(FrmMain::ColName, 1), QString("사과 주스"));
    QVERIFY(fx.list()->reDraw());
}

void TstFrmMain::deleteProduct_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("rowsLeft");
    // answer is fed to the confirm box. boxes holds the texts shown in order, with %1 replaced by
    // the shown product's code. rowsLeft is the list's length afterwards.
    QTest::newRow("yes") << "shown" << int(MsgButton::Yes)
                         << QStringList{"선택된 자료를 정말로 삭제 하시겠습니까?"} << 2;
    QTest::newRow("no") << "shown" << int(MsgButton::No)
                        << QStringList{"선택된 자료를 정말로 삭제 하시겠습니까?"} << 3;
    // While a new product is being typed nothing stored is shown, so F4 asks for a selection first
    // and asks no confirmation.
    QTest::newRow("new product") << "new" << int(MsgButton::Yes)
                                 << QStringList{"먼저 그리드에서 삭제할 자료를 선택하세요."} << 3;
    // The shown product was deleted behind the window. The confirmation is still asked, then the
    // delete fails with a box naming its code.
    QTest::newRow("deleted meanwhile") << "gone" << int(MsgButton::Yes)
                                       << QStringList{"선택된 자료를 정말로 삭제 하시겠습니까?",
                                                      "코드[%1]에 해당하는 자료를 삭제할 수 없습니다."}
                                       << 3;
}

void TstFrmMain::deleteProduct()
{
    QFETCH(QString, situation);
    QFETCH(int, answer);
    QFETCH(QStringList, boxes);
    QFETCH(int, rowsLeft);
    MainFixture fx;
    QVERIFY(fx.connected);
    QList<qint64> codes;
    for (const ProductRow &p : kThree)
        codes << MainFixture::addProduct(p);
    QVERIFY(fx.open());

    fx.clickCell(FrmMain::ColName, 2);
    QTest::keyClick(fx.list(), Qt::Key_Up); // the keyboard stands on row 1, row 2 is shown
    if (situation == "new")
        fx.key(Qt::Key_F2);
    if (situation == "gone")
        ExecuteSQL("DELETE FROM product WHERE prod_code = ?", {codes[1]});
    // Something is typed so that the test can see it survive whenever nothing gets deleted.
    MainFixture::type(fx.data(3), "입력 중");
    // The recording UI answers the next question box from this queue.
    fx.env.ui.boxAnswers.enqueue(MsgButton(answer));
    fx.key(Qt::Key_F4);

    QCOMPARE(fx.env.ui.boxes.size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(fx.env.ui.boxes[i].request.text, QString(boxes[i]).replace("%1", QString::number(codes[1])));
    // Only the confirmation carries the delete title.
    if (boxes.size() > 0 && boxes[0].startsWith("선택된"))
        QCOMPARE(fx.env.ui.boxes[0].request.title, QString("삭제"));
    QCOMPARE(fx.list()->maxRows(), rowsLeft);
    // In every case the list ends up with the focus.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fx.list()));
    if (situation == "shown" && answer == int(MsgButton::Yes)) {
        QCOMPARE(fx.env.ui.notices, QStringList{"자료를 삭제하였습니다."});
        QCOMPARE(dbText("SELECT COUNT(*) FROM product WHERE prod_code = ?", {codes[1]}), QString("0"));
        QCOMPARE(fx.cell(FrmMain::ColAdminCode, 1), QString("A001")); // the row shown went, not row 1
        QCOMPARE(fx.cell(FrmMain::ColAdminCode, 2), QString("B003"));
        // After the delete, the edit area shows the product of the list's active row.
        const QString shownNow = fx.cell(FrmMain::ColAdminCode, fx.list()->activeRow());
        QCOMPARE(fx.data(0)->Text(), shownNow);
    } else {
        // Nothing went, so what the user was typing stays.
        QVERIFY(fx.env.ui.notices.isEmpty());
        QCOMPARE(fx.data(3)->Text(), QString("입력 중"));
    }
}

void TstFrmMain::functionKeys()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    MainFixture::addProduct(kThree[0]);
    QVERIFY(fx.open());

    // F2 from the list: the list would start editing, the window takes the key.
    fx.list()->setFocus();
    fx.key(Qt::Key_F2);
    // The empty Tag shows that F2 started a new product.
    QCOMPARE(fx.data(1)->Tag(), QString());
    QCOMPARE(QApplication::focusWidget(), fx.data(1)->txtBox());

    // F5 from a search box, F4 with nothing stored shown.
    fx.key(Qt::Key_F5, fx.search(0)->txtBox());
    // F5 reloads the list and shows A001 again. The F2 after it leaves nothing stored shown, so
    // the F4 below has nothing to delete.
    QCOMPARE(fx.data(0)->Text(), QString("A001"));
    fx.key(Qt::Key_F2);
    // F4 from the printer list, which would open its drop-down.
    auto *printers = fx.control<QWidget>("cmbPrinter");
    printers->setFocus();
    fx.key(Qt::Key_F4);
    QCOMPARE(fx.env.ui.lastBoxText(), QString("먼저 그리드에서 삭제할 자료를 선택하세요."));
    fx.env.ui.clear();

    // F6 is bound to nothing; the hidden buttons' keys reach their buttons.
    QSignalSpy printClicked(fx.control<ChameleonButton>("btnPrint"), &QAbstractButton::clicked);
    QSignalSpy excelClicked(fx.control<ChameleonButton>("btnExcel"), &QAbstractButton::clicked);
    // btnPrint is hidden, yet F7 must still click it exactly once.
    QVERIFY(!fx.control<ChameleonButton>("btnPrint")->isVisible());
    fx.key(Qt::Key_F6);
    QVERIFY(fx.env.ui.boxes.isEmpty());
    QVERIFY(fx.env.ui.notices.isEmpty());
    fx.key(Qt::Key_F7);
    fx.key(Qt::Key_F8);
    QCOMPARE(printClicked.count(), 1);
    QCOMPARE(excelClicked.count(), 1);
}

void TstFrmMain::listMenuAndKeys()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    for (const ProductRow &p : kThree)
        MainFixture::addProduct(p);
    QVERIFY(fx.open());
    FpSpread *list = fx.list();

    // The right button's menu: the layout commands and the subtotal ones, no report columns.
    const QRect cell = list->visualRect(list->model()->index(1, FrmMain::ColName - 1));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, cell.center());
    // The recording UI captures the context menu instead of showing it. Separators are skipped
    // when its commands are read.
    QCOMPARE(fx.env.ui.menus.size(), 1);
    QList<int> commands;
    for (const MenuItem &item : fx.env.ui.menus[0])
        if (!item.separator)
            commands << item.command;
    QCOMPARE(commands, (QList<int>{1, 2, 3, 6, 7, 0}));

    // The list's Ctrl keys: Ctrl+E hides the active row.
    fx.clickCell(FrmMain::ColName, 2);
    // Ctrl+E acts on the active row, which is row 2 after the click; row 1 stays visible.
    QTest::keyClick(list, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(list->isRowHidden(2));
    QVERIFY(!list->isRowHidden(1));
}

void TstFrmMain::closeAsksAndLayoutMemory()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    // This is the layout file the window writes on closing after it was moved or resized.
    const QString ini = fx.env.path("FormIni/FrmMain.ini");
    {
        FrmMain *w = fx.open();
        QVERIFY(w);
        // btnClose asks first; No keeps the window.
        fx.env.ui.boxAnswers.enqueue(MsgButton::No);
        QTest::mouseClick(fx.control<ChameleonButton>("btnClose"), Qt::LeftButton);
        QCOMPARE(fx.env.ui.boxes.size(), 1);
        const MessageRequest &q = fx.env.ui.boxes[0].request;
        QCOMPARE(q.text, QString("종료하시겠습니까?"));
        QCOMPARE(q.icon, MsgIcon::None);
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(q.defaultButton, MsgButton::Yes);
        QCOMPARE(q.title, QString("Ondrix"));
        QVERIFY(w->isVisible());
        // Yes closes it; unmoved, it writes no layout file.
        fx.env.ui.boxAnswers.enqueue(MsgButton::Yes);
        QTest::mouseClick(fx.control<ChameleonButton>("btnClose"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!QFile::exists(ini));
    }
    QPoint movedTo;
    {
        FrmMain *w = fx.open();
        QVERIFY(w);
        // Both the position and the size are changed, so the stored layout differs from the first
        // one in each.
        movedTo = w->pos() + QPoint(37, 21);
        w->move(movedTo);
        w->resize(w->width() - 30, w->height() - 20);
        fx.env.ui.clear();
        w->close(); // the close box asks nothing
        QVERIFY(fx.env.ui.boxes.isEmpty());
        QVERIFY(QFile::exists(ini));
    }
    {
        FrmMain *w = fx.open();
        QVERIFY(w);
        // The reopened window takes the stored position.
        QCOMPARE(w->pos(), movedTo);
        const QSize size = w->size();
        w->close();
        QCOMPARE(w->size(), size);
    }
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file stores the x position in twips, so pxToTwips of the pixel x must appear in it.
    QVERIFY(file.readAll().contains(QByteArray::number(Units::pxToTwips(movedTo.x()))));
}

void TstFrmMain::resizeRule()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    FrmMain *w = fx.open();
    QVERIFY(w);
    FpSpread *list = fx.list();
    auto *frame = FindControl<QGroupBox>(w, "Frame", 0);
    // The design size is given in twips, and Units converts it to pixels.
    const QSize design = Units::twipsSize(FrmMain::DesignWidth, FrmMain::DesignHeight);

    // First opened at the design size as far as the screen has room, title bar included.
    const QRect avail = w->screen()->availableGeometry();
    // Where the available screen area, minus the frame's borders and title bar, is smaller than
    // the design size, boundedTo takes the smaller value in each dimension.
    QCOMPARE(w->size(), design.boundedTo(avail.size() - (w->frameGeometry().size() - w->size())));
    QVERIFY(avail.contains(w->frameGeometry()));

    w->resize(design);
    // At exactly the design size, the frame and the list sit at their designed twips rectangles.
    QCOMPARE(frame->geometry(), Units::twipsRect(60, 4230, 15045, 6285));
    QCOMPARE(list->geometry(), Units::twipsRect(90, 660, 14835, 5505));

    // Growing the window by 150 by 90 pixels grows the list by the same amount.
    w->resize(design + QSize(150, 90));
    QCOMPARE(list->size(), Units::twipsSize(14835, 5505) + QSize(150, 90));

    // Smaller than designed: the list shrinks with the window and its bottom stays inside.
    w->resize(design - QSize(200, 150));
    QCOMPARE(list->size(), Units::twipsSize(14835, 5505) - QSize(200, 150));
    QVERIFY(frame->geometry().bottom() < w->height());
    QVERIFY(frame->geometry().right() < w->width());
}

void TstFrmMain::shopLinks()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    QTest::mouseClick(fx.control<ChameleonButton>("btnHelp"), Qt::LeftButton);
    // The host setting is set only after the first click, so btnHelp used the built-in host and
    // btnHelp2 uses the one set here.
    QVERIFY(SettingsStore::set("Ondrix", "Config", "쇼핑몰호스트", "labels.shop.test"));
    QTest::mouseClick(fx.control<ChameleonButton>("btnHelp2"), Qt::LeftButton);
    QCOMPARE(fx.env.ui.openedUrls,
             (QList<QUrl>{QUrl("http://shop.example.com/html/paper.php?category_code=10"),
                          QUrl("http://labels.shop.test/html/shop.php?category_code=12")}));
    QVERIFY(fx.env.ui.boxes.isEmpty());

    // No browser could be started: the box gives the address to type in by hand.
    fx.env.ui.openUrlResult = false;
    QTest::mouseClick(fx.control<ChameleonButton>("btnHelp"), Qt::LeftButton);
    QCOMPARE(fx.env.ui.boxes.size(), 1);
    QVERIFY(fx.env.ui.lastBoxText().startsWith("웹 페이지를 열 수 없습니다."));
    // The box's last line, after CRLF, is the page address, now on the host from the settings.
    QVERIFY(fx.env.ui.lastBoxText().endsWith("\r\nhttp://labels.shop.test/html/paper.php?category_code=10"));
    QCOMPARE(fx.env.ui.boxes.last().request.icon, MsgIcon::Warning);

    // A host setting that is no bare host opens nothing and names the setting.
    fx.env.ui.openUrlResult = true;
    QVERIFY(SettingsStore::set("Ondrix", "Config", "쇼핑몰호스트", "labels.shop.test/x?y"));
    QTest::mouseClick(fx.control<ChameleonButton>("btnHelp2"), Qt::LeftButton);
    // Three opens in all: the failed attempt above is counted, and the refused host adds none.
    QCOMPARE(fx.env.ui.openedUrls.size(), 3);
    QCOMPARE(fx.env.ui.boxes.size(), 2);
    // The box names the setting's section and key, and ends with the refused value.
    QVERIFY(fx.env.ui.lastBoxText().contains("[Config] 쇼핑몰호스트"));
    QVERIFY(fx.env.ui.lastBoxText().endsWith("labels.shop.test/x?y"));
}

// A user clicks into a price and types over it, or pastes a price into a new product.
void TstFrmMain::priceByClickAndPaste()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    const qint64 code = MainFixture::addProduct(kThree[0]);
    FrmMain *w = fx.open();
    QVERIFY(w);
    QxText *outPrice = fx.data(5);
    // Stored prices show grouped with a comma.
    QCOMPARE(outPrice->txtBox()->text(), QString("1,500"));
    // The focus starts elsewhere, so the click is an entry into the price box.
    fx.search(0)->setFocus();
    QTest::mouseClick(outPrice->txtBox(), Qt::LeftButton, {}, outPrice->txtBox()->rect().center());
    QTest::keyClicks(outPrice->txtBox(), "2300");
    // Typing replaced the shown 1,500 whole rather than adding digits to it.
    QCOMPARE(outPrice->txtBox()->text(), QString("2,300"));
    QVERIFY(saveShot(w, "frmmain_click_type_price.png"));
    fx.key(Qt::Key_F3);
    QCOMPARE(dbText("SELECT prod_outprice FROM product WHERE prod_code = ?", {code}), QString("2300"));
    QCOMPARE(fx.cell(FrmMain::ColOutPrice, 1), QString("2300"));

    fx.key(Qt::Key_F2);
    MainFixture::type(fx.data(1), "포도 주스");
    QxText *inPrice = fx.data(4);
    QCOMPARE(inPrice->txtBox()->text(), QString("0"));
    // A grouped price pasted over the 0 of the new product's in price is stored as 1500.
    QApplication::clipboard()->setText("1,500");
    QTest::mouseClick(inPrice->txtBox(), Qt::LeftButton, {}, inPrice->txtBox()->rect().center());
    QTest::keyClick(inPrice->txtBox(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(inPrice->txtBox()->text(), QString("1,500"));
    fx.key(Qt::Key_F3);
    QCOMPARE(dbText("SELECT prod_inprice FROM product WHERE prod_name = ?", {"포도 주스"}), QString("1500"));
    QVERIFY(fx.env.ui.boxes.isEmpty());
}

// Prices copied from a supplier's list or a web page come with their won sign or unit: the
// price is taken; a text that is no price is refused with the beep and leaves the box as it was.
void TstFrmMain::pricesPastedWithTheirUnit()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    FrmMain *w = fx.open();
    QVERIFY(w);
    // ControlBeep counts beeps across the whole application; it is reset so that only this test's
    // pastes count.
    ControlBeep::resetCount();
    fx.key(Qt::Key_F2);
    MainFixture::type(fx.data(1), "포도 주스");
    // Puts the text on the clipboard, clicks into the box, and pastes with Ctrl+V.
    const auto paste = [](QxText *box, const QString &clip) {
        QApplication::clipboard()->setText(clip);
        QTest::mouseClick(box->txtBox(), Qt::LeftButton, {}, box->txtBox()->rect().center());
        QTest::keyClick(box->txtBox(), Qt::Key_V, Qt::ControlModifier);
    };
    // The won suffix and the won sign are dropped, and only the grouped digits remain.
    paste(fx.data(4), "1,950원");
    paste(fx.data(5), "₩2,100");
    QCOMPARE(fx.data(4)->txtBox()->text(), QString("1,950"));
    QCOMPARE(fx.data(5)->txtBox()->text(), QString("2,100"));
    QCOMPARE(ControlBeep::count(), 0);
    QVERIFY(saveShot(w, "frmmain_prices_pasted.png"));
    fx.key(Qt::Key_F3);
    QCOMPARE(fx.env.ui.notices, QStringList{"자료가 저장되었습니다."});
    QCOMPARE(
        dbText("SELECT prod_inprice || '/' || prod_outprice FROM product WHERE prod_name = ?", {"포도 주스"}),
        QString("1950/2100"));

    // This goes back to the saved product, whose out price is 2,100.
    fx.clickCell(FrmMain::ColName, 1);
    // A word in front of the price makes the text no price, so it gives one beep and leaves the
    // box unchanged.
    paste(fx.data(5), "약 2,000원");
    QCOMPARE(ControlBeep::count(), 1);
    QCOMPARE(fx.data(5)->txtBox()->text(), QString("2,100"));
    QVERIFY(fx.env.ui.boxes.isEmpty());
}

void TstFrmMain::longMemoShowsAtOnceAndStaysWhole()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    // 10 MB without a blank: laid out whole, it kept the window from showing for minutes.
    ProductRow p = kThree[0];
    // Ten characters repeated a million times make 10,000,000 characters.
    p.bigo = QString("가나다라마바사아자차").repeated(1000000);
    const qint64 code = MainFixture::addProduct(p);
    QVERIFY(fx.open()); // the first product's memo is shown at the start
    auto *memo = fx.control<MemoEdit>("txtBigo");
    // Too long to show whole, the memo shows a read-only part of MaxChars characters, and its tool
    // tip gives the full length.
    QVERIFY(memo->isShownInPart());
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->toPlainText().size(), MemoEdit::MaxChars);
    QVERIFY(memo->toolTip().contains("10,000,000자"));
    QVERIFY(saveShot(fx.window.get(), "frmmain_long_memo.png"));

    // A save of another field keeps the memo whole.
    MainFixture::type(fx.data(1), "새 이름");
    fx.key(Qt::Key_F3);
    QCOMPARE(fx.env.ui.notices, QStringList{"자료가 저장되었습니다."});
    // The stored memo still has all 10,000,000 characters, although only a part of it was shown.
    QCOMPARE(dbText("SELECT prod_bigo FROM product WHERE prod_code = ?", {QString::number(code)}), p.bigo);
    QCOMPARE(dbText("SELECT prod_name FROM product WHERE prod_code = ?", {QString::number(code)}),
             QString("새 이름"));
}

void TstFrmMain::memoTypingStopsAtItsLimit()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    ProductRow p = kThree[0];
    // One character below the limit, so the memo shows whole and can still be typed in.
    p.bigo = QString(MemoEdit::MaxChars - 1, 'x');
    MainFixture::addProduct(p);
    QVERIFY(fx.open());
    auto *memo = fx.control<MemoEdit>("txtBigo");
    QVERIFY(!memo->isShownInPart());
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "yz"); // the first fits, the second is refused
    QCOMPARE(memo->toPlainText(), p.bigo + "y");
    QCOMPARE(fx.env.ui.boxes.size(), 1);
    QCOMPARE(fx.env.ui.lastBoxText(), MemoEdit::tooLongMessage());
    // A paste that would pass the limit is refused whole.
    memo->selectAll();
    // MaxChars + 1 characters pass the limit even when they replace the whole selection.
    QApplication::clipboard()->setText(QString(MemoEdit::MaxChars + 1, 'p'));
    memo->paste();
    // The memo is unchanged and a second box was shown.
    QCOMPARE(memo->toPlainText(), p.bigo + "y");
    QCOMPARE(fx.env.ui.boxes.size(), 2);
}

// QTEST_MAIN creates a QApplication, which the windows, focus, clipboard and modal checks in this
// test need.
QTEST_MAIN(TstFrmMain)
// F7 opens the print preview of the product list, titled with the window's caption.
void TstFrmMain::f7PreviewsTheList()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    for (const ProductRow &p : kThree)
        MainFixture::addProduct(p);
    QVERIFY(fx.open());
    // A local preview entry is made the global one only for F7, and it is cleared right after,
    // before entry goes out of scope.
    cFpPreview entry;
    entry.SetAppName(QStringLiteral("Ondrix"));
    gFpPreview = &entry;
    bool seen = false;
    FpSpread *shown = nullptr;
    // F7 blocks inside the preview's modal loop. A timer therefore polls every 10 ms for the modal
    // dialog, records the spread it shows, and rejects it so that F7 returns.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *f = qobject_cast<FrmSPPrint_Preview *>(QApplication::activeModalWidget());
        if (!f)
            return;
        poll.stop();
        seen = true;
        shown = f->fpSpreadPreview1->spread();
        f->reject();
    });
    poll.start(10);
    fx.key(Qt::Key_F7);
    gFpPreview = nullptr;
    QVERIFY(seen);
    // The preview shows the list itself, not a copy.
    QCOMPARE(shown, fx.list());
    QCOMPARE(gPrintRegKey, QString("FrmMain"));
    // The print header carries the window caption between /f1/c and /n.
    QVERIFY(fx.list()->printHeader().contains("/f1/c" + fx.window->windowTitle() + "/n"));
    QCOMPARE(fx.list()->printMarginLeft(), 432);
    QCOMPARE(fx.list()->printFooter(), QString());
}

#include "tst_frmmain.moc"
