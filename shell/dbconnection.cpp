/*
 * Wraps SQLite's C API: DbConnection owns one sqlite3 handle, checks a file before opening it and
 * registers ISNUMERIC on it. Every query goes through Statement, which prepares exactly one
 * statement and binds each QVariant parameter by its type. stepRows steps that statement and hands
 * a DbRecord view of the current row to a callback through a plain function pointer and a context
 * pointer, which fetch, forEachRecord and forEachRow fill in. Failures come back as DbError
 * values, with busy, locked and missing-table errors mapped to the numbers the message boxes know.
 */
#include "dbconnection.h"

#include "fileerror.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

namespace {

DbError makeError(int number, const QString &description, int sqliteCode = 0)
{
    DbError e;
    e.number = number;
    e.description = description;
    e.sqliteCode = sqliteCode;
    return e;
}

// SQLite's result code and message; a missing table and a locked file take the numbers
// that the boxes know.
DbError sqliteError(sqlite3 *db, int rc)
{
    // Extended result codes keep the primary code in the low byte, so SQLITE_BUSY_SNAPSHOT (517)
    // still counts as busy.
    const int code = rc & 0xFF;
    // Without a handle only SQLite's generic text for the code is available.
    const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return makeError(DbErrorNumber::Locked, text, code);
    // Matched on the message text because SQLite reports a missing table with the plain
    // SQLITE_ERROR code.
    if (text.startsWith(QLatin1String("no such table")))
        return makeError(DbErrorNumber::NoSuchObject, text, code);
    // Any other error keeps its primary code as both number and sqliteCode.
    return makeError(code, text, code);
}

// Why file cannot be opened as a database, as the user can mend it; "" when the file itself
// shows nothing wrong.
QString whyNotOpened(const QByteArray &file)
{
    struct stat st;
    // A stat failure other than not-found is reported through FileErrorText with its errno.
    if (::stat(file.constData(), &st) != 0) {
        if (errno != ENOENT)
            return FileErrorText(errno);
        // Not found: if the folder exists only the file is missing; otherwise the ENOENT text
        // covers the missing path.
        return QFileInfo(QFileInfo(QFile::decodeName(file)).absolutePath()).isDir()
                   ? QStringLiteral("파일이 없습니다")
                   : FileErrorText(ENOENT);
    }
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("파일이 아니라 폴더입니다");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("일반 파일이 아닙니다");
    // Opened only to test read permission, non-blocking so the test cannot wait, and the
    // descriptor is closed at once.
    const int fd = ::open(file.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? QStringLiteral("읽기 권한이 없습니다") : FileErrorText(errno);
    ::close(fd);
    // Empty when stat and open both succeed, leaving the caller to use SQLite's own words.
    return QString();
}

// The error of a file that cannot be opened, naming it: SQLite's own words name neither the
// file nor the cause.
DbError cannotOpen(const QByteArray &file, const QString &why)
{
    return makeError(SQLITE_CANTOPEN,
                     QStringLiteral("데이터베이스 파일을 열 수 없습니다: %1 (%2)")
                         .arg(QDir::toNativeSeparators(QFile::decodeName(file)), why),
                     SQLITE_CANTOPEN);
}

// ISNUMERIC(x): the text of x is digits only (at least one). A looser test would take
// "00000001e5" for a number and make sequences jump.
void isNumericFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    // Null is never numeric and gives 0.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const unsigned char *text = sqlite3_value_text(argv[0]);
    const int length = sqlite3_value_bytes(argv[0]);
    // Values are read as text, so the integer 42 passes while -5 and 1.0 fail on '-' and '.'; an
    // empty text gives 0.
    bool digits = text && length > 0;
    for (int i = 0; digits && i < length; ++i)
        digits = text[i] >= '0' && text[i] <= '9';
    sqlite3_result_int(context, digits ? 1 : 0);
}

// Holds one prepared statement and finalizes it on leaving scope, so every early return in the
// callers releases it; finalizing a statement never prepared is harmless since it is null.
class Statement
{
public:
    ~Statement() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt *get() const { return m_stmt; }

