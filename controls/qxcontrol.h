#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

// The font of the host that a control stands on (its parent, else the application's): the
// font against which the control's own font is saved.
QFont hostFont(const QWidget *control);

// Common ground of the Qx controls: the host's free-text Tag, the "property changed" report
// that a designer uses to know what to save, and design mode (some writes fail differently
// at design time).
class QxControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)

public:
    explicit QxControl(QWidget *parent = nullptr);

    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    bool designMode() const { return m_designMode; }
    void setDesignMode(bool on) { m_designMode = on; }

    // The control is shown through a wrapper widget, its parent, that stands for it on the
    // host's form (the control library's classes do so).
    void setWrapped(bool on) { m_wrapped = on; }
    // The host's font, against which the control's own font is saved.
    QFont ambientFont() const;
    // Enabled as the control's own setting, not as inherited from a disabled form.
    bool ownEnabled() const;
    void setOwnEnabled(bool on);

signals:
    // A property was written; name is the property's own name.
    void propertyChanged(const QString &name);

protected:
    void notifyChanged(const QString &name) { emit propertyChanged(name); }

private:
    QString m_tag;
    bool m_designMode = false;
    bool m_wrapped = false;
};
