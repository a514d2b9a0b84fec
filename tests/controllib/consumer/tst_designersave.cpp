// Qt Designer's own editing, saving and loading, headless: the libraries that designer-qt6 runs
// on, with the installed plugin from QT_PLUGIN_PATH. A form is designed from scratch, strings
// typed into Designer's property editor and the other values set through its edit commands,
// and saved; designerform.ui is that saved form. Loading it into Designer and saving it
// without an edit gives it back unchanged, and the form Designer saves shows, loaded by
// QUiLoader, what the form compiled by uic shows.
#include "shownstate.h"
#include "typetext.h"
#include "ui_designerform.h"

#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerWidgetBoxInterface>

#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QUiLoader>
#include <QXmlStreamReader>

namespace {

// Designer's editor core as designer-qt6 sets it up, without its workbench.
class DesignerSession
{
public:
    DesignerSession()
    {
        QDesignerComponents::initializeResources();
        m_core = QDesignerComponents::createFormEditor(nullptr);
        m_main = new QMainWindow;
        m_core->setTopLevel(m_main);
        m_core->setWidgetBox(QDesignerComponents::createWidgetBox(m_core, m_main));
        QDesignerComponents::initializePlugins(m_core);
        m_core->setPropertyEditor(QDesignerComponents::createPropertyEditor(m_core, m_main));
        m_main->setCentralWidget(m_core->propertyEditor());
        m_main->resize(420, 900);
        new QDesignerIntegration(m_core, m_main);
    }

    // The editors use the core as they go, so they go before it.
    ~DesignerSession()
    {
        delete m_form;
        delete m_main;
        delete m_core;
    }

    DesignerSession(const DesignerSession &) = delete;
    DesignerSession &operator=(const DesignerSession &) = delete;

    QDesignerFormEditorInterface *core() const { return m_core; }

    bool open(const QString &xml)
    {
        m_form = m_core->formWindowManager()->createFormWindow(nullptr);
        m_core->formWindowManager()->setActiveFormWindow(m_form);
        return m_form->setContents(xml);
    }

    QWidget *widget(const QString &name) const
    {
        QWidget *main = m_form->mainContainer();
        return main->objectName() == name ? main : main->findChild<QWidget *>(name);
    }

    // As Designer's property editor sets a value, an edit command of the form.
    void set(const QString &name, const char *property, const QVariant &value)
    {
        m_form->cursor()->setWidgetProperty(widget(name), QLatin1String(property), value);
    }

    // Types text into the property editor's field of the property, as the user does: the kind
    // of string (translatable or not) is the one Designer gives it.
    bool type(const QString &name, const char *property, const QString &text)
    {
        QWidget *w = widget(name);
        m_form->clearSelection(false);
        m_form->selectWidget(w, true);
        m_core->propertyEditor()->setObject(w);
        m_main->show();
        if (!QTest::qWaitForWindowActive(m_main))
            return false;
        auto *tree = m_core->propertyEditor()->findChild<QTreeWidget *>();
        if (!tree)
            return false;
        const QList<QTreeWidgetItem *> items =
            tree->findItems(QLatin1String(property), Qt::MatchExactly | Qt::MatchRecursive, 0);
        if (items.size() != 1)
            return false;
        tree->scrollToItem(items[0]);
        const QRect row = tree->visualItemRect(items[0]);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(tree->columnWidth(0) + 10, row.center().y()));
        if (!QTest::qWaitFor(
                [] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr; }))
            return false;
        auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        field->selectAll();
        typeText(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        // The field goes once the edit is taken; the next click on the row opens a new one.
        const QPointer<QLineEdit> open(field);
        return QTest::qWaitFor([&open] { return !open; });
    }

    QString save() const { return m_form->contents(); }

private:
    QDesignerFormEditorInterface *m_core = nullptr;
    QMainWindow *m_main = nullptr;
    QDesignerFormWindowInterface *m_form = nullptr;
};

