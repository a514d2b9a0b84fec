/*
 * Tests QxDate and QxDateAdv through their masked box, calendar button and day stepper, with
 * PinnedToday fixing the current date. The first tests cover the Text rules, overtyping, AutoTab
 * keys, and the KeyDown and KeyPress signals, in which a host can cancel a key by writing 0. Later
 * tests leave a partial or impossible date and check the messages listed in env.ui.boxes and where
 * the focus ends up; QxDate lets the focus go and pulls it back, while QxDateAdv refuses the move
 * outright. The calendar tests answer the modal picker through onNextModal or pickerOpens. The
 * last tests cover focus colour, Enabled, and the order and round trip of the PropertyBag keys.
 */
#include "controlform.h"
#include "datetesting.h"
#include "datetext.h"
#include "frmcalendar.h"
#include "daystepper.h"
#include "maskeddatebox.h"
#include "propertybag.h"
#include "qxdate.h"
#include "qxdateadv.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace DateTesting;

// QxDate and QxDateAdv on a real window, driven by keys and clicks; today is pinned.
class TstQxDate : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test slot.
    void initTestCase() { Fonts::installSubstitutions(); }
    void textRule_data();
    void textRule();
    void focusInFillsToday();
    void overtype();
    void autoTab_data();
    void autoTab();
    void partialDateOnLeave();
    void twoBadBoxesDoNotPingPong();
    void calendarPick();
    void calendarCloseWithoutPick_data();
    void calendarCloseWithoutPick();
    void calendarRefusedOnBadDate();
    void focusEffect();
    void enabledAndBag();
    void bagOrderAndRoundTrip();
    void advRefusesTabOutOfBadDate();
    void advDesignModeRefusesNothing();
    void dayStep();
};

// The title and text that every bad-date message must carry. They are compared exactly, so the
// padding spaces and the \r\n are part of the text.
static const QString Title = QStringLiteral("날짜입력 확인");
static const QString Message =
    QStringLiteral("날짜의 입력형식이 잘못 되었거나,          \r\n존재하지 않는 날짜입니다.");

// A host whose ambient font is the controls' design font, so only changed values are saved.
static void designFontHost(QWidget &host)
{
    QFont f(QStringLiteral("굴림체"));
    // setPointSizeF is needed for the fractional size, since setPointSize takes whole points only.
    f.setPointSizeF(9.75);
    host.setFont(f);
}

// Blanks the box and types digits into it, as a user starting over does.
static void retype(MaskedDateBox *box, const char *digits)
{
    box->selectAll();
    // Delete on a full selection blanks the box back to its placeholders, so the digits that
    // follow start at position 0.
    QTest::keyClick(box, Qt::Key_Delete);
    box->setCursorPosition(0);
    QTest::keyClicks(box, QString::fromLatin1(digits));
}

