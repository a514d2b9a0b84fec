/*
 * Table-driven tests of DateText's date helpers with no widget, since QTEST_APPLESS_MAIN builds no
 * QApplication. Each _data slot fills columns that the slot of the same name without the suffix
 * fetches row by row. reading checks dateOrEmpty, isDate and forBox on one text, serial checks how
 * out-of-range months and days roll over, and the other tables pass a fixed today or range into
 * dayStep, preset, shift, quarterPreset and halfPreset. Valid dates in the tables come from the
 * helper d; an expected QDate() means no result.
 */
#include "datetext.h"

#include <QtTest>

// The date rules without any widget: what reads as a date, the box form, the day step, the
// quick periods and their shifts, all as tables over a fixed "today".
class TstDateText : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void serial_data();
    void serial();
    void dayStep_data();
    void dayStep();
    void presets_data();
    void presets();
    void shifts_data();
    void shifts();
    void boldMarks_data();
    void boldMarks();
};

// Reads an ISO yyyy-MM-dd text as a QDate so table rows stay short; a text that fails to parse
// gives an invalid QDate.
static QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

void TstDateText::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("asDate"); // dateOrEmpty
    QTest::addColumn<QString>("forBox");

    // The text of a box with nothing typed; reading it gives no date, while forBox hands it back
    // unchanged.
    const QString mask = DateText::emptyMask();
    QTest::newRow("date") << "2024-03-05"
                          << "2024-03-05"
                          << "2024-03-05";
    // forBox widens a loose date to two-digit month and day, "2024-3-5" to "2024-03-05", but
    // returns any text that is no date exactly as given.
    QTest::newRow("one digit month and day") << "2024-3-5"
                                             << "2024-03-05"
                                             << "2024-03-05";
    QTest::newRow("slashes and dots") << "2024/3.5"
                                      << "2024-03-05"
                                      << "2024-03-05";
    QTest::newRow("with a time") << "2024-03-05 13:45:10"
                                 << "2024-03-05"
                                 << "2024-03-05";
    QTest::newRow("leap day") << "2000-02-29"
                              << "2000-02-29"
                              << "2000-02-29";
    // 1900 divides by 100 but not 400, so it has no 29 February.
    QTest::newRow("1900 is no leap year") << "1900-02-29"
                                          << ""
                                          << "1900-02-29";
    QTest::newRow("2023-02-29") << "2023-02-29"
                                << ""
                                << "2023-02-29";
    QTest::newRow("April 31") << "2024-04-31"
                              << ""
                              << "2024-04-31";
    QTest::newRow("month 13") << "2024-13-01"
                              << ""
                              << "2024-13-01";
    // A two-digit year is not widened to a century, so "24-03-05" is no date.
    QTest::newRow("two-digit year") << "24-03-05"
                                    << ""
                                    << "24-03-05";
    // Years below 100 never read as dates, and "0050" is not taken as 1950; year 0100 is the first
    // that reads.
    QTest::newRow("year 0000") << "0000-01-01"
                               << ""
                               << "0000-01-01";
    QTest::newRow("year 0099") << "0099-12-31"
                               << ""
                               << "0099-12-31";
    QTest::newRow("year 0050 is not 1950") << "0050-01-01"
                                           << ""
                                           << "0050-01-01";
    QTest::newRow("year 0100") << "0100-01-01"
                               << "0100-01-01"
                               << "0100-01-01";
    QTest::newRow("last date") << "9999-12-31"
                               << "9999-12-31"
                               << "9999-12-31";
    // Underscores mark places not yet typed; such a text is no date and forBox keeps it.
    QTest::newRow("partly typed") << "2024-0_-__"
                                  << ""
                                  << "2024-0_-__";
    QTest::newRow("empty mask") << mask << "" << mask;
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // Trailing text other than the time form of the row above makes the whole text no date.
    QTest::newRow("junk after the date") << "2024-03-05x"
                                         << ""
                                         << "2024-03-05x";
}

