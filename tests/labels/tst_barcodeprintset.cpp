/*
 * Drives the barcode sheet settings dialog offscreen with keys and clicks, and checks what it
 * shows and what it writes to the barcode settings store. Each test opens its own TestEnv, seeds
 * the store through BarcodeSettings, builds the dialog and, after a save, reads back the stored
 * keys or the raw store file. The eight cmbNote lists form four rows of two, left and right. A
 * choice in one row shuts other rows, and a save stores four slot texts plus a layout code that
 * depends on which rows are in use. The txtField boxes hold sheet geometry and margins. A save
 * that would put the whole page off the paper is refused with one warning, and the dialog stays
 * open with the typed text.
 */
#include "barcodesettings.h"
#include "formhelpers.h"
#include "fonts.h"
#include "frmbarcodeprintset.h"
#include "settingsstore.h"
#include "shots.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Choices = QList<QPair<int, QString>>; // list index, entry text
// Registering Choices lets it serve as a QTest data column in saveRows and wholePageOnThePaper.
Q_DECLARE_METATYPE(Choices)

class TstBarcodePrintSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::installSubstitutions(); }
    void opensWithStoredSheet();
    void firstUseDefaults();
    void rowRules();
    void saveRows_data();
    void saveRows();
    void loadPlacesStoredRows_data();
    void loadPlacesStoredRows();
    void paperChoice();
    void marginsAsTyped();
    void marginsOffThePaperRefused_data();
    void marginsOffThePaperRefused();
    void wholePageOnThePaper_data();
    void wholePageOnThePaper();
    void closeSavesNothing();
    void failedSaveKeepsTheWindow();
};

namespace {

QComboBox *note(QWidget *dlg, int i)
{
    // Index 0 to 7, two per row: 0 and 1 make row 1, 2 and 3 row 2, 4 and 5 row 3, 6 and 7 row 4.
    return FindControl<QComboBox>(dlg, "cmbNote", i);
}
QLineEdit *field(QWidget *dlg, int i)
{
    // Boxes 0, 1, 3 and 7 show CUSTOM_폭, CUSTOM_길이, CUSTOM_단수 and CUSTOM_칸수 on the custom sheet.
    // Boxes 4 and 5 hold CUSTOM_여백위 and CUSTOM_여백좌.
    return FindControl<QLineEdit>(dlg, "txtField", i);
}

// Chooses an entry the way a user does on a closed list: Home, then Down.
void choose(QComboBox *list, const QString &text)
{
    const int target = list->findText(text);
    QVERIFY(target >= 0);
    QTest::keyClick(list, Qt::Key_Home);
    // Each Down from index 0 must move one entry. The final compare fails the test if a key is
    // ignored or an entry is skipped.
    for (int i = 0; i < target; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), text);
}

QStringList texts(QWidget *dlg)
{
    QStringList out;
    // All eight lists in index order, so the result reads as left and right of row 1, then row 2,
    // and so on.
    for (int i = 0; i < 8; ++i)
        out << note(dlg, i)->currentText();
    return out;
}

QList<bool> enabled(QWidget *dlg)
{
    QList<bool> out;
    for (int i = 0; i < 8; ++i)
        out << note(dlg, i)->isEnabled();
    return out;
}

QStringList storedSlots()
{
    QStringList out;
    // "<missing>" marks a slot that was never written, which a test can tell apart from a slot
    // stored empty.
    for (int slot = 1; slot <= 5; ++slot)
        out << BarcodeSettings::text(BarcodeSettings::slotKey(slot), "<missing>");
    return out;
}

void save(QDialog *dlg)
{
    QTest::mouseClick(dlg->findChild<QPushButton *>("btnSave"), Qt::LeftButton);
    // Used only where the save must succeed; refused saves are clicked directly so the dialog's
    // result is not asserted.
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
}

void storeBlankRows()
{
    // Sheet code 1, slots 1 to 4 empty and the layout code 1, which opens every list blank and
    // enabled, as rowRules checks first.
    QVERIFY(BarcodeSettings::writeAll({{"CUSTOM_용지", "1"},
                                       {"기타출력1", ""},
                                       {"기타출력2", ""},
                                       {"기타출력3", ""},
                                       {"기타출력4", ""},
                                       {"기타출력5", "1"}}));
}

