/*
 * Tests QxCombo, a combo whose entries each hold a display text and a second code string, both
 * through its members and through real keys and mouse clicks on a ControlForm window. The tests
 * without a window check three things: texts and codes stay aligned by index on every insert,
 * ItemData derives an int from the code, and Click fires on each selection made from code but not
 * on adds or Clear. The window tests use TestEnv and the form's before and after widgets to check
 * AutoTab focus moves, the list opening on tab focus, list size and focus colour. The last test
 * writes and reads a PropertyBag and pins which keys are saved and in what order.
 */
#include "controlform.h"
#include "propertybag.h"
#include "qxcombo.h"
#include "testenv.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

using Form = ControlForm<QxCombo>;

namespace {

// Returns the inner QComboBox, which takes the focus and the keys, so the window tests send events
// to it and to its popup view rather than to the QxCombo itself.
QComboBox *list(Form &f)
{
    return f.control->cmbMain();
}

QString focusName()
{
    // Gives "(none)" when no widget has focus, so QTRY_COMPARE can keep polling for names such as
    // "after" or "cmbMain" without dereferencing null.
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

void fill(QxCombo *c, const QStringList &texts)
{
    // Each text gets its lower-cased copy as its code, so "A" gets "a". The std::nullopt index
    // appends at the end.
    for (const QString &t : texts)
        QVERIFY(c->AddItem(t, std::nullopt, t.toLower()));
}

} // namespace

class TstQxCombo : public QObject
{
    Q_OBJECT

private slots:
    void itemData_data();
    void itemData();
    void codesStayAligned();
    void badIndexAddsNothing();
    void findCode();
    void selectionAndCodes();
    void noClickWhileAdding();
    void selectEachInTurn();
    void userChoiceRaisesClick();
    void textWrite();
    void failingMembers();
    void autoTabKeys_data();
    void autoTabKeys();
    void autoTabInOpenList();
    void opensOnTabFocus();
    void listSize();
    void focusColour();
    void propertyBag();
};

void TstQxCombo::itemData_data()
{
    // Each row pairs a stored code with the int that ItemData should derive from it.
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("value");

    QTest::newRow("whole number") << "10" << 10;
    QTest::newRow("not numeric") << "x" << 0;
    // Non-numbers, empty codes and values outside the range all give 0. The range excludes
    // -2147483648 itself but includes 2147483647. Fractions round half to even (2.5 gives 2, 3.5
    // gives 4). A grouping comma is accepted, so "1,000" gives 1000.
    QTest::newRow("outside the long range") << "3000000000" << 0;
    QTest::newRow("lowest long is outside") << "-2147483648" << 0;
    QTest::newRow("highest long") << "2147483647" << 2147483647;
    QTest::newRow("half to even down") << "2.5" << 2;
    QTest::newRow("half to even up") << "3.5" << 4;
    QTest::newRow("grouped") << "1,000" << 1000;
    QTest::newRow("empty") << "" << 0;
}

void TstQxCombo::itemData()
{
    QFETCH(QString, code);
    QFETCH(int, value);
    QxCombo c;
    QVERIFY(c.AddItem(QStringLiteral("A"), std::nullopt, code));
    // ItemData converts the code while List2 returns the stored string unchanged, so a code of "x"
    // reads as 0 but List2 still gives "x".
    QCOMPARE(c.ItemData(0), std::optional<int>(value));
    QCOMPARE(c.List2(0), std::optional<QString>(code));
}

void TstQxCombo::codesStayAligned()
{
    QxCombo c;
    QVERIFY(c.AddItem("A", std::nullopt, "10"));
    QVERIFY(c.AddItem("B", std::nullopt, "x"));
    QVERIFY(c.AddItem("C"));
    // An item added without a code gets an empty code rather than no code.
    QCOMPARE(c.List2(2), std::optional<QString>(QString()));
    // Inserting at 0 moves every earlier text and its code down one place together. NewIndex
    // reports where the last add landed.
    QVERIFY(c.AddItem("P", 0, "p"));
    QCOMPARE(c.NewIndex(), 0);
    const QStringList texts{"P", "A", "B", "C"};
    const QStringList codes{"p", "10", "x", ""};
    QCOMPARE(c.ListCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(c.List(i), std::optional<QString>(texts[i]));
        QCOMPARE(c.List2(i), std::optional<QString>(codes[i]));
    }
    // FindItemData matches the number derived from each code: the code "10" at index 1 matches 10,
    // and no code gives 99.
    QCOMPARE(c.FindItemData(10), 1);
    QCOMPARE(c.FindItemData(99), -1);
    // Writing a code leaves the display text of the same entry alone.
    QVERIFY(c.setList2(3, "c"));
    QCOMPARE(c.List2(3), std::optional<QString>("c"));
    QCOMPARE(c.List(3), std::optional<QString>("C"));
}

void TstQxCombo::badIndexAddsNothing()
{
    QxCombo c;
    fill(&c, {"A", "B"});
    // Insert positions run from 0 to ListCount inclusive. On this two-entry list, -1 and 3 are
    // refused and leave the entries, the codes and NewIndex as they were.
    QVERIFY(!c.AddItem("X", -1, "x"));
    QVERIFY(!c.AddItem("X", 3, "x"));
    QCOMPARE(c.ListCount(), 2);
    QCOMPARE(c.List2(1), std::optional<QString>("b"));
    QCOMPARE(c.NewIndex(), 1);
    QVERIFY(c.AddItem("Z", 2, "z")); // at ListCount is the end
    QCOMPARE(c.List2(2), std::optional<QString>("z"));
}

void TstQxCombo::findCode()
{
    QxCombo c;
    QSignalSpy clicks(&c, &QxCombo::Click);
    c.AddItem("one", std::nullopt, "AB");
    c.AddItem("two", std::nullopt, "ab");
    c.AddItem("three", std::nullopt, "ab");
    // FindCODE compares with case and returns the first match, so "ab" finds index 1 ahead of
    // index 2, and "Ab" finds nothing.
    QCOMPARE(c.FindCODE("ab"), 1);
    QCOMPARE(c.FindCODE("Ab"), -1);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(c.ListIndex(), -1);

    // When the second argument is true, a match also selects the entry. This raises Click once and
    // makes Text2 the found code.
    QCOMPARE(c.FindCODE("ab", true), 1);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(c.ListIndex(), 1);
    QCOMPARE(c.Text2(), QStringLiteral("ab"));

    // A miss with selection requested keeps the current selection and raises nothing.
    QCOMPARE(c.FindCODE("none", true), -1);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(c.ListIndex(), 1);
}

void TstQxCombo::selectionAndCodes()
{
    QxCombo c;
    // A new control reads "Combo2" from Text2 even after adds. Once a selection has been set and
    // then cleared to -1, Text2 reads empty.
    QCOMPARE(c.Text2(), QStringLiteral("Combo2"));
    fill(&c, {"A", "B"});
    QCOMPARE(c.Text2(), QStringLiteral("Combo2"));
    QCOMPARE(c.Text(), QString());
    QVERIFY(c.setListIndex(1));
    QCOMPARE(c.Text(), QStringLiteral("B"));
    QCOMPARE(c.Text2(), QStringLiteral("b"));
    // With no argument, ItemData reads the selected entry. Its code "b" is not numeric, so the
    // result is 0.
    QCOMPARE(c.ItemData(), std::optional<int>(0));
    QVERIFY(c.setListIndex(-1));
    QCOMPARE(c.Text(), QString());
    QCOMPARE(c.Text2(), QString());
    // Only -1 through ListCount-1 are accepted as a selection, so 2 and -2 fail on two entries.
    QVERIFY(!c.setListIndex(2));
    QVERIFY(!c.setListIndex(-2));
    // Text2 can be written freely. The write neither looks up nor adds an entry.
    c.setText2("anything");
    QCOMPARE(c.Text2(), QStringLiteral("anything"));
    QCOMPARE(c.ListCount(), 2);
    // Clear empties the texts and codes, blanks Text2 and puts NewIndex back to -1.
    c.Clear();
    QCOMPARE(c.ListCount(), 0);
    QCOMPARE(c.List2(0), std::nullopt);
    QCOMPARE(c.Text2(), QString());
    QCOMPARE(c.NewIndex(), -1);
}

void TstQxCombo::noClickWhileAdding()
{
    QxCombo c;
    QSignalSpy clicks(&c, &QxCombo::Click);
    c.AddItem("first", std::nullopt, "1");
    QCOMPARE(c.ListIndex(), -1); // nothing selected by the first add
    c.AddItem("second", std::nullopt, "2");
    c.setListIndex(1);
    QCOMPARE(clicks.count(), 1);
    // Inserting in front of the selection moves ListIndex from 1 to 2, so it stays on the same
    // entry, and no Click is raised.
    c.AddItem("front", 0, "0"); // in front of the selection
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(c.ListIndex(), 2);
    QCOMPARE(c.Text(), QStringLiteral("second"));
    QCOMPARE(c.Text2(), QStringLiteral("2"));
    c.Clear();
    QCOMPARE(clicks.count(), 1);
}

void TstQxCombo::selectEachInTurn()
{
    // The host walks the list selecting each entry and follows every Click, also on a window
    // that is not on screen yet.
    QWidget host;
    auto *c = new QxCombo(&host);
    fill(c, {"P1", "P2", "P3"});
    QStringList followed;
    // The slot reads Text inside Click, so the new selection must already be in place when Click
    // fires.
    connect(c, &QxCombo::Click, c, [&] { followed << c->Text(); });
    for (int i = 0; i < c->ListCount(); ++i)
        c->setListIndex(i);
    QCOMPARE(followed, (QStringList{"P1", "P2", "P3"}));
    // Click fires even when the index does not change.
    c->setListIndex(2); // the same entry again still reports
    QCOMPARE(followed.size(), 4);
}

void TstQxCombo::userChoiceRaisesClick()
{
    TestEnv env;
    Form f;
    fill(f.control, {"A", "B", "C"});
    // With AutoShowItem off, the list does not open when the combo takes focus, so plain keys
    // reach the closed list.
    f.control->setAutoShowItem(false);
    QSignalSpy clicks(f.control, &QxCombo::Click);
    list(f)->setFocus(Qt::OtherFocusReason);
    // With AutoTab off, Down moves the selection instead of the focus. From no selection it
    // selects entry 0 and raises one Click.
    f.control->setAutoTab(false);
    QTest::keyClick(list(f), Qt::Key_Down);
    QCOMPARE(f.control->ListIndex(), 0);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(f.control->Text2(), QStringLiteral("a"));

    // Picking the selected entry in the open list again is a choice too, also right after
    // the host selected it.
    f.control->setListIndex(0);
    QCOMPARE(clicks.count(), 2);
    clicks.clear();
    // Return on the already selected entry in the open list still raises Click, although ListIndex
    // stays at 0.
    list(f)->showPopup();
    QTRY_VERIFY(list(f)->view()->isVisible());
    QAbstractItemView *view = list(f)->view();
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(clicks.count(), 1);

    list(f)->showPopup();
    QTRY_VERIFY(view->isVisible());
    // Clicks the centre of the third row of the popup to pick index 2 with the mouse.
    const QRect cell = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(f.control->ListIndex(), 2);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(f.control->Text2(), QStringLiteral("c"));
}

void TstQxCombo::textWrite()
{
    QxCombo c;
    fill(&c, {"Alpha", "Beta"});
    QSignalSpy clicks(&c, &QxCombo::Click);
    // setText finds an entry by its text regardless of case, so "beta" selects "Beta" and raises
    // Click. A text with no entry fails and changes neither the selection nor the Click count.
    QVERIFY(c.setText("beta"));
    QCOMPARE(c.ListIndex(), 1);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!c.setText("Gamma"));
    QCOMPARE(c.ListIndex(), 1);
    QCOMPARE(clicks.count(), 1);
}

