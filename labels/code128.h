#pragma once

#include <QString>

// Code 128 in code set B only: every character, digits included, is one symbol character,
// with no switch to code set C. Module strings hold "1" for a bar module and "0" for a
// space module.

// The 11-module pattern of a symbol value 0..105; "" for any other value.
QString Code128Pattern(int value);

// Start B, one symbol character per character, the modulo-103 check character and the
// 14-module stop (the 13-module stop and one trailing space). A text of n characters gives
// 11 * n + 36 modules. A text that code set B cannot hold (a character outside 32..127,
// such as Hangul or a control character) gives "": an unreadable symbol is never built.
QString EncodeCode128(const QString &text);

// Every character of text lies in code set B (32..127).
bool isCode128Encodable(const QString &text);