// The blank entry each list holds. An empty current text means no entry is selected, as in the
// "unknown text" row.
const QString B = " ";

} // namespace

void TstBarcodePrintSet::opensWithStoredSheet()
{
    // As the main window leaves a fresh store: only the sheet code.
    TestEnv env;
    QVERIFY(BarcodeSettings::write("CUSTOM_용지", "1"));
    frmBarCodePrintSet dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("바코드 인쇄 설정"));
    auto *paper = dlg.findChild<QComboBox *>("cmbPaperList");
    // Three entries. The second dialog below removes entry 0 and is left with the two presets.
    QCOMPARE(paper->count(), 3);
    QCOMPARE(paper->currentText(), QStringLiteral("레이테크(Latech) LPT-2116 (4 * 10) 40칸"));
    // Sheet 1's preset values as box index and text, each shown read-only.
    const QList<QPair<int, QString>> geometry = {{0, "40"},  {1, "23"}, {2, "10"},
                                                 {6, "4.6"}, {3, "4"},  {7, "40"}};
    for (const auto &g : geometry) {
        QCOMPARE(field(&dlg, g.first)->text(), g.second);
        QVERIFY(!field(&dlg, g.first)->isEnabled());
    }
    // The margins start at 0 and stay editable on a preset sheet.
    QCOMPARE(field(&dlg, 4)->text(), QStringLiteral("0"));
    QCOMPARE(field(&dlg, 5)->text(), QStringLiteral("0"));
    QVERIFY(field(&dlg, 4)->isEnabled() && field(&dlg, 5)->isEnabled());
    QVERIFY(!dlg.findChild<QCheckBox *>("chkNormSkip")->isChecked());
    // No slot stored: the dialog shows what the sheet printer prints, name left and price right
    // above the bars, so that a save keeps them.
    QCOMPARE(texts(&dlg), (QStringList{B, B, "상품명", "금액", B, B, B, B}));
    QCOMPARE(enabled(&dlg), (QList<bool>{true, true, true, true, true, true, false, false}));
    save(&dlg);
    // Both texts of row 2 land in slots 1 and 2 with layout code 3, and the four slots plus the
    // code are all written.
    QCOMPARE(storedSlots(), (QStringList{"상품명", "금액", "", "", "3"}));
    // A preset save writes no custom geometry key.
    QVERIFY(!BarcodeSettings::has("CUSTOM_폭"));

    // The main window offers only the two preset sheets.
    frmBarCodePrintSet again;
    // After entry 0 is removed, the stored sheet is still selected by its text, not by a fixed
    // index.
    again.paperList()->removeItem(0);
    QCOMPARE(again.paperList()->count(), 2);
    QCOMPARE(again.paperList()->currentText(), QStringLiteral("레이테크(Latech) LPT-2116 (4 * 10) 40칸"));
}

void TstBarcodePrintSet::firstUseDefaults()
{
    TestEnv env;
    frmBarCodePrintSet dlg;
    // Building the dialog on an empty store writes these defaults before any save: three slots,
    // slot 4 left unwritten, layout code 4 and sheet code 1.
    QCOMPARE(storedSlots(), (QStringList{"상품명", "금액", "바코드", "<missing>", "4"}));
    QCOMPARE(BarcodeSettings::text("CUSTOM_용지", "?"), QStringLiteral("1"));
    QCOMPARE(texts(&dlg), (QStringList{B, B, "상품명", "금액", "바코드", B, B, B}));
}

