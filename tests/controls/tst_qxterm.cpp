/*
 * Drives the two-date range control through its preset methods, its text and font properties, its
 * property-bag save and load, and the quick-period dialog it opens from cmdAdvn on a shown window.
 * Most tests pin today's date with PinnedToday, so presets and defaults give fixed dates, and they
 * read message boxes from env.ui.boxes instead of showing them. A click that opens a modal dialog
 * blocks until the dialog closes, so each such click is preceded by onNextModal. The callback
 * given to onNextModal inspects the dialog and then closes it by Esc or by one of its buttons.
 */
#include "controlform.h"
#include "datetesting.h"
#include "daystepper.h"
#include "frmeasydate.h"
#include "maskeddatebox.h"
#include "propertybag.h"
#include "qxdate.h"
#include "qxdateadv.h"
#include "qxterm.h"
#include "testenv.h"
#include "units.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace DateTesting;

// The date-range box on a real window, its quick-period dialog driven modally; today pinned.
class TstQxTerm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, so every control the tests build is made with those
    // substitutions in place.
    void initTestCase() { Fonts::installSubstitutions(); }
    void methods();
    void textsAndFont();
    void dialogPlacement_data();
    void dialogPlacement();
    void presetAndClose();
    void checkBetweenTheBoxes();
    void bagSavedOneDayLoadedTheNext();
    void testWindow();
    void windowDeletedUnderItsDialog_data();
    void windowDeletedUnderItsDialog();
};

void TstQxTerm::methods()
{
    TestEnv env;
    // 29 February 2024 is a leap day, so ThisMonth's range ends on the 29th and ThisYear spans 1
    // January to that day.
    PinnedToday today(QDate(2024, 2, 29));
    QxTerm term;
    QCOMPARE(term.Text1(), QStringLiteral("2024-02-29")); // a new control shows today
    // The spy is attached after construction, so the count below covers only the preset calls and
    // the one setter.
    QSignalSpy changed(&term, &QxControl::propertyChanged);
    term.ThisMonth();
    QCOMPARE(term.Text1(), QStringLiteral("2024-02-01"));
    QCOMPARE(term.Text2(), QStringLiteral("2024-02-29"));
    term.ThisYear();
    QCOMPARE(term.Text1(), QStringLiteral("2024-01-01"));
    QCOMPARE(term.Text2(), QStringLiteral("2024-02-29"));
    term.setText2(QStringLiteral("2025-01-01"));
    // ToDay puts both ends on today even though Text2 was just set almost a year later.
    term.ToDay();
    QCOMPARE(term.Text1(), QStringLiteral("2024-02-29"));
    QCOMPARE(term.Text2(), QStringLiteral("2024-02-29"));
    QCOMPARE(changed.size(), 1); // only the Text2 write
}

void TstQxTerm::textsAndFont()
{
    TestEnv env;
    QxTerm term;
    QSignalSpy changed(&term, &QxControl::propertyChanged);
    // A one-digit month and day are padded on write: 2024-3-5 reads back as 2024-03-05.
    term.setText1(QStringLiteral("2024-3-5"));
    // February 30 is no date, so Text2 reads empty and the end box shows its blank mask.
    term.setText2(QStringLiteral("2024-02-30"));
    QCOMPARE(term.Text1(), QStringLiteral("2024-03-05"));
    QCOMPARE(term.Text2(), QString());
    QCOMPARE(term.meDate(1)->displayText(), QStringLiteral("____-__-__"));
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(14);
    // One font write reaches both date boxes and the control itself.
    term.setFont(f);
    QCOMPARE(term.meDate(0)->font().pointSize(), 14);
    QCOMPARE(term.meDate(1)->font().pointSize(), 14);
    QCOMPARE(term.font().pointSize(), 14);
    QStringList names;
    for (const auto &c : changed)
        names << c.at(0).toString();
    // Each write emits propertyChanged once, in the order made, and the refused February 30 is no
    // exception.
    QCOMPARE(names, (QStringList{"Text1", "Text2", "Font"}));
}

