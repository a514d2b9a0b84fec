#include "calendarleaf.h"

#include <QFont>
#include <QPainter>

namespace CalendarLeaf {

QPixmap pixmap()
{
    QPixmap pm(15, 17);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // The leaf: white paper with a grey edge, a green band on top.
    p.fillRect(QRect(0, 2, 15, 15), QColor(0x80, 0x80, 0x80));
    p.fillRect(QRect(1, 3, 13, 13), Qt::white);
    p.fillRect(QRect(1, 3, 13, 4), QColor(0x00, 0xA0, 0x40));
    // Two binder rings over the band.
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(3, 0, 2, 4));
    p.drawRect(QRect(10, 0, 2, 4));
    // The month character.
    QFont f(QStringLiteral("굴림"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xE0, 0x00, 0x00));
    p.drawText(QRect(1, 7, 13, 9), Qt::AlignCenter, QStringLiteral("月"));
    return pm;
}

QIcon icon()
{
    return QIcon(pixmap());
}

} // namespace CalendarLeaf
