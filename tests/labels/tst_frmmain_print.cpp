// The main window's print run: printer choice, copy counts, and labels that really come out
// of a pseudo-terminal (thermal) or a PDF read back by a barcode reader (sheets).
#include "barcodesettings.h"
#include "chameleonbutton.h"
#include "frm1_controls.h"
#include "frmbarcodeprintset.h"
#include "frmbarcodesetup_ttp243.h"
#include "frmmainfixture.h"
#include "modaldriving.h"
#include "printerports.h"
#include "processmemory.h"
#include "qxcombo.h"
#include "settingsstore.h"
#include "sheetfixture.h"
#include "sheetprintprogress.h"
#include "shots.h"
#include "ssoption.h"
#include "numbers.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal standing in for a printer on a serial line; the bytes stay in the
// terminal's buffer until read.
class PtyPrinter
{
public:
    // Opens a pseudo-terminal pair and puts the slave side, whose device path the window is given
    // as a port, in raw mode so the written bytes arrive untranslated; the master is made
    // non-blocking so received() can drain it without waiting.
    PtyPrinter()
    {
        char name[128] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        termios t;
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_path = QString::fromLocal8Bit(name);
    }
    ~PtyPrinter()
    {
        ::close(m_master);
        ::close(m_slave);
    }
    QString path() const { return m_path; }
    // Reads the master until read returns 0 or -1; with O_NONBLOCK an empty buffer ends the loop
    // at once, so the result is everything written since the last call.
    QByteArray received()
    {
        QByteArray all;
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                break;
            all.append(buf, n);
        }
        return all;
    }

private:
    // Both ends stay open until the destructor, so bytes written to the slave's path wait in the
    // master's buffer until received() is called.
    int m_master = -1, m_slave = -1;
    QString m_path;
};

// One list row as a test sets it: the texts of the choice cell and the copy-count cell, and the
// product's barcode.
struct ListRow
{
    QString choice, copies, barcode;
};

// Fills the list with one product per row and refreshes it from the database.
void fillList(MainFixture &fx, const QList<ListRow> &rows)
{
    // rows[i] becomes product P(i+1) named 상품(i+1), with purchase price 1000+i and sale price
    // 2000+i; the first row is P1 at 1000 and 2000, which pricePrinted reads back.
    for (int i = 0; i < rows.size(); ++i)
        MainFixture::addProduct({QStringLiteral("P%1").arg(i + 1), QStringLiteral("상품%1").arg(i + 1),
                                 rows[i].barcode, "1EA", QString::number(1000 + i), QString::number(2000 + i),
                                 ""});
    // The query button reloads the list from the database, so the choice and copy cells are set
    // only after it, on row i+1 for rows[i].
    QTest::mouseClick(fx.control<ChameleonButton>("btnQuery"), Qt::LeftButton);
    for (int i = 0; i < rows.size(); ++i) {
        fx.list()->SetText(FrmMain::ColChoice, i + 1, rows[i].choice);
        fx.list()->SetText(FrmMain::ColCopies, i + 1, rows[i].copies);
    }
}

// The answer is queued before the click because the confirmation box raised by the click is
// answered from that queue.
void pressPrint(MainFixture &fx, MsgButton answer = MsgButton::Yes)
{
    fx.env.ui.boxAnswers.enqueue(answer);
    QTest::mouseClick(fx.control<ChameleonButton>("btnBarcodePrint"), Qt::LeftButton);
}

// Finds the index-th member of a named option group; in these tests optPrinter 0 is the sheet
// printer and 1 the thermal one, and optPrice 0 is the purchase price and 1 the sale price.
SSOption *option(MainFixture &fx, const QString &name, int index)
{
    return FindControl<SSOption>(fx.window.get(), name, index);
}

