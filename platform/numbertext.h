#pragma once

#include <QString>

// Numbers in a text, worked on the digit string itself so that no digit is lost however long the
// number is: what the controls show and the printed prices. Grouping is Numbers::groupThousands.
namespace NumberText {

struct Decimal
{
    bool negative = false;
    QString intDigits;  // no leading zeros; empty for 0
    QString fracDigits; // as written
};

// The whole text reads as a decimal number: blanks around it, a sign in front or behind, digits
// with "," separators in the integer part, one ".", an optional exponent. "" is not numeric.
bool isNumeric(const QString &text);
bool parse(const QString &text, Decimal *out);

// Formats a numeric text: the integer part with at least minIntDigits digits (grouped by ","
// every three when group is set) and exactly decimals decimals, rounded half away from zero.
// A text that is not numeric comes back unchanged. Zero carries no sign.
QString format(const QString &text, bool group, int decimals, int minIntDigits = 1);

// The pattern "000-000-0000": the integer digits fill the places from the right, missing
// places show 0, surplus digits stand in front of the first group.
QString formatTelPattern(const QString &text);

// Value of a numeric text as a double, 0 for a text that is not numeric.
double toDouble(const QString &text);

} // namespace NumberText
