#pragma once

#include <QtGlobal>

#include <array>

// The built-in lunar months of the years 1841 to 2043, one code per month, month 1 of 1841
// first: index (year - 1841) * 12 + (month - 1). A code gives the month's length and the leap
// month that follows it:
//   1 = 29 days, 2 = 30 days, 3 = 29 then a leap month of 29, 4 = 29 then 30,
//   5 = 30 then 29, 6 = 30 then 30.
// Lunar 1841-01-01 is solar 1841-01-23.
namespace LunarMonthTable {

constexpr int FirstYear = 1841;
constexpr int LastYear = 2043;
constexpr int Size = (LastYear - FirstYear + 1) * 12;

const std::array<qint16, Size> &codes();

} // namespace LunarMonthTable
