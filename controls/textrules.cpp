/*
 * Stateless text rules for QxText. They cover which characters each input kind accepts, separator
 * and currency removal, paste parsing, trimming when the box is left, time and phone-number
 * layout, and grouping while typing. Options carries the switches that change these rules, and
 * Cp949 supplies byte counts.
 */
#include "textrules.h"

#include "cp949.h"
#include "numbers.h"
#include "numbertext.h"

#include <QList>

namespace TextRules {

CharacterType kindOf(int acceptType, const Options &options)
{
    // Values from 0 through options.lastKind map directly; a negative value or one past lastKind
    // gives All. For example, 7 with lastKind Number334 gives All.
    return acceptType >= 0 && acceptType <= static_cast<int>(options.lastKind)
               ? static_cast<CharacterType>(acceptType)
               : CharacterType::All;
}

bool passesKind(CharacterType kind, int k)
{
    // Only ASCII letters or ASCII digits pass; separators and the minus are refused here for every
    // digit kind. All, and any value outside the listed kinds, passes every code.
    switch (kind) {
    case CharacterType::Letters:
        return (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z');
    case CharacterType::Numbers:
    case CharacterType::Telno:
    case CharacterType::Time:
    case CharacterType::Number334:
        return k >= '0' && k <= '9';
    default:
        return true;
    }
}

bool convertsCase(CharacterType kind)
{
    return kind == CharacterType::All || kind == CharacterType::Letters;
}

// Each kind strips only its own separator, for example Numbers "1,234" becomes "1234" and Telno
// "02-123-4567" becomes "021234567"; other kinds come back unchanged.
QString separatorsRemoved(const QString &text, CharacterType kind)
{
    QString t = text;
    switch (kind) {
    case CharacterType::Numbers:
        t.remove(QLatin1Char(','));
        break;
    case CharacterType::Telno:
    case CharacterType::Number334:
        t.remove(QLatin1Char('-'));
        break;
    case CharacterType::Time:
        t.remove(QLatin1Char(':'));
        break;
    default:
        break;
    }
    return t;
}

QString currencyRemoved(const QString &text)
{
    // Strips one trailing 원 and one leading sign from wonSigns, keeping a minus written before
    // that sign. For example, "-₩1,000" becomes "-1,000" and "₩ 500원" becomes "500".
    static const QString wonSigns = QStringLiteral("₩￦\\");
    QString t = text.trimmed();
    if (t.endsWith(QStringLiteral("원")))
        t = t.chopped(1).trimmed();
    const bool minusFirst = t.size() > 1 && t[0] == QLatin1Char('-') && wonSigns.contains(t[1]);
    const qsizetype sign = minusFirst ? 1 : 0;
    if (sign < t.size() && wonSigns.contains(t[sign]))
        t = (minusFirst ? QStringLiteral("-") : QString()) + t.mid(sign + 1).trimmed();
    return t;
}

// Returns the number without commas, or an empty string when the text is not exactly one number.
// For example, "1,234.5" with decimals gives "1234.5", while "12,34", "1234,567", "-" and "." give
// empty.
QString pastedNumber(const QString &text, bool decimals)
{
    QString t = currencyRemoved(text);
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype i = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    // The whole part: digits, or one to three of them and then groups of exactly three.
    int run = 0;
    bool grouped = false;
    bool digits = false;
    for (; i < t.size() && t[i] != QLatin1Char('.'); ++i) {
        if (isDigit(t[i])) {
            ++run;
            digits = true;
        } else if (t[i] == QLatin1Char(',') && run > 0 && run <= 3 && (!grouped || run == 3)) {
            grouped = true;
            run = 0;
        } else {
            return {};
        }
    }
    // A grouped whole part must end in a full group of three, so "1,23" is refused.
    if (grouped && run != 3)
        return {};
    // A fraction is allowed only when decimals is true, and a second point fails the digit test.
    if (i < t.size()) {
        if (!decimals)
            return {};
        for (++i; i < t.size(); ++i) {
            if (!isDigit(t[i]))
                return {};
            digits = true;
        }
    }
    return digits ? t.remove(QLatin1Char(',')) : QString();
}

QString trimmedOnLeaving(const QString &text, const Options &options)
{
    // Blanks only; other white space stays, as typed.
    qsizetype end = text.size();
    // Trailing blanks always go and leading ones only with trimBothSides; tabs and other white
    // space stay.
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    qsizetype start = 0;
    while (options.trimBothSides && start < end && text[start] == QLatin1Char(' '))
        ++start;
    return text.mid(start, end - start);
}

bool emptyNumberOnLeaving(const QString &text, const Options &options)
{
    // With zeroOnlyWhenEmpty only an empty text counts as empty; otherwise any text that
    // Numbers::val reads as zero does.
    return options.zeroOnlyWhenEmpty ? text.isEmpty() : Numbers::val(text) == 0;
}

bool limitedOnLeaving(CharacterType kind, const Options &options)
{
    // Every kind except Numbers is limited on leaving; Numbers is limited only with limitNumbers.
    return kind != CharacterType::Numbers || options.limitNumbers;
}

bool isNumber(const QString &text)
{
    // Exponent forms such as "1e3" are refused whatever NumberText::isNumeric accepts.
    return !text.contains(QLatin1Char('e'), Qt::CaseInsensitive) && NumberText::isNumeric(text);
}

QString formatNumber(const QString &text, bool group, int decimals, int minIntDigits)
{
    return isNumber(text) ? NumberText::format(text, group, decimals, minIntDigits) : text;
}

QString typedDecimalNumber(const QString &plain)
{
    // Drops the point and the fraction's trailing zeros, for example "12.50" becomes "125" and
    // "12.00" becomes "12".
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point < 0)
        return plain;
    qsizetype end = plain.size();
    while (end > point + 1 && plain[end - 1] == QLatin1Char('0'))
        --end;
    return plain.left(point) + plain.mid(point + 1, end - point - 1);
}

QString leftTypedDecimalNumber(const QString &plain, int maxBytes)
{
    // The zeros that typedDecimalNumber leaves out stand at the end, so the start that holds
    // maxBytes is the one whose characters other than the point hold them.
    QString out;
    int bytes = 0;
    // The point costs no bytes. For example, "123.45" with maxBytes 4 stops before the 5 and gives
    // "123.4".
    for (uint cp : plain.toUcs4()) {
        const char32_t c = static_cast<char32_t>(cp);
        const QString ch = QString::fromUcs4(&c, 1);
        if (ch != QLatin1String(".")) {
            const int n = Cp949::byteLength(ch);
            if (bytes + n > maxBytes)
                break;
            bytes += n;
        }
        out += ch;
    }
    return out;
}

TimeText formatTime(const QString &sTime)
{
    const qsizetype n = sTime.size();
    QString r;
    // One or two characters become hours with ":00". Four characters are split 2 and 2, as in
    // "0930" to "09:30". Five keep a colon at index 2, or else drop the middle character.
    if (n == 1 || n == 2)
        r = formatNumber(sTime, false, 0, 2) + QStringLiteral(":00");
    else if (n == 4)
        r = sTime.left(2) + QLatin1Char(':') + sTime.right(2);
    else if (n == 5)
        r = sTime[2] == QLatin1Char(':') ? sTime : sTime.left(2) + QLatin1Char(':') + sTime.right(2);
    else
        return {};

    auto digitsAt = [&r](int a, int b) {
        return r[a] >= QLatin1Char('0') && r[a] <= QLatin1Char('9') && r[b] >= QLatin1Char('0') &&
               r[b] <= QLatin1Char('9');
    };
    // The result is valid only as HH:MM with hours up to 23 and minutes up to 59, so "24:00" is
    // refused. The formatted attempt is returned in either case.
    if (r.size() == 5 && r[2] == QLatin1Char(':') && digitsAt(0, 1) && digitsAt(3, 4)) {
        const int h = r.left(2).toInt();
        const int m = r.mid(3, 2).toInt();
        if (h <= 23 && m <= 59)
            return {true, r, r};
    }
    return {false, QString(), r};
}

QString tidyTelNo(const QString &text)
{
    // Five characters or fewer are returned as they stand, separators included.
    if (text.size() <= 5)
        return text;
    QString r = text;
    // Anything but digits goes, a grouping of an earlier visit included ("1,234,567" too, which
    // would otherwise be grouped as it stands).
    if (!Numbers::isAllDigits(r)) {
        QString digits;
        for (QChar c : r)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
        r = digits;
    }
    if (!Numbers::isAllDigits(r) || r.size() <= 4)
        return r;
    int area = 0;
    // The area code is "02" (two digits), "0505" (four), or three digits for other numbers that
    // start with 0 and have at least nine digits. The last four digits always form their own
    // group, so "01012345678" becomes "010-1234-5678" and "12345678" becomes "1234-5678".
    if (r.startsWith(QLatin1String("02")))
        area = 2;
    else if (r.startsWith(QLatin1String("0505")))
        area = 4;
    else if (r.startsWith(QLatin1Char('0')) && r.size() >= 9)
        area = 3;
    const qsizetype middle = r.size() - 4 - area;
    // A short "02" or "0505" number leaves no middle group: group it like a number without area.
    if (area > 0 && middle > 0)
        return r.left(area) + QLatin1Char('-') + r.mid(area, middle) + QLatin1Char('-') + r.right(4);
    return r.left(r.size() - 4) + QLatin1Char('-') + r.right(4);
}

QString liveGrouped(const QString &text, int dec, int caret, int *newCaret, const Options &options)
{
    const bool signRules = options.signRules;
    *newCaret = caret;
    int surplus = 0;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Surplus counts the digits typed past dec behind the point; those are cut before formatting,
    // so the caret does not move for them.
    if (dec > 0 && point >= 0)
        surplus = static_cast<int>(text.size() - (point + 1) - dec);
    QString n;
    if (surplus > 0)
        n = formatNumber(text.left(text.size() - surplus), true, dec);
    else if (signRules && text == QLatin1String("-"))
        n = QStringLiteral("-");
    else if (signRules && text == QLatin1String("-0"))
        n = QLatin1Char('-') + formatNumber(QStringLiteral("0"), true, dec);
    else
        n = formatNumber(text, true, dec);
    // With signRules every minus is removed and a single one is put in front.
    if (signRules && n.contains(QLatin1Char('-'))) {
        n.remove(QLatin1Char('-'));
        n.prepend(QLatin1Char('-'));
    }
    if (n == text)
        return n;
    // The caret moves one right when the text grew, as when a comma is added, except while a
    // number with decimals has no point yet. It moves one left, not below 0, when the text shrank
    // without surplus.
    if (n.size() > text.size())
        *newCaret = (dec > 0 && point < 0) ? caret : caret + 1;
    else if (n.size() < text.size())
        *newCaret = surplus > 0 ? caret : qMax(0, caret - 1);
    return n;
}

} // namespace TextRules
