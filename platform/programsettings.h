#pragma once

#include <QString>

// The program's own settings application and the keys its outside programs read as well.
namespace ProgramSettings {

// The program's title, which names its settings (gAppName once start-up has run).
inline const QString kApplication = QStringLiteral("Ondrix");
inline const QString kConfig = QStringLiteral("Config");
// The database password; its default keys the shipped database.
inline const QString kDbPasswordKey = QStringLiteral("DB암호");
inline const QString kDbPasswordDefault = QStringLiteral("qk3914");

} // namespace ProgramSettings
