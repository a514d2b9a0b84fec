/*
 * Keeps the label printers' settings as text under one application and section of SettingsStore,
 * with each key's name held as a constant. Numeric reads go through wholeOf, which rounds half to
 * even and falls back to the caller's default on a value that is not finite, does not fit an int,
 * or lies outside the given range. readThermal and readSheetForPrinting fill structs whose field
 * initialisers are the defaults. Writes go through writeAll as one SettingsStore::setMany call,
 * and readSheetForPrinting can lay pending, not yet written entries over the stored ones.
 */
#include "barcodesettings.h"

#include "settingsstore.h"
#include "numbers.h"

#include <cmath>
#include <limits>

const QString BarcodeSettings::PortType = QStringLiteral("PORTTYPE");
const QString BarcodeSettings::ParallelPort = QStringLiteral("PORTTYPE2");
const QString BarcodeSettings::LabelWidth = QStringLiteral("라벨폭");
const QString BarcodeSettings::LabelLength = QStringLiteral("라벨길이");
const QString BarcodeSettings::LabelGap = QStringLiteral("라벨간격");
const QString BarcodeSettings::TwoUp = QStringLiteral("상하2부");
const QString BarcodeSettings::Columns = QStringLiteral("단수");
const QString BarcodeSettings::ColumnPitch = QStringLiteral("한단폭");
const QString BarcodeSettings::CodeX = QStringLiteral("관리코드X좌표");
const QString BarcodeSettings::CodeY = QStringLiteral("관리코드Y좌표");
const QString BarcodeSettings::PrintCode = QStringLiteral("관리코드인쇄");
const QString BarcodeSettings::NameX = QStringLiteral("상품명X좌표");
const QString BarcodeSettings::NameY = QStringLiteral("상품명Y좌표");
const QString BarcodeSettings::PrintName = QStringLiteral("상품명인쇄");
const QString BarcodeSettings::StandX = QStringLiteral("규격X좌표");
const QString BarcodeSettings::StandY = QStringLiteral("규격Y좌표");
const QString BarcodeSettings::PrintStand = QStringLiteral("규격인쇄");
const QString BarcodeSettings::PriceX = QStringLiteral("단가X좌표");
const QString BarcodeSettings::PriceY = QStringLiteral("단가Y좌표");
const QString BarcodeSettings::PrintPrice = QStringLiteral("단가인쇄");
const QString BarcodeSettings::BarX = QStringLiteral("바코드X좌표");
const QString BarcodeSettings::BarY = QStringLiteral("바코드Y좌표");
const QString BarcodeSettings::BarHeight = QStringLiteral("바코드높이");
const QString BarcodeSettings::BarWidth = QStringLiteral("바코드넓이");
const QString BarcodeSettings::BarType = QStringLiteral("바코드종류");
const QString BarcodeSettings::HumanReadable = QStringLiteral("바코드숫자표시");
const QString BarcodeSettings::FontName = QStringLiteral("상품명폰트");
const QString BarcodeSettings::Density = QStringLiteral("폰트농도");
const QString BarcodeSettings::FontSize = QStringLiteral("폰트크기");
const QString BarcodeSettings::ReversePrint = QStringLiteral("역방향인쇄");
const QString BarcodeSettings::HangulMemory = QStringLiteral("한글메모리");

QString BarcodeSettings::application()
{
    return QStringLiteral("Taleno공통");
}

QString BarcodeSettings::section()
{
    return QStringLiteral("바코드프린터");
}

QString BarcodeSettings::text(const QString &key, const QString &defaultValue)
{
    return SettingsStore::get(application(), section(), key, defaultValue);
}

double BarcodeSettings::number(const QString &key, double defaultValue)
{
    return SettingsStore::getNumber(application(), section(), key, defaultValue);
}

