// The library's controls as a host sees them: the published members, events, enums and help
// texts on the meta-object, the plugin's widget box entries, and the library's own rules.
#include "qxcontrols/frmcaln.h"
#include "qxcontrols/qxcombo.h"
#include "qxcontrols/qxdat1.h"
#include "qxcontrols/qxdate.h"
#include "qxcontrols/qxdateadv.h"
#include "qxcontrols/qxterm.h"
#include "qxcontrols/qxtext.h"

#include "firstcontrol.h"
#include "modaldriving.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPluginLoader>
#include <QProcess>
#include <QTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <memory>
#include <tuple>

using namespace QxControls;

namespace {

// Builds a default, parentless control from its short class name. Any name other than the first
// five, "QxTerm" included, gives a QxTerm.
std::unique_ptr<QWidget> make(const QString &name)
{
    if (name == QLatin1String("QxText"))
        return std::make_unique<QxText>();
    if (name == QLatin1String("QxCombo"))
        return std::make_unique<QxCombo>();
    if (name == QLatin1String("QxDat1"))
        return std::make_unique<QxDat1>();
    if (name == QLatin1String("QxDate"))
        return std::make_unique<QxDate>();
    if (name == QLatin1String("QxDateAdv"))
        return std::make_unique<QxDateAdv>();
    return std::make_unique<QxTerm>();
}

// The class's own members after QWidget's, by kind, in declaration order.
QStringList ownMembers(const QMetaObject *meta, QMetaMethod::MethodType type)
{
    QStringList names;
    // The loop starts at QWidget's method count, so QObject's and QWidget's slots and signals are
    // left out. Members of any class between QWidget and the control are still listed.
    for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // Setters with an index (setList, setItemData) belong to their getter.
        if (m.methodType() == type && m.access() == QMetaMethod::Public && !m.name().startsWith("set"))
            if (!names.contains(QString::fromLatin1(m.name())))
                names << QString::fromLatin1(m.name());
    }
    // moc makes one meta-method for each default-argument form of a method. The contains() check
    // keeps only the first of them, so each name appears once, at its first position.
    return names;
}

// Same scheme as ownMembers, for properties: everything after QWidget's, in meta-object order,
// with no filtering.
QStringList ownProperties(const QMetaObject *meta)
{
    QStringList names;
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    return names;
}

// The host's save and load of the design-time values, invokable on every control.
const QStringList BagMembers = {"UserControl_InitProperties", "UserControl_ReadProperties",
                                "UserControl_WriteProperties"};

// The signal list shared by the QxDate and QxDateAdv rows. QCOMPARE on QStringList compares order
// too, so a reordered declaration fails the test.
const QStringList DateEvents = {"KeyDown",   "KeyPress", "KeyUp",     "Change",    "Click",
                                "DateClick", "DblClick", "MouseDown", "MouseMove", "MouseUp"};

} // namespace

class TstQxControls : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs private slots in declaration order. Placing this slot first lets it see the
    // application before any other test has created a control.
    void dateCheckComesWithTheFirstDateControl();
    void publishedMembers_data();
    void publishedMembers();
    void enums();
    void colourMembers();
    void helpTexts();
    void designModeChecksNothing();
    void addItemValue_data();
    void addItemValue();
    void listErrors();
    void dat1RoundTrip_data();
    void dat1RoundTrip();
    void dateStoredDefaults();
    void termStoredOnly();
    void dateFontAgainstTheHosts_data();
    void dateFontAgainstTheHosts();
    void frmCalnWholeDate();
    void firstControlFont_data();
    void firstControlFont();
    void changeBeforeAndAfterTheShow_data();
    void changeBeforeAndAfterTheShow();
};

