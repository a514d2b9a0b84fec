// The thermal printer settings window, driven offscreen with real keys and clicks.
#include "barcodesettings.h"
#include "formhelpers.h"
#include "frmbarcodesetup_ttp243.h"
#include "globals.h"
#include "settingsstore.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

QComboBox *combo1(QWidget *w, int i)
{
    // Index 0 is the port list. Index 1 is the parallel port list, which is shown only while LTP
    // is chosen.
    return FindControl<QComboBox>(w, "Combo1", i);
}
QLineEdit *txtInfo(QWidget *w, int i)
{
    return FindControl<QLineEdit>(w, "txtInfo", i);
}
QCheckBox *chkPrn(QWidget *w, int i)
{
    return FindControl<QCheckBox>(w, "chkPrn", i);
}
template <class T> T *named(QWidget *w, const char *name)
{
    // Looks a control up by its object name alone, for controls that have no index.
    return w->findChild<T *>(name);
}

QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Every control's state, to compare one opening of the window with another.
QStringList snapshot(QWidget *w)
{
    QStringList out;
    // Each line holds a control's name, index, text, current index and visibility. The list is
    // sorted at the end, so child order does not matter.
    for (auto *c : w->findChildren<QComboBox *>())
        out << QString("%1(%2) %3 #%4 %5")
                   .arg(c->objectName())
                   .arg(ControlIndex(c))
                   .arg(c->currentText())
                   .arg(c->currentIndex())
                   .arg(c->isHidden() ? "hidden" : "shown");
    // Filtered by name, so the line edits inside editable combo boxes are not listed twice.
    for (auto *e : w->findChildren<QLineEdit *>(QStringLiteral("txtInfo")))
        out << QString("txtInfo(%1) %2 %3").arg(ControlIndex(e)).arg(e->text()).arg(e->isEnabled());
    for (auto *b : w->findChildren<QCheckBox *>())
        out << QString("%1(%2) %3").arg(b->objectName()).arg(ControlIndex(b)).arg(b->isChecked());
    out.sort();
    return out;
}

void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus();
    // Clearing by keys rather than setText lets the window react as it would to a user, for
    // example box 11 switching box 10 on.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