// Answers a picker the moment it opens: true when one opened.
static bool pickerOpens(const std::function<void()> &click)
{
    bool opened = false;
    // The zero-delay timer runs inside the modal loop that click starts, so it finds the picker as
    // the active modal widget and closes it. If no picker opens, the timer runs in the
    // processEvents call instead and finds no modal. Either way, it has fired before opened is
    // returned.
    QTimer::singleShot(0, qApp, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    click();
    QCoreApplication::processEvents();
    return opened;
}

void TstQxDate::textRule_data()
{
    // Rows give the written text, what the masked box shows, and what Text reads back.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("read");
    QTest::newRow("date") << "2024-03-05"
                          << "2024-03-05"
                          << "2024-03-05";
    // A full date with one-digit parts is padded and a time part is dropped. A two-digit year, an
    // impossible day (2023 is not a leap year) or an empty text blanks the box to its placeholders
    // and reads as empty.
    QTest::newRow("one digit month and day") << "2024-3-5"
                                             << "2024-03-05"
                                             << "2024-03-05";
    QTest::newRow("with a time") << "2024-03-05 09:15"
                                 << "2024-03-05"
                                 << "2024-03-05";
    QTest::newRow("two-digit year") << "24-03-05"
                                    << "____-__-__"
                                    << "";
    QTest::newRow("impossible day") << "2023-02-29"
                                    << "____-__-__"
                                    << "";
    QTest::newRow("empty") << ""
                           << "____-__-__"
                           << "";
}

void TstQxDate::textRule()
{
    QFETCH(QString, written);
    QFETCH(QString, shown);
    QFETCH(QString, read);
    TestEnv env;
    QxDate date;
    QCOMPARE(date.Text(), QString());
    // Starting from a valid date means every row's write changes the value, and so must raise
    // exactly one propertyChanged("Text").
    date.setText(QStringLiteral("2020-01-01"));
    QSignalSpy changed(&date, &QxControl::propertyChanged);
    date.setText(written);
    QCOMPARE(date.meDate()->displayText(), shown);
    QCOMPARE(date.Text(), read);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Text"));

    // ToDay writes without telling the host.
    PinnedToday today(QDate(2024, 6, 15));
    date.ToDay();
    QCOMPARE(date.Text(), QStringLiteral("2024-06-15"));
    QCOMPARE(changed.size(), 1);
}

void TstQxDate::focusInFillsToday()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 15));
    ControlForm<QxDate> form;
    // Tab focus into an empty box fills in today's date.
    form.control->meDate()->setFocus(Qt::TabFocusReason);
    QCOMPARE(form.control->Text(), QStringLiteral("2024-06-15"));

    // With AllowEmpty an empty box is entered and left as it is, without a message.
    form.control->setText(QString());
    form.control->setAllowEmpty(true);
    form.before->setFocus(Qt::TabFocusReason);
    form.control->meDate()->setFocus(Qt::TabFocusReason);
    QCOMPARE(form.control->Text(), QString());
    // Tabbing out of the empty box goes on to the calendar button, the next stop inside the
    // control.
    QTest::keyClick(form.control->meDate(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.control->cmdCaln()));
    QCOMPARE(form.control->Text(), QString());
    QVERIFY(env.ui.boxes.isEmpty());
}

void TstQxDate::overtype()
{
    TestEnv env;
    ControlForm<QxDate> form;
    MaskedDateBox *box = form.control->meDate();
    form.control->setText(QStringLiteral("2024-03-05"));
    box->setFocus(Qt::TabFocusReason);
    box->setCursorPosition(0);
    // Typing overwrites in place instead of inserting: "19" typed over "2024" gives "1924".
    QTest::keyClicks(box, QStringLiteral("19"));
    QCOMPARE(box->displayText(), QStringLiteral("1924-03-05"));
    // A full selection loses only the character at its start.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_2);
    QCOMPARE(box->displayText(), QStringLiteral("2924-03-05"));
    // Position 8 is the tens digit of the day. Typing 3 there gives 35, and the box accepts this
    // impossible day while typing.
    box->setCursorPosition(8);
    QTest::keyClick(box, Qt::Key_3);
    QCOMPARE(box->displayText(), QStringLiteral("2924-03-35"));
}

void TstQxDate::autoTab_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoTab");
    // hostClears 1 makes the handler zero the KeyDown code, and 2 zeroes the KeyPress character.
    // Either one cancels the focus move.
    QTest::addColumn<int>("hostClears"); // 0 none, 1 KeyCode, 2 KeyAscii
    QTest::addColumn<QString>("focusAfter");
    // With AutoTab on, Down and Enter go forward to the calendar button and Up goes back to
    // "before". With AutoTab off, the focus stays in meDate.
    QTest::newRow("Down") << int(Qt::Key_Down) << true << 0 << "cmdCaln";
    QTest::newRow("Enter") << int(Qt::Key_Return) << true << 0 << "cmdCaln";
    QTest::newRow("Up") << int(Qt::Key_Up) << true << 0 << "before";
    QTest::newRow("Down, AutoTab off") << int(Qt::Key_Down) << false << 0 << "meDate";
    QTest::newRow("Enter, AutoTab off") << int(Qt::Key_Return) << false << 0 << "meDate";
    QTest::newRow("Down, KeyCode 0") << int(Qt::Key_Down) << true << 1 << "meDate";
    QTest::newRow("Enter, KeyAscii 0") << int(Qt::Key_Return) << true << 2 << "meDate";
}

