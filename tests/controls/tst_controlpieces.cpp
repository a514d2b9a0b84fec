/*
 * Tests small control helpers in isolation: turning Qt key events into key codes, ASCII values and
 * shift states, a property bag that stores only non-default values, a queued Tab or Backtab that
 * moves focus, and a filter that decides which focus events count. Each slot builds its own
 * inputs, so slots do not depend on each other. The focus-reason filter keeps state between calls,
 * so its checks must run in the order written.
 */
#include "focusreasonfilter.h"
#include "keycodes.h"
#include "propertybag.h"
#include "simulatedtab.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

class TstControlPieces : public QObject
{
    Q_OBJECT

private slots:
    void keyTranslation_data();
    void keyTranslation();
    void propertyBag();
    void simulatedTab();
    void focusReasons();
};

void TstControlPieces::keyTranslation_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("keyAscii");
    QTest::addColumn<int>("shift");

    // The keypad rows differ from the main-keyboard rows only in keyCode: "5" gives 53 or 101 and
    // "." gives 190 or 110, while keyAscii stays the same. The shift column reads as flags: 1 for
    // Shift, 2 for Ctrl, 4 for Alt.
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << 53 << 53 << 0;
    QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << 101 << 53 << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << 65 << 97 << 0;
    QTest::newRow("shifted letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << 65 << 65 << 1;
    // Both Ctrl+C rows expect keyAscii 3, although one carries the text "c" and the other "\x03".
    // keyAscii must therefore come from the key and modifiers, not from the text alone.
    QTest::newRow("ctrl+c offscreen") << int(Qt::Key_C) << int(Qt::ControlModifier) << "c" << 67 << 3 << 2;
    QTest::newRow("ctrl+c x11") << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03" << 67 << 3 << 2;
    // Delete and Tab carry text but expect keyAscii 0. Backspace, Enter and Escape keep their
    // control-character values.
    QTest::newRow("delete types nothing") << int(Qt::Key_Delete) << 0 << "\x7f" << 46 << 0 << 0;
    QTest::newRow("tab types nothing") << int(Qt::Key_Tab) << 0 << "\t" << 9 << 0 << 0;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8 << 8 << 0;
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r" << 13 << 13 << 0;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13 << 13 << 0;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "\x1b" << 27 << 27 << 0;
    QTest::newRow("full stop") << int(Qt::Key_Period) << 0 << "." << 190 << 46 << 0;
    QTest::newRow("keypad point") << int(Qt::Key_Period) << int(Qt::KeypadModifier) << "." << 110 << 46 << 0;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << "" << 40 << 0 << 0;
    QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier) << "" << 37 << 0 << 4;
    QTest::newRow("f2") << int(Qt::Key_F2) << 0 << "" << 113 << 0 << 0;
    // A key Qt cannot name still yields a keyAscii, taken from the typed character, with keyCode
    // 0.
    QTest::newRow("hangul") << int(Qt::Key_unknown) << 0 << "가" << 0 << 0xAC00 << 0;
}

void TstControlPieces::keyTranslation()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, keyCode);
    QFETCH(int, keyAscii);
    QFETCH(int, shift);
    // keyCode and keyAscii read the event itself, while shiftState takes only the modifier flags.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(KeyCodes::keyCode(&event), keyCode);
    QCOMPARE(KeyCodes::keyAscii(&event), keyAscii);
    QCOMPARE(KeyCodes::shiftState(event.modifiers()), shift);
}

void TstControlPieces::propertyBag()
{
    PropertyBag bag;
    // AutoTab is written with a value equal to its default, so it never enters the bag, and the
    // keys list holds only Text and MaxLength, in the order they were written.
    bag.WriteProperty("AutoTab", true, true);
    bag.WriteProperty("Text", "abc", QString());
    bag.WriteProperty("MaxLength", 10, 0);
    QCOMPARE(bag.keys(), (QStringList{"Text", "MaxLength"}));
    QCOMPARE(bag.ReadProperty("AutoTab", true).toBool(), true);
    // The read asks for "maxlength" in lower case yet finds the value, so names match regardless
    // of case.
    QCOMPARE(bag.ReadProperty("maxlength", 0).toInt(), 10);
    // Saving the default again takes the old value out.
    bag.WriteProperty("MaxLength", 0, 0);
    QCOMPARE(bag.keys(), QStringList{"Text"});
    // Once the entry is removed, the read falls back to the default the caller passes.
    QCOMPARE(bag.ReadProperty("MaxLength", 0).toInt(), 0);
}

void TstControlPieces::simulatedTab()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *a = new QLineEdit(&window);
    auto *b = new QLineEdit(&window);
    auto *c = new QLineEdit(&window);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addWidget(c);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    b->setFocus();
    QList<int> seen;
    class Watch : public QObject
    {
    public:
        QList<int> *seen;
        // Returning false lets each key press go on to its target, so the watch only records and
        // never changes focus.
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                *seen << static_cast<QKeyEvent *>(e)->key();
            return false;
        }
    } watch;
    watch.seen = &seen;
    qApp->installEventFilter(&watch);
    SimulatedTab::send(b);
    QCOMPARE(QApplication::focusWidget(), b); // acts after the current handler
    // The check retries while events are processed, because the queued Tab only acts once the
    // event loop runs.
    QTRY_COMPARE(QApplication::focusWidget(), c);
    // The second argument sends Backtab, which moves focus back from c to b.
    SimulatedTab::send(c, true);
    QTRY_COMPARE(QApplication::focusWidget(), b);
    qApp->removeEventFilter(&watch);
    QVERIFY(seen.contains(Qt::Key_Tab));
    QVERIFY(seen.contains(Qt::Key_Backtab)); // key filters see it as a real key
}

void TstControlPieces::focusReasons()
{
    FocusReasonFilter filter;
    const QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    const QFocusEvent popupIn(QEvent::FocusIn, Qt::PopupFocusReason);
    const QFocusEvent tabOut(QEvent::FocusOut, Qt::TabFocusReason);
    const QFocusEvent tabIn(QEvent::FocusIn, Qt::TabFocusReason);
    const QFocusEvent windowOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    const QFocusEvent windowIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // Popup focus changes are rejected both ways, so a control does not react when its own popup
    // opens or closes.
    QVERIFY(!filter.acceptFocusOut(&popupOut));
    QVERIFY(!filter.acceptFocusIn(&popupIn));
    QVERIFY(filter.acceptFocusOut(&tabOut));
    QVERIFY(filter.acceptFocusIn(&tabIn));
    // No window of ours active: another program took the foreground.
    QVERIFY(!filter.acceptFocusOut(&windowOut));
    QVERIFY(!filter.acceptFocusIn(&windowIn));
    // A window coming back after a real move is a real focus-in.
    QVERIFY(filter.acceptFocusOut(&tabOut));
    QVERIFY(filter.acceptFocusIn(&windowIn));
}

QTEST_MAIN(TstControlPieces)
#include "tst_controlpieces.moc"