// The texts of the PDF's pages.
QString pdfText(const QString &pdf)
{
    QProcess p;
    // The "-" output argument makes pdftotext write the text to standard output.
    p.start("pdftotext", {pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The document name that the print job carried, as the PDF keeps it.
QString pdfTitle(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    // mid(6) drops the six characters of "Title:".
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Title:"))
            return line.mid(6).trimmed();
    return {};
}

// The distinct symbols on the pages of the PDF, as zbarimg reads them (it reports a symbol
// that shows several times on one page once).
QStringList decodePdf(const QString &pdf, const QString &folder)
{
    QProcess render;
    // Renders every page at 300 dpi in grey as folder/page-N.png.
    render.start("pdftoppm", {"-r", "300", "-gray", "-png", pdf, folder + "/page"});
    // A failed render returns a one-item list that matches no expected result, so the comparison
    // fails and shows that text.
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {"pdftoppm failed"};
    QStringList pages;
    // Pages are taken in name order; the order does not matter because the results are
    // deduplicated and sorted below.
    for (const QString &f : QDir(folder).entryList({"page*.png"}, QDir::Files, QDir::Name))
        pages << folder + "/" + f;
    QProcess zbar;
    // -Sdisable turns every symbology off and -Scode128.enable turns back on only Code 128.
    zbar.start("zbarimg", QStringList{"--raw", "--quiet", "-Sdisable", "-Scode128.enable"} + pages);
    zbar.waitForFinished(60000);
    QStringList found = QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Deduplicating and sorting turns the result into a set: a product printed three times is
    // listed once, so label counts are checked through pdfText instead.
    found.removeDuplicates();
    found.sort();
    return found;
}

} // namespace

// Registers ListRow so that QList<ListRow> can serve as a QTest data column.
Q_DECLARE_METATYPE(ListRow)

class TstFrmMainPrint : public QObject
{
    Q_OBJECT

private slots:
    void printerList_data();
    void printerList();
    void printerOptionEnablesList();
    void paperSettingAtLoad_data();
    void paperSettingAtLoad();
    void selectAllToggle_data();
    void selectAllToggle();
    void batchCount_data();
    void batchCount();
    void copyCountTypedInTheList_data();
    void copyCountTypedInTheList();
    void largeRunAsksFirst();
    void runMessages_data();
    void runMessages();
    void rowsThatPrint_data();
    void rowsThatPrint();
    void pricePrinted();
    void sheetOntoAFullDevice();
    void longSheetRunShowsPagesAndCancels_data();
    void longSheetRunShowsPagesAndCancels();
    void settingsButton();
    void gallery();
};

void TstFrmMainPrint::printerList_data()
{
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("default in the middle") << QStringList{"A", "레이저", "C"} << "레이저"
                                           << "레이저";
    // When the default is not among A, B and C, the list shows C; with no printer it shows a
    // placeholder entry.
    QTest::newRow("default not listed") << QStringList{"A", "B", "C"} << "Z"
                                        << "C";
    QTest::newRow("no printer") << QStringList{} << ""
                                << "(설치된 프린터 없음)";
}

void TstFrmMainPrint::printerList()
{
    QFETCH(QStringList, printers);
    QFETCH(QString, defaultName);
    QFETCH(QString, shown);
    MainFixture fx(printers);
    QVERIFY(fx.connected);
    // The source replaces the system's printers: names and defaultName return the row's data, and
    // select records each chosen name and sends the output to the fixture's PDF file instead of a
    // device.
    FrmMain::PrinterSource source;
    source.names = [printers] { return printers; };
    source.defaultName = [defaultName] { return defaultName; };
    QStringList selected;
    source.select = [&selected, &fx](QPrinter *printer, const QString &name) {
        selected << name;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(fx.pdfPath());
        return QString();
    };
    FrmMain::setPrinterSource(source);
    MainFixture::addProduct({"P1", "상품", "8801234567890", "", "100", "200", ""});
    QVERIFY(fx.open());

    auto *list = fx.control<QxCombo>("cmbPrinter");
    QCOMPARE(list->Text(), shown);
    // With no printer, the combo still holds one entry: the placeholder.
    QCOMPARE(list->ListCount(), printers.isEmpty() ? 1 : int(printers.size()));
    // Opening the window selects the shown printer once; with no printer, select is never called.
    QCOMPARE(selected, printers.isEmpty() ? QStringList{} : QStringList{shown});

    pressPrint(fx);
    if (printers.isEmpty()) {
        // A sheet run says that no printer is installed instead of failing quietly.
        QCOMPARE(fx.env.ui.boxes.size(), 2);
        QVERIFY2(fx.env.ui.lastBoxText().contains("설치된 프린터가 없어"),
                 qPrintable(fx.env.ui.lastBoxText()));
        QVERIFY(fx.env.ui.notices.isEmpty());
        return;
    }
    // The run prints on the printer shown in the list, chosen anew by its name.
    QCOMPARE(selected.last(), shown);
    selected.clear();
    // Choosing index 0 selects the first printer once, and the run selects it again by name, hence
    // two entries.
    list->setListIndex(0);
    pressPrint(fx);
    QCOMPARE(selected, (QStringList{printers[0], printers[0]}));
    QCOMPARE(fx.env.ui.notices.last(), QString("인쇄 정보가 정상적으로 전송 완료되었습니다."));
}

void TstFrmMainPrint::printerOptionEnablesList()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    auto *list = fx.control<QxCombo>("cmbPrinter");
    // Option 0 is chosen at start and leaves the combo enabled; choosing option 1 disables it.
    QVERIFY(option(fx, "optPrinter", 0)->Value());
    QVERIFY(list->isEnabled());
    const QImage enabled = list->grab().toImage();
    // The click lands at (8,8), inside the option's button.
    QTest::mouseClick(option(fx, "optPrinter", 1), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(option(fx, "optPrinter", 1)->Value());
    QVERIFY(!list->isEnabled());
    // It looks disabled too: a grey ground and greyed text.
    const QImage disabled = list->grab().toImage();
    QVERIFY(saveShot(enabled, "cmbprinter_enabled.png"));
    QVERIFY(saveShot(disabled, "cmbprinter_disabled.png"));
    QVERIFY(saveShot(fx.window.get(), "frmmain_thermal_chosen.png"));
    // The ground is sampled three quarters across and halfway down, and must read darker when the
    // combo is disabled.
    const QPoint ground(enabled.width() * 3 / 4, enabled.height() / 2);
    QVERIFY(qGray(disabled.pixel(ground)) < qGray(enabled.pixel(ground)));
    // darkest returns the lowest grey level in the left half, skipping a 2-pixel border; the
    // disabled image's darkest point must be more than 40 levels lighter.
    const auto darkest = [](const QImage &image) {
        int dark = 255;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() / 2; ++x)
                dark = qMin(dark, qGray(image.pixel(x, y)));
        return dark;
    };
    QVERIFY(darkest(disabled) > darkest(enabled) + 40);
    QTest::mouseClick(option(fx, "optPrinter", 0), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(list->isEnabled());
    // Re-enabling must restore exactly the original pixels.
    QCOMPARE(list->grab().toImage(), enabled);
    // The price option starts on the sale price, the batch count on 0.
    QVERIFY(option(fx, "optPrice", 1)->Value());
    QCOMPARE(fx.control<QxText>("txtCount")->Text(), QString("0"));
}

void TstFrmMainPrint::paperSettingAtLoad_data()
{
    QTest::addColumn<QString>("stored"); // null: missing
    QTest::addColumn<QString>("after");
    // After opening, a missing value or "0" (the custom sheet) reads "1", and "2" is kept; the
    // "missing" fallback would only show if the key were still absent.
    QTest::newRow("missing") << QString() << "1";
    QTest::newRow("custom sheet") << "0"
                                  << "1";
    QTest::newRow("second preset") << "2"
                                   << "2";
}

void TstFrmMainPrint::paperSettingAtLoad()
{
    QFETCH(QString, stored);
    QFETCH(QString, after);
    MainFixture fx;
    QVERIFY(fx.connected);
    if (!stored.isNull())
        QVERIFY(BarcodeSettings::write(BarcodeSettings::SheetCode, stored));
    QVERIFY(fx.open());
    QCOMPARE(BarcodeSettings::text(BarcodeSettings::SheetCode, "missing"), after);
}

void TstFrmMainPrint::selectAllToggle_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("after");
    // Row 1 alone decides: "1" there clears every row to "0", while "0" or "2" there sets every
    // row to "1", whatever the other rows held.
    QTest::newRow("row 1 chosen clears all") << QStringList{"1", "0", "2"} << "0";
    QTest::newRow("row 1 not chosen chooses all") << QStringList{"0", "1", "1"} << "1";
    QTest::newRow("row 1 reads 2") << QStringList{"2", "1", "1"} << "1";
}

void TstFrmMainPrint::selectAllToggle()
{
    QFETCH(QStringList, before);
    QFETCH(QString, after);
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    QTest::mouseClick(fx.control<ChameleonButton>("btnSelect"), Qt::LeftButton); // empty list: nothing
    QList<ListRow> rows;
    for (const QString &c : before)
        rows.append({c, "1", "880000000001"});
    fillList(fx, rows);
    QTest::mouseClick(fx.control<ChameleonButton>("btnSelect"), Qt::LeftButton);
    for (int row = 1; row <= before.size(); ++row)
        QCOMPARE(fx.cell(FrmMain::ColChoice, row), after);
}

void TstFrmMainPrint::batchCount_data()
{
    QTest::addColumn<QString>("typed");  // typed as keys; "=" first: put into the box as a paste would
    QTest::addColumn<QString>("copies"); // "" when the count is refused
    // Accepted counts (3, 1500, 99999) go into every row's copy cell; refused ones leave the cells
    // at 1 and 7, raise one box naming the range 0 to 99,999, and reset the box to "0".
    QTest::newRow("typed") << "3"
                           << "3";
    QTest::newRow("grouped digits") << "1500"
                                    << "1500";
    QTest::newRow("largest") << "99999"
                             << "99999";
    // Refused where it is typed: the list and the box keep what they had.
    QTest::newRow("empty box") << "="
                               << "";
    QTest::newRow("too many") << "=100000"
                              << "";
    QTest::newRow("huge") << "=999999999"
                          << "";
    QTest::newRow("negative") << "=-3"
                              << "";
    QTest::newRow("not a number") << "=abc"
                                  << "";
}

void TstFrmMainPrint::batchCount()
{
    QFETCH(QString, typed);
    QFETCH(QString, copies);
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    auto *box = fx.control<QxText>("txtCount");
    fillList(fx, {{"1", "1", "880000000001"}, {"0", "7", "880000000002"}});
    // setText puts the whole text in at once, bypassing key-by-key typing, so texts such as an
    // empty string, -3 or abc reach the button.
    if (typed.startsWith('='))
        box->setText(typed.mid(1));
    else
        MainFixture::type(box, typed);
    // Clearing the recorded ui first makes boxes hold only what the button raised.
    fx.env.ui.clear();
    fx.control<ChameleonButton>("btnSetCount")->click();
    QCOMPARE(fx.cell(FrmMain::ColCopies, 1), copies.isEmpty() ? QString("1") : copies);
    QCOMPARE(fx.cell(FrmMain::ColCopies, 2), copies.isEmpty() ? QString("7") : copies);
    if (copies.isEmpty()) {
        QCOMPARE(fx.env.ui.boxes.size(), 1);
        QVERIFY2(fx.env.ui.lastBoxText().contains("0부터 99,999까지의 정수"),
                 qPrintable(fx.env.ui.lastBoxText()));
        QCOMPARE(box->Text(), QString("0"));
    } else {
        QVERIFY(fx.env.ui.boxes.isEmpty());
    }
}

void TstFrmMainPrint::copyCountTypedInTheList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept"); // the cell afterwards
    // Whole numbers up to 99999 are kept; anything else, including a fraction or a negative, puts
    // the cell back to "1" and raises one range box.
    QTest::newRow("whole number") << "5"
                                  << "5";
    QTest::newRow("largest") << "99999"
                             << "99999";
    QTest::newRow("too many") << "100000"
                              << "1";
    QTest::newRow("huge") << "999999999"
                          << "1";
    QTest::newRow("fraction") << "2.5"
                              << "1";
    QTest::newRow("negative") << "-3"
                              << "1";
}

