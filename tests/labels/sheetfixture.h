/*
 * Builds grids shaped like the main window's label buffer, so sheet tests can feed them.
 * bufferGrid puts the headers in row 0 and one BufferRow per row from row 1, leaving a blank row
 * after the data. numberedRows makes rows whose name, barcode and price change with the index, so
 * printed pages can be told apart.
 */
#pragma once

// Shared by the sheet tests: a buffer grid as the main window fills it.

#include "fpspread.h"
#include "pdfpages.h"

#include <QList>
#include <QString>

#include <memory>

// The defaults give each row a price, one copy and a code, so a test sets only the fields it
// checks.
struct BufferRow
{
    QString name;
    QString barcode;
    QString price = QStringLiteral("1500");
    QString copies = QStringLiteral("1");
    QString code = QStringLiteral("0000000001");
    QString other;
};

// Columns "코드", "상품명", "바코드", "금액", "매수", "기타" and one spare row at the end.
inline std::unique_ptr<FpSpread> bufferGrid(const QList<BufferRow> &rows)
{
    auto grid = std::make_unique<FpSpread>();
    grid->setMaxCols(6);
    // One row more than the data rows, which leaves the spare row after the last BufferRow.
    grid->setMaxRows(static_cast<int>(rows.size()) + 1);
    const QStringList headers = {"코드", "상품명", "바코드", "금액", "매수", "기타"};
    for (int c = 0; c < headers.size(); ++c)
        grid->SetText(c + 1, 0, headers[c]);
    for (int r = 0; r < rows.size(); ++r) {
        const BufferRow &row = rows[r];
        const QStringList cells = {row.code, row.name, row.barcode, row.price, row.copies, row.other};
        for (int c = 0; c < cells.size(); ++c)
            grid->SetText(c + 1, r + 1, cells[c]);
    }
    return grid;
}

inline QList<BufferRow> numberedRows(int count, int copies = 1)
{
    QList<BufferRow> rows;
    for (int i = 0; i < count; ++i) {
        BufferRow row;
        row.name = QStringLiteral("상품%1").arg(i + 1);
        // The index is padded to five digits behind "88012345". For example, i = 0 gives
        // "8801234500001" and i = 12 gives "8801234500013".
        row.barcode = QStringLiteral("88012345%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        // Prices rise by 10 per row: 1000, 1010, 1020 and so on.
        row.price = QString::number(1000 + 10 * i);
        row.copies = QString::number(copies);
        rows.append(row);
    }
    return rows;
}