// Loading the library puts no filter on the host's application: the date check's guard
// comes with the first date control. (First of the tests, before any control exists.)
void TstQxControls::dateCheckComesWithTheFirstDateControl()
{
    // The guard is found by object name, among qApp's direct children only.
    auto guard = [] { return qApp->findChild<QObject *>("qxDateCheckGuard", Qt::FindDirectChildrenOnly); };
    QVERIFY(!guard());
    {
        // A text box, a combo and the picker form are built and destroyed here, and none of them
        // may create the guard.
        QxText text;
        QxCombo combo;
        FrmCaln picker;
    }
    QVERIFY(!guard());
    {
        // The date control is destroyed at the end of this block, yet the guard must remain. So
        // the guard is parented to the application, not to the control.
        QxDate date;
    }
    QVERIFY(guard());
    QxDat1 another;
    // A second date control reuses the existing guard: exactly one child of that name exists.
    QCOMPARE(qApp->findChildren<QObject *>("qxDateCheckGuard", Qt::FindDirectChildrenOnly).size(), 1);
}

void TstQxControls::publishedMembers_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QStringList>("properties");
    QTest::addColumn<QStringList>("methods");
    QTest::addColumn<QStringList>("events");
    // Each row gives its properties, invokable methods and signals in meta-object order, because
    // the comparisons below are order-sensitive.
    QTest::newRow("QxDateAdv") << "QxDateAdv"
                               << QStringList{"ForeColor",        "BackStyle", "BorderStyle", "Text",
                                              "AutoTab",          "Enabled",   "hWnd",        "FocusEffect",
                                              "FocusEffectParam", "BackColor", "Font"}
                               << QStringList{"Refresh", "ToDay"} + BagMembers << DateEvents;
    QTest::newRow("QxDate") << "QxDate"
                            << QStringList{"ForeColor",        "BackStyle", "BorderStyle", "Text",
                                           "AllowEmpty",       "Enabled",   "hWnd",        "FocusEffect",
                                           "FocusEffectParam", "BackColor", "Font",        "AutoTab"}
                            << QStringList{"Refresh", "ToDay"} + BagMembers << DateEvents;
    // Unlike the other rows, QxText also exposes UserControl_Resize among its invokables.
    QTest::newRow("QxText") << "QxText" << QStringList{"Enabled",      "hWnd",        "ForeColor",
                                                       "Text",         "ConvertCase", "AcceptType",
                                                       "ShowSeparate", "MaxLength",   "Locked",
                                                       "bChanged",     "IMEMode",     "DecPlace",
                                                       "PasswordChar", "AutoTab",     "Appearance",
                                                       "Font",         "FocusEffect", "FocusEffectParam",
                                                       "BackColor",    "BorderStyle", "TopMagin"}
                            << QStringList{"UserControl_Resize", "UserControl_InitProperties",
                                           "UserControl_ReadProperties", "UserControl_WriteProperties"}
                            << QStringList{"KeyPress", "KeyUp", "KeyDown", "Change", "Click", "DblClick"};
    QTest::newRow("QxTerm") << "QxTerm" << QStringList{"BackColor",       "ForeColor",
                                                       "Enabled",         "BackStyle",
                                                       "BorderStyle",     "Text2",
                                                       "Text1",           "hWnd",
                                                       "FocusEffect",     "FocusEffectParam",
                                                       "EasyDateShowPos", "Font"}
                            << QStringList{"Refresh", "ThisMonth", "ToDay", "ThisYear"} + BagMembers
                            << QStringList{"KeyDown",  "KeyPress",  "KeyUp",     "Click",
                                           "DblClick", "MouseDown", "MouseMove", "MouseUp"};
    // Setter methods are filtered out of ownMembers, so List and ItemData each stand for their
    // getter and setter pair here.
    QTest::newRow("QxCombo") << "QxCombo"
                             << QStringList{"BorderStyle",  "ListCount", "ListIndex",   "AutoTab",
                                            "AutoShowItem", "Text",      "Text2",       "NewIndex",
                                            "BackColor",    "ForeColor", "Enabled",     "Font",
                                            "BackStyle",    "hWnd",      "FocusEffect", "FocusEffectParam"}
                             << QStringList{"AddItem", "Clear",    "SetListSize",  "List",
                                            "List2",   "ItemData", "FindItemData", "FindCODE"} +
                                    BagMembers
                             << QStringList{"DblClick",  "KeyDown", "KeyPress",  "KeyUp",
                                            "MouseDown", "Click",   "MouseMove", "MouseUp"};
    QTest::newRow("QxDat1")
        << "QxDat1"
        << QStringList{"ForeColor", "BackStyle", "BorderStyle", "AllowEmpty",       "AutoTab",   "hWnd",
                       "Text",      "Enabled",   "FocusEffect", "FocusEffectParam", "BackColor", "Font"}
        << QStringList{"Refresh", "ToDay"} + BagMembers
        << QStringList{"KeyDown",  "KeyPress",  "KeyUp",     "Change", "Click",
                       "DblClick", "MouseDown", "MouseMove", "MouseUp"};
}

