/*
 * Declares the Designer side of the library. QxWidgetEntry describes one control and creates it
 * through a stored factory. QxControlsPlugin holds the list of entries that Designer and QUiLoader
 * read through customWidgets.
 */
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>

// One control of the library as Designer's widget box shows it.
class QxWidgetEntry : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    using Factory = std::function<QWidget *(QWidget *parent, bool designMode)>;

    // domXml is expected to be complete XML, as built by the plugin.
    QxWidgetEntry(const QString &className, const QString &includeFile, const QString &domXml,
                  const QString &description, const QIcon &icon, Factory factory, QObject *parent);

    QString name() const override { return m_className; }
    QString group() const override { return QStringLiteral("QxControls"); }
    QIcon icon() const override { return m_icon; }
    QString toolTip() const override { return m_description; }
    QString whatsThis() const override { return m_description; }
    bool isContainer() const override { return false; }
    // Passes the current design flag, so controls created before initialize, as by a form loader,
    // are made in run mode.
    QWidget *createWidget(QWidget *parent) override { return m_factory(parent, m_designMode); }
    bool isInitialized() const override { return m_initialized; }
    // Designer calls this; a form loader does not, so its controls stay in run mode.
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override { return m_domXml; }
    QString includeFile() const override { return m_includeFile; }

private:
    QString m_className;
    QString m_includeFile;
    QString m_domXml;
    QString m_description;
    QIcon m_icon;
    Factory m_factory;
    // Both flags become true together in initialize and are never reset.
    bool m_initialized = false;
    bool m_designMode = false;
};

// The six controls of libQxControls.so for Designer and QUiLoader.
class QxControlsPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface" FILE "qxcontrols.json")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit QxControlsPlugin(QObject *parent = nullptr);

    // Returns the list by value; the entries themselves stay owned by the plugin.
    QList<QDesignerCustomWidgetInterface *> customWidgets() const override { return m_widgets; }

private:
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};
