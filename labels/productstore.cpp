/*
 * Holds the SQL for the product table, always with ? parameters. search and product read rows
 * through readRows, which fills a Row from kColumns by position. insert, update and remove run
 * ExecuteSQL and turn its result into a Change with changed. countAdminCode and the next-code
 * helpers serve RecSave and RecNew.
 */
#include "productstore.h"

#include "dbconnection.h"
#include "moddb.h"

namespace {

// The trailing blank lets a WHERE clause be added directly. readRows reads the columns by index,
// so their order here must match it.
const QString kColumns =
    QStringLiteral("SELECT prod_code, prod_admincode, prod_name, prod_barcode, prod_stand, "
                   "prod_inprice, prod_outprice, prod_bigo FROM product ");

// A search text matches itself: "%" and "_" are no wildcards here.
QString containsPattern(const QString &text)
{
    // An empty search text gives "%%", which with IFNULL matches every row, even rows where that
    // column is NULL.
    return QLatin1Char('%') + LikeEscaped(text) + QLatin1Char('%');
}

// Reads the records of a query on kColumns into one row, field by field, handing each on.
DbError readRows(const QString &query, const QVariantList &params, const ProductStore::RowReader &read,
                 int *count)
{
    // One Row is reused for every record, so a reader that keeps it must copy it, as product does.
    ProductStore::Row row;
    *count = 0;
    return ForEachRecord(query, params, [&](const DbRecord &record) {
        row.code = record.text(0);
        row.adminCode = record.text(1);
        row.name = record.text(2);
        row.barcode = record.text(3);
        row.stand = record.text(4);
        row.inPrice = record.text(5);
        row.outPrice = record.text(6);
        row.bigo = record.text(7);
        ++*count;
        read(row);
    });
}

ProductStore::Change changed(const SqlResult &result)
{
    ProductStore::Change change;
    // An UPDATE or DELETE that matches no row is reported as not done, even without an error.
    change.done = result.ok && result.rows > 0;
    change.error = result.error;
    return change;
}

QVariantList fields(const ProductStore::Product &p)
{
    // The order matches the ? placeholders of both INSERT and UPDATE. update appends the code for
    // its WHERE clause.
    return {p.adminCode, p.name, p.barcode, p.stand, qlonglong(p.inPrice), qlonglong(p.outPrice), p.bigo};
}

QString nextCode(const QString &field, int length, DbError *error)
{
    return GetNextCode(QStringLiteral("product"), field, length, QString(), QString(), error);
}

} // namespace

ProductStore::Found ProductStore::search(const QString &adminCode, const QString &name,
                                         const QString &barcode, const RowReader &read)
{
    Found found;
    found.query =
        kColumns + QStringLiteral("WHERE IFNULL(prod_admincode, '') LIKE ? ESCAPE '\\' "
                                  "AND IFNULL(prod_name, '') LIKE ? ESCAPE '\\' "
                                  "AND IFNULL(prod_barcode, '') LIKE ? ESCAPE '\\' ORDER BY prod_code");
    found.error =
        readRows(found.query, {containsPattern(adminCode), containsPattern(name), containsPattern(barcode)},
                 read, &found.count);
    return found;
}

std::optional<ProductStore::Row> ProductStore::product(qlonglong code, DbError *error)
{
    std::optional<Row> found;
    int count = 0;
    // If no product has this code, the result is nullopt with no error set.
    const DbError e = readRows(
        kColumns + QStringLiteral("WHERE prod_code = ?"), {code}, [&found](const Row &row) { found = row; },
        &count);
    if (error)
        *error = e;
    if (e)
        return std::nullopt;
    return found;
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
    // The new code is read only after a successful insert. Otherwise it is left unset.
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
    // A code of 0 is a product not yet stored, so nothing is excluded.
    if (excludedCode != 0) {
        // The shown product itself is no duplicate of its own code.
        sql += QStringLiteral(" AND prod_code <> ?");
        params << excludedCode;
    }
    DbError e;
    const QVariant count = GetDBValue(sql, params, &e);
    if (error)
        *error = e;
    // -1 on a failed query, so callers can tell it apart from a count of 0.
    return e ? -1 : count.toInt();
}
