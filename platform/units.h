#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

// Units of the original: twips (15 to the pixel at a fixed 96 dpi), printer dots (8 to the
// millimetre on the thermal printer) and colours as &HBBGGRR numbers.
namespace Units {

constexpr int TwipsPerPixel = 15;
constexpr int ThermalDotsPerMm = 8;

constexpr int twipsToPx(int twips)
{
    return (twips + (twips >= 0 ? 7 : -7)) / TwipsPerPixel;
}
constexpr int pxToTwips(int px)
{
    return px * TwipsPerPixel;
}
QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);

constexpr int mmToThermalDots(double mm)
{
    return static_cast<int>(mm * ThermalDotsPerMm);
}

constexpr double MmPerInch = 25.4;
constexpr double inchToMm(double inch)
{
    return inch * MmPerInch;
}
constexpr double mmToInch(double mm)
{
    return mm / MmPerInch;
}
constexpr int TwipsPerInch = 1440;

// &HBBGGRR -> QColor and back.
QColor vbColor(quint32 bgr);
quint32 toVbColor(const QColor &color);

} // namespace Units
