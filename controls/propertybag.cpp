/*
 * Stores a control's named property values as a list of name/value pairs, matching names without
 * regard to case.
 */
#include "propertybag.h"

void PropertyBag::WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    // A write is skipped only when a valid default is given. With no default, the value is always
    // stored. Writing the default removes the first entry of that name, whatever its case.
    if (defaultValue.isValid() && value == defaultValue) {
        // An earlier non-default entry of the same name must not survive.
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].first.compare(name, Qt::CaseInsensitive) == 0) {
                m_entries.removeAt(i);
                break;
            }
        }
        return;
    }
    set(name, value);
}

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    for (const auto &entry : m_entries)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    return defaultValue;
}

bool PropertyBag::contains(const QString &name) const
{
    for (const auto &entry : m_entries)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Names come out as first spelled and in the order they were first written.
QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto &entry : m_entries)
        out << entry.first;
    return out;
}

// Replaces the value of the first entry whose name matches in any case, keeping that entry's place
// and first spelling. A new name is appended at the end.
void PropertyBag::set(const QString &name, const QVariant &value)
{
    for (auto &entry : m_entries) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({name, value});
}
