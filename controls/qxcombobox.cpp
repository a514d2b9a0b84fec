/*
 * Wraps QComboBox for QxCombo: it passes key, focus and double-click events to the owning control
 * and resizes the drop-down after Qt has opened it. Keys typed while the list is open go to the
 * list view, not the box. An event filter on the view therefore hands them to the owner's
 * boxKeyPress with true, while the box's own key handler passes false. Every forward checks
 * m_owner first, so once detachOwner has cleared it, no event reaches the owner.
 */
#include "qxcombobox.h"

#include "qxcombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>

QxComboBox::QxComboBox(QxCombo *owner) : QComboBox(owner), m_owner(owner)
{
    // Installed after the popup's own filter, so it sees the open list's keys first.
    view()->installEventFilter(this);
}

void QxComboBox::showPopup()
{
    // Qt places and shows the popup first, and the code below reads and overwrites the geometry it
    // chose, so this call must stay first.
    QComboBox::showPopup();
    QWidget *popup = view()->window();
    // Nothing is resized unless the view sits in a separate top-level popup window.
    if (!popup || popup == window())
        return;
    QRect g = popup->geometry();
    if (m_droppedWidth > 0)
        g.setWidth(qMax(width(), m_droppedWidth));
    if (m_listWindowHeight > 0)
        g.setHeight(qMax(1, m_listWindowHeight - height()));
    popup->setGeometry(g);
}

bool QxComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (m_owner && watched == view()) {
        if (event->type() == QEvent::ShortcutOverride && m_owner->AutoTab()) {
            // The popup commits Enter on the override already; claim the keys that move the
            // focus so they arrive as key presses.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left ||
                key == Qt::Key_Right) {
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            // true swallows the press so the open list does not also act on it; false lets the
            // base filter run.
            if (m_owner->boxKeyPress(static_cast<QKeyEvent *>(event), true))
                return true;
        } else if (event->type() == QEvent::KeyRelease) {
            // Releases are reported to the owner but never consumed.
            m_owner->boxKeyRelease(static_cast<QKeyEvent *>(event));
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void QxComboBox::keyPressEvent(QKeyEvent *event)
{
    // false marks a press on the closed box; a press the owner handles never reaches the base
    // class.
    if (m_owner && m_owner->boxKeyPress(event, false)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void QxComboBox::keyReleaseEvent(QKeyEvent *event)
{
    QComboBox::keyReleaseEvent(event);
    if (m_owner)
        m_owner->boxKeyRelease(event);
}

void QxComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (m_owner)
        m_owner->boxFocusIn(event);
}

void QxComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (m_owner)
        m_owner->boxFocusOut(event);
}

void QxComboBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QComboBox::mouseDoubleClickEvent(event);
    if (m_owner)
        emit m_owner->DblClick();
}
