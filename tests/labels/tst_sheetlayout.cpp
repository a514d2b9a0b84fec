/*
 * Checks how barcode sheets are planned without printing: where each label lands and on which
 * page, how copy counts and barcode cells decide which rows print, what text fills each slot,
 * which stored settings are refused, and that counting a run up front matches laying it out.
 * Several cases store settings into a fresh TestEnv, build a grid from BufferRow rows and plan it
 * through plan(). The page-level cases build SheetRow lists against a preset geometry and call
 * layOutSheet, prepareSheetRun or SheetPager directly. Each data-driven slot reads its _data rows
 * back with QFETCH in column order.
 */
#include "barcodesettings.h"
#include "sheetfixture.h"
#include "sheetplan.h"
#include "sheetslots.h"
#include "testenv.h"

#include <QTest>

using Settings = QList<QPair<QString, QString>>;
// Lets a QTest data column carry a Settings list of key and value pairs, which store() writes in
// list order.
Q_DECLARE_METATYPE(Settings)

class TstSheetLayout : public QObject
{
    Q_OBJECT

private slots:
    void positions_data();
    void positions();
    void pageEnds_data();
    void pageEnds();
    void rowsThatPrintNothing();
    void slotTexts_data();
    void slotTexts();
    void formatSlotText_data();
    void formatSlotText();
    void firstUseDefaults();
    void refusals_data();
    void refusals();
    void countsBeforeLayout_data();
    void countsBeforeLayout();
    void hugeRunPageByPage();
};

// Wraps the rows in a grid with bufferGrid and plans it under the given request, or a default
// SheetRequest when none is passed; the refusal, labels and counts all come back in the SheetPlan.
static SheetPlan plan(const QList<BufferRow> &rows, const SheetRequest &request = SheetRequest())
{
    auto grid = bufferGrid(rows);
    return PlanBarcodeSheet(*grid, request);
}

// Writes each pair in order into the current TestEnv's settings. A failed write fails the test,
// but QVERIFY returns only from this helper, so the caller still goes on to plan.
static void store(const Settings &settings)
{
    for (const auto &kv : settings)
        QVERIFY(BarcodeSettings::write(kv.first, kv.second));
}