void TstFrmMainPrint::copyCountTypedInTheList()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    fillList(fx, {{"1", "1", "880000000001"}});
    fx.env.ui.clear();
    fx.clickCell(FrmMain::ColCopies, 1);
    // Clicking the cell opens an editor that takes focus, so the keys go to the focused widget.
    QWidget *grid = QApplication::focusWidget();
    QVERIFY(grid);
    QTest::keyClicks(grid, typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(50); // the refusal is shown once the grid has taken the edit
    QCOMPARE(fx.cell(FrmMain::ColCopies, 1), kept);
    if (kept == typed) {
        QVERIFY(fx.env.ui.boxes.isEmpty());
    } else {
        QCOMPARE(fx.env.ui.boxes.size(), 1);
        QVERIFY2(fx.env.ui.lastBoxText().contains("0부터 99,999까지의 정수"),
                 qPrintable(fx.env.ui.lastBoxText()));
    }
}

void TstFrmMainPrint::largeRunAsksFirst()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    // 99999 + 2 copies make 100,001 labels, which triggers a second question; answering No there
    // ends the run.
    fillList(fx, {{"1", "99999", "880000000001"}, {"1", "2", "880000000002"}});
    fx.env.ui.clear();
    fx.env.ui.boxAnswers.enqueue(MsgButton::Yes); // print the chosen products?
    fx.env.ui.boxAnswers.enqueue(MsgButton::No);  // all 100,001 labels?
    QTest::mouseClick(fx.control<ChameleonButton>("btnBarcodePrint"), Qt::LeftButton);
    QCOMPARE(fx.env.ui.boxes.size(), 2);
    QVERIFY2(fx.env.ui.boxes[1].request.text.startsWith("인쇄할 라벨이 모두 100,001장입니다."),
             qPrintable(fx.env.ui.boxes[1].request.text));
    // The second question defaults to No, and the absence of both a notice and a PDF shows that
    // nothing was printed.
    QCOMPARE(fx.env.ui.boxes[1].request.defaultButton, MsgButton::No);
    QVERIFY(fx.env.ui.notices.isEmpty());
    QVERIFY(!QFile::exists(fx.pdfPath()));
}

