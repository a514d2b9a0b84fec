#pragma once

#include <QString>

class FpSpread;
class QWidget;

// The shared grid toolkit: reading a cell's text, the house look, deleting a row, hiding a
// column, the Ctrl key commands, the right-click menu and the find window's launcher.
// Keeps no state between calls.

// Text of a cell; -2 stands for the active column or row, -1000 for the first header row.
// "" when the grid cannot give it.
QString GetSpreadText(FpSpread *grid, int col, int row);

// The house look, applied once after the window loaded and before the grid is filled.
void CommonSpreadDesign(FpSpread *grid, bool lockedList, bool clearRows, bool sortOnHeader, bool rowMode,
                        bool oddEven);

quint32 OddRowBackColor();
quint32 EvenRowBackColor();

// Deletes one row; -2 stands for the active row and row receives its number. A row outside
// 1..MaxRows deletes nothing and shows no notice; false then.
bool DeleteSpreadRow(FpSpread *grid, int &row, bool showNotice, bool fitMaxRows);

// Hides or shows one column; the grid's Col stays as it was.
void SetColHidden(FpSpread *grid, int col, bool hidden);

// The right-click menu at the mouse cursor, and the chosen command run on grid.
void ShowSpreadPopupMenu(QWidget *form, FpSpread *grid, bool withReportCols, const QString &iniSuffix,
                         bool withShortcutList, bool withSubtotal);

// Ctrl+F find, Ctrl+E hide the active row, Ctrl+W show the rows next to it, Ctrl+H the key
// list; pass the grid's KeyDown arguments. Any other key or shift state does nothing.
void SpreadKeyDown(FpSpread *grid, int keyCode, int shift);

void ShowSpreadShortcutKeys(FpSpread *grid);

// The find window over the columns MinCol..MaxCol (-1: no bound), modal.
void ShowFindInSpread(FpSpread *grid, int MinCol, int MaxCol);