void TstQxTerm::dialogPlacement_data()
{
    // Each value of EasyDateShowPos is a row: the switch below maps 0 to left edges lined up, 1 to
    // right edges, 2 to centres, and 3 to leaving the dialog where it opens.
    QTest::addColumn<int>("showPos");
    QTest::newRow("left edges") << 0;
    QTest::newRow("right edges") << 1;
    QTest::newRow("centred") << 2;
    QTest::newRow("not moved") << 3;
}

void TstQxTerm::dialogPlacement()
{
    QFETCH(int, showPos);
    TestEnv env;
    ControlForm<QxTerm> form;
    form.window.resize(700, 150);
    form.control->setEasyDateShowPos(showPos);
    QPoint at;
    bool moved = false;
    int dialogWidth = 0;
    // Registered before the click, because clicking cmdAdvn runs the dialog modally and returns
    // only after Esc closes it; the callback records the dialog's position, its width and whether
    // it was moved.
    onNextModal([&](QWidget *modal) {
        at = modal->pos();
        moved = modal->testAttribute(Qt::WA_Moved);
        dialogWidth = modal->width();
        pressEsc(modal);
    });
    click(form.control->cmdAdvn());
    // The control's top-left corner on screen; in rows 0 to 2 the dialog's top is expected level
    // with it.
    const QPoint corner = form.control->mapToGlobal(QPoint(0, 0));
    // Spare is how much wider the dialog is than the control. With a dialog 500 px wide over a
    // control 400 px wide, spare is 100, so row 1 puts the dialog 100 px left of the corner and
    // row 2 puts it 50 px left.
    const int spare = dialogWidth - form.control->width();
    switch (showPos) {
    case 0:
        QCOMPARE(at, corner);
        break;
    case 1:
        QCOMPARE(at, QPoint(corner.x() - spare, corner.y()));
        break;
    case 2:
        QCOMPARE(at, QPoint(corner.x() - spare / 2, corner.y()));
        break;
    default:
        // Row 3 leaves placement to the window system, so the test checks only that no move was
        // made.
        QVERIFY(!moved);
    }
}

void TstQxTerm::presetAndClose()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 12, 29)); // a Sunday
    ControlForm<QxTerm> form;
    form.control->setText1(QStringLiteral("2024-01-01"));
    form.control->setText2(QStringLiteral("2024-01-31"));
    QSignalSpy changed(form.control, &QxControl::propertyChanged);
    // Closing the dialog by cmdClose keeps the range as it was.
    onNextModal([](QWidget *modal) { click(static_cast<FrmEasyDate *>(modal)->cmdClose()); });
    click(form.control->cmdAdvn());
    QCOMPARE(form.control->Text1(), QStringLiteral("2024-01-01"));
    QCOMPARE(form.control->Text2(), QStringLiteral("2024-01-31"));

    // The window is activated again after the first dialog, so the second click lands on an active
    // window.
    QVERIFY(form.activate());
    // With today a Sunday, cmdTermCng(6) is expected to give the week from that Sunday to the
    // following Saturday, which runs across the year end.
    onNextModal([](QWidget *modal) { click(static_cast<FrmEasyDate *>(modal)->cmdTermCng(6)); });
    click(form.control->cmdAdvn());
    QCOMPARE(form.control->Text1(), QStringLiteral("2024-12-29"));
    QCOMPARE(form.control->Text2(), QStringLiteral("2025-01-04"));
    // Ranges set from the dialog emit no propertyChanged, unlike the setters a host calls.
    QCOMPARE(changed.size(), 0);
    QVERIFY(form.activate());
    // The focus goes back to the start box after the dialog, which can take further event-loop
    // turns, hence QTRY.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.control->meDate(0)));
}

