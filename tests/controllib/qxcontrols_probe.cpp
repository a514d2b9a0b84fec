// Looks at the installed control library from outside, as a host program would: through
// QT_PLUGIN_PATH, QUiLoader and the plugin's metadata only. "present" expects the six
// controls, "absent" none. Prints what failed and exits 1.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QJsonObject>
#include <QPluginLoader>
#include <QProcessEnvironment>
#include <QTextStream>
#include <QUiLoader>
#include <QWidget>
#include <memory>

// Counts the failed checks. Every check runs even after one fails, and main returns 1 when this is
// above zero, so one run reports all failures.
static int failures = 0;

// Prints the label of a failed check to stderr and counts it. It does not stop the program, so the
// checks after it still run and report.
static void check(bool ok, const QString &what)
{
    if (!ok) {
        QTextStream(stderr) << "FAIL: " << what << "\n";
        ++failures;
    }
}

// The six class names as the plugin registers them, namespace included. QUiLoader lists these
// names, and a widget created from one must report the same className().
static const QStringList Controls = {
    QStringLiteral("QxControls::QxCombo"), QStringLiteral("QxControls::QxDat1"),
    QStringLiteral("QxControls::QxTerm"),  QStringLiteral("QxControls::QxText"),
    QStringLiteral("QxControls::QxDate"),  QStringLiteral("QxControls::QxDateAdv")};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Only the exact argument "present" selects the installed mode. No argument, or any other one,
    // means the plugin is expected to be gone.
    const bool present = argc > 1 && QLatin1String(argv[1]) == QLatin1String("present");
    // The plugin file is looked for in the designer subdirectory of QT_PLUGIN_PATH. If the
    // variable is unset, the path becomes just "/designer".
    const QString pluginDir =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("QT_PLUGIN_PATH")) +
        QStringLiteral("/designer");
    const QString pluginFile = pluginDir + QStringLiteral("/libqxcontrolsplugin.so");

    if (present) {
        // The version fields come from the metadata, without loading the plugin's code.
        QPluginLoader loader(pluginFile);
        // metaData() reads the JSON embedded in the file, and the library's own fields sit under
        // its "MetaData" key. A missing file or key gives an empty object, so each check below
        // fails instead of crashing.
        const QJsonObject meta = loader.metaData().value(QStringLiteral("MetaData")).toObject();
        check(meta.value(QStringLiteral("Version")).toString() == QStringLiteral("1.05.0063"), "Version");
        check(meta.value(QStringLiteral("InternalName")).toString() == QStringLiteral("QxControls"),
              "InternalName");
        check(meta.value(QStringLiteral("CompanyName")).toString() == QStringLiteral("Vantor"),
              "CompanyName");
        // Only metaData() has been called, so the plugin's code must still be unloaded. A call to
        // instance() or load() would load it.
        check(!loader.isLoaded(), "metadata read without loading");
    } else {
        // In absent mode only the file's absence is checked here. The loop below then expects
        // QUiLoader to list none of the six names.
        check(!QDir(pluginDir).exists(QStringLiteral("libqxcontrolsplugin.so")), "plugin file removed");
    }

    QUiLoader ui;
    const QStringList available = ui.availableWidgets();
    for (const QString &name : Controls) {
        // Comparing contains() with present covers both modes in one line: each name is listed
        // when installed and missing when removed.
        check(available.contains(name) == present, name + (present ? " listed" : " not listed"));
        if (!present)
            continue;
        // The widget is created through the plugin's factory. The class-name check shows that the
        // control itself was made, not a plain placeholder.
        QWidget *widget = ui.createWidget(name, nullptr, QStringLiteral("w"));
        check(widget && QLatin1String(widget->metaObject()->className()) == name, name + " created");
        // The widget was created without a parent, so the probe owns it and deletes it.
        delete widget;
    }
    if (present) {
        // A form with changed values loads with them.
        QByteArray form = R"(<ui version="4.0"><class>Form</class><widget class="QWidget" name="Form">
<widget class="QxControls::QxText" name="txt"><property name="Text"><string>가나다</string></property>
 <property name="MaxLength"><number>7</number></property></widget>
<widget class="QxControls::QxCombo" name="cmb"><property name="AutoTab"><bool>false</bool></property></widget>
<widget class="QxControls::QxDat1" name="dat1"><property name="Text"><string>2024-02-29</string></property>
 <property name="BackColor"><color><red>255</red><green>0</green><blue>0</blue></color></property></widget>
<widget class="QxControls::QxDate" name="date"><property name="AllowEmpty"><bool>true</bool></property></widget>
<widget class="QxControls::QxDateAdv" name="adv"><property name="Text"><string>2023-12-31</string></property></widget>
<widget class="QxControls::QxTerm" name="term"><property name="Text1"><string>2024-01-01</string></property>
 <property name="EasyDateShowPos"><number>2</number></property></widget>
</widget></ui>)";
        QBuffer buffer(&form);
        // The unique_ptr deletes the loaded form and all its children when main returns.
        std::unique_ptr<QWidget> root(ui.load(&buffer));
        check(root != nullptr, "form loads");
        if (root) {
            // Finds a child by object name and reads one property from it. A missing child gives
            // an invalid QVariant, which converts to an empty string, 0 or false, so null is never
            // dereferenced.
            auto value = [&root](const char *object, const char *property) {
                QObject *child = root->findChild<QObject *>(QLatin1String(object));
                return child ? child->property(property) : QVariant();
            };
            check(value("txt", "Text").toString() == QStringLiteral("가나다"), "QxText Text");
            check(value("txt", "MaxLength").toInt() == 7, "QxText MaxLength");
            check(value("cmb", "AutoTab").toBool() == false, "QxCombo AutoTab");
            check(value("dat1", "Text").toString() == QStringLiteral("2024-02-29"), "QxDat1 Text");
            check(value("dat1", "BackColor").value<QColor>() == QColor(255, 0, 0), "QxDat1 BackColor");
            check(value("date", "AllowEmpty").toBool(), "QxDate AllowEmpty");
            check(value("adv", "Text").toString() == QStringLiteral("2023-12-31"), "QxDateAdv Text");
            check(value("term", "Text1").toString() == QStringLiteral("2024-01-01"), "QxTerm Text1");
            check(value("term", "EasyDateShowPos").toInt() == 2, "QxTerm EasyDateShowPos");
        }
    }
    // A name that no plugin registers must give null from createWidget.
    QWidget *unknown = ui.createWidget(QStringLiteral("QxControls::QxNone"));
    check(unknown == nullptr, "unknown name gives null");
    delete unknown;
    return failures == 0 ? 0 : 1;
}
