/*
 * Builds the widgets of a date box and applies its entry rules. DateBoxParts::create makes the
 * optional frame and stepper, the masked box and the calendar button. placeFramed, placeBeside and
 * sizeAround lay the parts out, working in twips and converting to pixels. DateBoxRules turns key
 * events into KeyDown, KeyPress and KeyUp signals whose by-reference arguments the host may
 * rewrite, fills in today on focus in, and runs the date check through a queued call after the
 * focus leaves, putting the focus back when the check fails. The calendar button and the stepper
 * write new dates into the box.
 */
#include "dateboxrules.h"

#include "calendarleaf.h"
#include "clock.h"
#include "datecheckguard.h"
#include "dateframe.h"
#include "datetext.h"
#include "daystepper.h"
#include "frmcalendar.h"
#include "keycodes.h"
#include "maskeddatebox.h"
#include "qxcontrol.h"
#include "simulatedtab.h"
#include "units.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>

DateBoxParts DateBoxParts::create(QWidget *parent, bool framed)
{
    DateBoxParts parts;
    if (framed) {
        parts.frame = new DateFrame(parent);
        // The framed layout starts at 1800 by 390 twips.
        parts.frame->setGeometry(Units::twipsRect(0, 0, 1800, 390));
    }
    parts.box = new MaskedDateBox(parent);
    parts.box->setObjectName(QStringLiteral("meDate"));
    if (framed) {
        parts.stepper = new DayStepper(parent);
        parts.stepper->setObjectName(QStringLiteral("udMvDay"));
        parts.stepper->resize(Units::twipsSize(240, 330));
    }
    parts.button = new QToolButton(parent);
    parts.button->setObjectName(QStringLiteral("cmdCaln"));
    parts.button->setIcon(CalendarLeaf::icon());
    // The icon is shown at the leaf pixmap's own size, so it is not scaled.
    parts.button->setIconSize(CalendarLeaf::pixmap().size());
    // A click takes the focus, as a command button does, so the box's check sees the move.
    parts.button->setFocusPolicy(Qt::StrongFocus);
    parts.button->resize(Units::twipsSize(285, 330));
    return parts;
}

void DateBoxParts::setIndex(int index) const
{
    // The frame and the stepper may be null and are then skipped.
    for (QWidget *w : {static_cast<QWidget *>(frame), static_cast<QWidget *>(box),
                       static_cast<QWidget *>(stepper), static_cast<QWidget *>(button)})
        if (w)
            w->setProperty("Index", index);
}

void DateBoxParts::placeFramed(const QRect &frameTwips) const
{
    placeFramed(frameTwips, frame, box, stepper, button);
}

void DateBoxParts::placeFramed(const QRect &frameTwips, QWidget *frame, QWidget *box, QWidget *stepper,
                               QWidget *button)
{
    // A missing stepper counts as 0 twips wide. Widths come from the widgets' pixel sizes, so they
    // may differ slightly from the twips they were made with.
    const int stepperW = stepper ? Units::pxToTwips(stepper->width()) : 0;
    const int buttonW = Units::pxToTwips(button->width());
    if (frame)
        frame->setGeometry(
            Units::twipsRect(frameTwips.x(), frameTwips.y(), frameTwips.width(), frameTwips.height()));
    const int left = frameTwips.x() + 30;
    const int top = frameTwips.y() + 30;
    const int height = frameTwips.height() - 60;
    // 120 twips covers the 30-twip gaps. Example: a frame 1800 by 390 with stepper 240 and button
    // 285 gives a box 1155 wide and 330 high. The stepper then starts at x+1215 and the button at
    // x+1485.
    const int width = frameTwips.width() - stepperW - buttonW - 120;
    // The width and height are clamped at 0 for a frame too small to hold the parts.
    box->setGeometry(Units::twipsRect(left, top, qMax(0, width), qMax(0, height)));
    int next = left + qMax(0, width) + 30;
    if (stepper) {
        stepper->setGeometry(Units::twipsRect(next, top, stepperW, qMax(0, height)));
        next += stepperW + 30;
    }
    button->setGeometry(Units::twipsRect(next, top, buttonW, qMax(0, height)));
}

void DateBoxParts::placeBeside(const QSize &controlTwips, QWidget *box, QWidget *button)
{
    const int H = controlTwips.height();
    const int buttonW = Units::pxToTwips(button->width());
    // Example: a control 1800 twips wide with a 285-twip button gives a box 1485 wide and puts the
    // button at 1515.
    const int boxW = qMax(0, controlTwips.width() - buttonW - 30);
    box->setGeometry(Units::twipsRect(0, 0, boxW, H));
    button->setGeometry(Units::twipsRect(boxW + 30, 0, buttonW, H));
}

