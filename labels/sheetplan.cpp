/*
 * Builds a sheet print run from the buffer grid. The geometry comes from the stored settings, and
 * each grid row is read with its copies, barcode, name and slot texts. prepareSheetRun checks the
 * geometry and start position, sorts the rows and counts the labels and pages. SheetPager places
 * the labels a page at a time, and layOutSheet drains a pager to hold every label. The pager keeps
 * a reference to its run, so the run must outlive it.
 */
#include "sheetplan.h"

#include "barcodesettings.h"
#include "code128.h"
#include "fpspread.h"
#include "sheetslots.h"
#include "numbers.h"

#include <limits>

bool sheetGeometryOf(const BarcodeSettings::SheetPrinter &s, SheetGeometry *g)
{
    // Code 0 is the custom sheet. Its own top and left margins stay 0, so only the stored offsets
    // shift it.
    if (s.sheetCode == 0) {
        *g = {.labelWidth = s.customWidth,
              .labelLength = s.customLength,
              .horizontalGap = s.customHorizontalGap,
              .verticalGap = s.customVerticalGap,
              .across = s.customAcross,
              .perPage = s.customPerPage,
              .topOffset = s.marginTop,
              .leftOffset = s.marginLeft};
        return true;
    }
    return SheetGeometry::preset(s.sheetCode, s.marginTop, s.marginLeft, g);
}

QList<SheetRow> readSheetRows(const FpSpread &grid, const SheetRequest &request, const SlotLayout &slotLayout)
{
    const int cols = grid.maxCols();
    const auto header = [&grid](int col) { return grid.GetText(col, FpSpread::SpreadHeader); };

    // For the extra and name columns the last column with a matching header wins; an empty
    // extraHeader never matches.
    int extraCol = 0;
    int nameCol = 0;
    for (int c = 1; c <= cols; ++c) {
        if (!request.extraHeader.isEmpty() && header(c) == request.extraHeader)
            extraCol = c;
        if (header(c) == request.nameHeader)
            nameCol = c;
    }

    // Each column goes to the first slot of its kind; a later column of that kind replaces it.
    std::array<int, 4> slotCol{};
    for (int c = 1; c <= cols; ++c) {
        const QString h = header(c);
        int kind = SheetSlots::None;
        if (h == request.nameHeader)
            kind = SheetSlots::Name;
        else if (h == request.barcodeHeader)
            kind = SheetSlots::Barcode;
        else if (h == request.priceHeader)
            kind = SheetSlots::Price;
        else if (h == request.otherHeader)
            kind = SheetSlots::Other;
        if (kind == SheetSlots::None)
            continue;
        for (int s = 0; s < 4; ++s) {
            if (slotLayout.kinds[s] == kind) {
                slotCol[s] = c;
                break;
            }
        }
    }

    QList<SheetRow> rows;
    // Row numbers for the data run from 1; the header is read separately through SpreadHeader.
    for (int r = 1; r <= grid.maxRows() - 1; ++r) {
        SheetRow row;
        row.row = r;
        // The copies cell is parsed as a number and rounded; rows giving zero or fewer copies are
        // skipped.
        row.copies = request.copiesColumn == -1
                         ? 1
                         : Numbers::roundToInt(Numbers::val(grid.GetText(request.copiesColumn, r)));
        if (row.copies <= 0)
            continue;
        row.barcode = grid.GetText(request.barcodeColumn, r);
        // A column index of 0 means no such header was found, and the text stays empty.
        row.name = nameCol ? grid.GetText(nameCol, r) : QString();
        const QString extra = extraCol ? grid.GetText(extraCol, r).trimmed() : QString();
        for (int s = 0; s < 4; ++s) {
            if (slotCol[s])
                row.texts[s] = FormatSlotText(slotLayout.kinds[s], grid.GetText(slotCol[s], r), extra,
                                              request.priceFactor);
        }
        rows.append(row);
    }
    return rows;
}

SheetRun prepareSheetRun(const QList<SheetRow> &rows, const SheetGeometry &geometry, int layoutCode,
                         int startPosition)
{
    SheetRun run;
    run.geometry = geometry;
    run.layoutCode = layoutCode;
    run.startPosition = startPosition;
    // A bad across or perPage, or a start position off the page, refuses the run before any row is
    // looked at, so the counts stay 0.
    run.refusal = geometry.problem(startPosition);
    if (!run.refusal.isEmpty())
        return run;

    for (const SheetRow &row : rows) {
        if (row.copies <= 0)
            continue;
        const SheetProduct product{row.row, row.name, row.barcode};
        // Rows without a barcode are reported and take no position.
        if (row.barcode.isEmpty()) {
            run.noBarcode.append(product);
            continue;
        }
        // A barcode code set B cannot hold is reported, yet the row is still printed and counted,
        // as text without bars.
        if (!isCode128Encodable(row.barcode))
            run.notEncodable.append(product);
        run.rows.append(row);
        run.labelCount += row.copies;
    }
    if (run.labelCount > 0)
        run.pageCount = (startPosition - 1 + run.labelCount + geometry.perPage - 1) / geometry.perPage;
    return run;
}

