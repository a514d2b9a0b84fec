#pragma once

#include <QString>

#include <array>
#include <functional>

class QPainter;

// Draws sheet labels on a painter whose device counts in dots from the printable area's top
// left corner (a QPrinter, or an image in tests). Every position and size is in millimetres.
class SheetLabelPainter
{
public:
    enum class Bars
    {
        Drawn,
        NotEncodable,
        Stretched, // no room for quiet zones: spread across the label
        Narrow,    // drawn, but with modules narrower than ordinary scanners read
    };

    explicit SheetLabelPainter(QPainter *painter);

    double dotsPerMm() const { return m_dotsPerMm; }
    // Height of the label text "0" in millimetres.
    double textHeight() const;

    // One label with its top left corner at (x, y), w wide and l long.
    Bars DrawLabel(double x, double y, double w, double l, const QString &barcode, int layoutCode,
                   const std::array<QString, 4> &texts);
    // Drawn, Stretched (no room for quiet zones) or Narrow.
    Bars DrawBars(double x, double y, double w, double barHeight, const QString &modules);
    // A filled box in a colour of the classic 16-colour palette (0 black, 15 bright white).
    void DrawBox(double x, double y, double w, double h, int paletteColour);
    // A text with its top at y.
    void PrintTextAt(double x, double y, const QString &text, double size, bool bold, bool italic,
                     bool underline, bool strikeOut, const QString &fontName);

    // The longest prefix of text no wider than maxWidth; never splits a character.
    static QString fitText(const QString &text, double maxWidth,
                           const std::function<double(const QString &)> &width);
    // The two texts of a row as drawn (won sign shown for "\"), cut to the label width w: the
    // right text first, then the left text so that it ends a small gap before the right one.
    std::array<QString, 2> fitRow(const QString &left, const QString &right, double w) const;
    // Width in millimetres of a text in the label font.
    double textWidth(const QString &text) const;

    static constexpr double kRowGapMm = 1.0;
    static constexpr double kFontSize = 8;

private:
    void printRow(double x, double y, double w, const QString &left, const QString &right);

    QPainter *m_painter;
    double m_dotsPerMm;
};