void TstQxDate::autoTab()
{
    QFETCH(int, key);
    QFETCH(bool, autoTab);
    QFETCH(int, hostClears);
    QFETCH(QString, focusAfter);
    TestEnv env;
    ControlForm<QxDate> form;
    form.control->setText(QStringLiteral("2024-03-05"));
    form.control->setAutoTab(autoTab);
    QStringList events;
    // The key is passed by reference, so a host that writes 0 into it cancels the key's focus
    // move.
    connect(form.control, &QxDate::KeyDown, this, [&](int &code, int &) {
        events << QStringLiteral("KeyDown %1").arg(code);
        if (hostClears == 1)
            code = 0;
    });
    connect(form.control, &QxDate::KeyPress, this, [&](int &ascii) {
        events << QStringLiteral("KeyPress %1").arg(ascii);
        if (hostClears == 2)
            ascii = 0;
    });
    form.control->meDate()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.control->meDate(), Qt::Key(key));
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    // KeyDown comes first for the key. The key never changes the date and never asks for a
    // message.
    QVERIFY(events.first().startsWith(QLatin1String("KeyDown")));
    QCOMPARE(form.control->Text(), QStringLiteral("2024-03-05"));
    QVERIFY(env.ui.boxes.isEmpty());
}

void TstQxDate::partialDateOnLeave()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 15));
    ControlForm<QxDate> form;
    MaskedDateBox *box = form.control->meDate();
    box->setFocus(Qt::TabFocusReason);
    retype(box, "20240");
    // While partly typed, Text reads the box text with its placeholders rather than empty.
    QCOMPARE(box->displayText(), QStringLiteral("2024-0_-__"));
    QCOMPARE(form.control->Text(), QStringLiteral("2024-0_-__"));
    form.after->setFocus(Qt::TabFocusReason); // the move itself is not refused
    QCoreApplication::processEvents();
    // The check runs after the focus has moved: one information box with an OK button is asked
    // for, then the focus is put back into the box.
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes[0].request.title, Title);
    QCOMPARE(env.ui.boxes[0].request.text, Message);
    QCOMPARE(env.ui.boxes[0].request.icon, MsgIcon::Information);
    QCOMPARE(env.ui.boxes[0].request.buttons, MsgButtons::Ok);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    QCOMPARE(box->displayText(), QStringLiteral("2024-0_-__")); // kept for the user to correct
}

void TstQxDate::twoBadBoxesDoNotPingPong()
{
    TestEnv env;
    QWidget w;
    auto *a = new QxDate(&w);
    auto *b = new QxDate(&w);
    // Two controls on a plain widget, both holding the same partial date, with AllowEmpty on,
    // which does not excuse a partial date.
    b->move(0, 40);
    for (QxDate *d : {a, b}) {
        d->setAllowEmpty(true);
        d->meDate()->setText(QStringLiteral("2024-1_-__"));
    }
    w.resize(200, 100);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    a->meDate()->setFocus(Qt::TabFocusReason);
    // Moving from a to b makes a complain and pull the focus back. b then loses the focus without
    // complaining in turn, so only one message appears and a keeps the focus.
    b->meDate()->setFocus(Qt::MouseFocusReason);
    // Gives the deferred checks time to run, so a second message would show up in the count.
    QTest::qWait(50);
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a->meDate()));
    QCOMPARE(b->meDate()->displayText(), QStringLiteral("2024-1_-__"));
}