void TstQxControls::publishedMembers()
{
    QFETCH(QString, cls);
    QFETCH(QStringList, properties);
    QFETCH(QStringList, methods);
    QFETCH(QStringList, events);
    const auto widget = make(cls);
    const QMetaObject *meta = widget->metaObject();
    // The meta-object's class name carries the QxControls namespace, the same name the plugin and
    // .ui files use.
    QCOMPARE(QString::fromLatin1(meta->className()), QStringLiteral("QxControls::") + cls);
    QCOMPARE(ownProperties(meta), properties);
    QCOMPARE(ownMembers(meta, QMetaMethod::Method), methods);
    QCOMPARE(ownMembers(meta, QMetaMethod::Signal), events);
    // hWnd is read only; the others can be written.
    for (const QString &name : properties) {
        // Each name exists at this point, because the property list has already compared equal.
        const QMetaProperty p = meta->property(meta->indexOfProperty(name.toLatin1()));
        // ListCount and NewIndex must be read-only as well as hWnd. The check fails both when one
        // of these gains a setter and when another property loses its setter.
        const bool readOnly = name == QLatin1String("hWnd") || name == QLatin1String("ListCount") ||
                              name == QLatin1String("NewIndex");
        QVERIFY2(p.isWritable() != readOnly, qPrintable(name));
    }
}

void TstQxControls::enums()
{
    // QMetaEnum::fromType only compiles for an enum registered with the meta-object system. The
    // key values are the numbers that stored forms carry.
    const QMetaEnum kinds = QMetaEnum::fromType<CharacterType>();
    QCOMPARE(kinds.keyCount(), 4);
    QCOMPARE(kinds.keyToValue("All"), 0);
    QCOMPARE(kinds.keyToValue("Numbers"), 1);
    QCOMPARE(kinds.keyToValue("Letters"), 2);
    QCOMPARE(kinds.keyToValue("Telno"), 3);
    const QMetaEnum cases = QMetaEnum::fromType<CaseType>();
    // CaseType has three keys, but only two of their values are fixed here.
    QCOMPARE(cases.keyCount(), 3);
    QCOMPARE(cases.keyToValue("UpperCase"), 1);
    QCOMPARE(cases.keyToValue("LowerCase"), 2);
    // The enum properties take the enum's names (a .ui file writes them so).
    QxText text;
    // setProperty converts a key name to the enum value and returns false if the name is unknown.
    // This is the path a .ui file's enum text takes.
    QVERIFY(text.setProperty("AcceptType", QStringLiteral("Numbers")));
    QCOMPARE(text.AcceptType(), CharacterType::Numbers);
}

void TstQxControls::colourMembers()
{
    // A stored system colour survives a write of the colour it shows; another colour is kept
    // as its &HBBGGRR value.
    QxCombo combo;
    PropertyBag before;
    combo.UserControl_WriteProperties(before);
    // The colour is written back through the meta-object with the value it reads. If the bag's
    // keys are unchanged, the stored default was kept and no concrete colour was saved in its
    // place.
    combo.setProperty("BackColor", combo.BackColor());
    PropertyBag after;
    combo.UserControl_WriteProperties(after);
    QCOMPARE(after.keys(), before.keys());
    // QxCombo publishes BackColor as a QColor, while QxTerm below publishes a plain number.
    QCOMPARE(combo.property("BackColor").metaType().id(), int(QMetaType::QColor));
    combo.setBackColor(QColor(0x11, 0x22, 0x33));
    PropertyBag red;
    combo.UserControl_WriteProperties(red);
    // QColor(0x11, 0x22, 0x33) is stored blue-green-red: 0x33 becomes the high byte and 0x11 the
    // low one, giving 0x332211. The mask keeps only those 24 bits of the stored number.
    QCOMPARE(red.ReadProperty("BackColor").toLongLong() & 0xFFFFFF, 0x332211LL);
    // QxTerm's colours are plain numbers.
    QxTerm term;
    QCOMPARE(term.property("BackColor").metaType().id(), int(QMetaType::UInt));
    // The default value has its top bit set, so a 32-bit unsigned type is needed to hold it.
    QCOMPARE(term.BackColor(), 0x80000005u);
}

