/*
 * Exposes the radio button's palette colours as BGR numbers converted by Units, so forms can set
 * them like the other controls.
 */
#include "ssoption.h"

#include "units.h"

SSOption::SSOption(QWidget *parent) : SSOption(QString(), parent) {}

SSOption::SSOption(const QString &caption, QWidget *parent) : QRadioButton(caption, parent) {}

quint32 SSOption::BackColor() const
{
    return Units::bgrValue(palette().color(QPalette::Window));
}

void SSOption::setBackColor(quint32 bgr)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Units::bgrColor(bgr));
    setPalette(pal);
    // Without auto-fill the widget does not paint its Window colour, so the new back colour would
    // not show.
    setAutoFillBackground(true);
}

quint32 SSOption::ForeColor() const
{
    return Units::bgrValue(palette().color(QPalette::WindowText));
}

void SSOption::setForeColor(quint32 bgr)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, Units::bgrColor(bgr));
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Units::bgrColor(bgr));
    setPalette(pal);
}
