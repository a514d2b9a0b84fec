#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

// The program's units: twips (15 to the pixel at a fixed 96 dpi), printer dots (8 to the
// millimetre on the thermal printer), points, and colours as &HBBGGRR numbers.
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

// Millimetres in thermal printer dots, not cut to whole dots: positions are added up before
// they are written.
constexpr double thermalDots(double mm)
{
    return mm * ThermalDotsPerMm;
}

// Points (1/72 inch) on the fixed 96-dpi screen.
constexpr double PxPerInch = 96.0;
constexpr double PointsPerInch = 72.0;
constexpr double pointsToPx(double points)
{
    return points * PxPerInch / PointsPerInch;
}
constexpr double pxToPoints(double px)
{
    return px * PointsPerInch / PxPerInch;
}

constexpr double MmPerInch = 25.4;
constexpr int TwipsPerInch = 1440;

// &H00BBGGRR -> QColor, or a system colour of the application's palette when the high bit is
// set (&H80000005 window background, &H80000008 window text, ...).
QColor bgrColor(quint32 bgr);
// QColor -> &H00BBGGRR.
quint32 bgrValue(const QColor &color);

} // namespace Units