void TstQxControls::helpTexts()
{
    // Reads a Q_CLASSINFO value by name, decoded as UTF-8. A missing entry gives an empty string,
    // so QCOMPARE fails with a readable difference.
    auto classInfo = [](const QMetaObject &meta, const char *name) {
        const int i = meta.indexOfClassInfo(name);
        return i < 0 ? QString() : QString::fromUtf8(meta.classInfo(i).value());
    };
    QCOMPARE(classInfo(QxDat1::staticMetaObject, "ToDay"), QStringLiteral("날짜를 오늘로 설정합니다."));
    QCOMPARE(classInfo(QxDate::staticMetaObject, "ToDay"), QStringLiteral("날짜를 오늘로 설정합니다."));
    QCOMPARE(classInfo(QxDateAdv::staticMetaObject, "ToDay"), QStringLiteral("날짜를 오늘로 설정합니다."));
    QCOMPARE(classInfo(QxCombo::staticMetaObject, "FindItemData"),
             QStringLiteral("목록에서 해당 ItemData를 찾아 그 인덱스를 반환"));

    // instance() loads the plugin's code, unlike the metadata-only read in the probe. The path
    // comes from the build.
    QPluginLoader loader(QStringLiteral(QXCONTROLS_PLUGIN_FILE));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    QVERIFY2(collection, qPrintable(loader.errorString()));
    QMap<QString, QDesignerCustomWidgetInterface *> entries;
    for (QDesignerCustomWidgetInterface *entry : collection->customWidgets())
        entries.insert(entry->name(), entry);
    // Keying by name means that six entries only proves six distinct registered names.
    QCOMPARE(entries.size(), 6);
    QCOMPARE(entries["QxControls::QxText"]->includeFile(), QStringLiteral("qxcontrols/qxtext.h"));
    QCOMPARE(entries["QxControls::QxText"]->group(), QStringLiteral("QxControls"));
    // The first available size of the widget box icon must be 16x15.
    QCOMPARE(entries["QxControls::QxText"]->icon().availableSizes().value(0), QSize(16, 15));
    const QString textXml = entries["QxControls::QxText"]->domXml();
    QVERIFY(textXml.contains(QStringLiteral(
        "<tooltip name=\"AutoTab\">키동작에 의해 자동으로 포커스를 옮길지 여부를 설정</tooltip>")));
    // The default geometry Designer gives a new QxText dropped on a form.
    QVERIFY(textXml.contains(QStringLiteral("<width>81</width><height>22</height>")));
    QVERIFY(entries["QxControls::QxDate"]->domXml().contains(
        QStringLiteral("<tooltip name=\"AllowEmpty\">공백값을 허용할지를 설정</tooltip>")));
    QVERIFY(entries["QxControls::QxDateAdv"]->domXml().contains(
        QStringLiteral("<tooltip name=\"Font\">Font 속성</tooltip>")));
    // QxTerm's widget box entry carries no property tooltips at all.
    QVERIFY(!entries["QxControls::QxTerm"]->domXml().contains(QStringLiteral("<tooltip")));
    for (QDesignerCustomWidgetInterface *entry : entries) {
        // The widget box tells what the control is, not only its name; Designer saves the base
        // class that uic needs, and the data strings as no texts to translate.
        QVERIFY(!entry->toolTip().isEmpty() && entry->toolTip() != entry->name());
        QVERIFY(entry->domXml().contains(QStringLiteral("<extends>QWidget</extends>")));
    }
    QCOMPARE(entries["QxControls::QxText"]->toolTip(),
             QStringLiteral("형식 입력 상자: 입력 종류, 천 단위 구분, 대소문자 변환, 바이트 길이 제한"));
    // Each pair is a class and one of its string properties. Its domXml must mark that property
    // notr="true", so Designer does not offer it for translation.
    for (const auto &[cls, property] : {std::pair{"QxText", "Text"},
                                        {"QxText", "PasswordChar"},
                                        {"QxCombo", "Text2"},
                                        {"QxDat1", "Text"},
                                        {"QxDate", "Text"},
                                        {"QxDateAdv", "Text"},
                                        {"QxTerm", "Text1"},
                                        {"QxTerm", "Text2"}})
        QVERIFY2(entries[QStringLiteral("QxControls::") + QLatin1String(cls)]->domXml().contains(
                     QStringLiteral("<%1 name=\"%2\" notr=\"true\"")
                         .arg(QStringLiteral("stringpropertyspec") + QStringLiteral("ification"),
                              QLatin1String(property))),
                 property);
}

