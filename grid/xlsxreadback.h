#pragma once

#include <QByteArray>
#include <QString>

// Reads a written .xlsx file back to prove that it holds the whole sheet.
//
// libxlsxwriter writes each part of the package to a file in its temporary folder and copies
// that into the zip at the close without checking a single one of those writes: a part cut
// short there (a full temporary folder) goes into the file under a CRC of its own, and the
// file is a valid zip that no spreadsheet program opens. So every entry is read to its end
// (its CRC checked), every XML part must end with its root's closing tag, and the sheet must
// hold each row and cell that was written to it.
namespace XlsxReadBack {

struct Sheet
{
    QByteArray entry; // "xl/worksheets/sheet1.xml"
    qint64 rows = 0;  // rows that go out: those with a cell, and hidden ones
    qint64 cells = 0;
};

enum class Fault
{
    None,
    Unreadable, // the file or an entry cannot be read (systemError says why, when known)
    Damaged,    // not a zip, or an entry's CRC or size does not match
    Cut,        // an entry ends before its end, or the sheet lacks rows or cells
};

struct Result
{
    Fault fault = Fault::None;
    QString what; // which entry, and what is missing, in Korean
    int systemError = 0;
};

Result check(const QString &file, const Sheet &sheet);

} // namespace XlsxReadBack
