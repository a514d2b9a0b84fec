#include "sheetplan.h"

#include "barcodesettings.h"
#include "code128.h"
#include "fpspread.h"
#include "sheetslots.h"
#include "vb.h"

namespace {

bool geometryFromSettings(const BarcodeSettings::SheetPrinter &s, SheetGeometry *g)
{
    if (s.sheetCode == 0) {
        *g = {s.customWidth, s.customLength,  s.customHorizontalGap, s.customVerticalGap,
              s.customAcross, s.customPerPage, s.marginTop,           s.marginLeft};
        return true;
    }
    return SheetGeometry::preset(s.sheetCode, s.marginTop, s.marginLeft, g);
}

} // namespace

SheetPlan PlanBarcodeSheet(const FpSpread &grid, const SheetRequest &request)
{
    SheetPlan plan;
    const int cols = grid.maxCols();
    const auto header = [&grid](int col) { return grid.GetText(col, FpSpread::SpreadHeader); };

    int extraCol = 0;
    int nameCol = 0;
    if (!request.extraHeader.isEmpty()) {
        for (int c = 1; c <= cols; ++c) {
            if (header(c) == request.extraHeader)
                extraCol = c;
        }
    }
    for (int c = 1; c <= cols; ++c) {
        if (header(c) == request.nameHeader)
            nameCol = c;
    }

    const SlotLayout slotLayout = LoadSlotLayout();
    plan.layoutCode = slotLayout.layoutCode;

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

    const BarcodeSettings::SheetPrinter stored = BarcodeSettings::readSheetForPrinting();
    if (!geometryFromSettings(stored, &plan.geometry)) {
        plan.refusal = QStringLiteral("알 수 없는 용지 설정입니다. (CUSTOM_용지 = %1)\r\n"
                                      "바코드 인쇄 설정에서 용지를 다시 선택해 주십시오.")
                           .arg(stored.sheetCode);
        return plan;
    }
    plan.refusal = plan.geometry.problem(request.startPosition);
    if (!plan.refusal.isEmpty())
        return plan;

    const SheetGeometry &g = plan.geometry;
    int position = request.startPosition - 1;
    int page = 0;
    bool pageEnded = false;
    for (int row = 1; row <= grid.maxRows() - 1; ++row) {
        const int copies =
            request.copiesColumn == -1 ? 1 : Vb::roundToInt(Vb::val(grid.GetText(request.copiesColumn, row)));
        if (copies <= 0)
            continue;
        const QString barcode = grid.GetText(request.barcodeColumn, row);
        const SheetProduct product{row, nameCol ? grid.GetText(nameCol, row) : QString(), barcode};
        if (barcode.isEmpty()) {
            plan.noBarcode.append(product);
            continue;
        }
        if (!isCode128Encodable(barcode))
            plan.notEncodable.append(product);

        const QString extra = extraCol ? grid.GetText(extraCol, row).trimmed() : QString();
        std::array<QString, 4> texts;
        for (int s = 0; s < 4; ++s) {
            if (slotCol[s])
                texts[s] = FormatSlotText(slotLayout.kinds[s], grid.GetText(slotCol[s], row), extra, request.priceFactor);
        }
        for (int copy = 0; copy < copies; ++copy) {
            // A page is ended only when another label follows, so a full page gives no blank one.
            if (pageEnded) {
                ++page;
                pageEnded = false;
            }
            plan.labels.append({row, page, position, g.xOf(position), g.yOf(position), barcode, product.name, texts});
            ++position;
            if (position >= g.perPage) {
                pageEnded = true;
                position = 0;
            }
        }
    }
    plan.pageCount = plan.labels.isEmpty() ? 0 : plan.labels.last().page + 1;
    return plan;
}
