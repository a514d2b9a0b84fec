/*
 * Qt Test cases for Convlunar's solar-to-lunar and lunar-to-solar conversions. They cover fixed
 * dates, range and overflow errors, output shapes and the leap-year check. Each data function
 * fills rows that its matching slot reads back by column name, and each of those slots builds a
 * fresh Convlunar. The sol2Lun and lun2Sol slots end with checkStillUsable, so a failed call is
 * shown not to spoil later calls on the same instance. Sol2Lun takes the year as a variable that
 * the call may rewrite, so its rows also record that variable afterwards. everyDayRoundTrip
 * rebuilds the table's whole calendar from LunarMonthTable codes and compares both conversions on
 * every day.
 */
#include "convlunar.h"
#include "lunarmonthtable.h"

#include <QDate>
#include <QTest>

using Error = LunarResult::Error;
// Needed so that Error can serve as a QTest::addColumn type and be read back with QFETCH.
Q_DECLARE_METATYPE(LunarResult::Error)

class TestConvlunar : public QObject
{
    Q_OBJECT

private slots:
    void sol2Lun_data();
    void sol2Lun();
    void lun2Sol_data();
    void lun2Sol();
    void outputShapes_data();
    void outputShapes();
    void defaultShape();
    void isYoon_data();
    void isYoon();
    void everyDayRoundTrip();
};