void TstBarcodePrintSet::rowRules()
{
    TestEnv env;
    storeBlankRows();
    frmBarCodePrintSet dlg;
    const QList<bool> all(8, true);
    QCOMPARE(texts(&dlg), QStringList(8, B));
    QCOMPARE(enabled(&dlg), all);

    choose(note(&dlg, 0), "상품명");
    // A choice in row 1 shuts rows 3 and 4, and clearing it opens them again.
    QCOMPARE(enabled(&dlg), (QList<bool>{true, true, true, true, false, false, false, false}));
    choose(note(&dlg, 0), B);
    QCOMPARE(enabled(&dlg), all);

    choose(note(&dlg, 3), "금액"); // row 2 shuts row 4
    QCOMPARE(enabled(&dlg), (QList<bool>{true, true, true, true, true, true, false, false}));
    choose(note(&dlg, 4), "바코드"); // row 3 shuts row 1
    QCOMPARE(enabled(&dlg), (QList<bool>{false, false, true, true, true, true, false, false}));
    // A blank in a row whose other list is in use changes nothing.
    choose(note(&dlg, 2), B);
    QCOMPARE(enabled(&dlg), (QList<bool>{false, false, true, true, true, true, false, false}));
    // Row 2 empty again while row 1 is empty: row 4 opens.
    choose(note(&dlg, 3), B);
    QCOMPARE(enabled(&dlg), (QList<bool>{false, false, true, true, true, true, true, true}));
    // Row 3 empty with row 4 empty: row 1 opens.
    choose(note(&dlg, 4), B);
    QCOMPARE(enabled(&dlg), all);
    choose(note(&dlg, 7), "금액"); // row 4 shuts rows 1 and 2
    QCOMPARE(enabled(&dlg), (QList<bool>{false, false, false, false, true, true, true, true}));
    choose(note(&dlg, 7), B); // and opens row 2 again
    QCOMPARE(enabled(&dlg), (QList<bool>{false, false, true, true, true, true, true, true}));
}

void TstBarcodePrintSet::saveRows_data()
{
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QStringList>("stored"); // slots 1 to 4, then the layout code
    // Choices are applied in order, so a later pair can blank or shut a list chosen earlier. In
    // these rows the layout code is 1 for no row, 2 for row 1 alone or rows 1 and 2, 3 for row 2
    // alone, 4 for rows 2 and 3, 5 for row 3 alone, and 6 for row 4 alone or rows 3 and 4.
    QTest::newRow("row 2 left, row 3 right")
        << Choices{{2, "상품명"}, {5, "금액"}} << QStringList{"상품명", "", "", "금액", "4"};
    QTest::newRow("only row 4 left") << Choices{{6, "바코드"}} << QStringList{"", "", "바코드", "", "6"};
    QTest::newRow("no row") << Choices{} << QStringList{"", "", "", "", "1"};
    QTest::newRow("only row 1") << Choices{{0, "상품명"}, {1, "금액"}}
                                << QStringList{"상품명", "금액", "", "", "2"};
    QTest::newRow("rows 1 and 2") << Choices{{1, "금액"}, {2, "바코드"}, {3, "상품명"}}
                                  << QStringList{"", "금액", "바코드", "상품명", "2"};
    QTest::newRow("only row 2") << Choices{{3, "바코드"}} << QStringList{"", "바코드", "", "", "3"};
    QTest::newRow("only row 3") << Choices{{4, "상품명"}, {5, "금액"}}
                                << QStringList{"상품명", "금액", "", "", "5"};
    QTest::newRow("rows 3 and 4") << Choices{{5, "금액"}, {6, "바코드"}}
                                  << QStringList{"", "금액", "바코드", "", "6"};
    // Row 1 chosen, then row 3 would be shut: a disabled list is not saved even with a text.
    QTest::newRow("row 3 then row 1")
        << Choices{{4, "바코드"}, {4, B}, {0, "상품명"}} << QStringList{"상품명", "", "", "", "2"};
}

void TstBarcodePrintSet::saveRows()
{
    QFETCH(Choices, choices);
    QFETCH(QStringList, stored);
    TestEnv env;
    storeBlankRows();
    QStringList shown;
    {
        // The first dialog lives only in this block, so the second one opens on what the first
        // stored.
        frmBarCodePrintSet dlg;
        for (const auto &c : choices)
            choose(note(&dlg, c.first), c.second);
        shown = texts(&dlg);
        save(&dlg);
        QCOMPARE(storedSlots(), stored);
    }
    // Reopening shows the same rows, and saving again stores the same keys.
    const QString file = SettingsStore::fileOf(BarcodeSettings::application());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is compared as bytes, so a second save must not change key order, values or layout.
    const QByteArray before = f.readAll();
    f.close();
    frmBarCodePrintSet dlg;
    QCOMPARE(texts(&dlg), shown);
    save(&dlg);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TstBarcodePrintSet::loadPlacesStoredRows_data()
{
    QTest::addColumn<QStringList>("stored"); // slots 1 to 4, then the layout code
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("code 1: the last list only")
        << QStringList{"금액", "상품명", "", "", "1"} << QStringList{B, B, B, B, B, B, B, "금액"};
    QTest::newRow("unknown code: from the first list")
        << QStringList{"상품명", "", "", "", "9"} << QStringList{"상품명", B, B, B, B, B, B, B};
    // A text the lists do not hold leaves its list without a selection.
    QTest::newRow("unknown text") << QStringList{"기타", "금액", "", "", "5"}
                                  << QStringList{B, B, B, B, "", "금액", B, B};
}

void TstBarcodePrintSet::loadPlacesStoredRows()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, shown);
    TestEnv env;
    // Sheet code 2 with slots 1 to 5 taken from the data row, slot n from stored[n - 1].
    QList<QPair<QString, QString>> entries = {{"CUSTOM_용지", "2"}};
    for (int slot = 1; slot <= 5; ++slot)
        entries.append({BarcodeSettings::slotKey(slot), stored[slot - 1]});
    QVERIFY(BarcodeSettings::writeAll(entries));
    frmBarCodePrintSet dlg;
    QCOMPARE(texts(&dlg), shown);
}

