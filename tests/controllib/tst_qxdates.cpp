// The library's date controls as composed of its own parts: QxDat1 inside QxDate and
// QxDateAdv, two QxDateAdv inside QxTerm and the library's FrmEasyDate, and FrmCaln as their
// calendar picker. Real widgets, driven by keys and clicks.
#include "controlform.h"
#include "dateboxrules.h"
#include "datetesting.h"
#include "daystepper.h"
#include "maskeddatebox.h"
#include "qxcontrols/frmcaln.h"
#include "qxcontrols/frmeasydate.h"
#include "qxcontrols/qxdat1.h"
#include "qxcontrols/qxdate.h"
#include "qxcontrols/qxdateadv.h"
#include "qxcontrols/qxterm.h"
#include "testenv.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace DateTesting;

class TstQxDates : public QObject
{
    Q_OBJECT

private slots:
    // Each `_data` slot fills the rows for the test slot of the same name without `_data`; QtTest
    // runs that test once per row, and `QFETCH` reads the row's columns by the names given to
    // `addColumn`.
    void partialDateKeepsTheFocus_data();
    void partialDateKeepsTheFocus();
    void dayStep_data();
    void dayStep();
    void calendarButtonOpensFrmCaln_data();
    void calendarButtonOpensFrmCaln();
    void frmCalnOnThe31st_data();
    void frmCalnOnThe31st();
    void newControlsShowToday();
    void focusColourOnTheInnerBox();
    void presetFillsTerm_data();
    void presetFillsTerm();
    void easyDateShifts_data();
    void easyDateShifts();
    void easyDateRefusesABadBox();
    void easyDateRefusedShiftFillsNothing_data();
    void easyDateRefusedShiftFillsNothing();
    void termRaisesOnlyKeys();
    void windowDeletedUnderItsDialog_data();
    void windowDeletedUnderItsDialog();
};

namespace {

// The title that each refusal message is expected to carry; the tests match it against the
// requests collected in `env.ui.boxes`.
const QString Title = QStringLiteral("날짜입력 확인");

// The control of a row placed in a form, and the masked box and calendar button of the row.
struct Placed
{
    // Holds the `ControlForm` alive with its type erased, so one `Placed` can carry any control
    // kind; `window`, `control`, `box` and `calendar` point into that form and are valid only
    // while this pointer holds it.
    std::shared_ptr<void> form;
    QWidget *window = nullptr;
    QWidget *control = nullptr;
    // Filled by the `pick` callback, not by `placeIn`; for a `QxTerm` row, `box` and `calendar`
    // belong to the inner `QxDateAdv` the row chose, while `control` is the `QxTerm` itself.
    QLineEdit *box = nullptr;
    QToolButton *calendar = nullptr;
};

// Builds a fresh form for `Control`, records its window and control, then hands the control to
// `pick`, which sets the masked box and the calendar button that this control kind exposes.
template <class Control> Placed placeIn(const std::function<void(Control *, Placed &)> &pick)
{
    auto form = std::make_shared<ControlForm<Control>>();
    Placed placed;
    placed.form = form;
    placed.window = &form->window;
    placed.control = form->control;
    pick(form->control, placed);
    return placed;
}

// Turns a row's kind string into a placed control: `QxDate` and `QxDateAdv` match exactly, and
// every other string is taken as a `QxTerm`.
Placed place(const QString &kind)
{
    using namespace QxControls;
    if (kind == QLatin1String("QxDate"))
        return placeIn<QxDate>([](QxDate *c, Placed &p) {
            p.box = c->meDate();
            p.calendar = c->cmdCaln();
        });
    if (kind == QLatin1String("QxDateAdv"))
        return placeIn<QxDateAdv>([](QxDateAdv *c, Placed &p) {
            p.box = c->meDate();
            p.calendar = c->cmdCaln();
        });
    // The trailing digit chooses the `QxTerm`'s inner box: "QxTerm 1" gives index 1 (the end box),
    // and "QxTerm 0" or any string not ending in '1' gives index 0.
    const int index = kind.endsWith(QLatin1Char('1')) ? 1 : 0;
    return placeIn<QxTerm>([index](QxTerm *c, Placed &p) {
        p.box = c->QxDateAdv1(index)->meDate();
        p.calendar = c->QxDateAdv1(index)->cmdCaln();
    });
}

// Blanks the box and types digits into it, as a user starting over does.
void retype(QLineEdit *box, const char *digits)
{
    // Select-all then Delete blanks the masked text, and the caret is put back at 0 so the digits
    // fill from the first slot; typing "2024" leaves "2024-__-__", as the tests check.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    box->setCursorPosition(0);
    QTest::keyClicks(box, QString::fromLatin1(digits));
}

// Returns whether the window really became active, so callers can `QVERIFY` it before checking
// where the focus went back to.
bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

DayStepper *stepperOf(QxControls::QxDateAdv *adv)
{
    // `qobject_cast` gives null if the up-down part is not a `DayStepper`; `dayStep` verifies it
    // before using the buttons.
    return qobject_cast<DayStepper *>(adv->udMvDay());
}

// The rows of the tests that run for each kind of library date box.
void addBoxKinds()
{
    // One column, `kind`, with a row for each box `place()` knows, including both inner boxes of
    // `QxTerm`.
    QTest::addColumn<QString>("kind");
    QTest::newRow("QxDate") << "QxDate";
    QTest::newRow("QxDateAdv") << "QxDateAdv";
    QTest::newRow("QxTerm start") << "QxTerm 0";
    QTest::newRow("QxTerm end") << "QxTerm 1";
}

} // namespace