void TstFrmMainPrint::runMessages_data()
{
    QTest::addColumn<QList<ListRow>>("rows");
    QTest::addColumn<bool>("thermal");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("boxes"); // the start of each box's text, in order
    QTest::addColumn<bool>("success");
    const QString question = "선택된 상품의 바코드를 출력하겠습니까?";
    const QString nothing = "출력할 자료가 존재하지 않습니다.";
    const QList<ListRow> one = {{"1", "1", "8801234567897"}};
    // An empty list reports no data without asking; "none chosen" and "all copies 0" ask first and
    // then report no data; a row without a barcode reports no labels; a Hangul barcode still
    // prints but adds a warning; the missing-port row expects some second box, since every text
    // starts with "".
    QTest::newRow("empty list asks nothing")
        << QList<ListRow>{} << false << int(MsgButton::Yes) << QStringList{nothing} << false;
    QTest::newRow("answer no") << one << false << int(MsgButton::No) << QStringList{question} << false;
    QTest::newRow("none chosen") << QList<ListRow>{{"0", "1", "8801234567897"}} << false
                                 << int(MsgButton::Yes) << QStringList{question, nothing} << false;
    QTest::newRow("all copies 0") << QList<ListRow>{{"1", "0", "8801234567897"}} << true
                                  << int(MsgButton::Yes) << QStringList{question, nothing} << false;
    QTest::newRow("sheet printed") << one << false << int(MsgButton::Yes) << QStringList{question} << true;
    QTest::newRow("sheet without barcodes") << QList<ListRow>{{"1", "1", ""}} << false << int(MsgButton::Yes)
                                            << QStringList{question, "인쇄할 라벨이 없습니다."} << false;
    QTest::newRow("sheet with a Hangul barcode")
        << QList<ListRow>{{"1", "1", "8801234567897"}, {"1", "1", "바코드"}} << false << int(MsgButton::Yes)
        << QStringList{question, "바코드 번호에 바코드로 만들 수 없는 문자가 있어"} << true;
    QTest::newRow("thermal port missing")
        << one << true << int(MsgButton::Yes) << QStringList{question, ""} << false;
}

