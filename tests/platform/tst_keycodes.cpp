#include "keychords.h"
#include "keycodes.h"

#include <QKeyEvent>
#include <QtTest>

// The one key table on its own: every user (controls, grid, forms) runs the same rows through
// its own events in its tests.
class TstKeyCodes : public QObject
{
    Q_OBJECT

private slots:
    void keyCodes_data()
    {
        addKeyChordColumns();
        addKeyChordRows();
    }
    void keyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QTEST(KeyCodes::keyCode(&event), "code");
        QTEST(KeyCodes::keyCode(key, Qt::KeyboardModifiers(modifiers)), "code");
        QTEST(KeyCodes::shiftState(event.modifiers()), "shift");
    }
};

QTEST_GUILESS_MAIN(TstKeyCodes)
#include "tst_keycodes.moc"
