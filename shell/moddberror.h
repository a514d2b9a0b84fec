#pragma once

#include <QString>

// An error of the database helpers: the number and description shown to the user, and the
// SQLite result code behind it (0 when the error did not come from SQLite).
struct DbError
{
    int number = 0; // 0: no error
    QString description;
    int sqliteCode = 0;

    explicit operator bool() const { return number != 0; }
};

// Numbers the boxes know by heart: no connection, a table that does not exist, a locked file.
namespace DbErrorNumber {
constexpr int NotConnected = 91;
constexpr int NoSuchObject = 3011;
constexpr int Locked = 3261;
constexpr int FileAccess = 75; // the SQL log could not be written
} // namespace DbErrorNumber
