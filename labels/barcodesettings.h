#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>

// The label printing settings: section "바코드프린터" under the shared application name
// "Taleno공통". Every value is text; each reader names its own default, and readers of the
// same key may differ, so the readers live here side by side.
class BarcodeSettings
{
public:
    static QString application(); // "Taleno공통"
    static QString section();     // "바코드프린터"

    // The stored text, or defaultValue when the key is missing.
    static QString text(const QString &key, const QString &defaultValue);
    // The leading number of the stored text ("" and non-numeric text read as 0), or
    // defaultValue when the key is missing.
    static double number(const QString &key, double defaultValue);
    // number() rounded to a whole number, halves to even. A value that does not fit in an
    // int is unreadable and gives defaultValue (the file is text anyone can edit).
    static int wholeNumber(const QString &key, int defaultValue);
    // The same, and a number outside minimum..maximum also gives defaultValue: a stray value
    // such as a two-up count of 2000000000 would otherwise make a run without end.
    static int wholeNumber(const QString &key, int defaultValue, int minimum, int maximum);

    // Writes key/value pairs in the order given, all in one rewrite of the store: either all
    // of them land or none. False on failure, with SettingsStore::lastError() saying why.
    static bool writeAll(const QList<QPair<QString, QString>> &entries);
    static bool write(const QString &key, const QString &value);

    // --- Thermal printer keys (read by the thermal job and by its settings dialog) ---

    struct Thermal
    {
        int portType = 1;                                       // "PORTTYPE": 0 parallel, 1..9 COM1..COM9
        int parallelPort = 1;                                   // "PORTTYPE2": 1..3 LPT1..LPT3
        int labelWidth = 40;                                    // "라벨폭", mm
        int labelLength = 20;                                   // "라벨길이", mm
        int labelGap = 3;                                       // "라벨간격", mm
        int twoUp = 0;                                          // "상하2부"
        int columns = 1;                                        // "단수"
        int columnPitch = 0;                                    // "한단폭", mm
        int codeX = 10, codeY = 10, printCode = 0;              // management code, dots
        int nameX = 10, nameY = 10, printName = 1;              // product name
        int standX = 10, standY = 20, printStand = 1;           // 규격 (the product's size text)
        int priceX = 120, priceY = 20, printPrice = 1;          // price
        int barX = 10, barY = 60, barHeight = 60, barWidth = 2; // barcode, dots
        QString barType = QStringLiteral("128M");               // "바코드종류"
        int humanReadable = 1;                                  // "바코드숫자표시"
        QString fontName = QStringLiteral("K");                 // "상품명폰트"
        int density = 8;                                        // "폰트농도"
        int fontSize = 1;                                       // "폰트크기"
        int reversePrint = 0;                                   // "역방향인쇄"
        int hangulMemory = 0;                                   // "한글메모리"
    };

    // Every thermal key, read once with the defaults above.
    static Thermal readThermal();

    // The thermal keys in the order the settings dialog writes them.
    static const QStringList &thermalKeys();

    // Thermal key names.
    static const QString PortType, ParallelPort, LabelWidth, LabelLength, LabelGap, TwoUp, Columns,
        ColumnPitch, CodeX, CodeY, PrintCode, NameX, NameY, PrintName, StandX, StandY, PrintStand, PriceX,
        PriceY, PrintPrice, BarX, BarY, BarHeight, BarWidth, BarType, HumanReadable, FontName, Density,
        FontSize, ReversePrint, HangulMemory;

    // --- Label sheet keys (read by the sheet printer and by its settings dialog) ---

    static const QString SheetCode, CustomWidth, CustomLength, CustomHorizontalGap, CustomVerticalGap,
        CustomAcross, CustomPerPage, MarginTop, MarginLeft, SkipStand;
    // "기타출력1" to "기타출력4" for the text slots 1 to 4, "기타출력5" for the layout code.
    static QString slotKey(int slot);
    static QString layoutCodeKey() { return slotKey(5); }
    // The key is stored (with any value, "" included).
    static bool has(const QString &key);

    // First use: when none of the slot keys, the layout code and the sheet code is stored,
    // stores the defaults in one write. False only when that write failed.
    static bool applySheetDefaults();

    // The sheet keys as the sheet printer reads them, with its defaults.
    struct SheetPrinter
    {
        int sheetCode = 1;
        double customWidth = 2800, customLength = 800, customHorizontalGap = 0, customVerticalGap = 770;
        int customAcross = 4, customPerPage = 40;
        double marginTop = 0, marginLeft = 0; // 830 and 550 for the custom sheet
        std::array<QString, 4> slotTexts{QStringLiteral("상품명"), QStringLiteral("금액"),
                                         QStringLiteral("바코드"), QStringLiteral(" ")};
        int layoutCode = 3;
    };
    static SheetPrinter readSheetForPrinting();
    // The same as it will read once the pending entries (key, value, as writeAll takes them)
    // are written.
    static SheetPrinter readSheetForPrinting(const QList<QPair<QString, QString>> &pending);
};
