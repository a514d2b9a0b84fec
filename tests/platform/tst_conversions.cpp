/*
 * Unit checks for the platform helpers: CP949 encoding and byte-limited truncation, the Numbers
 * parsing and rounding routines, colour and twip conversions in Units, and case-insensitive lookup
 * under ProgramFolder. Most slots call static functions and compare them with fixed results.
 * caseInsensitivePaths also creates a file in the folder its TestEnv provides. QTEST_GUILESS_MAIN
 * gives the tests a core application without a GUI.
 */
#include "cp949.h"
#include "programfolder.h"
#include "testenv.h"
#include "units.h"
#include "numbers.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TstConversions : public QObject
{
    Q_OBJECT
private slots:
    void cp949Encode_data();
    void cp949Encode();
    void cp949RoundTrip();
    void leftBytes_data();
    void leftBytes();
    void val_data();
    void val();
    void isNumeric_data();
    void isNumeric();
    void roundHalfEven_data();
    void roundHalfEven();
    void parseIntRefusesOverflow();
    void colours();
    void twips();
    void caseInsensitivePaths();
};

void TstConversions::cp949Encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "AZ09" << QByteArray("AZ09");
    QTest::newRow("backslash kept") << "\\ 1,500" << QByteArray("\\ 1,500");
    QTest::newRow("control bytes kept") << QString("\x1a\x7f") << QByteArray("\x1a\x7f");
    QTest::newRow("ga") << "가" << QByteArray("\xB0\xA1");
    QTest::newRow("uhc extension syllable") << "똠" << QByteArray("\x8C\x63");
    QTest::newRow("won") << "원" << QByteArray("\xBF\xF8");
    // The emoji is a surrogate pair yet becomes a single "?".
    QTest::newRow("unmappable alone") << "a😀b" << QByteArray("a?b");
    QTest::newRow("unmappable in hangul") << "가é나" << QByteArray("\xB0\xA1?\xB3\xAA");
    // What the converter writes as one byte that is no text, or drops, is one "?" alone and
    // among other text.
    QTest::newRow("U+0080 alone") << QString(QChar(0x80)) << QByteArray("?");
    QTest::newRow("U+0080 in text") << "a" + QString(QChar(0x80)) + "가" << QByteArray("a?\xB0\xA1");
    QTest::newRow("U+F8F7 alone") << QString(QChar(0xF8F7)) << QByteArray("?");
    QTest::newRow("U+F8F7 in text") << "가" + QString(QChar(0xF8F7)) << QByteArray("\xB0\xA1?");
    QTest::newRow("U+FEFF alone") << QString(QChar(0xFEFF)) << QByteArray("?");
    QTest::newRow("U+FEFF in text") << "\"" + QString(QChar(0xFEFF)) + "원\"" << QByteArray("\"?\xBF\xF8\"");
}

void TstConversions::cp949Encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp949::encode(text), bytes);
    // byteLength must agree with the length of what encode produces.
    QCOMPARE(Cp949::byteLength(text), int(bytes.size()));
    // Character by character gives the same bytes as the whole text.
    QByteArray single;
    // Steps over a surrogate pair as one unit, so an emoji is encoded whole rather than as two
    // halves.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text.at(i).isHighSurrogate() ? 2 : 1;
        single += Cp949::encode(text.mid(i, units));
        i += units;
    }
    QCOMPARE(single, bytes);
    // A limit equal to the encoded size keeps the whole text.
    QCOMPARE(Cp949::leftBytes(text, int(bytes.size())), text);
}

void TstConversions::cp949RoundTrip()
{
    // Every Hangul syllable maps to two bytes and back.
    QString all;
    // U+AC00–U+D7A3 is the Hangul syllable block, 11172 syllables, so 22344 bytes are expected.
    for (char16_t c = 0xAC00; c <= 0xD7A3; ++c)
        all += QChar(c);
    const QByteArray bytes = Cp949::encode(all);
    QCOMPARE(bytes.size(), all.size() * 2);
    QCOMPARE(Cp949::decode(bytes), all);
}

void TstConversions::leftBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << "가나" << 4 << "가나";
    // Two syllables take 4 bytes and a third would need 6, so it is dropped rather than cut in
    // half.
    QTest::newRow("never splits") << "가나다" << 5 << "가나";
    QTest::newRow("mixed") << "a가b" << 3 << "a가";
    QTest::newRow("zero") << "abc" << 0 << "";
    // The emoji encodes to a single "?" byte, so it fits a limit of 1.
    QTest::newRow("emoji counts one") << "😀a" << 1 << "😀";
}

void TstConversions::leftBytes()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(QString, expected);
    QCOMPARE(Cp949::leftBytes(text, max), expected);
}

void TstConversions::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("int") << "1500" << 1500.0;
    // The comma ends the number, so only "1" is read.
    QTest::newRow("grouped stops at comma") << "1,500" << 1.0;
    QTest::newRow("trailing text") << "12abc" << 12.0;
    QTest::newRow("text") << "abc" << 0.0;
    // Blanks are skipped even between digits, so "  1 2" reads as 12.
    QTest::newRow("blanks") << "  1 2" << 12.0;
    QTest::newRow("negative") << "-3.5" << -3.5;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // An exponent with no digits is ignored and the mantissa kept.
    QTest::newRow("lone exponent") << "1e" << 1.0;
    QTest::newRow("empty") << "" << 0.0;
    // A value beyond double range gives 0 rather than infinity.
    QTest::newRow("huge stays finite") << "1e999" << 0.0;
}