void TstQxDates::partialDateKeepsTheFocus_data()
{
    addBoxKinds();
}

void TstQxDates::partialDateKeepsTheFocus()
{
    QFETCH(QString, kind);
    TestEnv env;
    // `PinnedToday` fixes the date the controls see as today, so results that depend on today do
    // not depend on when the test runs.
    PinnedToday today(QDate(2024, 6, 3));
    Placed p = place(kind);
    p.box->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.box));
    retype(p.box, "2024");

    // The move is refused before the focus leaves: no focus change at all.
    QSignalSpy moved(qApp, &QApplication::focusChanged);
    QTest::keyClick(p.box, Qt::Key_Tab);
    // The half-typed date raises exactly one message on Tab, and the box keeps both the focus and
    // its partial text.
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes[0].request.title, Title);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.box));
    QCOMPARE(moved.size(), 0);
    QCOMPARE(p.box->displayText(), QStringLiteral("2024-__-__"));

    // The calendar button is refused the same way, and no picker opens.
    bool opened = false;
    // A zero-delay timer closes any modal window that does open, so the test cannot hang if the
    // picker appears, and the flag records that it did.
    QTimer::singleShot(0, qApp, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    click(p.calendar);
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    // The refused calendar click adds a second message, one more than the Tab produced.
    QCOMPARE(env.ui.boxes.size(), 2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.box));
    QCOMPARE(p.box->displayText(), QStringLiteral("2024-__-__"));

    // A whole date lets the focus go.
    retype(p.box, "20240229");
    QTest::keyClick(p.box, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != p.box);
    QCOMPARE(env.ui.boxes.size(), 2);
}

void TstQxDates::dayStep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("after");
    QTest::newRow("up on 31 December") << "QxDateAdv"
                                       << "2024-12-31" << 1 << "2025-01-01";
    QTest::newRow("down on 1 March, leap year") << "QxDateAdv"
                                                << "2024-03-01" << -1 << "2024-02-29";
    // The date range ends at 9999-12-31 and 0100-01-01: stepping past either end leaves the text
    // as it was.
    QTest::newRow("up on the last date") << "QxDateAdv"
                                         << "9999-12-31" << 1 << "9999-12-31";
    QTest::newRow("down on the first date") << "QxDateAdv"
                                            << "0100-01-01" << -1 << "0100-01-01";
    // An empty box stepped up shows the pinned today (2024-06-03), not today plus one day.
    QTest::newRow("empty box gets today") << "QxDateAdv"
                                          << "" << 1 << "2024-06-03";
    QTest::newRow("QxTerm end box") << "QxTerm 1"
                                    << "2023-02-28" << 1 << "2023-03-01";
}

