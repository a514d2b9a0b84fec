/*
 * Finds the program folder and builds paths inside it. path() takes $ONDRIX_HOME when it is set
 * and otherwise the executable's folder, and join() appends a relative path to it. Relative paths
 * may use "/" or "\" and lose their empty parts, so "\DBS\\x.mdb" and "DBS/x.mdb" both give
 * "DBS/x.mdb". findCaseInsensitive matches such a path against the disk one part at a time, and
 * ensureWritableFolder tests a folder by creating it and then a file in it.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace ProgramFolder {

QString executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without a QCoreApplication the /proc/self/exe link is resolved, and section(..., 0, -2)
    // drops the last part, so "/opt/o/Ondrix" gives "/opt/o".
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString executableName()
{
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).fileName();
}

QString path()
{
    const QByteArray env = qgetenv("ONDRIX_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    return executableDir();
}

static QStringList parts(const QString &relative)
{
    QString r = relative;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes become slashes first so both separators split alike; SkipEmptyParts drops the
    // empty parts that doubled, leading or trailing separators leave.
    return r.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString join(const QString &relative)
{
    const QStringList p = parts(relative);
    // An empty or separator-only relative path gives the program folder itself, with no trailing
    // "/".
    return p.isEmpty() ? path() : path() + QLatin1Char('/') + p.join(QLatin1Char('/'));
}

QString findCaseInsensitive(const QString &base, const QString &relative)
{
    QString current = base;
    for (const QString &part : parts(relative)) {
        QString next = current + QLatin1Char('/') + part;
        // Only a part missing as written is looked up by case, and the first entry that matches is
        // taken; when none matches, the part stays as written and the walk goes on with it.
        if (!QFileInfo::exists(next)) {
            const QStringList entries =
                QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = current + QLatin1Char('/') + entry;
                    break;
                }
            }
        }
        current = next;
    }
    return current;
}

bool ensureWritableFolder(const QString &folder, QString *why)
{
    if (!QDir().mkpath(folder)) {
        if (why)
            *why = QStringLiteral("폴더를 만들 수 없습니다: %1\n프로그램 폴더에 쓸 수 있는지 확인하세요.")
                       .arg(folder);
        return false;
    }
    // mkpath also succeeds on an existing folder that cannot be written, so a temporary file is
    // opened in it as a probe; QTemporaryFile removes it when probe goes out of scope.
    QTemporaryFile probe(folder + QStringLiteral("/.write-test-XXXXXX"));
    if (!probe.open()) {
        if (why)
            *why = QStringLiteral("폴더에 쓸 수 없습니다: %1\n프로그램 폴더에 쓸 수 있는지 확인하세요.")
                       .arg(folder);
        return false;
    }
    return true;
}

} // namespace ProgramFolder
