#pragma once

#include <QList>
#include <QString>

class FpSpread;
class QWidget;

// Layout files: one INI file per window, FormIni/<window name><suffix>.ini under the program
// folder, holding the window's place and size and, per grid, column widths, font size, row
// height and the report-column choice. The window's and grid's objectName give the names.
//
// Procedures that write show the error box of their own name when the write fails and then
// return false; true means the file holds what was asked.

// Restores the window and all its grids; with posOnly only the window's position (the grids
// are restored either way). Nothing happens when there is no file.
void LoadFormIni(QWidget *form, bool posOnly = false, const QString &iniSuffix = QString());
// Restores one grid from the file at fileName; arrayIndex -1 when the grid is no array element.
void LoadSpreadIni(FpSpread *grid, const QString &fileName, int arrayIndex = -1);
// Stores the window's state, position and size; writes nothing while it is hidden or minimised.
bool SaveFormIni(QWidget *form, const QString &iniSuffix = QString());
// Stores one column's width; nothing while the grid is invisible.
bool SaveSpreadColWidth(QWidget *form, FpSpread *grid, int col, const QString &iniSuffix = QString(),
                        int arrayIndex = -1);
// Stores one key of the grid's "_General" section.
bool SaveSpreadIni_Gn(QWidget *form, FpSpread *grid, const QString &keyName, const QString &value,
                      const QString &iniSuffix = QString());
// Deletes FormIni/<fileTitle>.ini; a missing file is no error.
bool DelFormIni(const QString &fileTitle);

// ---- shared by the layout procedures and the report-column window ----------------------

// A window name that may name a layout file: letters, digits and "_" only, not empty.
bool isLayoutFileTitle(const QString &fileTitle);
// The layout file of fileTitle (an existing file is found without regard to case); "" when
// the title may not name a file.
QString formIniPath(const QString &fileTitle);

struct FormIniValue
{
    QString section;
    QString key;
    QString value;
};

// A failed layout write, with the runtime error number and description callers report.
struct FormIniError
{
    int number = 0;
    QString description;
};

// Writes the values into FormIni/<fileTitle>.ini in one atomic rewrite, creating the folder
// when missing. On failure *error says why and the file is as it was.
bool writeFormIniValues(const QString &fileTitle, const QList<FormIniValue> &values, FormIniError *error);