void TstBarcodePrintSet::paperChoice()
{
    TestEnv env;
    // Sheet code 0 selects the custom entry. CUSTOM_가로간격 is left unwritten so the save below can
    // be seen writing it.
    QVERIFY(BarcodeSettings::writeAll({{"CUSTOM_용지", "0"},
                                       {"CUSTOM_폭", "45.5"},
                                       {"CUSTOM_길이", "abc"},
                                       {"CUSTOM_단수", "3"},
                                       {"CUSTOM_칸수", "27"}}));
    frmBarCodePrintSet dlg;
    auto *paper = dlg.findChild<QComboBox *>("cmbPaperList");
    QCOMPARE(paper->currentText(), QStringLiteral("사용자설정"));
    QCOMPARE(field(&dlg, 0)->text(), QStringLiteral("45.5"));
    // A stored length of "abc" shows as 0, and so does a key that was never stored, as box 2 shows
    // next.
    QCOMPARE(field(&dlg, 1)->text(), QStringLiteral("0"));
    QCOMPARE(field(&dlg, 2)->text(), QStringLiteral("0")); // missing
    QCOMPARE(field(&dlg, 3)->text(), QStringLiteral("3"));
    QCOMPARE(field(&dlg, 7)->text(), QStringLiteral("27"));
    QVERIFY(field(&dlg, 0)->isEnabled());

    // A preset shows its values, disabled; the custom entry brings the stored ones back.
    choose(paper, QStringLiteral("레이테크(Latech) LPT-2128 (5 * 14) 70칸"));
    QCOMPARE(field(&dlg, 0)->text(), QStringLiteral("35"));
    QCOMPARE(field(&dlg, 6)->text(), QStringLiteral("3.1"));
    QVERIFY(!field(&dlg, 0)->isEnabled());
    choose(paper, QStringLiteral("사용자설정"));
    QCOMPARE(field(&dlg, 0)->text(), QStringLiteral("45.5"));

    // The custom boxes are stored as typed.
    field(&dlg, 1)->clear();
    QTest::keyClicks(field(&dlg, 1), "30x");
    save(&dlg);
    QCOMPARE(BarcodeSettings::text("CUSTOM_용지", "?"), QStringLiteral("0"));
    QCOMPARE(BarcodeSettings::text("CUSTOM_길이", "?"), QStringLiteral("30x"));
    // A custom key that was never seeded is written on save with the 0 its box showed.
    QCOMPARE(BarcodeSettings::text("CUSTOM_가로간격", "?"), QStringLiteral("0"));

    // Saving a preset leaves the custom keys alone.
    frmBarCodePrintSet preset;
    // The new dialog opens on the custom entry, because sheet code 0 was just saved.
    choose(preset.findChild<QComboBox *>("cmbPaperList"),
           QStringLiteral("레이테크(Latech) LPT-2116 (4 * 10) 40칸"));
    save(&preset);
    QCOMPARE(BarcodeSettings::text("CUSTOM_용지", "?"), QStringLiteral("1"));
    QCOMPARE(BarcodeSettings::text("CUSTOM_길이", "?"), QStringLiteral("30x"));
}

