/*
 * Turns port names such as LPT1 or COM2 into Linux device paths. portNumber parses the name,
 * defaultDevicePath builds the usual path, and devicePath lets an entry in the settings section
 * "Ports" replace it.
 */
#include "printerports.h"

#include "globals.h"
#include "settingsstore.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "LPT3" -> ('L', 3); number 0 when the name is not a port name.
int portNumber(const QString &portName, QString *kind)
{
    // One to three digits, any case, blanks trimmed. "COM1234" does not match, and "LPT0" matches
    // but gives 0, which callers treat as no port.
    static const QRegularExpression re(QStringLiteral("^(LPT|COM)([0-9]{1,3})$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(portName.trimmed());
    if (!m.hasMatch())
        return 0;
    *kind = m.captured(1).toUpper();
    return m.captured(2).toInt();
}

} // namespace

namespace PrinterPorts {

QString section()
{
    return QStringLiteral("Ports");
}

QString defaultDevicePath(const QString &portName)
{
    QString kind;
    const int n = portNumber(portName, &kind);
    if (n < 1)
        return QString();
    if (kind == QLatin1String("COM"))
        return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    const QString usb = QStringLiteral("/dev/usb/lp%1").arg(n - 1);
    return QFileInfo::exists(usb) ? usb : QStringLiteral("/dev/lp%1").arg(n - 1);
}

QString devicePath(const QString &portName)
{
    const QString fallback = defaultDevicePath(portName);
    // Without an app name no settings are read. The key is trimmed and upper-cased, so " lpt1"
    // reads entry "LPT1".
    if (fallback.isEmpty() || gAppName.isEmpty())
        return fallback;
    const QString mapped =
        SettingsStore::get(gAppName, section(), portName.trimmed().toUpper(), QString()).trimmed();
    return mapped.isEmpty() ? fallback : mapped;
}

} // namespace PrinterPorts
