/*
 * Exercises the one-line text control through keys, input-method commits, clipboard pastes, mouse
 * clicks and property-bag loads on a window built by ControlForm. Each test checks the text the
 * box shows, what Text() returns, where the focus moves and how often ControlBeep sounds. init
 * resets the beep count before every test, and message boxes are captured in env.ui.boxes rather
 * than shown, except where a test installs a real one. Data-driven rows pass the accept type and
 * case conversion as plain integers: by the rows, kind 0 takes every character, 1 numbers, 2
 * letters, 3 telephone numbers, 4 times and 5 the 3-3-4 form, and case 1 is upper and 2 lower. The
 * helpers enter and leave move the focus by Tab, so entering selects the whole text and leaving
 * tidies it.
 */
#include "controlbeep.h"
#include "controlform.h"
#include "keychords.h"
#include "propertybag.h"
#include "qxtext.h"
#include "shots.h"
#include "testenv.h"
#include "textrules.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <limits>

using Form = ControlForm<QxText>;

namespace {

void enter(Form &f)
{
    // The Tab reason matters: on a Tab focus the control selects its whole text, so the next key
    // or paste replaces it.
    f.control->txtBox()->setFocus(Qt::TabFocusReason);
}
// The release of Tab goes to where the focus went, as it does with a real keyboard.
void leave(Form &f)
{
    // Pressed on the box, the Tab moves the focus away, and with it runs the control's leave-time
    // tidying and length check.
    QTest::keyPress(f.control->txtBox(), Qt::Key_Tab);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
}

void commit(QWidget *box, const QString &text)
{
    // A commit with no preedit, as an input method sends when a composed syllable is finished; the
    // text arrives without a key event.
    QInputMethodEvent ev;
    ev.setCommitString(text);
    QCoreApplication::sendEvent(box, &ev);
}

// Host writes, then the user enters and leaves the field.
QString tidied(Form &f, const QString &text)
{
    f.control->setText(text);
    enter(f);
    leave(f);
    // Returns the box's text rather than Text(), so the result is what the user sees after
    // tidying.
    return f.control->txtBox()->text();
}

} // namespace

class TstQxText : public QObject
{
    Q_OBJECT

private slots:
    // Each test counts its own beeps from zero.
    void init() { ControlBeep::resetCount(); }

    void keyDownTable_data();
    void keyDownTable();
    void keyFilter_data();
    void keyFilter();
    void hostCancelledKey();
    void editingKeysPassNumbers();
    void controlKeysAreNotLetters();
    void focusKeys_data();
    void focusKeys();
    void enterNeverReachesDialog();
    void liveGrouping_data();
    void liveGrouping();
    void changeOncePerEdit();
    void textProperty_data();
    void textProperty();
    void showSeparateWrite_data();
    void showSeparateWrite();
    void leavingTidies_data();
    void leavingTidies();
    void lengthMessageOnLeaving();
    void formatTimeOnlyAnswers();
    void byteCutOnKeyRelease();
    void hangulThroughInputMethod();
    void groupedNumberLimitCountsDigits();
    void decimalsTypedAndPasted_data();
    void decimalsTypedAndPasted();
    void paste_data();
    void paste();
    void pasteIntoGroupedNumber_data();
    void pasteIntoGroupedNumber();
    void pasteThatCannotGoInWhole_data();
    void pasteThatCannotGoInWhole();
    void editChords_data();
    void editChords();
    void clickSelectsAll_data();
    void clickSelectsAll();
    void decPlaceNegative();
    void bChangedFlag();
    void focusColour();
    void edgeFocusGeometry();
    void propertyBagRoundTrip();
    void propertyBagLoadSideEffects();
    void messageBoxIsNoFocusMove();
    void decPlaceBounded_data();
    void decPlaceBounded();
    void topMaginBounded_data();
    void topMaginBounded();
    void edgeWidthBounded_data();
    void edgeWidthBounded();
    void kindAlignsABoxMadeInCode_data();
    void kindAlignsABoxMadeInCode();
};

void TstQxText::keyDownTable_data()
{
    // Columns and rows come from the shared key-chord table, so this control is checked against
    // the same chords as that table lists.
    addKeyChordColumns();
    addKeyChordRows();
}

// The shared key table through the control's KeyDown and KeyUp.
void TstQxText::keyDownTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    TestEnv env;
    Form f;
    QList<QPair<int, int>> downs, ups;
    // Events for modifier keys are dropped, so one entry is left for the chord's own key.
    connect(f.control, &QxText::KeyDown, f.control, [&](int &code, int &shift) {
        if (!isModifierCode(code))
            downs.append({code, shift});
    });
    connect(f.control, &QxText::KeyUp, f.control, [&](int &code, int &shift) {
        if (!isModifierCode(code))
            ups.append({code, shift});
    });
    enter(f);
    QWidget *box = f.control->txtBox();
    QTest::sendKeyEvent(QTest::Press, box, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    // Sent to wherever the focus is now, because a Tab, Enter or arrow row may have moved it out
    // of the box.
    QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key(key), text,
                        Qt::KeyboardModifiers(modifiers));
    QCOMPARE(downs.size(), 1);
    QTEST(downs.first().first, "code");
    QTEST(downs.first().second, "shift");
    // KeyUp is checked only when the key left the focus in the box; otherwise the release went to
    // another widget.
    if (QApplication::focusWidget() == box) {
        QCOMPARE(ups.size(), 1);
        QTEST(ups.first().first, "code");
    }
}

void TstQxText::keyFilter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("convert");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    QTest::newRow("all passes everything") << 0 << 0 << "aB1.-, "
                                           << "aB1.-, " << 0;
    QTest::newRow("all upper") << 0 << 1 << "abC1"
                               << "ABC1" << 0;
    QTest::newRow("all lower") << 0 << 2 << "ABc1"
                               << "abc1" << 0;
    // Beeps count refused characters: in ab1C. the digit, the full stop and the blank are refused,
    // three beeps.
    QTest::newRow("letters") << 2 << 0 << "ab1C. "
                             << "abC" << 3;
    QTest::newRow("letters upper") << 2 << 1 << "ab"
                                   << "AB" << 0;
    // Under numbers the minus passes, but the full stop, the letter and the comma are refused:
    // three beeps.
    QTest::newRow("numbers minus passes") << 1 << 0 << "12-3.a,"
                                          << "12-3" << 3;
    // Case conversion has no effect under numbers; the a is simply refused.
    QTest::newRow("numbers no case conversion") << 1 << 1 << "1a"
                                                << "1" << 1;
    // Telephone, time and 3-3-4 kinds take digits only, so the dash or colon costs one beep;
    // leaving puts the separators in again, as leavingTidies shows.
    QTest::newRow("telno") << 3 << 0 << "02-12"
                           << "0212" << 1;
    QTest::newRow("time") << 4 << 0 << "12:30"
                          << "1230" << 1;
    QTest::newRow("number334") << 5 << 0 << "1-2"
                               << "12" << 1;
    // A kind outside 0 to 5 behaves like 0 and still converts case.
    QTest::newRow("unknown kind is all") << 9 << 1 << "ab-"
                                         << "AB-" << 0;
}

void TstQxText::keyFilter()
{
    QFETCH(int, kind);
    QFETCH(int, convert);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    TestEnv env;
    Form f;
    // AcceptType and ConvertCase take the row's raw integers.
    f.control->setAcceptType(kind);
    f.control->setConvertCase(convert);
    enter(f);
    QTest::keyClicks(f.control->txtBox(), typed);
    QCOMPARE(f.control->txtBox()->text(), expected);
    QCOMPARE(ControlBeep::count(), beeps);
}

void TstQxText::hostCancelledKey()
{
    TestEnv env;
    Form f;
    // The KeyPress code is passed by reference, so the host's slot can zero it and cancel the 5.
    connect(f.control, &QxText::KeyPress, f.control, [](int &k) {
        if (k == '5')
            k = 0;
    });
    enter(f);
    QTest::keyClicks(f.control->txtBox(), "456");
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("46"));
    QCOMPARE(ControlBeep::count(), 0); // All filters nothing, so no beep

    // Switched to numbers without leaving, so the focus stays in the box for the second run.
    f.control->setAcceptType(CharacterType::Numbers);
    f.control->setText(QString());
    QTest::keyClicks(f.control->txtBox(), "456");
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("46"));
    QCOMPARE(ControlBeep::count(), 1); // a cancelled key fails the digit test again
}

