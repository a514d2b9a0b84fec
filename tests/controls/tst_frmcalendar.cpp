/*
 * Runs FrmCalendar through exec as its callers do, with today pinned by PinnedToday and the dialog
 * driven from a callback that onNextModal runs once the modal is up. Each test hands in a text
 * with setText, acts inside the callback, then reads the exec result and Text. Esc rejects, giving
 * back a readable date unchanged and an empty Text for anything else, while a click or arrows with
 * Return accept the day reached.
 */
#include "datetesting.h"
#include "fonts.h"
#include "frmcalendar.h"
#include "testenv.h"

#include <QtTest>

using namespace DateTesting;

// The calendar picker, run modally as its callers run it.
class TstFrmCalendar : public QObject
{
    Q_OBJECT

private slots:
    // Installed once for the class before any test shows text.
    void initTestCase() { Fonts::installSubstitutions(); }
    void escKeepsTheTextHandedIn_data();
    void escKeepsTheTextHandedIn();
    void clickPicksTheDay();
    void arrowsAndEnterPick();
    void windowFitsTheCalendar();
};

void TstFrmCalendar::escKeepsTheTextHandedIn_data()
{
    QTest::addColumn<QString>("handedIn");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QDate>("shown");
    QTest::newRow("a date") << "2023-11-07"
                            << "2023-11-07" << QDate(2023, 11, 7);
    // A text that reads as no date opens the calendar on the pinned today and comes back empty
    // after Esc; year 0050 counts as no date here too.
    QTest::newRow("the empty mask") << "____-__-__"
                                    << "" << QDate(2024, 6, 15);
    QTest::newRow("partly typed") << "2024-0_-__"
                                  << "" << QDate(2024, 6, 15);
    QTest::newRow("year 0050") << "0050-01-01"
                               << "" << QDate(2024, 6, 15);
}

void TstFrmCalendar::escKeepsTheTextHandedIn()
{
    QFETCH(QString, handedIn);
    QFETCH(QString, result);
    QFETCH(QDate, shown);
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 15));
    FrmCalendar picker;
    picker.setText(handedIn);
    QDate opened;
    onNextModal([&](QWidget *modal) {
        // Read inside the callback, while the dialog is open on the date it started with.
        opened = picker.MonthView1()->selectedDate();
        pressEsc(modal);
    });
    QCOMPARE(picker.exec(), int(QDialog::Rejected));
    QCOMPARE(opened, shown);
    QCOMPARE(picker.Text(), result);
}

void TstFrmCalendar::clickPicksTheDay()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 3));
    FrmCalendar picker;
    picker.setText(QStringLiteral("2024-02-01"));
    onNextModal([&](QWidget *) {
        // The handed-in February text decides the month shown, not the pinned June today, so the
        // 15th clicked is 2024-02-15.
        QTableView *view = calendarView(picker.MonthView1());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          day15Cell(picker.MonthView1()).center());
    });
    QCOMPARE(picker.exec(), int(QDialog::Accepted));
    QCOMPARE(picker.Text(), QStringLiteral("2024-02-15"));
}

void TstFrmCalendar::arrowsAndEnterPick()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 2, 28));
    FrmCalendar picker; // no date handed in: opens on today
    onNextModal([&](QWidget *) {
        QWidget *view = calendarView(picker.MonthView1());
        QTest::keyClick(view, Qt::Key_Right); // 29 February
        QTest::keyClick(view, Qt::Key_Down);  // 7 March
        QTest::keyClick(view, Qt::Key_Return);
    });
    QCOMPARE(picker.exec(), int(QDialog::Accepted));
    QCOMPARE(picker.Text(), QStringLiteral("2024-03-07"));
}

void TstFrmCalendar::windowFitsTheCalendar()
{
    TestEnv env;
    PinnedToday today(QDate(2024, 6, 15));
    FrmCalendar picker;
    picker.setText(QStringLiteral("2024-06-15"));
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(picker.windowTitle(), QStringLiteral("날짜 선택"));
    // The month view fills the whole client area of the dialog.
    QCOMPARE(picker.MonthView1()->geometry(), picker.rect());
    QVERIFY(picker.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(picker.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Weeks start on Sunday, matching the week presets of the date helpers.
    QCOMPARE(picker.MonthView1()->firstDayOfWeek(), Qt::Sunday);
    QVERIFY(!picker.windowIcon().isNull());
    shoot(&picker, QStringLiteral("frmcalendar.png"));
}

QTEST_MAIN(TstFrmCalendar)
#include "tst_frmcalendar.moc"
