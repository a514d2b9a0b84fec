#pragma once

#include "barcodesettings.h"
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

// A run ready to print: the rows that give labels, and how many labels and pages they make.
// Where each label lands is worked out a page at a time (SheetPager), so that a run of any
// size holds the labels of one page only.
struct SheetRun
{
    QString refusal; // why nothing may be printed; "" when the run can be printed
    SheetGeometry geometry;
    int layoutCode = 3;
    int startPosition = 1;
    QList<SheetRow> rows;             // rows with copies and a barcode number, in grid order
    QList<SheetProduct> noBarcode;    // chosen rows without a barcode number: nothing printed
    QList<SheetProduct> notEncodable; // printed without bars: code set B cannot hold the number
    qint64 labelCount = 0;
    qint64 pageCount = 0;

    // Whether every label the run places lies whole on the paper: from the start position
    // through the last slot it uses on the first page, and every slot of a later page.
    SheetFit fitOnPaper(const SheetPaper &paper) const;
};

// Hands out the labels of a run one page after the other.
class SheetPager
{
public:
    explicit SheetPager(const SheetRun &run);
    // The labels of the next page, in drawing order; false when no label is left, so that a
    // full last page is never followed by an empty one.
    bool nextPage(QList<SheetPlacedLabel> *labels);
    qint64 pagesDone() const { return m_page; }

private:
    const SheetRun &m_run;
    qsizetype m_row = 0;
    int m_copiesLeft = 0; // of m_run.rows[m_row]
    qint64 m_page = 0;
};

// A whole run laid out at once, every label held: for short runs and for checking the layout.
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

// The sheet the settings choose: the custom sheet, or a preset moved by the margins. False for
// a sheet code that names no sheet.
bool sheetGeometryOf(const BarcodeSettings::SheetPrinter &settings, SheetGeometry *geometry);

// Reads the sheet settings (writing the first-use defaults) and the rows 1 to MaxRows - 1 of
// the grid, and counts the labels and pages of the run.
SheetRun PrepareBarcodeSheet(const FpSpread &grid, const SheetRequest &request);

// The same, with every label laid out.
SheetPlan PlanBarcodeSheet(const FpSpread &grid, const SheetRequest &request);

// The rows 1 to MaxRows - 1 of the grid with their copies and slot texts.
QList<SheetRow> readSheetRows(const FpSpread &grid, const SheetRequest &request,
                              const SlotLayout &slotLayout);

// A run of rows on sheets of a geometry, from a start position counted from 1. Rows with no
// copies take no position; rows without a barcode number take none either and are reported.
SheetRun prepareSheetRun(const QList<SheetRow> &rows, const SheetGeometry &geometry, int layoutCode,
                         int startPosition);

// Every label of a run.
SheetPlan layOutSheet(const SheetRun &run);
SheetPlan layOutSheet(const QList<SheetRow> &rows, const SheetGeometry &geometry, int layoutCode,
                      int startPosition);
