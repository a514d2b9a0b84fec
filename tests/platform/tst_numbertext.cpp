/*
 * Table-driven checks of NumberText's three text functions: isNumeric decides whether text reads
 * as a number, format rewrites numeric text with or without grouping and with a set number of
 * decimals, and formatTelPattern lays a number out as a phone pattern. Each _data slot builds
 * named columns and rows, and its paired slot fetches those columns by name and compares one call
 * against the expected value. In the rows for both formatters, text that is not numeric comes back
 * unchanged.
 */
#include "numbertext.h"

#include <QtTest>

class TstNumberText : public QObject
{
    Q_OBJECT

private slots:
    void isNumeric_data();
    void isNumeric();
    void format_data();
    void format();
    void telPattern_data();
    void telPattern();
};

void TstNumberText::isNumeric_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");

    // Blanks around the number are allowed, but a sign, point or comma standing alone is not a
    // number.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("digit") << "7" << true;
    QTest::newRow("minus alone") << "-" << false;
    QTest::newRow("point alone") << "." << false;
    QTest::newRow("comma alone") << "," << false;
    QTest::newRow("blanks around") << "  12 " << true;
    // One minus sign may trail the digits; a second sign or a minus between digits makes the text
    // non-numeric.
    QTest::newRow("sign behind") << "1,234-" << true;
    QTest::newRow("two signs") << "-1-" << false;
    // Commas before the decimal point need not fall in threes, but no comma may follow the point.
    QTest::newRow("regrouping midway") << "1,2345" << true;
    QTest::newRow("comma in decimals") << "1.2,3" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("exponent") << "1.5e3" << true;
    // An exponent is accepted only while the value stays in range, so 1e999 is rejected.
    QTest::newRow("huge exponent") << "1e999" << false;
    QTest::newRow("letters") << "12a" << false;
    QTest::newRow("minus in the middle") << "1,2-34" << false;
}

void TstNumberText::isNumeric()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(NumberText::isNumeric(text), numeric);
}

void TstNumberText::format_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // "1,2345" is regrouped as its digits, 12345, giving 12,345.
    QTest::newRow("group") << "1234567" << true << 0 << "1,234,567";
    QTest::newRow("regroup") << "1,2345" << true << 0 << "12,345";
    QTest::newRow("ungroup") << "1,234" << false << 0 << "1234";
    QTest::newRow("at least one digit") << ".5" << true << 2 << "0.50";
    QTest::newRow("half away from zero") << "2.5" << false << 0 << "3";
    QTest::newRow("negative half away") << "-2.5" << false << 0 << "-3";
    // 999.995 at two decimals rounds half away from zero to 1000.00, and the carry reaches the
    // grouping, giving 1,000.00.
    QTest::newRow("round carries") << "999.995" << true << 2 << "1,000.00";
    QTest::newRow("pad decimals") << "1" << true << 3 << "1.000";
    QTest::newRow("leading zeros go") << "007" << false << 0 << "7";
    QTest::newRow("zero has no sign") << "-0" << true << 2 << "0.00";
    QTest::newRow("sign behind") << "1,234-" << true << 0 << "-1,234";
    QTest::newRow("exponent") << "1.5e3" << true << 0 << "1,500";
    QTest::newRow("negative exponent") << "15e-1" << false << 1 << "1.5";
    QTest::newRow("not numeric unchanged") << "12a" << true << 0 << "12a";
    // The digits are kept exactly even where a double could not hold them all.
    QTest::newRow("beyond double precision")
        << "123456789012345678901234.5" << true << 1 << "123,456,789,012,345,678,901,234.5";
}

void TstNumberText::format()
{
    QFETCH(QString, text);
    QFETCH(bool, group);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(NumberText::format(text, group, decimals), expected);
}

void TstNumberText::telPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ten digits") << "1234567890"
                                << "123-456-7890";
    // The value 212345678 is padded back to ten digits, so the zero reappears in front.
    QTest::newRow("leading zero dropped") << "0212345678"
                                          << "021-234-5678";
    QTest::newRow("short") << "5"
                           << "000-000-0005";
    // Digits beyond ten stay in the first group: 12 digits give 12345-678-9012.
    QTest::newRow("surplus") << "123456789012"
                             << "12345-678-9012";
    // 12.5 rounds to 13 before it is padded to ten digits.
    QTest::newRow("rounded") << "12.5"
                             << "000-000-0013";
    QTest::newRow("not numeric") << "12a"
                                 << "12a";
}

void TstNumberText::telPattern()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(NumberText::formatTelPattern(text), expected);
}

QTEST_GUILESS_MAIN(TstNumberText)
#include "tst_numbertext.moc"