void TstFrmMainPrint::runMessages()
{
    QFETCH(QList<ListRow>, rows);
    QFETCH(bool, thermal);
    QFETCH(int, answer);
    QFETCH(QStringList, boxes);
    QFETCH(bool, success);
    MainFixture fx;
    QVERIFY(fx.connected);
    // The thermal printer's port leads nowhere.
    QVERIFY(BarcodeSettings::write(BarcodeSettings::PortType, "1"));
    QVERIFY(SettingsStore::set(gAppName, PrinterPorts::section(), "COM1", fx.env.path("no-such-port")));
    QVERIFY(fx.open());
    fillList(fx, rows);
    if (thermal)
        option(fx, "optPrinter", 1)->setValue(true);
    fx.env.ui.clear();
    pressPrint(fx, MsgButton(answer));

    QCOMPARE(fx.env.ui.boxes.size(), boxes.size());
    // Each expected string must start or appear in the box's text; an empty string matches any
    // box.
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(fx.env.ui.boxes[i].request.text.startsWith(boxes[i]) ||
                     fx.env.ui.boxes[i].request.text.contains(boxes[i]),
                 qPrintable(fx.env.ui.boxes[i].request.text));
    // Only when the first box is the print question are its icon, Yes/No buttons, Yes default and
    // title checked.
    if (boxes.size() > 0 && boxes[0].startsWith("선택된")) {
        const MessageRequest &q = fx.env.ui.boxes[0].request;
        QCOMPARE(q.icon, MsgIcon::None);
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(q.defaultButton, MsgButton::Yes);
        QCOMPARE(q.title, QString("Ondrix"));
    }
    QCOMPARE(fx.env.ui.notices.contains("인쇄 정보가 정상적으로 전송 완료되었습니다."), success);
    // The PDF exists exactly when a sheet run succeeded; no thermal row expects success.
    QCOMPARE(QFile::exists(fx.pdfPath()), success);
}

void TstFrmMainPrint::rowsThatPrint_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<int>("thermalLabels");
    QTest::addColumn<int>("sheetLabels");
    // thermalLabels and sheetLabels count the tested product's labels; choice "2" gives one
    // thermal label and none on the sheet.
    QTest::newRow("one copy") << "1"
                              << "1" << 1 << 1;
    QTest::newRow("three copies") << "1"
                                  << "3" << 3 << 3;
    // Counts that are no whole number 0 to 99,999 print nothing (they cannot be typed).
    QTest::newRow("copy count 0.4") << "1"
                                    << "0.4" << 0 << 0;
    QTest::newRow("copy count 2.5") << "1"
                                    << "2.5" << 0 << 0;
    QTest::newRow("copy count 100000") << "1"
                                       << "100000" << 0 << 0;
    QTest::newRow("choice 2") << "2"
                              << "1" << 1 << 0;
    QTest::newRow("not chosen") << "0"
                                << "1" << 0 << 0;
    QTest::newRow("negative copy count") << "1"
                                         << "-1" << 0 << 0;
}