void TstQxText::editingKeysPassNumbers()
{
    TestEnv env;
    Form f;
    f.control->setAcceptType(CharacterType::Numbers);
    enter(f);
    // Home, Delete, End, Backspace and Left are not typed characters, so the numeric filter lets
    // them through: 1234 loses its first and last digits and leaves 23, with no beep.
    QTest::keyClicks(f.control->txtBox(), "1234");
    QTest::keyClick(f.control->txtBox(), Qt::Key_Home);
    QTest::keyClick(f.control->txtBox(), Qt::Key_Delete);
    QTest::keyClick(f.control->txtBox(), Qt::Key_End);
    QTest::keyClick(f.control->txtBox(), Qt::Key_Backspace);
    QTest::keyClick(f.control->txtBox(), Qt::Key_Left);
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("23"));
    QCOMPARE(ControlBeep::count(), 0);
}

void TstQxText::controlKeysAreNotLetters()
{
    TestEnv env;
    Form f;
    f.control->setConvertCase(CaseType::UpperCase);
    f.control->setText(QStringLiteral("ab"));
    enter(f);
    // Entering selected ab, so Ctrl+C copies it; with upper-case conversion on, the C of the chord
    // is neither inserted nor converted.
    QTest::keyClick(f.control->txtBox(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("ab"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab"));
}

void TstQxText::focusKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoTab");
    QTest::addColumn<QString>("focused");

    // By the rows, Enter, keypad Enter and Down move to the next widget and Up to the one before,
    // but only with AutoTab on; the expected names are objectNames on the form.
    QTest::newRow("enter") << int(Qt::Key_Return) << true << "after";
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << true << "after";
    QTest::newRow("down") << int(Qt::Key_Down) << true << "after";
    QTest::newRow("up") << int(Qt::Key_Up) << true << "before";
    QTest::newRow("enter without autotab") << int(Qt::Key_Return) << false << "txtBox";
    QTest::newRow("down without autotab") << int(Qt::Key_Down) << false << "txtBox";
}

void TstQxText::focusKeys()
{
    QFETCH(int, key);
    QFETCH(bool, autoTab);
    QFETCH(QString, focused);
    TestEnv env;
    Form f;
    f.control->setAutoTab(autoTab);
    // Entering selects the x, so any character Enter inserted would replace it.
    f.control->setText(QStringLiteral("x"));
    enter(f);
    QTest::keyClick(f.control->txtBox(), Qt::Key(key));
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("x")); // Enter never lands in the box
    // QTRY because the focus may move after the key event has returned.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
}

void TstQxText::enterNeverReachesDialog()
{
    TestEnv env;
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QxText(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // A default button takes Return from any child that passes it on; the control must keep the
    // key even with AutoTab off.
    ok->setDefault(true);
    layout->addWidget(text);
    layout->addWidget(ok);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    text->setAutoTab(false);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    text->txtBox()->setFocus();
    QTest::keyClick(text->txtBox(), Qt::Key_Return);
    // Flushes posted events, so a delayed click would be counted too.
    QCoreApplication::processEvents();
    QCOMPARE(clicked.count(), 0);
    QVERIFY(dialog.isVisible());
}

void TstQxText::liveGrouping_data()
{
    QTest::addColumn<int>("decPlace");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys"); // "<" is Backspace, "." the full stop key
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<int>("beeps");

    QTest::newRow("first digit") << 0 << "" << 0 << "1"
                                 << "1" << 1 << 0;
    // The caret counts the inserted comma: typing 4 at position 3 of 123 gives 1,234 with the
    // caret at 5, behind the 4.
    QTest::newRow("fourth digit groups") << 0 << "123" << 3 << "4"
                                         << "1,234" << 5 << 0;
    QTest::newRow("typed 1234") << 0 << "" << 0 << "1234567"
                                << "1,234,567" << 9 << 0;
    // Backspace at caret 2 deletes the comma, regrouping puts it back, and the caret stays at 2.
    QTest::newRow("deleted comma returns") << 0 << "1,234" << 2 << "<"
                                           << "1,234" << 2 << 0;
    // With two decimals the first digit brings .00 with it, and the caret stays before the point
    // at 1.
    QTest::newRow("decimals added") << 2 << "" << 0 << "1"
                                    << "1.00" << 1 << 0;
    // The full stop moves the caret from 0 past the point, to 3, and the row expects one beep.
    QTest::newRow("full stop jumps, then beeps") << 2 << "12.00" << 0 << "."
                                                 << "12.00" << 3 << 1;
    // Behind the point a digit overwrites: 7 at position 3 turns 12.50 into 12.75.
    QTest::newRow("digit behind point overwrites") << 2 << "12.50" << 3 << "7"
                                                   << "12.75" << 4 << 0;
    // At the end of the decimals a further digit is dropped silently.
    QTest::newRow("surplus decimal dropped") << 2 << "12.75" << 5 << "9"
                                             << "12.75" << 5 << 0;
    // A lone minus and -0 are kept while typing; leavingTidies shows them turned into 0.
    QTest::newRow("minus alone") << 0 << "" << 0 << "-"
                                 << "-" << 1 << 0;
    QTest::newRow("minus zero") << 0 << "" << 0 << "-0"
                                << "-0" << 2 << 0;
    QTest::newRow("minus zero decimals") << 2 << "" << 0 << "-0"
                                         << "-0.00" << 2 << 0;
    // A minus typed behind the digits goes to the front, and the caret moves one right, from 5 to
    // 6.
    QTest::newRow("minus behind moves to front") << 0 << "1,234" << 5 << "-"
                                                 << "-1,234" << 6 << 0;
    // Twenty digits take six commas, 26 characters, and every digit is kept.
    QTest::newRow("twenty digits keep every digit") << 0 << "" << 0 << "12345678901234567890"
                                                    << "12,345,678,901,234,567,890" << 26 << 0;
}

void TstQxText::liveGrouping()
{
    QFETCH(int, decPlace);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    QFETCH(int, beeps);
    TestEnv env;
    Form f;
    f.control->setAcceptType(CharacterType::Numbers);
    f.control->setDecPlace(decPlace);
    f.control->setShowSeparate(true);
    // Each start is already in grouped form, so the check confirms that neither the write nor the
    // entry changed it.
    f.control->setText(start);
    enter(f);
    QCOMPARE(f.control->txtBox()->text(), start);
    // Set after entering, because entering selects the whole text.
    f.control->txtBox()->setCursorPosition(caret);
    // < stands for Backspace; every other character is sent as its own key.
    for (QChar c : keys) {
        if (c == QLatin1Char('<'))
            QTest::keyClick(f.control->txtBox(), Qt::Key_Backspace);
        else
            QTest::keyClick(f.control->txtBox(), c.toLatin1());
    }
    QCOMPARE(f.control->txtBox()->text(), expected);
    QCOMPARE(f.control->txtBox()->cursorPosition(), expectedCaret);
    QCOMPARE(ControlBeep::count(), beeps);
}

void TstQxText::changeOncePerEdit()
{
    TestEnv env;
    Form f;
    f.control->setAcceptType(CharacterType::Numbers);
    f.control->setShowSeparate(true);
    enter(f);
    // Spied after entering, so only the typed keys are counted.
    QSignalSpy changes(f.control, &QxText::Change);
    QTest::keyClicks(f.control->txtBox(), "1234");
    QCOMPARE(changes.count(), 4); // the regrouping on "4" is the control's own, not a second Change
    f.control->setText(QStringLiteral("1,234")); // the same text: nothing changes
    QCOMPARE(changes.count(), 4);
}

void TstQxText::textProperty_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<int>("decPlace");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("read");

    // Surplus decimals are cut: 1234.567 with two decimals shows 1,234.56.
    QTest::newRow("surplus decimal cut, not rounded") << true << 2 << "1234.567"
                                                      << "1,234.56"
                                                      << "1234.56";
    // A missing decimal is padded, and Text() drops the commas but keeps the minus and both
    // decimals.
    QTest::newRow("negative with decimals") << true << 2 << "-1,234.5"
                                            << "-1,234.50"
                                            << "-1234.50";
    QTest::newRow("grouped integer") << true << 0 << "-1234"
                                     << "-1,234"
                                     << "-1234";
    // Text that is no number is left as written, even with grouping on.
    QTest::newRow("not numeric stays") << true << 0 << "abc"
                                       << "abc"
                                       << "abc";
    // A 20-digit number keeps every digit, both shown and read.
    QTest::newRow("long number") << true << 0 << "98765432109876543210"
                                 << "98,765,432,109,876,543,210"
                                 << "98765432109876543210";
    // Without grouping the written text is kept, commas included.
    QTest::newRow("no grouping, raw text") << false << 0 << "1,234"
                                           << "1,234"
                                           << "1,234";
    // The box's numbers have no exponent.
    QTest::newRow("exponent stays text") << true << 0 << "1e5"
                                         << "1e5"
                                         << "1e5";
    QTest::newRow("exponent with decimals stays text") << true << 2 << "1e5"
                                                       << "1e5"
                                                       << "1e5";
}

void TstQxText::textProperty()
{
    QFETCH(bool, grouped);
    QFETCH(int, decPlace);
    QFETCH(QString, written);
    QFETCH(QString, shown);
    QFETCH(QString, read);
    TestEnv env;
    QxText text;
    text.setAcceptType(CharacterType::Numbers);
    text.setDecPlace(decPlace);
    text.setShowSeparate(grouped);
    text.setText(written);
    QCOMPARE(text.txtBox()->text(), shown);
    // Text() returns the number without group separators.
    QCOMPARE(text.Text(), read);
}

void TstQxText::showSeparateWrite_data()
{
    QTest::addColumn<int>("decPlace");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("expected");

    // Turning grouping on rounds to whole units before the decimals are added: 1234.56 becomes
    // 1,235, and with two decimals 1,235.00.
    QTest::newRow("on, no decimals") << 0 << "1234.56" << true << "1,235";
    QTest::newRow("on, two decimals") << 2 << "1234.56" << true << "1,235.00";
    // Turning grouping off strips the commas.
    QTest::newRow("off") << 0 << "1,234" << false << "1234";
    QTest::newRow("not numeric") << 0 << "abc" << true << "abc";
}

void TstQxText::showSeparateWrite()
{
    QFETCH(int, decPlace);
    QFETCH(QString, start);
    QFETCH(bool, on);
    QFETCH(QString, expected);
    TestEnv env;
    QxText text;
    text.setAcceptType(CharacterType::Numbers);
    text.setDecPlace(decPlace);
    // Starts with grouping the other way, so the setter below really changes it.
    text.setShowSeparate(!on);
    // Written to the QLineEdit directly, bypassing the control's setText, so only the ShowSeparate
    // write reformats it.
    text.txtBox()->setText(start);
    text.setShowSeparate(on);
    QCOMPARE(text.txtBox()->text(), expected);
}

void TstQxText::leavingTidies_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("boxes");

    // Under kind 0, trailing blanks are dropped and leading ones kept.
    QTest::newRow("all trailing blanks") << 0 << 0 << "  ab  "
                                         << "  ab" << 0;
    // An empty box, a lone minus, -0 and 0.00 all leave as 0.
    QTest::newRow("numbers empty") << 1 << 0 << ""
                                   << "0" << 0;
    QTest::newRow("numbers minus") << 1 << 0 << "-"
                                   << "0" << 0;
    QTest::newRow("numbers minus zero") << 1 << 0 << "-0"
                                        << "0" << 0;
    QTest::newRow("numbers zero decimals") << 1 << 0 << "0.00"
                                           << "0" << 0;
    QTest::newRow("numbers grouped stays") << 1 << 0 << "1,234"
                                           << "1,234" << 0;
    // A MaxLength of 2 does not cut a number on leaving.
    QTest::newRow("numbers never cut") << 1 << 2 << "12345"
                                       << "12345" << 0;
    // Ten digits starting 02 split 2-4-4, and nine split 2-3-4.
    QTest::newRow("telno seoul") << 3 << 0 << "0212345678"
                                 << "02-1234-5678" << 0;
    QTest::newRow("telno seoul short") << 3 << 0 << "021234567"
                                       << "02-123-4567" << 0;
    // 0505 is taken as a four-digit prefix; 031 and 010 are taken as three-digit ones.
    QTest::newRow("telno 0505") << 3 << 0 << "05051234567"
                                << "0505-123-4567" << 0;
    QTest::newRow("telno area") << 3 << 0 << "0311234567"
                                << "031-123-4567" << 0;
    QTest::newRow("telno mobile") << 3 << 0 << "01012345678"
                                  << "010-1234-5678" << 0;
    // Without a prefix, eight digits split 4-4 and six split 2-4; five are left as typed.
    QTest::newRow("telno local") << 3 << 0 << "12345678"
                                 << "1234-5678" << 0;
    QTest::newRow("telno six") << 3 << 0 << "123456"
                               << "12-3456" << 0;
    // Text already in this form comes back unchanged.
    QTest::newRow("telno again") << 3 << 0 << "02-123-4567"
                                 << "02-123-4567" << 0;
    QTest::newRow("telno five unchanged") << 3 << 0 << "12345"
                                          << "12345" << 0;
    // Too short for a middle part: 021234 gives 02-1234, and 0505123 is split 3-4 as 050-5123.
    QTest::newRow("telno short 02 has no middle") << 3 << 0 << "021234"
                                                  << "02-1234" << 0;
    QTest::newRow("telno short 0505 has no middle") << 3 << 0 << "0505123"
                                                    << "050-5123" << 0;
    // The commas are stripped first, which leaves seven digits, 123-4567.
    QTest::newRow("telno with commas") << 3 << 0 << "1,234,567"
                                       << "123-4567" << 0;
    QTest::newRow("telno fits its limit") << 3 << 11 << "01012345678"
                                          << "010-1234-5678" << 0;
    // The limit counts digits: twelve against eleven lose the last one and show one message.
    QTest::newRow("telno over its limit") << 3 << 11 << "010123456789"
                                          << "010-1234-5678" << 1;
    // One digit is taken as an hour: 9 becomes 09:00.
    QTest::newRow("time one digit") << 4 << 0 << "9"
                                    << "09:00" << 0;
    QTest::newRow("time four digits") << 4 << 0 << "1425"
                                      << "14:25" << 0;
    QTest::newRow("time kept") << 4 << 0 << "14:25"
                               << "14:25" << 0;
    // Five digits without a colon keep the first two and the last two: 12345 gives 12:45.
    QTest::newRow("time five without colon") << 4 << 0 << "12345"
                                             << "12:45" << 0;
    // An hour of 25 or a minute of 60 empties the box with one message; a length that no case
    // covers, such as 930, empties it with none.
    QTest::newRow("time invalid hour") << 4 << 0 << "2500"
                                       << "" << 1;
    QTest::newRow("time invalid minute") << 4 << 0 << "2360"
                                         << "" << 1;
    QTest::newRow("time wrong length") << 4 << 0 << "930"
                                       << "" << 0;
    QTest::newRow("time fits its limit") << 4 << 4 << "1425"
                                         << "14:25" << 0;
    // Ten digits split 3-3-4.
    QTest::newRow("334 ten digits") << 5 << 0 << "0212345678"
                                    << "021-234-5678" << 0;
    QTest::newRow("334 again") << 5 << 0 << "123-456-7890"
                               << "123-456-7890" << 0;
    // Fewer digits are padded with zeros in front: 12 becomes 000-000-0012.
    QTest::newRow("334 short") << 5 << 0 << "12"
                               << "000-000-0012" << 0;
    // Surplus digits go in front of the first dash: twelve digits give 12345-678-9012.
    QTest::newRow("334 surplus in front") << 5 << 0 << "123456789012"
                                          << "12345-678-9012" << 0;
    QTest::newRow("334 long keeps digits") << 5 << 0 << "12345678901234567890"
                                           << "1234567890123-456-7890" << 0;
    QTest::newRow("334 fits its limit") << 5 << 10 << "0212345678"
                                        << "021-234-5678" << 0;
    // Each Hangul syllable counts two toward the limit: six syllables count 12 against 10, so five
    // are kept and one message is shown.
    QTest::newRow("hangul cut on leave") << 0 << 10 << "가나다라마바"
                                         << "가나다라마" << 1;
    // With a limit of 3 the second syllable would need counts 3 and 4, so only the first is kept.
    QTest::newRow("cut never splits a syllable") << 0 << 3 << "가나"
                                                 << "가" << 1;
    QTest::newRow("letters cut") << 2 << 2 << "abc"
                                 << "ab" << 1;
}

