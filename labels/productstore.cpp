#include "productstore.h"

#include "moddb.h"

#include <QLocale>

#include <cmath>

namespace {

const QString kColumns =
    QStringLiteral("SELECT prod_code, prod_admincode, prod_name, prod_barcode, prod_stand, "
                   "prod_inprice, prod_outprice, prod_bigo FROM product ");

// A search text matches itself: "%" and "_" are no wildcards here.
QString containsPattern(const QString &text)
{
    return QLatin1Char('%') + LikeEscaped(text) + QLatin1Char('%');
}

QString fieldText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double) {
        // Never in exponent form: a whole number as its digits, else the shortest decimals.
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18)
            return QString::number(qlonglong(d));
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    return value.toString();
}

DbError readRows(const QString &query, const QVariantList &params, QList<ProductStore::Row> *rows)
{
    Recordset rs;
    const DbError error = ReadRecordset(rs, query, params);
    if (!error) {
        rows->reserve(rs.recordCount());
        for (; !rs.isEof(); rs.moveNext()) {
            rows->append({fieldText(rs.field(0)), fieldText(rs.field(1)), fieldText(rs.field(2)),
                          fieldText(rs.field(3)), fieldText(rs.field(4)), fieldText(rs.field(5)),
                          fieldText(rs.field(6)), fieldText(rs.field(7))});
        }
    }
    CloseRecordset(rs);
    return error;
}

ProductStore::Change changed(const SqlResult &result)
{
    ProductStore::Change change;
    change.done = result.ok && result.rows > 0;
    change.error = result.error;
    return change;
}

QVariantList fields(const ProductStore::Product &p)
{
    return {p.adminCode, p.name, p.barcode, p.stand, qlonglong(p.inPrice), qlonglong(p.outPrice), p.bigo};
}

QString nextCode(const QString &field, int length, DbError *error)
{
    return GetNextCode(QStringLiteral("product"), field, length, QString(), QString(), error);
}

} // namespace

ProductStore::Found ProductStore::search(const QString &adminCode, const QString &name,
                                         const QString &barcode)
{
    Found found;
    found.query =
        kColumns + QStringLiteral("WHERE IFNULL(prod_admincode, '') LIKE ? ESCAPE '\\' "
                                  "AND IFNULL(prod_name, '') LIKE ? ESCAPE '\\' "
                                  "AND IFNULL(prod_barcode, '') LIKE ? ESCAPE '\\' ORDER BY prod_code");
    found.error =
        readRows(found.query, {containsPattern(adminCode), containsPattern(name), containsPattern(barcode)},
                 &found.rows);
    return found;
}

std::optional<ProductStore::Row> ProductStore::product(qlonglong code, DbError *error)
{
    QList<Row> rows;
    const DbError e = readRows(kColumns + QStringLiteral("WHERE prod_code = ?"), {code}, &rows);
    if (error)
        *error = e;
    if (e || rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QString ProductStore::nextAdminCode(DbError *error)
{
    return nextCode(QStringLiteral("prod_admincode"), 10, error);
}

QString ProductStore::nextBarcode(DbError *error)
{
    return nextCode(QStringLiteral("prod_barcode"), 13, error);
}

ProductStore::Change ProductStore::insert(const Product &product)
{
    Change change = changed(
        ExecuteSQL(QStringLiteral("INSERT INTO product (prod_admincode, prod_name, prod_barcode, prod_stand, "
                                  "prod_inprice, prod_outprice, prod_bigo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   fields(product), true));
    if (change.done)
        change.code = GetIdentity();
    return change;
}

ProductStore::Change ProductStore::update(const Product &product)
{
    return changed(
        ExecuteSQL(QStringLiteral("UPDATE product SET prod_admincode = ?, prod_name = ?, prod_barcode = ?, "
                                  "prod_stand = ?, prod_inprice = ?, prod_outprice = ?, prod_bigo = ? "
                                  "WHERE prod_code = ?"),
                   fields(product) << product.code, true));
}

ProductStore::Change ProductStore::remove(qlonglong code)
{
    return changed(ExecuteSQL(QStringLiteral("DELETE FROM product WHERE prod_code = ?"), {code}, true));
}

int ProductStore::countAdminCode(const QString &adminCode, qlonglong excludedCode, DbError *error)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM product WHERE prod_admincode = ?");
    QVariantList params{adminCode};
    if (excludedCode != 0) {
        // The shown product itself is no duplicate of its own code.
        sql += QStringLiteral(" AND prod_code <> ?");
        params << excludedCode;
    }
    DbError e;
    const QVariant count = GetDBValue(sql, params, &e);
    if (error)
        *error = e;
    return e ? -1 : count.toInt();
}
