#pragma once

#include <QString>

// Why a file could not be read, made or written, from the errno of the failed call: in Korean
// for what a user can mend (a full disk, missing rights, a missing folder), else the system's
// own words.
QString FileErrorText(int error);
