#include "maskeddatebox.h"

#include "controlcolor.h"
#include "dateboxrules.h"
#include "datetext.h"
#include "units.h"

#include <QKeyEvent>

MaskedDateBox::MaskedDateBox(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("0000-00-00;_"));
    setText(QString());
    // Dropped text would skip the key rules.
    setAcceptDrops(false);
    setBackground(m_background);
}

bool MaskedDateBox::isEmptyMask() const
{
    return displayText() == DateText::emptyMask();
}

bool MaskedDateBox::holdsDate() const
{
    return DateText::isDate(displayText());
}

void MaskedDateBox::putText(const QString &text)
{
    // The mask would turn an unpadded "2024-3-5" into "2024-3_-5_".
    setText(DateText::forBox(text));
}

void MaskedDateBox::setBackground(quint32 color)
{
    m_background = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Units::bgrColor(color));
    setPalette(pal);
}

void MaskedDateBox::keyPressEvent(QKeyEvent *event)
{
    if (m_rules && m_rules->boxKeyPress(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedDateBox::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (m_rules)
        m_rules->boxKeyRelease(event);
}

void MaskedDateBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_rules)
        m_rules->boxFocusIn(event);
}

void MaskedDateBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_rules)
        m_rules->boxFocusOut(event);
}
