/*
 * Tests the floating notice shown by ShowFloatMsg and the FrmFloatMsg window behind it. By default
 * the TestEnv takes the text into ui.notices and no window appears; with ui.showRealNotice set a
 * real window is shown. With the third argument 1 the call waits until the notice closes, so each
 * such test arms a QTimer::singleShot before the call and inspects or pokes FrmFloatMsg::current()
 * from inside that wait. With 0 the call returns while the notice stays up.
 */
#include "fonts.h"
#include "frmfloatmsg.h"
#include "keychords.h"
#include "shots.h"
#include "testenv.h"
#include "units.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QtTest>

// What happens to the notice on screen while a modal ShowFloatMsg waits.
enum class Poke
{
    Return,
    KeypadEnter,
    ClickWindow,
    ClickLabel
};
// Lets Poke serve as a QTest data column.
Q_DECLARE_METATYPE(Poke)

class TstFloatMsg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void seamTakesTheNotice();
    void modalClosesAfterDelay();
    void closesEarly_data();
    void closesEarly();
    void escapeDoesNotClose();
    void onlyEnterCloses_data();
    void onlyEnterCloses();
    void noDelayWaitsForEnter();
    void secondReplacesFirst();
    void colourChangesNothing();
};

void TstFloatMsg::initTestCase()
{
    // Done once for the run, before any notice is created, so every size and screenshot check
    // below uses the same substitutions.
    Fonts::installSubstitutions();
}

void TstFloatMsg::seamTakesTheNotice()
{
    TestEnv env;
    ShowFloatMsg(QStringLiteral("자료가 저장되었습니다."));
    QCOMPARE(env.ui.notices, QStringList{QStringLiteral("자료가 저장되었습니다.")});
    QVERIFY(!FrmFloatMsg::current());
}

void TstFloatMsg::modalClosesAfterDelay()
{
    TestEnv env;
    env.ui.showRealNotice = true;
    bool shownMidway = false;
    QString text;
    QRect labelGeometry;
    QSize size;
    QTimer::singleShot(150, [&] {
        FrmFloatMsg *n = FrmFloatMsg::current();
        // isArmed is true here while the 500 ms delay runs, and false for a notice with no delay.
        shownMidway = n && n->isVisible() && n->isArmed();
        if (n) {
            auto *label = n->findChild<QLabel *>(QStringLiteral("lblMsg"));
            text = label->text();
            labelGeometry = label->geometry();
            size = n->size();
        }
    });
    QElapsedTimer clock;
    clock.start();
    ShowFloatMsg(QStringLiteral("자료가 저장되었습니다."), 500, 1, 0xFFFF00);
    const qint64 elapsed = clock.elapsed();
    QVERIFY(shownMidway);
    QCOMPARE(text, QStringLiteral("자료가 저장되었습니다."));
    // Size and label placement are checked in twips, converted through Units.
    QCOMPARE(size, Units::twipsSize(6390, 765));
    QCOMPARE(labelGeometry, Units::twipsRect(105, 255, 6180, 285));
    // The 450 ms lower bound leaves room for timer slack under the 500 ms delay.
    QVERIFY2(elapsed >= 450, qPrintable(QString::number(elapsed)));
    QVERIFY(!FrmFloatMsg::current()); // gone before the caller's next step
}

void TstFloatMsg::closesEarly_data()
{
    QTest::addColumn<Poke>("poke");
    QTest::newRow("Return") << Poke::Return;
    QTest::newRow("keypad Enter") << Poke::KeypadEnter;
    QTest::newRow("click on the window") << Poke::ClickWindow;
    QTest::newRow("click on the text") << Poke::ClickLabel;
}

