/*
 * Reads a spreadsheet by running an embedded Python script with the system python3 and openpyxl,
 * then parsing the JSON object it prints. The script swaps in its own shared-string reader before
 * loading, decodes each string cell's escapes once, and prints the first sheet's cells, hidden
 * rows and columns, column widths and row count. Any failure to run, finish or parse gives an
 * empty object with the reason in *error.
 */
#include "xlsxreader.h"

#include <QJsonDocument>
#include <QProcess>

namespace {

// With -c the file path that follows the script arrives as sys.argv[1]. Only cells whose value is
// not None are listed, so blank cells are absent from "cells", and a non-string value is passed to
// JSON unchanged.
const char *const kScript = R"(
import json, sys, openpyxl, openpyxl.reader.excel
from openpyxl.cell.text import Text
from openpyxl.utils.escape import unescape
from openpyxl.xml.constants import SHEET_MAIN_NS
from openpyxl.xml.functions import iterparse

# openpyxl keeps the format's _xHHHH_ escapes in a cell's text (of shared strings it only drops
# "x005F_"): read every string as a spreadsheet program shows it, escapes decoded once.
def read_string_table(source):
    tag = "{%s}si" % SHEET_MAIN_NS
    strings = []
    for _, node in iterparse(source):
        if node.tag == tag:
            strings.append(Text.from_tree(node).content)
            node.clear()
    return strings
openpyxl.reader.excel.read_string_table = read_string_table

def shown(value):
    # The escapes stand for UTF-16 units: a pair makes one character, a lone one stays.
    return unescape(value).encode("utf-16-le", "surrogatepass").decode("utf-16-le", "surrogatepass")

wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None:
            continue
        value = shown(c.value) if c.data_type == "s" else c.value
        cells[c.coordinate] = {"v": value, "t": c.data_type, "b": bool(c.font.b),
                               "h": c.alignment.horizontal, "vert": c.alignment.vertical}
print(json.dumps({
    "sheets": wb.sheetnames,
    "cells": cells,
    "hiddenCols": [k for k, d in ws.column_dimensions.items() if d.hidden],
    "hiddenRows": [k for k, d in ws.row_dimensions.items() if d.hidden],
    "widths": {k: d.width for k, d in ws.column_dimensions.items()},
    "maxRow": ws.max_row,
}))
)";

} // namespace

QJsonObject readXlsx(const QString &path, QString *error)
{
    QProcess python;
    // The system python, where Debian's python3-openpyxl lives (not one a user put first in PATH).
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    // Failure covers a process that cannot start or does not finish within 60 seconds, a crash, or
    // a nonzero exit; *error then holds the script's stderr followed by QProcess's own error text.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return {};
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(python.readAllStandardOutput(), &parse);
    // Output that is not a JSON object yields an empty QJsonObject from doc.object().
    if (!doc.isObject() && error)
        *error = parse.errorString();
    return doc.object();
}
