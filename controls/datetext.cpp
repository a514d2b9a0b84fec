/*
 * Implements the widget-free date rules on QDate. parse accepts a four-digit year with separators
 * and an optional time, format writes the zero-padded form, and serial normalises out-of-range
 * months and days for the presets and shifts. preset and shift build periods through period(),
 * which drops any result whose ends leave firstDate()..lastDate().
 */
#include "datetext.h"

#include <QRegularExpression>

namespace DateText {

namespace {

int floorDiv(int a, int b)
{
    const int q = a / b;
    // Rounds towards minus infinity: floorDiv(-1, 12) is -1, not 0, so month 0 of year y becomes
    // December of y-1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::optional<Period> period(const QDate &start, const QDate &end)
{
    if (!inRange(start) || !inRange(end))
        return std::nullopt;
    return Period{start, end};
}

} // namespace

QString emptyMask()
{
    return QStringLiteral("____-__-__");
}

QDate firstDate()
{
    return QDate(100, 1, 1);
}

QDate lastDate()
{
    return QDate(9999, 12, 31);
}

bool inRange(const QDate &date)
{
    return date.isValid() && date >= firstDate() && date <= lastDate();
}

std::optional<QDate> parse(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:\s+\d{1,2}:\d{1,2}(?::\d{1,2})?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // QDate rejects a day the month lacks, such as 2023-02-30; a year like 0050 builds a valid
    // QDate that inRange then refuses.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!inRange(date))
        return std::nullopt;
    return date;
}

bool isDate(const QString &text)
{
    return parse(text).has_value();
}

QString format(const QDate &date)
{
    // Qt's own formats print "mm" as it stands and give no four digits for small years.
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString forBox(const QString &text)
{
    const auto date = parse(text);
    return date ? format(*date) : text;
}

QString dateOrEmpty(const QString &text)
{
    const auto date = parse(text);
    return date ? format(*date) : QString();
}

QDate serial(int year, int month, int day)
{
    // Example: serial(2024, 14, 0) gives m0 = 13, y = 2025, m = 2, then 1 February 2025 minus one
    // day, 31 January 2025.
    const int m0 = month - 1;
    const int y = year + floorDiv(m0, 12);
    const int m = m0 - floorDiv(m0, 12) * 12 + 1;
    // The year window is one wider on each side so edge results are still computed before inRange
    // decides.
    if (y < firstDate().year() - 1 || y > lastDate().year() + 1)
        return QDate();
    const QDate date = QDate(y, m, 1).addDays(static_cast<qint64>(day) - 1);
    return inRange(date) ? date : QDate();
}

int weekday(const QDate &date)
{
    // Qt counts Monday 1 to Sunday 7; modulo 7 turns Sunday into 0.
    return date.dayOfWeek() % 7;
}

std::optional<QString> dayStep(const QString &boxText, int step, const QDate &today)
{
    if (const auto date = parse(boxText)) {
        const QDate next = date->addDays(step);
        if (!inRange(next))
            return std::nullopt;
        return format(next);
    }
    // Any other unparsable text, such as a partly typed date, leaves the box unchanged.
    if (boxText.isEmpty() || boxText == emptyMask())
        return format(today);
    return std::nullopt;
}

std::optional<Period> preset(int index, const QDate &today)
{
    const QDate &d = today;
    const int y = d.year();
    const int m = d.month();
    const int w = weekday(d);
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const QDate day = d.addDays(index - 2);
        return period(day, day);
    }
    case 4:
        // Weeks run Sunday to Saturday: d - w is this week's Sunday, so on a Wednesday (w = 3)
        // last week is d-10..d-4.
        return period(d.addDays(-14 - w), d.addDays(-8 - w));
    case 5:
        return period(d.addDays(-7 - w), d.addDays(-1 - w));
    case 6:
        return period(d.addDays(-w), d.addDays(6 - w));
    case 7:
        return period(d.addDays(7 - w), d.addDays(13 - w));
    case 8:
    case 9:
    case 10:
    case 11: {
        // Indices 8..11 give months m-2..m+1; day 0 of the next month is the last day, so index 9
        // in March 2024 gives 2024-02-01..2024-02-29.
        const int first = m + index - 10; // the month of the period
        return period(serial(y, first, 1), serial(y, first + 1, 0));
    }
    case 12:
    case 13:
    case 14:
    case 15: {
        const int year = y + index - 14;
        return period(serial(year, 1, 1), serial(year, 12, 31));
    }
    case 16:
    case 17:
    case 18:
    case 19: {
        // q runs 1..4; quarter 2 gives 1 April to day 0 of July, 30 June.
        const int q = index - 15;
        return period(serial(y, 3 * q - 2, 1), serial(y, 3 * q + 1, 0));
    }
    case 20:
        return period(serial(y, 1, 1), serial(y, 6, 30));
    case 21:
        return period(serial(y, 7, 1), serial(y, 12, 31));
    case 22:
        // Recent periods end today and count plain days back, not calendar months.
        return period(d.addDays(-30), d);
    case 23:
        return period(d.addDays(-60), d);
    case 24:
        return period(d.addDays(-90), d);
    case 25:
        return period(d.addDays(-180), d);
    case 26:
        return period(d.addDays(-365), d);
    default:
        return std::nullopt;
    }
}

std::optional<Period> shift(int index, const QDate &start, const QDate &end)
{
    if (!inRange(start) || !inRange(end))
        return std::nullopt;
    const int y1 = start.year(), m1 = start.month();
    const int y2 = end.year(), m2 = end.month();
    switch (index) {
    case 0:
        return period(start.addDays(-1), end.addDays(-1));
    case 1:
        return period(start.addDays(1), end.addDays(1));
    case 2:
        return period(start.addDays(-7), end.addDays(-7));
    case 3:
        return period(start.addDays(7), end.addDays(7));
    case 4:
        // Month shifts widen to whole months: 2024-03-15..2024-04-10 becomes
        // 2024-02-01..2024-03-31; the quarter and half-year cases below follow the same pattern
        // with 3 and 6 months.
        return period(serial(y1, m1 - 1, 1), serial(y2, m2, 0));
    case 5:
        return period(serial(y1, m1 + 1, 1), serial(y2, m2 + 2, 0));
    case 6:
        // Keeps month and day; 29 February becomes 28 February in a common year.
        return period(start.addYears(-1), end.addYears(-1));
    case 7:
        return period(start.addYears(1), end.addYears(1));
    case 8:
        return period(serial(y1, m1 - 3, 1), serial(y2, m2 - 2, 0));
    case 9:
        return period(serial(y1, m1 + 3, 1), serial(y2, m2 + 4, 0));
    case 10:
        return period(serial(y1, m1 - 6, 1), serial(y2, m2 - 5, 0));
    case 11:
        return period(serial(y1, m1 + 6, 1), serial(y2, m2 + 7, 0));
    default:
        return std::nullopt;
    }
}

int quarterPreset(const QDate &today)
{
    // May gives (5-1)/3 + 1 = 2, plus 15, button 17.
    return (today.month() - 1) / 3 + 1 + 15;
}

int halfPreset(const QDate &today)
{
    return today.month() <= 6 ? 20 : 21;
}

} // namespace DateText