void TstQxText::leavingTidies()
{
    QFETCH(int, kind);
    QFETCH(int, maxLength);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, boxes);
    TestEnv env;
    Form f;
    f.control->setAcceptType(kind);
    f.control->setMaxLength(maxLength);
    // Checks both the tidied text and how many messages leaving showed.
    QCOMPARE(tidied(f, text), expected);
    QCOMPARE(env.ui.boxes.size(), boxes);
    // Leaving once more changes nothing.
    env.ui.clear();
    enter(f);
    leave(f);
    QCOMPARE(f.control->txtBox()->text(), expected);
    QCOMPARE(env.ui.boxes.size(), 0);
}

// The member answers; only leaving the box tells the user.
void TstQxText::formatTimeOnlyAnswers()
{
    TestEnv env;
    Form f;
    // An invalid hour and a wrong length both answer an empty string, and the member shows no
    // message itself.
    QCOMPARE(f.control->FormatTime("2500"), QString());
    QCOMPARE(f.control->FormatTime("930"), QString());
    QCOMPARE(f.control->FormatTime("1425"), QStringLiteral("14:25"));
    QCOMPARE(env.ui.boxes.size(), 0);
}

void TstQxText::lengthMessageOnLeaving()
{
    TestEnv env;
    Form f;
    f.control->setMaxLength(10);
    QString textAtBox;
    // Records the box's text at the moment the message is raised.
    env.ui.onBox = [&](const MessageRequest &) { textAtBox = f.control->txtBox()->text(); };
    tidied(f, QStringLiteral("가나다라마바"));
    QCOMPARE(env.ui.boxes.size(), 1);
    // The message reports 12, the count of six syllables, against the limit of 10.
    const MessageRequest &req = env.ui.boxes.first().request;
    QCOMPARE(req.title, QStringLiteral("입력길이 초과"));
    QCOMPARE(req.icon, MsgIcon::Information);
    QCOMPARE(
        req.text,
        QStringLiteral("최대 입력 길이를 초과하였습니다. 입력된 자료는 길이에 맞게 자동으로 짤립니다.\r\n\r\n"
                       "현재 입력된 길이는 12 이며, 최대입력 길이는 10 입니다.\r\n"
                       "(한글은 한 글자당 길이가 2입니다.)"));
    QCOMPARE(textAtBox, QStringLiteral("가나다라마바")); // cut only after the box is closed
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("가나다라마"));
}

