/*
 * Wraps the single DbConnection g_db. DBConnect and DBTerminate open and close it; the query
 * helpers read through fetch or forEachRecord and write through execute. Each DbError is turned
 * into a message box unless the caller asks otherwise. gDBReadOnly and gSQLLog are set when
 * connecting, and they steer ShowExecuteErrorBox and the SQL log. GetNextCode builds on
 * GetDBValue, and GetOptionValue builds on OpenRecordset and ExecuteSQL.
 */
#include "moddb.h"

#include "cp949.h"
#include "dbconnection.h"
#include "globals.h"
#include "msgbox.h"
#include "sqllog.h"
#include "uiseam.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QIODevice>

#include <sqlite3.h>

bool gDBReadOnly = false;
bool gSQLLog = false;

namespace {

// The one connection every function here uses. Any earlier connection is closed before each new
// open.
DbConnection g_db;

DbError makeError(int number, const QString &description)
{
    DbError e;
    e.number = number;
    e.description = description;
    return e;
}

// Runs query and reads all its records.
DbError fetch(const QString &query, const QVariantList &params, QStringList *names, QList<QVariantList> *rows)
{
    return g_db.fetch(query, params, names, rows);
}

// report is false when DBConnect closes an earlier connection before reopening, so that failure
// stays silent; DBTerminate reports it.
void closeConnection(bool report)
{
    const DbError e = g_db.close();
    if (e && report)
        MsgBoxProcError(e.number, e.description, QStringLiteral("DBTerminate"),
                        QStringLiteral("modMDB_Func"));
}

// Digits only, one added; "999" gives "1000".
QString incremented(const QString &digits)
{
    QString out = digits;
    // Walks from the right, turning each 9 into 0 and carrying into the next digit. For example,
    // "0199" gives "0200", and an all-nines text grows by one leading "1".
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (out[i] != QLatin1Char('9')) {
            out[i] = QChar(out[i].unicode() + 1);
            return out;
        }
        out[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + out;
}

} // namespace

QString LikeEscaped(const QString &text)
{
    QString out;
    // For example, "5%_off" becomes "5\%\_off".
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

bool DBConnect(const QString &source, const QString &password, bool readOnly, bool sqlLog)
{
    // Set before the open, so the flags hold even when the open fails.
    gDBReadOnly = readOnly;
    gSQLLog = sqlLog;
    closeConnection(false);

    const DbError error = g_db.open(source, password, readOnly, QStringLiteral("product"));
    if (error) {
        ShowDbConnectFailedBox(error);
        return false;
    }
    return true;
}

void ShowDbConnectFailedBox(const DbError &error)
{
    MsgBoxWarn(QStringLiteral("DB 연결 실패\r\n") + QString::number(error.number) + QStringLiteral(" : ") +
                   error.description,
               QStringLiteral("오류"));
}

void DBTerminate()
{
    closeConnection(true);
}

DbError ReadRecordset(Recordset &rs, const QString &query, const QVariantList &params)
{
    // Emptied first, so after a failure rs holds no old records, only the error.
    rs.close();
    QStringList names;
    QList<QVariantList> rows;
    const DbError error = fetch(query, params, &names, &rows);
    if (!error)
        rs.assign(names, std::move(rows));
    else
        rs.setError(error);
    return error;
}

DbError ForEachRecord(const QString &query, const QVariantList &params,
                      const std::function<void(const DbRecord &)> &record)
{
    // The caller's function returns nothing, so the wrapper returns true for every record it is
    // handed.
    return g_db.forEachRecord(query, params, [&record](const DbRecord &r) {
        record(r);
        return true;
    });
}

int OpenRecordset(Recordset &rs, const QString &query, const QVariantList &params)
{
    const DbError error = ReadRecordset(rs, query, params);
    if (!error)
        return rs.recordCount();
    ShowRecordsetErrorBox(error, query);
    return -1;
}

void ShowRecordsetErrorBox(const DbError &error, const QString &query)
{
    QString first = error.description;
    QString title = QStringLiteral("ERROR");
    // Only three error numbers get their own text or title. Any other error shows its own
    // description under the title "ERROR".
    switch (error.number) {
    case DbErrorNumber::NotConnected:
        first = QStringLiteral("Data Base MDB가 선언되지 않았습니다.");
        title = QStringLiteral("MDB 오류");
        break;
    case DbErrorNumber::NoSuchObject:
        first = QStringLiteral("Jet Data Base Engine의 식을 확인하세요.");
        title = QStringLiteral("Query");
        break;
    case DbErrorNumber::Locked:
        title = QStringLiteral("MDB 오류");
        break;
    default:
        break;
    }
    MsgBoxInfo(first + QLatin1Char('\r') + query, title);
}

SqlResult ExecuteSQL(const QString &command, const QVariantList &params, bool noMessage, bool reRaise,
                     QIODevice *errorLog)
{
    SqlResult result;
    // Shared by a failed command and a failed SQL log. It stores the error in result, shows it
    // unless noMessage, and appends the CP949 line "0<TAB>description<TAB>command" to errorLog.
    auto handle = [&](const DbError &error) {
        result.error = error;
        if (!noMessage)
            ShowExecuteErrorBox(error);
        if (errorLog) {
            const QByteArray line = Cp949::encode(QStringLiteral("0\t") + error.description +
                                                  QLatin1Char('\t') + command + QStringLiteral("\r\n"));
            // A file's write only fills its buffer; the flush shows a full disk.
            auto *file = qobject_cast<QFileDevice *>(errorLog);
            // A short write or a failed flush counts as not logged. The box then says so only when
            // boxes are allowed.
            const bool logged = errorLog->write(line) == line.size() && (!file || file->flush());
            if (!logged && !noMessage)
                MsgBoxPlain(QStringLiteral("Error ") + QString::number(int(DbErrorNumber::FileAccess)) +
                            QStringLiteral(": 오류 기록 파일을 쓸 수 없습니다 (") + errorLog->errorString() +
                            QLatin1Char(')'));
        }
    };

    const DbError error = g_db.execute(command, params, &result.rows);
    if (error) {
        result.ok = false;
        result.rows = 0;
        handle(error);
        // Without reRaise the code goes on to the SQL log, so a failed command is logged too.
        if (reRaise)
            return result;
    }
    if (gSQLLog) {
        QString why;
        // A log failure replaces result.error but leaves ok and rows unchanged, so a command that
        // succeeded still reports ok.
        if (!AppendSqlLog(command, QDateTime::currentDateTime(), &why))
            handle(makeError(DbErrorNumber::FileAccess, why));
    }
    return result;
}

void ShowExecuteErrorBox(const DbError &error)
{
    // The read-only text appears only when SQLite reports SQLITE_READONLY on a connection opened
    // read-only.
    if (error.sqliteCode == SQLITE_READONLY && gDBReadOnly)
        MsgBoxPlain(QStringLiteral("읽기전용으로 DB가 열렸기 때문에 쓰기를 할 수 없습니다."));
    else
        MsgBoxPlain(QStringLiteral("Error ") + QString::number(error.number) + QStringLiteral(": ") +
                    error.description);
}

QVariant GetDBValue(const QString &query, const QVariantList &params, DbError *error)
{
    QList<QVariantList> rows;
    const DbError e = fetch(query, params, nullptr, &rows);
    if (error)
        *error = e;
    // An error, no record, no field and a Null value all give the same empty string.
    if (e || rows.isEmpty() || rows.first().isEmpty() || !rows.first().first().isValid())
        return QVariant(QString(QLatin1String("")));
    return rows.first().first();
}

QString GetNextCode(const QString &table, const QString &field, int totalLength, const QString &prefix,
                    const QString &extraCondition, DbError *error)
{
    if (error)
        *error = DbError();
    // A prefix that already fills the length leaves no room for digits and is returned as it is,
    // with no query.
    if (prefix.size() >= totalLength)
        return prefix;
    // For example, totalLength 6 with prefix "P" leaves n = 5 digits.
    const int n = totalLength - int(prefix.size());

    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE ").arg(field, table);
    QVariantList params;
    if (!prefix.isEmpty()) {
        // The whole tail after the prefix must be digits: "P0010abc" is no number of the
        // sequence, and taking it would give a code that exists.
        sql += QStringLiteral("%1 LIKE ? ESCAPE '\\' AND LENGTH(%1) = ? AND ISNUMERIC(SUBSTR(%1, ?))")
                   .arg(field);
        // The bound values are the escaped prefix plus "%", the full length, and the 1-based start
        // of the tail: "P%", 6, 2 in the example.
        params << LikeEscaped(prefix) + QLatin1Char('%') << totalLength << int(prefix.size()) + 1;
    } else {
        sql += QStringLiteral("%1 BETWEEN ? AND ? AND LENGTH(%1) = ? AND ISNUMERIC(%1)").arg(field);
        // Without a prefix the text range runs from n zeros to n nines, "00000" to "99999" for n =
        // 5.
        params << QString(n, QLatin1Char('0')) << QString(n, QLatin1Char('9')) << n;
    }
    if (!extraCondition.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(extraCondition);

    DbError e;
    const QVariant largest = GetDBValue(sql, params, &e);
    if (e) {
        if (error)
            *error = e;
        return QString();
    }
    const QString largestText = largest.toString();
    QString result;
    if (largestText.isEmpty())
        result = prefix + QString(n - 1, QLatin1Char('0')) + QLatin1Char('1');
    else
        result = prefix + incremented(largestText.right(n));
    if (result.size() > totalLength) {
        MsgBoxInfo(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.(") + table +
                   QLatin1Char('.') + field + QLatin1Char(')'));
        return QString();
    }
    return result;
}

qint64 GetIdentity()
{
    return g_db.lastInsertId();
}

QString SQLQuote(QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    QString quoted = text;
    // For example, O'Neil becomes O''Neil.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return quoted;
}

void CloseRecordset(Recordset &rs)
{
    rs.close();
}

QString GetOptionValue(const QString &name, const QString &defaultValue)
{
    Recordset rs;
    const int count =
        OpenRecordset(rs, QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"), {name});
    QString value = defaultValue;
    if (count < 0) {
        const DbError e = rs.error();
        CloseRecordset(rs);
        MsgBoxErr(QStringLiteral("프로그램 수행도중 오류가 발생했습니다."), e.number, e.description);
        return defaultValue;
    }
    // A found option returns its first field. A missing one is inserted with the default; if that
    // insert fails, ExecuteSQL shows the failure and the default is still returned.
    if (count > 0)
        value = rs.field(0).toString();
    else
        ExecuteSQL(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, ?)"),
                   {name, defaultValue});
    CloseRecordset(rs);
    return value;
}