    DbError prepare(sqlite3 *db, const QString &sql, const QVariantList &params)
    {
        const QByteArray text = sql.toUtf8();
        const char *tail = nullptr;
        // The byte length is passed so SQLite reads just the UTF-8 text; tail points at whatever
        // follows the first statement.
        const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, &tail);
        if (rc != SQLITE_OK)
            return sqliteError(db, rc);
        // Text with only whitespace or comments prepares to no statement with SQLITE_OK, which is
        // refused here.
        if (!m_stmt)
            return makeError(SQLITE_ERROR, QStringLiteral("empty SQL statement"), SQLITE_ERROR);
        // One statement per call: the rest of a longer text would silently not run.
        for (const char *p = tail; p && *p; ++p) {
            // Only semicolons and whitespace may follow, so "SELECT 1; DELETE FROM t" is refused
            // rather than half run.
            if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
                return makeError(SQLITE_ERROR, QStringLiteral("more than one SQL statement"), SQLITE_ERROR);
        }
        const int expected = sqlite3_bind_parameter_count(m_stmt);
        // The counts must match exactly, so a forgotten value is an error instead of a silent Null
        // in the unbound slot.
        if (expected != params.size())
            return makeError(
                SQLITE_RANGE,
                QStringLiteral("%1 parameters given, %2 expected").arg(params.size()).arg(expected),
                SQLITE_RANGE);
        for (int i = 0; i < expected; ++i) {
            // SQLite numbers parameters from 1.
            const int brc = bind(i + 1, params.at(i));
            if (brc != SQLITE_OK)
                return sqliteError(db, brc);
        }
        return DbError();
    }

private:
    int bind(int index, const QVariant &value)
    {
        // Invalid and null QVariants both bind as SQL Null.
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
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
            // array is freed on return.
            return sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::QDate:
            return bindText(index, value.toDate().toString(Qt::ISODate));
        default:
            // Every other type, QString included, binds as its toString text.
            return bindText(index, value.toString());
        }
    }

    int bindText(int index, const QString &text)
    {
        // An empty text stays an empty text, never Null.
        const QByteArray bytes = text.toUtf8();
        // SQLite binds Null for a null text pointer, so an empty text always passes a real empty
        // string.
        return sqlite3_bind_text(m_stmt, index, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }

    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace

int DbRecord::fieldCount() const
{
    // The data count is 0 unless the statement stands on a row, so outside a row every field is
    // past the end.
    return sqlite3_data_count(m_stmt);
}

QVariant DbRecord::value(int field) const
{
    if (field < 0 || field >= fieldCount())
        return QVariant();
    // Chosen by the storage class of the value in this row, so one column can give different types
    // from row to row.
    switch (sqlite3_column_type(m_stmt, field)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, field)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, field));
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, field));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, field)));
    }
    case SQLITE_TEXT:
        // Text goes through text() so both paths decode UTF-8 by the stored byte length.
        return QVariant(text(field));
    default:
        return QVariant();
    }
}

QVariantList DbRecord::values() const
{
    QVariantList all;
    all.reserve(fieldCount());
    for (int c = 0; c < fieldCount(); ++c)
        all.append(value(c));
    return all;
}

QString DbRecord::text(int field) const
{
    if (field < 0 || field >= fieldCount())
        return QString();
    switch (sqlite3_column_type(m_stmt, field)) {
    case SQLITE_INTEGER:
        return QString::number(qlonglong(sqlite3_column_int64(m_stmt, field)));
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(m_stmt, field);
        // A whole real within qlonglong range prints as digits: 3.0 gives "3" while 2.5 stays
        // "2.5"; the 9.2e18 bound keeps the cast below the qlonglong limit.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18)
            return QString::number(qlonglong(d));
        // Fixed notation with the fewest digits that read back the same, so 1e20 prints as
        // 100000000000000000000.
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, field));
        // Blob bytes are shown as if they were UTF-8 text.
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, field));
    }
    case SQLITE_TEXT: {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, field));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, field));
    }
    default:
        return QString();
    }
}

DbConnection::~DbConnection()
{
    // Destruction closes the connection and drops any close error.
    close();
}

DbError DbConnection::notConnected()
{
    return makeError(DbErrorNumber::NotConnected, QStringLiteral("데이터베이스가 연결되지 않았습니다."));
}

