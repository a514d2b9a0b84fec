/*
 * Checks the LunarMonthTable codes on their own: overall counts and day total, each year's length
 * and number of leap months, and a few rows looked up by year and month. Each code covers one
 * lunar month plus any leap month after it. DaysOfCode gives the days a code spans, and row (year
 * − FirstYear) × 12 + month − 1 holds a given month.
 */
#include "lunarmonthtable.h"

#include <QTest>

class TestLunarMonthTable : public QObject
{
    Q_OBJECT

private slots:
    void totals();
    void yearLengths();
    void sampleRows_data();
    void sampleRows();
};

namespace {
// Days spanned by each code: codes 3–6 add a leap month, so 58 = 29 + 29 and 60 = 30 + 30; index 0
// is unused.
constexpr int DaysOfCode[7] = {0, 29, 30, 58, 59, 59, 60};
}

void TestLunarMonthTable::totals()
{
    const auto &codes = LunarMonthTable::codes();
    // 2436 = 203 years (1841–2043) × 12 rows.
    QCOMPARE(int(codes.size()), 2436);
    int count[7] = {};
    int days = 0;
    for (qint16 code : codes) {
        QVERIFY2(code >= 1 && code <= 6, qPrintable(QString::number(code)));
        ++count[code];
        days += DaysOfCode[code];
    }
    QCOMPARE(count[1], 1095);
    QCOMPARE(count[2], 1266);
    QCOMPARE(count[3], 13);
    QCOMPARE(count[4], 13);
    QCOMPARE(count[5], 45);
    QCOMPARE(count[6], 4);
    // 1095×29 + 1266×30 + 13×58 + 13×59 + 45×59 + 4×60 = 74151, the same total everyDayRoundTrip
    // walks.
    QCOMPARE(days, 74151);
}

void TestLunarMonthTable::yearLengths()
{
    const auto &codes = LunarMonthTable::codes();
    int leapYears = 0;
    for (int year = LunarMonthTable::FirstYear; year <= LunarMonthTable::LastYear; ++year) {
        int days = 0, leapMonths = 0;
        for (int m = 0; m < 12; ++m) {
            const qint16 code = codes[(year - LunarMonthTable::FirstYear) * 12 + m];
            days += DaysOfCode[code];
            leapMonths += code >= 3 ? 1 : 0;
        }
        const QByteArray what = QByteArray::number(year) + ": " + QByteArray::number(days) + " days, " +
                                QByteArray::number(leapMonths) + " leap months";
        // A leap year (one leap month) must run 383–385 days and any other year 353–355 days.
        QVERIFY2(leapMonths <= 1, what);
        if (leapMonths == 1)
            QVERIFY2(days >= 383 && days <= 385, what);
        else
            QVERIFY2(days >= 353 && days <= 355, what);
        leapYears += leapMonths;
    }
    // This matches the number of leap codes: 13 + 13 + 45 + 4 = 75.
    QCOMPARE(leapYears, 75);
}

void TestLunarMonthTable::sampleRows_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("code");
    QTest::newRow("1841") << 1841 << 3 << 4;
    QTest::newRow("2012") << 2012 << 3 << 6;
    QTest::newRow("2020") << 2020 << 4 << 5;
    QTest::newRow("2023") << 2023 << 2 << 5;
    QTest::newRow("2036") << 2036 << 6 << 4;
    QTest::newRow("2033") << 2033 << 11 << 5;
    QTest::newRow("last month") << 2043 << 12 << 2;
}

void TestLunarMonthTable::sampleRows()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, code);
    // For example, 2020 month 4 is row 179 × 12 + 3 = 2151.
    QCOMPARE(int(LunarMonthTable::codes()[(year - LunarMonthTable::FirstYear) * 12 + month - 1]), code);
}

QTEST_APPLESS_MAIN(TestLunarMonthTable)
#include "tst_lunarmonthtable.moc"
