#include "sheetplan.h"

#include "barcodesettings.h"
#include "code128.h"
#include "fpspread.h"
#include "sheetslots.h"
#include "numbers.h"

namespace {

bool geometryFromSettings(const BarcodeSettings::SheetPrinter &s, SheetGeometry *g)
{
    if (s.sheetCode == 0) {
        *g = {s.customWidth,  s.customLength,  s.customHorizontalGap, s.customVerticalGap,
              s.customAcross, s.customPerPage, s.marginTop,           s.marginLeft};
        return true;
    }
    return SheetGeometry::preset(s.sheetCode, s.marginTop, s.marginLeft, g);
}

} // namespace

QList<SheetRow> readSheetRows(const FpSpread &grid, const SheetRequest &request, const SlotLayout &slotLayout)
{
    const int cols = grid.maxCols();
    const auto header = [&grid](int col) { return grid.GetText(col, FpSpread::SpreadHeader); };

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
    for (int r = 1; r <= grid.maxRows() - 1; ++r) {
        SheetRow row;
        row.row = r;
        row.copies = request.copiesColumn == -1
                         ? 1
                         : Numbers::roundToInt(Numbers::val(grid.GetText(request.copiesColumn, r)));
        if (row.copies <= 0)
            continue;
        row.barcode = grid.GetText(request.barcodeColumn, r);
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

SheetPlan layOutSheet(const QList<SheetRow> &rows, const SheetGeometry &geometry, int layoutCode,
                      int startPosition)
{
    SheetPlan plan;
    plan.geometry = geometry;
    plan.layoutCode = layoutCode;
    plan.refusal = geometry.problem(startPosition);
    if (!plan.refusal.isEmpty())
        return plan;

    int position = startPosition - 1;
    int page = 0;
    bool pageEnded = false;
    for (const SheetRow &row : rows) {
        if (row.copies <= 0)
            continue;
        const SheetProduct product{row.row, row.name, row.barcode};
        if (row.barcode.isEmpty()) {
            plan.noBarcode.append(product);
            continue;
        }
        if (!isCode128Encodable(row.barcode))
            plan.notEncodable.append(product);
        for (int copy = 0; copy < row.copies; ++copy) {
            // A page is ended only when another label follows, so a full page gives no blank one.
            if (pageEnded) {
                ++page;
                pageEnded = false;
            }
            plan.labels.append({row.row, page, position, geometry.xOf(position), geometry.yOf(position),
                                row.barcode, row.name, row.texts});
            ++position;
            if (position >= geometry.perPage) {
                pageEnded = true;
                position = 0;
            }
        }
    }
    plan.pageCount = plan.labels.isEmpty() ? 0 : plan.labels.last().page + 1;
    return plan;
}

SheetPlan PlanBarcodeSheet(const FpSpread &grid, const SheetRequest &request)
{
    const SlotLayout slotLayout = LoadSlotLayout();
    const BarcodeSettings::SheetPrinter stored = BarcodeSettings::readSheetForPrinting();
    SheetGeometry geometry;
    if (!geometryFromSettings(stored, &geometry)) {
        SheetPlan plan;
        plan.layoutCode = slotLayout.layoutCode;
        plan.refusal = QStringLiteral("알 수 없는 용지 설정입니다. (CUSTOM_용지 = %1)\r\n"
                                      "바코드 인쇄 설정에서 용지를 다시 선택해 주십시오.")
                           .arg(stored.sheetCode);
        return plan;
    }
    return layOutSheet(readSheetRows(grid, request, slotLayout), geometry, slotLayout.layoutCode,
                       request.startPosition);
}
