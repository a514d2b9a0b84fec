/*
 * Moves a cursor over rows held in memory. Both assign and close reset the position and the error.
 * Every field read checks isEof first, so a closed or finished set gives invalid values.
 */
#include "recordset.h"

void Recordset::moveNext()
{
    if (!isEof())
        ++m_pos;
}

QVariant Recordset::field(int index) const
{
    if (isEof() || index < 0 || index >= m_names.size())
        return QVariant();
    // A row shorter than the name list also gives an invalid QVariant, through value().
    return m_rows.at(m_pos).value(index);
}

QVariant Recordset::field(const QString &name) const
{
    return field(fieldIndex(name));
}

int Recordset::fieldIndex(const QString &name) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void Recordset::close()
{
    m_names.clear();
    m_rows.clear();
    m_pos = 0;
    m_open = false;
    m_error = DbError();
}

void Recordset::assign(const QStringList &names, QList<QVariantList> rows)
{
    m_names = names;
    m_rows = std::move(rows);
    m_pos = 0;
    m_open = true;
    m_error = DbError();
}
