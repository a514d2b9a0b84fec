/*
 * Draws a one-pixel grey rectangle on its own edge and takes neither mouse input nor focus, so
 * clicks reach the widgets beneath.
 */
#include "dateframe.h"

#include "units.h"

#include <QPainter>

DateFrame::DateFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RectRound"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void DateFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Units::bgrColor(0x00808080u));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
