#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

// The paper a sheet prints on, in millimetres: its size, and the corner of the printable area
// on it, from which the label positions count. A4 by default, the size of the preset sheets.
struct SheetPaper
{
    QSizeF size{210, 297};
    QPointF origin;
};

// How the labels of a page lie against the paper, top to bottom and left to right.
struct SheetFit
{
    bool topFits = true;  // every label lies whole on the paper from top to bottom
    bool leftFits = true; // and from left to right
    // Some top (left) margin offset would put them all on the paper.
    bool topCanFit = true;
    bool leftCanFit = true;
    QString problem; // in words for the user; "" when the labels fit

    bool fits() const { return topFits && leftFits; }
};

// Where the labels of a sheet lie, in millimetres from the printable area's top left corner.
struct SheetGeometry
{
    double labelWidth = 0;
    double labelLength = 0;
    double horizontalGap = 0;
    double verticalGap = 0;
    int across = 0;  // labels in a row
    int perPage = 0; // labels on a page
    double top = 0;  // the sheet's own margins
    double left = 0;
    double topOffset = 0; // the stored margin offsets, which shift the sheet
    double leftOffset = 0;

    // The two fixed sheets (codes 1 and 2) shifted by the stored margin offsets. False for
    // any other code.
    static bool preset(int sheetCode, double topOffset, double leftOffset, SheetGeometry *out);

    // Why the geometry cannot be printed with this start position (counted from 1), in
    // words for the user; "" when it can.
    QString problem(int startPosition) const;

    // Whether the labels in the slots firstSlot to lastSlot of a page (counted from 0) lie
    // whole on the paper. The problem names the margin offsets as stored and the range that
    // would fit. Margins beyond the paper would otherwise print labels that are not there.
    SheetFit fitOnPaper(const SheetPaper &paper, int firstSlot, int lastSlot) const;
    // The same for every slot of a page.
    SheetFit fitOnPaper(const SheetPaper &paper) const { return fitOnPaper(paper, 0, perPage - 1); }

    // Top left corner of a position on a page, counted from 0.
    double xOf(int position) const;
    double yOf(int position) const;
};

// The names under which the fixed sheets are offered.
namespace SheetNames {
QString sheet1();
QString sheet2();
QString custom();
} // namespace SheetNames
