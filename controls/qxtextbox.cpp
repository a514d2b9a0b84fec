/*
 * A line edit that passes its events to the owning QxText so that every way text can come in meets
 * the owner's filter. Key presses, input-method commits, middle-click and context-menu pastes go
 * to the owner first, and the box's own handling runs only where the owner declines. Releases,
 * focus changes and clicks run the line edit's own handling and then tell the owner. Giving focus
 * by mouse sets m_clickedIn. The next left press then selects all and sets m_selectingAll, which
 * ignores mouse moves until the left release. With no owner, every event takes the plain line edit
 * path.
 */
#include "qxtextbox.h"

#include "qxtext.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>

namespace {

// Draws the chosen mask character instead of the style's bullet.
class PasswordCharStyle : public QProxyStyle
{
public:
    // Keeps the mask character that styleHint reports for the password hint.
    explicit PasswordCharStyle(QChar ch) : m_ch(ch) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the password-character hint is replaced; every other hint comes from the proxied
        // style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_ch.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_ch;
};

} // namespace

QxTextBox::QxTextBox(QxText *owner) : QLineEdit(owner), m_owner(owner)
{
    // Dropped text would bypass the input kind's filter.
    setAcceptDrops(false);
}

void QxTextBox::setPasswordCharacter(QChar ch)
{
    // A null character only turns echo back to Normal; a proxy style set by an earlier call stays
    // installed.
    if (ch.isNull()) {
        setEchoMode(QLineEdit::Normal);
        return;
    }
    // Each call makes a new style parented to the box, so Qt deletes it with the box.
    auto *style = new PasswordCharStyle(ch);
    style->setParent(this);
    setStyle(style);
    setEchoMode(QLineEdit::Password);
}

bool QxTextBox::event(QEvent *event)
{
    // Only plain Tab or Backtab presses with an owner take the special path; Ctrl+Tab, Alt+Tab and
    // every other event go straight to the line edit.
    if (!m_owner || event->type() != QEvent::KeyPress)
        return QLineEdit::event(event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QLineEdit::event(event);
    // Qt moves the focus inside this very call; the box may be gone when it returns.
    return m_owner->boxMoveByKey([this, event] { return QLineEdit::event(event); });
}

void QxTextBox::keyPressEvent(QKeyEvent *event)
{
    // Any key cancels a pending select-all click, even one the owner consumes.
    m_clickedIn = false;
    // When the owner returns true it has handled or refused the key, and the line edit never sees
    // it.
    if (m_owner && m_owner->boxKeyPress(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void QxTextBox::keyReleaseEvent(QKeyEvent *event)
{
    // The line edit's handling runs first; the owner then emits KeyUp and cuts the text to its
    // byte limit.
    QLineEdit::keyReleaseEvent(event);
    if (m_owner)
        m_owner->boxKeyRelease(event);
}

void QxTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    // The owner returns false for an empty commit or a read-only box, so preedit-only updates
    // reach the line edit unchanged.
    if (m_owner && m_owner->boxInputMethod(event))
        return;
    QLineEdit::inputMethodEvent(event);
}

void QxTextBox::focusInEvent(QFocusEvent *event)
{
    // Qt gives the focus before it hands over the press that brought it. The window coming
    // back (a message box closed) leaves the box as it was.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        m_clickedIn = m_owner && event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
    if (m_owner)
        m_owner->boxFocusIn(event);
}

void QxTextBox::focusOutEvent(QFocusEvent *event)
{
    // Leaving the box drops both flags, so a later click places the caret normally.
    m_clickedIn = false;
    m_selectingAll = false;
    QLineEdit::focusOutEvent(event);
    if (m_owner)
        m_owner->boxFocusOut(event);
}

void QxTextBox::mousePressEvent(QMouseEvent *event)
{
    // The flag is read and cleared before the base press, so only the first left press after a
    // mouse focus selects all; the base places the caret and selectAll then overrides it.
    const bool selectAllNow = m_clickedIn && event->button() == Qt::LeftButton;
    m_clickedIn = false;
    QLineEdit::mousePressEvent(event);
    if (selectAllNow) {
        selectAll();
        m_selectingAll = true;
    }
}

void QxTextBox::mouseMoveEvent(QMouseEvent *event)
{
    // A drag during the click that brought the focus keeps the whole text selected.
    if (m_selectingAll) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void QxTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The left release ends the drag suppression set by the select-all press.
    if (event->button() == Qt::LeftButton)
        m_selectingAll = false;
    // A middle click pastes the selection clipboard through the owner's filter where the platform
    // has one; accepting it keeps the line edit from pasting that text unfiltered, even in a
    // read-only box.
    if (m_owner && event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly())
            m_owner->boxPaste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    // boxClicked emits Click unless this release follows a double click.
    if (m_owner && event->button() == Qt::LeftButton)
        m_owner->boxClicked();
}

void QxTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    // boxDoubleClicked marks the double click so the release that follows raises no Click.
    if (m_owner && event->button() == Qt::LeftButton)
        m_owner->boxDoubleClicked();
}

void QxTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu's paste action is found by object name or by its Paste shortcut, cut from its own
    // slot and reconnected to boxPaste.
    QMenu *menu = createStandardContextMenu();
    if (m_owner) {
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (action->objectName() == QLatin1String("edit-paste") ||
                action->shortcut() == QKeySequence(QKeySequence::Paste)) {
                // The menu's paste goes through the same filter as Ctrl+V.
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] {
                    if (m_owner)
                        m_owner->boxPaste(QGuiApplication::clipboard()->text());
                });
            }
        }
    }
    // popup does not block, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