DbError DbConnection::open(const QString &file, const QString &password, bool readOnly,
                           const QString &requiredTable)
{
    // Closing first means a failed open leaves the connection closed, never still on the previous
    // file.
    close();
    const QByteArray name = QFile::encodeName(file);
    // A FIFO or device under the name would hold the first read for good: only a file is
    // opened.
    struct stat st;
    // A name that does not exist passes this check and fails in sqlite3_open_v2 with CANTOPEN,
    // where whyNotOpened explains it.
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return cannotOpen(name, whyNotOpened(name));
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file fails instead of becoming an empty database.
    int rc = sqlite3_open_v2(name.constData(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                             nullptr);
    // The key is applied only after a successful open, and rc then carries its result into the
    // checks below.
    if (rc == SQLITE_OK && !password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        rc = sqlite3_key_v2(db, "main", key.constData(), int(key.size()));
    }
    DbError error;
    // Masked to the primary code, so extended CANTOPEN codes are also explained with the file's
    // name.
    if ((rc & 0xFF) == SQLITE_CANTOPEN) {
        const QString why = whyNotOpened(name);
        error = cannotOpen(name, why.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : why);
    } else if (rc != SQLITE_OK) {
        error = sqliteError(db, rc);
    } else {
        // Waits up to 30 seconds on a locked database before a statement gives SQLITE_BUSY, which
        // sqliteError maps to Locked.
        sqlite3_busy_timeout(db, 30000);
        // Registered for exactly one argument; a call with any other count fails to prepare.
        sqlite3_create_function_v2(db, "ISNUMERIC", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   isNumericFunction, nullptr, nullptr, nullptr);
        // fetch refuses without m_db, so the handle is set just for this check and cleared again,
        // leaving the connection closed if the check fails.
        m_db = db;
        QList<QVariantList> rows;
        // COLLATE NOCASE lets "orders" match a table named "ORDERS".
        error = fetch(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? "
                                     "COLLATE NOCASE"),
                      {requiredTable}, nullptr, &rows);
        m_db = nullptr;
        if (!error && rows.isEmpty())
            error = makeError(SQLITE_ERROR, QStringLiteral("no such table: ") + requiredTable, SQLITE_ERROR);
    }
    if (error) {
        // On any failure the handle is closed here; sqlite3_open_v2 hands one back even on most
        // errors, and closing a null handle is harmless.
        sqlite3_close_v2(db);
        return error;
    }
    m_db = db;
    return DbError();
}

DbError DbConnection::close()
{
    if (!m_db)
        return DbError();
    DbError error;
    const int rc = sqlite3_close_v2(m_db);
    if (rc != SQLITE_OK)
        error = sqliteError(m_db, rc);
    m_db = nullptr;
    return error;
}

DbError DbConnection::stepRows(const QString &query, const QVariantList &params, QStringList *names,
                               void *context, bool (*record)(void *, const DbRecord &)) const
{
    if (!m_db)
        return notConnected();
    Statement st;
    // A prepare error returns before any column name is added to names.
    if (DbError e = st.prepare(m_db, query, params))
        return e;
    const int columns = sqlite3_column_count(st.get());
    if (names) {
        for (int c = 0; c < columns; ++c)
            names->append(QString::fromUtf8(sqlite3_column_name(st.get(), c)));
    }
    int rc;
    // One DbRecord serves every row: it reads the statement's current row, so it is valid only
    // inside the callback.
    const DbRecord current(st.get());
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        // A false from the callback ends the query early with no error; the remaining rows are
        // never read.
        if (!record(context, current))
            return DbError();
    }
    // The loop ends on DONE or an error, and only DONE is success.
    if (rc != SQLITE_DONE)
        return sqliteError(m_db, rc);
    return DbError();
}

DbError DbConnection::fetch(const QString &query, const QVariantList &params, QStringList *names,
                            QList<QVariantList> *rows) const
{
    // rows must not be null; the lambda is passed as context and called back through a captureless
    // lambda that converts to the plain function pointer stepRows takes.
    auto append = [rows](const DbRecord &record) {
        rows->append(record.values());
        return true;
    };
    return stepRows(query, params, names, &append, [](void *context, const DbRecord &record) {
        return (*static_cast<decltype(append) *>(context))(record);
    });
}

DbError DbConnection::execute(const QString &command, const QVariantList &params, qint64 *changes)
{
    if (changes)
        *changes = 0;
    if (!m_db)
        return notConnected();
    Statement st;
    if (DbError e = st.prepare(m_db, command, params))
        return e;
    // The change in the total: sqlite3_changes() repeats the previous count after a
    // statement that changes nothing.
    const int before = sqlite3_total_changes(m_db);
    const int rc = sqlite3_step(st.get());
    // SQLITE_ROW counts as success, so a command that returns rows runs only its first step.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        return sqliteError(m_db, rc);
    if (changes)
        *changes = sqlite3_total_changes(m_db) - before;
    return DbError();
}

qint64 DbConnection::lastInsertId() const
{
    // Gives 0 when closed, matching SQLite's 0 for a connection that has inserted nothing yet.
    return m_db ? qint64(sqlite3_last_insert_rowid(m_db)) : 0;
}