void TstDateText::reading()
{
    QFETCH(QString, text);
    QFETCH(QString, asDate);
    QFETCH(QString, forBox);
    QCOMPARE(DateText::dateOrEmpty(text), asDate);
    // isDate must agree with dateOrEmpty: true exactly when dateOrEmpty gives a non-empty text.
    QCOMPARE(DateText::isDate(text), !asDate.isEmpty());
    QCOMPARE(DateText::forBox(text), forBox);
}

void TstDateText::serial_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("plain") << 2024 << 3 << 5 << d("2024-03-05");
    // Day 0 means the last day of the month before: 2024-03-00 gives 2024-02-29 because 2024 is a
    // leap year.
    QTest::newRow("day 0 is the last of the month before") << 2024 << 3 << 0 << d("2024-02-29");
    QTest::newRow("day 0 of January") << 2024 << 1 << 0 << d("2023-12-31");
    QTest::newRow("month 0") << 2024 << 0 << 1 << d("2023-12-01");
    // Month -1 is taken as (month - 1) = -2 over 12 with floor division: one year back and
    // remainder 10, so November 2023; month -12 gives -13, two years back and remainder 11, so
    // December 2022.
    QTest::newRow("month -1 rolls by floor division") << 2024 << -1 << 1 << d("2023-11-01");
    QTest::newRow("month -12") << 2024 << -12 << 1 << d("2022-12-01");
    QTest::newRow("month 13") << 2024 << 13 << 1 << d("2025-01-01");
    // Month 14 rolls to February 2025, and day 0 of it is 2025-01-31.
    QTest::newRow("month 14, day 0") << 2024 << 14 << 0 << d("2025-01-31");
    // A result outside years 100 to 9999 gives an invalid QDate: 9999-13-01 would be 10000-01-01
    // and 0100-01-00 would be 0099-12-31.
    QTest::newRow("past the last date") << 9999 << 13 << 1 << QDate();
    QTest::newRow("before the first date") << 100 << 1 << 0 << QDate();
}

void TstDateText::serial()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, expected);
    QCOMPARE(DateText::serial(year, month, day), expected);
}

void TstDateText::dayStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected"); // "-" for no change

    QTest::newRow("31 December up") << "2023-12-31" << 1 << "2024-01-01";
    QTest::newRow("1 March down, leap year") << "2024-03-01" << -1 << "2024-02-29";
    QTest::newRow("1 March down, common year") << "2023-03-01" << -1 << "2023-02-28";
    QTest::newRow("28 February up, leap year") << "2024-02-28" << 1 << "2024-02-29";
    QTest::newRow("29 February up") << "2024-02-29" << 1 << "2024-03-01";
    QTest::newRow("last date up") << "9999-12-31" << 1 << "-";
    QTest::newRow("first date down") << "0100-01-01" << -1 << "-";
    // An empty mask gives today itself whatever the step, so with step -1 the result is still the
    // pinned 2024-06-15.
    QTest::newRow("empty mask gives today") << "____-__-__" << -1 << "2024-06-15";
    // A text that is not a full valid date gives no result, shown through value_or as "-".
    QTest::newRow("partly typed") << "2024-0_-__" << 1 << "-";
    QTest::newRow("impossible day") << "2024-02-30" << 1 << "-";
}

void TstDateText::dayStep()
{
    QFETCH(QString, text);
    QFETCH(int, step);
    QFETCH(QString, expected);
    // Today is fixed at 2024-06-15 and passed in, so no row depends on the real clock.
    const auto next = DateText::dayStep(text, step, d("2024-06-15"));
    QCOMPARE(next.value_or(QStringLiteral("-")), expected);
}

