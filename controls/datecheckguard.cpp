/*
 * Runs the date check as one application-wide event filter. Guard::eventFilter sees every key
 * press, mouse press, release and shortcut. failingBox decides whether the focused widget is a
 * date box whose check would block a move. A Tab, click or mnemonic leading elsewhere in that
 * box's window is then consumed, and refuse shows the message and puts the focus back; the boxes
 * read the shared g_running counter through running().
 */
#include "datecheckguard.h"

#include "dateboxrules.h"
#include "maskeddatebox.h"
#include "uiseam.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QPointer>

namespace DateCheck {

namespace {

// Nesting count of Running scopes, so nested refusals keep running() true until the outermost
// scope ends.
int g_running = 0;
// Holds the inverse of causesValidation, so an unset property reads false and every widget
// validates by default.
const char *const NoValidationProperty = "qxCausesValidationOff";
// The guard's name among the application's children, where a host can see whether it is there.
const char *const GuardName = "qxDateCheckGuard";

// The widget that a click on w would give the focus to, as Qt chooses it.
QWidget *clickFocusTarget(QWidget *w)
{
    // Climbs from the clicked widget to its window: at each level the end of the focus-proxy chain
    // is tried, and reaching the window without a candidate means the click moves no focus.
    while (w) {
        QWidget *f = w;
        while (f->focusProxy())
            f = f->focusProxy();
        if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus))
            return f;
        if (w->isWindow())
            return nullptr;
        w = w->parentWidget();
    }
    return nullptr;
}

class Guard : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(watched, static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return mousePress(watched, static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonRelease:
            // Only the release of a press refused earlier is eaten, and only once; the QPointer
            // clears itself if that object is destroyed meanwhile.
            if (m_eatRelease && watched == m_eatRelease) {
                m_eatRelease = nullptr;
                return true;
            }
            return false;
        case QEvent::Shortcut:
            return shortcut(watched);
        default:
            return false;
        }
    }

private:
    // The focused box whose check a move must pass, or null.
    static MaskedDateBox *failingBox()
    {
        auto *box = qobject_cast<MaskedDateBox *>(QApplication::focusWidget());
        if (!box || !box->rules() || !box->rules()->validatesMoves() || box->rules()->passesCheck())
            return nullptr;
        return box;
    }

    static void refuse(MaskedDateBox *box)
    {
        // Running lives across the modal message and the refocus, so the box's own focus-out
        // during the message runs no second check.
        Running running;
        const QPointer<MaskedDateBox> guard(box);
        showMessage(box->window());
        if (guard) // else the window went while the box was open
            box->setFocus(Qt::OtherFocusReason);
    }

    bool keyPress(QObject *watched, QKeyEvent *event)
    {
        // Only plain Tab and Shift+Tab count, and only when addressed to the failing box itself.
        if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
            return false;
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        MaskedDateBox *box = failingBox();
        if (!box || watched != box)
            return false;
        refuse(box);
        return true;
    }

    // A click from the window system reaches the window first; Qt gives the focus to the
    // clicked widget before any filter sees the widget's own press, so it is stopped here.
    static QWidget *widgetAt(QWindow *window, const QPoint &pos)
    {
        const QList<QWidget *> tops = QApplication::topLevelWidgets();
        for (QWidget *top : tops) {
            if (top->windowHandle() == window) {
                QWidget *child = top->childAt(pos);
                return child ? child : top;
            }
        }
        return nullptr;
    }

    bool mousePress(QObject *watched, QMouseEvent *event)
    {
        // A press may reach the QWindow before the widget; the widget under the cursor is then
        // found so the refusal comes before Qt moves the focus.
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w) {
            auto *window = qobject_cast<QWindow *>(watched);
            w = window ? widgetAt(window, event->position().toPoint()) : nullptr;
        }
        if (!w)
            return false;
        MaskedDateBox *box = failingBox();
        if (!box)
            return false;
        QWidget *target = clickFocusTarget(w);
        // Passes clicks that give no focus, land on the box itself, belong to another window or
        // hit a widget marked as not validating.
        if (!target || target == box || target->window() != box->window() || !causesValidation(target))
            return false;
        // Remembered so the release of this same press is eaten too, leaving the clicked widget
        // with neither half of the click.
        m_eatRelease = watched;
        refuse(box);
        return true;
    }

    bool shortcut(QObject *watched)
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        MaskedDateBox *box = failingBox();
        if (!box || w == box || w->window() != box->window())
            return false;
        // A mnemonic is refused only when its target accepts Tab focus and validates.
        if (!(w->focusPolicy() & Qt::TabFocus) || !causesValidation(w))
            return false;
        refuse(box);
        return true;
    }

    QPointer<QObject> m_eatRelease;
};

} // namespace

void showMessage(QWidget *parent)
{
    ShowOkBox(parent, QStringLiteral("날짜입력 확인"),
              QStringLiteral("날짜의 입력형식이 잘못 되었거나,") + QString(10, QLatin1Char(' ')) +
                  QStringLiteral("\r\n존재하지 않는 날짜입니다."),
              MsgIcon::Information);
}

bool running()
{
    return g_running > 0;
}

Running::Running()
{
    ++g_running;
}

Running::~Running()
{
    --g_running;
}

void setCausesValidation(QWidget *widget, bool on)
{
    widget->setProperty(NoValidationProperty, !on);
}

bool causesValidation(const QWidget *widget)
{
    return !widget->property(NoValidationProperty).toBool();
}

void installGuard()
{
    static QPointer<QObject> guard;
    // Does nothing while a guard exists or before the application object does; since the guard is
    // parented to qApp, the QPointer reads null after it is destroyed.
    if (guard || !qApp)
        return;
    auto *g = new Guard;
    g->setObjectName(QLatin1String(GuardName));
    g->setParent(qApp);
    qApp->installEventFilter(g);
    guard = g;
}

} // namespace DateCheck