void TstQxControls::designModeChecksNothing()
{
    QPluginLoader loader(QStringLiteral(QXCONTROLS_PLUGIN_FILE));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    QVERIFY2(collection, qPrintable(loader.errorString()));
    QDesignerCustomWidgetInterface *entry = nullptr;
    for (QDesignerCustomWidgetInterface *e : collection->customWidgets())
        if (e->name() == QLatin1String("QxControls::QxDat1"))
            entry = e;
    QVERIFY(entry);

    // A partial date, then Tab: how many boxes it brings up and whether the box keeps the focus.
    auto tabOut = [entry](int *messages) {
        QWidget form;
        // The control is made through the entry, as Designer makes it. A failed cast or window
        // activation returns false, which the first run would report as a failure.
        auto *dat1 = qobject_cast<QxDat1 *>(entry->createWidget(&form));
        auto *other = new QLineEdit(&form);
        other->move(0, 40);
        form.show();
        if (!dat1 || !QTest::qWaitForWindowActive(&form))
            return false;
        QLineEdit *box = dat1->meDate();
        box->setFocus();
        // Ctrl+A then Delete empty the box, and "2024" leaves only a year in it: a partial date
        // for the check to reject.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("2024"));
        // The handler is registered before the Tab that may open a modal box. It counts the box
        // and closes it with Esc, so the test does not block.
        DateTesting::onNextModal([messages](QWidget *modal) {
            ++*messages;
            DateTesting::pressEsc(modal);
        });
        QTest::keyClick(box, Qt::Key_Tab);
        // Cancels the handler when no box appeared, so it cannot catch a later modal.
        DateTesting::cancelPendingModals();
        // Focus still on the date box means the check held it there. Focus on the line edit means
        // Tab moved on.
        return form.focusWidget() == box;
    };
    // A form loader never initializes the plugin: its controls check the date.
    int messages = 0;
    QVERIFY(tabOut(&messages));
    QCOMPARE(messages, 1);
    // Designer does, and the controls it makes afterwards check nothing.
    QVERIFY(!entry->isInitialized());
    entry->initialize(nullptr);
    messages = 0;
    // After initialize(), the same partial date lets focus go and brings up no box.
    QVERIFY(!tabOut(&messages));
    QCOMPARE(messages, 0);
}

void TstQxControls::addItemValue_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("added");
    QTest::addColumn<int>("itemData");
    // Each row gives the item text, whether AddItem accepts it, and the ItemData it gets, which is
    // taken from the text as a number.
    QTest::newRow("number text, letter code") << "12" << true << 12;
    QTest::newRow("not a number") << "사과" << true << 0;
    // Rounding is half to even: 2.5 gives 2, where half-up rounding would give 3.
    QTest::newRow("half to even") << "2.5" << true << 2;
    QTest::newRow("grouped") << "1,234" << true << 1234;
    // Written as -2147483647 - 1 because 2147483648 is not an int literal, so this is the int
    // minimum. One above the maximum, in the next row, is refused.
    QTest::newRow("lowest Long") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("above Long") << "2147483648" << false << 0;
    QTest::newRow("20 digits") << "12345678901234567890" << false << 0;
}

