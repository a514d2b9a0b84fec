/*
 * Tests ShowPopupMenu, which turns a list of item strings into menu items and returns the command
 * number chosen. describe flattens the resulting MenuItem list into a short text for comparison.
 * The first two tests go through the recording double in env.ui, which stores each menu and
 * answers from a queue; the last drives a real QMenu with key presses.
 */
#include "popupmenu.h"
#include "testenv.h"

#include <QMenu>
#include <QTimer>
#include <QtTest>

namespace {
// "1:A" an item, "2:B!" a greyed item, "-" a separator; joined by ";".
QString describe(const QList<MenuItem> &menu)
{
    QStringList out;
    for (const MenuItem &m : menu)
        out << (m.separator ? QStringLiteral("-")
                            : QString::number(m.command) + QLatin1Char(':') + m.caption +
                                  (m.enabled ? QString() : QStringLiteral("!")));
    return out.join(QLatin1Char(';'));
}
} // namespace

class TstPopupMenu : public QObject
{
    Q_OBJECT
private slots:
    void itemRules_data();
    void itemRules();
    void choiceIsReturned_data();
    void choiceIsReturned();
    void realMenuSkipsGreyedItem();
};

void TstPopupMenu::itemRules_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("menu");
    // The first two characters are read as the command number, leading blanks allowed, and the
    // caption starts at the third character. For example "01A" gives 1 and "A", "3a셋" gives 3 and
    // "셋", and "7" or "a" give an empty caption. Only "X" alone greys the next item that is not a
    // separator, and only "-" alone is a separator.
    QTest::newRow("grey passes over a separator")
        << QStringList{"01A", "X", "-", "02B", "00C"} << "1:A;-;2:B!;0:C";
    QTest::newRow("one character") << QStringList{"7"} << "7:";
    QTest::newRow("one letter") << QStringList{"a"} << "0:";
    QTest::newRow("lower-case x is an item") << QStringList{"x", "01A"} << "0:;1:A";
    // A trailing "X" greys nothing and adds no item.
    QTest::newRow("X at the end") << QStringList{"01A", "X"} << "1:A";
    QTest::newRow("X greys only one item") << QStringList{"X", "X", "01A", "02B"} << "1:A!;2:B";
    QTest::newRow("two digits, Hangul caption")
        << QStringList{"99열 숨기기", "10 찾기"} << "99:열 숨기기;10: 찾기";
    QTest::newRow("leading blank") << QStringList{" 5다섯"} << "5:다섯";
    QTest::newRow("digit then text") << QStringList{"1.하나", "3a셋"} << "1:하나;3:셋";
    QTest::newRow("dash with more text") << QStringList{"- ", "-1빼기"} << "0:;-1:빼기";
    QTest::newRow("empty list") << QStringList{} << "";
}

void TstPopupMenu::itemRules()
{
    QFETCH(QStringList, items);
    TestEnv env;
    // With no answer queued, the call returns 0.
    QCOMPARE(ShowPopupMenu(nullptr, items), 0);
    QCOMPARE(env.ui.menus.size(), 1);
    QTEST(describe(env.ui.menus[0]), "menu");
}

void TstPopupMenu::choiceIsReturned_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("command 2") << 2;
    // A chosen command 0 cannot be told apart from a dismissed menu, which is why the "00C" item
    // acts as the closing item.
    QTest::newRow("closing item 0, as dismissed") << 0;
}

void TstPopupMenu::choiceIsReturned()
{
    QFETCH(int, answer);
    TestEnv env;
    env.ui.menuAnswers.enqueue(answer);
    QCOMPARE(ShowPopupMenu(nullptr, {"01A", "02B", "00C"}), answer);
}

// The real menu: the greyed item cannot be reached, and the closing item returns 0.
void TstPopupMenu::realMenuSkipsGreyedItem()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // One Down selects A, the first enabled item, and returns 1; a second Down passes over the
    // separator and the greyed B to C, which returns 0.
    for (const int downs : {1, 2}) {
        QStringList seen;
        // The 50 ms delay lets the menu open and become the active popup before the keys are sent.
        QTimer::singleShot(50, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *a : menu->actions())
                seen << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : "!"));
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const int chosen = ShowPopupMenu(&owner, {"01A", "X", "-", "02B", "00C"});
        QCOMPARE(seen, (QStringList{"A", "-", "B!", "C"}));
        QCOMPARE(chosen, downs == 1 ? 1 : 0);
    }
}

QTEST_MAIN(TstPopupMenu)
#include "tst_popupmenu.moc"
