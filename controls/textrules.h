#pragma once

#include "qxtexttypes.h"

#include <QString>

// The text rules of QxText without a widget: the input kinds, time formatting, telephone
// tidying, the live grouping of a number being typed and the tidying on leaving, for either
// generation of the box.
namespace TextRules {

// Where the two generations of the box differ. The program's box follows Current; Older is
// the box that the control library gives other programs.
struct Options
{
    // The last input kind; a value above it, or below All, acts as All.
    CharacterType lastKind = CharacterType::Number334;
    // The four border lines, their focus look and their keys in the bag.
    bool borderLines = true;
    // The input-method mode is remembered on leaving and given back on entering.
    bool inputModeMemory = true;
    // The live grouping keeps a lone "-" and "-0" as typed and puts a minus sign in front.
    bool signRules = true;
    // The live grouping's own rewrite of the text is a change too, so Change comes twice.
    bool rewriteIsChange = false;
    // Leaving trims blanks on both sides, not only at the end.
    bool trimBothSides = false;
    // Leaving puts "0" into a number box only when it is empty, not whenever the number typed
    // is 0 ("-", "0.00").
    bool zeroOnlyWhenEmpty = false;
    // Leaving holds numbers to the length limit as well.
    bool limitNumbers = false;
};

inline constexpr Options Current{};
inline constexpr Options Older{
    .lastKind = CharacterType::Telno,
    .borderLines = false,
    .inputModeMemory = false,
    .signRules = false,
    .rewriteIsChange = true,
    .trimBothSides = true,
    .zeroOnlyWhenEmpty = true,
    .limitNumbers = true,
};

// The kind the rules act on for an AcceptType value.
CharacterType kindOf(int acceptType, const Options &options);
// Whether a typed character passes the kind's filter (the keys that always pass aside).
bool passesKind(CharacterType kind, int keyAscii);
// Whether the kind converts the case of typed letters.
bool convertsCase(CharacterType kind);
// The text without the separators that the kind's tidying puts in ("," "-" ":").
QString separatorsRemoved(const QString &text, CharacterType kind);

// An amount as copied from a price list or a page, without the won sign in front ("₩", its
// full-width form, or "\", which Korean fonts draw as the won sign), the unit "원" behind, and
// the blanks around them; a minus sign before the won sign stays in front. Any other text
// comes back trimmed.
QString currencyRemoved(const QString &text);

// The one number a pasted text stands for, without its "," separators: digits, a minus sign
// only in front, "," only between groups of three ("1,950"), a point only when decimals is
// true, with a won sign or unit around it as currencyRemoved takes them away. "" for any other
// text: a range ("1,950-2,100"), a telephone number, separators alone, words.
QString pastedNumber(const QString &text, bool decimals);

// The text as leaving the box trims it.
QString trimmedOnLeaving(const QString &text, const Options &options);
// Whether a number box left with this text counts as empty and shows "0".
bool emptyNumberOnLeaving(const QString &text, const Options &options);
// Whether leaving holds a box of this kind to its length limit.
bool limitedOnLeaving(CharacterType kind, const Options &options);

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
// stands afterwards. With the sign rules a lone "-" and "-0" are kept as typed and a minus
// sign anywhere goes to the front; without them the text is only formatted.
QString liveGrouped(const QString &text, int decimals, int caret, int *newCaret,
                    const Options &options = Current);

} // namespace TextRules
