// The six controls as a Qt host uses them, through the installed library only: Qt's own
// members by every route, every property reading back what was written, a QDataWidgetMapper
// committing an edit when the user leaves the control, a text box made in code aligned by its
// kind and showing its designed text whatever the order of the writes, a host's button that
// does not cause validation clickable under a bad date, and the bag members through the
// meta-object.
#include "modaldriving.h"

#include <qxcontrols/causesvalidation.h>
#include <qxcontrols/qxcombo.h>
#include <qxcontrols/qxdat1.h>
#include <qxcontrols/qxdate.h>
#include <qxcontrols/qxdateadv.h>
#include <qxcontrols/qxterm.h>
#include <qxcontrols/qxtext.h>

#include <QComboBox>
#include <QDataWidgetMapper>
#include <QFontInfo>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using namespace DateTesting;

namespace {

// One control class, made and driven through its own type where a route needs the type.
struct Kind
{
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *, bool)> setEnabledAsClass;
    std::function<void(QWidget *, const QFont &)> setFontAsClass;
};

template <class Control> Kind kind()
{
    return {[](QWidget *parent) { return new Control(parent); },
            [](QWidget *w, bool on) { static_cast<Control *>(w)->setEnabled(on); },
            [](QWidget *w, const QFont &f) { static_cast<Control *>(w)->setFont(f); }};
}

Kind kindOf(const QString &name)
{
    if (name == QLatin1String("QxText"))
        return kind<QxControls::QxText>();
    if (name == QLatin1String("QxCombo"))
        return kind<QxControls::QxCombo>();
    if (name == QLatin1String("QxDat1"))
        return kind<QxControls::QxDat1>();
    if (name == QLatin1String("QxDate"))
        return kind<QxControls::QxDate>();
    if (name == QLatin1String("QxDateAdv"))
        return kind<QxControls::QxDateAdv>();
    return kind<QxControls::QxTerm>();
}

const char *const Classes[] = {"QxText", "QxCombo", "QxDat1", "QxDate", "QxDateAdv", "QxTerm"};

// A window with the control between two plain boxes, so the focus can come and go.
struct Host
{
    QWidget window;
    QLineEdit *before = nullptr;
    QWidget *control = nullptr;
    QLineEdit *after = nullptr;

    explicit Host(const QString &cls)
    {
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        control = kindOf(cls).make(&window);
        control->setObjectName(cls);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(control);
        layout->addWidget(after);
        window.resize(320, 160);
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }

    bool inside(QWidget *w) const { return w && (w == control || control->isAncestorOf(w)); }
};

// Counts the focus events that reach a widget itself, as a host's filter on it sees them.
class FocusEvents : public QObject
{
public:
    explicit FocusEvents(QWidget *w) { w->installEventFilter(this); }
    int out = 0;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            ++out;
        return false;
    }
};

QFont otherFont()
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPointSize(13);
    return f;
}

// What no property of the control reads back, and why.
bool readsOtherwise(const QString &cls, const char *property)
{
    const QLatin1String name{property};
    // The write never takes effect.
    if (name == QLatin1String("bChanged"))
        return true;
    // A list without items selects nothing.
    return cls == QLatin1String("QxCombo") &&
           (name == QLatin1String("ListIndex") || name == QLatin1String("Text"));
}

// A value other than the one read, of the property's type.
QVariant another(const QMetaProperty &p, const QVariant &now)
{
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        for (int i = 0; i < e.keyCount(); ++i)
            if (e.value(i) == now.toInt())
                return e.value((i + 1) % e.keyCount());
        return e.value(0);
    }
    if (qstrcmp(p.name(), "PasswordChar") == 0)
        return QStringLiteral("*");
    switch (now.metaType().id()) {
    case QMetaType::Bool:
        return !now.toBool();
    case QMetaType::Int:
        return now.toInt() + 1;
    case QMetaType::UInt:
        return now.toUInt() + 1;
    case QMetaType::QString:
        return QStringLiteral("2024-03-05");
    case QMetaType::QColor:
        return QColor(10, 20, 30);
    case QMetaType::QFont:
        return otherFont();
    default:
        return QVariant();
    }
}

} // namespace

class TstHostUse : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { cancelPendingModals(); }
    void qtMembersByEveryRoute_data();
    void qtMembersByEveryRoute();
    void everyPropertyReadsBack_data();
    void everyPropertyReadsBack();
    void mapperCommitsOnLeaving_data();
    void mapperCommitsOnLeaving();
    void pickerIsNoLeaving();
    void textMadeInCode_data();
    void textMadeInCode();
    void designedBackColor_data();
    void designedBackColor();
    void hostButtonWithoutValidation();
    void bagMembersInvokable_data();
    void bagMembersInvokable();
};

