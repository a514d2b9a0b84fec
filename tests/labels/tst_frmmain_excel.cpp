/*
 * Drives the main window's F8 export through a fixture whose ui records message boxes, queued
 * answers and opened URLs instead of showing them. Each test adds products, pins the clock so the
 * file name is known, presses F8 with a queued Yes, and reads the workbook back as JSON through
 * readXlsx. The first test checks the headers, cell types and hidden columns, then that the list
 * is unchanged and still editable. The second makes opening the file fail and checks the warning
 * that names it.
 */
#include "clock.h"
#include "frmmainfixture.h"
#include "xlsxreader.h"

#include <QJsonArray>
#include <QJsonObject>

// F8 in the main window, as the user goes: the product list to a spreadsheet file, opened, and
// the list usable as before.
class TstFrmMainExcel : public QObject
{
    Q_OBJECT

private slots:
    void f8ExportsTheListAndLeavesItUsable()
    {
        MainFixture fx;
        QVERIFY(fx.connected);
        // The leading zeros and a name that starts with "=" check that text is written as string
        // cells, never as numbers or formulas.
        MainFixture::addProduct({"0000000001", "한글 사과", "0000000000001", "1kg", "1200", "1500", ""});
        MainFixture::addProduct({"A002", "=1+1", "8801234567897", "", "", "1500", "비고"});
        // The file is named from this moment as yymmdd_hhmmss: 2010-01-15 14:30:05 gives
        // Exp100115_143005.xlsx.
        Clock::pin(QDateTime(QDate(2010, 1, 15), QTime(14, 30, 5)));
        FrmMain *w = fx.open();
        QVERIFY(w);
        FpSpread *list = fx.list();
        QCOMPARE(list->maxRows(), 2);
        // Row 2's name cell becomes the active cell, which the export must leave in place.
        fx.clickCell(FrmMain::ColName, 2);
        QStringList before;
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 10; ++c)
                before << fx.cell(c, r);

        fx.env.ui.boxAnswers.enqueue(MsgButton::Yes);
        QTest::keyClick(w, Qt::Key_F8);
        Clock::pin(QDateTime());

        QCOMPARE(fx.env.ui.boxes.size(), 1);
        QVERIFY(fx.env.ui.boxes[0].request.text.startsWith("엑셀로 자료를 내보내기 하시겠습니까?"));
        const QString file = fx.env.path("ExpExcel/Exp100115_143005.xlsx");
        QCOMPARE(fx.env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});

        QString error;
        const QJsonObject book = readXlsx(file, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        QCOMPARE(book.value("sheets").toArray(), QJsonArray({"Sheet1"}));
        const QJsonObject cells = book.value("cells").toObject();
        // A missing reference yields an empty object, so its checks fail instead of crashing.
        const auto at = [&](const QString &ref) { return cells.value(ref).toObject(); };
        for (int c = 1; c <= 10; ++c) {
            // Column c becomes a letter counted from 'A': c=1 gives A1 and c=10 gives J1, covering
            // the ten header captions, which must be bold and centred.
            const QJsonObject caption = at(QString(QChar('A' + c - 1)) + "1");
            QCOMPARE(caption.value("v").toString(), list->GetText(c, FpSpread::SpreadHeader));
            QVERIFY(caption.value("b").toBool());
            QCOMPARE(caption.value("h").toString(), "center");
        }
        // Products start at row 2, in list order; columns C and D keep the code and barcode as
        // text ("s"), so their leading zeros survive.
        QCOMPARE(at("C2").value("v").toString(), "0000000001");
        QCOMPARE(at("C2").value("t").toString(), "s");
        QCOMPARE(at("D2").value("v").toString(), "0000000000001");
        QCOMPARE(at("D2").value("t").toString(), "s");
        QCOMPARE(at("E2").value("v").toString(), "한글 사과");
        QCOMPARE(at("E3").value("v").toString(), "=1+1");
        QCOMPARE(at("E3").value("t").toString(), "s");
        // Prices are number cells ("n"): H holds the sale price and G the purchase price.
        QCOMPARE(at("H2").value("v").toInt(), 1500);
        QCOMPARE(at("H2").value("t").toString(), "n");
        QCOMPARE(at("G2").value("t").toString(), "n");
        QCOMPARE(book.value("hiddenCols").toArray(), QJsonArray({"B", "J"}));
        // Three rows: the header plus the two products.
        QCOMPARE(book.value("maxRow").toInt(), 3);

        // The list: the same rows, texts and active cell, and it still takes a tick and a count.
        QCOMPARE(list->maxRows(), 2);
        QStringList after;
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 10; ++c)
                after << fx.cell(c, r);
        QCOMPARE(after, before);
        QCOMPARE(list->activeRow(), 2);
        QCOMPARE(list->activeCol(), int(FrmMain::ColName));
        QVERIFY(list->reDraw());

        fx.clickCell(FrmMain::ColChoice, 1);
        QCOMPARE(fx.cell(FrmMain::ColChoice, 1), "0");
        fx.clickCell(FrmMain::ColCopies, 2);
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(fx.cell(FrmMain::ColCopies, 2), "7");
    }

    void f8SaysWhereTheFileIsWhenTheDesktopCannotOpenIt()
    {
        MainFixture fx;
        QVERIFY(fx.connected);
        MainFixture::addProduct({"0000000001", "한글 사과", "0000000000001", "1kg", "1200", "1500", ""});
        Clock::pin(QDateTime(QDate(2010, 1, 15), QTime(14, 30, 5)));
        FrmMain *w = fx.open();
        QVERIFY(w);
        // A failed open adds a warning box that gives the file's name and folder; the file is
        // still written, as the E2 read shows.
        fx.env.ui.openUrlResult = false;
        fx.env.ui.boxAnswers.enqueue(MsgButton::Yes);
        QTest::keyClick(w, Qt::Key_F8);
        Clock::pin(QDateTime());

        const QString file = fx.env.path("ExpExcel/Exp100115_143005.xlsx");
        QCOMPARE(fx.env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});
        QCOMPARE(fx.env.ui.boxes.size(), 2);
        const MessageRequest &box = fx.env.ui.boxes[1].request;
        QCOMPARE(box.icon, MsgIcon::Warning);
        QVERIFY2(box.text.contains("파일: Exp100115_143005.xlsx"), qPrintable(box.text));
        QVERIFY2(box.text.contains("폴더: " + QFileInfo(file).absolutePath()), qPrintable(box.text));
        QCOMPARE(readXlsx(file).value("cells").toObject().value("E2").toObject().value("v").toString(),
                 "한글 사과");
    }
};

QTEST_MAIN(TstFrmMainExcel)
#include "tst_frmmain_excel.moc"