void TstBarcodePrintSet::marginsAsTyped()
{
    TestEnv env;
    QVERIFY(BarcodeSettings::write("CUSTOM_용지", "1"));
    {
        frmBarCodePrintSet dlg;
        field(&dlg, 4)->clear();
        // A negative margin and a non-numeric one are both stored exactly as typed.
        QTest::keyClicks(field(&dlg, 4), "-1.5");
        field(&dlg, 5)->clear();
        QTest::keyClicks(field(&dlg, 5), "abc");
        // Ticking chkNormSkip is stored as 규격인쇄안함 = 1.
        dlg.findChild<QCheckBox *>("chkNormSkip")->click();
        save(&dlg);
    }
    QCOMPARE(BarcodeSettings::text("CUSTOM_여백위", "?"), QStringLiteral("-1.5"));
    QCOMPARE(BarcodeSettings::text("CUSTOM_여백좌", "?"), QStringLiteral("abc"));
    QCOMPARE(BarcodeSettings::text("규격인쇄안함", "?"), QStringLiteral("1"));
    frmBarCodePrintSet dlg;
    QCOMPARE(field(&dlg, 4)->text(), QStringLiteral("-1.5"));
    // On reopening "-1.5" comes back but "abc" shows as 0, the same as the stored length in
    // paperChoice.
    QCOMPARE(field(&dlg, 5)->text(), QStringLiteral("0"));
    QVERIFY(dlg.findChild<QCheckBox *>("chkNormSkip")->isChecked());
}

void TstBarcodePrintSet::marginsOffThePaperRefused_data()
{
    QTest::addColumn<QString>("top"); // typed, sheet 1: its first label 13 mm down, 7 mm in, 40 x 23 mm
    QTest::addColumn<QString>("left");
    QTest::addColumn<QPointF>("origin"); // of the printable area on the A4 paper, mm
    QTest::addColumn<bool>("saved");
    // Sheet 1 is 4 labels across and 10 down. 300 mm down is already past the 297 mm height of A4.
    QTest::newRow("top 300 mm on A4") << "300"
                                      << "0" << QPointF() << false;
    QTest::newRow("left 220 mm") << "0"
                                 << "220" << QPointF() << false;
    QTest::newRow("top 2147483647") << "2147483647"
                                    << "0" << QPointF() << false;
    // Huge and very negative offsets are refused with the same warning as a plain overshoot.
    QTest::newRow("top -99999999") << "-99999999"
                                   << "0" << QPointF() << false;
    QTest::newRow("1e308") << "1e308"
                           << "1e308" << QPointF() << false;
    // -13 and -7 cancel the sheet's own 13 mm and 7 mm, which puts the first label on the paper's
    // top-left corner.
    QTest::newRow("to the paper's corner") << "-13"
                                           << "-7" << QPointF() << true;
    // The whole page must fit: its last row down to the bottom edge.
    QTest::newRow("to the bottom edge") << "12.6"
                                        << "0" << QPointF() << true;
    // 13 + 261 + 23 = 297, so the first row ends at the bottom edge, but the nine rows below it
    // fall off.
    QTest::newRow("the first row at the bottom edge") << "261"
                                                      << "0" << QPointF() << false;
    // With a printable area starting 4 mm in, the same offset lands even further down.
    QTest::newRow("beyond the bottom on this printer") << "261"
                                                       << "0" << QPointF(4, 4) << false;
}