void TstQxDates::dayStep()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(int, step);
    QFETCH(QString, after);
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 3));
    Placed p = place(kind);
    // Every kind other than `QxDateAdv` is treated as a `QxTerm`, and its inner box 1 is always
    // used; the only such row is "QxTerm 1".
    auto *adv = kind == QLatin1String("QxDateAdv")
                    ? static_cast<QxControls::QxDateAdv *>(p.control)
                    : static_cast<QxControls::QxTerm *>(p.control)->QxDateAdv1(1);
    adv->setText(before);
    // Spied after `setText`, so only a `Change` caused by the stepper click is counted.
    QSignalSpy changed(adv, &QxControls::QxDateAdv::Change);
    DayStepper *stepper = stepperOf(adv);
    QVERIFY(stepper);
    click(step > 0 ? stepper->upButton() : stepper->downButton());
    QCOMPARE(adv->Text(), after);
    // `Change` is expected exactly when the text moved; at the range ends `before` equals `after`,
    // so no signal should fire.
    QCOMPARE(changed.isEmpty(), before == after);
    QCOMPARE(env.ui.boxes.size(), 0);
}

void TstQxDates::calendarButtonOpensFrmCaln_data()
{
    addBoxKinds();
}

void TstQxDates::calendarButtonOpensFrmCaln()
{
    QFETCH(QString, kind);
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 3));
    Placed p = place(kind);
    // For a `QxTerm` the `Text` property and the `DateClick` signal are taken from the inner
    // `QxDateAdv` that the row names, since the picker fills that box.
    QWidget *control =
        kind.startsWith(QLatin1String("QxTerm"))
            ? static_cast<QxControls::QxTerm *>(p.control)->QxDateAdv1(kind.endsWith('1') ? 1 : 0)
            : p.control;
    control->setProperty("Text", QStringLiteral("2024-02-01"));
    // The string-based `SIGNAL` form is used because `control` is only known as a `QWidget` here.
    QSignalSpy dateClick(control, SIGNAL(DateClick()));
    QxControls::FrmCaln *picker = nullptr;
    QDate shown;
    QPoint openedAt;
    bool onTop = true;
    // Runs once the picker is modal: it records what the picker shows and clicks day 15, which is
    // expected to close it with that date. Any other modal window is closed, leaving `picker` null
    // so the `QVERIFY` below fails.
    onNextModal([&](QWidget *modal) {
        picker = qobject_cast<QxControls::FrmCaln *>(modal);
        if (!picker) {
            modal->close();
            return;
        }
        shown = picker->MonthView1()->selectedDate();
        openedAt = modal->pos();
        onTop = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::mouseClick(calendarView(picker->MonthView1())->viewport(), Qt::LeftButton, Qt::NoModifier,
                          day15Cell(picker->MonthView1()).center());
    });
    // The expected top-left of the picker in global coordinates: the box's left edge, one
    // calendar-button height below the box's top.
    const QPoint under = p.box->mapToGlobal(QPoint(0, p.calendar->height()));
    click(p.calendar);
    QVERIFY(picker);
    QCOMPARE(shown, QDate(2024, 2, 1));
    QCOMPARE(openedAt, under);
    QVERIFY(!onTop);
    // The picker opened on 2024-02-01, so clicking the day-15 cell gives 2024-02-15, and
    // `DateClick` fires once.
    QCOMPARE(control->property("Text").toString(), QStringLiteral("2024-02-15"));
    QCOMPARE(dateClick.size(), 1);
    QVERIFY(activate(p.window));
    // `QTRY_COMPARE` keeps processing events until the focus returns to the box after the window
    // is reactivated.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.box));
}

