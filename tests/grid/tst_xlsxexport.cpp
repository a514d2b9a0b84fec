/*
 * Tests the grid's .xlsx export on two levels: FpSpread::ExportToExcel, which writes one file plus
 * a log and returns success, and ExportToExcelFile, the user-facing procedure that asks, writes
 * into ExpExcel under a name taken from the clock, warns in Korean and opens the result. Files are
 * read back through readXlsx as JSON holding the sheet names, and cells with type t, value v, bold
 * b and alignment h, along with hidden rows and columns and column widths. TestEnv records boxes
 * and opened URLs, Clock::pin fixes the file name, and cleanup undoes both the pin and any
 * installed exporter. A full disk is made with a file-size limit, or as root with a small tmpfs in
 * a private mount namespace. The kill test runs this same binary as a child that exports until
 * killed.
 */
#include "clock.h"
#include "filesizelimit.h"
#include "fonts.h"
#include "fpspread.h"
#include "globals.h"
#include "modexcel.h"
#include "privatemounts.h"
#include "testenv.h"
#include "xlsxexporter.h"
#include "xlsxreader.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>
#include <zip.h>

namespace {

// What the user-facing export says: no data to send, the question before exporting, and the text
// every failure warning starts with.
const QString kNoData = QStringLiteral("엑셀로 보낼 데이터가 없습니다.\r\n자료 검색후 엑셀로 보내세요.");
const QString kQuestion = QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?\r\n\r\n"
                                         "※내보낸 자료가 엑셀에서 편집되지 않을 경우,\r\n"
                                         "엑셀의 메뉴중 [도구] - [보호] -[시트보호 해제]를 클릭하세요.");
const QString kFailed = QStringLiteral("엑셀로 내보내기에 실패했습니다.");

// Pinned by most tests so the exported file is named Exp100115_143005, as their expectations spell
// it.
const QDateTime kMoment(QDate(2010, 1, 15), QTime(14, 30, 5));

// Installed through FpSpread::setExporter, it makes both export calls throw, and the test expects
// a warning and a grid restored as it was.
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
        // Row 0 is the first caption row and -999 the second, which gets the same captions with
        // "2" added.
        g->SetText(c, 0, captions[c - 1]);
        if (headerRows > 1)
            g->SetText(c, -999, captions[c - 1] + QStringLiteral("2"));
    }
    g->setMaxRows(5);
    // Leading zeros, a formula-like text and a negative decimal check that texts go out as typed.
    const QList<QStringList> rows{
        {QStringLiteral("0000000001"), QStringLiteral("사과"), QStringLiteral("1500")},
        {QStringLiteral("=1+1"), QStringLiteral("배"), QStringLiteral("-3.25")},
        {QStringLiteral("0000000000001"), QStringLiteral("감"), QStringLiteral("20")}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            g->SetText(c, r, rows[r - 1][c - 1]);
    // Column 3 becomes number cells, so prices are written as numbers.
    g->setCol(3);
    g->setRow(-1);
    g->setCellType(FpSpread::CellTypeNumber);
    // All of column 1 is locked.
    g->setCol(1);
    g->setRow(-1);
    g->setLock(true);
    // Then cell (2, 2) alone is locked too.
    g->setCol(2);
    g->setRow(2);
    g->setLock(true);
    // The active cell is (2, 3), so stateOf can check the export puts it back.
    g->SetActiveCell(2, 3);
    return g;
}

// A snapshot of what an export must leave as it found it; the defaulted == compares field by
// field.
struct GridState
{
    int maxRows = 0, dataRows = 0, activeCol = 0, activeRow = 0;
    QStringList texts;
    QList<bool> locks;
    bool operator==(const GridState &) const = default;
};

GridState stateOf(FpSpread &g)
{
    // Brace initialisation fills the fields in declaration order: maxRows, dataRows, activeCol,
    // activeRow, then two empty lists.
    GridState s{g.maxRows(), g.dataRowCnt(), g.activeCol(), g.activeRow(), {}, {}};
    // Row by row over every cell, with texts and locks in matching order.
    for (int r = 1; r <= g.maxRows(); ++r)
        for (int c = 1; c <= g.maxCols(); ++c) {
            s.texts << g.GetText(c, r);
            s.locks << g.isCellLocked(c, r);
        }
    return s;
}

QStringList xlsxFiles(const QString &folder)
{
    // Any file whose name contains "xlsx", hidden temporaries included, so a leftover counts too.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("xlsx"));
}

QString cellText(const QJsonObject &book, const QString &cell)
{
    // A missing cell gives an empty string through the chain of empty JSON values.
    return book.value("cells").toObject().value(cell).toObject().value("v").toVariant().toString();
}

// Set in the child process of the kill test: export in a loop until killed.
const char *const kExportUntilKilled = "TST_XLSX_EXPORT_UNTIL_KILLED";