void TstBarcodePrintSet::marginsOffThePaperRefused()
{
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QPointF, origin);
    QFETCH(bool, saved);
    TestEnv env;
    QVERIFY(BarcodeSettings::write("CUSTOM_용지", "1"));
    frmBarCodePrintSet dlg;
    // A null origin keeps the dialog's default paper. Otherwise the paper is A4 with its printable
    // area starting at origin.
    if (!origin.isNull())
        dlg.setPaper({QSizeF(210, 297), origin});
    // Shown so that a refused save can be seen to leave the window visible.
    dlg.show();
    field(&dlg, 4)->clear();
    QTest::keyClicks(field(&dlg, 4), top);
    field(&dlg, 5)->clear();
    QTest::keyClicks(field(&dlg, 5), left);
    QTest::mouseClick(dlg.findChild<QPushButton *>("btnSave"), Qt::LeftButton);
    // Only an accepted save writes the top margin. After a refusal the key stays unwritten.
    QCOMPARE(BarcodeSettings::text("CUSTOM_여백위", "<missing>"), saved ? top : QString("<missing>"));
    if (saved) {
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // env.ui.boxes records each message box shown, and an accepted save shows none.
        QVERIFY(env.ui.boxes.isEmpty());
        return;
    }
    // Refused where it was typed: the window stays with what the user typed.
    QVERIFY(dlg.isVisible());
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes[0].request.icon, MsgIcon::Warning);
    QVERIFY2(env.ui.lastBoxText().startsWith("라벨이 용지를 벗어나 인쇄할 수 없습니다.\r\n") &&
                 env.ui.lastBoxText().endsWith("여백을 고쳐 주십시오."),
             qPrintable(env.ui.lastBoxText()));
    QCOMPARE(field(&dlg, 4)->text(), top);
    QCOMPARE(field(&dlg, 5)->text(), left);
    QVERIFY(saveShot(&dlg, "frmbarcodeprintset_margins_refused.png"));
}

void TstBarcodePrintSet::wholePageOnThePaper_data()
{
    QTest::addColumn<QString>("sheet");     // the stored sheet code the window opens with
    QTest::addColumn<Choices>("typed");     // box index, text
    QTest::addColumn<QStringList>("words"); // of the refusal; none: saved
    QTest::addColumn<int>("mend");          // the box that takes the focus
    // Margin pairs for boxes 4 and 5, typed after the dialog opens.
    const auto margins = [](const QString &top, const QString &left) { return Choices{{4, top}, {5, left}}; };
    // Sheet 1 on A4: the whole page of 4 x 10 labels must lie on the paper.
    const QString wholePage = "용지에 맞는 여백: 위 -13 ~ 12.6mm, 왼쪽 -7 ~ 13mm";
    QTest::newRow("top 200") << "1" << margins("200", "0")
                             << QStringList{"여백 위 200mm, 왼쪽 0mm로는", wholePage,
                                            "\r\n여백을 고쳐 주십시오."}
                             << 4;
    QTest::newRow("top 261") << "1" << margins("261", "0")
                             << QStringList{"여백 위 261mm, 왼쪽 0mm로는", wholePage} << 4;
    QTest::newRow("left 150") << "1" << margins("0", "150")
                              << QStringList{"여백 위 0mm, 왼쪽 150mm로는", wholePage} << 5;
    QTest::newRow("left 13.01") << "1" << margins("-1", "13.01")
                                << QStringList{"여백 위 -1mm, 왼쪽 13.01mm로는", wholePage} << 5;
    QTest::newRow("sheet 2, top 20") << "2" << margins("20", "0")
                                     << QStringList{"용지에 맞는 여백: 위 -15 ~ 17.7mm, 왼쪽 -3 ~ 10mm"} << 4;
    // 100 labels of 10 mm across make 1000 mm, wider than the paper. 300 labels make 3 rows of 10
    // mm, so the top margin can range over 297 - 30 = 267 mm.
    const Choices tiny = {{0, "10"},  {1, "10"},  {2, "0"}, {6, "0"},
                          {3, "100"}, {7, "300"}, {4, "0"}, {5, "0"}};
    QTest::newRow("custom, 100 across")
        << "0" << tiny
        << QStringList{"용지에 맞는 여백: 위 0 ~ 267mm, 왼쪽 없음", "라벨이 가로로 용지보다 넓습니다.",
                       "\r\n라벨 설정을 고쳐 주십시오."}
        << 3;
    // One column of 40 mm leaves 210 - 40 = 170 mm for the left margin. Three rows of 100 mm make
    // 300 mm, which is taller than 297 mm.
    const Choices tall = {{0, "40"}, {1, "100"}, {2, "0"}, {6, "0"}, {3, "1"}, {7, "3"}, {4, "0"}, {5, "0"}};
    QTest::newRow("custom, three 100 mm rows")
        << "0" << tall << QStringList{"위 없음, 왼쪽 0 ~ 170mm", "라벨이 세로로 용지보다 깁니다."} << 7;
    // Offsets and sheets that keep the page on the paper.
    QTest::newRow("top -12") << "1" << margins("-12", "0") << QStringList() << -1;
    QTest::newRow("to the bottom right corner") << "1" << margins("12.6", "13") << QStringList() << -1;
    // 3 x 50 + 2 x 2 = 154 mm wide and 2 rows x 30 + 1 = 61 mm tall, which fits with margins of 4
    // and 5.
    const Choices fits = {{0, "50"}, {1, "30"}, {2, "2"}, {6, "1"}, {3, "3"}, {7, "6"}, {4, "4"}, {5, "5"}};
    QTest::newRow("custom that fits") << "0" << fits << QStringList() << -1;
}

