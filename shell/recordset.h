#pragma once

#include "moddberror.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// The records of one query, read forward. OpenRecordset fills it (all records at once, so
// the record count is known) and CloseRecordset empties it. Values are QVariant: qlonglong,
// double, QString or QByteArray; a Null field is an invalid QVariant.
class Recordset
{
public:
    bool isOpen() const { return m_open; }
    int recordCount() const { return m_open ? int(m_rows.size()) : 0; }
    // True past the last record (at once when there is none).
    bool isEof() const { return !m_open || m_pos >= m_rows.size(); }
    void moveNext();

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int index) const { return m_names.value(index); }
    // The current record's field by position or by name (names compare without regard to
    // case); an invalid QVariant past the end or for a field that does not exist.
    QVariant field(int index) const;
    QVariant field(const QString &name) const;
    int fieldIndex(const QString &name) const;

    void close();
    // Why the last open failed (no error after a successful open).
    const DbError &error() const { return m_error; }

    // Used by OpenRecordset.
    void assign(const QStringList &names, QList<QVariantList> rows);
    void setError(const DbError &error) { m_error = error; }

private:
    QStringList m_names;
    QList<QVariantList> m_rows;
    qsizetype m_pos = 0;
    bool m_open = false;
    DbError m_error;
};
