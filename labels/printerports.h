#pragma once

#include <QString>

// Where the thermal printer's port names lead on this system. "LPT1".."LPT3" and
// "COM1".."COM9" map to device paths through section "Ports" of the program's own settings
// (a USB serial adapter such as /dev/ttyUSB0 is mapped there by hand). Without an entry:
// LPTn is /dev/usb/lp(n-1) when that exists, else /dev/lp(n-1); COMn is /dev/ttyS(n-1).
namespace PrinterPorts {

QString section(); // "Ports"

// The device path of a port name; "" for a name that is neither LPTn nor COMn (n >= 1).
QString devicePath(const QString &portName);
// The path used when section "Ports" has no entry for the name.
QString defaultDevicePath(const QString &portName);

} // namespace PrinterPorts