void TstQxDates::frmCalnOnThe31st_data()
{
    // Each row pins today to the last day of a long month and hands the picker a February date,
    // which must be shown as handed rather than moved by that late day.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("handed");
    QTest::newRow("31 January, handed 10 February") << QDate(2024, 1, 31) << "2024-02-10";
    QTest::newRow("31 March, handed 29 February") << QDate(2024, 3, 31) << "2024-02-29";
    QTest::newRow("30 April, handed 28 February") << QDate(2023, 4, 30) << "2023-02-28";
}

void TstQxDates::frmCalnOnThe31st()
{
    QFETCH(QDate, today);
    QFETCH(QString, handed);
    TestEnv env;
    PinnedToday pinned(today);
    QxControls::FrmCaln picker;
    // Before any date is handed in, the picker selects the pinned today.
    QCOMPARE(picker.MonthView1()->selectedDate(), today);
    picker.setText(handed);
    QCOMPARE(picker.MonthView1()->selectedDate().toString(Qt::ISODate), handed);
    QCOMPARE(picker.Text(), handed);
    // Enter picks what is shown.
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // Return on the month view accepts the dialog with the selected date.
    QTest::keyClick(calendarView(picker.MonthView1()), Qt::Key_Return);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.Text(), handed);
}

void TstQxDates::newControlsShowToday()
{
    TestEnv env;
    PinnedToday pinned(QDate(2024, 2, 29));
    QxControls::QxDateAdv adv;
    QCOMPARE(adv.Text(), QStringLiteral("2024-02-29"));
    // `AllowEmpty` is off, so blanking the text and re-running `InitProperties` brings back the
    // pinned today.
    QCOMPARE(adv.qxDT1()->AllowEmpty(), false);
    adv.setText(QString());
    adv.UserControl_InitProperties();
    QCOMPARE(adv.Text(), QStringLiteral("2024-02-29"));
    QxControls::QxTerm term;
    QCOMPARE(term.Text1(), QStringLiteral("2024-02-29"));
    QCOMPARE(term.Text2(), QStringLiteral("2024-02-29"));
    // The plain date box starts empty.
    QCOMPARE(QxControls::QxDate().Text(), QString());
}

void TstQxDates::focusColourOnTheInnerBox()
{
    TestEnv env;
    ControlForm<QxControls::QxDate> form;
    QxControls::QxDate *date = form.control;
    date->setText(QStringLiteral("2024-03-05"));
    date->setFocusEffect(true);
    // The parameter is expected to show as `QColor(0, 255, 0)`, both in the inner box's Base
    // colour and in the control's `BackColor` while it has the focus.
    date->setFocusEffectParam(0x0000FF00u);
    QCOMPARE(date->qxDT1()->FocusEffect(), true);
    date->meDate()->setFocus(Qt::TabFocusReason);
    QCOMPARE(date->meDate()->palette().color(QPalette::Base), QColor(0, 255, 0));
    QCOMPARE(date->BackColor(), QColor(0, 255, 0));
    QTest::keyClick(date->meDate(), Qt::Key_Tab);
    QVERIFY(!date->meDate()->hasFocus());
    // Once the focus leaves, the inner box's Base colour returns to white.
    QCOMPARE(date->meDate()->palette().color(QPalette::Base), QColor(Qt::white));
}

void TstQxDates::presetFillsTerm_data()
{
    // 0 lines the easy-date dialog up with the term's left edge, and 1 lines it up with the term's
    // right edge.
    QTest::addColumn<int>("showPos");
    QTest::newRow("left edges") << 0;
    QTest::newRow("right edges") << 1;
}

