#include "numbertext.h"

#include "numbers.h"

namespace NumberText {

namespace {

bool isAsciiDigit(QChar c)
{
    // Only 0-9 count; any other digit ends the number.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString stripLeadingZeros(const QString &digits)
{
    // All zeros give "", which Decimal uses for 0.
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

// Adds one to a digit string ("999" -> "1000").
QString incremented(QString digits)
{
    // A carry runs left through the 9s, and if it passes the first digit a 1 goes in front. An
    // empty string gives "1", which is how format rounds "0.7" to no decimals.
    qsizetype i = digits.size() - 1;
    while (i >= 0) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    return QLatin1Char('1') + digits;
}

// Bounds the exponent, and so the zeros that parse adds when it shifts the point, to 400 places
// either way.
constexpr int MaxExponent = 400;

} // namespace

bool parse(const QString &text, Decimal *out)
{
    const QString t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    bool signSeen = false;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        signSeen = true;
        ++i;
        // Blanks may stand between a leading sign and the digits, as in "- 12".
        while (i < n && t[i] == QLatin1Char(' '))
            ++i;
    }
    QString intDigits, fracDigits;
    bool dot = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        // Commas are skipped anywhere before the ".", even in front of the first digit, so "1,2,3"
        // reads as 123.
        if (isAsciiDigit(c))
            (dot ? fracDigits : intDigits) += c;
        else if (c == QLatin1Char(',') && !dot)
            continue;
        else if (c == QLatin1Char('.') && !dot)
            dot = true;
        else
            break;
    }
    // A lone "." or a lone sign is no number, while ".5" and "5." are.
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return false;
    int exponent = 0;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool expNegative = false;
        if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
            expNegative = t[i] == QLatin1Char('-');
            ++i;
        }
        QString expDigits;
        while (i < n && isAsciiDigit(t[i]))
            expDigits += t[i++];
        if (expDigits.isEmpty())
            return false;
        // Leading zeros are dropped before the size check, so "e0005" is allowed and "e000" means
        // an exponent of 0.
        expDigits = stripLeadingZeros(expDigits);
        if (expDigits.size() > 3 || expDigits.toInt() > MaxExponent)
            return false;
        exponent = expNegative ? -expDigits.toInt() : expDigits.toInt();
    }
    // A sign may stand behind the number instead.
    if (i < n && !signSeen && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i != n)
        return false;
    // The exponent moves the point on the digit strings. "1.5e3" gives integer "1500" and no
    // fraction; "12e-3" pads the integer to "012" and gives integer "" and fraction "012".
    if (exponent > 0) {
        const QString moved = fracDigits.left(exponent);
        intDigits += moved + QString(exponent - moved.size(), QLatin1Char('0'));
        fracDigits = fracDigits.mid(exponent);
    } else if (exponent < 0) {
        const int e = -exponent;
        const QString padded =
            QString(qMax<qsizetype>(0, e - intDigits.size()), QLatin1Char('0')) + intDigits;
        fracDigits = padded.right(e) + fracDigits;
        intDigits = padded.left(padded.size() - e);
    }
    if (out) {
        out->negative = negative;
        // The fraction keeps its trailing zeros. A negative sign is kept even for zero, and format
        // drops it there.
        out->intDigits = stripLeadingZeros(intDigits);
        out->fracDigits = fracDigits;
    }
    return true;
}

bool isNumeric(const QString &text)
{
    return parse(text, nullptr);
}

QString format(const QString &text, bool group, int decimals, int minIntDigits)
{
    Decimal d;
    if (!parse(text, &d))
        return text;
    decimals = qMax(0, decimals);
    QString intPart = d.intDigits;
    QString frac = d.fracDigits;
    // Rounding looks only at the first dropped digit and carries through the joined digits. "9.95"
    // to 1 decimal has 5 as its dropped digit, so "99" becomes "100", split into "10" and "0",
    // giving "10.0".
    if (frac.size() > decimals) {
        const bool roundUp = frac[decimals] >= QLatin1Char('5');
        frac = frac.left(decimals);
        if (roundUp) {
            const QString joined = incremented(intPart + frac);
            intPart = joined.left(joined.size() - decimals);
            frac = joined.right(decimals);
        }
    } else {
        frac += QString(decimals - frac.size(), QLatin1Char('0'));
    }
    intPart = stripLeadingZeros(intPart);
    // Whether the value is zero is decided after rounding, so "-0.004" to 2 decimals comes out
    // "0.00" without a sign.
    bool zero = intPart.isEmpty();
    for (QChar c : frac)
        zero = zero && c == QLatin1Char('0');
    // A minIntDigits of 0 leaves no digit before the point, so "0.5" with one decimal gives ".5".
    if (intPart.size() < minIntDigits)
        intPart = QString(minIntDigits - intPart.size(), QLatin1Char('0')) + intPart;
    QString out = group ? Numbers::groupThousands(intPart) : intPart;
    if (decimals > 0)
        out += QLatin1Char('.') + frac;
    if (d.negative && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString formatTelPattern(const QString &text)
{
    if (!isNumeric(text))
        return text;
    // This asks for at least ten integer digits and no decimals, so n is at least 10 and the first
    // group has at least three digits: "1234" gives "000-000-1234", and "123456789012" gives
    // "12345-678-9012".
    const QString whole = format(text, false, 0, 10);
    // A sign from format, which only a non-zero value keeps, stays in front of the pattern.
    const bool negative = whole.startsWith(QLatin1Char('-'));
    const QString digits = negative ? whole.mid(1) : whole;
    const qsizetype n = digits.size();
    QString out =
        digits.left(n - 7) + QLatin1Char('-') + digits.mid(n - 7, 3) + QLatin1Char('-') + digits.right(4);
    return negative ? QLatin1Char('-') + out : out;
}

double toDouble(const QString &text)
{
    Decimal d;
    if (!parse(text, &d))
        return 0;
    const QString plain = (d.negative ? QStringLiteral("-") : QString()) +
                          (d.intDigits.isEmpty() ? QStringLiteral("0") : d.intDigits) +
                          (d.fracDigits.isEmpty() ? QString() : QLatin1Char('.') + d.fracDigits);
    return plain.toDouble();
}

} // namespace NumberText