void TstSheetLayout::positions_data()
{
    // Each row stores its settings, plans label + 1 numbered rows from the 1-based start slot and
    // expects that label on the given page at x, y in millimetres.
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("label"); // index among the printed labels
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    const Settings sheet1 = {{"CUSTOM_용지", "1"}};
    const Settings sheet2 = {{"CUSTOM_용지", "2"}};
    // Sheet 1: label 1 sits 50 mm right of label 0 and label 4 sits 27.6 mm below it, so a row
    // holds four; label 39 is column 3 of row 9 (7 + 3 × 50 = 157, 13 + 9 × 27.6 = 261.4), the
    // last of 40 slots, and label 40 starts page 1 back at 7, 13.
    QTest::newRow("sheet 1 label 0") << sheet1 << 1 << 0 << 0 << 7.0 << 13.0;
    QTest::newRow("sheet 1 label 1") << sheet1 << 1 << 1 << 0 << 57.0 << 13.0;
    QTest::newRow("sheet 1 label 4") << sheet1 << 1 << 4 << 0 << 7.0 << 40.6;
    QTest::newRow("sheet 1 label 39") << sheet1 << 1 << 39 << 0 << 157.0 << 13.0 + 9 * 27.6;
    QTest::newRow("sheet 1 label 40 on page 2") << sheet1 << 1 << 40 << 1 << 7.0 << 13.0;
    // Sheet 2: label 5 is back in the first column one row down, and label 70, the first of page
    // 1, puts the first row at 15.0, so rows lie 19.1 mm apart.
    QTest::newRow("sheet 2 label 5") << sheet2 << 1 << 5 << 0 << 3.0 << 34.1;
    QTest::newRow("sheet 2 label 70 on page 2") << sheet2 << 1 << 70 << 1 << 3.0 << 15.0;
    // Start is 1-based: start 5 puts label 0 in slot 4, column 0 of row 1, so 7, 40.6; start 40
    // puts label 0 in slot 39 and label 1 in slot 0 of page 1.
    QTest::newRow("start 5 leaves the first row empty") << sheet1 << 5 << 0 << 0 << 7.0 << 40.6;
    QTest::newRow("start 40 then page 2") << sheet1 << 40 << 1 << 1 << 7.0 << 13.0;
    // The stored offsets add to label 1's preset position: 57 + 0.5 = 57.5 and 13 − 1.5 = 11.5.
    QTest::newRow("top offset -1.5") << Settings{{"CUSTOM_용지", "1"},
                                                 {"CUSTOM_여백위", "-1.5"},
                                                 {"CUSTOM_여백좌", "0.5"}}
                                     << 1 << 1 << 0 << 57.5 << 11.5;
    // With width 50, length 30, gaps 2 and 1, three across and offsets 4 and 5, label 4 is column
    // 1 of row 1: x = 5 + 1 × (50 + 2) = 57, y = 4 + 1 × (30 + 1) = 35.
    QTest::newRow("custom sheet") << Settings{{"CUSTOM_용지", "0"},     {"CUSTOM_폭", "50"},
                                              {"CUSTOM_길이", "30"},    {"CUSTOM_가로간격", "2"},
                                              {"CUSTOM_세로간격", "1"}, {"CUSTOM_단수", "3"},
                                              {"CUSTOM_칸수", "6"},     {"CUSTOM_여백위", "4"},
                                              {"CUSTOM_여백좌", "5"}}
                                  << 1 << 4 << 0 << 57.0 << 35.0;
    // The custom sheet's own defaults (margins 830 and 550) when only its code is stored.
    QTest::newRow("custom sheet defaults")
        << Settings{{"CUSTOM_용지", "0"}} << 1 << 1 << 0 << 550.0 + 2800.0 << 830.0;
}

void TstSheetLayout::positions()
{
    QFETCH(Settings, settings);
    QFETCH(int, start);
    QFETCH(int, label);
    QFETCH(int, page);
    QFETCH(double, x);
    QFETCH(double, y);
    TestEnv env;
    store(settings);
    SheetRequest request;
    request.startPosition = start;
    // One copy of each numbered row makes the wanted label the last one, as the size check
    // confirms.
    const SheetPlan p = plan(numberedRows(label + 1), request);
    QVERIFY2(p.refusal.isEmpty(), qPrintable(p.refusal));
    QCOMPARE(p.labels.size(), label + 1);
    const SheetPlacedLabel &l = p.labels[label];
    QCOMPARE(l.page, page);
    // Positions must match to 1e-9 mm, since values such as 13 + 9 × 27.6 come from floating-point
    // sums; a failure prints the actual x,y.
    QVERIFY2(qAbs(l.x - x) < 1e-9 && qAbs(l.y - y) < 1e-9, qPrintable(QString("%1,%2").arg(l.x).arg(l.y)));
}

void TstSheetLayout::pageEnds_data()
{
    QTest::addColumn<int>("products");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pages");
    // Sheet 1 holds 40 slots a page, so pages = ceil(products × copies / 40): 4 × 10 = 40 fits one
    // page, 41 needs two and 1 × 80 fills exactly two.
    QTest::newRow("one label") << 1 << 1 << 1;
    QTest::newRow("exactly one page") << 40 << 1 << 1;
    QTest::newRow("one page by copies") << 4 << 10 << 1;
    QTest::newRow("one more") << 41 << 1 << 2;
    QTest::newRow("two pages by copies") << 1 << 80 << 2;
}