void TstDateText::presets_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");

    QTest::newRow("그제") << 0 << d("2024-03-01") << d("2024-02-28") << d("2024-02-28");
    QTest::newRow("내일 on 31 December") << 3 << d("2024-12-31") << d("2025-01-01") << d("2025-01-01");
    // 2024-12-29 is a Sunday, 2025-01-04 a Saturday.
    QTest::newRow("이번주 on a Sunday") << 6 << d("2024-12-29") << d("2024-12-29") << d("2025-01-04");
    QTest::newRow("이번주 on a Saturday") << 6 << d("2025-01-04") << d("2024-12-29") << d("2025-01-04");
    QTest::newRow("지난주 across New Year") << 5 << d("2025-01-02") << d("2024-12-22") << d("2024-12-28");
    QTest::newRow("지지난주") << 4 << d("2025-01-02") << d("2024-12-15") << d("2024-12-21");
    QTest::newRow("다음주 across New Year") << 7 << d("2024-12-30") << d("2025-01-05") << d("2025-01-11");
    QTest::newRow("이번달 on 31 January") << 10 << d("2024-01-31") << d("2024-01-01") << d("2024-01-31");
    QTest::newRow("이번달 on 29 February") << 10 << d("2024-02-29") << d("2024-02-01") << d("2024-02-29");
    QTest::newRow("지난달 in January") << 9 << d("2024-01-15") << d("2023-12-01") << d("2023-12-31");
    // Month presets cover whole months; on 31 March the month before is all of February, ending on
    // the leap day.
    QTest::newRow("지난달 on 31 March") << 9 << d("2024-03-31") << d("2024-02-01") << d("2024-02-29");
    QTest::newRow("다음달 on 31 January") << 11 << d("2024-01-31") << d("2024-02-01") << d("2024-02-29");
    QTest::newRow("다음달 in December") << 11 << d("2024-12-10") << d("2025-01-01") << d("2025-01-31");
    QTest::newRow("지지난달 in January") << 8 << d("2024-01-10") << d("2023-11-01") << d("2023-11-30");
    QTest::newRow("지지난달 in February") << 8 << d("2024-02-29") << d("2023-12-01") << d("2023-12-31");
    QTest::newRow("지지난해") << 12 << d("2024-02-29") << d("2022-01-01") << d("2022-12-31");
    QTest::newRow("다음해") << 15 << d("2024-06-15") << d("2025-01-01") << d("2025-12-31");
    // Quarter and half presets name a fixed part of today's year, not one relative to today: index
    // 17 on 15 November still gives April to June.
    QTest::newRow("2분기") << 17 << d("2024-11-15") << d("2024-04-01") << d("2024-06-30");
    QTest::newRow("4분기") << 19 << d("2024-03-15") << d("2024-10-01") << d("2024-12-31");
    QTest::newRow("전반기") << 20 << d("2024-08-15") << d("2024-01-01") << d("2024-06-30");
    QTest::newRow("후반기") << 21 << d("2024-03-15") << d("2024-07-01") << d("2024-12-31");
    // The recent rows fit a count of days back from today: 30 per month, so six months back from
    // 2024-03-31 is 180 days, 2023-10-03, and 365 for the year, so on 2024-03-01 it starts
    // 2023-03-02.
    QTest::newRow("최근1개월 counts days") << 22 << d("2024-03-31") << d("2024-03-01") << d("2024-03-31");
    QTest::newRow("최근6개월") << 25 << d("2024-03-31") << d("2023-10-03") << d("2024-03-31");
    QTest::newRow("최근1년 on 1 March, leap year")
        << 26 << d("2024-03-01") << d("2023-03-02") << d("2024-03-01");
    QTest::newRow("최근1년 on 29 February") << 26 << d("2024-02-29") << d("2023-03-01") << d("2024-02-29");
    QTest::newRow("최근1년 on 1 March, common year")
        << 26 << d("2023-03-01") << d("2022-03-01") << d("2023-03-01");
}

void TstDateText::presets()
{
    QFETCH(int, index);
    QFETCH(QDate, today);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    const auto p = DateText::preset(index, today);
    // Each listed index must give a range; a missing result fails here before the dates are read.
    QVERIFY(p);
    QCOMPARE(p->start, start);
    QCOMPARE(p->end, end);
}