void TstHostUse::qtMembersByEveryRoute_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("route");
    for (const char *cls : Classes)
        for (const char *route : {"as the class", "as a QWidget", "by Qt's name", "by the library's name"})
            QTest::addRow("%s, %s", cls, route) << QString::fromLatin1(cls) << QString::fromLatin1(route);
}

// enabled and font behave as in every Qt widget, whichever way a host or a form sets them; the
// library's Font is Qt's font, its Enabled Qt's enabled except in QxTerm, which keeps its own.
void TstHostUse::qtMembersByEveryRoute()
{
    QFETCH(QString, cls);
    QFETCH(QString, route);
    Host host(cls);
    QVERIFY(host.show());
    QWidget *c = host.control;
    const Kind k = kindOf(cls);
    const bool term = cls == QLatin1String("QxTerm");
    const auto set = [&](bool on, const QFont &f) {
        if (route == QLatin1String("as the class")) {
            k.setEnabledAsClass(c, on);
            k.setFontAsClass(c, f);
        } else if (route == QLatin1String("as a QWidget")) {
            c->setEnabled(on);
            c->setFont(f);
        } else if (route == QLatin1String("by Qt's name")) {
            QVERIFY(c->setProperty("enabled", on));
            QVERIFY(c->setProperty("font", f));
        } else {
            // QxTerm's Enabled is its own, so only the font goes by the library's name there.
            c->setEnabled(on);
            if (!term)
                QVERIFY(c->setProperty("Enabled", on));
            QVERIFY(c->setProperty("Font", f));
        }
    };
    set(false, otherFont());
    QVERIFY(!c->isEnabled());
    QCOMPARE(c->property("enabled").toBool(), false);
    QCOMPARE(c->property("Enabled").toBool(), term);
    for (QWidget *part : c->findChildren<QWidget *>())
        QVERIFY2(!part->isEnabled(), qPrintable(part->objectName()));
    for (const char *name : {"font", "Font"})
        QCOMPARE(c->property(name).value<QFont>(), otherFont());
    QWidget *box = c->findChild<QLineEdit *>();
    if (auto *combo = c->findChild<QComboBox *>(QStringLiteral("cmbMain")))
        box = combo;
    QCOMPARE(QFontInfo(box->font()).family(), QStringLiteral("DejaVu Sans Mono"));

    set(true, otherFont());
    QVERIFY(c->isEnabled());
    for (QWidget *part : c->findChildren<QWidget *>())
        QVERIFY2(part->isEnabled(), qPrintable(part->objectName()));
}

void TstHostUse::everyPropertyReadsBack_data()
{
    QTest::addColumn<QString>("cls");
    for (const char *cls : Classes)
        QTest::newRow(cls) << QString::fromLatin1(cls);
}

// Each of the control's own properties, and Qt's enabled and font, read back what was written
// by name, as Designer and QUiLoader write them; the stored-only ones change nothing else.
void TstHostUse::everyPropertyReadsBack()
{
    QFETCH(QString, cls);
    Host host(cls);
    QVERIFY(host.show());
    QWidget *c = host.control;
    const QMetaObject *meta = c->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const bool qtOwn = i < QWidget::staticMetaObject.propertyCount();
        if (!p.isWritable() || (qtOwn && qstrcmp(p.name(), "enabled") != 0 && qstrcmp(p.name(), "font") != 0))
            continue;
        if (readsOtherwise(cls, p.name()))
            continue;
        const QVariant value = another(p, p.read(c));
        QVERIFY2(value.isValid(), p.name());
        QVERIFY2(p.write(c, value), p.name());
        const QVariant back = p.isEnumType() ? QVariant(p.read(c).toInt()) : p.read(c);
        QVERIFY2(back == value,
                 qPrintable(QStringLiteral("%1: wrote %2, read %3")
                                .arg(QLatin1String(p.name()), value.toString(), back.toString())));
    }
    if (cls == QLatin1String("QxTerm")) {
        QVERIFY(c->setProperty("enabled", true));
        QVERIFY(c->setProperty("Enabled", false));
        QVERIFY(c->isEnabled());
    }
}

void TstHostUse::mapperCommitsOnLeaving_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("stored"); // what the model holds first
    QTest::addColumn<QString>("keys");   // typed at the start of the box
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("byClick"); // leave by a click on the next box, else by Tab
    QTest::newRow("QxText, Tab") << "QxText"
                                 << "abc"
                                 << "x"
                                 << "xabc" << false;
    QTest::newRow("QxText, click") << "QxText"
                                   << "abc"
                                   << "x"
                                   << "xabc" << true;
    QTest::newRow("QxCombo") << "QxCombo"
                             << "배"
                             << ""
                             << "귤" << false;
    QTest::newRow("QxDat1") << "QxDat1"
                            << "2024-01-15"
                            << "2023"
                            << "2023-01-15" << false;
    QTest::newRow("QxDate, through its calendar button") << "QxDate"
                                                         << "2024-01-15"
                                                         << "2023"
                                                         << "2023-01-15" << false;
    QTest::newRow("QxDateAdv, click") << "QxDateAdv"
                                      << "2024-01-15"
                                      << "2023"
                                      << "2023-01-15" << true;
    QTest::newRow("QxTerm, through both boxes") << "QxTerm"
                                                << "2024-01-15"
                                                << "2023"
                                                << "2023-01-15" << false;
}

