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

// A number being typed, grouped with decimals places; *newCaret is where the caret at caret
// stands afterwards. With signRules a lone "-" and "-0" are kept as typed and a minus sign
// anywhere goes to the front; without them the text is only formatted.
QString liveGrouped(const QString &text, int decimals, int caret, int *newCaret, bool signRules = true);

} // namespace TextRules
