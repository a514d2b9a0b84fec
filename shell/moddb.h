#pragma once

#include "moddberror.h"
#include "programsettings.h"
#include "recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class DbRecord;
class QIODevice;

// The program's one connection to the main database (SQLCipher) and the helpers through
// which everything reads and writes it. Values that come from the user go in as bound
// parameters ("?" in the text, one QVariant each in params), never into the SQL text.

// The default of the database password setting (Config / DB암호); the shipped file is keyed with it.
inline const QString kDefaultDBPassword = ProgramSettings::kDbPasswordDefault;

extern bool gDBReadOnly; // the connection was opened read-only
extern bool gSQLLog;     // every command of ExecuteSQL goes to the SQL log

// Opens an existing database file (never creates one), keyed with password when it is not
// empty. It must hold the table product. On failure the box "DB 연결 실패" says why.
bool DBConnect(const QString &source, const QString &password, bool readOnly, bool sqlLog);
void DBTerminate();
// The box of a connection that failed: "DB 연결 실패", the error's number and description.
void ShowDbConnectFailedBox(const DbError &error);

// Reads every record of query into rs. The record count, or -1 after a box that said what
// went wrong (rs.error() keeps it).
int OpenRecordset(Recordset &rs, const QString &query, const QVariantList &params = {});
// OpenRecordset without the box: the error, empty when every record is in rs.
DbError ReadRecordset(Recordset &rs, const QString &query, const QVariantList &params = {});
// Runs query and hands each record to record as it is read, in order, keeping none: for a
// long list that its reader stores anyway. The error when the query failed; the records
// handed over before a failure stay with the reader, who is to drop them.
DbError ForEachRecord(const QString &query, const QVariantList &params,
                      const std::function<void(const DbRecord &)> &record);
// The box of a query that failed: a text by the error's number, a CR, then the query.
void ShowRecordsetErrorBox(const DbError &error, const QString &query);

// text for a LIKE pattern with ESCAPE '\': "%", "_" and "\" match themselves.
QString LikeEscaped(const QString &text);

struct SqlResult
{
    qint64 rows = 0; // records changed; 0 when the command failed
    bool ok = true;  // false when the command failed (0 rows alone does not tell)
    DbError error;   // the failure, also when reRaise hands it back to the caller
};

// Runs one command. A failure shows "Error <n>: <description>" unless noMessage, and is
// written to errorLog when one is given. With reRaise the caller takes over the error at
// once (the SQL log line is then not written).
SqlResult ExecuteSQL(const QString &command, const QVariantList &params = {}, bool noMessage = false,
                     bool reRaise = false, QIODevice *errorLog = nullptr);
// The box ExecuteSQL shows for a failure when it may.
void ShowExecuteErrorBox(const DbError &error);

// The first field of the first record; "" when there is none or it is Null. Errors are not
// shown: they go to *error, and the result is "".
QVariant GetDBValue(const QString &query, const QVariantList &params = {}, DbError *error = nullptr);

// The next code of a sequence of totalLength characters: prefix and a zero-padded number.
// table, field and extraCondition are SQL written by the program; prefix is a value.
// "" when the sequence is exhausted (after a box) or on a database error (in *error).
QString GetNextCode(const QString &table, const QString &field, int totalLength, const QString &prefix,
                    const QString &extraCondition, DbError *error = nullptr);

// The key of the last record inserted on the connection (0 when none or not connected).
qint64 GetIdentity();

// Cuts text at its first NUL (in the caller's variable too) and doubles every single quote.
QString SQLQuote(QString &text);

void CloseRecordset(Recordset &rs);

// The value of option name in table options; a missing option is stored with defaultValue.
QString GetOptionValue(const QString &name, const QString &defaultValue);