// Runs only in the child of killedExportsLeaveNothingForTheNext, called from initTestCase; it
// never returns, so only a kill ends that process.
[[noreturn]] void exportUntilKilled()
{
    static TestUiSeam ui; // a failure would show a box: record it instead
    FpSpread g;
    // Repainting is off while 20,000 cells are filled.
    g.setReDraw(false);
    g.setMaxCols(4);
    g.setMaxRows(5000);
    for (int r = 1; r <= 5000; ++r)
        for (int c = 1; c <= 4; ++c)
            g.SetText(c, r, QStringLiteral("상품 %1-%2").arg(r).arg(c));
    // Exports back to back, so a kill lands at some point inside one export.
    for (;;)
        ExportToExcelFile(&g, "Sheet1", false, true, false, false, false);
}

// The size of one entry of a zip file as its central directory states it, -1 when missing.
qint64 entrySize(const QString &file, const char *entry)
{
    // Opened read-only; zip_stat gives the entry's uncompressed size.
    zip_t *zip = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, nullptr);
    if (!zip)
        return -1;
    zip_stat_t stat;
    // Flag 0 looks the entry up by its exact name.
    const qint64 size = zip_stat(zip, entry, 0, &stat) == 0 ? qint64(stat.size) : -1;
    zip_close(zip);
    return size;
}

// An earlier export of the same second in folder, which a failed export must leave whole.
class EarlierExport
{
public:
    // The same name an export at kMoment makes, so a failing export would replace exactly this
    // file.
    explicit EarlierExport(const QString &folder) : m_file(folder + "/Exp100115_143005.xlsx")
    {
        QFile file(m_file);
        // written is true only if the folder exists and all 7 bytes went out.
        m_written = QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write("earlier") == 7;
    }
    bool written() const { return m_written; }
    bool whole() const
    {
        QFile file(m_file);
        // Whole means exactly the 7 bytes "earlier", no more and no less.
        return file.open(QIODevice::ReadOnly) && file.readAll() == "earlier";
    }

private:
    QString m_file;
    bool m_written = false;
};

// An export with no question and no opening, under a file-size limit of bytes unless 0.
QString exportWithin(FpSpread &g, rlim_t bytes)
{
    // The limit is destroyed when the function returns, after the export; 0 sets none.
    std::unique_ptr<FileSizeLimit> limit;
    if (bytes)
        limit = std::make_unique<FileSizeLimit>(bytes);
    return ExportToExcelFile(&g, "Sheet1", false, true, false, false, false);
}

// The warning of an export that failed on a full disk; "" when the boxes said anything else.
QString fullDiskWarning(const TestEnv &env)
{
    // Any number of boxes other than one means something else was said.
    if (env.ui.boxes.size() != 1)
        return QString();
    const QString said = env.ui.boxes[0].request.text;
    // The warning must start with the failure text and say the disk lacks space.
    return said.startsWith(kFailed) && said.contains("디스크 공간이 부족합니다") ? said : QString();
}

// The grid of a shop's week: 3,000 products in 10 columns.
void fillProducts(FpSpread &g, int rows)
{
    g.setReDraw(false);
    g.setMaxCols(10);
    g.setMaxRows(rows);
    // Each text carries Korean letters, so every cell takes several bytes in UTF-8.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 10; ++c)
            g.SetText(c, r, QStringLiteral("상품 %1-%2 가나다").arg(r).arg(c));
}

// An export's temporary: the hidden name of the xlsx or log file with a six-character suffix, like
// the live file in the kill test.
const QRegularExpression kLeftover("^\\.Exp\\d{6}_\\d{6}(\\.xlsx|LOG\\.TXT)\\.ondrix-tmp-[A-Za-z0-9]{6}$");

QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(kLeftover);
}

} // namespace