void TstSheetLayout::pageEnds()
{
    QFETCH(int, products);
    QFETCH(int, copies);
    QFETCH(int, pages);
    // The layout itself needs no grid and no settings.
    SheetGeometry sheet1;
    QVERIFY(SheetGeometry::preset(1, 0, 0, &sheet1));
    QList<SheetRow> rows;
    // Each SheetRow carries its row number, an empty name, the number as its barcode and the
    // copies count.
    for (int i = 1; i <= products; ++i)
        rows.append({i, QString(), QString::number(i), copies, {}});
    // Laid out straight from rows and a preset geometry, with start 1 so the first label takes
    // slot 0.
    const SheetPlan p = layOutSheet(rows, sheet1, 3, 1);
    QCOMPARE(p.pageCount, pages);
    QCOMPARE(p.labels.size(), products * copies);
    // The last label is on the last page, so an exactly full page adds no empty one.
    QCOMPARE(p.labels.last().page, pages - 1);
    QCOMPARE(p.labels.first().position, 0);
}

void TstSheetLayout::rowsThatPrintNothing()
{
    TestEnv env;
    store({{"CUSTOM_용지", "1"}});
    QList<BufferRow> rows = numberedRows(7);
    rows[0].copies = "2.5"; // halves to even: 2
    // 0.4 rounds to no copies, and a negative count or the non-number in row 5 gives none either,
    // while row 4 has copies but an empty barcode.
    rows[1].copies = "0.4";
    rows[2].copies = "-3";
    rows[3].barcode = ""; // chosen, but nothing to print
    rows[4].copies = "abc";
    rows[5].copies = "3.5"; // 4
    // Row 7 keeps its label, but its barcode holds a Hangul character, so it is also listed as not
    // encodable.
    rows[6].barcode = "880가1234";
    const SheetPlan p = plan(rows);
    QList<int> printedRows;
    for (const SheetPlacedLabel &l : p.labels)
        printedRows << l.row;
    // Row 1 gives 2 labels, row 6 gives 4 and row 7 one; rows 2 to 5 give none.
    QCOMPARE(printedRows, (QList<int>{1, 1, 6, 6, 6, 6, 7}));
    // A row without a barcode takes no position.
    QCOMPARE(p.labels[2].position, 2);
    // Only the empty-barcode row is in noBarcode; rows with zero or unreadable copies appear in
    // neither list.
    QCOMPARE(p.noBarcode.size(), 1);
    QCOMPARE(p.noBarcode[0].name, QStringLiteral("상품4"));
    QCOMPARE(p.notEncodable.size(), 1);
    QCOMPARE(p.notEncodable[0].row, 7);

    // Copies column -1: one of each row, whatever the cells say.
    SheetRequest oneEach;
    // With the copies column off, each of the seven rows counts one copy; six labels means row 4
    // is still skipped for its empty barcode and row 7 still prints.
    oneEach.copiesColumn = -1;
    QCOMPARE(plan(rows, oneEach).labels.size(), 6);
}

void TstSheetLayout::slotTexts_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QString>("extraHeader");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("texts");
    // Only the sheet code is stored, so no slot key is written (see firstUseDefaults), yet the
    // plan gives layout 3 with name, price and barcode in the first three slots.
    QTest::newRow("printer defaults") << Settings{{"CUSTOM_용지", "1"}} << QString() << 3
                                      << QStringList{"우유", "\\1,500", "8801234567893", ""};
    // Builds settings with sheet 1, four slot texts and the fifth key as the layout code, which
    // the plan reports as layoutCode.
    const auto slotKeys = [](const QString &a, const QString &b, const QString &c, const QString &d,
                             const QString &code) {
        return Settings{{"CUSTOM_용지", "1"}, {"기타출력1", a}, {"기타출력2", b},
                        {"기타출력3", c},     {"기타출력4", d}, {"기타출력5", code}};
    };
    // Two slots name the name column: only the first gets the name and the second stays blank.
    QTest::newRow("two name slots") << slotKeys("상품명", "상품명", "바코드", "금액", "2") << QString() << 2
                                    << QStringList{"우유", "", "8801234567893", "\\1,500"};
    // A "기타" slot prints nothing when no extra header is requested.
    QTest::newRow("기타 prints nothing")
        << slotKeys("기타", "금액", "", "", "3") << QString() << 3 << QStringList{"", "\\1,500", "", ""};
    // A lone space and an unrecognised word both give an empty slot.
    QTest::newRow("blank and unknown texts")
        << slotKeys(" ", "price", "", "금액", "6") << QString() << 6 << QStringList{"", "", "", "\\1,500"};
    // With the extra header set, the name slot appends the row's other cell, trimmed, in brackets.
    QTest::newRow("extra column decorates the name")
        << slotKeys("상품명", "", "", "", "5") << QStringLiteral("기타") << 5
        << QStringList{"우유(1L)", "", "", ""};
}

