#pragma once

#include "sheetplan.h"
#include "sheetprintresult.h"

#include <QString>

class FpSpread;
class QPrinter;

// Prints the rows 1 to MaxRows - 1 of a buffer grid as labels on a sheet, in millimetres on
// the printer (the default printer when none is given). Nothing is shown to the user: the
// result says what happened, and the caller tells the user.
SheetPrintResult PrintBarcodeSheet(FpSpread *grid, int barcodeColumn, int startPosition, int copiesColumn,
                                   const QString &nameHeader, const QString &barcodeHeader,
                                   const QString &priceHeader, const QString &extraHeader, QPrinter *printer,
                                   double priceFactor, const QString &otherHeader);

// Draws a worked-out plan on the printer.
SheetPrintResult printSheetPlan(const SheetPlan &plan, QPrinter *printer);
