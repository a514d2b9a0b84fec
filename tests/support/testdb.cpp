/*
 * Builds a test's main database from the source tree's schema through DbBuilder and can spoil such
 * a file afterwards. create refuses any existing path, and createShipped puts the file at the main
 * database's place inside a TestEnv's program folder, warning and giving "" when creation fails.
 */
#include "testdb.h"

#include "dbbuilder.h"
#include "testenv.h"

#include <QFile>

namespace TestDb {

bool create(const QString &path, const QString &password, QString *error)
{
    // A file already at path is never handed to DbBuilder, so an existing database cannot be
    // rebuilt or replaced here.
    if (QFile::exists(path)) {
        if (error)
            *error = QStringLiteral("%1 exists already").arg(path);
        return false;
    }
    const QString schema = TestEnv::sourceDir() + QStringLiteral("/db/schema.sql");
    // Only Result::Created counts; every other result of build gives false.
    return DbBuilder::build(schema, path, password, error) == DbBuilder::Result::Created;
}

QString createShipped(const TestEnv &env, const QString &password)
{
    const QString path = env.path(QStringLiteral("DBS/dbMain.mdb"));
    QString error;
    if (!create(path, password, &error)) {
        qWarning("TestDb: %s", qPrintable(error));
        return QString();
    }
    return path;
}

bool damageBackHalf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    // Starting 100 bytes past the middle, every 512th byte is inverted: a 10000-byte file has
    // bytes 5100, 5612, … 9708 flipped, ten in all. A file of 200 bytes or fewer is left as it is,
    // and true is still returned.
    for (qint64 at = size / 2 + 100; at < size; at += 512) {
        char byte = 0;
        // getChar moved the position one byte on, so the second seek puts the write back on the
        // byte just read.
        if (!file.seek(at) || !file.getChar(&byte) || !file.seek(at) || !file.putChar(char(~byte)))
            return false;
    }
    return file.flush();
}

} // namespace TestDb