QString readFixture()
{
    QFile file(QStringLiteral(DESIGNERFORM_UI));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The widgets and their properties, in the order written, each with its attributes and value,
// and the custom widgets with their base class and header: what a saved form says, without its
// layout of lines.
QStringList canonical(const QString &xml)
{
    QStringList out;
    QXmlStreamReader reader(xml);
    QString line;
    int propertyDepth = -1;
    int depth = 0;
    bool inCustomWidget = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QString tag = reader.name().toString();
            if (propertyDepth < 0 && tag == QLatin1String("widget")) {
                out << QStringLiteral("widget %1 %2")
                           .arg(reader.attributes().value(QLatin1String("class")),
                                reader.attributes().value(QLatin1String("name")));
            } else if (propertyDepth < 0 && tag == QLatin1String("property")) {
                propertyDepth = depth;
                line = QStringLiteral("  ") + reader.attributes().value(QLatin1String("name")).toString();
                if (reader.attributes().hasAttribute(QLatin1String("stdset")))
                    line += QStringLiteral(" stdset=") +
                            reader.attributes().value(QLatin1String("stdset")).toString();
                line += QLatin1Char(':');
            } else if (propertyDepth >= 0) {
                line += QLatin1Char(' ') + tag;
                for (const QXmlStreamAttribute &a : reader.attributes())
                    line += QStringLiteral(" %1=%2").arg(a.name(), a.value());
                line += QLatin1Char('(');
            } else if (tag == QLatin1String("customwidget")) {
                inCustomWidget = true;
                line = QStringLiteral("customwidget");
            } else if (inCustomWidget) {
                line += QLatin1Char(' ') + tag + QLatin1Char('=');
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if ((propertyDepth >= 0 || inCustomWidget) && !reader.isWhitespace())
                line += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (depth == propertyDepth) {
                out << line;
                propertyDepth = -1;
            } else if (propertyDepth >= 0) {
                line += QLatin1Char(')');
            } else if (reader.name() == QLatin1String("customwidget")) {
                out << line;
                inCustomWidget = false;
            }
            --depth;
            break;
        default:
            break;
        }
    }
    return out;
}

QFont fontOf(const char *family, int points)
{
    QFont f{QString::fromLatin1(family)};
    f.setPointSize(points);
    return f;
}

const char *const Controls[] = {"txtAmount", "txtName", "txtTel",  "cmbKind", "datFrom",
                                "dateTo",    "advDay",  "termOff", "termKept"};

} // namespace

class TstDesignerSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void designedFormIsTheFixture();
    void savedUnchanged();
    void savedFormShowsAsCompiled_data();
    void savedFormShowsAsCompiled();

private:
    QString m_resaved; // the fixture loaded into Designer and saved without an edit
};

void TstDesignerSave::initTestCase()
{
    DesignerSession designer;
    QVERIFY(designer.open(readFixture()));
    m_resaved = designer.save();
}

