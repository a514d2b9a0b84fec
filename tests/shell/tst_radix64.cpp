/*
 * Tests Base64Encode, Base64Decode and Base64DecodeBytes against fixed vectors, refused inputs and
 * all 256 byte values, and the Radix64 helpers for bit shifts and for blocks of three bytes and
 * four characters. The text-based functions treat each QChar below 256 as one byte and return an
 * empty optional when they refuse an input. Most decoded inputs are placed by TextAtPageEnd just
 * before a page mapped without access, so reading even one character past the end crashes the
 * test.
 */
#include "modradix64.h"

#include <QtTest>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace {

// A text whose last character ends a page, with an unreadable page after it: a decoder that
// reads past the end stops there instead of reading what happens to follow.
class TextAtPageEnd
{
public:
    explicit TextAtPageEnd(const QString &text)
    {
        // Two pages are mapped: the text goes at the end of the first page and the second page
        // becomes the unreadable guard.
        m_page = size_t(sysconf(_SC_PAGESIZE));
        const size_t bytes = size_t(text.size()) * sizeof(QChar);
        m_map = mmap(nullptr, 2 * m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // A text longer than one page cannot fit before the guard, and any setup failure aborts
        // through qFatal because no guarded input can be made.
        if (bytes > m_page || m_map == MAP_FAILED ||
            mprotect(static_cast<char *>(m_map) + m_page, m_page, PROT_NONE) != 0)
            qFatal("no guarded page for the text");
        // With 4096-byte pages, "Zg==" (4 characters, 8 bytes) starts at offset 4088, so its last
        // byte sits at 4095, right before the guard.
        auto *start = reinterpret_cast<QChar *>(static_cast<char *>(m_map) + m_page - bytes);
        std::memcpy(start, text.constData(), bytes);
        // fromRawData wraps the mapped memory without copying it, so the QString must not outlive
        // this object; copying is deleted because two copies would unmap the same range.
        m_text = QString::fromRawData(start, text.size());
    }
    ~TextAtPageEnd() { munmap(m_map, 2 * m_page); }
    TextAtPageEnd(const TextAtPageEnd &) = delete;
    TextAtPageEnd &operator=(const TextAtPageEnd &) = delete;
    const QString &text() const { return m_text; }

private:
    size_t m_page = 0;
    void *m_map = nullptr;
    QString m_text;
};

} // namespace

class TstRadix64 : public QObject
{
    Q_OBJECT
private slots:
    void encodeAndDecode_data();
    void encodeAndDecode();
    void refused_data();
    void refused();
    void everyByteRoundTrips();
    void blocksAndShifts();
};

void TstRadix64::encodeAndDecode_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decodesFrom"); // "" when the text itself
    // RFC 4648 section 10.
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("f") << "f"
                       << "Zg=="
                       << "";
    QTest::newRow("fo") << "fo"
                        << "Zm8="
                        << "";
    QTest::newRow("foo") << "foo"
                         << "Zm9v"
                         << "";
    QTest::newRow("foob") << "foob"
                          << "Zm9vYg=="
                          << "";
    QTest::newRow("fooba") << "fooba"
                           << "Zm9vYmE="
                           << "";
    QTest::newRow("foobar") << "foobar"
                            << "Zm9vYmFy"
                            << "";
    QTest::newRow("high bytes") << QString::fromLatin1("\xff\xfe\x80") << "//6A"
                                << "";
    // A tail of one to three characters is dropped without an error.
    QTest::newRow("tail of one") << "foo"
                                 << "Zm9v"
                                 << "Zm9vY";
    QTest::newRow("tail of three") << "foo"
                                   << "Zm9v"
                                   << "Zm9vYmF";
    QTest::newRow("padded group, then a tail") << "f"
                                               << "Zg=="
                                               << "Zg==Z";
}