void TstSheetLayout::slotTexts()
{
    QFETCH(Settings, settings);
    QFETCH(QString, extraHeader);
    QFETCH(int, layout);
    QFETCH(QStringList, texts);
    TestEnv env;
    store(settings);
    BufferRow row;
    row.name = "우유";
    row.barcode = "8801234567893";
    // The spaces around 1L are dropped when the name is decorated.
    row.other = " 1L ";
    SheetRequest request;
    request.extraHeader = extraHeader;
    const SheetPlan p = plan({row}, request);
    QCOMPARE(p.layoutCode, layout);
    QCOMPARE(p.labels.size(), 1);
    const auto &t = p.labels[0].texts;
    QCOMPARE((QStringList{t[0], t[1], t[2], t[3]}), texts);
}

void TstSheetLayout::formatSlotText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("text");
    // Kind 1 is the name, 2 the barcode and 3 the price; kinds 4 and 0 give empty text whatever
    // the cell holds.
    QTest::newRow("name") << 1 << "우유"
                          << "" << 1.0 << "우유";
    QTest::newRow("name with extra") << 1 << "우유"
                                     << "1L" << 1.0 << "우유(1L)";
    // The extra text decorates names only, so the barcode ignores it.
    QTest::newRow("barcode") << 2 << "8801234567893"
                             << "x" << 1.0 << "8801234567893";
    // Prices get a backslash prefix and comma groups of three, after multiplying by the factor:
    // 1000 × 1.1 = 1100.
    QTest::newRow("price") << 3 << "1500"
                           << "" << 1.0 << "\\1,500";
    QTest::newRow("price millions") << 3 << "1234567"
                                    << "" << 1.0 << "\\1,234,567";
    QTest::newRow("price factor") << 3 << "1000"
                                  << "" << 1.1 << "\\1,100";
    // A half rounds up here, 2.5 to 3, unlike copy counts, which round half to even.
    QTest::newRow("price half rounds up") << 3 << "2.5"
                                          << "" << 1.0 << "\\3";
    // Only the leading number is read, so the comma ends it and 1 is left.
    QTest::newRow("price leading number") << 3 << "1,500"
                                          << "" << 1.0 << "\\1";
    QTest::newRow("price empty") << 3 << ""
                                 << "" << 1.0 << "\\0";
    // The minus sign comes after the backslash.
    QTest::newRow("price negative") << 3 << "-1500"
                                    << "" << 1.0 << "\\-1,500";
    // Every digit of a price beyond what a double holds.
    QTest::newRow("price of 20 digits") << 3 << "12345678901234567891"
                                        << "" << 1.0 << "\\12,345,678,901,234,567,891";
    QTest::newRow("other") << 4 << "abc"
                           << "" << 1.0 << "";
    QTest::newRow("none") << 0 << "abc"
                          << "" << 1.0 << "";
}

void TstSheetLayout::formatSlotText()
{
    QFETCH(int, kind);
    QFETCH(QString, cell);
    QFETCH(QString, extra);
    QFETCH(double, factor);
    QFETCH(QString, text);
    // Called directly with the factor; no settings are involved.
    QCOMPARE(FormatSlotText(kind, cell, extra, factor), text);
}