void TstQxDate::calendarPick()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 3));
    ControlForm<QxDate> form;
    form.control->setText(QStringLiteral("2024-02-01"));
    QSignalSpy dateClick(form.control, &QxDate::DateClick);
    QPoint openedAt, expected;
    QDate shown;
    // Runs once the picker opens: it records where the picker opened and which date it shows, then
    // clicks day 15 of the shown month.
    onNextModal([&](QWidget *modal) {
        auto *picker = qobject_cast<FrmCalendar *>(modal);
        openedAt = modal->pos();
        shown = picker->MonthView1()->selectedDate();
        QTest::mouseClick(calendarView(picker->MonthView1())->viewport(), Qt::LeftButton, Qt::NoModifier,
                          day15Cell(picker->MonthView1()).center());
    });
    // The picker must open at the left edge of the box, lowered by the calendar button's height,
    // in screen coordinates.
    expected = form.control->meDate()->mapToGlobal(QPoint(0, form.control->cmdCaln()->height()));
    click(form.control->cmdCaln());
    // The picker shows the current text's date. The pick writes 2024-02-15 and raises DateClick
    // once.
    QCOMPARE(shown, QDate(2024, 2, 1));
    QCOMPARE(openedAt, expected);
    QCOMPARE(form.control->Text(), QStringLiteral("2024-02-15"));
    QCOMPARE(dateClick.size(), 1);

    // Picking the same day again changes nothing and raises nothing.
    QVERIFY(form.activate());
    onNextModal([&](QWidget *modal) {
        auto *picker = qobject_cast<FrmCalendar *>(modal);
        QTest::mouseClick(calendarView(picker->MonthView1())->viewport(), Qt::LeftButton, Qt::NoModifier,
                          day15Cell(picker->MonthView1()).center());
    });
    click(form.control->cmdCaln());
    QCOMPARE(form.control->Text(), QStringLiteral("2024-02-15"));
    QCOMPARE(dateClick.size(), 1);
}

void TstQxDate::calendarCloseWithoutPick_data()
{
    // Escape keeps the text as it was. The one exception is an empty box without AllowEmpty, which
    // reads today once the focus has returned to it.
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("allowEmpty");
    QTest::addColumn<QString>("after");
    QTest::newRow("a date") << "2024-02-01" << false << "2024-02-01";
    QTest::newRow("empty, AllowEmpty") << "" << true << "";
    QTest::newRow("empty, focus in fills today") << "" << false << "2024-06-03";
}

void TstQxDate::calendarCloseWithoutPick()
{
    QFETCH(QString, before);
    QFETCH(bool, allowEmpty);
    QFETCH(QString, after);
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 3));
    ControlForm<QxDate> form;
    form.control->setAllowEmpty(allowEmpty);
    form.control->setText(before);
    QSignalSpy dateClick(form.control, &QxDate::DateClick);
    onNextModal([](QWidget *modal) { pressEsc(modal); });
    click(form.control->cmdCaln());
    // Reactivates the window so that the focus can return to the box after the modal has closed.
    QVERIFY(form.activate());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.control->meDate()));
    QCOMPARE(form.control->Text(), after);
    QCOMPARE(dateClick.size(), 0);
}

void TstQxDate::calendarRefusedOnBadDate()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 3));
    ControlForm<QxDate> form;
    MaskedDateBox *box = form.control->meDate();
    box->setFocus(Qt::TabFocusReason);
    retype(box, "2024");
    // With only the year typed, the button click is refused: the picker never opens, one message
    // is asked for, and the focus and the partial text stay in the box.
    QVERIFY(!pickerOpens([&] { click(form.control->cmdCaln()); }));
    QTest::qWait(20);
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    QCOMPARE(box->displayText(), QStringLiteral("2024-__-__"));
}

void TstQxDate::focusEffect()
{
    TestEnv env;
    ControlForm<QxDate> form;
    form.control->setText(QStringLiteral("2024-03-05"));
    form.control->setFocusEffect(true);
    form.control->setBackColor(0x000000FFu);
    form.control->meDate()->setFocus(Qt::TabFocusReason);
    // While focused, BackColor itself reads ControlColor::FocusDefault and the box base is
    // (255,224,192). On leave, both become white, so the colour set before focus is not restored.
    QCOMPARE(form.control->BackColor(), ControlColor::FocusDefault);
    QCOMPARE(form.control->meDate()->palette().color(QPalette::Base), QColor(0xFF, 0xE0, 0xC0));
    form.after->setFocus(Qt::TabFocusReason);
    QCOMPARE(form.control->BackColor(), ControlColor::White);
    QCOMPARE(form.control->meDate()->palette().color(QPalette::Base), QColor(Qt::white));
}