void TstFloatMsg::closesEarly()
{
    QFETCH(Poke, poke);
    TestEnv env;
    env.ui.showRealNotice = true;
    bool closedAtOnce = false;
    QTimer::singleShot(100, [&] {
        FrmFloatMsg *n = FrmFloatMsg::current();
        if (!n)
            return;
        QLabel *label = n->findChild<QLabel *>(QStringLiteral("lblMsg"));
        switch (poke) {
        case Poke::Return:
            QTest::keyClick(n, Qt::Key_Return);
            break;
        case Poke::KeypadEnter:
            QTest::keyClick(n, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Poke::ClickWindow:
            // The point (3, 3) lies on the window but outside the label, which starts further in.
            QTest::mouseClick(n, Qt::LeftButton, {}, QPoint(3, 3));
            break;
        case Poke::ClickLabel:
            QTest::mouseClick(n, Qt::LeftButton, {}, label->geometry().center());
            break;
        }
        // Checked straight after the poke inside the same callback, so the close must happen at
        // once, well before the 5000 ms delay.
        closedAtOnce = !n->isVisible() && !FrmFloatMsg::current();
    });
    ShowFloatMsg(QStringLiteral("삭제되었습니다."), 5000, 1, 0xFFFF00);
    QVERIFY(closedAtOnce);
}

void TstFloatMsg::escapeDoesNotClose()
{
    TestEnv env;
    env.ui.showRealNotice = true;
    bool stillShown = false;
    QTimer::singleShot(100, [&] {
        if (FrmFloatMsg *n = FrmFloatMsg::current()) {
            QTest::keyClick(n, Qt::Key_Escape);
            QTest::keyClick(n, Qt::Key_A);
            // Escape and a letter leave the notice up and its timer running; it then closes by its
            // 400 ms delay.
            stillShown = n->isVisible() && n->isArmed();
        }
    });
    ShowFloatMsg(QStringLiteral("인쇄 자료를 전송했습니다."), 400, 1, 0xFFFF00);
    QVERIFY(stillShown);
    QVERIFY(!FrmFloatMsg::current());
}

// With no delay there is no timer; a click or Enter must still close it, else a modal
// notice would hold the program for good.
void TstFloatMsg::onlyEnterCloses_data()
{
    addKeyChordColumns();
    addKeyChordRows();
}

// The shared key table: the keys whose code is 13 close the notice early, no other.
void TstFloatMsg::onlyEnterCloses()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    TestEnv env;
    env.ui.showRealNotice = true;
    bool shown = false, closed = false;
    QTimer::singleShot(50, [&] {
        if (FrmFloatMsg *n = FrmFloatMsg::current()) {
            shown = true;
            QTest::sendKeyEvent(QTest::Click, n, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
            closed = !FrmFloatMsg::current();
        }
    });
    ShowFloatMsg(QStringLiteral("삭제되었습니다."), 200, 1, 0xFFFF00);
    QVERIFY(shown);
    // Only the rows whose code is 13 close the notice.
    QCOMPARE(closed, code == 13);
}

void TstFloatMsg::noDelayWaitsForEnter()
{
    TestEnv env;
    env.ui.showRealNotice = true;
    bool shownLate = false;
    QTimer::singleShot(700, [&] {
        if (FrmFloatMsg *n = FrmFloatMsg::current()) {
            // At 700 ms, later than any delay used above, the notice with delay 0 is still up and
            // not armed; only the Return below lets the call return.
            shownLate = n->isVisible() && !n->isArmed();
            QTest::keyClick(n, Qt::Key_Return);
        }
    });
    ShowFloatMsg(QStringLiteral("찾는 자료가 없습니다."), 0, 1, 0xFFFF00);
    QVERIFY(shownLate);
    QVERIFY(!FrmFloatMsg::current());
}

void TstFloatMsg::secondReplacesFirst()
{
    TestEnv env;
    env.ui.showRealNotice = true;
    ShowFloatMsg(QStringLiteral("첫째"), 5000, 0, 0xFFFF00);
    QPointer<FrmFloatMsg> first = FrmFloatMsg::current();
    QVERIFY(first && first->isVisible());
    // The notice asks to stay above other windows.
    QVERIFY(first->windowFlags() & Qt::WindowStaysOnTopHint);

    ShowFloatMsg(QStringLiteral("둘째"), 5000, 0, 0xFFFF00);
    QPointer<FrmFloatMsg> second = FrmFloatMsg::current();
    QVERIFY(second && second != first);
    QVERIFY(second->isVisible());
    QCOMPARE(second->findChild<QLabel *>(QStringLiteral("lblMsg"))->text(), QStringLiteral("둘째"));
    // The first notice is deleted later rather than at once, so QTRY_VERIFY keeps processing
    // events until the QPointer clears.
    QTRY_VERIFY(!first);

    second->unload();
    QTRY_VERIFY(!second);
}

void TstFloatMsg::colourChangesNothing()
{
    // Two notices built directly, with two different colour values, must render into identical
    // images.
    QImage shots[2];
    const quint32 colours[2] = {0xFFFF00, 0x0000FF};
    for (int i = 0; i < 2; ++i) {
        FrmFloatMsg notice;
        notice.InitForm(QStringLiteral("자료가 저장되었습니다."), 500, colours[i]);
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        shots[i] = notice.grab().toImage();
        if (i == 0)
            QVERIFY(saveShot(shots[i], "frmfloatmsg.png"));
        // Each notice is unloaded before it goes out of scope at the end of the loop body.
        notice.unload();
    }
    QCOMPARE(shots[0], shots[1]);
}

QTEST_MAIN(TstFloatMsg)
#include "tst_floatmsg.moc"