void TstSheetLayout::firstUseDefaults()
{
    {
        // A store with none of the six keys gets the first-use defaults, and they print.
        TestEnv env;
        // Planning one row is what writes the defaults, read back with "?" as the fallback.
        const SheetPlan p = plan(numberedRows(1));
        QCOMPARE(BarcodeSettings::text("기타출력1", "?"), QStringLiteral("상품명"));
        QCOMPARE(BarcodeSettings::text("기타출력2", "?"), QStringLiteral("금액"));
        QCOMPARE(BarcodeSettings::text("기타출력3", "?"), QStringLiteral("바코드"));
        // The fourth slot key stays unwritten, so its fallback comes back.
        QCOMPARE(BarcodeSettings::text("기타출력4", "?"), QStringLiteral("?"));
        QCOMPARE(BarcodeSettings::text("기타출력5", "?"), QStringLiteral("4"));
        QCOMPARE(BarcodeSettings::text("CUSTOM_용지", "?"), QStringLiteral("1"));
        // The stored "4" becomes the layout code.
        QCOMPARE(p.layoutCode, 4);
        // The third slot, set to the barcode column, holds row 1's barcode.
        QCOMPARE(p.labels[0].texts[2], QStringLiteral("8801234500001"));
    }
    {
        // Any one of them stored: nothing is written.
        TestEnv env;
        // Only the sheet code is stored first; planning then writes neither slot 1 nor slot 5.
        store({{"CUSTOM_용지", "2"}});
        plan(numberedRows(1));
        QVERIFY(!BarcodeSettings::has("기타출력1"));
        QVERIFY(!BarcodeSettings::has("기타출력5"));
    }
}

void TstSheetLayout::refusals_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("words");
    // A custom sheet (code 0) with only the two counts stored; words is the fragment the refusal
    // text must contain.
    const auto custom = [](const QString &across, const QString &perPage) {
        return Settings{{"CUSTOM_용지", "0"}, {"CUSTOM_단수", across}, {"CUSTOM_칸수", perPage}};
    };
    // Zero, empty and negative counts are each refused.
    QTest::newRow("0 across") << custom("0", "40") << 1 << "단수";
    QTest::newRow("0 per page") << custom("4", "") << 1 << "칸수";
    QTest::newRow("negative across") << custom("-2", "40") << 1 << "단수";
    // Start is 1-based, so 0 is below the range.
    QTest::newRow("start 0") << Settings{{"CUSTOM_용지", "1"}} << 0 << "시작 위치";
    // Sheet 2 has 70 slots, so start 71 is past the page.
    QTest::newRow("start past the page") << Settings{{"CUSTOM_용지", "2"}} << 71 << "시작 위치";
    QTest::newRow("unknown sheet code") << Settings{{"CUSTOM_용지", "7"}} << 1 << "용지";
}

void TstSheetLayout::refusals()
{
    QFETCH(Settings, settings);
    QFETCH(int, start);
    QFETCH(QString, words);
    TestEnv env;
    store(settings);
    SheetRequest request;
    request.startPosition = start;
    const SheetPlan p = plan(numberedRows(3), request);
    QVERIFY2(p.refusal.contains(words), qPrintable(p.refusal));
    // A refused plan places no label at all.
    QVERIFY(p.labels.isEmpty());
}

void TstSheetLayout::countsBeforeLayout_data()
{
    QTest::addColumn<QList<int>>("copies"); // per row; -1: a row without a barcode number
    QTest::addColumn<int>("start");
    QTest::newRow("one label") << QList<int>{1} << 1;
    QTest::newRow("exactly one page") << QList<int>{40} << 1;
    QTest::newRow("one more") << QList<int>{39, 2} << 1;
    // Start 40 puts the first label in the last slot, so a second label opens page 2 while a
    // single one stays on one page.
    QTest::newRow("start 40, two labels") << QList<int>{2} << 40;
    QTest::newRow("start 40, one label") << QList<int>{1} << 40;
    // 36 + 40 = 76 labels from slot 4 fill slots 4 to 39 and then a whole second page, with no
    // third.
    QTest::newRow("start 5, a full page after") << QList<int>{36, 40} << 5;
    // Zero copies and missing barcodes give nothing: 3 labels on one page and 2 rows without a
    // number.
    QTest::newRow("rows that give nothing") << QList<int>{0, -1, 3, -1, 0} << 1;
    QTest::newRow("nothing at all") << QList<int>{0, -1} << 1;
}