// The row under test comes first; a plain row after it must print whatever came before.
void TstFrmMainPrint::rowsThatPrint()
{
    QFETCH(QString, choice);
    QFETCH(QString, copies);
    QFETCH(int, thermalLabels);
    QFETCH(int, sheetLabels);
    const QString tested = "8801234567897", after = "8809876543217";
    // The tested row is row 1 (상품1); the control row is row 2 (상품2) with one copy.
    const QList<ListRow> rows = {{choice, copies, tested}, {"1", "1", after}};

    // Thermal printer on a pseudo-terminal.
    {
        MainFixture fx;
        QVERIFY(fx.connected);
        PtyPrinter printer;
        QVERIFY(BarcodeSettings::write(BarcodeSettings::PortType, "1"));
        // The thermal printer's COM1 entry points at the pseudo-terminal, so the bytes sent can be
        // read back from its master.
        QVERIFY(SettingsStore::set(gAppName, PrinterPorts::section(), "COM1", printer.path()));
        QVERIFY(fx.open());
        fillList(fx, rows);
        option(fx, "optPrinter", 1)->setValue(true);
        fx.env.ui.clear();
        pressPrint(fx);
        const QByteArray bytes = printer.received();
        // Each thermal label carries its barcode in double quotes, so counting the quoted barcode
        // counts labels: "three copies" gives 3.
        QCOMPARE(int(bytes.count("\"" + tested.toLatin1() + "\"")), thermalLabels);
        QCOMPARE(int(bytes.count("\"" + after.toLatin1() + "\"")), 1);
        QCOMPARE(fx.env.ui.notices, QStringList{"인쇄 정보가 정상적으로 전송 완료되었습니다."});
    }
    // Label sheet to PDF, read back by a barcode reader.
    {
        MainFixture fx;
        QVERIFY(fx.connected);
        QVERIFY(fx.open());
        fillList(fx, rows);
        fx.env.ui.clear();
        pressPrint(fx);
        QCOMPARE(fx.env.ui.notices, QStringList{"인쇄 정보가 정상적으로 전송 완료되었습니다."});
        // The reader lists a product once however often it prints, so the expected set is the
        // control barcode, plus the tested one when any sheet label was made.
        QStringList expected{after};
        if (sheetLabels > 0)
            expected << tested;
        expected.sort();
        QCOMPARE(decodePdf(fx.pdfPath(), fx.env.home()), expected);
        const QString text = pdfText(fx.pdfPath());
        // The label counts come from how often each product name appears in the PDF's text.
        QCOMPARE(int(text.count("상품1")), sheetLabels);
        QCOMPARE(int(text.count("상품2")), 1);
        // The buffer holds the copied rows first; its row count follows the run's count.
        auto *buffer = fx.control<FpSpread>("spListSub");
        QVERIFY(!buffer->isVisible());
        // counted is 2 when the tested row counts for the run (it made a thermal label), else 1,
        // and the buffer holds one more row; for choice "2", counted is 2 and the buffer has 3
        // rows, yet its first copied row is the control product, since the sheet prints none of
        // the tested row.
        const int counted = thermalLabels > 0 ? 2 : 1;
        QCOMPARE(buffer->maxRows(), counted + 1);
        // Column 3 of the buffer holds the first copied row's barcode, and column 5 holds its copy
        // count.
        QCOMPARE(buffer->GetText(3, 1), sheetLabels ? tested : after);
        QCOMPARE(buffer->GetText(5, 1), sheetLabels ? copies : QString("1"));
    }
}

void TstFrmMainPrint::longSheetRunShowsPagesAndCancels_data()
{
    QTest::addColumn<int>("products");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QString>("how"); // how the user cancels; "" for a run left to finish
    // 2 products × 3 copies = 6 labels fit on one page, so no window appears; 300 × 99,999 =
    // 29,999,700 labels at 40 a page need 749,992.5 pages, shown as 749,993.
    QTest::newRow("short run shows no window") << 2 << "3"
                                               << "";
    QTest::newRow("30 million labels, cancel clicked") << 300 << "99999"
                                                       << "click";
    QTest::newRow("30 million labels, Esc") << 300 << "99999"
                                            << "Esc";
}

