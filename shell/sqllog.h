#pragma once

#include <QDateTime>
#include <QString>

// The SQL log: program folder/SQLLog_<yymmdd>.dat, one line per command, the text coded
// with HexEncodeLog so that it survives any code page, each line ended by CR LF.

// Each character's code in the Korean code page as four hexadecimal digits, the two byte
// pairs swapped: "A" -> "0041", TAB -> "0900", "가" (B0A1) -> "A1B0". A character the code
// page cannot hold is "?" ("003F").
QString HexEncodeLog(const QString &text);

QString SqlLogFile(const QDate &day);

// Appends the line for command (written as it was prepared, placeholders and all) at the
// time at. False with a message for the user in *why when the file cannot be written.
bool AppendSqlLog(const QString &command, const QDateTime &at, QString *why = nullptr);
