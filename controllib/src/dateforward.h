#pragma once

#include "keyforward.h"
#include "propertybag.h"
#include "qxcontrol.h"

#include <QApplication>
#include <QFont>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <span>

namespace QxControls {

// One stored key of a control: its name (the property of that name) and the default it is
// saved and read with.
struct StoredKey
{
    const char *name;
    QVariant defaultValue;
};

// The default of the "Font" key: the host's font, taken when the key is written or read.
inline const QVariant AmbientFont;

inline QVariant defaultOf(const QObject *control, const StoredKey &key)
{
    if (key.defaultValue.isValid())
        return key.defaultValue;
    const auto *widget = qobject_cast<const QWidget *>(control);
    return widget ? hostFont(widget) : QApplication::font();
}

// The BackColor of a control that shows it as a QColor is stored as its &HBBGGRR number.
struct RawColor
{
    std::function<quint32()> get;
    std::function<void(quint32)> set;
};

inline int propertyType(const QObject *control, const char *name)
{
    const QMetaObject *meta = control->metaObject();
    const int index = meta->indexOfProperty(name);
    return index < 0 ? QMetaType::UnknownType : meta->property(index).metaType().id();
}

// Saves the keys in the order given, each from the property of its name.
inline void writeKeys(const QObject *control, ::PropertyBag &bag, std::span<const StoredKey> keys,
                      const RawColor *backColor = nullptr)
{
    for (const StoredKey &key : keys) {
        const QString name = QLatin1String(key.name);
        QVariant value = backColor && name == QLatin1String("BackColor") ? QVariant(int(backColor->get()))
                                                                         : control->property(key.name);
        if (value.typeId() == QMetaType::UInt)
            value = QVariant(int(value.toUInt()));
        bag.WriteProperty(name, value, defaultOf(control, key));
    }
}

// Loads the keys in the order given, a missing one with its default.
inline void readKeys(QObject *control, const ::PropertyBag &bag, std::span<const StoredKey> keys,
                     const RawColor *backColor = nullptr)
{
    for (const StoredKey &key : keys) {
        const QString name = QLatin1String(key.name);
        const QVariant value = bag.ReadProperty(name, defaultOf(control, key));
        if (backColor && name == QLatin1String("BackColor"))
            backColor->set(static_cast<quint32>(value.toLongLong()));
        else if (propertyType(control, key.name) == QMetaType::UInt)
            control->setProperty(key.name, static_cast<quint32>(value.toLongLong()));
        else
            control->setProperty(key.name, value);
    }
}

} // namespace QxControls