// Each control as the user places it, in the order in which a designer sets the values: the
// texts first, then the settings that format them.
void TstDesignerSave::designedFormIsTheFixture()
{
    DesignerSession designer;
    QVERIFY(designer.open(QStringLiteral(R"(<ui version="4.0"><class>DesignerForm</class>
<widget class="QWidget" name="DesignerForm">
 <widget class="QxControls::QxText" name="txtAmount"/><widget class="QxControls::QxText" name="txtName"/>
 <widget class="QxControls::QxText" name="txtTel"/><widget class="QxControls::QxCombo" name="cmbKind"/>
 <widget class="QxControls::QxDat1" name="datFrom"/><widget class="QxControls::QxDate" name="dateTo"/>
 <widget class="QxControls::QxDateAdv" name="advDay"/><widget class="QxControls::QxTerm" name="termOff"/>
 <widget class="QxControls::QxTerm" name="termKept"/>
</widget></ui>)")));
    designer.set(QStringLiteral("DesignerForm"), "geometry", QRect(0, 0, 420, 330));
    designer.set(QStringLiteral("DesignerForm"), "windowTitle", QStringLiteral("기간 조회"));

    designer.set(QStringLiteral("txtAmount"), "geometry", QRect(10, 10, 120, 22));
    QVERIFY(designer.type(QStringLiteral("txtAmount"), "Text", QStringLiteral("1234.50")));
    designer.set(QStringLiteral("txtAmount"), "AcceptType", 1);
    designer.set(QStringLiteral("txtAmount"), "ShowSeparate", true);
    designer.set(QStringLiteral("txtAmount"), "DecPlace", 2);

    designer.set(QStringLiteral("txtName"), "geometry", QRect(140, 10, 120, 22));
    QVERIFY(designer.type(QStringLiteral("txtName"), "Text", QStringLiteral("상품명")));
    designer.set(QStringLiteral("txtName"), "enabled", false);
    designer.set(QStringLiteral("txtName"), "ConvertCase", 1);
    designer.set(QStringLiteral("txtName"), "BackColor", QColor(255, 255, 192));

    designer.set(QStringLiteral("txtTel"), "geometry", QRect(270, 10, 120, 22));
    designer.set(QStringLiteral("txtTel"), "AcceptType", 3);
    QVERIFY(designer.type(QStringLiteral("txtTel"), "Text", QStringLiteral("0212345678")));

    designer.set(QStringLiteral("cmbKind"), "geometry", QRect(10, 50, 160, 26));
    designer.set(QStringLiteral("cmbKind"), "enabled", false);
    designer.set(QStringLiteral("cmbKind"), "font", fontOf("DejaVu Sans Mono", 12));
    designer.set(QStringLiteral("cmbKind"), "AutoShowItem", false);

    designer.set(QStringLiteral("datFrom"), "geometry", QRect(10, 90, 100, 22));
    QVERIFY(designer.type(QStringLiteral("datFrom"), "Text", QStringLiteral("2024-02-29")));
    designer.set(QStringLiteral("datFrom"), "BackColor", QColor(255, 255, 192));

    designer.set(QStringLiteral("dateTo"), "geometry", QRect(10, 130, 140, 24));
    QVERIFY(designer.type(QStringLiteral("dateTo"), "Text", QStringLiteral("2024-03-01")));
    designer.set(QStringLiteral("dateTo"), "AllowEmpty", true);
    designer.set(QStringLiteral("dateTo"), "Font", fontOf("DejaVu Sans", 11));

    designer.set(QStringLiteral("advDay"), "geometry", QRect(10, 170, 121, 26));
    designer.set(QStringLiteral("advDay"), "enabled", false);
    QVERIFY(designer.type(QStringLiteral("advDay"), "Text", QStringLiteral("2023-12-31")));

    designer.set(QStringLiteral("termOff"), "geometry", QRect(10, 210, 300, 30));
    designer.set(QStringLiteral("termOff"), "enabled", false);
    designer.set(QStringLiteral("termOff"), "font", fontOf("DejaVu Sans Mono", 10));
    QVERIFY(designer.type(QStringLiteral("termOff"), "Text1", QStringLiteral("2024-01-01")));
    QVERIFY(designer.type(QStringLiteral("termOff"), "Text2", QStringLiteral("2024-01-31")));

    designer.set(QStringLiteral("termKept"), "geometry", QRect(10, 260, 264, 26));
    designer.set(QStringLiteral("termKept"), "Enabled", false);
    designer.set(QStringLiteral("termKept"), "BackColor", 0x0000FF00u);
    QVERIFY(designer.type(QStringLiteral("termKept"), "Text1", QStringLiteral("2024-02-01")));

    // Designer shows the designed values as it goes, whatever came first.
    QCOMPARE(designer.widget(QStringLiteral("txtAmount"))->findChild<QLineEdit *>()->text(),
             QStringLiteral("1,234.50"));
    QVERIFY(!designer.widget(QStringLiteral("termOff"))->isEnabled());

    const QString xml = designer.save();
    const QStringList saved = canonical(xml);
    // The data strings are saved as no texts to translate; the title is one.
    QVERIFY(saved.contains(QStringLiteral("  Text: string notr=true(1234.50)")));
    QVERIFY(saved.contains(QStringLiteral("  Text1: string notr=true(2024-01-01)")));
    QVERIFY(saved.contains(QStringLiteral("  windowTitle: string(기간 조회)")));
    // Qt's enabled as designed; the range's own Enabled set by name.
    QVERIFY(saved.contains(QStringLiteral("  enabled: bool(false)")));
    QVERIFY(saved.contains(QStringLiteral("  Enabled stdset=0: bool(false)")));
    QVERIFY2(saved == canonical(readFixture()), qPrintable(xml));
}

void TstDesignerSave::savedUnchanged()
{
    QVERIFY2(canonical(m_resaved) == canonical(readFixture()), qPrintable(m_resaved));
}

void TstDesignerSave::savedFormShowsAsCompiled_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : Controls)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstDesignerSave::savedFormShowsAsCompiled()
{
    QFETCH(QString, name);
    QVERIFY(!m_resaved.isEmpty());
    QWidget compiled;
    Ui::DesignerForm ui;
    ui.setupUi(&compiled);
    QUiLoader loader;
    QByteArray bytes = m_resaved.toUtf8();
    QBuffer buffer(&bytes);
    std::unique_ptr<QWidget> loaded(loader.load(&buffer));
    QVERIFY2(loaded, qPrintable(loader.errorString()));
    for (QWidget *form : {&compiled, loaded.get()}) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    QWidget *a = compiled.findChild<QWidget *>(name);
    QWidget *b = loaded->findChild<QWidget *>(name);
    QVERIFY(a && b);
    QCOMPARE(ShownState::of(b), ShownState::of(a));
}

QTEST_MAIN(TstDesignerSave)
#include "tst_designersave.moc"