void TstQxTerm::checkBetweenTheBoxes()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 15));
    ControlForm<QxTerm> form;
    // Clears the start box and types seven of its eight digits, which leaves the incomplete date
    // 2024-06-1_.
    MaskedDateBox *start = form.control->meDate(0);
    start->setFocus(Qt::TabFocusReason);
    start->selectAll();
    QTest::keyClick(start, Qt::Key_Delete);
    start->setCursorPosition(0);
    QTest::keyClicks(start, QStringLiteral("2024061"));
    // Clicking the end box while the start is incomplete keeps the focus in the start box and
    // shows one message box.
    click(form.control->meDate(1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(start));
    QCOMPARE(env.ui.boxes.size(), 1);
    // cmdAdvn is refused the same way while the start is incomplete: a second message box appears
    // and no period dialog opens.
    click(form.control->cmdAdvn());
    QCOMPARE(env.ui.boxes.size(), 2);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(start->displayText(), QStringLiteral("2024-06-1_"));

    // A start after the end is accepted.
    QTest::keyClick(start, Qt::Key_9);
    // The end is put months before the completed start, 2024-06-19, and the move to the end box
    // still brings no new message.
    form.control->setText2(QStringLiteral("2024-01-01"));
    click(form.control->meDate(1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.control->meDate(1)));
    QCOMPARE(env.ui.boxes.size(), 2);
}

void TstQxTerm::bagSavedOneDayLoadedTheNext()
{
    TestEnv env;
    QWidget host;
    // Set on the host, so the control inherits this font, and, as the keys below show, no Font key
    // is written for it.
    QFont design(QStringLiteral("굴림체"));
    design.setPointSizeF(9.75);
    host.setFont(design);
    PropertyBag bag;
    {
        // Scoped so that the pinned date and the saving control both end before the next day is
        // pinned.
        PinnedToday today(QDate(2024, 6, 15));
        QxTerm term(&host);
        term.UserControl_InitProperties();
        term.setAllowEmpty(true);
        term.setEasyDateShowPos(2);
        term.UserControl_WriteProperties(bag);
    }
    // Only the two values set away from their defaults are saved; the texts, which hold today's
    // date, are not, and neither is the font taken from the host.
    QCOMPARE(bag.keys(), (QStringList{"AllowEmpty", "EasyDateShowPos"}));
    // Loaded a day later, the unsaved texts take the new today, 2024-06-16.
    PinnedToday nextDay(QDate(2024, 6, 16));
    QxTerm loaded(&host);
    loaded.UserControl_ReadProperties(bag);
    QCOMPARE(loaded.Text1(), QStringLiteral("2024-06-16"));
    QCOMPARE(loaded.Text2(), QStringLiteral("2024-06-16"));
    QCOMPARE(loaded.EasyDateShowPos(), 2);
    QVERIFY(loaded.AllowEmpty());

    // Every key, in its order; the empty mask is saved as it shows.
    loaded.setForeColor(1);
    loaded.setBackStyle(1);
    loaded.setBorderStyle(1);
    loaded.setText1(QString());
    loaded.setText2(QStringLiteral("2024-01-31"));
    loaded.setFocusEffect(true);
    loaded.setFocusEffectParam(0x00FFFFFFu);
    loaded.setFont(QFont(QStringLiteral("굴림"), 12));
    loaded.setAutoTab(false);
    PropertyBag full;
    loaded.UserControl_WriteProperties(full);
    // Eleven keys in a fixed order; AllowEmpty is still among them because it stayed true from the
    // load.
    QCOMPARE(full.keys(),
             (QStringList{"ForeColor", "BackStyle", "BorderStyle", "Text1", "Text2", "AllowEmpty",
                          "FocusEffect", "FocusEffectParam", "Font", "AutoTab", "EasyDateShowPos"}));
    QCOMPARE(full.ReadProperty(QStringLiteral("Text1")).toString(), QStringLiteral("____-__-__"));
    QxTerm again(&host);
    again.UserControl_ReadProperties(full);
    // The saved mask text loads back as an empty Text1, not as an invalid date.
    QCOMPARE(again.Text1(), QString());
    QCOMPARE(again.Text2(), QStringLiteral("2024-01-31"));
    // The saved 12-point font reaches the end box on load.
    QCOMPARE(again.meDate(1)->font().pointSize(), 12);
}

