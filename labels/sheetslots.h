#pragma once

#include <QString>

#include <array>

// The four text slots around the bars of a sheet label and the text layout code.
namespace SheetSlots {
enum Kind
{
    None = 0,
    Name = 1,
    Barcode = 2,
    Price = 3,
    Other = 4
};
}

struct SlotLayout
{
    std::array<int, 4> kinds{}; // SheetSlots::Kind of slots 1 to 4
    int layoutCode = 3;         // 1 bars only, 2..6 the text rows
};

// The kind of a stored slot text; exact comparison, anything else is None.
int SlotKindOf(const QString &text);

// The text a slot of a kind prints for one row: the name with "(extra)" when extra text is
// given, the barcode number, or "\" and the price times the factor with digit grouping.
QString FormatSlotText(int kind, const QString &cellText, const QString &extraText, double priceFactor);

// The slot kinds and layout code in force, from the sheet settings (first-use defaults
// written when the store holds none of them).
SlotLayout LoadSlotLayout();
