#pragma once

#include <QByteArray>
#include <QString>

// The Korean code page (Unified Hangul Code) of the files and printers, through Qt's "windows-949".
// A character that the code page cannot hold becomes "?" on its own; the rest of the text stays.
namespace Cp949 {

QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);

// Bytes of one character (code point): 1 for ASCII and for what the code page cannot hold
// (it goes out as "?"), 2 for everything else.
int charBytes(char32_t codePoint);
int byteLength(const QString &text);

// The longest prefix of text that takes at most maxBytes; never splits a character.
QString leftBytes(const QString &text, int maxBytes);

} // namespace Cp949
