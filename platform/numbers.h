#pragma once

#include <QString>

// The number conversions the program uses everywhere, written once.
namespace Numbers {

// Leading-number conversion (Val): skips blanks, takes an optional sign, digits, one ".",
// an exponent; stops at the first other character. "12abc" -> 12, "abc" -> 0, "1,500" -> 1.
double val(const QString &text);

// Round half to even, to a number of decimal places.
double roundHalfEven(double value, int decimals = 0);
// Round half to even to a whole number, clamped to the range of int.
int roundToInt(double value);

// The whole text (blanks around it allowed) reads as a number: sign, digits with optional
// "," grouping in the integer part, one ".", optional exponent.
bool isNumeric(const QString &text);

// A digit string with "," between each group of three from the right: "1234567" -> "1,234,567".
QString groupThousands(const QString &digits);

// Only the digits 0-9, at least one.
bool isAllDigits(const QString &text);

// Parses a stored whole number; false when the text is not one or does not fit in int.
bool parseInt(const QString &text, int *out);

} // namespace Numbers
