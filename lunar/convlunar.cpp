#include "convlunar.h"

#include "lunarmonthtable.h"

#include <algorithm>
#include <limits>
#include <vector>

static_assert(LunarMonthTable::Size == 2436);

namespace {

constexpr int FirstYear = LunarMonthTable::FirstYear;

// Proleptic Gregorian day count of 1841-01-22 (0001-01-01 is day 1): solar 1841-01-23, the
// first day of the lunar table, becomes day 1.
constexpr qint32 DaysBeforeTable = 672068;

// Regular month and the leap month after it, in days, for codes 1 to 6.
constexpr int RegularDays[7] = {0, 29, 30, 29, 29, 30, 30};
constexpr int LeapDays[7] = {0, 0, 0, 29, 30, 29, 30};

int daysOfCode(qint16 code)
{
    return RegularDays[code] + LeapDays[code];
}

// Year, month and index arithmetic is 16-bit wide; a step that leaves that range fails the call.
bool fits16(qint32 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

LunarResult failure(LunarResult::Error error)
{
    LunarResult result;
    result.error = error;
    return result;
}

QString padded(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

Convlunar::Convlunar()
{
    m_OutputFormat = 1;
    InitSolarMonthDays();
    InitLunarTable();
}

qint32 Convlunar::OutputFormat() const
{
    return m_OutputFormat;
}

void Convlunar::setOutputFormat(qint32 vData)
{
    m_OutputFormat = vData;
}

bool Convlunar::IsYoon(qint16 ChkYear) const
{
    return ChkYear % 4 == 0 && (ChkYear % 100 != 0 || ChkYear % 400 == 0);
}

LunarResult Convlunar::Sol2Lun(qint16 &yy, qint16 mm, qint16 dd, qint32 OutFormat)
{
    if (yy < FirstYear)
        yy = FirstYear;
    setFebruary(yy);

    if (!fits16(qint32(mm) - 1))
        return failure(LunarResult::Error::Overflow);
    if (mm >= 14)
        return failure(LunarResult::Error::OutOfRange);
    const qint32 y = yy - 1;
    qint32 n = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < mm; ++m)
        n += m_SolarMonthDays[m - 1];
    n += dd - DaysBeforeTable;
    // Before solar 1841-01-23 there is no lunar date to give.
    if (n <= 0)
        return failure(LunarResult::Error::OutOfRange);

    // Lengths of the lunar years up to the solar year, built afresh on every call.
    std::vector<qint32> yearDays;
    yearDays.reserve(std::min<int>(yy, LunarMonthTable::LastYear) - FirstYear + 1);
    for (int year = FirstYear; year <= yy; ++year) {
        qint32 days = 0;
        for (int m = 0; m < 12; ++m) {
            const std::optional<qint16> code = GetMonthCode(qint16((year - FirstYear) * 12 + m));
            if (!code)
                return failure(LunarResult::Error::OutOfRange);
            days += daysOfCode(*code);
        }
        yearDays.push_back(days);
    }

    std::size_t yearIndex = 0;
    while (n > yearDays[yearIndex]) {
        n -= yearDays[yearIndex];
        if (++yearIndex == yearDays.size())
            return failure(LunarResult::Error::OutOfRange);
    }

    const int year = FirstYear + int(yearIndex);
    for (int month = 1; month <= 12; ++month) {
        const qint16 code = *GetMonthCode(qint16((year - FirstYear) * 12 + month - 1));
        if (n <= RegularDays[code])
            return {LunarResult::Error::None, format(year, month, n, OutFormat)};
        n -= RegularDays[code];
        if (n <= LeapDays[code])
            return {LunarResult::Error::None, format(year, month, n, OutFormat)};
        n -= LeapDays[code];
    }
    // n never exceeds the length of the year found.
    return failure(LunarResult::Error::OutOfRange);
}

LunarResult Convlunar::Lun2Sol(qint16 yy, qint16 mm, qint16 dd, qint32 OutFormat)
{
    const qint32 yearsBefore = qint32(yy) - FirstYear;
    const qint32 monthsBefore = qint32(mm) - 1;
    if (!fits16(yearsBefore) || !fits16(yearsBefore * 12) || !fits16(monthsBefore) ||
        !fits16(yearsBefore * 12 + monthsBefore))
        return failure(LunarResult::Error::Overflow);
    const qint32 index = yearsBefore * 12 + monthsBefore;
    if (index < 0 || index >= MonthCodeCount)
        return failure(LunarResult::Error::OutOfRange);
    // Day 0 or below would land before the first day of the month.
    if (dd <= 0)
        return failure(LunarResult::Error::OutOfRange);

    // Full years before yy, then the months before mm (a month past 12 reads on into the next
    // year's entries); counted with solar 1841-01-01 as day 1.
    // Every entry the count reaches must be in the table: a negative month can bring the index
    // of (yy, mm) back inside while the years before it run past the end, and a month past 12
    // of a year before the table counts months that are not in it.
    const qint32 firstOfYear = yearsBefore * 12;
    if (monthsBefore > 0 && firstOfYear < 0)
        return failure(LunarResult::Error::OutOfRange);
    const qint32 monthsCounted = firstOfYear + (monthsBefore > 0 ? monthsBefore : 0);
    qint32 count = 0;
    for (qint32 i = 0; i < monthsCounted; ++i) {
        const std::optional<qint16> code = GetMonthCode(qint16(i));
        if (!code)
            return failure(LunarResult::Error::OutOfRange);
        count += daysOfCode(*code);
    }
    count += dd + 22;

    qint16 year = FirstYear;
    while (count > (IsYoon(year) ? 366 : 365)) {
        count -= IsYoon(year) ? 366 : 365;
        ++year;
    }
    setFebruary(year);

    int month = 0;
    while (month < 11 && count > m_SolarMonthDays[month]) {
        count -= m_SolarMonthDays[month];
        ++month;
    }
    return {LunarResult::Error::None, format(year, month + 1, count, OutFormat)};
}

bool Convlunar::SetMonthCode(qint16 index, qint16 code)
{
    if (index < 0 || index >= MonthCodeCount)
        return false;
    m_LunarMonthCodes[index] = code;
    return true;
}

std::optional<qint16> Convlunar::GetMonthCode(qint16 index) const
{
    if (index < 0 || index >= MonthCodeCount)
        return std::nullopt;
    return m_LunarMonthCodes[index];
}

qint16 Convlunar::NextFillIndex()
{
    return m_FillIndex++;
}

void Convlunar::InitSolarMonthDays()
{
    // February is set by each conversion for its own year.
    static constexpr qint16 Days[12] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    m_FillIndex = 0;
    for (qint16 days : Days)
        m_SolarMonthDays[NextFillIndex()] = days;
    m_FillIndex = 0;
}

void Convlunar::InitLunarTable()
{
    m_FillIndex = 0;
    for (qint16 code : LunarMonthTable::codes())
        SetMonthCode(NextFillIndex(), code);
    m_FillIndex = 0;
}

void Convlunar::setFebruary(qint16 year)
{
    m_SolarMonthDays[1] = IsYoon(year) ? 29 : 28;
}

QString Convlunar::format(int year, int month, int day, qint32 OutFormat) const
{
    const qint32 shape = OutFormat != 0 ? OutFormat : m_OutputFormat;
    const QString y = QString::number(year);
    const QString m = QString::number(month), d = QString::number(day);
    switch (shape) {
    case YmdSlash:
        return y + u'/' + padded(month) + u'/' + padded(day);
    case YmdDot:
        return y + u'.' + padded(month) + u'.' + padded(day);
    case YmdPlain:
        return y + padded(month) + padded(day);
    case YmdDashShort:
        return y + u'-' + m + u'-' + d;
    case YmdSlashShort:
        return y + u'/' + m + u'/' + d;
    case YmdDotShort:
        return y + u'.' + m + u'.' + d;
    case DmyDash:
        return padded(day) + u'-' + padded(month) + u'-' + y;
    case DmySlash:
        return padded(day) + u'/' + padded(month) + u'/' + y;
    case DmyDot:
        return padded(day) + u'.' + padded(month) + u'.' + y;
    case DmyDashShort:
        return d + u'-' + m + u'-' + y;
    case DmySlashShort:
        return d + u'/' + m + u'/' + y;
    case DmyDotShort:
        return d + u'.' + m + u'.' + y;
    default:
        return y + u'-' + padded(month) + u'-' + padded(day);
    }
}
