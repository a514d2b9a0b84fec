/*
 * Gives Qx controls the host font and their own enabled setting, read from or written to the
 * wrapper parent when the control is wrapped.
 */
#include "qxcontrol.h"

#include <QApplication>

QxControl::QxControl(QWidget *parent) : QWidget(parent) {}

QFont hostFont(const QWidget *control)
{
    const QWidget *host = control->parentWidget();
    return host ? host->font() : QApplication::font();
}

QFont QxControl::ambientFont() const
{
    return hostFont(m_wrapped && parentWidget() ? parentWidget() : this);
}

bool QxControl::ownEnabled() const
{
    const QWidget *self = m_wrapped && parentWidget() ? parentWidget() : this;
    // Qt sets WA_ForceDisabled only on an explicit setEnabled(false), never because an ancestor is
    // disabled.
    return !self->testAttribute(Qt::WA_ForceDisabled);
}

void QxControl::setOwnEnabled(bool on)
{
    QWidget *self = m_wrapped && parentWidget() ? parentWidget() : this;
    self->setEnabled(on);
}