void TstQxCombo::failingMembers()
{
    QxCombo c;
    // Members that need an index give nullopt or false when the index is out of range or nothing
    // is selected.
    QCOMPARE(c.ItemData(), std::nullopt); // nothing selected
    c.AddItem("A", std::nullopt, "7");
    QCOMPARE(c.ItemData(), std::nullopt);
    QCOMPARE(c.List(1), std::nullopt);
    QCOMPARE(c.List(-1), std::nullopt);
    QCOMPARE(c.List2(1), std::nullopt);
    QCOMPARE(c.ItemData(3), std::nullopt);
    QVERIFY(!c.setItemData(1, 5));
    QVERIFY(!c.setList(1, "x"));
    // After entry 0 is selected, ItemData reads its code "7" as 7. The value that setItemData
    // writes is then found by FindItemData.
    c.setListIndex(0);
    QCOMPARE(c.ItemData(), std::optional<int>(7));
    QVERIFY(c.setItemData(0, 9));
    QCOMPARE(c.FindItemData(9), 0);
}

void TstQxCombo::autoTabKeys_data()
{
    // Each row gives a key, the AutoTab setting, the widget that should hold the focus afterwards
    // and the resulting ListIndex, starting from index 0 of two entries.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoTab");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("index");

    // With AutoTab on, Return and Right move the focus forward and Left moves it back, leaving the
    // selection at 0. With AutoTab off, the keys act on the list: Right and Down go to index 1,
    // and Left stays at 0.
    QTest::newRow("enter") << int(Qt::Key_Return) << true << "after" << 0;
    QTest::newRow("right") << int(Qt::Key_Right) << true << "after" << 0;
    QTest::newRow("left") << int(Qt::Key_Left) << true << "before" << 0;
    QTest::newRow("right without autotab") << int(Qt::Key_Right) << false << "cmbMain" << 1;
    QTest::newRow("left without autotab") << int(Qt::Key_Left) << false << "cmbMain" << 0;
    QTest::newRow("down without autotab") << int(Qt::Key_Down) << false << "cmbMain" << 1;
}