namespace {

int wholeOf(double value, int defaultValue, int minimum = std::numeric_limits<int>::min(),
            int maximum = std::numeric_limits<int>::max())
{
    // Example: 40.5 becomes 40 and 41.5 becomes 42; a stored "3000000000" is beyond int and gives
    // defaultValue.
    const double r = Numbers::roundHalfEven(value, 0);
    // The range is checked on the double before the cast, since converting an out-of-range double
    // to int is undefined.
    if (!std::isfinite(r) || r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        return defaultValue;
    const int n = static_cast<int>(r);
    return n < minimum || n > maximum ? defaultValue : n;
}

} // namespace

int BarcodeSettings::wholeNumber(const QString &key, int defaultValue)
{
    // The int default goes in as number's default, so a missing key comes back as defaultValue
    // unchanged.
    return wholeOf(number(key, defaultValue), defaultValue);
}

int BarcodeSettings::wholeNumber(const QString &key, int defaultValue, int minimum, int maximum)
{
    return wholeOf(number(key, defaultValue), defaultValue, minimum, maximum);
}

bool BarcodeSettings::writeAll(const QList<QPair<QString, QString>> &entries)
{
    QList<SettingsStore::Entry> list;
    list.reserve(entries.size());
    // Every entry goes into this one section, in the caller's order.
    for (const auto &e : entries)
        list.append({section(), e.first, e.second});
    return SettingsStore::setMany(application(), list);
}

bool BarcodeSettings::write(const QString &key, const QString &value)
{
    return writeAll({{key, value}});
}

BarcodeSettings::Thermal BarcodeSettings::readThermal()
{
    Thermal t;
    // Sensible ranges: millimetres up to a metre, dots up to 10,000 either way.
    auto whole = [](const QString &key, int &field, int minimum, int maximum) {
        field = wholeNumber(key, field, minimum, maximum);
    };
    constexpr int mm = 1000, dots = 10000, any = std::numeric_limits<int>::max();
    whole(PortType, t.portType, 0, 9);
    whole(ParallelPort, t.parallelPort, 1, 3);
    whole(LabelWidth, t.labelWidth, 0, mm);
    whole(LabelLength, t.labelLength, 0, mm);
    whole(LabelGap, t.labelGap, 0, mm);
    whole(TwoUp, t.twoUp, 0, 1);
    whole(Columns, t.columns, 0, 100);
    whole(ColumnPitch, t.columnPitch, 0, mm);
    whole(CodeX, t.codeX, -dots, dots);
    whole(CodeY, t.codeY, -dots, dots);
    // Print flags take any int from -INT_MAX to INT_MAX; only a number beyond that gives the
    // default.
    whole(PrintCode, t.printCode, -any, any);
    whole(NameX, t.nameX, -dots, dots);
    whole(NameY, t.nameY, -dots, dots);
    whole(PrintName, t.printName, -any, any);
    whole(StandX, t.standX, -dots, dots);
    whole(StandY, t.standY, -dots, dots);
    whole(PrintStand, t.printStand, -any, any);
    whole(PriceX, t.priceX, -dots, dots);
    whole(PriceY, t.priceY, -dots, dots);
    whole(PrintPrice, t.printPrice, -any, any);
    whole(BarX, t.barX, -dots, dots);
    whole(BarY, t.barY, -dots, dots);
    whole(BarHeight, t.barHeight, 0, dots);
    whole(BarWidth, t.barWidth, 0, 100);
    // Text keys are taken as stored, with no check.
    t.barType = text(BarType, t.barType);
    whole(HumanReadable, t.humanReadable, -any, any);
    t.fontName = text(FontName, t.fontName);
    whole(Density, t.density, 0, 15);
    whole(FontSize, t.fontSize, 0, 10);
    whole(ReversePrint, t.reversePrint, -any, any);
    whole(HangulMemory, t.hangulMemory, -any, any);
    return t;
}

const QStringList &BarcodeSettings::thermalKeys()
{
    // The same 31 keys readThermal reads, in another order; built on the first call and shared
    // after.
    static const QStringList keys = {
        TwoUp,      FontName,    Density,   FontSize,   HumanReadable, PortType,   ParallelPort, ReversePrint,
        LabelWidth, LabelLength, LabelGap,  CodeX,      CodeY,         NameX,      NameY,        StandX,
        StandY,     PriceX,      PriceY,    BarX,       BarY,          BarHeight,  BarWidth,     BarType,
        Columns,    ColumnPitch, PrintName, PrintStand, PrintCode,     PrintPrice, HangulMemory,
    };
    return keys;
}

// --- Label sheet keys ---

const QString BarcodeSettings::SheetCode = QStringLiteral("CUSTOM_용지");
const QString BarcodeSettings::CustomWidth = QStringLiteral("CUSTOM_폭");
const QString BarcodeSettings::CustomLength = QStringLiteral("CUSTOM_길이");
const QString BarcodeSettings::CustomHorizontalGap = QStringLiteral("CUSTOM_가로간격");
const QString BarcodeSettings::CustomVerticalGap = QStringLiteral("CUSTOM_세로간격");
const QString BarcodeSettings::CustomAcross = QStringLiteral("CUSTOM_단수");
const QString BarcodeSettings::CustomPerPage = QStringLiteral("CUSTOM_칸수");
const QString BarcodeSettings::MarginTop = QStringLiteral("CUSTOM_여백위");
const QString BarcodeSettings::MarginLeft = QStringLiteral("CUSTOM_여백좌");
const QString BarcodeSettings::SkipStand = QStringLiteral("규격인쇄안함");

QString BarcodeSettings::slotKey(int slot)
{
    return QStringLiteral("기타출력") + QString::number(slot);
}

bool BarcodeSettings::has(const QString &key)
{
    // The sentinel default tells a missing key from a stored one, so a stored "" counts as
    // present.
    const QString missing = QStringLiteral("\x01");
    return text(key, missing) != missing;
}

bool BarcodeSettings::applySheetDefaults()
{
    // Slot 5 is the layout code, so this loop covers it with the four text slots; any one stored
    // means nothing is written.
    for (int slot = 1; slot <= 5; ++slot) {
        if (has(slotKey(slot)))
            return true;
    }
    // A stored sheet code alone also counts. Otherwise the defaults below go out in one writeAll,
    // so a failed write stores none of them and the next call tries again; the layout code written
    // is "4", while SheetPrinter's default is 3.
    if (has(SheetCode))
        return true;
    // Slot 4 stays unwritten.
    return writeAll({{slotKey(1), QStringLiteral("상품명")},
                     {slotKey(2), QStringLiteral("금액")},
                     {slotKey(3), QStringLiteral("바코드")},
                     {SheetCode, QStringLiteral("1")},
                     {slotKey(5), QStringLiteral("4")}});
}

BarcodeSettings::SheetPrinter BarcodeSettings::readSheetForPrinting()
{
    return readSheetForPrinting({});
}

BarcodeSettings::SheetPrinter
BarcodeSettings::readSheetForPrinting(const QList<QPair<QString, QString>> &pending)
{
    const auto textOf = [&pending](const QString &key, const QString &defaultValue) {
        // Searched from the last entry back, so of two pending entries for one key the later wins,
        // matching the order writeAll writes them in.
        for (auto e = pending.crbegin(); e != pending.crend(); ++e) {
            if (e->first == key)
                return e->second;
        }
        return text(key, defaultValue);
    };
    // This local number shadows the static one so pending entries count too; a key stored as "" is
    // not missing and goes to Numbers::val.
    const auto number = [&textOf](const QString &key, double defaultValue) {
        const QString missing = QStringLiteral("\x01");
        const QString value = textOf(key, missing);
        return value == missing ? defaultValue : Numbers::val(value);
    };
    // INT_MIN as minimum: only the maximum and int's range send a value to its default.
    const auto whole = [&number](const QString &key, int defaultValue, int maximum) {
        return wholeOf(number(key, defaultValue), defaultValue, std::numeric_limits<int>::min(), maximum);
    };
    constexpr int any = std::numeric_limits<int>::max();
    SheetPrinter s;
    // Read first because the margin defaults depend on it.
    s.sheetCode = whole(SheetCode, s.sheetCode, any);
    s.customWidth = number(CustomWidth, s.customWidth);
    s.customLength = number(CustomLength, s.customLength);
    s.customHorizontalGap = number(CustomHorizontalGap, s.customHorizontalGap);
    s.customVerticalGap = number(CustomVerticalGap, s.customVerticalGap);
    // Below 1 the sheet printer refuses the sheet with its own message; above these no sheet
    // exists, and the count would only make a run without end.
    s.customAcross = whole(CustomAcross, s.customAcross, 100);
    s.customPerPage = whole(CustomPerPage, s.customPerPage, 1000);
    // Example: sheet code "0" with no stored margins gives marginTop 830 and marginLeft 550; any
    // other code gives 0 and 0.
    const bool custom = s.sheetCode == 0;
    s.marginTop = number(MarginTop, custom ? 830 : 0);
    s.marginLeft = number(MarginLeft, custom ? 550 : 0);
    // Slots 1 to 4 hold texts; slot 5 is read below as the layout code.
    for (int slot = 1; slot <= 4; ++slot)
        s.slotTexts[slot - 1] = textOf(slotKey(slot), s.slotTexts[slot - 1]);
    s.layoutCode = whole(layoutCodeKey(), s.layoutCode, any);
    return s;
}
