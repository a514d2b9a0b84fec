#include "moddb.h"

#include "cp949.h"
#include "globals.h"
#include "msgbox.h"
#include "sqllog.h"
#include "uiseam.h"

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QIODevice>

#include <sqlite3.h>

bool gDBReadOnly = false;
bool gSQLLog = false;

namespace {

sqlite3 *g_conn = nullptr;

DbError makeError(int number, const QString &description, int sqliteCode = 0)
{
    DbError e;
    e.number = number;
    e.description = description;
    e.sqliteCode = sqliteCode;
    return e;
}

DbError notConnected()
{
    return makeError(DbErrorNumber::NotConnected, QStringLiteral("데이터베이스가 연결되지 않았습니다."));
}

// SQLite's result code and message; a missing table and a locked file take the numbers
// that the boxes know.
DbError sqliteError(sqlite3 *db, int rc)
{
    const int code = rc & 0xFF;
    const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return makeError(DbErrorNumber::Locked, text, code);
    if (text.startsWith(QLatin1String("no such table")))
        return makeError(DbErrorNumber::NoSuchObject, text, code);
    return makeError(code, text, code);
}

// ISNUMERIC(x): the text of x is digits only (at least one). A looser test would take
// "00000001e5" for a number and make sequences jump.
void isNumericFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const unsigned char *text = sqlite3_value_text(argv[0]);
    const int length = sqlite3_value_bytes(argv[0]);
    bool digits = text && length > 0;
    for (int i = 0; digits && i < length; ++i)
        digits = text[i] >= '0' && text[i] <= '9';
    sqlite3_result_int(context, digits ? 1 : 0);
}

class Statement
{
public:
    ~Statement() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt *get() const { return m_stmt; }

    DbError prepare(sqlite3 *db, const QString &sql, const QVariantList &params)
    {
        const QByteArray text = sql.toUtf8();
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, &tail);
        if (rc != SQLITE_OK)
            return sqliteError(db, rc);
        if (!m_stmt)
            return makeError(SQLITE_ERROR, QStringLiteral("empty SQL statement"), SQLITE_ERROR);
        // One statement per call: the rest of a longer text would silently not run.
        for (const char *p = tail; p && *p; ++p) {
            if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
                return makeError(SQLITE_ERROR, QStringLiteral("more than one SQL statement"), SQLITE_ERROR);
        }
        const int expected = sqlite3_bind_parameter_count(m_stmt);
        if (expected != params.size())
            return makeError(
                SQLITE_RANGE,
                QStringLiteral("%1 parameters given, %2 expected").arg(params.size()).arg(expected),
                SQLITE_RANGE);
        for (int i = 0; i < expected; ++i) {
            const int brc = bind(i + 1, params.at(i));
            if (brc != SQLITE_OK)
                return sqliteError(db, brc);
        }
        return DbError();
    }

private:
    int bind(int index, const QVariant &value)
    {
        if (!value.isValid() || value.isNull())
            return sqlite3_bind_null(m_stmt, index);
        switch (value.typeId()) {
        case QMetaType::Bool:
            return sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(m_stmt, index, qint64(value.toULongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(m_stmt, index, value.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::QDate:
            return bindText(index, value.toDate().toString(Qt::ISODate));
        default:
            return bindText(index, value.toString());
        }
    }

    int bindText(int index, const QString &text)
    {
        // An empty text stays an empty text, never Null.
        const QByteArray bytes = text.toUtf8();
        return sqlite3_bind_text(m_stmt, index, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }

    sqlite3_stmt *m_stmt = nullptr;
};

QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_TEXT: {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(data, sqlite3_column_bytes(stmt, column)));
    }
    default:
        return QVariant();
    }
}

// Runs query and reads all its records.
DbError fetch(const QString &query, const QVariantList &params, QStringList *names, QList<QVariantList> *rows)
{
    if (!g_conn)
        return notConnected();
    Statement st;
    if (DbError e = st.prepare(g_conn, query, params))
        return e;
    const int columns = sqlite3_column_count(st.get());
    if (names) {
        for (int c = 0; c < columns; ++c)
            names->append(QString::fromUtf8(sqlite3_column_name(st.get(), c)));
    }
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(columnValue(st.get(), c));
        rows->append(row);
    }
    if (rc != SQLITE_DONE)
        return sqliteError(g_conn, rc);
    return DbError();
}

void plainBox(const QString &text)
{
    MessageRequest r;
    r.title = gAppName;
    r.text = text;
    UiSeam::current()->messageBox(QApplication::activeWindow(), r);
}

void closeConnection(bool report)
{
    if (!g_conn)
        return;
    const int rc = sqlite3_close_v2(g_conn);
    if (rc != SQLITE_OK && report) {
        const DbError e = sqliteError(g_conn, rc);
        MsgBoxProcError(e.number, e.description, QStringLiteral("DBTerminate"),
                        QStringLiteral("modMDB_Func"));
    }
    g_conn = nullptr;
}

