/*
 * The public PropertyBag is a handle to a private Data holding the inner bag, and every member
 * forwards to that bag.
 */
#include "qxcontrols/qxtypes.h"

#include "bagdata.h"

namespace QxControls {

PropertyBag::PropertyBag() : m_d(std::make_unique<Data>()) {}
PropertyBag::~PropertyBag() = default;
// Copying copies the Data itself, so two bags never share storage and writing one leaves the other
// unchanged.
PropertyBag::PropertyBag(const PropertyBag &other) : m_d(std::make_unique<Data>(*other.m_d)) {}

// Assignment copies the contents into this bag's existing Data rather than replacing it.
PropertyBag &PropertyBag::operator=(const PropertyBag &other)
{
    *m_d = *other.m_d;
    return *this;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    m_d->bag.WriteProperty(name, value, defaultValue);
}

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    return m_d->bag.ReadProperty(name, defaultValue);
}

bool PropertyBag::contains(const QString &name) const
{
    return m_d->bag.contains(name);
}

QStringList PropertyBag::keys() const
{
    return m_d->bag.keys();
}

void PropertyBag::set(const QString &name, const QVariant &value)
{
    m_d->bag.set(name, value);
}

void PropertyBag::clear()
{
    m_d->bag.clear();
}

} // namespace QxControls
