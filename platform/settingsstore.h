#pragma once

#include <QList>
#include <QString>

// The per-user settings store: text values addressed by application, section and key.
// One UTF-8 file per application, <root>/<application>.ini, with [section] and key=value
// lines. Names compare without regard to case. Every read looks at the file as it is now
// (outside programs write it too); every write is a locked read-modify-write that replaces
// the file atomically.
namespace SettingsStore {

struct Entry
{
    QString section;
    QString key;
    QString value;
};

// $ONDRIX_SETTINGS_ROOT, else $XDG_CONFIG_HOME/ondrix/registry (~/.config/...).
QString root();
QString fileOf(const QString &application);

QString get(const QString &application, const QString &section, const QString &key,
            const QString &defaultValue = QString());
// Leading-number reading of a stored value (text that does not start with a number is 0).
double getNumber(const QString &application, const QString &section, const QString &key,
                 double defaultValue = 0);

// False when the file could not be written (error() then says why).
bool set(const QString &application, const QString &section, const QString &key, const QString &value);
// Several values in one rewrite: either all of them land or none.
bool setMany(const QString &application, const QList<Entry> &entries);

// Why the last failed write failed, in words for a message box.
QString lastError();

} // namespace SettingsStore