void TstBarcodePrintSet::wholePageOnThePaper()
{
    QFETCH(QString, sheet);
    QFETCH(Choices, typed);
    QFETCH(QStringList, words);
    QFETCH(int, mend);
    TestEnv env;
    QVERIFY(BarcodeSettings::write("CUSTOM_용지", sheet));
    frmBarCodePrintSet dlg;
    dlg.show();
    // Each box is cleared and then typed into, so the text shown is exactly the data text.
    for (const auto &[box, text] : typed) {
        field(&dlg, box)->clear();
        QTest::keyClicks(field(&dlg, box), text);
    }
    QTest::mouseClick(dlg.findChild<QPushButton *>("btnSave"), Qt::LeftButton);
    if (words.isEmpty()) {
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(env.ui.boxes.isEmpty());
        for (const auto &[box, text] : typed) {
            // Of the typed boxes, only the top margin is checked in the store.
            if (box == 4)
                QCOMPARE(BarcodeSettings::text("CUSTOM_여백위", "<missing>"), text);
        }
        return;
    }
    // Nothing stored, the window open with what was typed and the focus where to mend it.
    QVERIFY(dlg.isVisible());
    QCOMPARE(BarcodeSettings::text("CUSTOM_여백위", "<missing>"), QStringLiteral("<missing>"));
    QCOMPARE(env.ui.boxes.size(), 1);
    const QString message = env.ui.lastBoxText();
    QVERIFY2(message.startsWith("라벨이 용지를 벗어나 인쇄할 수 없습니다.\r\n"), qPrintable(message));
    for (const QString &w : words)
        QVERIFY2(message.contains(w), qPrintable(message));
    for (const auto &[box, text] : typed)
        QCOMPARE(field(&dlg, box)->text(), text);
    // The focus goes to the box to mend. In these rows that is 4 or 5 for a margin, 3 for a page
    // that is too wide and 7 for one that is too tall.
    QCOMPARE(dlg.focusWidget(), field(&dlg, mend));
}

void TstBarcodePrintSet::closeSavesNothing()
{
    TestEnv env;
    storeBlankRows();
    const QString file = SettingsStore::fileOf(BarcodeSettings::application());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // Two ways out: the close button first, then Escape. Each must reject the dialog and leave the
    // file bytes unchanged despite the edits.
    for (int way = 0; way < 2; ++way) {
        frmBarCodePrintSet dlg;
        choose(note(&dlg, 0), "상품명");
        // keyClicks adds to the margin box's text, so the box holds an edit that was not saved.
        QTest::keyClicks(field(&dlg, 4), "5");
        if (way == 0)
            QTest::mouseClick(dlg.findChild<QPushButton *>("btnClose"), Qt::LeftButton);
        else
            QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();
    }
}

void TstBarcodePrintSet::failedSaveKeepsTheWindow()
{
    TestEnv env;
    QVERIFY(BarcodeSettings::write("CUSTOM_용지", "1"));
    frmBarCodePrintSet dlg;
    dlg.show();
    field(&dlg, 4)->clear();
    QTest::keyClicks(field(&dlg, 4), "2");
    // The store's file replaced by a folder: every write fails.
    const QString file = SettingsStore::fileOf(BarcodeSettings::application());
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));
    QTest::mouseClick(dlg.findChild<QPushButton *>("btnSave"), Qt::LeftButton);
    // Exactly one message box names the failed save. The dialog stays open with the typed margin.
    QCOMPARE(env.ui.boxes.size(), 1);
    QVERIFY(env.ui.lastBoxText().contains("저장하지 못했습니다"));
    QVERIFY(dlg.isVisible());
    QCOMPARE(field(&dlg, 4)->text(), QStringLiteral("2"));
}

QTEST_MAIN(TstBarcodePrintSet)
#include "tst_barcodeprintset.moc"