void TstQxControls::addItemValue()
{
    QFETCH(QString, item);
    QFETCH(bool, added);
    QFETCH(int, itemData);
    QxCombo combo;
    // The first item occupies index 0, so a refused item leaves ListCount at 1, and an accepted
    // one lands at index 1.
    QVERIFY(combo.AddItem(QStringLiteral("first"), QVariant(), QStringLiteral("F")));
    QCOMPARE(combo.AddItem(item, QVariant(), QStringLiteral("A")), added);
    QCOMPARE(combo.ListCount(), added ? 2 : 1);
    if (added) {
        QCOMPARE(combo.ItemData(1).toInt(), itemData);
        QCOMPARE(combo.List2(1).toString(), QStringLiteral("A"));
    }
    // The codes stay paired with their texts after a refusal.
    QVERIFY(combo.AddItem(QStringLiteral("last"), QVariant(), QStringLiteral("L")));
    // The last item's code must sit at the last index: 2 when the middle item was added, 1 when it
    // was refused. A stray code from the refused item would shift this.
    QCOMPARE(combo.FindCODE(QStringLiteral("L")), combo.ListCount() - 1);
    QCOMPARE(combo.List(combo.ListCount() - 1).toString(), QStringLiteral("last"));
}

void TstQxControls::listErrors()
{
    QxCombo combo;
    combo.AddItem(QStringLiteral("a"));
    // Out-of-range and negative indexes give an invalid QVariant rather than failing the call.
    QVERIFY(!combo.List(5).isValid());
    QVERIFY(!combo.List2(-3).isValid());
    QVERIFY(!combo.ItemData(7).isValid());
    // Both setList and AddItem refuse an index past the end instead of appending, and the count
    // stays 1.
    QVERIFY(!combo.setList(9, QStringLiteral("x")));
    QVERIFY(!combo.AddItem(QStringLiteral("b"), 9));
    QCOMPARE(combo.ListCount(), 1);
    // Through the meta-object, as a script host calls it.
    QVariant result;
    // invokeMethod reaches List by name with a QVariant return, the way a script host calls it.
    QVERIFY(QMetaObject::invokeMethod(&combo, "List", Q_RETURN_ARG(QVariant, result), Q_ARG(int, 0)));
    QCOMPARE(result.toString(), QStringLiteral("a"));
}

void TstQxControls::dat1RoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("the default date") << "2004-01-01";
    QTest::newRow("empty") << "";
    QTest::newRow("another date") << "2024-02-29";
}

void TstQxControls::dat1RoundTrip()
{
    QFETCH(QString, text);
    QxDat1 saved;
    // AutoTab is changed as well, to show that a second property travels through the bag alongside
    // Text.
    saved.setText(text);
    saved.setAutoTab(false);
    PropertyBag bag;
    saved.UserControl_WriteProperties(bag);
    QxDat1 loaded;
    loaded.UserControl_ReadProperties(bag);
    QCOMPARE(loaded.Text(), text);
    QCOMPARE(loaded.AutoTab(), false);
    // A new one starts empty; a bag without "Text" reads the default date.
    QCOMPARE(QxDat1().Text(), QString());
    QxDat1 fromEmptyBag;
    fromEmptyBag.UserControl_ReadProperties(PropertyBag());
    QCOMPARE(fromEmptyBag.Text(), QStringLiteral("2004-01-01"));
}

void TstQxControls::dateStoredDefaults()
{
    // QxDate keeps Enabled and AutoTab with the default False; QxDateAdv with True.
    QxDate date;
    // Reading an empty bag gives QxDate False for both Enabled and AutoTab, and an empty Text.
    date.UserControl_ReadProperties(PropertyBag());
    QCOMPARE(date.isEnabled(), false);
    QCOMPARE(date.AutoTab(), false);
    QCOMPARE(date.Text(), QString());
    date.setEnabled(true);
    date.setAutoTab(true);
    PropertyBag bag;
    date.UserControl_WriteProperties(bag);
    // The font read with the host's font as its default is not saved again.
    QCOMPARE(bag.keys(), (QStringList{"Enabled", "AutoTab"}));
    // The control has no parent widget, so its host font is the application font.
    QCOMPARE(date.Font(), QApplication::font());
    QxDateAdv adv;
    adv.UserControl_ReadProperties(PropertyBag());
    QCOMPARE(adv.isEnabled(), true);
    QCOMPARE(adv.AutoTab(), true);
    QCOMPARE(adv.Text(), QStringLiteral("2004-01-01"));
    // InitProperties gives a non-empty Text, whatever the exact date it fills in.
    adv.UserControl_InitProperties();
    QVERIFY(!adv.Text().isEmpty());
}

