#pragma once

#include <QString>

// Why a file could not be read, made or written, from the errno of the failed call: in Korean
// for what a user can mend (a full disk, missing rights, a read-only disk, a missing folder, a
// folder or a loop of links under the name, a reader that went), else the system's own words.
QString FileErrorText(int error);

// Whether the errno says the disk (or the file-size limit, or the user's quota) has no room.
bool IsDiskFullError(int error);
