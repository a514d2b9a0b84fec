#include "xlsxreader.h"

#include <QJsonDocument>
#include <QProcess>

namespace {

const char *const kScript = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None:
            continue
        cells[c.coordinate] = {"v": c.value, "t": c.data_type, "b": bool(c.font.b),
                               "h": c.alignment.horizontal, "vert": c.alignment.vertical}
print(json.dumps({
    "sheets": wb.sheetnames,
    "cells": cells,
    "hiddenCols": [k for k, d in ws.column_dimensions.items() if d.hidden],
    "hiddenRows": [k for k, d in ws.row_dimensions.items() if d.hidden],
    "widths": {k: d.width for k, d in ws.column_dimensions.items()},
    "maxRow": ws.max_row,
}, ensure_ascii=False))
)";

} // namespace

QJsonObject readXlsx(const QString &path, QString *error)
{
    QProcess python;
    // The system python, where Debian's python3-openpyxl lives (not one a user put first in PATH).
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return {};
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(python.readAllStandardOutput(), &parse);
    if (!doc.isObject() && error)
        *error = parse.errorString();
    return doc.object();
}
