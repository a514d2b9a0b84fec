#pragma once

#include <QString>

class FpSpread;

// Writes the grid to a new spreadsheet file ExpExcel/ExpYYMMDD_HHMMSS.xlsx in the program folder
// (its log beside it, ExpYYMMDD_HHMMSSLOG.TXT) and opens it with the desktop's program for it;
// when the desktop cannot open it, a warning names the file and its folder. Files that killed
// exports left in ExpExcel go first.
// Asks first unless bNoAsk. With bHeaderRows the column captions go to the top of the sheet as
// bold, centred rows; bUnlock unlocks every cell for the export; bBook writes the workbook form
// (one sheet "Sheet1") instead of one sheet named sheetName.
//
// The grid comes back as it was whatever happens: the same rows and texts, every cell's own
// lock, the active cell, repainting on. Returns the written file, or "" when nothing was
// exported (no data, the user said No, or the export failed: a warning then says why).
QString ExportToExcelFile(FpSpread *grid, const QString &sheetName, bool bUnlock, bool bNoAsk, bool bBook,
                          bool bOpenAfter, bool bHeaderRows);
