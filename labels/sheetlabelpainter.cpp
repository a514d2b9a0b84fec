/*
 * Draws one sheet label, its text rows and Code 128 bars, from millimetre positions turned into
 * device dots. DrawLabel derives the bar height and row places from the layout code and prints the
 * rows through printRow, fitRow and fitText. It then hands the module string to DrawBars, which
 * lays out the runs with SheetBars and fills each one with DrawBox. Text is measured against the
 * painter's device, so measured widths match the drawn ones.
 */
#include "sheetlabelpainter.h"

#include "code128.h"
#include "fonts.h"
#include "sheetbars.h"
#include "units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

const QString kLabelFont = QStringLiteral("굴림체");

QFont labelFont(const QString &name, double size, bool bold = false, bool italic = false,
                bool underline = false, bool strikeOut = false)
{
    QFont font(name);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

// QBColor's palette as &HBBGGRR.
constexpr quint32 kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

} // namespace

SheetLabelPainter::SheetLabelPainter(QPainter *painter)
    : m_painter(painter), m_dotsPerMm(painter->device()->logicalDpiX() / Units::MmPerInch)
{
}

double SheetLabelPainter::textHeight() const
{
    // The font is rebuilt for each measurement, with the label font at kFontSize.
    return QFontMetricsF(labelFont(kLabelFont, kFontSize), m_painter->device()).height() / m_dotsPerMm;
}

double SheetLabelPainter::textWidth(const QString &text) const
{
    return QFontMetricsF(labelFont(kLabelFont, kFontSize), m_painter->device()).horizontalAdvance(text) /
           m_dotsPerMm;
}

// A text that fits is returned as it is. Otherwise the prefix grows while it stays within
// maxWidth, and "" comes back when even the first character is too wide.
QString SheetLabelPainter::fitText(const QString &text, double maxWidth,
                                   const std::function<double(const QString &)> &width)
{
    if (width(text) <= maxWidth)
        return text;
    QString fitted;
    for (int i = 0; i < text.size();) {
        // A high surrogate with a unit after it is taken together with that unit, so a pair is
        // never cut; a high surrogate at the very end is taken alone.
        const int step = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString longer = text.left(i + step);
        if (width(longer) > maxWidth)
            break;
        fitted = longer;
        i += step;
    }
    return fitted;
}

std::array<QString, 2> SheetLabelPainter::fitRow(const QString &left, const QString &right, double w) const
{
    const auto width = [this](const QString &t) { return textWidth(t); };
    const QString r = fitText(Fonts::wonSignForDisplay(right), w, width);
    // Example: w 30 mm and a right text 8 mm wide leave 30 - 8 - 1 = 21 mm for the left text. An
    // empty right text leaves the whole width.
    const double room = r.isEmpty() ? w : w - textWidth(r) - kRowGapMm;
    // No room left at all drops the left text.
    const QString l = room > 0 ? fitText(Fonts::wonSignForDisplay(left), room, width) : QString();
    return {l, r};
}

void SheetLabelPainter::printRow(double x, double y, double w, const QString &left, const QString &right)
{
    const auto row = fitRow(left, right, w);
    if (!row[0].isEmpty())
        PrintTextAt(x, y, row[0], kFontSize, false, false, false, false, kLabelFont);
    if (!row[1].isEmpty())
        PrintTextAt(x + w - textWidth(row[1]), y, row[1], kFontSize, false, false, false, false, kLabelFont);
}

SheetLabelPainter::Bars SheetLabelPainter::DrawLabel(double x, double y, double w, double l,
                                                     const QString &barcode, int layoutCode,
                                                     const std::array<QString, 4> &texts)
{
    // An empty module string means the barcode cannot be encoded; the text rows are still printed.
    const QString modules = EncodeCode128(barcode);
    const double th = textHeight();

    // A text row takes 1.3 text heights. Layouts 3 and 5 have one row, and 2, 4 and 6 have two.
    // Any other code gives the bars the whole label and prints no text. Example: l 20 and th 3
    // give layout 3 bars 16.1 mm high from y + 3.9.
    double barHeight = l;
    if (layoutCode == 3 || layoutCode == 5)
        barHeight = l - 1.3 * th;
    else if (layoutCode == 2 || layoutCode == 4 || layoutCode == 6)
        barHeight = l - 2.6 * th;

    double barTop = y;
    switch (layoutCode) {
    case 2:
        printRow(x, y, w, texts[0], texts[1]);
        printRow(x, y + 1.3 * th, w, texts[2], texts[3]);
        barTop = y + 2.6 * th;
        break;
    case 3:
        printRow(x, y, w, texts[0], texts[1]);
        barTop = y + 1.3 * th;
        break;
    case 4:
        printRow(x, y, w, texts[0], texts[1]);
        barTop = y + 1.3 * th;
        // The lower row starts 0.3 text heights below the bars.
        printRow(x, barTop + barHeight + 0.3 * th, w, texts[2], texts[3]);
        break;
    case 5:
        printRow(x, y + barHeight + 0.3 * th, w, texts[0], texts[1]);
        break;
    case 6:
        printRow(x, y + barHeight + 0.3 * th, w, texts[0], texts[1]);
        printRow(x, y + barHeight + 1.6 * th, w, texts[2], texts[3]);
        break;
    default:
        break;
    }

    if (modules.isEmpty())
        return Bars::NotEncodable;
    return DrawBars(x, barTop, w, barHeight, modules);
}

SheetLabelPainter::Bars SheetLabelPainter::DrawBars(double x, double y, double w, double barHeight,
                                                    const QString &modules)
{
    const SheetBars bars = SheetBars::layout(modules, x, w, m_dotsPerMm);
    // Stretched is reported even when the module is also narrow.
    const Bars drawn = bars.stretched ? Bars::Stretched : bars.narrow() ? Bars::Narrow : Bars::Drawn;
    if (barHeight <= 0) // text rows taller than the label leave no room for bars
        return drawn;
    // Run edges are whole dots already; DrawBox rounds the top and bottom to dots too.
    for (const SheetBars::Run &run : bars.runs)
        DrawBox(run.start / m_dotsPerMm, y, run.width / m_dotsPerMm, barHeight, 0);
    return drawn;
}

void SheetLabelPainter::DrawBox(double x, double y, double w, double h, int paletteColour)
{
    // Each edge is rounded on its own rather than the width, so boxes that share an edge meet
    // without a gap or overlap.
    const int left = static_cast<int>(std::lround(x * m_dotsPerMm));
    const int top = static_cast<int>(std::lround(y * m_dotsPerMm));
    const int right = static_cast<int>(std::lround((x + w) * m_dotsPerMm));
    const int bottom = static_cast<int>(std::lround((y + h) * m_dotsPerMm));
    // A colour index outside 0 to 15 falls back to index 0.
    const quint32 colour = kPalette[paletteColour >= 0 && paletteColour < 16 ? paletteColour : 0];
    m_painter->fillRect(QRect(left, top, right - left, bottom - top), Units::bgrColor(colour));
}

void SheetLabelPainter::PrintTextAt(double x, double y, const QString &text, double size, bool bold,
                                    bool italic, bool underline, bool strikeOut, const QString &fontName)
{
    const QFont font = labelFont(fontName, size, bold, italic, underline, strikeOut);
    m_painter->setFont(font);
    m_painter->setPen(Qt::black);
    const QFontMetricsF metrics(font, m_painter->device());
    // drawText places the baseline, so the ascent is added to put the text's top at y.
    m_painter->drawText(QPointF(x * m_dotsPerMm, y * m_dotsPerMm + metrics.ascent()), text);
}