void TstQxText::byteCutOnKeyRelease()
{
    TestEnv env;
    Form f;
    f.control->setMaxLength(10);
    f.control->setText(QStringLiteral("가나다라마바"));
    enter(f);
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("가나다라마바")); // a host write stays until a key
    // The cut runs on the key's release, so End leaves five syllables with the caret behind them,
    // at 5.
    QTest::keyClick(f.control->txtBox(), Qt::Key_End);
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("가나다라마"));
    QCOMPARE(f.control->txtBox()->cursorPosition(), 5);
    leave(f);
    // The text was already cut, so leaving shows no message.
    QCOMPARE(env.ui.boxes.size(), 0);
}

void TstQxText::hangulThroughInputMethod()
{
    TestEnv env;
    Form f;
    f.control->setMaxLength(10);
    QSignalSpy presses(f.control, &QxText::KeyPress);
    enter(f);
    // Six finished syllables count 12 against 10, so the sixth is not taken.
    for (const QString &syllable : QStringList{"가", "나", "다", "라", "마", "바"})
        commit(f.control->txtBox(), syllable);
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("가나다라마"));
    // Each commit raises one KeyPress, the refused sixth included.
    QCOMPARE(presses.count(), 6);
    leave(f);
    // No message on leaving, because the text never went over the limit.
    QCOMPARE(env.ui.boxes.size(), 0);

    // A numeric kind takes the digits of a commit and refuses the rest.
    f.control->setAcceptType(CharacterType::Numbers);
    f.control->setMaxLength(0);
    f.control->setText(QString());
    enter(f);
    // The digits of a mixed commit go in, and the syllable is refused with one beep.
    commit(f.control->txtBox(), QStringLiteral("1가2"));
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("12"));
    QCOMPARE(ControlBeep::count(), 1);
}

void TstQxText::groupedNumberLimitCountsDigits()
{
    TestEnv env;
    Form f;
    f.control->setAcceptType(CharacterType::Numbers);
    f.control->setShowSeparate(true);
    f.control->setMaxLength(7);
    enter(f);
    // MaxLength counts digits, not commas: the eighth digit is refused and 1,234,567 is kept.
    QTest::keyClicks(f.control->txtBox(), "12345678");
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("1,234,567"));
    QCOMPARE(f.control->Text(), QStringLiteral("1234567"));

    // With decimals the digits behind the point still overwrite at the limit.
    f.control->setDecPlace(2);
    // Five whole digits and two decimals make seven, within the limit of eight.
    f.control->setMaxLength(8);
    f.control->setText(QStringLiteral("12345"));
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("12,345.00"));
    // Position 7 lies just behind the point of 12,345.00: 1, 2, comma, 3, 4, 5, point.
    f.control->txtBox()->setCursorPosition(7);
    // The 7 overwrites the first decimal instead of adding a digit.
    QTest::keyClick(f.control->txtBox(), '7');
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("12,345.70"));
}

void TstQxText::decimalsTypedAndPasted_data()
{
    QTest::addColumn<int>("decPlace");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("written"); // by the host before the user enters
    QTest::addColumn<QString>("keys");    // "." is the full stop key, ">" End, "^" Home
    QTest::addColumn<QString>("clip");    // pasted after the keys, "" for none
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    // The limit counts the typed digits, not the decimals the box fills in; a refused key beeps.
    QTest::newRow("four digits in five") << 2 << 5 << ""
                                         << "1234"
                                         << ""
                                         << "1,234.00" << 0;
    // The sixth digit is refused, so the text stays 12,345.00 with one beep.
    QTest::newRow("sixth digit refused") << 2 << 5 << ""
                                         << "123456"
                                         << ""
                                         << "12,345.00" << 1;
    // Two beeps: one for the full stop, one for the 6, which would be the sixth digit.
    QTest::newRow("decimal over the limit refused") << 2 << 5 << ""
                                                    << "12345.6"
                                                    << ""
                                                    << "12,345.00" << 2;
    // Four digits and one decimal fit in five; the only beep is the full stop's.
    QTest::newRow("decimal within the limit") << 2 << 5 << ""
                                              << "1234.5"
                                              << ""
                                              << "1,234.50" << 1;
    // Each typed full stop costs one beep even as it moves the caret past the point.
    QTest::newRow("typed with the full stop") << 2 << 0 << ""
                                              << "12.5"
                                              << ""
                                              << "12.50" << 1;
    // A paste gives what typing the same characters gives, the point without a beep.
    QTest::newRow("paste 12.5") << 2 << 0 << "0"
                                << ""
                                << "12.5"
                                << "12.50" << 0;
    // Group separators in the clipboard are taken as they are.
    QTest::newRow("paste as copied from a list") << 2 << 0 << "0"
                                                 << ""
                                                 << "1,234.50"
                                                 << "1,234.50" << 0;
    QTest::newRow("paste negative") << 2 << 0 << "0"
                                    << ""
                                    << "-1,234.5"
                                    << "-1,234.50" << 0;
    // A point with no whole digit before it gets a leading 0: -.5 gives -0.50.
    QTest::newRow("paste negative point first") << 2 << 0 << "0"
                                                << ""
                                                << "-.5"
                                                << "-0.50" << 0;
    QTest::newRow("paste point first") << 2 << 0 << "0"
                                       << ""
                                       << ".75"
                                       << "0.75" << 0;
    // A non-zero third decimal refuses the paste, while a trailing zero is dropped, so 1.230 goes
    // in as 1.23.
    QTest::newRow("paste surplus decimal refused") << 2 << 0 << "0"
                                                   << ""
                                                   << "1.234"
                                                   << "0.00" << 1;
    QTest::newRow("paste surplus zero taken") << 2 << 0 << "0"
                                              << ""
                                              << "1.230"
                                              << "1.23" << 0;
    // Pasted behind the typed 12, .5 completes the number as 12.50.
    QTest::newRow("paste behind the typed digits") << 2 << 0 << ""
                                                   << "12"
                                                   << ".5"
                                                   << "12.50" << 0;
    // A limit of 3 holds the three digits of 12.5; the five digits of 123.45 are over a limit of
    // 4.
    QTest::newRow("paste within the limit") << 2 << 3 << "0"
                                            << ""
                                            << "12.5"
                                            << "12.50" << 0;
    QTest::newRow("paste over the limit refused") << 2 << 4 << "0"
                                                  << ""
                                                  << "123.45"
                                                  << "0.00" << 1;
    QTest::newRow("paste with the won sign") << 2 << 0 << "0"
                                             << ""
                                             << "₩1,234.50"
                                             << "1,234.50" << 0;
    // A letter anywhere in the clip refuses the whole paste.
    QTest::newRow("paste with a letter refused") << 2 << 0 << "0"
                                                 << ""
                                                 << "12a.5"
                                                 << "0.00" << 1;
    // Ten million digits are refused whole.
    QTest::newRow("paste of 10 MB refused") << 2 << 0 << "0"
                                            << "" << QString(10'000'000, '7') + ".5"
                                            << "0.00" << 1;
    // A host's text over the limit is cut on the next key by typed digits, the point kept.
    QTest::newRow("host text cut keeps the point") << 2 << 7 << "123456.78"
                                                   << ">"
                                                   << ""
                                                   << "123,456.70" << 0;
    // A key whose number the box could not hold whole is refused with the beep, rather than
    // the box cutting its last decimals. 24,573 digits and two decimals fill the box but one
    // character: a digit more brings a "," as well.
    const QString digits(24573, '7');
    // 24,573 is a multiple of three, so the digits take 8,190 commas, and with the point and two
    // decimals the text is 32,766 characters. Home then 7 would make 24,574 digits with 8,191
    // commas, 32,768 characters, one more than the 32,767 a QLineEdit holds by default; the
    // expected result is the unchanged number and one beep.
    QTest::newRow("digit that outgrows the box") << 2 << 0 << digits << "^7"
                                                 << "" << TextRules::formatNumber(digits, true, 2) << 1;
    // With the most decimals, 1 and 2 go in as 12. followed by MaxDecPlace zeros, and the third
    // digit is refused with one beep.
    QTest::newRow("the most decimals, two digits")
        << QxText::MaxDecPlace << 0 << "0"
        << "123"
        << "" << QStringLiteral("12.") + QString(QxText::MaxDecPlace, '0') << 1;
}