void TstFrmMainPrint::longSheetRunShowsPagesAndCancels()
{
    QFETCH(int, products);
    QFETCH(QString, batch);
    QFETCH(QString, how);
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    QList<ListRow> rows;
    for (int i = 1; i <= products; ++i)
        rows.append({"1", "1", QStringLiteral("88012345%1").arg(i, 5, 10, QLatin1Char('0'))});
    ExecuteSQL("BEGIN", {}, true); // one write of the file for all the products
    fillList(fx, rows);
    ExecuteSQL("COMMIT", {}, true);
    MainFixture::type(fx.control<QxText>("txtCount"), batch);
    QTest::mouseClick(fx.control<ChameleonButton>("btnSetCount"), Qt::LeftButton);
    // The last row's copy cell shows that the batch count reached every row.
    QCOMPARE(fx.cell(FrmMain::ColCopies, products), batch);
    fx.env.ui.clear();
    fx.env.ui.boxAnswers.enqueue(MsgButton::Yes); // print the chosen products?
    fx.env.ui.boxAnswers.enqueue(MsgButton::Yes); // all 29,999,700 labels?

    // The user waits for the window, reads it and cancels from it.
    bool shown = false;
    QString title, text;
    QWidget *blocked = nullptr;
    QTimer watch;
    // The timer polls every 20 ms while the print click runs its modal loop. The first time a
    // visible progress window is the active modal widget, it records the window's title and text,
    // saves a shot, notes the main window as blocked, and cancels in the row's way; shown keeps it
    // from acting twice.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *progress = qobject_cast<SheetPrintProgress *>(QApplication::activeModalWidget());
        if (shown || !progress || !progress->isVisible())
            return;
        shown = true;
        title = progress->windowTitle();
        text = progress->findChild<QLabel *>("lblProgress")->text();
        saveShot(progress, "sheet_print_progress.png");
        blocked = QApplication::activeModalWidget() == progress ? fx.window.get() : nullptr;
        if (how == "click")
            DateTesting::click(progress->findChild<QPushButton *>("btnCancel"));
        else if (how == "Esc")
            DateTesting::pressEsc(progress);
    });
    watch.start(20);
    // resetPeak clears the peak resident size, so VmHWM after the run measures this run's peak
    // against the VmRSS taken before it; both are in KiB, hence the division by 1024.
    QVERIFY(resetPeak());
    const long before = statusKiB("VmRSS");
    QTest::mouseClick(fx.control<ChameleonButton>("btnBarcodePrint"), Qt::LeftButton);
    const long growthMiB = (statusKiB("VmHWM") - before) / 1024;
    watch.stop();
    // The progress window is gone once the click returns.
    QVERIFY(fx.window->findChildren<SheetPrintProgress *>().isEmpty());

    if (how.isEmpty()) {
        QVERIFY(!shown);
        QCOMPARE(fx.env.ui.notices, QStringList{"인쇄 정보가 정상적으로 전송 완료되었습니다."});
        QCOMPARE(pdfPages(fx.pdfPath()), 1);
        return;
    }
    QVERIFY(shown);
    QCOMPARE(title, QString("Ondrix"));
    QVERIFY2(text.contains(" / 749,993페이지)"), qPrintable(text));
    QVERIFY(blocked);
    // A cancelled run is not reported as printed, and says how many pages went out.
    QVERIFY(fx.env.ui.notices.isEmpty());
    // Three boxes: the print question, the large-run question, and the cancellation report.
    QCOMPARE(fx.env.ui.boxes.size(), 3);
    const MessageRequest &said = fx.env.ui.boxes[2].request;
    // The report gives the run's total pages, then the pages and labels sent; their thousands
    // separators are removed before parsing.
    static const QRegularExpression re("^라벨 인쇄가 취소되었습니다.\r\n전체 749,993페이지 중 ([0-9,]+)페이지"
                                       "\\(라벨 ([0-9,]+)장\\)를 프린터로 보냈습니다.$");
    const auto m = re.match(said.text);
    QVERIFY2(m.hasMatch(), qPrintable(said.text));
    QCOMPARE(said.icon, MsgIcon::Information);
    const int sent = QString(m.captured(1)).remove(',').toInt();
    QVERIFY(sent >= 1);
    QCOMPARE(QString(m.captured(2)).remove(',').toLongLong(), 40LL * sent); // full pages of 40 labels
    // The PDF holds exactly the pages reported as sent.
    QCOMPARE(pdfPages(fx.pdfPath()), sent);
    // The labels of a run are never all held: its memory is that of a few pages.
    QVERIFY2(growthMiB < 200, qPrintable(QString("%1 MiB").arg(growthMiB)));
}

