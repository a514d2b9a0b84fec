/*
 * Converts between bytes and Base64 text. The encoder packs each three bytes into four alphabet
 * characters through EncodeBlock and pads the tail. The decoder looks up each character in the
 * table from InitDecodeTable, collects four values and unpacks them with DecodeBlock. The QString
 * variants convert through byte strings with one character per byte, and they give no value when a
 * character is above 255.
 */
#include "modradix64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The table's value for "=" is one past the last alphabet value, 63, so it never equals a real
// digit.
constexpr int kPad = 64;

std::optional<QByteArray> toBytes(const QString &byteString)
{
    QByteArray bytes;
    bytes.reserve(byteString.size());
    for (const QChar c : byteString) {
        // A character above 255 cannot stand for one byte, so the whole string is refused.
        if (c.unicode() > 0xFF)
            return std::nullopt;
        bytes.append(char(c.unicode()));
    }
    return bytes;
}

} // namespace

namespace Radix64 {

quint8 ShiftLeft2(quint8 value)
{
    return quint8((value & 0x3F) << 2);
}
quint8 ShiftLeft4(quint8 value)
{
    return quint8((value & 0x0F) << 4);
}
quint8 ShiftLeft6(quint8 value)
{
    return quint8((value & 0x03) << 6);
}
quint8 ShiftRight2(quint8 value)
{
    return quint8((value >> 2) & 0x3F);
}
quint8 ShiftRight4(quint8 value)
{
    return quint8((value >> 4) & 0x0F);
}
quint8 ShiftRight6(quint8 value)
{
    return quint8((value >> 6) & 0x03);
}

std::array<char, 4> EncodeBlock(quint8 b1, quint8 b2, quint8 b3)
{
    // The bits regroup from 8-8-8 into 6-6-6-6: the top six bits of b1; b1's low two over b2's top
    // four; b2's low four over b3's top two; and b3's low six.
    return {kAlphabet[ShiftRight2(b1)], kAlphabet[ShiftLeft4(b1 & 0x03) | ShiftRight4(b2)],
            kAlphabet[ShiftLeft2(b2 & 0x0F) | ShiftRight6(b3)], kAlphabet[b3 & 0x3F]};
}

std::array<quint8, 3> DecodeBlock(quint8 v1, quint8 v2, quint8 v3, quint8 v4)
{
    return {quint8(ShiftLeft2(v1) | ShiftRight4(v2)), quint8(ShiftLeft4(v2) | ShiftRight2(v3)),
            quint8(ShiftLeft6(v3) | (v4 & 0x3F))};
}

const std::array<int, 256> &InitDecodeTable()
{
    static std::array<int, 256> table;
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[quint8(kAlphabet[i])] = i;
    table[quint8('=')] = kPad;
    return table;
}

} // namespace Radix64

QString Base64Encode(const QByteArray &bytes)
{
    using namespace Radix64;
    const qsizetype n = bytes.size();
    QByteArray out;
    // Reserves four characters for each started group of three bytes, so 4 bytes reserve 8.
    out.reserve((n + 2) / 3 * 4);
    const auto byte = [&](qsizetype i) { return quint8(bytes[i]); };
    qsizetype i = 0;
    for (; i + 3 <= n; i += 3) {
        const auto block = EncodeBlock(byte(i), byte(i + 1), byte(i + 2));
        out.append(block.data(), 4);
    }
    // With one byte left, "M" gives two characters and "==", making "TQ==". With two bytes left,
    // "Ma" gives three characters and "=", making "TWE=".
    if (n - i == 1) {
        const auto block = EncodeBlock(byte(i), 0, 0);
        out.append(block.data(), 2).append("==");
    } else if (n - i == 2) {
        const auto block = EncodeBlock(byte(i), byte(i + 1), 0);
        out.append(block.data(), 3).append('=');
    }
    return QString::fromLatin1(out);
}

std::optional<QString> Base64Encode(const QString &byteString)
{
    const std::optional<QByteArray> bytes = toBytes(byteString);
    if (!bytes)
        return std::nullopt;
    return Base64Encode(*bytes);
}

std::optional<QByteArray> Base64DecodeBytes(const QString &text)
{
    using namespace Radix64;
    const std::array<int, 256> &table = InitDecodeTable();
    const qsizetype n = text.size();
    // Characters past the last multiple of four never complete a group. They are still checked
    // against the table but give no bytes.
    const qsizetype complete = n / 4 * 4;
    QByteArray out;
    out.reserve(n / 4 * 3);

    quint8 values[4];
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t code = text[i].unicode();
        if (code > 0xFF || table[code] < 0)
            return std::nullopt;
        const int value = table[code];
        const int place = int(i % 4);
        if (value == kPad) {
            // Padding closes the last complete group: its fourth place, or its third and
            // fourth together. Anywhere else it would garble the bytes.
            const bool lastGroup = i >= complete - 4 && i < complete;
            const bool closing = place == 3 || (place == 2 && i + 1 < n && text[i + 1] == QLatin1Char('='));
            if (!lastGroup || !closing)
                return std::nullopt;
        }
        values[place] = quint8(value);
        if (place == 3) {
            const auto block = DecodeBlock(values[0], values[1], values[2] == kPad ? 0 : values[2],
                                           values[3] == kPad ? 0 : values[3]);
            // "TQ==" keeps one byte, "TWE=" keeps two, and a group without padding keeps all
            // three.
            const int keep = values[2] == kPad ? 1 : values[3] == kPad ? 2 : 3;
            out.append(reinterpret_cast<const char *>(block.data()), keep);
        }
    }
    return out;
}

std::optional<QString> Base64Decode(const QString &text)
{
    const std::optional<QByteArray> bytes = Base64DecodeBytes(text);
    if (!bytes)
        return std::nullopt;
    // Each byte becomes the character with the same code, the reverse of toBytes.
    return QString::fromLatin1(*bytes);
}