void TstQxDates::presetFillsTerm()
{
    QFETCH(int, showPos);
    TestEnv env;
    PinnedToday pinned(QDate(2024, 2, 29));
    ControlForm<QxControls::QxTerm> form;
    QxControls::QxTerm *term = form.control;
    term->setEasyDateShowPos(showPos);
    term->setText1(QStringLiteral("2023-05-06"));
    term->setText2(QStringLiteral("2023-07-08"));
    QxControls::FrmEasyDate *dialog = nullptr;
    QStringList handed;
    QPoint at;
    int dialogWidth = 0;
    bool onTop = true;
    onNextModal([&](QWidget *modal) {
        dialog = qobject_cast<QxControls::FrmEasyDate *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        // Records the dates the dialog received from the term, before the preset button changes
        // them.
        handed << dialog->qxDT1()->Text() << dialog->qxDT2()->Text();
        at = modal->pos();
        dialogWidth = modal->width();
        onTop = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        click(dialog->cmdTermCng(10)); // 이번달
    });
    // The term's top-left corner in global coordinates, which the dialog's top is expected to
    // match.
    const QPoint corner = term->mapToGlobal(QPoint(0, 0));
    click(term->cmdAdvn());
    QVERIFY(dialog);
    QCOMPARE(handed, (QStringList{"2023-05-06", "2023-07-08"}));
    QVERIFY(!onTop);
    QCOMPARE(at.y(), corner.y());
    // For right edges, x = term left + term width - dialog width, so the dialog's right side meets
    // the term's right side.
    QCOMPARE(at.x(), showPos == 0 ? corner.x() : corner.x() + term->width() - dialogWidth);
    // With today pinned to 2024-02-29, the preset fills the term with the first and last day of
    // February 2024.
    QCOMPARE(term->Text1(), QStringLiteral("2024-02-01"));
    QCOMPARE(term->Text2(), QStringLiteral("2024-02-29"));
    QVERIFY(activate(&form.window));
    // After the dialog closes, the focus goes to the term's start box once the window is active
    // again.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(term->QxDateAdv1(0)->meDate()));
}

void TstQxDates::easyDateShifts_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("after");
    // Shift 1 moves both dates by one day (01-01 to 01-02, 01-31 to 02-01); shift 7 moves them by
    // a year, and 29 February becomes 28 February 2025.
    QTest::newRow("day ▶") << 1 << "2024-01-01"
                           << "2024-01-31" << QStringList{"2024-01-02", "2024-02-01"};
    QTest::newRow("year ▶ from 29 February") << 7 << "2024-02-29"
                                             << "2024-02-29" << QStringList{"2025-02-28", "2025-02-28"};
}