void TstQxText::decimalsTypedAndPasted()
{
    QFETCH(int, decPlace);
    QFETCH(int, maxLength);
    QFETCH(QString, written);
    QFETCH(QString, keys);
    QFETCH(QString, clip);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    TestEnv env;
    Form f;
    f.control->setAcceptType(CharacterType::Numbers);
    f.control->setDecPlace(decPlace);
    f.control->setShowSeparate(true);
    f.control->setMaxLength(maxLength);
    // Written before entering, so entering selects it, and unless End or Home moves the caret,
    // typing or pasting replaces it.
    f.control->setText(written);
    enter(f);
    QLineEdit *box = f.control->txtBox();
    // > and ^ stand for End and Home; every other character is sent as its own key.
    for (QChar c : keys) {
        if (c == QLatin1Char('>'))
            QTest::keyClick(box, Qt::Key_End);
        else if (c == QLatin1Char('^'))
            QTest::keyClick(box, Qt::Key_Home);
        else
            QTest::keyClick(box, c.toLatin1());
    }
    if (!clip.isEmpty()) {
        QApplication::clipboard()->setText(clip);
        // Pasted after the keys, into whatever caret or selection they left.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(box->text(), expected);
    QCOMPARE(ControlBeep::count(), beeps);
}

void TstQxText::paste_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("convert");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    // Numbers drop the group separators of a paste but refuse a point, as DecPlace is 0 here.
    QTest::newRow("numbers with separators") << 1 << 0 << 0 << "1,234"
                                             << "1234" << 0;
    QTest::newRow("numbers refuse a point") << 1 << 0 << 0 << "12.5"
                                            << "" << 1;
    QTest::newRow("numbers refuse letters") << 1 << 0 << 0 << "12a"
                                            << "" << 1;
    // Telephone and time kinds strip their own separators, the dashes and the colon.
    QTest::newRow("telno dashes") << 3 << 0 << 0 << "010-1234-5678"
                                  << "01012345678" << 0;
    QTest::newRow("time colon") << 4 << 0 << 0 << "14:25"
                                << "1425" << 0;
    QTest::newRow("letters refuse digits") << 2 << 0 << 0 << "abc1"
                                           << "" << 1;
    QTest::newRow("all converts case") << 0 << 1 << 0 << "abc"
                                       << "ABC" << 0;
    // A paste over MaxLength is refused whole rather than cut.
    QTest::newRow("all over the limit refused") << 0 << 0 << 3 << "abcdef"
                                                << "" << 1;
    QTest::newRow("all at the limit") << 0 << 0 << 3 << "abc"
                                      << "abc" << 0;
    // Three syllables count 6 against 5 and are refused; two count 4 and go in.
    QTest::newRow("hangul over the bytes refused") << 0 << 0 << 5 << "가나다"
                                                   << "" << 1;
    QTest::newRow("hangul within the bytes") << 0 << 0 << 5 << "가나"
                                             << "가나" << 0;
    // Only the first line of a multi-line clip is pasted.
    QTest::newRow("first line only") << 0 << 0 << 0 << "ab\ncd"
                                     << "ab" << 0;
    // More than a box holds: refused whole rather than cut by the box or garbled by grouping.
    QTest::newRow("10 MB refused") << 1 << 0 << 0 << QString(10'000'000, '7') << "" << 1;
    QTest::newRow("1 MB over the limit refused") << 0 << 0 << 5 << QString(1'000'000, 'a') << "" << 1;
}

void TstQxText::paste()
{
    QFETCH(int, kind);
    QFETCH(int, convert);
    QFETCH(int, maxLength);
    QFETCH(QString, clip);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    TestEnv env;
    Form f;
    f.control->setAcceptType(kind);
    f.control->setConvertCase(convert);
    f.control->setMaxLength(maxLength);
    QApplication::clipboard()->setText(clip);
    // Both paste keys, in every kind: Ctrl+V must not fail the kind's key filter.
    const QList<QPair<Qt::Key, Qt::KeyboardModifier>> pasteKeys = {{Qt::Key_Insert, Qt::ShiftModifier},
                                                                   {Qt::Key_V, Qt::ControlModifier}};
    for (const auto &[key, modifier] : pasteKeys) {
        // Each round starts from an empty box and a fresh beep count, and leaves at the end so the
        // next round enters again.
        f.control->setText(QString());
        ControlBeep::resetCount();
        enter(f);
        QTest::keyClick(f.control->txtBox(), key, modifier);
        QCOMPARE(f.control->txtBox()->text(), expected);
        QCOMPARE(ControlBeep::count(), beeps);
        leave(f);
    }
}

void TstQxText::pasteIntoGroupedNumber_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    // The box shows "0" and enters with it selected, as a price box of a new product does.
    QTest::newRow("digits") << "1500"
                            << "1,500" << 0;
    QTest::newRow("grouped as copied from the list") << "1,500"
                                                     << "1,500" << 0;
    QTest::newRow("blanks around") << " 2200 "
                                   << "2,200" << 0;
    // A minus in front is kept.
    QTest::newRow("negative") << "-300"
                              << "-300" << 0;
    QTest::newRow("twenty digits") << "12345678901234567890"
                                   << "12,345,678,901,234,567,890" << 0;
    // A price copied with its won sign or unit: the number is taken.
    QTest::newRow("unit behind") << "1,950원"
                                 << "1,950" << 0;
    QTest::newRow("won sign in front") << "₩2,100"
                                       << "2,100" << 0;
    QTest::newRow("full-width won sign") << "￦2,100"
                                         << "2,100" << 0;
    // A backslash is taken in place of the won sign, and blanks around it and around the unit are
    // allowed.
    QTest::newRow("backslash as the won sign, unit and blanks") << "\\ 1,500원"
                                                                << "1,500" << 0;
    QTest::newRow("blanks around the unit") << " 1,950 원 "
                                            << "1,950" << 0;
    // The minus may stand before or after the won sign.
    QTest::newRow("minus before the won sign") << "-₩300"
                                               << "-300" << 0;
    QTest::newRow("minus behind the won sign") << "₩-300"
                                               << "-300" << 0;
    // Anything else is refused whole, with the beep.
    QTest::newRow("words before the price refused") << "약 1,500원"
                                                    << "0" << 1;
    QTest::newRow("another currency refused") << "$1,500"
                                              << "0" << 1;
    QTest::newRow("another unit refused") << "1,500달러"
                                          << "0" << 1;
    QTest::newRow("a remark behind refused") << "1,500원 (부가세 포함)"
                                             << "0" << 1;
    QTest::newRow("the unit alone refused") << "원"
                                            << "0" << 1;
    QTest::newRow("two won signs refused") << "₩₩2,100"
                                           << "0" << 1;
    // Decimals are refused here because DecPlace is 0: 1500.5 does not go in.
    QTest::newRow("decimal refused") << "1500.5"
                                     << "0" << 1;
    // One number or nothing: a minus inside, a range or a telephone number is no price.
    QTest::newRow("price range refused") << "1,950-2,100"
                                         << "0" << 1;
    QTest::newRow("telephone number refused") << "010-1234-5678"
                                              << "0" << 1;
    QTest::newRow("minus inside refused") << "12-34"
                                          << "0" << 1;
    QTest::newRow("minus behind refused") << "5-"
                                          << "0" << 1;
    QTest::newRow("two minus signs refused") << "--5"
                                             << "0" << 1;
    QTest::newRow("minus alone refused") << "-"
                                         << "0" << 1;
    QTest::newRow("comma alone refused") << ","
                                         << "0" << 1;
    QTest::newRow("commas alone refused") << ",,,"
                                          << "0" << 1;
    QTest::newRow("blanks alone refused") << "   "
                                          << "0" << 1;
    // A comma must separate groups of three, so 12,34 is refused.
    QTest::newRow("badly grouped refused") << "12,34"
                                           << "0" << 1;
}

