/*
 * Judges focus changes by the event's reason and remembers in m_skippedOut whether the last
 * focus-out was skipped, so the matching focus-in can be skipped too.
 */
#include "focusreasonfilter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMessageBox>
#include <QWidget>

const char *FocusReasonFilter::ownedDialogProperty()
{
    return "qxOwnedDialog";
}

bool FocusReasonFilter::transientWindowActive()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && (qobject_cast<QMessageBox *>(modal) || modal->property(ownedDialogProperty()).toBool()))
        return true;
    QWidget *active = QApplication::activeWindow();
    if (active && (qobject_cast<QMessageBox *>(active) || active->property(ownedDialogProperty()).toBool()))
        return true;
    return false;
}

bool FocusReasonFilter::acceptFocusOut(const QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    bool skip = false;
    if (reason == Qt::PopupFocusReason)
        skip = true;
    else if (reason == Qt::ActiveWindowFocusReason)
        skip = transientWindowActive() || QApplication::activeWindow() == nullptr;
    m_skippedOut = skip;
    return !skip;
}

bool FocusReasonFilter::acceptFocusIn(const QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (m_skippedOut && (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)) {
        m_skippedOut = false;
        return false;
    }
    // Any other focus-in clears the flag, so a stale skip never swallows a later real move.
    m_skippedOut = false;
    return true;
}