namespace {

// Pads month and day to two digits, the way the default shape prints them: ymd(2020, 4, 1) gives
// "2020-04-01".
QString ymd(int y, int m, int d)
{
    return QStringLiteral("%1-%2-%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

// A conversion the instance must still get right after whatever the test did to it.
void checkStillUsable(Convlunar &c)
{
    // A named qint16 rather than a literal, because Sol2Lun can write the year back through this
    // argument.
    qint16 y = 2023;
    QCOMPARE(c.Sol2Lun(y, 9, 29).text, QStringLiteral("2023-08-15"));
    QCOMPARE(c.Lun2Sol(2023, 8, 15).text, QStringLiteral("2023-09-29"));
}

} // namespace

void TestConvlunar::sol2Lun_data()
{
    QTest::addColumn<int>("yy");
    QTest::addColumn<int>("mm");
    QTest::addColumn<int>("dd");
    QTest::addColumn<QString>("lunar");
    QTest::addColumn<Error>("error");
    QTest::addColumn<int>("yearAfter"); // the caller's year variable after the call

    // Successful rows expect the caller's year unchanged, so yearAfter repeats y.
    auto ok = [](const char *name, int y, int m, int d, const char *lunar) {
        QTest::newRow(name) << y << m << d << QString::fromLatin1(lunar) << Error::None << y;
    };
    // Failing rows expect empty text; yearAfter is given per row because some failures still
    // rewrite the year.
    auto fails = [](const char *name, int y, int m, int d, Error e, int yearAfter) {
        QTest::newRow(name) << y << m << d << QString() << e << yearAfter;
    };

    ok("first day of the table", 1841, 1, 23, "1841-01-01");
    ok("new year 2000", 2000, 2, 5, "2000-01-01");
    ok("new year 2020", 2020, 1, 25, "2020-01-01");
    ok("new year 2023", 2023, 1, 22, "2023-01-01");
    ok("new year 2024", 2024, 2, 10, "2024-01-01");
    ok("chuseok 2023", 2023, 9, 29, "2023-08-15");
    ok("last day of 2043", 2043, 12, 31, "2043-12-01");
    ok("month 4 of 2020", 2020, 4, 23, "2020-04-01");
    // The text does not mark a leap month, so solar 04-23 and 05-23 both read "2020-04-01".
    ok("leap month 4 of 2020", 2020, 5, 23, "2020-04-01");
    ok("month 5 of 2020", 2020, 6, 21, "2020-05-01");
    ok("leap month 6 of 2036, day 29", 2036, 8, 20, "2036-06-29");
    // This row shows that the 2036 leap month 6 has a day 30.
    ok("leap month 6 of 2036, day 30", 2036, 8, 21, "2036-06-30");
    // Dates of the Korean calendar that rest on rows earlier tables had wrong.
    ok("new year 2016", 2016, 2, 8, "2016-01-01");
    ok("last day of lunar 2015", 2016, 2, 7, "2015-12-29");
    ok("new year 1966", 1966, 1, 22, "1966-01-01");
    ok("month 11 of 2033", 2033, 11, 22, "2033-11-01");
    ok("leap month 11 of 2033", 2033, 12, 22, "2033-11-01");
    ok("month 9 of 1990", 1990, 10, 19, "1990-09-01");
    ok("chuseok 2004", 2004, 9, 28, "2004-08-15");
    ok("new year 2005", 2005, 2, 9, "2005-01-01");
    ok("chuseok 2015", 2015, 9, 27, "2015-08-15");
    ok("new year 2017", 2017, 1, 28, "2017-01-01");
    ok("chuseok 2017", 2017, 10, 4, "2017-08-15");
    // Month and day are counted, not checked.
    ok("february 29 of a common year", 2023, 2, 29, "2023-02-10");
    // Month 13 of 2020 is read as January 2021, and 2021-01-01 is lunar 2020-11-18.
    ok("month 13", 2020, 13, 1, "2020-11-18");
    // December 60 of 2043 counts to 2044-01-29, the table's last day, which is lunar 2043-12-30 as
    // in lun2Sol's last row.
    ok("day past the solar year's end", 2043, 12, 60, "2043-12-30");
    // The year is raised to 1841 and kept, so 1700-05-10 converts as 1841-05-10.
    QTest::newRow("year before 1841 raised")
        << 1700 << 5 << 10 << QStringLiteral("1841-03-20") << Error::None << 1841;

    // The year is raised even when the call then fails: 1841-01-10 lies before the table's first
    // day, 1841-01-23.
    fails("raised year before january 23", 1700, 1, 10, Error::OutOfRange, 1841);
    fails("day before the table", 1841, 1, 22, Error::OutOfRange, 1841);
    fails("far negative year", -32768, 1, 1, Error::OutOfRange, 1841);
    // A solar year of 2044 is refused, and left as it is, even though 2044-01-01 to 01-29 fall in
    // lunar 2043.
    fails("solar 2044", 2044, 1, 1, Error::OutOfRange, 2044);
    fails("solar 2044, late", 2044, 12, 31, Error::OutOfRange, 2044);
    fails("largest year", 32767, 1, 1, Error::OutOfRange, 32767);
    fails("month 14", 2000, 14, 1, Error::OutOfRange, 2000);
    // Day 61 counts to 2044-01-30, one day past the table's last day.
    fails("past the last lunar day", 2043, 12, 61, Error::OutOfRange, 2043);
    fails("past the solar year's lunar years", 2000, 1, 30000, Error::OutOfRange, 2000);
    // An overflow in month arithmetic reports Overflow, not OutOfRange.
    fails("month arithmetic overflows", 2000, -32768, 1, Error::Overflow, 2000);
}

void TestConvlunar::sol2Lun()
{
    QFETCH(int, yy);
    QFETCH(int, mm);
    QFETCH(int, dd);
    QFETCH(QString, lunar);
    QFETCH(Error, error);
    QFETCH(int, yearAfter);

    Convlunar c;
    qint16 year = qint16(yy);
    const LunarResult r = c.Sol2Lun(year, qint16(mm), qint16(dd));
    QCOMPARE(r.error, error);
    // ok() must hold exactly when the error is None.
    QCOMPARE(r.ok(), error == Error::None);
    QCOMPARE(r.text, lunar);
    QCOMPARE(int(year), yearAfter);
    checkStillUsable(c);
}

void TestConvlunar::lun2Sol_data()
{
    QTest::addColumn<int>("yy");
    QTest::addColumn<int>("mm");
    QTest::addColumn<int>("dd");
    QTest::addColumn<QString>("solar");
    QTest::addColumn<Error>("error");

    auto ok = [](const char *name, int y, int m, int d, const char *solar) {
        QTest::newRow(name) << y << m << d << QString::fromLatin1(solar) << Error::None;
    };
    auto fails = [](const char *name, int y, int m, int d, Error e) {
        QTest::newRow(name) << y << m << d << QString() << e;
    };

    ok("first day of the table", 1841, 1, 1, "1841-01-23");
    ok("chuseok 2023", 2023, 8, 15, "2023-09-29");
    // The table's last lunar day falls in solar 2044, which Lun2Sol may return even though Sol2Lun
    // refuses that year.
    ok("last day of the table", 2043, 12, 30, "2044-01-29");
    ok("month 4 of 2020", 2020, 4, 1, "2020-04-23");
    // Month 4 of 2020 has 30 days (code 5), so day 31 is 2020-04-23 plus 30 days, which is day 1
    // of the leap month.
    ok("day 31 runs into the leap month", 2020, 4, 31, "2020-05-23");
    // Month 1 of 2020 has 30 days, so its day 31 is the same solar date as day 1 of month 2.
    ok("day 31 of a 30-day month", 2020, 1, 31, "2020-02-24");
    ok("the day after it", 2020, 2, 1, "2020-02-24");
    ok("new year 2016", 2016, 1, 1, "2016-02-08");
    ok("new year 1966", 1966, 1, 1, "1966-01-22");
    ok("month 11 of 2033", 2033, 11, 1, "2033-11-22");
    ok("leap month 11 of 2033", 2033, 11, 31, "2033-12-22");
    ok("month 9 of 1990", 1990, 9, 1, "1990-10-19");
    // Month 13 of 2042 is month 1 of 2043, which begins 2043-02-10.
    ok("month 13 reads on into the next year", 2042, 13, 1, "2043-02-10");

    fails("lunar 1840", 1840, 1, 1, Error::OutOfRange);
    fails("lunar 1840, month 12", 1840, 12, 1, Error::OutOfRange);
    fails("lunar 2044", 2044, 1, 1, Error::OutOfRange);
    // Month 13 of 2043 would be month 1 of 2044, which lies past the table.
    fails("month 13 of the last year", 2043, 13, 1, Error::OutOfRange);
    fails("month 0 of the first year", 1841, 0, 1, Error::OutOfRange);
    // Unlike a day past the month's end, which counts on, day 0 and negative days are refused.
    fails("day 0", 2000, 1, 0, Error::OutOfRange);
    fails("negative day", 2000, 1, -5, Error::OutOfRange);
    // (yy, mm) lands inside the table, but the months counted before it do not.
    fails("2045, month -12", 2045, -12, 1, Error::OutOfRange);
    fails("2100, month -683", 2100, -683, 1, Error::OutOfRange);
    fails("1840, month 13", 1840, 13, 1, Error::OutOfRange);
    fails("1835, month 80", 1835, 80, 1, Error::OutOfRange);
    // Year 5000 lies past the table, but the row expects the index arithmetic to report Overflow
    // first.
    fails("index arithmetic overflows", 5000, 1, 1, Error::Overflow);
    fails("year arithmetic overflows", -32768, 1, 1, Error::Overflow);
    fails("month arithmetic overflows", 2000, -32768, 1, Error::Overflow);
}

void TestConvlunar::lun2Sol()
{
    QFETCH(int, yy);
    QFETCH(int, mm);
    QFETCH(int, dd);
    QFETCH(QString, solar);
    QFETCH(Error, error);

    Convlunar c;
    const LunarResult r = c.Lun2Sol(qint16(yy), qint16(mm), qint16(dd));
    QCOMPARE(r.error, error);
    QCOMPARE(r.text, solar);
    checkStillUsable(c);
}

void TestConvlunar::outputShapes_data()
{
    // Shapes are single bit values; a value matching no listed shape falls back to "yyyy-mm-dd".
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("lunar");
    QTest::addColumn<QString>("solar");

    // Solar 2024-02-14 is lunar 2024-01-05.
    QTest::newRow("1") << 1 << "2024-01-05"
                       << "2024-02-14";
    QTest::newRow("2") << 2 << "2024/01/05"
                       << "2024/02/14";
    QTest::newRow("4") << 4 << "2024.01.05"
                       << "2024.02.14";
    QTest::newRow("8") << 8 << "20240105"
                       << "20240214";
    QTest::newRow("16") << 16 << "2024-1-5"
                        << "2024-2-14";
    QTest::newRow("32") << 32 << "2024/1/5"
                        << "2024/2/14";
    QTest::newRow("64") << 64 << "2024.1.5"
                        << "2024.2.14";
    QTest::newRow("128") << 128 << "05-01-2024"
                         << "14-02-2024";
    QTest::newRow("256") << 256 << "05/01/2024"
                         << "14/02/2024";
    QTest::newRow("512") << 512 << "05.01.2024"
                         << "14.02.2024";
    QTest::newRow("1024") << 1024 << "5-1-2024"
                          << "14-2-2024";
    QTest::newRow("2048") << 2048 << "5/1/2024"
                          << "14/2/2024";
    QTest::newRow("4056") << 4056 << "5.1.2024"
                          << "14.2.2024";
    // 4096, a sum of two bits such as 3, and -1 each fall back to the plain shape.
    QTest::newRow("4096 is no shape") << 4096 << "2024-01-05"
                                      << "2024-02-14";
    QTest::newRow("a sum of two shapes") << 3 << "2024-01-05"
                                         << "2024-02-14";
    QTest::newRow("negative") << -1 << "2024-01-05"
                              << "2024-02-14";
    // With the instance's stored format still at its default of 1, passing 0 gives shape 1.
    QTest::newRow("0 takes the default") << 0 << "2024-01-05"
                                         << "2024-02-14";
}

void TestConvlunar::outputShapes()
{
    QFETCH(int, shape);
    QFETCH(QString, lunar);
    QFETCH(QString, solar);

    Convlunar c;
    qint16 y = 2024;
    // The shape goes as an extra last argument to both conversions.
    QCOMPARE(c.Sol2Lun(y, 2, 14, shape).text, lunar);
    QCOMPARE(c.Lun2Sol(2024, 1, 5, shape).text, solar);
}

void TestConvlunar::defaultShape()
{
    Convlunar c;
    // A new instance starts with format 1.
    QCOMPARE(c.OutputFormat(), 1);
    qint16 y = 2024;

    c.setOutputFormat(16);
    QCOMPARE(c.OutputFormat(), 16);
    QCOMPARE(c.Sol2Lun(y, 2, 14).text, QStringLiteral("2024-1-5"));
    // Passing 0 means "use the stored format", here 16, so the result is unpadded.
    QCOMPARE(c.Lun2Sol(2024, 1, 5, 0).text, QStringLiteral("2024-2-14"));
    QCOMPARE(c.Sol2Lun(y, 2, 14, 2).text, QStringLiteral("2024/01/05")); // an explicit shape wins

    c.setOutputFormat(0); // stored as given; 0 for both means the plain shape
    QCOMPARE(c.OutputFormat(), 0);
    QCOMPARE(c.Sol2Lun(y, 2, 14).text, QStringLiteral("2024-01-05"));
    // Negative values are stored as given too, and they also print the plain shape.
    c.setOutputFormat(-7);
    QCOMPARE(c.OutputFormat(), -7);
    QCOMPARE(c.Sol2Lun(y, 2, 14).text, QStringLiteral("2024-01-05"));
}

void TestConvlunar::isYoon_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    // These rows follow the Gregorian rule: 1900 is divisible by 100 but not by 400, so it is not
    // a leap year, while 2000 is.
    QTest::newRow("1900") << 1900 << false;
    QTest::newRow("2023") << 2023 << false;
    QTest::newRow("2000") << 2000 << true;
    QTest::newRow("2024") << 2024 << true;
}

void TestConvlunar::isYoon()
{
    QFETCH(int, year);
    QFETCH(bool, leap);
    const qint16 y = qint16(year);
    QCOMPARE(Convlunar().IsYoon(y), leap);
    // The call must leave its argument unchanged.
    QCOMPARE(y, qint16(year));
}

// Walks the month table day by day beside the solar calendar and checks both conversions on
// every day of the table, on one instance, so a February left over from a leap year shows too.
void TestConvlunar::everyDayRoundTrip()
{
    // Days in the regular month and in the leap month for each code 1–6; index 0 is unused, and
    // codes 1 and 2 have no leap month.
    static constexpr int Regular[7] = {0, 29, 30, 29, 29, 30, 30};
    static constexpr int Leap[7] = {0, 0, 0, 29, 30, 29, 30};
    const auto &codes = LunarMonthTable::codes();

    Convlunar c;
    // The solar date of lunar 1841-01-01, moved on one day for each lunar day walked.
    QDate solar(1841, 1, 23);
    int days = 0;
    for (int i = 0; i < LunarMonthTable::Size; ++i) {
        // Row i holds month i % 12 + 1 of year FirstYear + i / 12; for example, i = 14 is 1842
        // month 3.
        const int year = LunarMonthTable::FirstYear + i / 12, month = i % 12 + 1;
        // A leap month follows its regular month inside the same row, so it is walked second.
        for (bool leapMonth : {false, true}) {
            const int length = leapMonth ? Leap[codes[i]] : Regular[codes[i]];
            for (int day = 1; day <= length; ++day, ++days, solar = solar.addDays(1)) {
                const QString lunarText = ymd(year, month, day);
                const QString solarText = solar.toString(Qt::ISODate);
                qint16 y = qint16(solar.year());
                const LunarResult toLunar = c.Sol2Lun(y, qint16(solar.month()), qint16(solar.day()));
                // Lunar 2043's last days fall in solar 2044, which Sol2Lun must refuse.
                if (solar.year() <= 2043) {
                    if (toLunar.text != lunarText)
                        QFAIL(qPrintable(solarText + " gave " + toLunar.text + ", not " + lunarText));
                } else {
                    QCOMPARE(toLunar.error, Error::OutOfRange);
                }
                // Only regular months are converted back, since a leap-month day has the same
                // (year, month, day) as the regular one.
                if (!leapMonth) {
                    const LunarResult toSolar = c.Lun2Sol(qint16(year), qint16(month), qint16(day));
                    if (toSolar.text != solarText)
                        QFAIL(qPrintable(lunarText + " gave " + toSolar.text + ", not " + solarText));
                }
            }
        }
    }
    // The total must match the day count that the table test sums from the codes.
    QCOMPARE(days, 74151);
    // The walk ends one day past the table's last day, 2044-01-29.
    QCOMPARE(solar, QDate(2044, 1, 30));
}

// Runs the tests without creating any application object, since none is needed.
QTEST_APPLESS_MAIN(TestConvlunar)
#include "tst_convlunar.moc"
