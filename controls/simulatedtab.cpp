/*
 * Queues a Tab or Shift+Tab press on the application, so it runs after the current handler
 * returns. The press goes to the focus widget at that time, or to the origin if none has focus.
 * The release goes to whichever widget holds the focus after the press.
 */
#include "simulatedtab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace SimulatedTab {

void send(QWidget *from, bool backward)
{
    // The QPointer becomes null if the origin is destroyed before the queued call runs.
    QPointer<QWidget> origin(from);
    QMetaObject::invokeMethod(
        qApp,
        [origin, backward] {
            QWidget *target = QApplication::focusWidget();
            if (!target)
                target = origin.data();
            if (!target)
                return;
            const int key = backward ? Qt::Key_Backtab : Qt::Key_Tab;
            const Qt::KeyboardModifiers mods = backward ? Qt::ShiftModifier : Qt::NoModifier;
            QKeyEvent press(QEvent::KeyPress, key, mods);
            QCoreApplication::sendEvent(target, &press);
            QWidget *now = QApplication::focusWidget();
            if (now) {
                QKeyEvent release(QEvent::KeyRelease, key, mods);
                QCoreApplication::sendEvent(now, &release);
            }
        },
        Qt::QueuedConnection);
}

} // namespace SimulatedTab
