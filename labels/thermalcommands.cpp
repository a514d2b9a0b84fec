#include "thermalcommands.h"

#include "vb.h"

#include <cmath>

namespace ThermalCommands {

QString clear() { return QStringLiteral("CLS \r\n"); }

QString print() { return QStringLiteral("PRINT 1,1\r\n"); }

QString quoted(const QString &text)
{
    if (!text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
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

void appendNumber(QString &out, double value)
{
    if (std::fabs(value) < 9.0e15)
        out += QString::number(static_cast<qint64>(value));
    else
        out += QString::number(value, 'f', 0);
}

void appendText(QString &out, double x, double y, const QString &quotedFont, int multiplier,
                const QString &quotedText)
{
    out += QLatin1String("TEXT ");
    appendNumber(out, x);
    out += QLatin1Char(',');
    appendNumber(out, y);
    out += QLatin1String(",\"");
    out += quotedFont;
    out += QLatin1String("\" ,0,");
    appendNumber(out, multiplier);
    out += QLatin1Char(',');
    appendNumber(out, multiplier);
    out += QLatin1String(",\"");
    out += quotedText;
    out += QLatin1String("\"\r\n");
}

void appendBarcode(QString &out, double x, double y, const QString &quotedType, int height, int humanReadable,
                   int width, const QString &quotedNumber)
{
    out += QLatin1String("BARCODE ");
    appendNumber(out, x);
    out += QLatin1Char(',');
    appendNumber(out, y);
    out += QLatin1String(",\"");
    out += quotedType;
    out += QLatin1String("\",");
    appendNumber(out, height);
    out += QLatin1Char(',');
    appendNumber(out, humanReadable);
    out += QLatin1String(",0,");
    appendNumber(out, width);
    out += QLatin1Char(',');
    appendNumber(out, width);
    out += QLatin1String(",\"");
    out += quotedNumber;
    out += QLatin1String("\"\r\n");
}

QString priceText(const QString &price)
{
    QString shown = price;
    if (Vb::isNumeric(price)) {
        QString plain = price.trimmed();
        plain.remove(QLatin1Char(','));
        bool ok = false;
        const double v = plain.toDouble(&ok);
        if (ok && std::isfinite(v)) {
            // The "#,##0" format rounds halves away from zero.
            const double whole = std::round(v);
            QString digits = QString::number(std::fabs(whole), 'f', 0);
            for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
                digits.insert(i, QLatin1Char(','));
            shown = (whole < 0 ? QStringLiteral("-") : QString()) + digits;
        }
    }
    return QStringLiteral("\\ ") + shown + QStringLiteral("원");
}

} // namespace ThermalCommands
