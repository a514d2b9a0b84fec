/*
 * Checks the text box's text rules through static TextRules calls, so the tests need no widget or
 * event loop. The rules covered are time entry, telephone number layout, live thousands grouping
 * with caret tracking, and reading a pasted number. Each _data slot lists rows of input and
 * expected output, and the matching test slot fetches the input and compares each result column by
 * name.
 */
#include "textrules.h"

#include <QtTest>

// The text rules of the text box without a widget.
class TstTextRules : public QObject
{
    Q_OBJECT

private slots:
    void formatTime_data()
    {
        // valid says whether the entry is a time, text is the formatted time (empty when invalid),
        // and attempted is the shape the rule built before checking it, empty when nothing could
        // be built.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("attempted");
        QTest::newRow("one digit") << "9" << true << "09:00"
                                   << "09:00";
        QTest::newRow("two digits") << "23" << true << "23:00"
                                    << "23:00";
        QTest::newRow("four digits") << "1425" << true << "14:25"
                                     << "14:25";
        QTest::newRow("kept") << "14:25" << true << "14:25"
                              << "14:25";
        QTest::newRow("midnight") << "0000" << true << "00:00"
                                  << "00:00";
        // A five-character entry keeps its first two and last two characters around a colon: 12345
        // gives 12:45, and 1:234 gives 1: + : + 34 = 1::34, which is invalid.
        QTest::newRow("five without colon") << "12345" << true << "12:45"
                                            << "12:45";
        QTest::newRow("five, colon misplaced") << "1:234" << false << ""
                                               << "1::34";
        // A built time that is out of range is invalid but is still reported as attempted; hour 25
        // and minute 60 are each one past the limit.
        QTest::newRow("hour 25") << "2500" << false << ""
                                 << "25:00";
        QTest::newRow("minute 60") << "2360" << false << ""
                                   << "23:60";
        QTest::newRow("letters") << "ab" << false << ""
                                 << "ab:00";
        // Three and six digits build nothing, so attempted stays empty as well.
        QTest::newRow("three digits: no message") << "930" << false << ""
                                                  << "";
        QTest::newRow("six digits: no message") << "123456" << false << ""
                                                << "";
    }
    void formatTime()
    {
        QFETCH(QString, typed);
        const TextRules::TimeText t = TextRules::formatTime(typed);
        QTEST(t.valid, "valid");
        QTEST(t.text, "text");
        QTEST(t.attempted, "attempted");
    }

