#pragma once

#include <QString>

class TestEnv;

// A test's own main database, made from db/schema.sql and keyed like the shipped one.
namespace TestDb {

inline const QString kPassword = QStringLiteral("qk3914");

// Makes the database file at path; false with the reason in *error when it could not.
bool create(const QString &path, const QString &password = kPassword, QString *error = nullptr);
// Makes <program folder>/DBS/dbMain.mdb of env and gives its path ("" on failure).
QString createShipped(const TestEnv &env, const QString &password = kPassword);
// Spoils the back half of a closed database file as a failing disk would, a byte in every
// 512: its pages no longer pass their check, so a query that reads through the file fails
// part way, after the records of the front half. False when the file cannot be written.
bool damageBackHalf(const QString &path);

} // namespace TestDb
