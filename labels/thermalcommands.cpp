/*
 * Builds the thermal printer's command lines as bytes. quoted and field turn a text into something
 * that can stand inside a quoted field in CP949. appendNumber, appendText and appendBarcode add
 * whole lines to a std::string buffer. Font, type, text and number must already have been passed
 * through field. priceText formats the price text that is then quoted like any other field.
 */
#include "thermalcommands.h"

#include "cp949.h"
#include "numbers.h"
#include "numbertext.h"

#include <charconv>
#include <cmath>

namespace ThermalCommands {

QByteArray clear()
{
    return QByteArrayLiteral("CLS \r\n");
}

QByteArray print()
{
    return QByteArrayLiteral("PRINT 1,1\r\n");
}

QString quoted(const QString &text)
{
    // This is the common case: with nothing to replace, the text is returned as it is, without
    // building a copy.
    if (!text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    // Each '"' grows by four characters, so the extra 8 covers two quotes before the string
    // reallocates.
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            out += QStringLiteral("\\[\"]");
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

QByteArray field(const QString &text)
{
    // The escaping is done before encoding, so the escape sequences are plain ASCII bytes in
    // CP949.
    return Cp949::encode(quoted(text));
}

void appendNumber(std::string &out, double value)
{
    char digits[32];
    // Below 9e15 the value goes through long long, which drops any fraction toward zero: 12.7
    // becomes "12" and -3.9 becomes "-3". Larger magnitudes are written in fixed notation with no
    // decimals.
    const auto r = std::fabs(value) < 9.0e15
                       ? std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value))
                       : std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 0);
    // r.ptr marks the end of the digits just written; the buffer has no terminating zero.
    out.append(digits, r.ptr);
}

namespace {
void appendBytes(std::string &out, const QByteArray &bytes)
{
    out.append(bytes.constData(), bytes.size());
}
} // namespace

void appendText(std::string &out, double x, double y, const QByteArray &font, int multiplier,
                const QByteArray &text)
{
    out += "TEXT ";
    appendNumber(out, x);
    out += ',';
    appendNumber(out, y);
    out += ",\"";
    appendBytes(out, font);
    // This writes a blank after the closing quote of the font and a rotation of 0.
    out += "\" ,0,";
    // The same multiplier is written for both the X and the Y scale.
    appendNumber(out, multiplier);
    out += ',';
    appendNumber(out, multiplier);
    out += ",\"";
    appendBytes(out, text);
    out += "\"\r\n";
}

void appendBarcode(std::string &out, double x, double y, const QByteArray &type, int height,
                   int humanReadable, int width, const QByteArray &number)
{
    out += "BARCODE ";
    appendNumber(out, x);
    out += ',';
    appendNumber(out, y);
    out += ",\"";
    appendBytes(out, type);
    out += "\",";
    appendNumber(out, height);
    out += ',';
    appendNumber(out, humanReadable);
    // The rotation is fixed at 0, and width is written for both the narrow and the wide element.
    out += ",0,";
    appendNumber(out, width);
    out += ',';
    appendNumber(out, width);
    out += ",\"";
    appendBytes(out, number);
    out += "\"\r\n";
}

QString priceText(const QString &price)
{
    // "#,##0": whole, grouped, halves away from zero; a text that is no number stays as it is.
    const QString shown = Numbers::isNumeric(price) ? NumberText::format(price, true, 0) : price;
    return QStringLiteral("\\ ") + shown + QStringLiteral("원");
}

} // namespace ThermalCommands