void TstQxCombo::autoTabKeys()
{
    QFETCH(int, key);
    QFETCH(bool, autoTab);
    QFETCH(QString, focused);
    QFETCH(int, index);
    TestEnv env;
    Form f;
    fill(f.control, {"A", "B"});
    f.control->setListIndex(0);
    f.control->setAutoShowItem(false);
    f.control->setAutoTab(autoTab);
    QList<int> keyDowns;
    // KeyDown passes the key code by reference. Each key must raise it exactly once, whether or
    // not the key moves the focus.
    connect(f.control, &QxCombo::KeyDown, f.control, [&](int &code, int &) { keyDowns << code; });
    list(f)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list(f), Qt::Key(key));
    // The focus move may happen after the key event returns, so the comparison polls.
    QTRY_COMPARE(focusName(), focused);
    QCOMPARE(f.control->ListIndex(), index);
    QCOMPARE(keyDowns.size(), 1);
}

void TstQxCombo::autoTabInOpenList()
{
    TestEnv env;
    Form f;
    fill(f.control, {"A", "B", "C"});
    f.control->setAutoShowItem(false);
    QSignalSpy clicks(f.control, &QxCombo::Click);
    list(f)->setFocus(Qt::OtherFocusReason);
    list(f)->showPopup();
    QAbstractItemView *view = list(f)->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(1, 0));
    // Return in the open list picks the highlighted entry. Because AutoTab is on by default here,
    // the focus then moves on to "after" once the popup has closed.
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QVERIFY(f.activate()); // offscreen, the window is not active again by itself after a popup
    QTRY_COMPARE(focusName(), QStringLiteral("after"));
    QCOMPARE(f.control->ListIndex(), 1);
    QCOMPARE(clicks.count(), 1);
}