// Digits only, one added; "999" gives "1000".
QString incremented(const QString &digits)
{
    QString out = digits;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (out[i] != QLatin1Char('9')) {
            out[i] = QChar(out[i].unicode() + 1);
            return out;
        }
        out[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + out;
}

QString likeEscaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace

bool DBConnect(const QString &source, const QString &password, bool readOnly, bool sqlLog)
{
    gDBReadOnly = readOnly;
    gSQLLog = sqlLog;
    closeConnection(false);

    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file fails instead of becoming an empty database.
    int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &db,
                             readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK && !password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        rc = sqlite3_key_v2(db, "main", key.constData(), int(key.size()));
    }
    DbError error;
    if (rc != SQLITE_OK) {
        error = sqliteError(db, rc);
    } else {
        sqlite3_busy_timeout(db, 30000);
        sqlite3_create_function_v2(db, "ISNUMERIC", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   isNumericFunction, nullptr, nullptr, nullptr);
        // A wrong key, a foreign file or an empty file opens without complaint; the first
        // read of the schema tells.
        g_conn = db;
        QList<QVariantList> rows;
        error =
            fetch(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'product' "
                                 "COLLATE NOCASE"),
                  {}, nullptr, &rows);
        g_conn = nullptr;
        if (!error && rows.isEmpty())
            error = makeError(SQLITE_ERROR, QStringLiteral("no such table: product"), SQLITE_ERROR);
    }
    if (error) {
        sqlite3_close_v2(db);
        MsgBoxWarn(QStringLiteral("DB 연결 실패\r\n") + QString::number(error.number) +
                       QStringLiteral(" : ") + error.description,
                   QStringLiteral("오류"));
        return false;
    }
    g_conn = db;
    return true;
}

void DBTerminate()
{
    closeConnection(true);
}

int OpenRecordset(Recordset &rs, const QString &query, const QVariantList &params)
{
    rs.close();
    QStringList names;
    QList<QVariantList> rows;
    const DbError error = fetch(query, params, &names, &rows);
    if (!error) {
        rs.assign(names, std::move(rows));
        return rs.recordCount();
    }
    rs.setError(error);
    QString first = error.description;
    QString title = QStringLiteral("ERROR");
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
    return -1;
}

SqlResult ExecuteSQL(const QString &command, const QVariantList &params, bool noMessage, bool reRaise,
                     QIODevice *errorLog)
{
    SqlResult result;
    auto handle = [&](const DbError &error) {
        result.error = error;
        if (!noMessage) {
            if (error.sqliteCode == SQLITE_READONLY && gDBReadOnly)
                plainBox(QStringLiteral("읽기전용으로 DB가 열렸기 때문에 쓰기를 할 수 없습니다."));
            else
                plainBox(QStringLiteral("Error ") + QString::number(error.number) + QStringLiteral(": ") +
                         error.description);
        }
        if (errorLog) {
            const QByteArray line = Cp949::encode(QStringLiteral("0\t") + error.description +
                                                  QLatin1Char('\t') + command + QStringLiteral("\r\n"));
            // A file's write only fills its buffer; the flush shows a full disk.
            auto *file = qobject_cast<QFileDevice *>(errorLog);
            const bool logged = errorLog->write(line) == line.size() && (!file || file->flush());
            if (!logged && !noMessage)
                plainBox(QStringLiteral("Error ") + QString::number(int(DbErrorNumber::FileAccess)) +
                         QStringLiteral(": 오류 기록 파일을 쓸 수 없습니다 (") + errorLog->errorString() +
                         QLatin1Char(')'));
        }
    };

    DbError error;
    if (!g_conn) {
        error = notConnected();
    } else {
        Statement st;
        error = st.prepare(g_conn, command, params);
        if (!error) {
            // The change in the total: sqlite3_changes() repeats the previous count after a
            // statement that changes nothing.
            const int before = sqlite3_total_changes(g_conn);
            const int rc = sqlite3_step(st.get());
            if (rc == SQLITE_DONE || rc == SQLITE_ROW)
                result.rows = sqlite3_total_changes(g_conn) - before;
            else
                error = sqliteError(g_conn, rc);
        }
    }
    if (error) {
        result.ok = false;
        result.rows = 0;
        handle(error);
        if (reRaise)
            return result;
    }
    if (gSQLLog) {
        QString why;
        if (!AppendSqlLog(command, QDateTime::currentDateTime(), &why))
            handle(makeError(DbErrorNumber::FileAccess, why));
    }
    return result;
}

QVariant GetDBValue(const QString &query, const QVariantList &params, DbError *error)
{
    QList<QVariantList> rows;
    const DbError e = fetch(query, params, nullptr, &rows);
    if (error)
        *error = e;
    if (e || rows.isEmpty() || rows.first().isEmpty() || !rows.first().first().isValid())
        return QVariant(QString(QLatin1String("")));
    return rows.first().first();
}

QString GetNextCode(const QString &table, const QString &field, int totalLength, const QString &prefix,
                    const QString &extraCondition, DbError *error)
{
    if (error)
        *error = DbError();
    if (prefix.size() >= totalLength)
        return prefix;
    const int n = totalLength - int(prefix.size());

    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE ").arg(field, table);
    QVariantList params;
    if (!prefix.isEmpty()) {
        // The whole tail after the prefix must be digits: "P0010abc" is no number of the
        // sequence, and taking it would give a code that exists.
        sql += QStringLiteral("%1 LIKE ? ESCAPE '\\' AND LENGTH(%1) = ? AND ISNUMERIC(SUBSTR(%1, ?))")
                   .arg(field);
        params << likeEscaped(prefix) + QLatin1Char('%') << totalLength << int(prefix.size()) + 1;
    } else {
        sql += QStringLiteral("%1 BETWEEN ? AND ? AND LENGTH(%1) = ? AND ISNUMERIC(%1)").arg(field);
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
    return g_conn ? qint64(sqlite3_last_insert_rowid(g_conn)) : 0;
}

QString SQLQuote(QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    QString quoted = text;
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
    if (count > 0)
        value = rs.field(0).toString();
    else
        ExecuteSQL(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, ?)"),
                   {name, defaultValue});
    CloseRecordset(rs);
    return value;
}
