#include "clock.h"
#include "fonts.h"
#include "fpspread.h"
#include "globals.h"
#include "modexcel.h"
#include "testenv.h"
#include "xlsxexporter.h"
#include "xlsxreader.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QtTest>

#include <stdexcept>

namespace {

const QString kNoData = QStringLiteral("엑셀로 보낼 데이터가 없습니다.\r\n자료 검색후 엑셀로 보내세요.");
const QString kQuestion = QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?\r\n\r\n"
                                         "※내보낸 자료가 엑셀에서 편집되지 않을 경우,\r\n"
                                         "엑셀의 메뉴중 [도구] - [보호] -[시트보호 해제]를 클릭하세요.");
const QString kFailed = QStringLiteral("엑셀로 내보내기에 실패했습니다.");

const QDateTime kMoment(QDate(2010, 1, 15), QTime(14, 30, 5));

class ThrowingExporter : public SpreadExporter
{
public:
    bool exportToExcel(FpSpread *, const QString &, const QString &, const QString &) override
    {
        throw std::runtime_error("disk gone");
    }
    bool exportExcelBook(FpSpread *, const QString &, const QString &) override
    {
        throw std::runtime_error("disk gone");
    }
};

// Three products under captions; the code column locked, one more cell locked, prices in
// number cells, the active cell on the last row.
std::unique_ptr<FpSpread> productGrid(int headerRows)
{
    auto g = std::make_unique<FpSpread>();
    g->setMaxCols(3);
    g->setColHeaderRows(headerRows);
    const QStringList captions{QStringLiteral("코드"), QStringLiteral("이름"), QStringLiteral("가격")};
    for (int c = 1; c <= 3; ++c) {
        g->SetText(c, 0, captions[c - 1]);
        if (headerRows > 1)
            g->SetText(c, -999, captions[c - 1] + QStringLiteral("2"));
    }
    g->setMaxRows(5);
    const QList<QStringList> rows{
        {QStringLiteral("0000000001"), QStringLiteral("사과"), QStringLiteral("1500")},
        {QStringLiteral("=1+1"), QStringLiteral("배"), QStringLiteral("-3.25")},
        {QStringLiteral("0000000000001"), QStringLiteral("감"), QStringLiteral("20")}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            g->SetText(c, r, rows[r - 1][c - 1]);
    g->setCol(3);
    g->setRow(-1);
    g->setCellType(FpSpread::CellTypeNumber);
    g->setCol(1);
    g->setRow(-1);
    g->setLock(true);
    g->setCol(2);
    g->setRow(2);
    g->setLock(true);
    g->SetActiveCell(2, 3);
    return g;
}

struct GridState
{
    int maxRows = 0, dataRows = 0, activeCol = 0, activeRow = 0;
    QStringList texts;
    QList<bool> locks;
    bool operator==(const GridState &) const = default;
};

GridState stateOf(FpSpread &g)
{
    GridState s{g.maxRows(), g.dataRowCnt(), g.activeCol(), g.activeRow(), {}, {}};
    for (int r = 1; r <= g.maxRows(); ++r)
        for (int c = 1; c <= g.maxCols(); ++c) {
            s.texts << g.GetText(c, r);
            s.locks << g.isCellLocked(c, r);
        }
    return s;
}

QStringList xlsxFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("xlsx"));
}

QString cellText(const QJsonObject &book, const QString &cell)
{
    return book.value("cells").toObject().value(cell).toObject().value("v").toVariant().toString();
}

} // namespace

