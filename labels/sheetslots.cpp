#include "sheetslots.h"

#include "barcodesettings.h"
#include "numbers.h"
#include "numbertext.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

int SlotKindOf(const QString &text)
{
    if (text == QStringLiteral("상품명"))
        return SheetSlots::Name;
    if (text == QStringLiteral("바코드"))
        return SheetSlots::Barcode;
    if (text == QStringLiteral("금액"))
        return SheetSlots::Price;
    if (text == QStringLiteral("기타"))
        return SheetSlots::Other;
    return SheetSlots::None;
}

QString FormatSlotText(int kind, const QString &cellText, const QString &extraText, double priceFactor)
{
    switch (kind) {
    case SheetSlots::Name:
        return extraText.isEmpty() ? cellText : cellText + QLatin1Char('(') + extraText + QLatin1Char(')');
    case SheetSlots::Barcode:
        return cellText;
    case SheetSlots::Price: {
        // Whole won, rounded half away from zero as the price format always did; grouped by
        // threes whatever the machine's locale. An unscaled price keeps every digit.
        static const QRegularExpression wholeNumber(QStringLiteral("^\\s*-?[0-9]+\\s*$"));
        if (priceFactor == 1.0 && wholeNumber.match(cellText).hasMatch()) {
            const QString shown = NumberText::format(cellText, true, 0);
            return QLatin1Char('\\') + shown;
        }
        double value = std::round(Numbers::val(cellText) * priceFactor);
        if (value == 0 || !std::isfinite(value))
            value = 0;
        const QString digits = Numbers::groupThousands(QString::number(std::fabs(value), 'f', 0));
        return QLatin1Char('\\') + (value < 0 ? QLatin1Char('-') + digits : digits);
    }
    default:
        return QString();
    }
}

SlotLayout LoadSlotLayout()
{
    // A failed first-use write is not fatal: the printer's own defaults below apply.
    BarcodeSettings::applySheetDefaults();
    const BarcodeSettings::SheetPrinter stored = BarcodeSettings::readSheetForPrinting();
    SlotLayout layout;
    for (int i = 0; i < 4; ++i)
        layout.kinds[i] = SlotKindOf(stored.slotTexts[i]);
    layout.layoutCode = stored.layoutCode;
    return layout;
}
