/*
 * Tests FrmEasyDate, whose boxes meDate(0) and meDate(1) hold a start and an end date, next to 27
 * preset buttons cmdTermCng and the shift buttons cmdMvDate. Texts go in through setText1 and
 * setText2 before exec and come out through Text1, Text2 and OK after it. A preset or cmdOK
 * accepts with the boxes' dates, while cmdClose or Esc rejects and leaves Text1 and Text2 as
 * handed in even after a shift moved the boxes. With a box holding no date, closing, presets and
 * shifts are refused with a message, counted in env.ui.boxes.
 */
#include "datetesting.h"
#include "fonts.h"
#include "frmeasydate.h"
#include "maskeddatebox.h"
#include "testenv.h"

#include <QPushButton>
#include <QtTest>

using namespace DateTesting;

// The quick-period dialog, run modally as the date-range box runs it; today is pinned.
class TstFrmEasyDate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::installSubstitutions(); }
    void loading_data();
    void loading();
    void textsHandedIn();
    void presetClosesWithOk();
    void closeKeepsTheTexts_data();
    void closeKeepsTheTexts();
    void closeRefusedOnBadBox();
    void shiftsKeepTheDialogOpen();
    void refusedShiftFillsNothing_data();
    void refusedShiftFillsNothing();
};

// Blanks the box and types digits into it.
static void retype(MaskedDateBox *box, const char *digits)
{
    // Select-all with Delete clears the box, and the cursor goes back to 0 so the digits fill from
    // the first place; "2024" then shows "2024-__-__".
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    box->setCursorPosition(0);
    QTest::keyClicks(box, QString::fromLatin1(digits));
}

void TstFrmEasyDate::loading_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<int>("half");
    // 30 June and 1 July sit either side of the half boundary, so the bold quarter and half
    // buttons differ between the rows.
    QTest::newRow("June") << QDate(2024, 6, 30) << 17 << 20;
    QTest::newRow("July") << QDate(2024, 7, 1) << 18 << 21;
}

void TstFrmEasyDate::loading()
{
    QFETCH(QDate, today);
    QFETCH(int, quarter);
    QFETCH(int, half);
    TestEnv env;
    PinnedToday pinned(today);
    FrmEasyDate dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("기간 간편설정"));
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // OK stays false until the dialog is accepted.
    QVERIFY(!dialog.OK());
    const QString day = today.toString(Qt::ISODate);
    QCOMPARE(dialog.meDate(0)->displayText(), day);
    QCOMPARE(dialog.meDate(1)->displayText(), day);
    const QStringList captions = {"그제",      "어제",      "오늘   日", "내일",   "지지난주",  "지난주",
                                  "이번주   ", "다음주",    "지지난달",  "지난달", "이번달 月", "다음달",
                                  "지지난해",  "지난해",    "올해   年", "다음해", "1분기",     "2분기",
                                  "3분기",     "4분기",     "전반기",    "후반기", "최근1개월", "최근2개월",
                                  "최근3개월", "최근6개월", "최근1년"};
    // Bold marks the fixed buttons 2, 6, 10 and 14 plus the quarter and half that hold today.
    for (int i = 0; i < 27; ++i) {
        QCOMPARE(dialog.cmdTermCng(i)->text(), captions[i]);
        const bool bold = i == 2 || i == 6 || i == 10 || i == 14 || i == quarter || i == half;
        QVERIFY2(dialog.cmdTermCng(i)->font().bold() == bold, qPrintable(captions[i]));
    }
    QCOMPARE(dialog.cmdTermCng(2)->palette().color(QPalette::Button), QColor(0x00, 0xFF, 0x00));
    QCOMPARE(dialog.cmdTermCng(10)->palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(dialog.cmdTermCng(14)->palette().color(QPalette::Button), QColor(0x00, 0xFF, 0xFF));
    QCOMPARE(dialog.cmdMvDate(4)->text(), QStringLiteral("◀"));
    QCOMPARE(dialog.cmdMvDate(5)->text(), QStringLiteral("▶"));
    QCOMPARE(dialog.cmdOK()->text(), QStringLiteral("확인(&O)"));
    QCOMPARE(dialog.cmdClose()->text(), QStringLiteral("닫기(&C)"));
    dialog.show();
    // Button widths are checked only once the dialog is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Every caption fits its button.
    for (int i = 0; i < 27; ++i) {
        QPushButton *b = dialog.cmdTermCng(i);
        QVERIFY(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width());
    }
    // Only the June row saves a picture, so one is kept per run.
    if (today.month() == 6)
        shoot(&dialog, QStringLiteral("frmeasydate.png"));
}