void TstQxText::pasteIntoGroupedNumber()
{
    QFETCH(QString, clip);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    TestEnv env;
    Form f;
    f.control->setAcceptType(CharacterType::Numbers);
    f.control->setShowSeparate(true);
    // The 0 is written before entering, so Tab selects it and the paste replaces it.
    f.control->setText(QStringLiteral("0"));
    QApplication::clipboard()->setText(clip);
    enter(f);
    QTest::keyClick(f.control->txtBox(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.control->txtBox()->text(), expected);
    QCOMPARE(ControlBeep::count(), beeps);
    // Leaving keeps what the paste left; no further tidying changes it.
    leave(f);
    QCOMPARE(f.control->txtBox()->text(), expected);
}

void TstQxText::pasteThatCannotGoInWhole_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("caret"); // where the paste goes; -1 with the whole text selected
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    // Twenty digits over a limit of 12 are refused; twelve go in, grouped as 123,456,789,012.
    QTest::newRow("twenty digits over twelve") << 12 << "0" << -1 << "12345678901234567890"
                                               << "0" << 1;
    QTest::newRow("twelve digits in twelve") << 12 << "0" << -1 << "123456789012"
                                             << "123,456,789,012" << 0;
    QTest::newRow("10 MB over twelve") << 12 << "0" << -1 << QString(10'000'000, '7') << "0" << 1;
    // Ten million digits are refused even without a limit.
    QTest::newRow("10 MB without a limit") << 0 << "0" << -1 << QString(10'000'000, '7') << "0" << 1;
    // At caret 3 behind 123, a limit of 3 leaves no room for a fourth digit, while a limit of 4
    // takes it as 1,234.
    QTest::newRow("into a full box") << 3 << "123" << 3 << "4"
                                     << "123" << 1;
    QTest::newRow("into a box with room") << 4 << "123" << 3 << "4"
                                          << "1,234" << 0;
    // A minus sign pasted behind digits, or digits pasted in front of the box's minus sign.
    QTest::newRow("negative behind digits") << 0 << "123" << 3 << "-5"
                                            << "123" << 1;
    // A minus is kept only at the front: -5 pasted at 0 before 123 gives -5,123.
    QTest::newRow("negative in front") << 0 << "123" << 0 << "-5"
                                       << "-5,123" << 0;
    // Nothing goes in front of the box's own minus; behind it, 5 gives -512.
    QTest::newRow("digits in front of the minus") << 0 << "-12" << 0 << "5"
                                                  << "-12" << 1;
    QTest::newRow("digits behind the minus") << 0 << "-12" << 1 << "5"
                                             << "-512" << 0;
    // A second minus is refused.
    QTest::newRow("negative into a negative") << 0 << "-12" << 3 << "-5"
                                              << "-12" << 1;
}

// A paste that the limit, the box or the number would cut is refused whole with the beep, as a
// key the box cannot hold; a huge one is refused at once.
void TstQxText::pasteThatCannotGoInWhole()
{
    QFETCH(int, maxLength);
    QFETCH(QString, written);
    QFETCH(int, caret);
    QFETCH(QString, clip);
    TestEnv env;
    Form f;
    f.control->setAcceptType(CharacterType::Numbers);
    f.control->setShowSeparate(true);
    f.control->setMaxLength(maxLength);
    f.control->setText(written);
    QApplication::clipboard()->setText(clip);
    enter(f);
    QLineEdit *box = f.control->txtBox();
    if (caret >= 0)
        box->setCursorPosition(caret);
    // The time of a paste of over a million characters is printed for reference; it is not
    // compared.
    QElapsedTimer pasting;
    pasting.start();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    if (clip.size() > 1'000'000)
        qInfo("%lld ms for a paste of %lld characters", pasting.elapsed(), clip.size());
    // expected and beeps are read by QTEST straight from the row, without QFETCH.
    QTEST(box->text(), "expected");
    QTEST(ControlBeep::count(), "beeps");
}

void TstQxText::editChords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys"); // "^A" is Ctrl+A, "End", "Esc"
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("beeps");

    // Under numbers, Ctrl+A, Ctrl+C and Ctrl+X work as in a plain box, and the grouped text is
    // copied as shown.
    QTest::newRow("numbers select all, copy") << 1 << "2,200"
                                              << "End ^A ^C"
                                              << "2,200"
                                              << "2,200" << 0;
    QTest::newRow("numbers select all, cut") << 1 << "2,200"
                                             << "End ^A ^X"
                                             << ""
                                             << "2,200" << 0;
    // A digit after Ctrl+A replaces the selection, and the clipboard still holds old.
    QTest::newRow("numbers select all, type") << 1 << "2,200"
                                              << "End ^A 9"
                                              << "9"
                                              << "old" << 0;
    QTest::newRow("telno copy") << 3 << "02-1234-5678"
                                << "End ^A ^C"
                                << "02-1234-5678"
                                << "02-1234-5678" << 0;
    QTest::newRow("time cut") << 4 << "14:25"
                              << "End ^A ^X"
                              << ""
                              << "14:25" << 0;
    QTest::newRow("letters copy") << 2 << "abc"
                                  << "End ^A ^C"
                                  << "abc"
                                  << "abc" << 0;
    QTest::newRow("all copy") << 0 << "가나"
                              << "End ^A ^C"
                              << "가나"
                              << "가나" << 0;
    // Esc is no typed character of a numeric kind: it beeps there and changes nothing.
    QTest::newRow("numbers esc") << 1 << "2,200"
                                 << "End Esc"
                                 << "2,200"
                                 << "old" << 1;
    QTest::newRow("all esc") << 0 << "abc"
                             << "End Esc"
                             << "abc"
                             << "old" << 0;
}

void TstQxText::editChords()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, keys);
    TestEnv env;
    Form f;
    f.control->setAcceptType(kind);
    // Grouping is on only for numbers, so the other kinds keep their text as written.
    f.control->setShowSeparate(kind == 1);
    f.control->setText(text);
    // A known starting clipboard: old still there afterwards means nothing was copied.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    enter(f);
    QLineEdit *box = f.control->txtBox();
    // Keys are split at blanks; ^X means Ctrl with that letter, found from Key_A by the letter's
    // offset from A.
    for (const QString &k : keys.split(QLatin1Char(' '))) {
        if (k == QLatin1String("End"))
            QTest::keyClick(box, Qt::Key_End);
        else if (k == QLatin1String("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (k.startsWith(QLatin1Char('^')))
            QTest::keyClick(box, Qt::Key(Qt::Key_A + (k.at(1).unicode() - 'A')), Qt::ControlModifier);
        else
            QTest::keyClicks(box, k);
    }
    QTEST(box->text(), "expected");
    QTEST(QApplication::clipboard()->text(), "clipboard");
    QTEST(ControlBeep::count(), "beeps");
}

void TstQxText::clickSelectsAll_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("afterSecondClick"); // "9" typed after a click at the left edge

    // Under numbers, 2300 typed over the selection shows grouped, and the 9 typed at the left edge
    // makes 92,300.
    QTest::newRow("grouped price") << 1 << "2,200"
                                   << "2300"
                                   << "2,300"
                                   << "92,300";
    QTest::newRow("all") << 0 << "abc"
                         << "xyz"
                         << "xyz"
                         << "9xyz";
    QTest::newRow("telno") << 3 << "02-1234-5678"
                           << "0311234567"
                           << "0311234567"
                           << "90311234567";
}

void TstQxText::clickSelectsAll()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    TestEnv env;
    Form f;
    f.control->setAcceptType(kind);
    f.control->setShowSeparate(kind == 1);
    f.control->setText(text);
    // The focus starts in the widget before, so the first click is the one that brings the focus
    // in.
    f.before->setFocus(Qt::TabFocusReason);
    QLineEdit *box = f.control->txtBox();
    const QPoint middle = box->rect().center();

    // The click that brings the focus selects all, even when the mouse moves while pressed.
    QTest::mousePress(box, Qt::LeftButton, {}, middle);
    QCOMPARE(QApplication::focusWidget(), box);
    // The press has already moved the focus; moving the mouse while it is held must not turn the
    // select-all into a drag selection.
    QTest::mouseMove(box, middle + QPoint(8, 0));
    QTest::mouseRelease(box, Qt::LeftButton, {}, middle + QPoint(8, 0));
    QCOMPARE(box->selectedText(), box->text());
    QTest::keyClicks(box, typed);
    QTEST(box->text(), "expected");

    // A click in a box that has the focus places the caret.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->rect().left() + 1, middle.y()));
    QVERIFY(!box->hasSelectedText());
    QCOMPARE(box->cursorPosition(), 0);
    QTest::keyClicks(box, QStringLiteral("9"));
    QTEST(box->text(), "afterSecondClick");

    // Tab into the box still selects all; a right click into it too, without placing the caret.
    f.after->setFocus(Qt::TabFocusReason);
    enter(f);
    QCOMPARE(box->selectedText(), box->text());
    f.after->setFocus(Qt::TabFocusReason);
    // The focus is moved away first, so the right click is again the one that brings it in.
    QTest::mouseClick(box, Qt::RightButton, {}, middle);
    QCOMPARE(box->selectedText(), box->text());
}