void TstQxControls::termStoredOnly()
{
    QxTerm term;
    // setStoredEnabled changes only the value kept for saving. The widget itself stays enabled, as
    // the next check requires.
    term.setStoredEnabled(false);
    term.setBackColor(0x00FF00);
    QVERIFY(term.isEnabled());
    term.setText1(QStringLiteral("2024-01-31"));
    term.setText2(QString());
    PropertyBag bag;
    term.UserControl_WriteProperties(bag);
    // Keys follow write order. Text2 is left out because it is empty. Font is written because this
    // parentless control's design font is expected to differ from the application font.
    QCOMPARE(bag.keys(), (QStringList{"BackColor", "Enabled", "Text1", "Font"}));
    QxTerm loaded;
    loaded.UserControl_ReadProperties(bag);
    // Enabled() reads the stored value, which is separate from the widget's isEnabled().
    QCOMPARE(loaded.Enabled(), false);
    QCOMPARE(loaded.BackColor(), 0x00FF00u);
    QCOMPARE(loaded.Text1(), QStringLiteral("2024-01-31"));
    QCOMPARE(loaded.Text2(), QString());
}

namespace {

QFont designFont()
{
    // The family name and the 9.75 point size that every date control starts with.
    QFont f(QStringLiteral("굴림체"));
    f.setPointSizeF(9.75);
    return f;
}

// A new control on a host with the given font: its Font, whether it saves "Font", and the
// Font it loads from a bag without the key.
template <class Control> std::tuple<QFont, bool, QFont> fontOnHost(const QFont &hostFont)
{
    // The host lives on the stack and owns both controls, deleting them on return. The fonts are
    // copied into the tuple before that.
    QWidget host;
    host.setFont(hostFont);
    // Each control is given its parent before it writes or reads, so the host's font is the one
    // "Font" is compared against.
    auto *control = new Control(&host);
    PropertyBag bag;
    control->UserControl_WriteProperties(bag);
    auto *loaded = new Control(&host);
    // An empty bag shows which font a control falls back to when no "Font" key is stored.
    loaded->UserControl_ReadProperties(PropertyBag());
    return {control->Font(), bag.contains(QStringLiteral("Font")), loaded->Font()};
}

} // namespace

void TstQxControls::dateFontAgainstTheHosts_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<bool>("designHost"); // the host's font is the design font
    for (const char *cls : {"QxDat1", "QxDate", "QxDateAdv", "QxTerm"}) {
        QTest::addRow("%s, host with the design font", cls) << QString::fromLatin1(cls) << true;
        QTest::addRow("%s, host with another font", cls) << QString::fromLatin1(cls) << false;
    }
}

// A date control starts with its design font and saves "Font" only when it differs from the
// host's, which is also the font it loads without the key.
void TstQxControls::dateFontAgainstTheHosts()
{
    QFETCH(QString, cls);
    QFETCH(bool, designHost);
    // The other host font differs in both family and size, so it can never match the design font.
    const QFont hostFont = designHost ? designFont() : QFont(QStringLiteral("DejaVu Sans"), 12);
    std::tuple<QFont, bool, QFont> seen;
    // fontOnHost needs the class at compile time, so the row's class name picks an instantiation
    // here.
    if (cls == QLatin1String("QxDat1"))
        seen = fontOnHost<QxDat1>(hostFont);
    else if (cls == QLatin1String("QxDate"))
        seen = fontOnHost<QxDate>(hostFont);
    else if (cls == QLatin1String("QxDateAdv"))
        seen = fontOnHost<QxDateAdv>(hostFont);
    else
        seen = fontOnHost<QxTerm>(hostFont);
    const auto &[shown, saved, loaded] = seen;
    // Whatever the host's font, the control shows the design font.
    QCOMPARE(shown.family(), QStringLiteral("굴림체"));
    QCOMPARE(shown.pointSizeF(), 9.75);
    // "Font" is saved exactly when the host's font is not the design font, and a load without the
    // key gives the host's font back.
    QCOMPARE(saved, !designHost);
    QCOMPARE(loaded, hostFont);
}

