/*
 * Builds Code 128 code set B module strings. A table of element widths for the 106 symbol values
 * is expanded once into bar and space module strings. EncodeCode128 checks that the text fits code
 * set B, then adds the start pattern, one pattern per character, the modulo-103 check pattern and
 * the stop pattern.
 */
#include "code128.h"

#include <array>

namespace {

// Element widths bar, space, bar, space, bar, space of the values 0..105.
constexpr std::array<const char *, 106> kWidths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232",
};

constexpr int kStartB = 104;
const QString kStop = QStringLiteral("11000111010110");

// Each width digit becomes that many modules, alternating bar then space; e.g. widths "21" would
// give "110".
QString modulesOf(const char *widths)
{
    QString out;
    out.reserve(11);
    bool bar = true;
    for (const char *w = widths; *w; ++w) {
        out += QString(*w - '0', bar ? QLatin1Char('1') : QLatin1Char('0'));
        bar = !bar;
    }
    return out;
}

const std::array<QString, 106> &patterns()
{
    // Built once, on the first call, by a function-local static.
    static const std::array<QString, 106> table = [] {
        std::array<QString, 106> t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = modulesOf(kWidths[i]);
        return t;
    }();
    return table;
}

} // namespace

QString Code128Pattern(int value)
{
    // Out-of-range values give an empty string rather than an index outside the table.
    if (value < 0 || value > 105)
        return QString();
    return patterns()[static_cast<size_t>(value)];
}

bool isCode128Encodable(const QString &text)
{
    // An empty text passes, because the loop finds no character to reject.
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 127)
            return false;
    }
    return true;
}

QString EncodeCode128(const QString &text)
{
    if (!isCode128Encodable(text))
        return QString();
    QString out;
    out.reserve(11 * static_cast<int>(text.size()) + 36);
    out += Code128Pattern(kStartB);
    int checksum = kStartB;
    int weight = 1;
    for (const QChar c : text) {
        // Code set B value is the character code less 32; e.g. 'A' gives 33.
        const int value = c.unicode() - 32;
        out += Code128Pattern(value);
        // Kept reduced so that a long text cannot overflow the sum.
        checksum = (checksum + value * weight) % 103;
        weight = (weight + 1) % 103;
    }
    // An empty text leaves 104 here, which gives check value 1.
    out += Code128Pattern(checksum % 103);
    out += kStop;
    return out;
}