void TstQxText::decPlaceNegative()
{
    TestEnv env;
    QxText text;
    // A negative DecPlace written by the host is refused: 0 is kept and a message with an OK
    // button is shown.
    text.setDecPlace(-1);
    QCOMPARE(text.DecPlace(), 0);
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.lastBoxText(), QStringLiteral("음수는 설정할 수 없습니다."));
    QCOMPARE(env.ui.boxes.first().request.buttons, MsgButtons::Ok);
}

void TstQxText::decPlaceBounded_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("kept");
    // Values above MaxDecPlace, up to the largest int, are bounded to it, and negatives to 0.
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("most the box shows") << QxText::MaxDecPlace << QxText::MaxDecPlace;
    QTest::newRow("one more") << QxText::MaxDecPlace + 1 << QxText::MaxDecPlace;
    QTest::newRow("largest Long") << std::numeric_limits<int>::max() << QxText::MaxDecPlace;
    QTest::newRow("negative") << -5 << 0;
}

// Written by the host or loaded from a form, the decimals are bounded to what the box shows,
// and the first key builds no more than that.
void TstQxText::decPlaceBounded()
{
    QFETCH(int, written);
    QFETCH(int, kept);
    TestEnv env;
    PropertyBag bag;
    // Loaded from a bag first; the message count below shows that this load raises no message,
    // even for a negative value.
    bag.set("AcceptType", 1);
    bag.set("ShowSeparate", true);
    bag.set("DecPlace", written);
    QxText loaded;
    loaded.UserControl_ReadProperties(bag);
    QCOMPARE(loaded.DecPlace(), kept);

    Form f;
    f.control->setAcceptType(CharacterType::Numbers);
    f.control->setShowSeparate(true);
    f.control->setDecPlace(written);
    QCOMPARE(f.control->DecPlace(), kept);
    // Only the host's negative write shows a message.
    QCOMPARE(env.ui.boxes.size(), written < 0 ? 1 : 0);
    f.control->setText(QStringLiteral("0"));
    enter(f);
    // The 0 was selected on entry, so the 1 replaces it and brings kept zeros behind the point.
    QTest::keyClick(f.control->txtBox(), Qt::Key_1);
    QCOMPARE(f.control->txtBox()->text(),
             kept ? QStringLiteral("1.") + QString(kept, '0') : QStringLiteral("1"));
    QCOMPARE(ControlBeep::count(), 0);
}

void TstQxText::topMaginBounded_data()
{
    QTest::addColumn<int>("topMagin"); // twips; -1 for half the screen's height
    QTest::addColumn<int>("margins");  // pixels the control asks for above and below the box
    QTest::newRow("none") << 0 << 0;
    // 300 twips are 20 pixels at 15 twips each, above and below the box, so 40 in all.
    QTest::newRow("300 twips") << 300 << 40;
    // Margins that would make the control taller than the screen ask for no room, and so do int's
    // largest and smallest values.
    QTest::newRow("half the screen") << -1 << 0;
    QTest::newRow("largest Long") << std::numeric_limits<int>::max() << 0;
    QTest::newRow("smallest Long") << std::numeric_limits<int>::min() << 0;
}

// A margin asks for room only as long as the control stays within the screen: beyond that it
// could show no more of the box, and its picture would take gigabytes.
void TstQxText::topMaginBounded()
{
    QFETCH(int, topMagin);
    QFETCH(int, margins);
    TestEnv env;
    Form f;
    if (topMagin == -1)
        topMagin = f.window.screen()->availableGeometry().height() * 15 / 2;
    f.control->setTopMagin(topMagin);
    // The written value is kept as is; only the room it asks for is bounded.
    QCOMPARE(f.control->TopMagin(), topMagin);
    QLineEdit *box = f.control->txtBox();
    // The box's own height hint is the reference the control's hints are measured against.
    const int boxHeight = box->sizeHint().height();
    QCOMPARE(f.control->sizeHint().height(), boxHeight + margins);
    QCOMPARE(f.control->minimumSizeHint().height(), box->minimumSizeHint().height() + margins);
    // In the window's layout: the control as tall as it asks, the box whole inside it.
    QTRY_COMPARE(f.control->height(), boxHeight + margins);
    QCOMPARE(box->height(), boxHeight);
    // The box is centred, with half the margins above it: 20 pixels for 300 twips.
    QCOMPARE(box->y(), margins / 2);
    const QImage shot = f.window.grab().toImage();
    // The window's picture stays within the screen's height.
    QVERIFY(shot.height() <= f.window.screen()->availableGeometry().height());
}

void TstQxText::edgeWidthBounded_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("kept");
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("negative") << -3 << 0;
    // 20,000 is kept, while 40,000 and int's largest value give MaxEdgeWidth.
    QTest::newRow("20,000") << 20000 << 20000;
    QTest::newRow("the widest") << QxText::MaxEdgeWidth << QxText::MaxEdgeWidth;
    QTest::newRow("one more") << QxText::MaxEdgeWidth + 1 << QxText::MaxEdgeWidth;
    QTest::newRow("40,000") << 40000 << QxText::MaxEdgeWidth;
    QTest::newRow("largest Long") << std::numeric_limits<int>::max() << QxText::MaxEdgeWidth;
}

// Lines as wide as a host writes or a form loads them, drawn and thickened on focus: the width
// is bounded, and a window whose lines would outgrow the screen asks for no more than the box.
void TstQxText::edgeWidthBounded()
{
    QFETCH(int, written);
    QFETCH(int, kept);
    TestEnv env;
    // Once through the setters and once through a bag load; both paths must bound the width the
    // same way.
    for (bool loaded : {false, true}) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QLineEdit(&window);
        auto *text = new QxText(&window);
        layout->addWidget(other);
        layout->addWidget(text);
        if (loaded) {
            PropertyBag bag;
            bag.set("BorderStyle", 0);
            bag.set("Appearance", 0);
            bag.set("EdgeFocus", true);
            bag.set("EdgeWidth", written);
            text->UserControl_ReadProperties(bag);
        } else {
            text->setBorderStyle(0);
            text->setAppearance(0);
            text->setEdgeFocus(true);
            text->setEdgeWidth(written);
        }
        QCOMPARE(text->EdgeWidth(), kept);
        // Without focus, lineWidth, the width the control draws, equals EdgeWidth.
        QCOMPARE(text->lineWidth(), kept);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize screen = window.screen()->availableGeometry().size();
        text->txtBox()->setFocus(Qt::TabFocusReason);
        // With EdgeFocus on, focus thickens the line by one.
        QCOMPARE(text->lineWidth(), kept + 1);
        // Even at MaxEdgeWidth the window stays within the screen.
        QVERIFY(window.height() <= screen.height() && window.width() <= screen.width());
        QVERIFY(!window.grab().isNull());
        // Saves a picture for each row and path, named by the written width and by 0 or 1 for the
        // load.
        QVERIFY(saveShot(&window, QStringLiteral("qxtext_edge_%1_%2.png").arg(written).arg(loaded)));
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(text->lineWidth(), kept);
        // With a line of 0 or 1, the box fills the control inside the line, inset by the width on
        // every side.
        if (kept <= 1)
            QCOMPARE(text->txtBox()->geometry(), text->rect().adjusted(kept, kept, -kept, -kept));
    }
}

void TstQxText::kindAlignsABoxMadeInCode_data()
{
    QTest::addColumn<QList<int>>("kinds"); // AcceptType writes before the window is shown
    QTest::addColumn<bool>("right");
    // The last kind written before showing decides the alignment: numbers align right, the other
    // kinds do not.
    QTest::newRow("numbers") << QList<int>{1} << true;
    QTest::newRow("all") << QList<int>{0} << false;
    QTest::newRow("telno") << QList<int>{3} << false;
    QTest::newRow("numbers, then all") << QList<int>{1, 0} << false;
    QTest::newRow("all, then numbers") << QList<int>{0, 1} << true;
}