void TstConversions::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Numbers::val(text), expected);
}

void TstConversions::isNumeric_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("int") << "12" << true;
    QTest::newRow("blanks") << " 12 " << true;
    // Unlike val, isNumeric accepts grouping commas.
    QTest::newRow("grouped") << "1,234.5" << true;
    QTest::newRow("exponent") << "00000001e5" << true;
    QTest::newRow("letters") << "12a" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot only") << "." << false;
    QTest::newRow("two dots") << "1.2.3" << false;
}

void TstConversions::isNumeric()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(Numbers::isNumeric(text), expected);
    if (expected)
        QVERIFY(!Numbers::isAllDigits(text) || !text.contains('e'));
}

void TstConversions::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.5") << 0.5 << 0 << 0.0;
    QTest::newRow("1.5") << 1.5 << 0 << 2.0;
    QTest::newRow("2.5") << 2.5 << 0 << 2.0;
    QTest::newRow("0.4") << 0.4 << 0 << 0.0;
    QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
    // The double nearest 2.675 lies slightly below it, yet the expected 2.68 is the decimal
    // half-to-even result.
    QTest::newRow("2.675 two places") << 2.675 << 2 << 2.68;
    // The 2 is even, so the half at the third place goes down.
    QTest::newRow("0.125 two places") << 0.125 << 2 << 0.12;
    // Large whole numbers are no halves, and large halves still go to even.
    QTest::newRow("1000000001") << 1000000001.0 << 0 << 1000000001.0;
    QTest::newRow("2147483647") << 2147483647.0 << 0 << 2147483647.0;
    QTest::newRow("999999999999999") << 999999999999999.0 << 0 << 999999999999999.0;
    QTest::newRow("1000000000.5") << 1000000000.5 << 0 << 1000000000.0;
    QTest::newRow("1000000001.5") << 1000000001.5 << 0 << 1000000002.0;
    // A value just under one half still goes down.
    QTest::newRow("1000000001.4999999") << 1000000001.4999999 << 0 << 1000000001.0;
    QTest::newRow("123456789.125 two places") << 123456789.125 << 2 << 123456789.12;
}

void TstConversions::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(Numbers::roundHalfEven(value, decimals), expected);
}

void TstConversions::parseIntRefusesOverflow()
{
    int v = 0;
    QVERIFY(Numbers::parseInt("42", &v));
    QCOMPARE(v, 42);
    QVERIFY(!Numbers::parseInt("99999999999", &v));
    QVERIFY(!Numbers::parseInt("12a", &v));
    // Out-of-range values clamp to the int limit instead of overflowing.
    QCOMPARE(Numbers::roundToInt(1e300), std::numeric_limits<int>::max());
    QCOMPARE(Numbers::roundToInt(2147483647.0), 2147483647);
    QCOMPARE(Numbers::roundToInt(1000000001.0), 1000000001);
}

void TstConversions::colours()
{
    // &HBBGGRR: blue is the high byte.
    QCOMPARE(Units::bgrColor(0x963703), QColor(0x03, 0x37, 0x96));
    // bgrValue is the inverse, packing the colour back into the same integer.
    QCOMPARE(Units::bgrValue(QColor(0x03, 0x37, 0x96)), 0x963703u);
    // 0xFFFF00 sets blue and green fully and red to 0.
    QCOMPARE(Units::bgrColor(0xFFFF00), QColor(0, 255, 255));
}

void TstConversions::twips()
{
    // 15 twips per pixel: 6390 / 15 = 426, and 10 px × 15 = 150.
    QCOMPARE(Units::twipsToPx(6390), 426);
    // Each of the four values is divided by 15: 105 → 7, 255 → 17, 6180 → 412, 285 → 19.
    QCOMPARE(Units::twipsRect(105, 255, 6180, 285), QRect(7, 17, 412, 19));
    QCOMPARE(Units::pxToTwips(10), 150);
}

void TstConversions::caseInsensitivePaths()
{
    TestEnv env;
    QVERIFY(QDir().mkpath(env.path("DBS")));
    QFile f(env.path("DBS/dbMain.mdb"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Backslash separators and different letter case still find the file under its stored name.
    QCOMPARE(ProgramFolder::findCaseInsensitive(ProgramFolder::path(), "\\dbs\\dbmain.mdb"),
             env.path("DBS/dbMain.mdb"));
    // Backslashes become slashes under the program folder.
    QCOMPARE(ProgramFolder::join("\\DBS\\x"), env.path("DBS/x"));
    // When nothing matches, the path comes back joined as written.
    QCOMPARE(ProgramFolder::findCaseInsensitive(ProgramFolder::path(), "DBS/none.mdb"),
             env.path("DBS/none.mdb"));
}

QTEST_GUILESS_MAIN(TstConversions)
#include "tst_conversions.moc"
