#include "qxcontrol.h"

#include <QApplication>

QxControl::QxControl(QWidget *parent) : QWidget(parent) {}

QFont QxControl::ambientFont() const
{
    const QWidget *host = parentWidget();
    if (host && m_wrapped)
        host = host->parentWidget();
    return host ? host->font() : QApplication::font();
}

bool QxControl::ownEnabled() const
{
    const QWidget *self = m_wrapped && parentWidget() ? parentWidget() : this;
    return !self->testAttribute(Qt::WA_ForceDisabled);
}

void QxControl::setOwnEnabled(bool on)
{
    QWidget *self = m_wrapped && parentWidget() ? parentWidget() : this;
    self->setEnabled(on);
}