void TstQxCombo::opensOnTabFocus()
{
    TestEnv env;
    Form f;
    fill(f.control, {"A", "B"});
    f.before->setFocus();
    // While AutoShowItem is at its default, tabbing into the control opens its list.
    QTest::keyClick(f.before, Qt::Key_Tab);
    QTRY_VERIFY(list(f)->view()->isVisible());
    QTest::keyClick(list(f)->view(), Qt::Key_Escape);
    QTRY_VERIFY(!list(f)->view()->isVisible());
    // Lets the focus events queued by the closing popup run before the wait below.
    QCoreApplication::processEvents();
    // The list closing hands the focus back: no second opening.
    QTest::qWait(50);
    QVERIFY(!list(f)->view()->isVisible());

    // With AutoShowItem off, the same Tab only focuses the list and leaves it closed.
    f.control->setAutoShowItem(false);
    f.before->setFocus();
    QTest::keyClick(f.before, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list(f)));
    QTest::qWait(20);
    QVERIFY(!list(f)->view()->isVisible());
}

void TstQxCombo::listSize()
{
    TestEnv env;
    Form f;
    fill(f.control, {"A", "B", "C"});
    f.control->setFixedWidth(101); // the design width, narrower than the open list
    f.control->setAutoShowItem(false);
    // The requested 3000 by 3000 comes out as a popup 200 wide, and 200 high once the combo's own
    // height is added. The width is not tied to the control's fixed 101.
    f.control->SetListSize(3000, 3000);
    list(f)->setFocus(Qt::OtherFocusReason);
    list(f)->showPopup();
    QWidget *popup = list(f)->view()->window();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->width(), 200);
    QCOMPARE(popup->height() + list(f)->height(), 200);
    list(f)->hidePopup();
}

