#pragma once

#include "sheetgeometry.h"

#include <QList>
#include <QString>

#include <array>

class FpSpread;

// What the caller asks the sheet printer for: which columns of the buffer grid hold what.
struct SheetRequest
{
    int barcodeColumn = 3;
    int startPosition = 1; // on the first page, counted from 1
    int copiesColumn = 5;  // -1: one copy of each row
    QString nameHeader = QStringLiteral("상품명");
    QString barcodeHeader = QStringLiteral("바코드");
    QString priceHeader = QStringLiteral("금액");
    QString extraHeader; // its column's trimmed text follows the name in brackets; "" for none
    double priceFactor = 1.0;
    QString otherHeader = QStringLiteral("기타");
};

// A product named in the report after a run.
struct SheetProduct
{
    int row = 0;
    QString name;
    QString barcode;
};

struct SheetPlacedLabel
{
    int row = 0;         // grid row
    int page = 0;        // from 0
    int position = 0;    // on its page, from 0
    double x = 0, y = 0; // top left corner, millimetres
    QString barcode;
    QString name;                 // for the report
    std::array<QString, 4> texts; // slot texts as stored ("\" before a price)
};

// One row of the buffer grid as the sheet prints it.
struct SheetRow
{
    int row = 0;
    QString name; // for the report
    QString barcode;
    int copies = 0;
    std::array<QString, 4> texts;
};

// Which label lands where on which page, worked out before anything is drawn.
struct SheetPlan
{
    QString refusal; // why nothing may be printed; "" when the plan can be printed
    SheetGeometry geometry;
    int layoutCode = 3;
    QList<SheetPlacedLabel> labels;
    int pageCount = 0;
    QList<SheetProduct> noBarcode;    // chosen rows without a barcode number: nothing printed
    QList<SheetProduct> notEncodable; // printed without bars: code set B cannot hold the number
};

struct SlotLayout;

// Reads the sheet settings (writing the first-use defaults) and the rows 1 to MaxRows - 1 of
// the grid, and lays the labels out.
SheetPlan PlanBarcodeSheet(const FpSpread &grid, const SheetRequest &request);

// The rows 1 to MaxRows - 1 of the grid with their copies and slot texts.
QList<SheetRow> readSheetRows(const FpSpread &grid, const SheetRequest &request,
                              const SlotLayout &slotLayout);

// Lays rows out on sheets of a geometry, from a start position counted from 1. Rows with no
// copies take no position; rows without a barcode number take none either and are reported.
SheetPlan layOutSheet(const QList<SheetRow> &rows, const SheetGeometry &geometry, int layoutCode,
                      int startPosition);