// The three date controls at their design sizes, as a host lays them out.
void TstQxTerm::testWindow()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 15));
    QWidget w;
    w.setWindowTitle(QStringLiteral("날짜 컨트롤"));
    // Window and label geometry are given in twips and converted by Units, as a host's form lays
    // them out.
    w.resize(Units::twipsSize(5700, 1800));
    const char *captions[] = {"기준일자", "출고일자", "조회기간"};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QString::fromUtf8(captions[i]), &w);
        label->setGeometry(Units::twipsRect(150, 200 + i * 500, 1200, 390));
    }
    auto *date = new QxDate(&w);
    date->move(Units::twipsToPx(1500), Units::twipsToPx(230));
    date->setText(QStringLiteral("2024-06-03"));
    auto *adv = new QxDateAdv(&w);
    adv->move(Units::twipsToPx(1500), Units::twipsToPx(700));
    adv->setText(QStringLiteral("2024-06-15"));
    auto *term = new QxTerm(&w);
    term->move(Units::twipsToPx(1500), Units::twipsToPx(1200));
    // ThisMonth fills both boxes, so the width checks below measure full date texts.
    term->ThisMonth();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Each control keeps its design size once shown; the sizes are compared as converted twips.
    QCOMPARE(date->size(), Units::twipsSize(1500, 330));
    QCOMPARE(adv->size(), Units::twipsSize(1815, 390));
    QCOMPARE(term->size(), Units::twipsSize(3960, 390));
    // The dates fit their boxes, and nothing inside a control overlaps.
    for (MaskedDateBox *box : {date->meDate(), adv->meDate(), term->meDate(0), term->meDate(1)})
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(box->displayText()) < box->width());
    QVERIFY(adv->meDate()->geometry().right() < adv->udMvDay()->geometry().left());
    QVERIFY(adv->udMvDay()->geometry().right() < adv->cmdCaln()->geometry().left());
    // parts(0).button belongs to the start box; it must end before cmdAdvn, which in turn must end
    // before the end box.
    QVERIFY(term->parts(0).button->geometry().right() < term->cmdAdvn()->geometry().left());
    QVERIFY(term->cmdAdvn()->geometry().right() < term->meDate(1)->geometry().left());
    QCOMPARE(term->cmdAdvn()->text(), QStringLiteral("▼"));
    // Saves a picture of the window as datecontrols.png.
    shoot(&w, QStringLiteral("datecontrols.png"));
}

void TstQxTerm::windowDeletedUnderItsDialog_data()
{
    // The rows come from a shared helper that is given the dialog name FrmCalendar; each row gives
    // the control, the button to press and the list of dialogs expected to open.
    addWindowDeletedRows(QStringLiteral("FrmCalendar"));
}

// A window is deleted while a date control's dialog is open over it (a host's timer, a
// session ending): the dialog ends with it and nothing is left open or freed twice.
void TstQxTerm::windowDeletedUnderItsDialog()
{
    QFETCH(QString, control);
    QFETCH(QString, button);
    QFETCH(QStringList, opened);
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 15));
    auto *window = new QWidget; // the test deletes it
    window->resize(400, 100);
    QWidget *pressed = nullptr;
    if (control == QLatin1String("QxDate")) {
        pressed = (new QxDate(window))->cmdCaln();
    } else if (control == QLatin1String("QxDateAdv")) {
        pressed = (new QxDateAdv(window))->cmdCaln();
    } else {
        auto *term = new QxTerm(window);
        // For QxTerm, a row whose button is period presses cmdAdvn; any other button value presses
        // the start box's own button.
        pressed = button == QLatin1String("period") ? static_cast<QWidget *>(term->cmdAdvn())
                                                    : term->parts(0).button;
    }
    window->show();
    // The window must be active so that the pressed button's dialog opens over it.
    QVERIFY(QTest::qWaitForWindowActive(window));

    // The period dialog opens its start box's picker over itself.
    const auto result =
        deleteWindowUnderDialogs(window, pressed, int(opened.size()), [](QWidget *dialog) -> QWidget * {
            // The cast treats every dialog handed to this callback as an FrmEasyDate; the button
            // reached through meDate(0)->rules()->parts() is the one pressed to open the second
            // dialog over the first.
            return static_cast<FrmEasyDate *>(dialog)->meDate(0)->rules()->parts().button;
        });
    // The window is gone, the dialogs that opened match the row's list in order, and no dialog
    // outlived the window.
    QVERIFY(result.windowGone);
    QCOMPARE(result.opened, opened);
    QVERIFY(!result.dialogLeft);
}

QTEST_MAIN(TstQxTerm)
#include "tst_qxterm.moc"
