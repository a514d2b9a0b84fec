#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

// Base64 text coding (RFC 4648 alphabet, "=" padding, no line breaks).
// A byte string is a QString whose characters stand for one byte each (codes 0 to 255). A
// character above 255 (a Hangul syllable, for one) on either side is the overflow error: the
// functions then give no value instead of throwing.

// Error number of the overflow error, for callers that report it.
constexpr int kRadix64OverflowError = 6;

std::optional<QString> Base64Encode(const QString &byteString);
// Only complete groups of four are decoded; a tail of one to three characters is dropped.
// Characters outside the alphabet (blanks and line breaks too) and an "=" anywhere but as
// the closing "=" or "==" of the last complete group are the overflow error.
std::optional<QString> Base64Decode(const QString &text);

// The same for raw bytes.
QString Base64Encode(const QByteArray &bytes);
std::optional<QByteArray> Base64DecodeBytes(const QString &text);

// The pieces of the coding.
namespace Radix64 {

// Three bytes to four alphabet characters.
std::array<char, 4> EncodeBlock(quint8 b1, quint8 b2, quint8 b3);
// Four 6-bit values to three bytes.
std::array<quint8, 3> DecodeBlock(quint8 v1, quint8 v2, quint8 v3, quint8 v4);
// 256 entries: the alphabet's values 0 to 63, 64 for "=", -1 for everything else.
const std::array<int, 256> &InitDecodeTable();

// Masks to 6, 4 or 2 bits, then shifts left by 2, 4 or 6.
quint8 ShiftLeft2(quint8 value);
quint8 ShiftLeft4(quint8 value);
quint8 ShiftLeft6(quint8 value);
// Shifts right by 2, 4 or 6, then masks to 6, 4 or 2 bits.
quint8 ShiftRight2(quint8 value);
quint8 ShiftRight4(quint8 value);
quint8 ShiftRight6(quint8 value);

} // namespace Radix64