// A number box made in code, as the main window makes its prices and copy count, is aligned by
// its kind as one loaded from a form is; a write after the window is shown keeps the alignment.
void TstQxText::kindAlignsABoxMadeInCode()
{
    QFETCH(QList<int>, kinds);
    QFETCH(bool, right);
    TestEnv env;
    QWidget window;
    auto *text = new QxText(&window);
    text->setGeometry(10, 10, 120, 22);
    for (int kind : kinds)
        text->setAcceptType(kind);
    text->setShowSeparate(true);
    text->setText(QStringLiteral("1234"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(bool(text->txtBox()->alignment() & Qt::AlignRight), right);
    // After showing, a write of the opposite kind leaves the alignment as it was.
    text->setAcceptType(right ? CharacterType::All : CharacterType::Numbers);
    QCOMPARE(bool(text->txtBox()->alignment() & Qt::AlignRight), right);
}

void TstQxText::bChangedFlag()
{
    TestEnv env;
    Form f;
    // At run time the setter answers ErrSetNotSupportedAtRuntime, and in design mode
    // ErrSetNotPermitted; either way the flag stays false.
    QCOMPARE(f.control->setbChanged(true), QxText::ErrSetNotSupportedAtRuntime);
    f.control->setDesignMode(true);
    QCOMPARE(f.control->setbChanged(true), QxText::ErrSetNotPermitted);
    QVERIFY(!f.control->bChanged());
    // A host's setText sets the flag, entering clears it, and a typed key sets it again.
    f.control->setText(QStringLiteral("a"));
    QVERIFY(f.control->bChanged());
    enter(f);
    QVERIFY(!f.control->bChanged());
    QTest::keyClick(f.control->txtBox(), 'b');
    QVERIFY(f.control->bChanged());
}

void TstQxText::focusColour()
{
    TestEnv env;
    Form f;
    f.control->setFocusEffect(true);
    f.control->setBackColor(0x0000FFFFu); // yellow before focus
    enter(f);
    // Focus gives the base colour FF E0 C0, and BackColor then reads 12,640,511, which is
    // 0xC0E0FF, the same colour with red in the low byte.
    QCOMPARE(f.control->txtBox()->palette().color(QPalette::Base), QColor(0xFF, 0xE0, 0xC0));
    QCOMPARE(f.control->BackColor(), 12640511u);
    leave(f);
    QCOMPARE(f.control->txtBox()->palette().color(QPalette::Base), QColor(Qt::white));

    // Disabled, the box shows grey E0 E0 E0; enabled again, it shows white.
    f.control->setEnabled(false);
    QCOMPARE(f.control->txtBox()->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    f.control->setEnabled(true);
    QCOMPARE(f.control->txtBox()->palette().color(QPalette::Base), QColor(Qt::white));
}

void TstQxText::edgeFocusGeometry()
{
    TestEnv env;
    Form f;
    // No border and flat, so the drawn edge is the control's only frame.
    f.control->setBorderStyle(0);
    f.control->setAppearance(0);
    f.control->setEdgeColor(0x000000FFu);      // red
    f.control->setEdgeFocusColor(0x00FF0000u); // blue
    f.control->setEdgeFocus(true);
    const int w = f.control->width();
    // An edge of 1 pixel insets the box by 1 on each side: left at 1, width w minus 2.
    QCOMPARE(f.control->txtBox()->geometry().left(), 1);
    QCOMPARE(f.control->txtBox()->width(), w - 2);
    QCOMPARE(f.control->grab().toImage().pixelColor(0, 0), QColor(Qt::red));

    enter(f);
    // Focus thickens the edge to 2: the box is inset by 2, width w minus 4, and the focus colour
    // appears at columns 1 and w minus 2.
    QCOMPARE(f.control->lineWidth(), 2);
    QCOMPARE(f.control->txtBox()->geometry().left(), 2);
    QCOMPARE(f.control->txtBox()->width(), w - 4);
    const QImage focused = f.control->grab().toImage();
    QCOMPARE(focused.pixelColor(1, f.control->height() / 2), QColor(Qt::blue));
    QCOMPARE(focused.pixelColor(w - 2, f.control->height() / 2), QColor(Qt::blue));

    // Leaving restores the width of 1 and the red edge colour.
    leave(f);
    QCOMPARE(f.control->lineWidth(), 1);
    QCOMPARE(f.control->txtBox()->geometry().left(), 1);
    QCOMPARE(f.control->lineColor(), QColor(Qt::red));
}

void TstQxText::propertyBagRoundTrip()
{
    TestEnv env;
    QWidget host;
    host.setFont(QFont(QStringLiteral("굴림"), 12));
    auto *fresh = new QxText(&host);
    // Set to the host's own font; with that and every other value at its default, nothing is
    // written.
    fresh->setFont(host.font());
    PropertyBag empty;
    fresh->UserControl_WriteProperties(empty);
    QCOMPARE(empty.keys(), QStringList());

    auto *source = new QxText(&host);
    source->setEnabled(false);
    source->setForeColor(0x00112233u);
    source->setText(QStringLiteral("abc"));
    source->setConvertCase(CaseType::UpperCase);
    source->setAcceptType(CharacterType::Letters);
    source->setShowSeparate(true);
    source->setMaxLength(30);
    source->setLocked(true);
    source->setBackColor(0x00445566u);
    source->setIMEMode(10);
    source->setDecPlace(3);
    source->setPasswordChar(QStringLiteral("*"));
    source->setAutoTab(false);
    source->setAppearance(0);
    source->setFocusEffect(true);
    source->setFocusEffectParam(0x00ABCDEFu);
    source->setBorderStyle(0);
    source->setTopMagin(30);
    source->setEdgeWidth(2);
    source->setEdgeColor(0x000000FFu);
    source->setEdgeFocus(true);
    source->setEdgeFocusColor(0x0000FF00u);
    PropertyBag bag;
    source->UserControl_WriteProperties(bag);
    // 24 keys in a fixed order; bChanged is among them because setText set it.
    QCOMPARE(bag.keys(), (QStringList{"Enabled",      "ForeColor",        "Text",        "ConvertCase",
                                      "AcceptType",   "ShowSeparate",     "MaxLength",   "Locked",
                                      "BackColor",    "bChanged",         "IMEMode",     "DecPlace",
                                      "PasswordChar", "AutoTab",          "Appearance",  "Font",
                                      "FocusEffect",  "FocusEffectParam", "BorderStyle", "TopMagin",
                                      "EdgeWidth",    "EdgeColor",        "EdgeFocus",   "EdgeFocusColor"}));
    // Colours are stored as doubles.
    QCOMPARE(bag.ReadProperty("EdgeColor").typeId(), QMetaType::Double);

    auto *loaded = new QxText(&host);
    loaded->UserControl_ReadProperties(bag);
    // Every written property except Enabled and Font reads back equal; those two are checked on
    // the widget below.
    for (const char *name :
         {"ForeColor", "Text",       "ConvertCase", "AcceptType",       "ShowSeparate", "MaxLength",
          "Locked",    "BackColor",  "bChanged",    "IMEMode",          "DecPlace",     "PasswordChar",
          "AutoTab",   "Appearance", "FocusEffect", "FocusEffectParam", "BorderStyle",  "TopMagin",
          "EdgeWidth", "EdgeColor",  "EdgeFocus",   "EdgeFocusColor"})
        QCOMPARE(loaded->property(name), source->property(name));
    QVERIFY(!loaded->isEnabled());
    QCOMPARE(loaded->font(), source->font());
    // A PasswordChar turns on password echo.
    QCOMPARE(loaded->txtBox()->echoMode(), QLineEdit::Password);
}

void TstQxText::propertyBagLoadSideEffects()
{
    TestEnv env;
    PropertyBag bag;
    bag.set("Text", "1234.5");
    bag.set("AcceptType", 1);
    bag.set("ShowSeparate", true);
    // A negative DecPlace in a bag becomes 0 without a message.
    bag.set("DecPlace", -3);
    QxText text;
    QSignalSpy changes(&text, &QxText::Change);
    text.UserControl_ReadProperties(bag);
    QCOMPARE(text.txtBox()->text(), QStringLiteral("1,235")); // formatted before the decimals are known
    QCOMPARE(text.DecPlace(), 0);
    // The load raises Change more than once; only a lower bound is checked.
    QVERIFY(changes.count() >= 2);
    // Loading the numbers kind right-aligns the box.
    QVERIFY(text.txtBox()->alignment() & Qt::AlignRight);
    QCOMPARE(env.ui.boxes.size(), 0);

    PropertyBag emptyNumbers;
    emptyNumbers.set("AcceptType", 1);
    QxText zero;
    zero.UserControl_ReadProperties(emptyNumbers);
    // An empty text loaded under numbers shows 0.
    QCOMPARE(zero.txtBox()->text(), QStringLiteral("0"));
}

void TstQxText::messageBoxIsNoFocusMove()
{
    TestEnv env;
    UiSeam::install(nullptr); // a real message box, as a host would show it
    Form f;
    f.control->setAcceptType(CharacterType::Telno);
    f.control->setText(QStringLiteral("0212345678"));
    enter(f);
    QSignalSpy changes(f.control, &QxText::Change);
    // Closes the real message box from a timer after 100 ms, because QMessageBox::information
    // blocks until it is closed.
    QTimer::singleShot(100, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    QMessageBox::information(&f.window, QStringLiteral("t"), QStringLiteral("host message"));
    QVERIFY(f.activate());
    // The message box took the focus, yet the telephone number was not tidied and no Change was
    // raised: that did not count as leaving.
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("0212345678"));
    QCOMPARE(changes.count(), 0);
    leave(f);
    // A real Tab leaves the box and formats the number as 02-1234-5678.
    QCOMPARE(f.control->txtBox()->text(), QStringLiteral("02-1234-5678"));
}

QTEST_MAIN(TstQxText)
#include "tst_qxtext.moc"