// A mapper with its default AutoSubmit shows the model's value in the control, leaves the model
// alone while the user edits it and moves within it, and takes the edit when the user leaves.
void TstHostUse::mapperCommitsOnLeaving()
{
    QFETCH(QString, cls);
    QFETCH(QString, stored);
    QFETCH(QString, keys);
    QFETCH(QString, edited);
    QFETCH(bool, byClick);
    Host host(cls);
    if (auto *combo = qobject_cast<QxControls::QxCombo *>(host.control)) {
        combo->setAutoShowItem(false);
        for (const char *item : {"사과", "배", "귤"})
            QVERIFY(combo->AddItem(QString::fromUtf8(item)));
    }
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), stored);
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.addMapping(host.control, 0);
    mapper.toFirst();
    QVERIFY(host.show());
    const QByteArray user = host.control->metaObject()->userProperty().name();
    QCOMPARE(host.control->property(user.constData()).toString(), stored);
    FocusEvents focus(host.control);

    host.control->setFocus(Qt::TabFocusReason);
    QWidget *box = QApplication::focusWidget();
    QVERIFY(host.inside(box));
    if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, keys);
    } else {
        QTest::keyClick(box, Qt::Key_Down);
    }
    const auto modelValue = [&model] { return model.data(model.index(0, 0)).toString(); };
    if (byClick) {
        click(host.after);
    } else {
        for (int tab = 0; tab < 8 && host.inside(QApplication::focusWidget()); ++tab) {
            QCOMPARE(modelValue(), stored);
            QCOMPARE(focus.out, 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
    QCOMPARE(QApplication::focusWidget(), host.after);
    QCOMPARE(focus.out, 1);
    QCOMPARE(modelValue(), edited);
}

// The calendar picker taking the focus for a while is no leaving: the model keeps its value
// until the user leaves the control.
void TstHostUse::pickerIsNoLeaving()
{
    Host host(QStringLiteral("QxDate"));
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("2024-01-15"));
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.addMapping(host.control, 0);
    mapper.toFirst();
    QVERIFY(host.show());
    FocusEvents focus(host.control);
    auto *date = static_cast<QxControls::QxDate *>(host.control);
    date->meDate()->setFocus(Qt::TabFocusReason);
    bool picked = false;
    onNextModal([&picked](QWidget *modal) {
        picked = true;
        pressEsc(modal);
    });
    click(date->cmdCaln());
    QVERIFY(picked);
    host.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    date->meDate()->setFocus(Qt::TabFocusReason);
    date->meDate()->setCursorPosition(0);
    QTest::keyClicks(date->meDate(), QStringLiteral("2023"));
    QCOMPARE(focus.out, 0);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("2024-01-15"));
    click(host.after);
    QCOMPARE(focus.out, 1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("2023-01-15"));
}

void TstHostUse::textMadeInCode_data()
{
    QTest::addColumn<QStringList>("writes"); // in order
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("right");
    const QString text = QStringLiteral("Text");
    QTest::newRow("text first") << QStringList{text, "AcceptType", "ShowSeparate", "DecPlace"} << "1,234.56"
                                << true;
    QTest::newRow("text between") << QStringList{"DecPlace", text, "ShowSeparate", "AcceptType"} << "1,234.56"
                                  << true;
    QTest::newRow("text last") << QStringList{"ShowSeparate", "DecPlace", "AcceptType", text} << "1,234.56"
                               << true;
    QTest::newRow("a telephone number") << QStringList{"Telno", text} << "1234.567" << false;
    QTest::newRow("a number, then none") << QStringList{"AcceptType", text, "All"} << "1234.567" << false;
}

