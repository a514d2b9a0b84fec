// Looks at the installed control library from outside, as a host program would: through
// QT_PLUGIN_PATH, QUiLoader and the plugin's metadata only. "present" expects the six
// controls, "absent" none. Prints what failed and exits 1.
#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QPluginLoader>
#include <QProcessEnvironment>
#include <QTextStream>
#include <QUiLoader>
#include <QWidget>

static int failures = 0;

static void check(bool ok, const QString &what)
{
    if (!ok) {
        QTextStream(stderr) << "FAIL: " << what << "\n";
        ++failures;
    }
}

static const QStringList Controls = {
    QStringLiteral("QxControls::QxCombo"), QStringLiteral("QxControls::QxDat1"),
    QStringLiteral("QxControls::QxTerm"),  QStringLiteral("QxControls::QxText"),
    QStringLiteral("QxControls::QxDate"),  QStringLiteral("QxControls::QxDateAdv")};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool present = argc > 1 && QLatin1String(argv[1]) == QLatin1String("present");
    const QString pluginDir =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("QT_PLUGIN_PATH")) +
        QStringLiteral("/designer");
    const QString pluginFile = pluginDir + QStringLiteral("/libqxcontrolsplugin.so");

    if (present) {
        // The version fields come from the metadata, without loading the plugin's code.
        QPluginLoader loader(pluginFile);
        const QJsonObject meta = loader.metaData().value(QStringLiteral("MetaData")).toObject();
        check(meta.value(QStringLiteral("Version")).toString() == QStringLiteral("1.05.0063"), "Version");
        check(meta.value(QStringLiteral("InternalName")).toString() == QStringLiteral("QxControls"),
              "InternalName");
        check(meta.value(QStringLiteral("CompanyName")).toString() == QStringLiteral("Vantor"),
              "CompanyName");
        check(!loader.isLoaded(), "metadata read without loading");
    } else {
        check(!QDir(pluginDir).exists(QStringLiteral("libqxcontrolsplugin.so")), "plugin file removed");
    }

    QUiLoader ui;
    const QStringList available = ui.availableWidgets();
    for (const QString &name : Controls) {
        check(available.contains(name) == present, name + (present ? " listed" : " not listed"));
        if (!present)
            continue;
        QWidget *widget = ui.createWidget(name, nullptr, QStringLiteral("w"));
        check(widget && QLatin1String(widget->metaObject()->className()) == name, name + " created");
        delete widget;
    }
    QWidget *unknown = ui.createWidget(QStringLiteral("QxControls::QxNone"));
    check(unknown == nullptr, "unknown name gives null");
    delete unknown;
    return failures == 0 ? 0 : 1;
}
