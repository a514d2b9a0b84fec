#include "leavingfocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace QxControls {

namespace {

class LeavingReporter : public QObject
{
public:
    explicit LeavingReporter(QWidget *control) : QObject(control), m_control(control)
    {
        const QList<QWidget *> parts = control->findChildren<QWidget *>();
        for (QWidget *part : parts)
            part->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        auto *part = qobject_cast<QWidget *>(watched);
        // A part with a focus proxy is a control of its own inside this one: only what really
        // had the focus counts, or this control would hear its leaving twice.
        if (!part || part->focusProxy())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        QWidget *now = QApplication::focusWidget();
        if (now && (now == m_control || m_control->isAncestorOf(now)))
            return false;
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(m_control, &out);
        return false;
    }

private:
    QWidget *m_control;
};

} // namespace

void reportLeaving(QWidget *control)
{
    new LeavingReporter(control);
}

} // namespace QxControls