void TstQxCombo::focusColour()
{
    TestEnv env;
    Form f;
    f.control->setAutoShowItem(false);
    f.control->setFocusEffect(true);
    // The colour set here is not kept. While focused, the button shows the focus colour
    // (255,224,192). On leave, both the palette and BackColor become white, 0x00FFFFFF.
    f.control->setBackColor(0x0000FFFFu);
    list(f)->setFocus(Qt::TabFocusReason);
    QCOMPARE(list(f)->palette().color(QPalette::Button), QColor(0xFF, 0xE0, 0xC0));
    f.after->setFocus(Qt::TabFocusReason);
    QCOMPARE(list(f)->palette().color(QPalette::Button), QColor(Qt::white));
    QCOMPARE(f.control->BackColor(), 0x00FFFFFFu);
}

void TstQxCombo::propertyBag()
{
    QWidget host;
    auto *c = new QxCombo(&host);
    // With the control on the host's own font, Font is left out of the first bag.
    c->setFont(host.font());
    PropertyBag fresh;
    c->UserControl_WriteProperties(fresh);
    // A new list has no selection and no text, which differ from the design defaults.
    QCOMPARE(fresh.keys(), (QStringList{"ListIndex", "Text"}));

    // Moves each saved property away from its default so that each one is written. The font
    // changes both face and size.
    c->setBorderStyle(1);
    c->setAutoTab(false);
    c->setAutoShowItem(false);
    c->setBackColor(0x00112233u);
    c->setForeColor(0x00445566u);
    c->setEnabled(false);
    QFont font(QStringLiteral("굴림체"), 14);
    c->setFont(font);
    c->setBackStyle(1);
    c->setFocusEffect(true);
    c->setFocusEffectParam(0x00778899u);
    c->AddItem("A", std::nullopt, "a");
    c->setListIndex(0);
    PropertyBag bag;
    c->UserControl_WriteProperties(bag);
    // Keys come out in a fixed order, which this list pins. With an entry selected, Text and Text2
    // are written but ListIndex is not.
    QCOMPARE(bag.keys(),
             (QStringList{"BorderStyle", "AutoTab", "AutoShowItem", "Text", "Text2", "BackColor", "ForeColor",
                          "Enabled", "Font", "BackStyle", "FocusEffect", "FocusEffectParam"}));

    auto *loaded = new QxCombo(&host);
    loaded->UserControl_ReadProperties(bag);
    // Only these plain properties are compared through QObject::property. Enabled and Font are
    // checked through the widgets below.
    for (const char *name : {"BorderStyle", "AutoTab", "AutoShowItem", "BackColor", "ForeColor", "BackStyle",
                             "FocusEffect", "FocusEffectParam"})
        QCOMPARE(loaded->property(name), c->property(name));
    QVERIFY(!loaded->isEnabled());
    // The loaded font reaches the inner combo, not only the wrapper.
    QCOMPARE(loaded->cmbMain()->font().pointSize(), 14);
    // Items, selection and texts are the host's to fill at run time.
    QCOMPARE(loaded->ListCount(), 0);
    QCOMPARE(loaded->ListIndex(), -1);
    QCOMPARE(loaded->Text2(), QStringLiteral("Combo2"));
}

// QTEST_MAIN creates the QApplication the widget tests need and runs each private slot in
// declaration order.
QTEST_MAIN(TstQxCombo)
#include "tst_qxcombo.moc"
