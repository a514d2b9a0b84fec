#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The date rules of the date boxes, the calendar picker and the quick-period dialog, without
// any widget: what reads as a date, the one "YYYY-MM-DD" form, date arithmetic by (year,
// month, day), the day step, and the quick periods and their shifts.
namespace DateText {

// What an empty masked date box shows.
QString emptyMask();

// The dates a box can hold: 0100-01-01 to 9999-12-31 (a four-digit year).
QDate firstDate();
QDate lastDate();
bool inRange(const QDate &date);

// A text reads as a date when it is a four-digit year 0100..9999, a month 1..12 and a day
// that month has, with "-", "/" or "." between and one or two digits for month and day; a
// time after a blank is ignored. Years 0000..0099 are no date.
std::optional<QDate> parse(const QString &text);
bool isDate(const QString &text);

// "YYYY-MM-DD".
QString format(const QDate &date);

// The text to put into a box: a date in its "YYYY-MM-DD" form, anything else unchanged (the
// empty mask, a partly typed text).
QString forBox(const QString &text);
// A date in its "YYYY-MM-DD" form, "" for anything else.
QString dateOrEmpty(const QString &text);

// The date of (year, month, day): a month below 1 or above 12 rolls into the neighbouring
// years, day 0 is the last day of the month before, other days count on from the 1st.
// Invalid when the result lies outside firstDate()..lastDate().
QDate serial(int year, int month, int day);

// Weekday counted from Sunday 0 to Saturday 6.
int weekday(const QDate &date);

// One click of the day stepper on a box showing boxText: the next text, or nothing when the
// box stays as it is (a partly typed text, an impossible day, the end of the date range).
// The empty mask (or "") gives today.
std::optional<QString> dayStep(const QString &boxText, int step, const QDate &today);

struct Period
{
    QDate start;
    QDate end;
};

// Number of quick periods (buttons 0..26) and period shifts (0..11).
constexpr int PresetCount = 27;
constexpr int ShiftCount = 12;

// Quick period i relative to today; nothing when an end leaves the date range.
std::optional<Period> preset(int index, const QDate &today);
// Shift i of the period start..end; nothing when an end leaves the date range.
std::optional<Period> shift(int index, const QDate &start, const QDate &end);

// The buttons of today's quarter (16..19) and half year (20 or 21).
int quarterPreset(const QDate &today);
int halfPreset(const QDate &today);

} // namespace DateText