// The grid's .xlsx export, read back by openpyxl, and the export procedure around it.
class TstXlsxExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Fonts::installSubstitutions();
        gAppName = QStringLiteral("Ondrix");
    }
    void cleanup()
    {
        Clock::pin(QDateTime());
        FpSpread::setExporter(nullptr);
    }

    void writesEachCellAsItIs()
    {
        TestEnv env;
        FpSpread g;
        g.setMaxCols(4);
        g.setMaxRows(6);
        // text, cell type (0: edit), what the reader must see
        struct Case
        {
            QString text;
            int type;
            QString kind;
            QVariant value;
        };
        const QList<Case> cases{
            {"0000000001", 0, "s", "0000000001"},
            {"=1+1", 0, "s", "=1+1"},
            {"한글 상품명", 0, "s", "한글 상품명"},
            {"1500", 0, "s", "1500"}, // digits in a text cell stay text
            {"1500", FpSpread::CellTypeNumber, "n", 1500},
            {"-3.25", FpSpread::CellTypeFloat, "n", -3.25},
            {"0000000000001", FpSpread::CellTypeNumber, "n", 1},
            {"1,500", FpSpread::CellTypeNumber, "s", "1,500"},
            {"12345678901234567890", FpSpread::CellTypeNumber, "s", "12345678901234567890"},
            {"123456789012345", FpSpread::CellTypeInteger, "n", 123456789012345.0},
            {"1e5", FpSpread::CellTypeNumber, "s", "1e5"},
            {"inf", FpSpread::CellTypeNumber, "s", "inf"},
            {"1", FpSpread::CellTypeCheckBox, "s", "1"},
        };
        QVERIFY(cases.size() <= 4 * 6);
        for (int i = 0; i < cases.size(); ++i) {
            const int c = i % 4 + 1, r = i / 4 + 1;
            if (cases[i].type) {
                g.setCol(c);
                g.setRow(r);
                g.setCellType(cases[i].type);
            }
            g.SetText(c, r, cases[i].text);
        }
        g.setCol(2);
        g.setRow(1);
        g.setFontBold(true);
        g.setTypeHAlign(FpSpread::HAlignCenter);
        g.setColWidth(3, 20);
        g.setCol(4);
        g.setColHidden(true);
        g.setRow(2);
        g.setRowHidden(true);

        const QString file = env.path("out.xlsx"), log = env.path("outLOG.TXT");
        QVERIFY(g.ExportToExcel(file, "상품", log));
        QString error;
        const QJsonObject book = readXlsx(file, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        QCOMPARE(book.value("sheets").toArray(), QJsonArray({"상품"}));
        const QJsonObject cells = book.value("cells").toObject();
        for (int i = 0; i < cases.size(); ++i) {
            const QString at = QString(QChar('A' + i % 4)) + QString::number(i / 4 + 1);
            const QJsonObject cell = cells.value(at).toObject();
            QVERIFY2(cell.value("t").toString() == cases[i].kind, qPrintable(at + " " + cases[i].text));
            QCOMPARE(cell.value("v").toVariant().toString(), cases[i].value.toString());
        }
        QVERIFY(cells.value("B1").toObject().value("b").toBool());
        QCOMPARE(cells.value("B1").toObject().value("h").toString(), "center");
        QVERIFY(!cells.value("A1").toObject().value("b").toBool());
        QCOMPARE(cells.value("A1").toObject().value("h").toString(), "left");
        QCOMPARE(cells.value("A2").toObject().value("h").toString(), "right"); // a number cell
        QCOMPARE(book.value("hiddenCols").toArray(), QJsonArray({"D"}));
        QCOMPARE(book.value("hiddenRows").toArray(), QJsonArray({2}));
        // The file keeps a character's padding on top of the width a spreadsheet shows.
        QCOMPARE(int(book.value("widths").toObject().value("C").toDouble()), 20);
        QVERIFY(QFile(log).open(QIODevice::ReadOnly));
    }

    void exporterRefusesWhatItCannotWrite_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("textLength");
        QTest::addColumn<QString>("why");
        QTest::newRow("text of 32,768") << "Sheet1" << 32768 << "32,767";
        QTest::newRow("sheet a[b") << "a[b" << 5 << "a[b";
        QTest::newRow("empty sheet name") << "" << 5 << "비어";
        QTest::newRow("32 characters") << QString(32, 'x') << 5 << "31";
        QTest::newRow("missing folder") << "Sheet1" << 5 << "파일을 쓸 수 없습니다";
    }
    void exporterRefusesWhatItCannotWrite()
    {
        QFETCH(QString, sheet);
        QFETCH(int, textLength);
        QFETCH(QString, why);
        TestEnv env;
        FpSpread g;
        g.setMaxCols(2);
        g.setMaxRows(2);
        g.SetText(1, 1, "a");
        g.SetText(2, 2, QString(textLength, QChar(0xAC00)));
        const bool missingFolder = why.startsWith("파일");
        const QString file = missingFolder ? env.path("nowhere/out.xlsx") : env.path("out.xlsx");
        const QString log = env.path("outLOG.TXT");
        // A file already there stays as it was.
        if (!missingFolder) {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QVERIFY(!g.ExportToExcel(file, sheet, log));
        QFile logFile(log);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(logFile.readAll()).contains(why), qPrintable(why));
        QStringList left = QDir(env.home()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll("outLOG.TXT");
        QCOMPARE(left, missingFolder ? QStringList() : QStringList{"out.xlsx"});
        if (!missingFolder) {
            QFile old(file);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
    }

    void exportToExcelFile_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("book");
        QTest::addColumn<bool>("headerRows");
        QTest::addColumn<int>("gridHeaderRows");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("wantSheet"); // "": nothing written
        QTest::addColumn<QStringList>("wantRow1");
        QTest::addColumn<QStringList>("wantRow2");
        QTest::addColumn<QString>("why"); // in the warning of a failed export

        const QStringList captions{"코드", "이름", "가격"};
        const QStringList captions2{"코드2", "이름2", "가격2"};
        const QStringList first{"0000000001", "사과", "1500"};
        const QStringList second{"=1+1", "배", "-3.25"};
        const int yes = int(MsgButton::Yes), no = int(MsgButton::No);
        QTest::newRow("captions on top") << "Sheet1" << false << true << 1 << yes << ""
                                         << "Sheet1" << captions << first << "";
        QTest::newRow("header rows off") << "Sheet1" << false << false << 1 << yes << ""
                                         << "Sheet1" << first << second << "";
        QTest::newRow("two header rows") << "Sheet1" << false << true << 2 << yes << ""
                                         << "Sheet1" << captions << captions2 << "";
        QTest::newRow("workbook form") << "다른이름" << true << true << 1 << yes << ""
                                       << "Sheet1" << captions << first << "";
        QTest::newRow("answer no") << "Sheet1" << false << true << 1 << no << ""
                                   << "" << QStringList() << QStringList() << "";
        QTest::newRow("folder is a file") << "Sheet1" << false << true << 1 << yes << "folderIsFile"
                                          << "" << QStringList() << QStringList() << "ExpExcel";
        QTest::newRow("text of 32,768") << "Sheet1" << false << true << 1 << yes << "longText"
                                        << "" << QStringList() << QStringList() << "32,767";
        QTest::newRow("sheet a[b") << "a[b" << false << true << 1 << yes << ""
                                   << "" << QStringList() << QStringList() << "a[b";
        QTest::newRow("sheet empty") << "" << false << true << 1 << yes << ""
                                     << "" << QStringList() << QStringList() << "비어";
        QTest::newRow("exporter throws") << "Sheet1" << false << true << 1 << yes << "throws"
                                         << "" << QStringList() << QStringList() << "";
    }
    void exportToExcelFile()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, book);
        QFETCH(bool, headerRows);
        QFETCH(int, gridHeaderRows);
        QFETCH(int, answer);
        QFETCH(QString, failure);
        QFETCH(QString, wantSheet);
        QFETCH(QStringList, wantRow1);
        QFETCH(QStringList, wantRow2);
        QFETCH(QString, why);

        TestEnv env;
        Clock::pin(kMoment);
        auto g = productGrid(gridHeaderRows);
        if (failure == "longText")
            g->SetText(2, 3, QString(32768, 'x'));
        if (failure == "folderIsFile") {
            QFile plain(env.path("ExpExcel"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        ThrowingExporter throwing;
        if (failure == "throws")
            FpSpread::setExporter(&throwing);
        const GridState before = stateOf(*g);

        env.ui.boxAnswers.enqueue(MsgButton(answer));
        bool redrawAtQuestion = false, cursorAtWarning = true;
        env.ui.onBox = [&](const MessageRequest &request) {
            if (request.buttons == MsgButtons::YesNo)
                redrawAtQuestion = g->reDraw();
            else
                cursorAtWarning = QGuiApplication::overrideCursor() != nullptr;
        };
        const QString result = ExportToExcelFile(g.get(), sheet, true, false, book, true, headerRows);

        // The question, as asked.
        QVERIFY(!env.ui.boxes.isEmpty());
        const MessageRequest &question = env.ui.boxes.first().request;
        QCOMPARE(question.text, kQuestion);
        QCOMPARE(question.title, gAppName);
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QCOMPARE(question.defaultButton, MsgButton::Yes);
        QVERIFY(redrawAtQuestion);

        // The grid is back, whatever happened: rows, texts, each cell's lock, the active cell.
        QCOMPARE(stateOf(*g), before);
        QVERIFY(g->reDraw());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QCOMPARE(g->cellTypeAt(2, 1), FpSpread::CellTypeEdit);
        g->setCol(2);
        g->setRow(1);
        QVERIFY(!g->fontBold());
        g->setMaxRows(6); // a row added later takes the column's lock again
        QVERIFY(g->isCellLocked(1, 6));
        QVERIFY(!g->isCellLocked(2, 6));

        const QString folder = env.path("ExpExcel");
        if (wantSheet.isEmpty()) {
            QCOMPARE(result, QString());
            QVERIFY(env.ui.openedUrls.isEmpty());
            if (answer == int(MsgButton::No)) {
                QCOMPARE(env.ui.boxes.size(), 1);
                QVERIFY(!QFileInfo::exists(folder));
            } else {
                QCOMPARE(env.ui.boxes.size(), 2);
                const MessageRequest &warning = env.ui.boxes.last().request;
                QCOMPARE(warning.icon, MsgIcon::Warning);
                QCOMPARE(warning.title, gAppName);
                QVERIFY(warning.text.startsWith(kFailed));
                QVERIFY2(warning.text.contains(why), qPrintable(warning.text));
                QVERIFY(!cursorAtWarning);
                QCOMPARE(xlsxFiles(folder), QStringList());
            }
            return;
        }

        const QString expected = folder + "/Exp100115_143005.xlsx";
        QCOMPARE(result, expected);
        QVERIFY(QFileInfo::exists(folder + "/Exp100115_143005LOG.TXT"));
        QCOMPARE(env.ui.boxes.size(), 1);
        QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(expected)});
        QString error;
        const QJsonObject read = readXlsx(result, &error);
        QVERIFY2(!read.isEmpty(), qPrintable(error));
        QCOMPARE(read.value("sheets").toArray(), QJsonArray({wantSheet}));
        for (int c = 0; c < 3; ++c) {
            const QString col(QChar('A' + c));
            QCOMPARE(cellText(read, col + "1"), wantRow1[c]);
            QCOMPARE(cellText(read, col + "2"), wantRow2[c]);
        }
        const QJsonObject cells = read.value("cells").toObject();
        const int captionRows = headerRows ? gridHeaderRows : 0;
        for (int r = 1; r <= captionRows; ++r) {
            const QJsonObject caption = cells.value("B" + QString::number(r)).toObject();
            QVERIFY(caption.value("b").toBool());
            QCOMPARE(caption.value("h").toString(), "center");
            QCOMPARE(caption.value("vert").toString(), "center");
        }
        const QString firstData = QString::number(captionRows + 1);
        QCOMPARE(cells.value("A" + firstData).toObject().value("t").toString(), "s");
        QCOMPARE(cells.value("C" + firstData).toObject().value("t").toString(), "n");
        QCOMPARE(read.value("maxRow").toInt(), captionRows + 3);
    }

    void emptyGridSaysSoAndWritesNothing()
    {
        TestEnv env;
        FpSpread g;
        g.setMaxCols(3);
        g.setMaxRows(10);
        QCOMPARE(ExportToExcelFile(&g, "Sheet1", true, false, false, true, true), QString());
        QCOMPARE(env.ui.boxes.size(), 1);
        QCOMPARE(env.ui.boxes[0].request.text, kNoData);
        QCOMPARE(env.ui.boxes[0].request.icon, MsgIcon::Information);
        QCOMPARE(env.ui.boxes[0].request.title, gAppName);
        QVERIFY(!QFileInfo::exists(env.path("ExpExcel")));
        QCOMPARE(g.maxRows(), 10);
    }

    void secondExportInTheSameSecondReplacesTheFirst()
    {
        TestEnv env;
        Clock::pin(kMoment);
        auto g = productGrid(1);
        const QString first = ExportToExcelFile(g.get(), "Sheet1", true, true, false, false, false);
        QVERIFY(!first.isEmpty());
        g->SetText(2, 1, "두번째");
        QCOMPARE(ExportToExcelFile(g.get(), "Sheet1", true, true, false, false, false), first);
        QVERIFY(env.ui.boxes.isEmpty());
        QVERIFY(env.ui.openedUrls.isEmpty());
        QCOMPARE(xlsxFiles(env.path("ExpExcel")), QStringList{"Exp100115_143005.xlsx"});
        QCOMPARE(cellText(readXlsx(first), "B1"), QString("두번째"));
    }
};

QTEST_MAIN(TstXlsxExport)
#include "tst_xlsxexport.moc"
