#pragma once

#include "fpspread.h"

// The grid's spreadsheet export: an .xlsx file of one sheet written with libxlsxwriter.
//
// Every data row up to the last one holding data and every column up to MaxCols go out, with
// the columns' widths, hidden columns and rows hidden, and each cell's bold and alignment.
// A cell becomes a number only when it is a number cell holding a plain number that a
// spreadsheet keeps exactly (at most 15 significant digits); every other cell is a string,
// never a formula, so "0000000001" keeps its zeros and "=1+1" stays text. A string reads back
// as it was: a character the sheet's XML cannot hold (NUL and the other control characters but
// tab and line feed, U+FFFE, U+FFFF, a surrogate without its pair) goes out as the format's
// _xHHHH_ escape, and a literal "_xHHHH_" in the text keeps its underscore as "_x005F_".
//
// The file is written under a temporary name beside it and renamed over it at the end, so a
// failed export leaves no half-written file (and an existing file of that name untouched).
// Before the rename the file is read back (XlsxReadBack): the library puts the sheet together
// in its temporary folder without checking those writes, so only a file that holds every row
// and cell counts as written.
// The log file gets a short UTF-8 text: what was written, or why not.
//
// A grid of more than 16,384 columns or 1,048,576 rows (caption rows included) is refused with
// its numbers and those bounds.
//
// A text goes out whole or the export fails: one longer than 32,767 characters, or one whose
// _xHHHH_ spellings take it past that many in the file, is refused with the cell and the reason.
class XlsxExporter : public SpreadExporter
{
public:
    // Excel's limit on the length of a cell's text, in UTF-16 units.
    static constexpr int MaxCellText = 32767;
    // A grid property: the rows at the grid's top that are captions put there for the export.
    // Messages then name a data row by its row in the grid, the rows below the captions.
    static constexpr char CaptionRowsProperty[] = "xlsxCaptionRows";

    bool exportToExcel(FpSpread *grid, const QString &file, const QString &sheet,
                       const QString &logFile) override;
    // One sheet named "Sheet1".
    bool exportExcelBook(FpSpread *grid, const QString &file, const QString &logFile) override;
    QString lastError() const override { return m_lastError; }

    // Why a sheet name cannot be used ("" when it can): empty, longer than 31 characters, one
    // of []:*?/\ in it, or an apostrophe at either end.
    static QString sheetNameProblem(const QString &name);
    // The number a number cell's text stands for, when it is a plain number ("-12", "1500",
    // "3.25") of at most 15 significant digits.
    static bool plainNumber(const QString &text, double *value);

private:
    QString m_lastError;
};