void TstRadix64::encodeAndDecode()
{
    QFETCH(QString, bytes);
    QFETCH(QString, text);
    QFETCH(QString, decodesFrom);
    QCOMPARE(Base64Encode(bytes).value(), text);
    // The text to decode is decodesFrom when one is given, and the expected result is still bytes.
    const TextAtPageEnd input(decodesFrom.isEmpty() ? text : decodesFrom);
    QCOMPARE(Base64Decode(input.text()).value(), bytes);
}

void TstRadix64::refused_data()
{
    QTest::addColumn<QString>("text");
    // Any character outside the alphabet is refused, blanks and line breaks included, and "=" is
    // accepted only as trailing padding of the last full group.
    QTest::newRow("blank") << "Zm9v YmFy";
    QTest::newRow("CR LF") << "Zm9v\r\nYmFy";
    QTest::newRow("not in the alphabet") << "Zm9-";
    QTest::newRow("= inside a group") << "AB=C";
    // A padded group followed by a full group is refused, while a padded group followed by a short
    // tail decodes, as the row above shows.
    QTest::newRow("padded group not last") << "Zg==Zm9v";
    QTest::newRow("= in the tail") << "Zm9vYg=";
    QTest::newRow("= in second place") << "A===";
    QTest::newRow("Hangul") << "Zm9v가나다라";
}

void TstRadix64::refused()
{
    QFETCH(QString, text);
    const TextAtPageEnd input(text);
    QVERIFY(!Base64Decode(input.text()).has_value());
    // Both decoders must refuse the same inputs.
    QVERIFY(!Base64DecodeBytes(input.text()).has_value());
}

void TstRadix64::everyByteRoundTrips()
{
    QString all;
    QByteArray raw;
    for (int b = 0; b < 256; ++b) {
        all.append(QChar(b));
        raw.append(char(b));
    }
    const QString text = Base64Encode(all).value();
    // The encoding of all 256 values must match Qt's own toBase64.
    QCOMPARE(text, QString::fromLatin1(raw.toBase64()));
    QCOMPARE(Base64Decode(text).value(), all);
    // The byte variant round trips through the QByteArray overload of Base64Encode.
    QCOMPARE(Base64DecodeBytes(Base64Encode(raw)).value(), raw);

    // A double-byte character cannot stand for a byte.
    QVERIFY(!Base64Encode(QStringLiteral("암호")).has_value());
    QVERIFY(!Base64Encode(QString(QChar(0x100))).has_value());
}

void TstRadix64::blocksAndShifts()
{
    using namespace Radix64;
    // The results keep only 8 bits: 0xFF shifted left by 2 is 0x3FC, which becomes 0xFC.
    QCOMPARE(ShiftLeft2(0xFF), quint8(0xFC));
    QCOMPARE(ShiftLeft4(0xFF), quint8(0xF0));
    QCOMPARE(ShiftLeft6(0xFF), quint8(0xC0));
    QCOMPARE(ShiftRight2(0xFF), quint8(0x3F));
    QCOMPARE(ShiftRight4(0xFF), quint8(0x0F));
    QCOMPARE(ShiftRight6(0xFF), quint8(0x03));
    // "Man" is 0x4D 0x61 0x6E, which splits into the 6-bit values 19, 22, 5 and 46, read as "T",
    // "W", "F" and "u".
    const auto block = EncodeBlock('M', 'a', 'n');
    QCOMPARE(QByteArray(block.data(), 4), QByteArray("TWFu"));
    const auto &table = InitDecodeTable();
    // The table maps each character to its 6-bit value, and these values are what DecodeBlock
    // takes.
    const auto bytes = DecodeBlock(table['T'], table['W'], table['F'], table['u']);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), 3), QByteArray("Man"));
    // "=" gets the marker 64, outside the range 0–63, and characters outside the alphabet get -1.
    QCOMPARE(table['='], 64);
    QCOMPARE(table[' '], -1);
}

QTEST_APPLESS_MAIN(TstRadix64)
#include "tst_radix64.moc"
