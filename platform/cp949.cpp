#include "cp949.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Qt's name "CP949" is an IBM table that misses most Hangul syllables; "windows-949" is the
// Unified Hangul Code that the stored files and the printers use.
constexpr const char *CodecName = "windows-949";

// Encodes one code point; empty when the code page cannot hold it.
QByteArray encodeOne(char32_t cp)
{
    if (cp < 0x80)
        return QByteArray(1, static_cast<char>(cp));
    QStringEncoder encoder(CodecName, QStringConverter::Flag::Stateless);
    // Not QString::fromUcs4, which takes a lone U+FEFF for a byte-order mark and drops it.
    const QChar units[2] = {QChar::requiresSurrogates(cp) ? QChar(QChar::highSurrogate(cp))
                                                          : QChar(char16_t(cp)),
                            QChar(QChar::lowSurrogate(cp))};
    const QString s(units, QChar::requiresSurrogates(cp) ? 2 : 1);
    QByteArray out = encoder.encode(s);
    // Outside ASCII the code page holds only pairs of a lead byte 0x81..0xFE and a trail byte;
    // the converter also hands out single bytes (U+0080 as 0x80, U+F8F7 as 0xFF) and drops
    // U+FEFF, none of which is text to a reader of the code page.
    if (encoder.hasError() || out.size() != 2 || static_cast<unsigned char>(out[0]) < 0x81 ||
        static_cast<unsigned char>(out[0]) == 0xFF || out[1] == '?')
        return QByteArray();
    return out;
}

} // namespace

namespace Cp949 {

QByteArray encode(const QString &text)
{
    qsizetype expected = 0; // one byte for ASCII, a pair for every other character
    for (QChar c : text)
        expected += c.unicode() < 0x80 ? 1 : 2;
    if (expected == text.size())
        return text.toLatin1();
    // One encoder per thread for the whole string: opening one per call costs more than the
    // conversion of a short text. Anything it cannot map goes character by character.
    thread_local QStringEncoder encoder(CodecName, QStringConverter::Flag::Stateless);
    encoder.resetState();
    const QByteArray whole = encoder.encode(text);
    // A character the converter dropped or wrote as one byte shows in the length.
    if (!encoder.hasError() && whole.size() == expected && !whole.contains('?') && !whole.contains('\x1a'))
        return whole;
    QByteArray out;
    out.reserve(text.size() * 2);
    for (char32_t cp : text.toUcs4()) {
        const QByteArray one = encodeOne(cp);
        out += one.isEmpty() ? QByteArray("?") : one;
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(CodecName, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

int charBytes(char32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    const QByteArray one = encodeOne(codePoint);
    return one.isEmpty() ? 1 : static_cast<int>(one.size());
}

// What cannot be mapped goes out as one "?", so the length of the encoding is the count.
int byteLength(const QString &text)
{
    return static_cast<int>(encode(text).size());
}

QString leftBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    int used = 0;
    int i = 0;
    while (i < text.size()) {
        char32_t cp = text.at(i).unicode();
        int units = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        const int b = charBytes(cp);
        if (used + b > maxBytes)
            break;
        used += b;
        i += units;
    }
    return text.left(i);
}

} // namespace Cp949