void TstQxDate::enabledAndBag()
{
    TestEnv env;
    QWidget host;
    designFontHost(host);
    QxDateAdv adv(&host);
    QSignalSpy changed(&adv, &QxControl::propertyChanged);
    // Disabling raises one propertyChanged("Enabled") and disables the box, the calendar button
    // and the stepper.
    adv.setEnabled(false);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Enabled"));
    QVERIFY(!adv.meDate()->isEnabled());
    QVERIFY(!adv.cmdCaln()->isEnabled());
    QVERIFY(!adv.udMvDay()->isEnabled());
    PropertyBag bag;
    adv.UserControl_WriteProperties(bag);
    // With the host on the design font and everything else at its default, Enabled is the only key
    // saved.
    QCOMPARE(bag.keys(), QStringList{QStringLiteral("Enabled")});
    QxDateAdv loaded(&host);
    loaded.UserControl_ReadProperties(bag);
    QVERIFY(!loaded.meDate()->isEnabled());
    QVERIFY(!loaded.udMvDay()->upButton()->isEnabled());
    QVERIFY(!loaded.cmdCaln()->isEnabled());

    // Plain QxDate has no stepper; its box and button follow Enabled in the same way.
    QxDate plain(&host);
    plain.setEnabled(false);
    QVERIFY(!plain.meDate()->isEnabled());
    QVERIFY(!plain.cmdCaln()->isEnabled());
}

void TstQxDate::bagOrderAndRoundTrip()
{
    TestEnv env;
    QWidget host;
    designFontHost(host);
    QxDate date(&host);
    date.UserControl_InitProperties();
    PropertyBag empty;
    date.UserControl_WriteProperties(empty);
    // After InitProperties on a design-font host nothing differs from the defaults, so the bag
    // stays empty.
    QVERIFY(empty.keys().isEmpty());

    // Moves every saved property away from its default. The date is written unpadded so that
    // padding on save can be checked.
    auto fill = [](QxDate &d) {
        d.setForeColor(0x00112233u);
        d.setBackStyle(1);
        d.setBorderStyle(1);
        d.setText(QStringLiteral("2024-3-5"));
        d.setAllowEmpty(true);
        d.setAutoTab(false);
        d.setFocusEffect(true);
        d.setFocusEffectParam(0x00AABBCCu);
        d.setBackColor(0x00FFFF00u);
        QFont f(QStringLiteral("굴림"));
        f.setPointSize(12);
        d.setFont(f);
    };
    fill(date);
    PropertyBag bag;
    date.UserControl_WriteProperties(bag);
    // Both controls write these five keys first, then the rest in different orders. The two lists
    // pin both orders.
    const QStringList head = {"ForeColor", "BackStyle", "BorderStyle", "Text", "AllowEmpty"};
    const QStringList dateOrder =
        head + QStringList{"AutoTab", "FocusEffect", "FocusEffectParam", "BackColor", "Font"};
    QCOMPARE(bag.keys(), dateOrder);
    // Text is saved padded, as the box shows it.
    QCOMPARE(bag.ReadProperty(QStringLiteral("Text")).toString(), QStringLiteral("2024-03-05"));

    QxDateAdv adv(&host);
    fill(adv);
    PropertyBag advBag;
    adv.UserControl_WriteProperties(advBag);
    const QStringList advOrder =
        head + QStringList{"FocusEffect", "FocusEffectParam", "BackColor", "Font", "AutoTab"};
    QCOMPARE(advBag.keys(), advOrder);

    QxDate loaded(&host);
    QSignalSpy changed(&loaded, &QxControl::propertyChanged);
    loaded.UserControl_ReadProperties(bag);
    // Reading a bag raises no propertyChanged.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(loaded.Text(), QStringLiteral("2024-03-05"));
    QCOMPARE(loaded.ForeColor(), 0x00112233u);
    QCOMPARE(loaded.BackColor(), 0x00FFFF00u);
    QCOMPARE(loaded.FocusEffectParam(), 0x00AABBCCu);
    QVERIFY(loaded.AllowEmpty() && !loaded.AutoTab() && loaded.FocusEffect());
    QCOMPARE(loaded.font().pointSize(), 12);
    PropertyBag again;
    loaded.UserControl_WriteProperties(again);
    // A loaded control writes back the same keys in the same order.
    QCOMPARE(again.keys(), bag.keys());

    // A partly typed text comes back as it was stored; an unpadded date in its box form.
    PropertyBag stored;
    stored.set(QStringLiteral("Text"), QStringLiteral("2024-0_-__"));
    loaded.UserControl_ReadProperties(stored);
    QCOMPARE(loaded.Text(), QStringLiteral("2024-0_-__"));
    stored.set(QStringLiteral("Text"), QStringLiteral("2024-3-5"));
    loaded.UserControl_ReadProperties(stored);
    QCOMPARE(loaded.meDate()->displayText(), QStringLiteral("2024-03-05"));
}