void TstFrmEasyDate::textsHandedIn()
{
    TestEnv env;
    PinnedToday pinned(QDate(2024, 6, 15));
    FrmEasyDate dialog;
    dialog.setText1(QStringLiteral("2024-3-5"));
    // "2024-13-01" is no date, so the end box falls back to the pinned today and Text2 stays
    // empty, while "2024-3-5" is widened.
    dialog.setText2(QStringLiteral("2024-13-01"));
    QCOMPARE(dialog.meDate(0)->displayText(), QStringLiteral("2024-03-05"));
    QCOMPARE(dialog.meDate(1)->displayText(), QStringLiteral("2024-06-15"));
    QCOMPARE(dialog.Text2(), QString());
}

void TstFrmEasyDate::presetClosesWithOk()
{
    TestEnv env;
    PinnedToday pinned(QDate(2024, 2, 29));
    FrmEasyDate dialog;
    dialog.setText1(QStringLiteral("2023-01-01"));
    dialog.setText2(QStringLiteral("2023-01-31"));
    // Preset 10 on 2024-02-29 fills all of February and accepts the dialog by itself, with no
    // cmdOK.
    onNextModal([&](QWidget *) { click(dialog.cmdTermCng(10)); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(dialog.OK());
    QCOMPARE(dialog.Text1(), QStringLiteral("2024-02-01"));
    QCOMPARE(dialog.Text2(), QStringLiteral("2024-02-29"));
}

void TstFrmEasyDate::closeKeepsTheTexts_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("cmdClose") << false;
    QTest::newRow("Esc") << true;
}

void TstFrmEasyDate::closeKeepsTheTexts()
{
    QFETCH(bool, byEsc);
    TestEnv env;
    PinnedToday pinned(QDate(2024, 6, 15));
    FrmEasyDate dialog;
    dialog.setText1(QStringLiteral("2024-01-01"));
    dialog.setText2(QStringLiteral("2024-01-31"));
    onNextModal([&](QWidget *) {
        click(dialog.cmdMvDate(1)); // day ▶: moves the boxes only
        if (byEsc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            click(dialog.cmdClose());
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.OK());
    // The shift moved the start box, yet Text1 keeps the handed-in value because the dialog was
    // rejected.
    QCOMPARE(dialog.meDate(0)->displayText(), QStringLiteral("2024-01-02"));
    QCOMPARE(dialog.Text1(), QStringLiteral("2024-01-01"));
    QCOMPARE(dialog.Text2(), QStringLiteral("2024-01-31"));
}

void TstFrmEasyDate::closeRefusedOnBadBox()
{
    TestEnv env;
    PinnedToday pinned(QDate(2024, 6, 15));
    FrmEasyDate dialog;
    bool stayedOpen = false;
    int messages = 0;
    onNextModal([&](QWidget *modal) {
        // With the end box left at "2024-__-__", four tries are each refused with a message: the
        // cmdClose click, its Alt+C mnemonic, preset 2 and shift 0.
        retype(dialog.meDate(1), "2024");
        click(dialog.cmdClose());
        QTest::keyClick(dialog.meDate(1), Qt::Key_C, Qt::AltModifier); // its mnemonic
        click(dialog.cmdTermCng(2));
        click(dialog.cmdMvDate(0));
        stayedOpen = QApplication::activeModalWidget() == modal;
        messages = env.ui.boxes.size();
        // Esc still closes the dialog and adds no message, as the count after exec stays at four.
        QTest::keyClick(dialog.meDate(1), Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(stayedOpen);
    QCOMPARE(messages, 4);
    QCOMPARE(env.ui.boxes.size(), 4);
    QCOMPARE(env.ui.boxes[0].request.title, QStringLiteral("날짜입력 확인"));
    QVERIFY(!dialog.OK());
    QCOMPARE(dialog.meDate(1)->displayText(), QStringLiteral("2024-__-__"));
    // The refused preset left the start box on the pinned today.
    QCOMPARE(dialog.meDate(0)->displayText(), QStringLiteral("2024-06-15"));
}

void TstFrmEasyDate::shiftsKeepTheDialogOpen()
{
    TestEnv env;
    PinnedToday pinned(QDate(2024, 6, 15));
    FrmEasyDate dialog;
    dialog.setText1(QStringLiteral("2024-01-15"));
    dialog.setText2(QStringLiteral("2024-02-20"));
    QStringList seen;
    onNextModal([&](QWidget *) {
        // A shift changes only the boxes and keeps the dialog open, so both results are read
        // before cmdOK.
        click(dialog.cmdMvDate(4)); // month ◀
        seen << dialog.meDate(0)->displayText() + QLatin1Char(' ') + dialog.meDate(1)->displayText();
        click(dialog.cmdMvDate(7)); // year ▶
        seen << dialog.meDate(0)->displayText() + QLatin1Char(' ') + dialog.meDate(1)->displayText();
        click(dialog.cmdOK());
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Month ◀ snaps each end to the whole month before its own; year ▶ then adds a year to each
    // end.
    QCOMPARE(seen, (QStringList{"2023-12-01 2024-01-31", "2024-12-01 2025-01-31"}));
    QVERIFY(dialog.OK());
    QCOMPARE(dialog.Text1(), QStringLiteral("2024-12-01"));
    QCOMPARE(dialog.Text2(), QStringLiteral("2025-01-31"));
}

void TstFrmEasyDate::refusedShiftFillsNothing_data()
{
    QTest::addColumn<int>("bad"); // the box that holds no date
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("end empty") << 1 << ""
                               << "____-__-__";
    QTest::newRow("end 30 February") << 1 << "2024-02-30"
                                     << "2024-02-30";
    QTest::newRow("end year 0") << 1 << "0000-01-01"
                                << "0000-01-01";
    QTest::newRow("start 30 February") << 0 << "2024-02-30"
                                       << "2024-02-30";
}

// The shift says so once and gives the bad box the focus, whose focus-in then fills nothing.
void TstFrmEasyDate::refusedShiftFillsNothing()
{
    QFETCH(int, bad);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    TestEnv env;
    PinnedToday pinned(QDate(2024, 6, 15));
    FrmEasyDate dialog;
    dialog.setText1(QStringLiteral("2024-01-15"));
    dialog.setText2(QStringLiteral("2024-02-20"));
    QWidget *focus = nullptr;
    QStringList after;
    onNextModal([&](QWidget *) {
        // The focus where a date stands, so only the shift itself can refuse.
        QWidget *start = bad == 0 ? static_cast<QWidget *>(dialog.cmdOK()) : dialog.meDate(0);
        start->setFocus(Qt::MouseFocusReason);
        // putText sets the text directly, so no key reaches the box and focus stays where it was
        // set.
        dialog.meDate(bad)->putText(text);
        click(dialog.cmdMvDate(1)); // day ▶
        focus = QApplication::focusWidget();
        after << dialog.meDate(0)->displayText() << dialog.meDate(1)->displayText();
        QTest::keyClick(focus, Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes[0].request.title, QStringLiteral("날짜입력 확인"));
    // The refused shift moves the focus to the box that holds no date.
    QCOMPARE(focus, static_cast<QWidget *>(dialog.meDate(bad)));
    QStringList expected{QStringLiteral("2024-01-15"), QStringLiteral("2024-02-20")};
    expected[bad] = shown;
    QCOMPARE(after, expected);
}

QTEST_MAIN(TstFrmEasyDate)
#include "tst_frmeasydate.moc"
