#pragma once

#include "qxcontrols_global.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace QxControls {
Q_NAMESPACE_EXPORT(QXCONTROLS_EXPORT)

// Input kinds of QxText (AcceptType).
enum class CharacterType : int
{
    All = 0,
    Numbers = 1,
    Letters = 2,
    Telno = 3,
};
Q_ENUM_NS(CharacterType)

// Case conversion of typed keys (ConvertCase).
enum class CaseType : int
{
    All = 0,
    UpperCase = 1,
    LowerCase = 2,
};
Q_ENUM_NS(CaseType)

// The host's store of a control's design-time values, one entry per property in the order
// written. A value equal to its default is not written; a missing key reads as the default.
class QXCONTROLS_EXPORT PropertyBag
{
public:
    PropertyBag();
    ~PropertyBag();
    PropertyBag(const PropertyBag &other);
    PropertyBag &operator=(const PropertyBag &other);

    void WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue = QVariant());
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;
    bool contains(const QString &name) const;
    QStringList keys() const;
    // Puts a value without the default test.
    void set(const QString &name, const QVariant &value);
    void clear();

    struct Data;
    Data *data() const { return m_d.get(); }

private:
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