QByteArray storeFile()
{
    QFile f(SettingsStore::fileOf(BarcodeSettings::application()));
    // Returns empty when the file is missing or cannot be opened, so "nothing written" and an
    // empty file compare alike.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestBarcodeSetup : public QObject
{
    Q_OBJECT

private slots:
    // A fresh TestEnv for each test, so each starts with no store file and no recorded message
    // boxes.
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }

    void freshStoreShowsDefaults();
    void listsInOrder();
    void rules();
    void ltpShowsParallelListAndSavesInKeyOrder();
    void savedWindowReloadsTheSame_data();
    void savedWindowReloadsTheSame();
    void closingChangesNothing();
    void refusesCommandBreakingText_data();
    void refusesCommandBreakingText();
    void failedSaveKeepsTheWindowOpen();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestBarcodeSetup::freshStoreShowsDefaults()
{
    FrmBarcodeSetup_TTP243 dlg;
    QCOMPARE(dlg.windowTitle(), QString("바코드 인쇄설정 - TTP243"));
    QCOMPARE(combo1(&dlg, 0)->currentText(), QString("COM1"));
    // The parallel port list stays hidden while COM1 is chosen.
    QVERIFY(combo1(&dlg, 1)->isHidden());

    // index, text, enabled
    const QList<std::tuple<int, QString, bool>> boxes = {
        {0, "40", true},  {1, "20", true},   {2, "3", true},    {11, "1", true},
        {10, "0", false}, {12, "10", false}, {13, "10", false}, {3, "10", true},
        {4, "10", true},  {7, "10", true},   {8, "20", true},   {14, "120", true},
        {15, "20", true}, {5, "10", true},   {6, "60", true},   {9, "60", true},
    };
    for (const auto &[i, text, enabled] : boxes) {
        QCOMPARE(txtInfo(&dlg, i)->text(), text);
        QVERIFY2(txtInfo(&dlg, i)->isEnabled() == enabled, qPrintable(QString("txtInfo(%1)").arg(i)));
    }
    QCOMPARE(named<QComboBox>(&dlg, "cmbBarWidth")->currentText(), QString("2"));
    QCOMPARE(named<QComboBox>(&dlg, "cboBarType")->currentText(), QString("128M"));
    QCOMPARE(named<QComboBox>(&dlg, "cboBarType")->currentIndex(), 1);
    QCOMPARE(named<QComboBox>(&dlg, "cmbFontAdv")->currentText(), QString("K"));
    QVERIFY(named<QComboBox>(&dlg, "cmbFontAdv")->isEnabled());
    QCOMPARE(named<QComboBox>(&dlg, "cmbDensity")->currentText(), QString("8"));
    QCOMPARE(named<QComboBox>(&dlg, "cmbFontSize")->currentText(), QString("1"));
    for (int i : {0, 1, 3})
        QVERIFY(chkPrn(&dlg, i)->isChecked());
    QVERIFY(!chkPrn(&dlg, 2)->isChecked());
    QVERIFY(named<QCheckBox>(&dlg, "chkHumanRead")->isChecked());
    QVERIFY(!named<QCheckBox>(&dlg, "chk2Pair")->isChecked());
    QVERIFY(!named<QCheckBox>(&dlg, "chkReversePrn")->isChecked());
    QVERIFY(!named<QCheckBox>(&dlg, "chkHanMem")->isChecked());
    QVERIFY(named<QCheckBox>(&dlg, "chkHanMem")->isHidden());
    // Opening the window does not create the store file.
    QVERIFY(!QFile::exists(SettingsStore::fileOf(BarcodeSettings::application())));
}

void TestBarcodeSetup::listsInOrder()
{
    FrmBarcodeSetup_TTP243 dlg;
    QCOMPARE(items(combo1(&dlg, 0)),
             QStringList({"LTP", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"}));
    QCOMPARE(items(combo1(&dlg, 1)), QStringList({"LTP1", "LTP2", "LTP3"}));
    QCOMPARE(items(named<QComboBox>(&dlg, "cboBarType")),
             QStringList({"128",   "128M",    "EAN128",  "25",   "25C",    "39",     "39C",  "93",
                          "EAN13", "EAN13+2", "EAN13+5", "EAN8", "EAN8+2", "EAN8+5", "CODA", "POST",
                          "UPCA",  "UPCA+2",  "UPCA+5",  "UPCE", "UPCE+2", "UPCE+5"}));
    // The font list ends with an empty entry.
    QCOMPARE(items(named<QComboBox>(&dlg, "cmbFontAdv")), QStringList({"K", "TSC_0.BF2", "3", ""}));
    QCOMPARE(items(named<QComboBox>(&dlg, "cmbDensity")).join(','),
             QString("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"));
    QCOMPARE(items(named<QComboBox>(&dlg, "cmbFontSize")).join(','), QString("1,2,3,4,5,6,7,8"));
    QCOMPARE(items(named<QComboBox>(&dlg, "cmbBarWidth")), QStringList({"1", "2"}));
}

void TestBarcodeSetup::rules()
{
    // 한글메모리 stored as 1 disables the font box when the window loads.
    QVERIFY(BarcodeSettings::write("한글메모리", "1"));
    FrmBarcodeSetup_TTP243 dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Loaded as ticked: the font box is off.
    QVERIFY(!named<QComboBox>(&dlg, "cmbFontAdv")->isEnabled());

    // Box 11 set to anything but 1 enables box 10, and setting it back to 1 disables box 10 again.
    typeInto(txtInfo(&dlg, 11), "2");
    QVERIFY(txtInfo(&dlg, 10)->isEnabled());
    typeInto(txtInfo(&dlg, 11), "1");
    QVERIFY(!txtInfo(&dlg, 10)->isEnabled());

    // Ticking chkPrn(2) enables boxes 12 and 13. Unticking chkPrn(0) disables boxes 3 and 4.
    QTest::mouseClick(chkPrn(&dlg, 2), Qt::LeftButton);
    QVERIFY(txtInfo(&dlg, 12)->isEnabled() && txtInfo(&dlg, 13)->isEnabled());
    QTest::mouseClick(chkPrn(&dlg, 0), Qt::LeftButton);
    QVERIFY(!txtInfo(&dlg, 3)->isEnabled() && !txtInfo(&dlg, 4)->isEnabled());

    // Enter and Escape neither save nor close.
    QTest::keyClick(txtInfo(&dlg, 0), Qt::Key_Return);
    QTest::keyClick(txtInfo(&dlg, 0), Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
    // No save happened, so either there is no file or it has no PORTTYPE key.
    QVERIFY(!QFile::exists(SettingsStore::fileOf(BarcodeSettings::application())) ||
            !storeFile().contains("PORTTYPE"));
}

void TestBarcodeSetup::ltpShowsParallelListAndSavesInKeyOrder()
{
    FrmBarcodeSetup_TTP243 dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QComboBox *port = combo1(&dlg, 0);
    port->setFocus();
    // Up from COM1, the second entry, reaches LTP and shows the parallel port list.
    QTest::keyClick(port, Qt::Key_Up);
    QCOMPARE(port->currentText(), QString("LTP"));
    QVERIFY(combo1(&dlg, 1)->isVisible());
    combo1(&dlg, 1)->setFocus();
    QTest::keyClick(combo1(&dlg, 1), Qt::Key_Down);
    QCOMPARE(combo1(&dlg, 1)->currentText(), QString("LTP2"));

    QTest::mouseClick(named<QPushButton>(&dlg, "btnSave"), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    // LTP is stored as PORTTYPE 0, and LTP2 as PORTTYPE2 2.
    QCOMPARE(BarcodeSettings::text("PORTTYPE", "x"), QString("0"));
    QCOMPARE(BarcodeSettings::text("PORTTYPE2", "x"), QString("2"));

    // One section, the keys in the order they are written.
    QStringList keys;
    // A line starting with "[" is the section header. Every other line gives its key before the
    // first "=".
    for (const QString &line : QString::fromUtf8(storeFile()).split('\n', Qt::SkipEmptyParts))
        if (!line.startsWith('['))
            keys << line.section('=', 0, 0);
    QCOMPARE(keys, BarcodeSettings::thermalKeys());
    QCOMPARE(keys.size(), 31);
    QCOMPARE(BarcodeSettings::thermalKeys().mid(0, 8),
             QStringList({"상하2부", "상품명폰트", "폰트농도", "폰트크기", "바코드숫자표시", "PORTTYPE",
                          "PORTTYPE2", "역방향인쇄"}));
    QCOMPARE(BarcodeSettings::thermalKeys().mid(22),
             QStringList({"바코드넓이", "바코드종류", "단수", "한단폭", "상품명인쇄", "규격인쇄",
                          "관리코드인쇄", "단가인쇄", "한글메모리"}));
}

void TestBarcodeSetup::savedWindowReloadsTheSame_data()
{
    // Each entry is "key=value", written to the store before the window opens.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("barType"); // what the symbology box shows after loading
    QTest::newRow("fresh store") << QStringList() << "128M";
    QTest::newRow("39 is not 39C") << QStringList{"바코드종류=39"} << "39";
    QTest::newRow("a name typed by hand is kept") << QStringList{"바코드종류=MYCODE"} << "MYCODE";
    QTest::newRow("empty symbology") << QStringList{"바코드종류="} << "";
    QTest::newRow("values as stored") << QStringList{"PORTTYPE=0",     "PORTTYPE2=3", "단수=3",
                                                     "한단폭=52",      "라벨폭=",     "바코드넓이=1",
                                                     "폰트농도=15",    "폰트크기=8",  "상품명폰트=TSC_0.BF2",
                                                     "관리코드인쇄=1", "상하2부=1",   "역방향인쇄=1",
                                                     "규격X좌표=12.5"}
                                      << "128M";
    // Values that none of the lists hold. The save and reload must still give the same snapshot.
    QTest::newRow("outside the lists")
        << QStringList{"PORTTYPE=12", "바코드넓이=7", "폰트농도=-1", "폰트크기=9"} << "128M";
}

void TestBarcodeSetup::savedWindowReloadsTheSame()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, barType);
    for (const QString &s : stored)
        QVERIFY(BarcodeSettings::write(s.section('=', 0, 0), s.section('=', 1)));

    auto first = std::make_unique<FrmBarcodeSetup_TTP243>();
    QCOMPARE(named<QComboBox>(first.get(), "cboBarType")->currentText(), barType);
    // Taken before the save, so the second window must reproduce the loaded state and not just
    // what was saved.
    const QStringList before = snapshot(first.get());
    first->show();
    QTest::mouseClick(named<QPushButton>(first.get(), "btnSave"), Qt::LeftButton);
    QCOMPARE(first->result(), int(QDialog::Accepted));
    QCOMPARE(BarcodeSettings::text("바코드종류", "x"), barType);

    FrmBarcodeSetup_TTP243 second;
    QCOMPARE(snapshot(&second), before);
}

void TestBarcodeSetup::closingChangesNothing()
{
    QVERIFY(BarcodeSettings::write("단수", "2"));
    const QByteArray stored = storeFile();
    // Three ways to close: the close button, the Alt+C mnemonic and the window's own close. Each
    // follows the same edits.
    for (const QString how : {"button", "alt+c", "close box"}) {
        FrmBarcodeSetup_TTP243 dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Edits that must not survive: box 11 gets 5 and chkPrn(1) is toggled.
        typeInto(txtInfo(&dlg, 11), "5");
        QTest::mouseClick(chkPrn(&dlg, 1), Qt::LeftButton);
        if (how == "button")
            QTest::mouseClick(named<QPushButton>(&dlg, "btnClose"), Qt::LeftButton);
        else if (how == "alt+c") {
            dlg.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            // The window is activated first so that the focused widget belongs to it and Alt+C
            // reaches its mnemonic.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        } else
            dlg.close();
        // A mnemonic presses the button the way a click does, a moment later.
        QTRY_VERIFY2(!dlg.isVisible(), qPrintable(how));
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // The store file must be byte for byte what was stored before the window opened.
        QCOMPARE(storeFile(), stored);
    }
    // A new window shows what is stored, not the abandoned edits.
    FrmBarcodeSetup_TTP243 again;
    // Box 11 shows the stored 단수 of 2, and chkPrn(1) is back to ticked.
    QCOMPARE(txtInfo(&again, 11)->text(), QString("2"));
    QVERIFY(chkPrn(&again, 1)->isChecked());
}

void TestBarcodeSetup::refusesCommandBreakingText_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Each row types a quote or a line break into an editable list and expects this exact refusal
    // text.
    QTest::newRow("quote in the font") << "cmbFontAdv"
                                       << "K\""
                                       << "폰트이름에는 큰따옴표(\")나 줄바꿈을 쓸 수 없습니다.";
    QTest::newRow("quote in the symbology") << "cboBarType"
                                            << "128\",1"
                                            << "바코드 종류에는 큰따옴표(\")나 줄바꿈을 쓸 수 없습니다.";
    QTest::newRow("line break in the font") << "cmbFontAdv"
                                            << "K\nCLS"
                                            << "폰트이름에는 큰따옴표(\")나 줄바꿈을 쓸 수 없습니다.";
}

void TestBarcodeSetup::refusesCommandBreakingText()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    FrmBarcodeSetup_TTP243 dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QComboBox *c = dlg.findChild<QComboBox *>(box);
    if (typed.contains('\n')) {
        // A line break cannot be typed into a single-line edit, so it is set directly.
        c->setEditText(typed);
    } else {
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), typed);
    }
    QCOMPARE(c->currentText(), typed);
    QTest::mouseClick(named<QPushButton>(&dlg, "btnSave"), Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    QCOMPARE(m_env->ui.boxes.size(), 1);
    QCOMPARE(m_env->ui.lastBoxText(), message);
    // A refused save writes nothing, so the store file stays absent or empty.
    QVERIFY(storeFile().isEmpty());
    // The refused text stays in the box for the user to fix.
    QCOMPARE(c->currentText(), typed);
}

void TestBarcodeSetup::failedSaveKeepsTheWindowOpen()
{
    QVERIFY(BarcodeSettings::write("단수", "1"));
    const QByteArray stored = storeFile();
    // The store cannot take its lock: the write fails as a whole.
    const QString lock = SettingsStore::fileOf(BarcodeSettings::application()) + ".lock";
    // Any leftover lock file is removed first, so that mkpath can put a folder in its place.
    QFile::remove(lock);
    QVERIFY(QDir().mkpath(lock));

    FrmBarcodeSetup_TTP243 dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    typeInto(txtInfo(&dlg, 11), "4");
    QTest::mouseClick(named<QPushButton>(&dlg, "btnSave"), Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    QCOMPARE(m_env->ui.boxes.size(), 1);
    QVERIFY(m_env->ui.lastBoxText().startsWith("인쇄 설정을 저장하지 못했습니다.\r\n"));
    QCOMPARE(m_env->ui.boxes[0].request.icon, MsgIcon::Warning);
    // A failed write leaves the stored bytes exactly as they were, and the typed 4 stays in box
    // 11.
    QCOMPARE(storeFile(), stored);
    QCOMPARE(txtInfo(&dlg, 11)->text(), QString("4"));

    // Once the lock path is freed, the same window saves, closes and stores box 11's 4 under 단수.
    QVERIFY(QDir(lock).removeRecursively());
    QTest::mouseClick(named<QPushButton>(&dlg, "btnSave"), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(BarcodeSettings::text("단수", "x"), QString("4"));
}

QTEST_MAIN(TestBarcodeSetup)
#include "tst_barcodesetup.moc"
