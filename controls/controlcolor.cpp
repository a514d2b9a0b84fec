/*
 * Turns a stored colour value into a QColor. A value with the high bit clear is a plain colour
 * whose low 24 bits go to Units::vbColor. A value with the high bit set names a system colour by
 * its low byte, which picks a role from the application's current palette.
 */
#include "controlcolor.h"

#include "units.h"

#include <QApplication>
#include <QPalette>

namespace ControlColor {

QColor toQColor(quint32 value)
{
    // The top byte is dropped: 0x00FFFFFF reaches vbColor as 0xFFFFFF.
    if (!(value & 0x80000000u))
        return Units::vbColor(value & 0x00FFFFFFu);
    const QPalette pal = QApplication::palette();
    switch (value & 0xFFu) {
    case 5:
        return pal.color(QPalette::Base); // window background
    case 8:
        return pal.color(QPalette::Text); // window text
    case 15:
        return pal.color(QPalette::Button); // button face
    case 18:
        return pal.color(QPalette::ButtonText); // button text
    case 13:
        return pal.color(QPalette::Highlight); // selected item
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 16:
        return pal.color(QPalette::Dark); // button shadow
    case 17:
        return pal.color(QPalette::PlaceholderText); // greyed text
    case 20:
        return pal.color(QPalette::Light); // button highlight
    case 24:
        return pal.color(QPalette::ToolTipBase);
    case 23:
        return pal.color(QPalette::ToolTipText);
    // Any low byte not listed, such as 1 from 0x80000001, gives the Window role.
    default:
        return pal.color(QPalette::Window);
    }
}

} // namespace ControlColor
