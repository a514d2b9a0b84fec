/*
 * Maps network shares to drive names through the NetDrives layer. ConnectNetDrive picks the drive
 * and shows a box on failure, while AddNetConnection and CancelNetConnection pass on a drive name
 * made uniform as letter and colon.
 */
#include "netconnect.h"

#include "msgbox.h"
#include "netdrives.h"

namespace {

QString driveName(const QString &drive)
{
    // Keeps only the first character, so "H", "H:" and "H:\" all become "H:".
    return drive.left(1) + QLatin1Char(':');
}

} // namespace

QString ConnectNetDrive(const QString &networkPath, const QString &password, const QString &drive, bool retry)
{
    NetDrives *drives = NetDrives::current();
    QString letter;
    if (!drive.isEmpty()) {
        letter = drive.left(2);
    } else {
        // Tries H to Z in order; when all of them exist, letter stays empty, nothing is mapped and
        // the box names no drive.
        for (char c = 'H'; c <= 'Z'; ++c) {
            const QString candidate = QLatin1Char(c) + QStringLiteral(":");
            if (!drives->exists(candidate)) {
                letter = candidate;
                break;
            }
        }
    }
    if (!letter.isEmpty()) {
        if (AddNetConnection(letter, networkPath, password, QString()))
            return letter;
        if (retry) {
            CancelNetConnection(letter);
            if (AddNetConnection(letter, networkPath, password, QString()))
                return letter;
        }
    }
    MsgBoxPlain(letter + QStringLiteral("드라이브 연결이 실패되었습니다."));
    return QString();
}

bool AddNetConnection(const QString &drive, const QString &networkPath, const QString &password,
                      const QString &userName)
{
    return NetDrives::current()->add(driveName(drive), networkPath, password, userName);
}

bool CancelNetConnection(const QString &drive)
{
    return NetDrives::current()->cancel(driveName(drive));
}
