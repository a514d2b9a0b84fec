#pragma once

#include "moddberror.h"

#include <QString>

#include <functional>
#include <optional>

// The product table of the main database as the main window uses it: search, read, the next
// codes, insert, update, the duplicate check of a management code and delete. It works on the
// program's one connection and shows no box; the window says what went wrong.
class ProductStore
{
public:
    // A product as the list shows it: every field as text, Null as "".
    struct Row
    {
        QString code, adminCode, name, barcode, stand, inPrice, outPrice, bigo;
    };

    // What is written by insert and update; code is the key of the product update changes.
    struct Product
    {
        qlonglong code = 0;
        QString adminCode, name, barcode, stand;
        qint64 inPrice = 0, outPrice = 0;
        QString bigo;
    };

    struct Found
    {
        int count = 0; // products handed over
        DbError error; // set when the search failed
        QString query; // the SQL of the search, for the box of a failure
    };
    // Takes one product; the row is only lent for the call.
    using RowReader = std::function<void(const Row &)>;

    struct Change
    {
        bool done = false;  // a record was written or deleted
        DbError error;      // the failure of the command or of its SQL log line (then done may hold)
        qlonglong code = 0; // the key insert gave the new product
    };

    // Products whose management code, name and barcode contain the texts; "%" and "_" match
    // themselves, and an empty text matches a Null field too. Each goes to read as it comes
    // from the database, by code, so that a long list is held once, by its reader. After a
    // failure the products read before it are no result: the reader drops them.
    static Found search(const QString &adminCode, const QString &name, const QString &barcode,
                        const RowReader &read);
    // The product with key code; nothing when there is none or on a failure (in *error).
    static std::optional<Row> product(qlonglong code, DbError *error = nullptr);

    // The next free management code (10 digits) and barcode (13 digits); "" on a failure.
    static QString nextAdminCode(DbError *error);
    static QString nextBarcode(DbError *error);

    static Change insert(const Product &product);
    static Change update(const Product &product);
    static Change remove(qlonglong code);

    // How many products have management code adminCode, the product excludedCode not counted
    // (0: none excluded); -1 on a failure (in *error).
    static int countAdminCode(const QString &adminCode, qlonglong excludedCode, DbError *error);
};
