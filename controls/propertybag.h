#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The host's store of a control's design-time values: one entry per property, kept in the
// order written. A value equal to its default is not written; a missing key reads as the
// default the reader gives.
class PropertyBag
{
public:
    void WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue = QVariant());
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;

    bool contains(const QString &name) const;
    QStringList keys() const;
    // Puts a value without the default test (a host or test preparing a bag).
    void set(const QString &name, const QVariant &value);
    void clear() { m_entries.clear(); }

private:
    QList<QPair<QString, QVariant>> m_entries;
};
