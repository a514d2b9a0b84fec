#pragma once

#include "sheetplan.h"

#include <QList>
#include <QString>

// What a sheet run did, for the caller to tell the user.
struct SheetPrintResult
{
    enum class Status
    {
        Printed,        // the job went to the printer
        NothingPrinted, // no label to print (every chosen row lacks a barcode number); no job started
        Refused,        // the settings or the start position leave no usable sheet; nothing printed
        PrinterFailed,  // no printer, or the printer failed; error says why
        Cancelled,      // the job was cancelled; pages says how many went to the printer before
    };
    Status status = Status::NothingPrinted;
    QString error;
    qint64 labels = 0;
    qint64 pages = 0;                 // pages that went to the printer: all of them, or those before a cancel
    qint64 pageCount = 0;             // pages of the whole run
    QList<SheetProduct> noBarcode;    // nothing printed for these
    QList<SheetProduct> notEncodable; // printed without bars
    QList<SheetProduct> possiblyUnreadable; // bars stretched across the label without quiet zones
    QList<SheetProduct> narrowBars;         // modules narrower than ordinary scanners read

    bool printed() const { return status == Status::Printed; }
    // The products the run could not print properly, one line per reason; "" when none.
    QString productReport() const;
    // The whole message for the user: the failure or refusal and the product report; ""
    // when the labels were printed and there is nothing to report.
    QString message() const;
};