void TstFrmMainPrint::pricePrinted()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    fillList(fx, {{"1", "1", "8801234567897"}});
    pressPrint(fx);
    auto *buffer = fx.control<FpSpread>("spListSub");
    // The buffer's first row copies the product: column 1 the code, 2 the name, 4 the chosen
    // price, 6 empty; with the sale option the price is 2000, and after choosing option 0 it is
    // the 1000 purchase price, from fillList's 1000+i and 2000+i.
    QCOMPARE(buffer->GetText(1, 1), fx.cell(FrmMain::ColCode, 1));
    QCOMPARE(buffer->GetText(2, 1), QString("상품1"));
    QCOMPARE(buffer->GetText(4, 1), QString("2000")); // the sale price
    QCOMPARE(buffer->GetText(6, 1), QString());
    QCOMPARE(pdfTitle(fx.pdfPath()), QString("Ondrix 바코드 라벨")); // the job's name in the queue
    QTest::mouseClick(option(fx, "optPrice", 0), Qt::LeftButton, {}, QPoint(8, 8));
    pressPrint(fx);
    QCOMPARE(buffer->GetText(4, 1), QString("1000")); // the purchase price
}

void TstFrmMainPrint::sheetOntoAFullDevice()
{
    // 80 labels onto a device that takes no byte: no "sent" note, a box that says why.
    MainFixture fx;
    QVERIFY(fx.connected);
    // Every write to /dev/full fails for lack of space; 80 labels fill two sheet pages of 40.
    fx.printTo = "/dev/full";
    QVERIFY(fx.open());
    QList<ListRow> rows;
    for (int i = 1; i <= 80; ++i)
        rows.append({"1", "1", QStringLiteral("88012345%1").arg(i, 5, 10, QLatin1Char('0'))});
    fillList(fx, rows);
    fx.env.ui.clear();
    pressPrint(fx);
    QVERIFY(fx.env.ui.notices.isEmpty());
    QCOMPARE(fx.env.ui.boxes.size(), 2); // the question, then the failure
    const MessageRequest &said = fx.env.ui.boxes[1].request;
    QCOMPARE(said.icon, MsgIcon::Warning);
    // The warning names the device path and ends with the system's out-of-space message.
    QVERIFY2(said.text.startsWith("라벨을 인쇄하지 못했습니다.\r\n'/dev/full'에 ") &&
                 said.text.endsWith("디스크 공간이 부족합니다."),
             qPrintable(said.text));
}

void TstFrmMainPrint::settingsButton()
{
    MainFixture fx;
    QVERIFY(fx.connected);
    QVERIFY(fx.open());
    // A fresh settings dialog, built and destroyed in its own scope, gives the full paper count to
    // compare against.
    int freshPapers = 0;
    {
        frmBarCodePrintSet fresh;
        freshPapers = fresh.paperList()->count();
    }
    QString seen;
    int papers = -1;
    // Started by a zero-time single shot, inspect runs inside the event loop of the modal dialog
    // the click opens; it records which dialog is shown and, for the sheet one, its paper count,
    // then rejects it so the click can return.
    const auto inspect = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        seen = qobject_cast<frmBarCodePrintSet *>(modal)       ? "sheet"
               : qobject_cast<FrmBarcodeSetup_TTP243 *>(modal) ? "thermal"
                                                               : "";
        if (auto *sheet = qobject_cast<frmBarCodePrintSet *>(modal))
            papers = sheet->paperList()->count();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    };
    QTimer::singleShot(0, inspect);
    QTest::mouseClick(fx.control<ChameleonButton>("btnSetPrint"), Qt::LeftButton);
    QCOMPARE(seen, QString("sheet"));
    QCOMPARE(papers, freshPapers - 1); // the custom sheet is not offered

    // With the thermal option chosen, the same button opens the thermal setup dialog instead.
    option(fx, "optPrinter", 1)->setValue(true);
    QTimer::singleShot(0, inspect);
    QTest::mouseClick(fx.control<ChameleonButton>("btnSetPrint"), Qt::LeftButton);
    QCOMPARE(seen, QString("thermal"));
}

void TstFrmMainPrint::gallery()
{
    // TestEnv records message boxes, so clicking every label of the Label1 array must raise none
    // and leave the form open.
    TestEnv env;
    Frm1_컨트롤모음 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QString("Form1"));
    QVERIFY(form.findChild<FpSpread *>());
    QVERIFY(form.findChildren<ChameleonButton *>().size() >= 2);
    const QList<QLabel *> labels = ControlArray<QLabel>(&form, "Label1");
    QVERIFY(!labels.isEmpty());
    for (QLabel *label : labels)
        QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(env.ui.boxes.isEmpty());
    QVERIFY(form.isVisible());
}

QTEST_MAIN(TstFrmMainPrint)
#include "tst_frmmain_print.moc"