void TstDateText::shifts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("newStart"); // invalid: the shift changes nothing
    QTest::addColumn<QDate>("newEnd");

    // A day shift moves both ends one day; on 2024-03-01 that lands on the leap day.
    QTest::newRow("day ◀") << 0 << d("2024-03-01") << d("2024-03-01") << d("2024-02-29") << d("2024-02-29");
    QTest::newRow("week ▶") << 3 << d("2024-12-28") << d("2024-12-31") << d("2025-01-04") << d("2025-01-07");
    // Month shifts snap each end to the whole month before its own: start 2024-01-15 goes to
    // 2023-12-01 and end 2024-02-20 to 2024-01-31.
    QTest::newRow("month ◀ from 31 March")
        << 4 << d("2024-03-31") << d("2024-03-31") << d("2024-02-01") << d("2024-02-29");
    QTest::newRow("month ◀ on 15 Jan to 20 Feb")
        << 4 << d("2024-01-15") << d("2024-02-20") << d("2023-12-01") << d("2024-01-31");
    QTest::newRow("month ▶") << 5 << d("2024-01-31") << d("2024-01-31") << d("2024-02-01") << d("2024-02-29");
    // Year shifts keep the day and clamp to the month length, so 2024-02-29 becomes 2023-02-28.
    QTest::newRow("year ◀ from 29 February")
        << 6 << d("2024-02-29") << d("2024-02-29") << d("2023-02-28") << d("2023-02-28");
    QTest::newRow("year ▶ from 29 February")
        << 7 << d("2024-02-01") << d("2024-02-29") << d("2025-02-01") << d("2025-02-28");
    // Quarter and half shifts move a whole quarter or half and cross the year boundary.
    QTest::newRow("quarter ◀") << 8 << d("2024-01-01") << d("2024-03-31") << d("2023-10-01")
                               << d("2023-12-31");
    QTest::newRow("quarter ▶ on 1 Jan to 31 Mar")
        << 9 << d("2024-01-01") << d("2024-03-31") << d("2024-04-01") << d("2024-06-30");
    QTest::newRow("half ◀ across New Year")
        << 10 << d("2024-01-01") << d("2024-06-30") << d("2023-07-01") << d("2023-12-31");
    QTest::newRow("half ▶ across New Year")
        << 11 << d("2024-07-01") << d("2024-12-31") << d("2025-01-01") << d("2025-06-30");
    // Any shift whose result would leave years 100 to 9999 is refused as a whole.
    QTest::newRow("day ▶ at the last date") << 1 << d("9999-12-30") << d("9999-12-31") << QDate() << QDate();
    QTest::newRow("year ▶ into year 10000") << 7 << d("9999-01-01") << d("9999-01-31") << QDate() << QDate();
    QTest::newRow("half ◀ below year 100") << 10 << d("0100-03-01") << d("0100-03-31") << QDate() << QDate();
}

void TstDateText::shifts()
{
    QFETCH(int, index);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QDate, newStart);
    QFETCH(QDate, newEnd);
    const auto p = DateText::shift(index, start, end);
    // An invalid expected start means the shift must give no result at all.
    if (!newStart.isValid()) {
        QVERIFY(!p);
        return;
    }
    QVERIFY(p);
    QCOMPARE(p->start, newStart);
    QCOMPARE(p->end, newEnd);
}

void TstDateText::boldMarks_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<int>("half");
    // quarterPreset returns the preset index 16 to 19 for quarters one to four and halfPreset 20
    // or 21; these rows sit on the first and last days next to each boundary.
    QTest::newRow("January") << d("2024-01-01") << 16 << 20;
    QTest::newRow("June") << d("2024-06-30") << 17 << 20;
    QTest::newRow("July") << d("2024-07-01") << 18 << 21;
    QTest::newRow("December") << d("2024-12-31") << 19 << 21;
}

void TstDateText::boldMarks()
{
    QFETCH(QDate, today);
    QFETCH(int, quarter);
    QFETCH(int, half);
    QCOMPARE(DateText::quarterPreset(today), quarter);
    QCOMPARE(DateText::halfPreset(today), half);
}

QTEST_APPLESS_MAIN(TstDateText)
#include "tst_datetext.moc"