QSize DateBoxParts::sizeAround(const QSize &boxSize, const QWidget *frame, const QWidget *stepper,
                               const QWidget *button)
{
    const int stepperW = stepper ? Units::pxToTwips(stepper->width()) : 0;
    const int buttonW = Units::pxToTwips(button->width());
    // This is the inverse of the placing above. A framed box 1155 by 330 twips with stepper 240
    // and button 285 gives 1800 by 390.
    const int boxW = Units::pxToTwips(boxSize.width());
    const int boxH = Units::pxToTwips(boxSize.height());
    if (frame)
        return Units::twipsSize(boxW + stepperW + buttonW + 120, boxH + 60);
    return Units::twipsSize(boxW + buttonW + 30, boxH);
}

QSize DateBoxParts::sizeAround(const QSize &boxSize) const
{
    return sizeAround(boxSize, frame, stepper, button);
}

DateBoxRules::DateBoxRules(const DateBoxParts &parts, const DateBoxOptions *options, DateCheckMode mode,
                           QxControl *control, QObject *parent)
    : QObject(parent), m_parts(parts), m_options(options), m_mode(mode), m_control(control),
      m_picker(&DateBoxRules::runPicker<FrmCalendar>)
{
    m_parts.box->setRules(this);
    // Change fires on every text change, including text written by putText, not only on typing.
    connect(m_parts.box, &QLineEdit::textChanged, this, [this] { emit Change(); });
    connect(m_parts.button, &QToolButton::clicked, this, &DateBoxRules::calendarClicked);
    if (m_parts.stepper)
        connect(m_parts.stepper, &DayStepper::stepped, this, &DateBoxRules::step);
    // The guard is installed only in the modes that refuse moves.
    if (m_mode != DateCheckMode::AfterMove)
        DateCheck::installGuard();
}

QString DateBoxRules::text() const
{
    return box()->isEmptyMask() ? QString() : box()->boxText();
}

void DateBoxRules::setText(const QString &text)
{
    box()->putText(DateText::dateOrEmpty(text));
}

void DateBoxRules::putToday()
{
    box()->putText(DateText::format(Clock::today()));
}

bool DateBoxRules::passesCheck() const
{
    if (box()->isEmptyMask() && m_options->allowEmpty)
        return true;
    return box()->holdsDate();
}

bool DateBoxRules::validatesMoves() const
{
    // A null control (a dialog's box) never counts as being designed.
    return m_mode != DateCheckMode::AfterMove && !(m_control && m_control->designMode());
}

// ---- keys ----

bool DateBoxRules::boxKeyPress(QKeyEvent *event)
{
    const int vk = KeyCodes::keyCode(event);
    // Tab goes on to normal focus handling, and the host sees no KeyDown for it.
    if (vk == KeyCodes::Tab)
        return false;
    int code = vk;
    int shift = KeyCodes::shiftState(event->modifiers());
    emit KeyDown(code, shift);
    // The host swallows a key by setting KeyCode to 0 in its KeyDown handler.
    bool consumed = vk != 0 && code == 0;
    if (m_options->autoTab && (code == KeyCodes::Down || code == KeyCodes::Up)) {
        // With AutoTab, Up moves the focus backwards and Down moves it forwards.
        SimulatedTab::send(box(), code == KeyCodes::Up);
        consumed = true;
    }

    const int ascii = KeyCodes::keyAscii(event);
    // A key that gives no character ends here, with no KeyPress.
    if (ascii == 0)
        return consumed;
    int k = ascii;
    emit KeyPress(k);
    // The host set KeyAscii to 0: the character is dropped.
    if (k == 0)
        return true;
    if (k == KeyCodes::Return) {
        if (m_options->autoTab) {
            SimulatedTab::send(box(), false);
            return true;
        }
        return consumed;
    }
    // Example: with the caret at 3, the character at 3 is selected, so the typed digit replaces it
    // and the text keeps its length.
    if (k >= '0' && k <= '9') {
        // Overtype: the digit replaces the one character at the caret, also over a full
        // selection (the mask alone would blank the whole selection).
        const int start = box()->hasSelectedText() ? box()->selectionStart() : box()->cursorPosition();
        box()->setSelection(start, 1);
    }
    if (consumed)
        return true;
    // Returning true drops the original key. A changed character below space is not inserted at
    // all.
    if (k != ascii) {
        // The host changed the character: the box takes the changed one.
        if (k >= ' ')
            box()->insert(QString(QChar(k)));
        return true;
    }
    // False lets the box handle the key itself.
    return false;
}