void TstQxControls::frmCalnWholeDate()
{
    // Whatever today is (the 31st included), the handed date shows as it is.
    FrmCaln picker;
    for (const QString &text :
         {QStringLiteral("2024-02-10"), QStringLiteral("2023-02-28"), QStringLiteral("2024-04-30")}) {
        picker.setText(text);
        QCOMPARE(picker.MonthView1()->selectedDate().toString(Qt::ISODate), text);
    }
    picker.setText(QStringLiteral("2024-02-31"));
    // An impossible day is not kept. The test fixes Text at 2024-04-30 for this input.
    QCOMPARE(picker.Text(), QStringLiteral("2024-04-30"));
}

void TstQxControls::firstControlFont_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("designFamily");
    // The design family expected for each control. The parent test compares it through
    // QFont::substitute, not by literal name.
    QTest::newRow("QxText") << "QxText"
                            << "굴림";
    QTest::newRow("QxCombo") << "QxCombo"
                             << "굴림체";
}

// The first control of a fresh process draws in its design font through the substitutions, and
// is as large as any later one: none resolved its font before they were installed.
void TstQxControls::firstControlFont()
{
    QFETCH(QString, cls);
    QFETCH(QString, designFamily);
    QProcess first;
    // A separate process, at a path given by the build, makes this control the first one there,
    // before anything else in it has resolved a font.
    first.start(QStringLiteral(QXCONTROLS_FIRSTCONTROL), {cls});
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    const QString firstShown = QString::fromUtf8(first.readAllStandardOutput());
    const QString laterShown = shownControl(cls);
    // The first output line is the family the box draws in. It is lowercased and compared with the
    // substitute QFont reports for the design family.
    QCOMPARE(firstShown.section(QLatin1Char('\n'), 0, 0).toLower(), QFont::substitute(designFamily));
    // The whole output (family, size hint and height) must equal what this process shows, long
    // after other controls were made.
    QCOMPARE(firstShown, laterShown);
}

void TstQxControls::changeBeforeAndAfterTheShow_data()
{
    QTest::addColumn<bool>("textFirst");
    QTest::addColumn<QStringList>("heard"); // the box's text at each Change
    // With the text written first, Change hears it raw and then once grouped. With the text
    // written last, both Changes already see grouping and two decimals.
    QTest::newRow("text, then kind and format") << true << QStringList{"1234567", "1,234,567"};
    QTest::newRow("kind and format, then text") << false << QStringList{"1,234,567.00", "1,234,567.00"};
}

// A form's writes in code fire Change as the same writes do once the control is shown, though
// the designed text is shown again with every setting written after it.
void TstQxControls::changeBeforeAndAfterTheShow()
{
    QFETCH(bool, textFirst);
    // The same writes run once before the window is shown and once after. Both runs are checked
    // against the one "heard" row, so they must fire Change alike.
    for (bool shownFirst : {false, true}) {
        QWidget window;
        auto *text = new QxText(&window);
        if (shownFirst) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QStringList heard;
        // Records the inner box's text at each Change. Using text as the context object ends the
        // connection with the control.
        connect(text, &QxText::Change, text, [&] { heard << text->txtBox()->text(); });
        if (textFirst)
            text->setText(QStringLiteral("1234567"));
        text->setAcceptType(CharacterType::Numbers);
        text->setShowSeparate(true);
        text->setDecPlace(2);
        if (!textFirst)
            text->setText(QStringLiteral("1234567"));
        // QTEST compares the list with the row's "heard" column, found by name.
        QTEST(heard, "heard");
    }
}

// QTEST_MAIN creates the QApplication that the date check's guard is parented to.
QTEST_MAIN(TstQxControls)
#include "tst_qxcontrols.moc"
