#pragma once

#include <QString>

// Makes an encrypted database file from a schema text. Used by the build (tools/makedb) for
// the shipped database and by the tests for their own copies.
namespace DbBuilder {

enum class Result
{
    Created,
    AlreadyThere,
    Failed
};

// Builds target from the SQL statements in schemaFile, keyed with password (an empty
// password leaves the file unencrypted). Nothing happens when target exists: a catalogue
// that a user has typed in is never replaced. The file is built under a temporary name
// beside target and renamed when complete, so an interrupted build leaves no half file.
// A target that exists in another case ("dbs/dbmain.mdb") counts as there.
Result build(const QString &schemaFile, const QString &target, const QString &password,
             QString *error = nullptr);

} // namespace DbBuilder