void DateBoxRules::boxKeyRelease(QKeyEvent *event)
{
    const int vk = KeyCodes::keyCode(event);
    // Tab is skipped here too, so the host sees matching KeyDown and KeyUp events.
    if (vk == KeyCodes::Tab)
        return;
    int code = vk;
    int shift = KeyCodes::shiftState(event->modifiers());
    emit KeyUp(code, shift);
}

// ---- focus and the check ----

void DateBoxRules::boxFocusIn(QFocusEvent *event)
{
    if (!m_focusFilter.acceptFocusIn(event))
        return;
    if (m_options->focusEffect)
        box()->setBackground(m_options->focusEffectParam);
    if (m_refocusing) {
        // The check brought the user back to correct the text: it stays as typed.
        m_refocusing = false;
        return;
    }
    // The box gets today's date only when it holds no date and must not be left empty.
    if (!box()->holdsDate() && !m_options->allowEmpty)
        putToday();
}

void DateBoxRules::boxFocusOut(QFocusEvent *event)
{
    // Cleared on every focus out, so a later focus in after the user leaves fills in as usual.
    m_refocusing = false;
    if (!m_focusFilter.acceptFocusOut(event))
        return;
    if (m_options->focusEffect)
        box()->setBackground(ControlColor::White);
    // BeforeMove relies only on the guard refusing moves, so it has no check after the move. No
    // check is queued while another one is showing.
    if (m_mode == DateCheckMode::BeforeMove || DateCheck::running())
        return;
    // Checked once the focus has settled, never inside the focus change itself.
    m_checkPending = true;
    QMetaObject::invokeMethod(this, &DateBoxRules::runPendingCheck, Qt::QueuedConnection);
}

void DateBoxRules::runPendingCheck()
{
    if (!m_checkPending)
        return;
    m_checkPending = false;
    // The conditions are checked again once the queued call runs: a box that has the focus back is
    // not checked.
    if (DateCheck::running() || box()->hasFocus() || passesCheck())
        return;
    checkFailed();
}

void DateBoxRules::checkFailed()
{
    // Held across the message and the refocus, so the focus changes they cause find
    // DateCheck::running() set and start no second check.
    DateCheck::Running running;
    const QPointer<MaskedDateBox> box(this->box());
    // The message may run its own event loop, in which the box can be deleted, so the box is held
    // through a QPointer.
    DateCheck::showMessage(box->window());
    if (box) // else the window went while the box was open
        refocus();
}

void DateBoxRules::refocus()
{
    // The flag is set before setFocus so the focus-in handler sees it, even when that focus in
    // comes later.
    m_refocusing = true;
    box()->setFocus(Qt::OtherFocusReason);
    // If no focus-in event is delivered, for example because the box already had the focus, the
    // flag is cleared here so it does not affect a later focus in.
    if (box()->hasFocus())
        m_refocusing = false;
}

// ---- calendar button and day step ----

void DateBoxRules::calendarClicked()
{
    // Clicking the button took the focus from the box, which queued a check. That check runs now,
    // and the calendar stays closed.
    if (m_checkPending && !passesCheck()) {
        // The click took the focus from a box that fails its check: the check comes first,
        // and the calendar does not open.
        m_checkPending = false;
        if (!DateCheck::running())
            checkFailed();
        return;
    }
    m_checkPending = false;
    // The text is kept so DateClick fires only if the picker changed it.
    const QString before = text();
    QPointer<MaskedDateBox> box = m_parts.box;
    const QPoint corner = box->mapToGlobal(QPoint(0, 0));
    // A copy: the picker runs its own event loop, in which the control may be deleted.
    const Picker picker = m_picker;
    const QString result =
        picker(box->window(), box->boxText(), QPoint(corner.x(), corner.y() + m_parts.button->height()));
    // The box may have been deleted while the picker ran.
    if (!box)
        return;
    box->putText(result);
    box->setFocus(Qt::OtherFocusReason);
    // Text handed back unchanged sends no DateClick.
    if (result != before)
        emit DateClick();
}

void DateBoxRules::step(int days)
{
    // When dayStep gives no value, the box is left as it is.
    if (const auto next = DateText::dayStep(box()->boxText(), days, Clock::today()))
        box()->putText(*next);
}
