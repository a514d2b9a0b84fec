/*
 * Converts between text and numbers with double and int results. val reads the leading number of
 * any text and gives 0 when there is none. isNumeric checks that a whole text is a number,
 * parseInt reads a whole int, and groupThousands puts commas into a digit string. Rounding is half
 * to even, and roundToInt builds on roundHalfEven and clamps the result to int. The functions
 * share no state, so they may be called in any order.
 */
#include "numbers.h"

#include <cmath>
#include <limits>

namespace Numbers {

double val(const QString &text)
{
    // Val skips blanks anywhere in the leading number and stops at the first other character.
    QString num;
    int i = 0;
    const int n = static_cast<int>(text.size());
    // i is shared with this lambda, so the sign test below looks at the first character after the
    // leading blanks.
    auto skipBlanks = [&] {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        num += text[i];
        ++i;
    }
    bool digits = false, dot = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        // Only ASCII 0-9 count. A second "." ends the number, so "1.2.3" gives 1.2, while "1 2"
        // gives 12.
        if (c.isDigit() && c.unicode() < 0x80) {
            num += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !dot) {
            num += c;
            dot = true;
        } else {
            break;
        }
    }
    // A sign or "." with no digit, such as "-." or an empty text, gives 0 here.
    if (!digits)
        return 0;
    // Exponent: E or D followed by an optional sign and digits.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E') || text[i] == QLatin1Char('d') ||
                  text[i] == QLatin1Char('D'))) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exp += text[j++];
        bool expDigits = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 0x80) {
            exp += text[j++];
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    // An overflowing value such as "1e999" comes back as 0, like a text with no number.
    return ok && std::isfinite(v) ? v : 0;
}

double roundHalfEven(double value, int decimals)
{
    // NaN and infinities come back unchanged.
    if (!std::isfinite(value))
        return value;
    if (decimals == 0) {
        // Whole numbers: the fraction of a double is exact, so half-ness is decided on the value
        // itself (nearbyint rounds ties to even in the default rounding mode).
        return std::nearbyint(value);
    }
    // Example: roundHalfEven(0.125, 2) scales to 12.5, whose fraction 0.5 is a tie; 12 is even, so
    // it gives 0.12. For -0.125 the floor is -13, which is odd, so it gives -0.12.
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (std::fabs(scaled) >= 4503599627370496.0) // 2^52: no fraction left to round
        return value;
    const double floorV = std::floor(scaled);
    const double diff = scaled - floorV;
    double r;
    // The scaling may move a decimal half by an ulp or two ("2.675" * 100); nothing larger is
    // taken as a half.
    const double eps = 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(scaled));
    // A tie goes to the even neighbour. Any other fraction rounds to the nearer whole number, so
    // std::round's rule for halves never applies.
    if (std::fabs(diff - 0.5) <= eps)
        r = std::fmod(floorV, 2.0) == 0 ? floorV : floorV + 1;
    else
        r = std::round(scaled);
    return r / scale;
}

int roundToInt(double value)
{
    // NaN gives 0, and infinities or values beyond int's range give the int limits. The
    // comparisons are done in double, where both limits are exact.
    const double r = roundHalfEven(value, 0);
    if (std::isnan(r))
        return 0;
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

bool isNumeric(const QString &text)
{
    // Unlike val, blanks are allowed only around the number, not inside it, and D is not an
    // exponent.
    const QString t = text.trimmed();
    int i = 0;
    const int n = static_cast<int>(t.size());
    if (n == 0)
        return false;
    if (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))
        ++i;
    bool digits = false, dot = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 0x80)
            digits = true;
        else if (c == QLatin1Char(',') && !dot && digits)
            continue;
        else if (c == QLatin1Char('.') && !dot)
            dot = true;
        else
            break;
    }
    if (!digits)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
            ++i;
        bool expDigits = false;
        while (i < n && t[i].isDigit() && t[i].unicode() < 0x80) {
            ++i;
            expDigits = true;
        }
        // An "e" with no digit after it makes the whole text non-numeric, where val would ignore
        // it.
        if (!expDigits)
            return false;
    }
    // Anything left over, such as "12abc", makes the text non-numeric.
    return i == n;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    // n / 3 is at least the number of commas, so out is not regrown.
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits from it to the end.
        // For "1234567", n is 7, and the commas fall before i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

bool isAllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Only ASCII 0-9 pass, unlike QChar::isDigit.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool parseInt(const QString &text, int *out)
{
    bool ok = false;
    // Reading as long long first lets a value past int's range be turned down like text that is no
    // number. *out is left untouched on false, and a null out only checks the text.
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    if (out)
        *out = static_cast<int>(v);
    return true;
}

} // namespace Numbers