// A control made in code is designed until it is first shown: the same writes in any order
// show the same, and the box is aligned by its kind. Once shown, a write of the kind keeps the
// alignment, as the box's rules have it.
void TstHostUse::textMadeInCode()
{
    QFETCH(QStringList, writes);
    QFETCH(QString, shown);
    QFETCH(bool, right);
    QWidget window;
    auto *text = new QxControls::QxText(&window);
    for (const QString &write : writes) {
        if (write == QLatin1String("Text"))
            text->setText(QStringLiteral("1234.567"));
        else if (write == QLatin1String("AcceptType"))
            text->setAcceptType(QxControls::CharacterType::Numbers);
        else if (write == QLatin1String("Telno"))
            text->setAcceptType(QxControls::CharacterType::Telno);
        else if (write == QLatin1String("All"))
            text->setAcceptType(QxControls::CharacterType::All);
        else if (write == QLatin1String("ShowSeparate"))
            text->setShowSeparate(true);
        else
            text->setDecPlace(2);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(text->txtBox()->text(), shown);
    QCOMPARE(bool(text->txtBox()->alignment() & Qt::AlignRight), right);

    text->setAcceptType(right ? QxControls::CharacterType::All : QxControls::CharacterType::Numbers);
    QCOMPARE(bool(text->txtBox()->alignment() & Qt::AlignRight), right);
}

void TstHostUse::designedBackColor_data()
{
    QTest::addColumn<bool>("colourFirst");
    QTest::newRow("colour, then disabled") << true;
    QTest::newRow("disabled, then colour") << false;
}

// Disabling a text box gives it the disabled grey; while it is designed, a designed background
// stands over that whichever came first. Once shown, disabling greys it again.
void TstHostUse::designedBackColor()
{
    QFETCH(bool, colourFirst);
    const QColor designed(255, 255, 192);
    QWidget window;
    auto *text = new QxControls::QxText(&window);
    if (colourFirst)
        text->setBackColor(designed);
    text->setEnabled(false);
    if (!colourFirst)
        text->setBackColor(designed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(text->BackColor(), designed);
    QCOMPARE(text->txtBox()->palette().color(QPalette::Base), designed);

    text->setEnabled(true);
    text->setEnabled(false);
    QCOMPARE(text->BackColor(), QColor(0xE0, 0xE0, 0xE0));
}

// A host's own 취소 button that does not cause validation takes a real click while the date box
// holds a bad date; the box keeps what was typed. Another button is refused with the message.
void TstHostUse::hostButtonWithoutValidation()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *date = new QxControls::QxDate(&window);
    auto *ok = new QPushButton(QStringLiteral("확인"), &window);
    auto *cancel = new QPushButton(QStringLiteral("취소"), &window);
    layout->addWidget(date);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    QVERIFY(QxControls::causesValidation(cancel));
    QxControls::setCausesValidation(cancel, false);
    QVERIFY(!QxControls::causesValidation(cancel));
    QVERIFY(QxControls::causesValidation(ok));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy okClicked(ok, &QPushButton::clicked);
    QSignalSpy cancelClicked(cancel, &QPushButton::clicked);

    QLineEdit *box = date->meDate();
    box->setFocus(Qt::TabFocusReason);
    const QString typed = typePartialDate(box);
    QCOMPARE(typed, QStringLiteral("2024-1_-__"));
    QString title;
    escapeNextModal(&title);
    click(ok);
    QTRY_COMPARE(title, QStringLiteral("날짜입력 확인"));
    QCOMPARE(okClicked.size(), 0);
    QCOMPARE(window.focusWidget(), box);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    click(cancel);
    QCOMPARE(cancelClicked.size(), 1);
    QCOMPARE(box->displayText(), typed);
    QVERIFY(!QApplication::activeModalWidget());
}

void TstHostUse::bagMembersInvokable_data()
{
    QTest::addColumn<QString>("cls");
    for (const char *cls : Classes)
        QTest::newRow(cls) << QString::fromLatin1(cls);
}

// The host's save and load of the design-time values, called through the meta-object as a
// scripting host calls them, on every control.
void TstHostUse::bagMembersInvokable()
{
    QFETCH(QString, cls);
    QWidget window;
    QWidget *saved = kindOf(cls).make(&window);
    QWidget *loaded = kindOf(cls).make(&window);
    const char *property = cls == QLatin1String("QxTerm") ? "EasyDateShowPos" : "FocusEffect";
    QVERIFY(saved->setProperty(property, cls == QLatin1String("QxTerm") ? QVariant(2) : QVariant(true)));
    QxControls::PropertyBag bag;
    QVERIFY(QMetaObject::invokeMethod(saved, "UserControl_WriteProperties",
                                      Q_ARG(QxControls::PropertyBag &, bag)));
    QVERIFY(bag.contains(QLatin1String(property)));
    QVERIFY(
        QMetaObject::invokeMethod(loaded, "UserControl_ReadProperties", Q_ARG(QxControls::PropertyBag, bag)));
    QCOMPARE(loaded->property(property), saved->property(property));
    QVERIFY(QMetaObject::invokeMethod(loaded, "UserControl_InitProperties"));
    QVERIFY(loaded->property(property) != saved->property(property));
}

QTEST_MAIN(TstHostUse)
#include "tst_hostuse.moc"
