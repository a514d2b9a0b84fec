#pragma once

#include <QString>

// The text rules of QxText without a widget: time formatting, telephone tidying and the live
// grouping of a number being typed.
namespace TextRules {

struct TimeText
{
    bool valid = false;
    QString text; // "HH:MM" when valid, else ""
    // What the rule made of an input of a time's length, for the message that it is none; ""
    // for an input of another length, which is cleared without a message.
    QString attempted;
};

// "9" -> "09:00", "1425" -> "14:25", "14:25" stays; 00:00 to 23:59 only.
TimeText formatTime(const QString &typed);

// Digits only, grouped as a Korean telephone number: "0212345678" -> "02-1234-5678".
QString tidyTelNo(const QString &text);

// The box's own number rule: NumberText's without an exponent, so a text such as "1e5" is no
// number here and stays as it is, as for the program's other number readers.
bool isNumber(const QString &text);
QString formatNumber(const QString &text, bool group, int decimals, int minIntDigits = 1);

// A number shown with decimals, without its "," separators, as a length limit counts it: what
// the user typed, so without the point and the zeros the box fills in behind the last typed
// decimal ("1234.50" -> "12345", "12.00" -> "12").
QString typedDecimalNumber(const QString &plain);
// The start of such a number that holds at most maxBytes bytes as typedDecimalNumber counts
// them, its point kept where it stands ("123456.78", 7 -> "123456.7").
QString leftTypedDecimalNumber(const QString &plain, int maxBytes);

// A number being typed, grouped with decimals places; *newCaret is where the caret at caret
// stands afterwards. With signRules a lone "-" and "-0" are kept as typed and a minus sign
// anywhere goes to the front; without them the text is only formatted.
QString liveGrouped(const QString &text, int decimals, int caret, int *newCaret, bool signRules = true);

} // namespace TextRules