void TstQxDate::advRefusesTabOutOfBadDate()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 3));
    ControlForm<QxDateAdv> form;
    MaskedDateBox *box = form.control->meDate();
    box->setFocus(Qt::TabFocusReason);
    retype(box, "202402");
    // The Tab is refused instead of being let through and undone: the focus never leaves the box
    // and one message is asked for.
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes[0].request.text, Message);
    QCOMPARE(box->displayText(), QStringLiteral("2024-02-__"));

    // A click on the calendar button or another box is refused the same way.
    QVERIFY(!pickerOpens([&] { click(form.control->cmdCaln()); }));
    // Each refused attempt adds exactly one message, taking the count through 2, 3 and 4.
    QCOMPARE(env.ui.boxes.size(), 2);
    click(form.after);
    QCoreApplication::processEvents();
    QCOMPARE(env.ui.boxes.size(), 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    // The simulated Tab of the Down arrow too.
    QTest::keyClick(box, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(env.ui.boxes.size(), 4);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));

    // The stepper takes no focus and runs no check; a good date lets the focus go.
    click(form.control->udMvDay()->upButton());
    // The stepper button takes no focus, so no check runs and the partial date is not stepped.
    QCOMPARE(env.ui.boxes.size(), 4);
    QCOMPARE(box->displayText(), QStringLiteral("2024-02-__"));
    // Typing the day completes 2024-02-29, a valid leap day. Tab now reaches the calendar button
    // with no new message.
    QTest::keyClicks(box, QStringLiteral("29"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.control->cmdCaln()));
    QCOMPARE(env.ui.boxes.size(), 4);
}

void TstQxDate::advDesignModeRefusesNothing()
{
    TestEnv env;
    ControlForm<QxDateAdv> form;
    // In design mode the date check is off, so a box holding only the year lets Tab move on to the
    // calendar button.
    form.control->setDesignMode(true);
    form.control->setAllowEmpty(true);
    MaskedDateBox *box = form.control->meDate();
    box->setFocus(Qt::TabFocusReason);
    retype(box, "2024");
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.control->cmdCaln()));
}

void TstQxDate::dayStep()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 3));
    ControlForm<QxDateAdv> form;
    form.control->setAllowEmpty(true);
    QToolButton *up = form.control->udMvDay()->upButton();
    QToolButton *down = form.control->udMvDay()->downButton();
    QSignalSpy changed(form.control, &QxControl::propertyChanged);
    QSignalSpy change(form.control, &QxDate::Change);
    click(down);
    QCOMPARE(form.control->Text(), QStringLiteral("2024-06-03")); // empty: today
    form.control->meDate()->setText(QStringLiteral("2024-03-01"));
    // Stepping down from 2024-03-01 crosses the month end into the leap day 2024-02-29. Two steps
    // up then reach 2024-03-02.
    click(down);
    QCOMPARE(form.control->Text(), QStringLiteral("2024-02-29"));
    click(up);
    click(up);
    QCOMPARE(form.control->Text(), QStringLiteral("2024-03-02"));
    form.control->meDate()->setText(QStringLiteral("2024-1_-__"));
    click(up);
    // A partial date is left as it is by the stepper.
    QCOMPARE(form.control->Text(), QStringLiteral("2024-1_-__"));
    form.control->meDate()->setText(QStringLiteral("9999-12-31"));
    click(up);
    // Stepping up from 9999-12-31 leaves it unchanged.
    QCOMPARE(form.control->Text(), QStringLiteral("9999-12-31"));
    // The stepper writes the box without raising propertyChanged, but the four steps that changed
    // the text raise Change at least four times, with no message.
    QCOMPARE(changed.size(), 0);
    QVERIFY(change.size() >= 4);
    QVERIFY(env.ui.boxes.isEmpty());
}

QTEST_MAIN(TstQxDate)
#include "tst_qxdate.moc"