SheetFit SheetRun::fitOnPaper(const SheetPaper &paper) const
{
    // A run of more than one page uses every slot on some page, so the whole page is checked.
    if (pageCount > 1)
        return geometry.fitOnPaper(paper);
    const qint64 first = startPosition - 1;
    // On a single page, slots start - 1 through the last label are checked. Example: start 35 with
    // 3 labels checks slots 34 to 36. The sum is done in qint64, so it cannot overflow int.
    return geometry.fitOnPaper(paper, static_cast<int>(first),
                               static_cast<int>(qMin<qint64>(first + labelCount, geometry.perPage) - 1));
}

SheetPager::SheetPager(const SheetRun &run)
    : m_run(run), m_copiesLeft(run.rows.isEmpty() ? 0 : run.rows.first().copies)
{
}

bool SheetPager::nextPage(QList<SheetPlacedLabel> *labels)
{
    // The list is cleared first, so a false return leaves it empty.
    labels->clear();
    const QList<SheetRow> &rows = m_run.rows;
    if (m_row >= rows.size() || !m_run.refusal.isEmpty())
        return false;
    const SheetGeometry &g = m_run.geometry;
    // A page index past int is beyond any run that could be held whole.
    const int page = static_cast<int>(qMin<qint64>(m_page, std::numeric_limits<int>::max()));
    // Only the first page begins at the start position; later pages begin at slot 0.
    for (int position = m_page == 0 ? m_run.startPosition - 1 : 0;
         position < g.perPage && m_row < rows.size(); ++position) {
        const SheetRow &row = rows[m_row];
        labels->append(
            {row.row, page, position, g.xOf(position), g.yOf(position), row.barcode, row.name, row.texts});
        // When a row's last copy has been placed, the next row and its copies are taken up.
        if (--m_copiesLeft <= 0 && ++m_row < rows.size())
            m_copiesLeft = rows[m_row].copies;
    }
    ++m_page;
    return true;
}

SheetPlan layOutSheet(const SheetRun &run)
{
    SheetPlan plan;
    plan.refusal = run.refusal;
    plan.geometry = run.geometry;
    plan.layoutCode = run.layoutCode;
    plan.noBarcode = run.noBarcode;
    plan.notEncodable = run.notEncodable;
    SheetPager pager(run);
    QList<SheetPlacedLabel> page;
    while (pager.nextPage(&page))
        plan.labels += page;
    // The page count is cut to int here.
    plan.pageCount = static_cast<int>(pager.pagesDone());
    return plan;
}

SheetPlan layOutSheet(const QList<SheetRow> &rows, const SheetGeometry &geometry, int layoutCode,
                      int startPosition)
{
    return layOutSheet(prepareSheetRun(rows, geometry, layoutCode, startPosition));
}

SheetRun PrepareBarcodeSheet(const FpSpread &grid, const SheetRequest &request)
{
    const SlotLayout slotLayout = LoadSlotLayout();
    const BarcodeSettings::SheetPrinter stored = BarcodeSettings::readSheetForPrinting();
    SheetGeometry geometry;
    // An unknown sheet code gives a refused run with no rows; the refusal names the stored code,
    // and the layout code is still taken from the slot layout.
    if (!sheetGeometryOf(stored, &geometry)) {
        SheetRun run;
        run.layoutCode = slotLayout.layoutCode;
        run.refusal = QStringLiteral("알 수 없는 용지 설정입니다. (CUSTOM_용지 = %1)\r\n"
                                     "바코드 인쇄 설정에서 용지를 다시 선택해 주십시오.")
                          .arg(stored.sheetCode);
        return run;
    }
    return prepareSheetRun(readSheetRows(grid, request, slotLayout), geometry, slotLayout.layoutCode,
                           request.startPosition);
}

SheetPlan PlanBarcodeSheet(const FpSpread &grid, const SheetRequest &request)
{
    return layOutSheet(PrepareBarcodeSheet(grid, request));
}
