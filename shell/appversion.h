#pragma once

#include <QString>

// The program's version information.
namespace AppVersion {
inline const QString kCompanyName = QStringLiteral("Vantor");
inline const QString kProductName = QStringLiteral("Ondrix");
// major.minor.patch of the build, a missing part as 0 ("0.1.0").
QString text();
} // namespace AppVersion
