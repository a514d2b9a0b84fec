/*
 * Returns the version text that a compile-time macro fixes for the build.
 */
#include "appversion.h"

QString AppVersion::text()
{
    return QStringLiteral(ONDRIX_VERSION_TEXT);
}
