#pragma once

#include <QString>

#include <array>
#include <optional>

// What a conversion gave: the date text, or why it failed (and then no text).
struct LunarResult
{
    enum class Error
    {
        None,
        OutOfRange, // a date outside the lunar table, or a month or day that cannot be counted
        Overflow,   // the year or month arithmetic left the range of a 16-bit integer
    };
    Error error = Error::None;
    QString text;

    bool ok() const { return error == Error::None; }
};

// Converts dates between the solar (Gregorian) and the lunar calendar over the built-in lunar
// months of 1841 to 2043. Dates go in as year, month and day and come out as text in one of
// the shapes of OutputShape. There is no leap-month mark either way: a day of a leap month comes
// out under the number of the month that it follows, and Lun2Sol always reads the regular month.
// A day past the end of its month runs on into the days after it (solar February 29 of a common
// year converts as March 1). Not for two conversions at once on one instance.
class Convlunar
{
public:
    // Shape codes; any other value writes the shape of YmdDash.
    enum OutputShape : qint32
    {
        YmdDash = 1,          // 2024-01-05
        YmdSlash = 2,         // 2024/01/05
        YmdDot = 4,           // 2024.01.05
        YmdPlain = 8,         // 20240105
        YmdDashShort = 16,    // 2024-1-5
        YmdSlashShort = 32,   // 2024/1/5
        YmdDotShort = 64,     // 2024.1.5
        DmyDash = 128,        // 05-01-2024
        DmySlash = 256,       // 05/01/2024
        DmyDot = 512,         // 05.01.2024
        DmyDashShort = 1024,  // 5-1-2024
        DmySlashShort = 2048, // 5/1/2024
        DmyDotShort = 4056,   // 5.1.2024 (4056, not 4096: callers pass this number)
    };

    Convlunar();

    // The shape used when a conversion is asked for shape 0. Stored as given.
    qint32 OutputFormat() const;
    void setOutputFormat(qint32 vData);

    // The Gregorian leap-year rule.
    bool IsYoon(qint16 ChkYear) const;

    // Solar date to lunar. A year before 1841 is raised to 1841 in the caller's yy, even when
    // the call then fails. Dates before solar 1841-01-23 and from 2044 on are out of range.
    LunarResult Sol2Lun(qint16 &yy, qint16 mm, qint16 dd, qint32 OutFormat = 0);
    // Lunar date to solar, for lunar years 1841 to 2043; a day of 0 or below is out of range.
    LunarResult Lun2Sol(qint16 yy, qint16 mm, qint16 dd, qint32 OutFormat = 0);

private:
    static constexpr int MonthCodeCount = 2436;

    bool SetMonthCode(qint16 index, qint16 code);
    std::optional<qint16> GetMonthCode(qint16 index) const;
    qint16 NextFillIndex();
    void InitSolarMonthDays();
    void InitLunarTable();

    void setFebruary(qint16 year);
    QString format(int year, int month, int day, qint32 OutFormat) const;

    std::array<qint16, MonthCodeCount> m_LunarMonthCodes{};
    std::array<qint16, 12> m_SolarMonthDays{};
    qint32 m_OutputFormat = 1;
    qint16 m_FillIndex = 0;
};