void TstSheetLayout::countsBeforeLayout()
{
    // The counts of a run, known before any page is laid out, are those of the laid-out run.
    QFETCH(QList<int>, copies);
    QFETCH(int, start);
    SheetGeometry sheet1;
    QVERIFY(SheetGeometry::preset(1, 0, 0, &sheet1));
    QList<SheetRow> rows;
    for (int i = 0; i < copies.size(); ++i)
        rows.append({i + 1, QString(), copies[i] < 0 ? QString() : QString::number(i), qAbs(copies[i]), {}});
    // prepareSheetRun counts labels, pages and barcode-less rows without placing any; layOutSheet
    // then places that same run.
    const SheetRun run = prepareSheetRun(rows, sheet1, 3, start);
    const SheetPlan plan = layOutSheet(run);
    QCOMPARE(run.labelCount, plan.labels.size());
    QCOMPARE(run.pageCount, plan.pageCount);
    QCOMPARE(run.noBarcode.size(), copies.count(-1));
}

void TstSheetLayout::hugeRunPageByPage()
{
    // 300 products of 99,999 copies: counted at once, laid out only as far as asked.
    SheetGeometry sheet1;
    QVERIFY(SheetGeometry::preset(1, 0, 0, &sheet1));
    QList<SheetRow> rows;
    for (int i = 1; i <= 300; ++i)
        rows.append(
            {i, QStringLiteral("상품%1").arg(i), i == 200 ? QString() : QString::number(i), 99999, {}});
    const SheetRun run = prepareSheetRun(rows, sheet1, 3, 1);
    // Row 200 has no barcode, so 299 × 99,999 = 29,899,701 labels.
    QCOMPARE(run.labelCount, qint64(299) * 99999);
    // Pages round up: (29,899,701 + 39) / 40 = 747,493.
    QCOMPARE(run.pageCount, (qint64(299) * 99999 + 39) / 40);
    // The product without a number is known before its page would come.
    QCOMPARE(run.noBarcode.size(), 1);
    QCOMPARE(run.noBarcode[0].row, 200);

    // Each nextPage call lays out one more page and fills page with its labels.
    SheetPager pager(run);
    QList<SheetPlacedLabel> page;
    qint64 label = 0;
    // The first 2,501 pages: product 1 fills 2,499 pages and 39 labels of the next, where
    // product 2 begins.
    for (int p = 0; p <= 2500; ++p) {
        QVERIFY(pager.nextPage(&page));
        QCOMPARE(page.size(), 40);
        for (const SheetPlacedLabel &l : std::as_const(page)) {
            QCOMPARE(l.page, p);
            QCOMPARE(l.position, int(label % 40));
            // label / 99,999 + 1 gives the product while only products 1 and 2 are reached: label
            // 99,999, slot 39 of page 2,499, is product 2's first.
            QCOMPARE(l.row, int(label / 99999) + 1);
            ++label;
        }
    }
    QCOMPARE(pager.pagesDone(), 2501);
    // Page 2,500 starts with product 2, and its name comes through from the row.
    QCOMPARE(page.first().row, 2);
    QCOMPARE(page.first().name, QStringLiteral("상품2"));
}

// Generates main for this class; the moc include is needed because the Q_OBJECT class is defined
// in this .cpp file.
QTEST_MAIN(TstSheetLayout)
#include "tst_sheetlayout.moc"
