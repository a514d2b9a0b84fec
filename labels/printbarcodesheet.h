#pragma once

#include "sheetplan.h"
#include "sheetprintresult.h"

#include <QString>

#include <functional>

class FpSpread;
class QPrinter;

// Prints the rows 1 to MaxRows - 1 of a buffer grid as labels on a sheet, in millimetres on
// the printer (the default printer when none is given). The labels are worked out and drawn a
// page at a time; a run that takes more than a moment shows its pages in a window from which
// the user can cancel it. No message is shown: the result says what happened, and the caller
// tells the user.
SheetPrintResult PrintBarcodeSheet(FpSpread *grid, int barcodeColumn, int startPosition, int copiesColumn,
                                   const QString &nameHeader, const QString &barcodeHeader,
                                   const QString &priceHeader, const QString &extraHeader, QPrinter *printer,
                                   double priceFactor, const QString &otherHeader);

// Told after each page that another page follows: pages done, and of the whole run. False
// stops the run there; the pages done go to the printer.
using SheetPageDone = std::function<bool(qint64 done, qint64 total)>;

// The paper the printer prints on, with the corner its label positions count from.
SheetPaper sheetPaperOf(const QPrinter &printer);

// Draws a run on the printer, one page at a time. A run any of whose labels lies off the
// paper is refused before anything goes to the printer.
SheetPrintResult printSheetRun(const SheetRun &run, QPrinter *printer, const SheetPageDone &pageDone = {});
