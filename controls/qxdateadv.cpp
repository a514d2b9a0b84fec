/*
 * Framed date box that writes AutoTab last and lays its parts out in one rectangle of its twips
 * size.
 */
#include "qxdateadv.h"

#include "units.h"

QxDateAdv::QxDateAdv(QWidget *parent) : QxDate(parent, true)
{
    m_autoTabLast = true;
    resize(Units::twipsSize(DesignWidth, DesignHeight));
    UserControl_Resize();
}

void QxDateAdv::UserControl_Resize()
{
    m_parts.placeFramed(QRect(0, 0, Units::pxToTwips(width()), Units::pxToTwips(height())));
}
