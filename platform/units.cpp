/*
 * Converts the program's stored measures and colours into Qt values: twip rectangles and sizes
 * become screen pixels through twipsToPx, and &HBBGGRR numbers become QColor and back, with
 * flagged numbers read from the application palette.
 */
#include "units.h"

#include <QApplication>
#include <QPalette>

namespace Units {

// Each of the four values is rounded on its own, so edges can drift: left 8 and width 8 give x 1
// and width 1, a right edge at pixel 2, though twipsToPx(16) is 1.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

QSize twipsSize(int width, int height)
{
    return QSize(twipsToPx(width), twipsToPx(height));
}

namespace {

QColor systemColor(quint32 index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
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
    // Any index not listed above, 0 included, falls back to the window colour.
    default:
        return pal.color(QPalette::Window);
    }
}

} // namespace

QColor bgrColor(quint32 bgr)
{
    // Only the low byte picks the system colour, so 0x80000105 reads as index 5.
    if (bgr & 0x80000000u)
        return systemColor(bgr & 0xFFu);
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Alpha is dropped and the high bit is never set, so a system colour comes back as its current
// palette RGB, not as its flagged number.
quint32 bgrValue(const QColor &color)
{
    return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
           (static_cast<quint32>(color.blue()) << 16);
}

} // namespace Units
