#pragma once

#include "moddberror.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// One record of a query while it is read: its fields by position, for one call of the reader.
class DbRecord
{
public:
    int fieldCount() const;
    // qlonglong, double, QString or QByteArray; an invalid QVariant for Null or past the end.
    QVariant value(int field) const;
    QVariantList values() const; // every field's value
    // The field as a list shows it, read without a QVariant: a whole number as its digits, a
    // real never in exponent form, Null (or past the end) as "".
    QString text(int field) const;

private:
    friend class DbConnection;
    explicit DbRecord(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    sqlite3_stmt *m_stmt;
};

// One connection to an SQLite (SQLCipher) database file, with its statements. The main
// database keeps one (DBConnect); windows with a database of their own keep another. Values
// from the user go in as bound parameters ("?" in the text, one QVariant each), never into
// the SQL text.
class DbConnection
{
public:
    DbConnection() = default;
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    // Opens an existing file (never creates one), keyed with password when it is not empty.
    // requiredTable must be a table of the file: a wrong key, a foreign file or an empty one
    // opens without complaint, and reading the schema tells. A connection that was open is
    // closed first.
    DbError open(const QString &file, const QString &password, bool readOnly, const QString &requiredTable);
    // Closes the connection; the error of a close that failed (the connection is gone anyway).
    DbError close();
    bool isOpen() const { return m_db != nullptr; }

    // Runs query and reads all its records (names may be null).
    DbError fetch(const QString &query, const QVariantList &params, QStringList *names,
                  QList<QVariantList> *rows) const;
    // Runs query and hands each record to record, in order; record returns false to stop.
    template <typename RecordFn>
    DbError forEachRecord(const QString &query, const QVariantList &params, RecordFn record) const;
    // forEachRecord with each record's fields as values.
    template <typename RowFn>
    DbError forEachRow(const QString &query, const QVariantList &params, RowFn row) const;
    // Runs one command; *changes gets the records it changed.
    DbError execute(const QString &command, const QVariantList &params, qint64 *changes = nullptr);
    // The key of the last record inserted (0 when none or not open).
    qint64 lastInsertId() const;
    // The error of a call on a connection that is not open (number 91).
    static DbError notConnected();

private:
    DbError stepRows(const QString &query, const QVariantList &params, QStringList *names, void *context,
                     bool (*record)(void *, const DbRecord &)) const;

    sqlite3 *m_db = nullptr;
};

template <typename RecordFn>
DbError DbConnection::forEachRecord(const QString &query, const QVariantList &params, RecordFn record) const
{
    return stepRows(query, params, nullptr, &record,
                    [](void *context, const DbRecord &r) { return (*static_cast<RecordFn *>(context))(r); });
}

template <typename RowFn>
DbError DbConnection::forEachRow(const QString &query, const QVariantList &params, RowFn row) const
{
    return forEachRecord(query, params, [&row](const DbRecord &record) { return row(record.values()); });
}