// The grid's .xlsx export, read back by openpyxl, and the export procedure around it.
class TstXlsxExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Checked first: in the child process no test runs, only exports until killed.
        if (qEnvironmentVariableIsSet(kExportUntilKilled))
            exportUntilKilled();
        Fonts::installSubstitutions();
        // Box titles are checked against gAppName.
        gAppName = QStringLiteral("Ondrix");
    }
    void cleanup()
    {
        // The clock pin and the exporter are process-wide, so both are reset after each test.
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
        // Case i goes to column i % 4 + 1 and row i / 4 + 1, so case 5, "-3.25", goes to B2.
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
            // Only typed cells are set; the cases expect number cells to go out as numbers only
            // for plain digits, so "1,500", the 20-digit text, "1e5" and "inf" stay strings, while
            // "0000000000001" becomes 1.
            if (cases[i].type) {
                g.setCol(c);
                g.setRow(r);
                g.setCellType(cases[i].type);
            }
            g.SetText(c, r, cases[i].text);
        }
        // Bold and centred apply to cell B1 only.
        g.setCol(2);
        g.setRow(1);
        g.setFontBold(true);
        g.setTypeHAlign(FpSpread::HAlignCenter);
        // Column 3 gets width 20, checked against the file below.
        g.setColWidth(3, 20);
        // Column D is hidden with row 1 chosen; after setRow(2), setRowHidden hides row 2.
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
            // The column letter is 'A' + i % 4, which fits because the grid has four columns.
            const QString at = QString(QChar('A' + i % 4)) + QString::number(i / 4 + 1);
            const QJsonObject cell = cells.value(at).toObject();
            QVERIFY2(cell.value("t").toString() == cases[i].kind, qPrintable(at + " " + cases[i].text));
            QCOMPARE(cell.value("v").toVariant().toString(), cases[i].value.toString());
        }
        QVERIFY(cells.value("B1").toObject().value("b").toBool());
        QCOMPARE(cells.value("B1").toObject().value("h").toString(), "center");
        QVERIFY(!cells.value("A1").toObject().value("b").toBool());
        QCOMPARE(cells.value("A1").toObject().value("h").toString(), "left");
        // A2 holds the number cell "1500", right-aligned, while the text cell A1 is left-aligned.
        QCOMPARE(cells.value("A2").toObject().value("h").toString(), "right"); // a number cell
        QCOMPARE(book.value("hiddenCols").toArray(), QJsonArray({"D"}));
        QCOMPARE(book.value("hiddenRows").toArray(), QJsonArray({2}));
        // The file keeps a character's padding on top of the width a spreadsheet shows.
        QCOMPARE(int(book.value("widths").toObject().value("C").toDouble()), 20);
        // A successful export also writes its log.
        QVERIFY(QFile(log).open(QIODevice::ReadOnly));
    }

    void stringsReadBackAsTyped()
    {
        TestEnv env;
        // What a reader would turn into another text, or what the XML cannot hold.
        const QChar nul(0), cr('\r');
        // A lone high and a lone low surrogate, which UTF-8 cannot encode.
        const QString lone = QString(QChar(0xD83D)), lowOnly = QString(QChar(0xDE00));
        // Each pair is a name for the failure message and a text that must read back unchanged;
        // many look like the _xHHHH_ escapes of the format, so a reader must not decode them.
        const QList<QPair<QString, QString>> cases{
            {"escape alone", "_x000D_"},
            {"escape inside", "a_x0041_b"},
            {"lower-case hex", "_x00ff_"},
            {"escaped underscore", "_x005F_"},
            {"escape after escape", "_x005F_x0041_"},
            {"escape before underscore", "_x0041__"},
            {"not an escape", "_X0041_ _x00zz_ _x0041 x0041_ __x"},
            {"NUL", QString("ab") + nul + "cd"},
            {"NUL only", QString(nul)},
            {"escape before NUL", QString("_x0041") + nul},
            {"escape before CR", QString("_x0041") + cr},
            {"controls", QString("a\x01"
                                 "b\x1f"
                                 "c\x0b"
                                 "d\x7f")},
            {"line breaks and tab", QString("한\r\n글\rx\ny\tz")},
            {"non-characters", QString("a") + QChar(0xFFFE) + "b" + QChar(0xFFFF)},
            {"lone surrogates", lone + "x" + lowOnly},
            {"escape before a lone surrogate", QString("_x0041") + lone},
            {"surrogate pair", QString::fromUtf8("😀_x1F600_😀")},
            {"fullwidth", QString::fromUtf8("가，나＿x0041＿")},
        };
        FpSpread g;
        g.setMaxCols(2);
        g.setMaxRows(int(cases.size()));
        for (int i = 0; i < cases.size(); ++i)
            g.SetText(1, i + 1, cases[i].second);
        // A number cell whose text is no number is a string like any other.
        g.setCol(2);
        g.setRow(1);
        g.setCellType(FpSpread::CellTypeNumber);
        g.SetText(2, 1, "1_x0031_");

        const QString file = env.path("out.xlsx");
        QVERIFY(g.ExportToExcel(file, "Sheet1", env.path("outLOG.TXT")));
        QString error;
        const QJsonObject book = readXlsx(file, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        for (int i = 0; i < cases.size(); ++i) {
            const QString read = cellText(book, "A" + QString::number(i + 1));
            QVERIFY2(read == cases[i].second, qPrintable(cases[i].first));
        }
        QCOMPARE(cellText(book, "B1"), QString("1_x0031_"));
        // The caption rows of an export go the same way.
        g.SetText(1, 0, "_x000D_");
        // The last argument is true, so the caption rows go out as well, as exportToExcelFile's
        // headerRows column shows, putting the caption in A1.
        QVERIFY(!ExportToExcelFile(&g, "Sheet1", false, true, false, false, true).isEmpty());
        const QStringList files = xlsxFiles(env.path("ExpExcel"));
        // The clock is not pinned here, so the name is looked up instead of built.
        QCOMPARE(files.size(), 1);
        QCOMPARE(cellText(readXlsx(env.path("ExpExcel/" + files[0])), "A1"), QString("_x000D_"));
    }

    void exporterRefusesWhatItCannotWrite_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("textLength");
        QTest::addColumn<QString>("why");
        // Rows: sheet name, length of the text in (2, 2), and a piece the log must contain; 32,768
        // is one past 32,767, and 32 characters one past 31.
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
        // A repeated non-ASCII character, so the length counts characters, not bytes.
        g.SetText(2, 2, QString(textLength, QChar(0xAC00)));
        // The missing-folder row is recognised by the start of its Korean reason.
        const bool missingFolder = why.startsWith("파일");
        const QString file = missingFolder ? env.path("nowhere/out.xlsx") : env.path("out.xlsx");
        const QString log = env.path("outLOG.TXT");
        // A file already there stays as it was.
        if (!missingFolder) {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Every row is refused, and the log says why.
        QVERIFY(!g.ExportToExcel(file, sheet, log));
        QFile logFile(log);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(logFile.readAll()).contains(why), qPrintable(why));
        // Apart from the log, the home holds only the old file: no temporary or partial file is
        // left.
        QStringList left = QDir(env.home()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll("outLOG.TXT");
        QCOMPARE(left, missingFolder ? QStringList() : QStringList{"out.xlsx"});
        if (!missingFolder) {
            QFile old(file);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
    }

    void textsWithinTheLimitGoOutOrAreRefusedInKorean_data()
    {
        // Texts of at most 32,767 characters, some of which the file has to spell as _xHHHH_.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exported");
        // 32767 / 7 is 4,681 copies of a 7-character text, exactly 32,767 characters; written so a
        // reader keeps them literal, they would pass the limit.
        const QString escapes = QString("_x0041_").repeated(32767 / 7);
        // 16,383 pairs plus one control make 32,767 characters, which must still go out.
        QTest::newRow("32,767 line feeds and controls") << QString("\x01\n").repeated(16383) + "\x1f" << true;
        // 32,008 characters, of which 8 NULs; this must go out.
        QTest::newRow("NULs among 32,000 letters") << QString(32000, 'a') + QString(8, QChar(0)) << true;
        // Each of these characters has to be spelled as _xHHHH_, so the file would pass the limit
        // and the text is refused.
        QTest::newRow("32,767 NULs") << QString(32767, QChar(0)) << false;
        QTest::newRow("32,767 lone surrogates") << QString(32767, QChar(0xD800)) << false;
        QTest::newRow("_x0041_ written out 4,681 times") << escapes << false;
    }
    void textsWithinTheLimitGoOutOrAreRefusedInKorean()
    {
        QFETCH(QString, text);
        QFETCH(bool, exported);
        TestEnv env;
        Clock::pin(kMoment);
        FpSpread g;
        g.setMaxCols(2);
        g.setMaxRows(2);
        g.SetText(1, 1, "코드");
        g.SetText(2, 2, text);
        // No question and no opening, so the only possible box is a warning.
        const QString file = ExportToExcelFile(&g, "Sheet1", false, true, false, false, false);
        if (exported) {
            QVERIFY(!file.isEmpty());
            QVERIFY(env.ui.boxes.isEmpty());
            QString error;
            const QJsonObject book = readXlsx(file, &error);
            QVERIFY2(!book.isEmpty(), qPrintable(error));
            QVERIFY(cellText(book, "B2") == text);
            return;
        }
        QCOMPARE(file, QString());
        QCOMPARE(env.ui.boxes.size(), 1);
        const QString said = env.ui.boxes[0].request.text;
        QVERIFY2(said.startsWith(kFailed), qPrintable(said));
        // The warning names column 2, row 2 and the text's own length in characters.
        QVERIFY2(said.contains("2열 2행의 글자는 " + QString::number(text.size()) + "자이지만"),
                 qPrintable(said));
        QVERIFY2(said.contains("32,767자를 넘습니다"), qPrintable(said));
        // The warning carries none of the library's English wording.
        QVERIFY2(!said.contains("Excel") && !said.contains("String"), qPrintable(said));
        QCOMPARE(xlsxFiles(env.path("ExpExcel")), QStringList());
    }

    void fullDiskIsSaidAsAFullDisk_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::newRow("file size limit") << "limit";
        QTest::newRow("small file system") << "tmpfs";
    }
    void fullDiskIsSaidAsAFullDisk()
    {
        QFETCH(QString, disk);
        TestEnv env;
        Clock::pin(kMoment);
        const QString folder = env.path("ExpExcel");
        // The tmpfs case needs root, which main has moved into a private mount namespace.
        if (disk == "tmpfs") {
            if (!PrivateMounts::active())
                QSKIP("a small file system needs root (a private mount namespace)");
            QString why;
            // A 96 KB file system mounted on the export folder.
            QVERIFY2(PrivateMounts::mountSmallDisk(folder, 96 * 1024, &why), qPrintable(why));
        }
        // Unmounted at the end, whatever the checks did.
        const auto unmount = qScopeGuard([&] {
            if (disk == "tmpfs")
                PrivateMounts::unmount(folder);
        });
        const EarlierExport earlier(folder);
        QVERIFY(earlier.written());
        // Random digits that compress to some 250 KB, more than either disk takes.
        FpSpread g;
        g.setReDraw(false);
        g.setMaxCols(4);
        g.setMaxRows(8000);
        // Fixed seed 29, so the data, and the size they compress to, are the same on every run.
        QRandomGenerator random(29);
        // Hex digits of random 64-bit numbers compress poorly.
        for (int r = 1; r <= 8000; ++r)
            for (int c = 1; c <= 4; ++c)
                g.SetText(c, r, QString::number(random.generate64(), 16));
        // A 64 KB limit or the 96 KB disk, both smaller than the file.
        QCOMPARE(exportWithin(g, disk == "limit" ? 64 * 1024 : 0), QString());
        const QString said = fullDiskWarning(env);
        QVERIFY2(!said.isEmpty(), qPrintable(env.ui.boxes.value(0).request.text));
        // The warning does not mention the zip layer.
        QVERIFY2(!said.contains("ZIP") && !said.contains("Zip"), qPrintable(said));
        // The failed export left the earlier file of the same name whole and no temporary behind.
        QVERIFY(earlier.whole());
        QCOMPARE(leftovers(folder), QStringList());
    }

    // libxlsxwriter copies the row file into a second file in its temporary folder at the close
    // and checks none of those writes: a folder with room for the rows but not for the copy cut
    // the sheet in the middle and the export said it was written.
    void closeWithoutRoomForTheCopyIsAFullDisk_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<qint64>("room"); // against the sheet's size in the file (S)
        QTest::newRow("file size limit S - 1: the last byte") << "limit" << qint64(-1);
        QTest::newRow("file size limit S - 60: the sheet's end") << "limit" << qint64(-60);
        QTest::newRow("temporary folder of 1.5 S: half the copy") << "tmpfs" << qint64(0);
    }
    void closeWithoutRoomForTheCopyIsAFullDisk()
    {
        QFETCH(QString, disk);
        QFETCH(qint64, room);
        TestEnv env;
        Clock::pin(kMoment);
        FpSpread g;
        fillProducts(g, 3000);
        // The sheet's size in the file, from an export with room enough.
        const QString scratch = env.path("scratch.xlsx");
        // An export without limits gives S, the uncompressed size of the sheet part.
        QVERIFY(g.ExportToExcel(scratch, "Sheet1", env.path("scratchLOG.TXT")));
        const qint64 sheetSize = entrySize(scratch, "xl/worksheets/sheet1.xml");
        // Over 1,000,000 bytes, so margins of 1 and 60 bytes are small next to S.
        QVERIFY(sheetSize > 1000000);

        const QString temp = env.path("tmp");
        QVERIFY(QDir().mkpath(temp));
        if (disk == "tmpfs") {
            if (!PrivateMounts::active())
                QSKIP("a small temporary folder needs root (a private mount namespace)");
            QString why;
            // Room for the row file (a little less than S) and half its copy.
            QVERIFY2(PrivateMounts::mountSmallDisk(temp, sheetSize * 3 / 2, &why), qPrintable(why));
        }
        const QByteArray oldTemp = qgetenv("TMPDIR");
        // TMPDIR points the export's temporary files into temp, which the warning must then name.
        qputenv("TMPDIR", QFile::encodeName(temp));
        const auto restore = qScopeGuard([&] {
            // TMPDIR is restored even when a check fails; isNull tells a variable that was unset
            // from one that was empty.
            oldTemp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTemp);
            if (disk == "tmpfs")
                PrivateMounts::unmount(temp);
        });
        const QString folder = env.path("ExpExcel");
        const EarlierExport earlier(folder);
        QVERIFY(earlier.written());

        // Under a limit of S - 1 or S - 60 bytes, the temporary copy of the sheet, S bytes long,
        // cannot be written whole.
        QCOMPARE(exportWithin(g, disk == "limit" ? rlim_t(sheetSize + room) : 0), QString());
        const QString said = fullDiskWarning(env);
        QVERIFY2(!said.isEmpty(), qPrintable(env.ui.boxes.value(0).request.text));
        QVERIFY2(said.contains("임시 폴더 " + temp), qPrintable(said));
        // On tmpfs the warning also says how far the 3,000 rows and 30,000 cells got.
        if (disk == "tmpfs")
            QVERIFY2(said.contains("시트에 3,000행 30,000칸 가운데"), qPrintable(said));
        QVERIFY(earlier.whole());
        QCOMPARE(leftovers(folder), QStringList());
        // The temporary folder is left empty as well.
        QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

        // With room again the same export goes out whole.
        env.ui.boxes.clear();
        if (disk == "tmpfs")
            QVERIFY(PrivateMounts::unmount(temp));
        const QString file = exportWithin(g, 0);
        // The same pinned second gives the earlier file's name, and this export replaces it.
        QCOMPARE(file, folder + "/Exp100115_143005.xlsx");
        QVERIFY(env.ui.boxes.isEmpty());
        // The sheet is whole: the same size as in the scratch export.
        QCOMPARE(entrySize(file, "xl/worksheets/sheet1.xml"), sheetSize);
    }

    void gridPastTheSheetsBoundsIsSaidWithTheBounds_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("headerRows");
        QTest::addColumn<QString>("why");
        // One past the sheet's 16,384 columns.
        QTest::newRow("16,385 columns")
            << 16385 << 1 << false << "그리드의 열이 16,385개로, 한 시트에 쓸 수 있는 16,384열을 넘습니다.";
        // One past the sheet's 1,048,576 rows.
        QTest::newRow("1,048,577 rows")
            << 1 << 1048577 << false
            << "내보낼 행이 1,048,577개로, 한 시트에 쓸 수 있는 1,048,576행을 넘습니다.";
        // Exactly the row limit, but one caption row makes one row too many.
        QTest::newRow("1,048,576 rows under a caption")
            << 1 << 1048576 << true
            << "내보낼 행이 1,048,577개(제목 1행 포함)로, 한 시트에 쓸 수 있는 1,048,576행을 넘습니다.";
    }
    void gridPastTheSheetsBoundsIsSaidWithTheBounds()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(bool, headerRows);
        QFETCH(QString, why);
        TestEnv env;
        Clock::pin(kMoment);
        FpSpread g;
        // Repainting is off for the large grid.
        g.setReDraw(false);
        g.setMaxCols(cols);
        g.setMaxRows(rows);
        g.SetText(1, 1, "코드");
        // Text in the far corner cell, so the data reach the grid's last row and column.
        g.SetText(cols, rows, "끝");
        QCOMPARE(ExportToExcelFile(&g, "Sheet1", false, true, false, false, headerRows), QString());
        QCOMPARE(env.ui.boxes.size(), 1);
        // The warning is the failure text, CRLF, then the bounds sentence.
        QCOMPARE(env.ui.boxes[0].request.text, kFailed + "\r\n" + why);
        QCOMPARE(xlsxFiles(env.path("ExpExcel")), QStringList());
        // A failed export neither trims nor grows the grid's rows.
        QCOMPARE(g.maxRows(), rows);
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
        // Rows: sheet name, workbook form, caption rows on, the grid's header rows, the answer to
        // the question, a failure to set up, then what must result.
        QTest::newRow("captions on top") << "Sheet1" << false << true << 1 << yes << ""
                                         << "Sheet1" << captions << first << "";
        QTest::newRow("header rows off") << "Sheet1" << false << false << 1 << yes << ""
                                         << "Sheet1" << first << second << "";
        QTest::newRow("two header rows") << "Sheet1" << false << true << 2 << yes << ""
                                         << "Sheet1" << captions << captions2 << "";
        // In workbook form the given sheet name is not used; the file's only sheet is Sheet1.
        QTest::newRow("workbook form") << "다른이름" << true << true << 1 << yes << ""
                                       << "Sheet1" << captions << first << "";
        QTest::newRow("answer no") << "Sheet1" << false << true << 1 << no << ""
                                   << "" << QStringList() << QStringList() << "";
        // A plain file named ExpExcel stands where the export folder must go.
        QTest::newRow("folder is a file") << "Sheet1" << false << true << 1 << yes << "folderIsFile"
                                          << "" << QStringList() << QStringList() << "ExpExcel";
        QTest::newRow("text of 32,768") << "Sheet1" << false << true << 1 << yes << "longText"
                                        << "" << QStringList() << QStringList() << "32,767";
        // The warning names the grid's own column 2 and row 3, not the sheet row below two
        // captions.
        QTest::newRow("text of 32,768 under two captions")
            << "Sheet1" << false << true << 2 << yes << "longText"
            << "" << QStringList() << QStringList() << "2열 3행의 글자가 32768자로";
        QTest::newRow("sheet a[b") << "a[b" << false << true << 1 << yes << ""
                                   << "" << QStringList() << QStringList() << "a[b";
        QTest::newRow("sheet empty") << "" << false << true << 1 << yes << ""
                                     << "" << QStringList() << QStringList() << "비어";
        // why is empty, so any warning that starts with the failure text passes.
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
        // One character past 32,767 in cell (2, 3).
        if (failure == "longText")
            g->SetText(2, 3, QString(32768, 'x'));
        // A plain file is made where the ExpExcel folder would go.
        if (failure == "folderIsFile") {
            QFile plain(env.path("ExpExcel"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        ThrowingExporter throwing;
        if (failure == "throws")
            FpSpread::setExporter(&throwing);
        // Snapshot taken before the export, to compare after.
        const GridState before = stateOf(*g);

        env.ui.boxAnswers.enqueue(MsgButton(answer));
        bool redrawAtQuestion = false, cursorAtWarning = true;
        // Runs as each box appears: at the yes/no question it records whether the grid redraws,
        // and at any other box whether a busy cursor is still set.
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
        // The grid was redrawing while the question was up.
        QVERIFY(redrawAtQuestion);

        // The grid is back, whatever happened: rows, texts, each cell's lock, the active cell.
        QCOMPARE(stateOf(*g), before);
        QVERIFY(g->reDraw());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        // Cell (2, 1) is still an edit cell and B1's font is not bold: caption styling in the file
        // does not leak back into the grid.
        QCOMPARE(g->cellTypeAt(2, 1), FpSpread::CellTypeEdit);
        g->setCol(2);
        g->setRow(1);
        QVERIFY(!g->fontBold());
        // Row 6, added after the export, takes column 1's lock but not the single-cell lock at (2,
        // 2).
        g->setMaxRows(6); // a row added later takes the column's lock again
        QVERIFY(g->isCellLocked(1, 6));
        QVERIFY(!g->isCellLocked(2, 6));

        const QString folder = env.path("ExpExcel");
        if (wantSheet.isEmpty()) {
            QCOMPARE(result, QString());
            QVERIFY(env.ui.openedUrls.isEmpty());
            if (answer == int(MsgButton::No)) {
                QCOMPARE(env.ui.boxes.size(), 1);
                // Answering No writes nothing, not even the folder.
                QVERIFY(!QFileInfo::exists(folder));
            } else {
                QCOMPARE(env.ui.boxes.size(), 2);
                const MessageRequest &warning = env.ui.boxes.last().request;
                QCOMPARE(warning.icon, MsgIcon::Warning);
                QCOMPARE(warning.title, gAppName);
                QVERIFY(warning.text.startsWith(kFailed));
                QVERIFY2(warning.text.contains(why), qPrintable(warning.text));
                // The busy cursor was gone before the warning box showed.
                QVERIFY(!cursorAtWarning);
                QCOMPARE(xlsxFiles(folder), QStringList());
            }
            return;
        }

        const QString expected = folder + "/Exp100115_143005.xlsx";
        QCOMPARE(result, expected);
        // The log goes next to the file, named with LOG added.
        QVERIFY(QFileInfo::exists(folder + "/Exp100115_143005LOG.TXT"));
        QCOMPARE(env.ui.boxes.size(), 1);
        // A successful export opens its file exactly once.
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
        // Captions only when headerRows is on; their B cells are bold and centred both ways.
        const int captionRows = headerRows ? gridHeaderRows : 0;
        for (int r = 1; r <= captionRows; ++r) {
            const QJsonObject caption = cells.value("B" + QString::number(r)).toObject();
            QVERIFY(caption.value("b").toBool());
            QCOMPARE(caption.value("h").toString(), "center");
            QCOMPARE(caption.value("vert").toString(), "center");
        }
        const QString firstData = QString::number(captionRows + 1);
        // In the first data row the code column stays a string and the price column is a number.
        QCOMPARE(cells.value("A" + firstData).toObject().value("t").toString(), "s");
        QCOMPARE(cells.value("C" + firstData).toObject().value("t").toString(), "n");
        // Caption rows plus the three products.
        QCOMPARE(read.value("maxRow").toInt(), captionRows + 3);
    }

    void unopenedFileIsNamedWithItsFolder()
    {
        TestEnv env;
        Clock::pin(kMoment);
        auto g = productGrid(1);
        env.ui.openUrlResult = false; // no program for the file on this desktop
        const QString file = ExportToExcelFile(g.get(), "Sheet1", true, true, false, true, true);
        QCOMPARE(file, env.path("ExpExcel/Exp100115_143005.xlsx"));
        QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});
        QCOMPARE(env.ui.boxes.size(), 1);
        const MessageRequest &box = env.ui.boxes[0].request;
        QCOMPARE(box.icon, MsgIcon::Warning);
        QCOMPARE(box.title, gAppName);
        // The warning names both the file and its folder's absolute path.
        QVERIFY2(box.text.contains("Exp100115_143005.xlsx"), qPrintable(box.text));
        QVERIFY2(box.text.contains(QDir(env.path("ExpExcel")).absolutePath()), qPrintable(box.text));
        // The file was written all the same.
        QCOMPARE(cellText(readXlsx(file), "A2"), QString("0000000001"));
    }

    void killedExportsLeaveNothingForTheNext()
    {
        TestEnv env;
        const QString folder = env.path("ExpExcel");
        QVERIFY(QDir().mkpath(folder));
        // Kept: a file an export in another process is writing, a finished export and files
        // of the user's own, also those named as temporaries used to be.
        const QString liveName = ".Exp100115_143004.xlsx.ondrix-tmp-Live01";
        const QString live = folder + "/" + liveName;
        const QStringList kept{"Exp100115_143003.xlsx", "매출.xlsx.backup", "Exp241216_101500.xlsx.backup",
                               "Exp241216_101500.xlsx.Ab12Cd"};
        for (const QString &name : QStringList{liveName} + kept) {
            QFile f(folder + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The .backup files get 20,000 bytes, so a size check can show they were left alone.
            f.write(QByteArray(name.endsWith(".backup") ? 20000 : 0, 'x'));
        }
        // The live temporary is held with a shared flock for the whole test, standing for an
        // export in another process that still writes it.
        const int liveLock = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(liveLock >= 0 && ::flock(liveLock, LOCK_SH) == 0);
        // Closing the descriptor releases the lock.
        const auto unlock = qScopeGuard([liveLock] { ::close(liveLock); });

        // Exports killed while writing, as a crash or a kill ends them. Each one's file stays
        // until the next export (the next child's first) takes it away.
        const auto killed = [&] {
            // Leftovers other than the live one.
            QStringList names = leftovers(folder);
            names.removeAll(liveName);
            return names;
        };
        int kills = 0;
        // Up to 20 children, until three kills have each left a temporary behind.
        for (int attempt = 0; attempt < 20 && kills < 3; ++attempt) {
            QProcess child;
            QProcessEnvironment childEnv = QProcessEnvironment::systemEnvironment();
            childEnv.insert(kExportUntilKilled, "1");
            child.setProcessEnvironment(childEnv);
            // Runs this same binary, which sees the variable and calls exportUntilKilled; -silent
            // keeps its output short.
            child.start(QCoreApplication::applicationFilePath(), {"-silent"});
            QVERIFY(child.waitForStarted());
            const QStringList before = killed();
            QElapsedTimer timer;
            timer.start();
            // Polls every 2 ms, up to 30 s, until the set of leftovers changes.
            while ((killed().isEmpty() || killed() == before) && timer.elapsed() < 30000)
                QTest::qWait(2);
            // On Unix kill() sends SIGKILL, so the child cannot clean up.
            child.kill();
            QVERIFY(child.waitForFinished());
            // A kill just after a rename leaves nothing: try again.
            const QStringList after = killed();
            if (!after.isEmpty() && after != before) {
                ++kills;
                // Exactly one leftover at a time: the new child's first export took away the
                // previous one.
                QCOMPARE(after.size(), 1);
            }
        }
        QCOMPARE(kills, 3);

        auto g = productGrid(1);
        // This export clears the last leftover but keeps the locked one and every user file.
        const QString file = ExportToExcelFile(g.get(), "Sheet1", true, true, false, false, false);
        QVERIFY(!file.isEmpty());
        QCOMPARE(leftovers(folder), QStringList{liveName});
        for (const QString &name : kept)
            QVERIFY2(QFileInfo::exists(folder + "/" + name), qPrintable(name));
        // The backup kept its full size, untruncated.
        QCOMPARE(QFileInfo(folder + "/Exp241216_101500.xlsx.backup").size(), 20000);
        QCOMPARE(cellText(readXlsx(file), "A1"), QString("0000000001"));
    }

    void emptyGridSaysSoAndWritesNothing()
    {
        TestEnv env;
        FpSpread g;
        g.setMaxCols(3);
        // Ten rows, but no text in any cell.
        g.setMaxRows(10);
        QCOMPARE(ExportToExcelFile(&g, "Sheet1", true, false, false, true, true), QString());
        QCOMPARE(env.ui.boxes.size(), 1);
        QCOMPARE(env.ui.boxes[0].request.text, kNoData);
        // An information box, no folder made, and the grid's rows unchanged.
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
        // The same pinned second gives the same name; the second export replaces the first and
        // returns that name.
        QCOMPARE(ExportToExcelFile(g.get(), "Sheet1", true, true, false, false, false), first);
        // Neither export shows a box or opens the file.
        QVERIFY(env.ui.boxes.isEmpty());
        QVERIFY(env.ui.openedUrls.isEmpty());
        QCOMPARE(xlsxFiles(env.path("ExpExcel")), QStringList{"Exp100115_143005.xlsx"});
        // B1 holds the new text, since caption rows are off for this export.
        QCOMPARE(cellText(readXlsx(first), "B1"), QString("두번째"));
    }
};

int main(int argc, char **argv)
{
    // Root gets a mount namespace of its own, for the small file system that fills up.
    if (!qEnvironmentVariableIsSet(kExportUntilKilled))
        PrivateMounts::enter();
    // A QApplication, since the grid is a widget.
    QApplication app(argc, argv);
    TstXlsxExport test;
    // Runs the test object with the command-line options, such as -silent in the child.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_xlsxexport.moc"
