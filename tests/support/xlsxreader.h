#pragma once

#include <QJsonObject>
#include <QString>

// Reads a spreadsheet file back the way another program would: the system's /usr/bin/python3 with
// openpyxl. The answer has "sheets" (names in order) and, for the first sheet, "cells"
// (coordinate -> {"v" value, a string with the format's _xHHHH_ escapes decoded as a
// spreadsheet program decodes them, "t" openpyxl's type: "s" string, "n" number, "f" formula,
// "b" bold, "h" horizontal and "vert" vertical alignment}), "hiddenCols" (letters),
// "hiddenRows" (numbers), "widths" (letter -> width) and "maxRow". An empty object, with the
// reason in *error, when the file could not be read.
QJsonObject readXlsx(const QString &path, QString *error = nullptr);