void TstQxDates::easyDateShifts()
{
    QFETCH(int, shift);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, after);
    TestEnv env;
    PinnedToday pinned(QDate(2024, 6, 15));
    QxControls::FrmEasyDate dialog;
    // The two inner boxes are reachable by these object names.
    QCOMPARE(dialog.qxDT1()->objectName(), QStringLiteral("qxDT1"));
    QCOMPARE(dialog.qxDT2()->objectName(), QStringLiteral("qxDT2"));
    dialog.setText1(start);
    dialog.setText2(end);
    QStringList seen;
    // Runs once `exec` shows the dialog: it shifts the dates, records them, and presses OK, which
    // makes `exec` return `Accepted`.
    onNextModal([&](QWidget *) {
        click(dialog.cmdMvDate(shift));
        seen << dialog.qxDT1()->Text() << dialog.qxDT2()->Text();
        click(dialog.cmdOK());
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(seen, after);
    QVERIFY(dialog.OK());
    QCOMPARE(dialog.Text1(), after[0]);
    QCOMPARE(dialog.Text2(), after[1]);
}

void TstQxDates::easyDateRefusesABadBox()
{
    TestEnv env;
    PinnedToday pinned(QDate(2024, 6, 15));
    QxControls::FrmEasyDate dialog;
    int messages = 0;
    bool stayedOpen = false;
    onNextModal([&](QWidget *modal) {
        // With the end box holding only "2024", both OK and the preset button are refused with one
        // message each (hence 2), and the dialog stays the active modal until Escape rejects it.
        QLineEdit *end = dialog.qxDT2()->meDate();
        end->setFocus(Qt::TabFocusReason);
        retype(end, "2024");
        click(dialog.cmdOK());
        click(dialog.cmdTermCng(2));
        stayedOpen = QApplication::activeModalWidget() == modal;
        messages = env.ui.boxes.size();
        QTest::keyClick(end, Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(stayedOpen);
    QCOMPARE(messages, 2);
    QCOMPARE(env.ui.boxes[0].request.title, Title);
    QVERIFY(!dialog.OK());
    // The refusals keep the partial text instead of blanking or filling it.
    QCOMPARE(dialog.qxDT2()->meDate()->displayText(), QStringLiteral("2024-__-__"));
}

void TstQxDates::easyDateRefusedShiftFillsNothing_data()
{
    QTest::addColumn<int>("bad"); // the box that holds no date
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Each row names the box with no valid date, the text written into it, and what that box is
    // expected to show afterwards; the empty text shows as the bare mask.
    QTest::newRow("end empty") << 1 << ""
                               << "____-__-__";
    QTest::newRow("end 30 February") << 1 << "2024-02-30"
                                     << "2024-02-30";
    QTest::newRow("start year 0") << 0 << "0000-01-01"
                                  << "0000-01-01";
}

// The shift says so once and gives the bad box the focus, whose focus-in then fills nothing.
void TstQxDates::easyDateRefusedShiftFillsNothing()
{
    QFETCH(int, bad);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    TestEnv env;
    PinnedToday pinned(QDate(2024, 6, 15));
    QxControls::FrmEasyDate dialog;
    dialog.setText1(QStringLiteral("2024-01-15"));
    dialog.setText2(QStringLiteral("2024-02-20"));
    // Indexed by the `bad` column: 0 is the start box, 1 the end box.
    const std::array<QLineEdit *, 2> boxes{dialog.qxDT1()->meDate(), dialog.qxDT2()->meDate()};
    QWidget *focus = nullptr;
    QStringList after;
    onNextModal([&](QWidget *) {
        // The focus where a date stands, so only the shift itself can refuse.
        QWidget *start = bad == 0 ? static_cast<QWidget *>(dialog.cmdOK()) : boxes[0];
        start->setFocus(Qt::MouseFocusReason);
        // `putText` writes the bad text straight into the box without typing; the cast would give
        // null if the box were not a `MaskedDateBox`.
        qobject_cast<MaskedDateBox *>(boxes[bad])->putText(text);
        click(dialog.cmdMvDate(3)); // week ▶
        // Recorded right after the refused shift: the focus is expected to have moved to the bad
        // box.
        focus = QApplication::focusWidget();
        after << boxes[0]->displayText() << boxes[1]->displayText();
        // A screenshot is taken for the empty-end row only.
        if (bad == 1 && text.isEmpty())
            shoot(&dialog, QStringLiteral("qxfrmeasydate-refused-shift.png"));
        // Escape goes to whatever has the focus and rejects the dialog, ending `exec`.
        QTest::keyClick(focus, Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes[0].request.title, Title);
    QCOMPARE(focus, static_cast<QWidget *>(boxes[bad]));
    // The good box keeps its date, and only the bad box's entry is replaced by what it is expected
    // to show.
    QStringList expected{QStringLiteral("2024-01-15"), QStringLiteral("2024-02-20")};
    expected[bad] = shown;
    QCOMPARE(after, expected);
}

void TstQxDates::termRaisesOnlyKeys()
{
    TestEnv env;
    PinnedToday pinned(QDate(2024, 6, 3));
    ControlForm<QxControls::QxTerm> form;
    QxControls::QxTerm *term = form.control;
    // Enabled and BackColor are kept only: the boxes stay usable and unchanged.
    const QColor shown = term->QxDateAdv1(1)->BackColor();
    term->setStoredEnabled(false);
    term->setBackColor(0x0000FF00u);
    QVERIFY(term->QxDateAdv1(1)->isEnabled());
    QCOMPARE(term->QxDateAdv1(1)->BackColor(), shown);

    QStringList seen;
    connect(term, &QxControls::QxTerm::KeyDown, this,
            [&](int &k, int &) { seen << QStringLiteral("Down %1").arg(k); });
    connect(term, &QxControls::QxTerm::KeyPress, this,
            [&](int &k) { seen << QStringLiteral("Press %1").arg(k); });
    connect(term, &QxControls::QxTerm::KeyUp, this,
            [&](int &k, int &) { seen << QStringLiteral("Up %1").arg(k); });
    // Each inner box gets the caret at 0 and one '1'. Over the pinned 2024-06-03 that gives
    // 1024-06-03, and the term raises Down, Press and Up for each key; 49 is the code of
    // `Qt::Key_1`.
    for (int index : {0, 1}) {
        QLineEdit *box = term->QxDateAdv1(index)->meDate();
        box->setFocus(Qt::TabFocusReason);
        box->setCursorPosition(0);
        QTest::keyClick(box, Qt::Key_1);
    }
    QCOMPARE(seen, (QStringList{"Down 49", "Press 49", "Up 49", "Down 49", "Press 49", "Up 49"}));
    QCOMPARE(term->Text1(), QStringLiteral("1024-06-03"));
    QCOMPARE(term->Text2(), QStringLiteral("1024-06-03"));
}

void TstQxDates::windowDeletedUnderItsDialog_data()
{
    // Supplies the `control`, `button` and `opened` columns fetched by the test below.
    addWindowDeletedRows(QStringLiteral("FrmCaln"));
}

// The host's window is deleted while a library date control's dialog is open over it: the
// dialog ends with it and nothing is left open or freed twice.
void TstQxDates::windowDeletedUnderItsDialog()
{
    using namespace QxControls;
    QFETCH(QString, control);
    QFETCH(QString, button);
    QFETCH(QStringList, opened);
    TestEnv env;
    PinnedToday pinned(QDate(2024, 6, 15));
    // Created with `new` because the helper deletes it; the controls are its children and go with
    // it.
    auto *window = new QWidget; // the test deletes it
    window->resize(400, 100);
    QWidget *pressed = nullptr;
    if (control == QLatin1String("QxDate")) {
        pressed = (new QxDate(window))->cmdCaln();
    } else if (control == QLatin1String("QxDateAdv")) {
        pressed = (new QxDateAdv(window))->cmdCaln();
    } else {
        auto *term = new QxTerm(window);
        // "period" presses the term's `cmdAdvn`, which opens the easy-date dialog; any other
        // `QxTerm` row presses the start box's calendar button.
        pressed = button == QLatin1String("period") ? static_cast<QWidget *>(term->cmdAdvn())
                                                    : term->QxDateAdv1(0)->cmdCaln();
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));

    // The period dialog opens its start box's picker over itself.
    const auto result =
        deleteWindowUnderDialogs(window, pressed, int(opened.size()), [](QWidget *dialog) -> QWidget * {
            // Given each opened dialog, returns the button to press inside it; the cast treats the
            // dialog as a `FrmEasyDate`.
            return static_cast<FrmEasyDate *>(dialog)->qxDT1()->cmdCaln();
        });
    // The helper reports whether the window is gone, the dialogs it opened in order, and whether
    // any dialog was left open.
    QVERIFY(result.windowGone);
    QCOMPARE(result.opened, opened);
    QVERIFY(!result.dialogLeft);
}

// Creates the application and runs every private slot; the `.moc` include is needed because the
// `Q_OBJECT` class is declared in this `.cpp` file.
QTEST_MAIN(TstQxDates)
#include "tst_qxdates.moc"