    void tidyTelNo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The digits decide the layout: a leading 02 takes two digits as the first part, 0505
        // takes four, the other 0-prefixes here take three, and eight digits with no prefix split
        // 4-4.
        QTest::newRow("seoul") << "0212345678"
                               << "02-1234-5678";
        QTest::newRow("seoul short") << "021234567"
                                     << "02-123-4567";
        QTest::newRow("0505") << "05051234567"
                              << "0505-123-4567";
        QTest::newRow("area") << "0311234567"
                              << "031-123-4567";
        QTest::newRow("mobile") << "01012345678"
                                << "010-1234-5678";
        QTest::newRow("local") << "12345678"
                               << "1234-5678";
        // Five digits fit no layout and come back as typed.
        QTest::newRow("five unchanged") << "12345"
                                        << "12345";
        // Text that is already tidied comes back unchanged, so the rule can run again on its own
        // output.
        QTest::newRow("again") << "02-123-4567"
                               << "02-123-4567";
        QTest::newRow("short 02 has no middle") << "021234"
                                                << "02-1234";
        // Commas are dropped before counting: 1,234,567 leaves seven digits, laid out 3-4 as
        // 123-4567; letters are dropped the same way, leaving nothing.
        QTest::newRow("commas go") << "1,234,567"
                                   << "123-4567";
        QTest::newRow("no digits left") << "abcdef"
                                        << "";
    }
    void tidyTelNo()
    {
        QFETCH(QString, text);
        QTEST(TextRules::tidyTelNo(text), "expected");
    }

    void liveGrouped_data()
    {
        QTest::addColumn<QString>("text");
        // decimals is how many decimal places to show, caret is the cursor position in text, and
        // expectedCaret is where the cursor should land in the result.
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        // 1234 with the caret after the 4 gains a comma, and the caret moves one place on to stay
        // after the 4, at position 5 of 1,234.
        QTest::newRow("fourth digit groups") << "1234" << 0 << 4 << "1,234" << 5;
        // A misplaced comma is regrouped: 1,2345 becomes 12,345, and the caret at the end stays at
        // position 6.
        QTest::newRow("a comma less") << "1,2345" << 0 << 6 << "12,345" << 6;
        QTest::newRow("digit deleted") << "1,34" << 0 << 1 << "134" << 0;
        QTest::newRow("decimals added") << "1" << 2 << 1 << "1.00" << 1;
        // Decimals are padded or cut to the count: 1 becomes 1.00, and 12.759 loses its third
        // decimal.
        QTest::newRow("surplus decimal dropped") << "12.759" << 2 << 6 << "12.75" << 6;
        QTest::newRow("minus alone") << "-" << 0 << 1 << "-" << 1;
        QTest::newRow("minus zero with decimals") << "-0" << 2 << 2 << "-0.00" << 2;
        // A minus typed after the digits moves to the front.
        QTest::newRow("minus behind moves to front") << "1,234-" << 0 << 6 << "-1,234" << 6;
        // Twenty digits, more than a signed 64-bit integer holds, still group into seven groups.
        QTest::newRow("twenty digits")
            << "12345678901234567890" << 0 << 20 << "12,345,678,901,234,567,890" << 21;
    }
    void liveGrouped()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(int, caret);
        // Starts at -1, which no row expects, so a call that never writes the caret fails the
        // second check.
        int newCaret = -1;
        QTEST(TextRules::liveGrouped(text, decimals, caret, &newCaret), "expected");
        QTEST(newCaret, "expectedCaret");
    }
    void pastedNumber_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("decimals");
        QTest::addColumn<QString>("expected"); // "" for no number
        // Accepted text comes back without grouping commas, the won sign, the blank after it or
        // the 원 unit; a minus is kept only when it leads.
        QTest::newRow("digits") << "1500" << false << "1500";
        QTest::newRow("grouped") << "12,345,678" << false << "12345678";
        QTest::newRow("negative") << "-1,234" << false << "-1234";
        QTest::newRow("with the won sign and unit") << "₩ 1,950원" << false << "1950";
        QTest::newRow("minus before the won sign") << "-₩300" << false << "-300";
        QTest::newRow("decimals") << "-1,234.5" << true << "-1234.5";
        QTest::newRow("point first") << ".75" << true << ".75";
        // A point is accepted only when decimals is true, and only once.
        QTest::newRow("point where no decimals are shown") << "12.5" << false << "";
        QTest::newRow("two points") << "1.2.3" << true << "";
        // A minus anywhere but the front, as in ranges and telephone numbers, rejects the whole
        // paste instead of keeping part of it.
        QTest::newRow("price range") << "1,950-2,100" << false << "";
        QTest::newRow("telephone number") << "010-1234-5678" << false << "";
        QTest::newRow("minus inside") << "12-34" << false << "";
        QTest::newRow("minus behind") << "5-" << false << "";
        QTest::newRow("two minus signs") << "--5" << false << "";
        QTest::newRow("minus alone") << "-" << false << "";
        QTest::newRow("comma alone") << "," << false << "";
        QTest::newRow("commas alone") << ",,," << false << "";
        // Commas must split the integer into a first group of one to three digits followed by
        // groups of exactly three, with no empty group.
        QTest::newRow("comma in front") << ",123" << false << "";
        QTest::newRow("comma behind") << "123," << false << "";
        QTest::newRow("group of two") << "12,34" << false << "";
        QTest::newRow("first group of four") << "1234,567" << false << "";
        QTest::newRow("two commas") << "1,,234" << false << "";
        QTest::newRow("blank inside") << "1 500" << false << "";
        // Only ASCII digits count; full-width digits, a plus sign, an inner blank or empty text
        // give no number.
        QTest::newRow("full-width digits") << "１２３" << false << "";
        QTest::newRow("plus sign") << "+5" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void pastedNumber()
    {
        QFETCH(QString, pasted);
        QFETCH(bool, decimals);
        QTEST(TextRules::pastedNumber(pasted, decimals), "expected");
    }
};

QTEST_GUILESS_MAIN(TstTextRules)
#include "tst_textrules.moc"
