#pragma once

#include <QString>

// Network drives: a drive name ("H:") stands for the mount folder of a server share
// (NetDrives of the platform layer).

// Maps networkPath to drive (the first free one from H: to Z: when drive is ""); with retry
// a failed mapping is removed and tried once more. The drive with its colon, or "" after the
// box "<drive>드라이브 연결이 실패되었습니다.".
QString ConnectNetDrive(const QString &networkPath, const QString &password, const QString &drive,
                        bool retry);
bool AddNetConnection(const QString &drive, const QString &networkPath, const QString &password,
                      const QString &userName);
bool CancelNetConnection(const QString &drive);
