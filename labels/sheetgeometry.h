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

// Where the labels of a sheet lie, in millimetres from the printable area's top left corner.
struct SheetGeometry
{
    double labelWidth = 0;
    double labelLength = 0;
    double horizontalGap = 0;
    double verticalGap = 0;
    int across = 0;  // labels in a row
    int perPage = 0; // labels on a page
    double top = 0;
    double left = 0;

    // The two fixed sheets (codes 1 and 2) shifted by the stored margin offsets. False for
    // any other code.
    static bool preset(int sheetCode, double topOffset, double leftOffset, SheetGeometry *out);

    // Why the geometry cannot be printed with this start position (counted from 1), in
    // words for the user; "" when it can.
    QString problem(int startPosition) const;

    // Why not even the first label of a page lies whole on the paper; "" when it does.
    // Margins beyond the paper would otherwise print empty pages.
    QString paperProblem(const SheetPaper &paper) const;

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
