/*
 * Maps drive letters onto symlinks named drives/<letter> in the program folder that point at the
 * folder where an SMB share is mounted. SystemNetDrives reads the mount table
 * (/proc/self/mountinfo) to find that folder, falling back to an fstab entry that it mounts first,
 * and reads the same table to turn a local path back into a share path. SharePath::parse is the
 * one gate for share names in both directions; anything it rejects counts as no share.
 * FakeNetDrives keeps the same mappings in maps and logs each add and cancel for tests to inspect.
 */
#include "netdrives.h"

#include "programfolder.h"
#include "uiseam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The installed NetDrives, not owned; while null, current() hands out its own SystemNetDrives.
NetDrives *g_drives = nullptr;

// First character upper-cased plus a colon, with no check that it is a letter: "h:" and "hq" both
// give "H:".
QString norm(const QString &drive)
{
    return drive.left(1).toUpper() + QLatin1Char(':');
}

// Undoes the octal escapes of the mount table and fstab ("\040" is a blank).
QString unescapeMountField(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Only a backslash followed by three octal digits, the first 0..3 so the value fits a
        // byte, is an escape; the bound check makes sure all three exist, and any other backslash
        // is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
            field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            // "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
            out += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return QString::fromUtf8(out);
}

// One mount line: the source as the table writes it (a share such as "//srv/share") and the folder
// it is mounted on.
struct MountEntry
{
    QString source;
    QString mountPoint;
};

// Source and mount point of every line of /proc/self/mountinfo.
QList<MountEntry> readMountInfo(const QString &path)
{
    QList<MountEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const qsizetype dash = fields.indexOf("-");
        // The optional fields vary in number, so the source is found from the "-" separator: six
        // fixed fields must come before it and the type and source after it; a line that fails
        // either is skipped.
        if (dash < 6 || dash + 2 >= fields.size())
            continue;
        entries.append({unescapeMountField(fields[dash + 2]), unescapeMountField(fields[4])});
    }
    return entries;
}

QList<MountEntry> readFstab(const QString &path)
{
    QList<MountEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        // simplified() folds runs of blanks and tabs into one space so that split(' ') yields the
        // fields; empty and comment lines are skipped.
        const QByteArray line = raw.simplified();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        entries.append({unescapeMountField(fields[0]), unescapeMountField(fields[1])});
    }
    return entries;
}

QString drivesFolder()
{
    return ProgramFolder::path() + QStringLiteral("/drives");
}

// "h:" gives <program folder>/drives/H; a name that is no drive gives "".
QString linkPath(const QString &drive)
{
    const QString d = NormalizedDrive(drive);
    return d.isEmpty() ? QString() : drivesFolder() + QLatin1Char('/') + d.left(1);
}

// A path lies under a folder when it equals it or continues after a slash, so "/mnt/ab" is not
// under "/mnt/a"; under "/" every absolute path lies.
bool underFolder(const QString &path, const QString &folder)
{
    return path == folder ||
           path.startsWith(folder == QLatin1String("/") ? folder : folder + QLatin1Char('/'));
}

} // namespace

// The default object is made on the first call and lives to the end of the program.
NetDrives *NetDrives::current()
{
    static SystemNetDrives system;
    return g_drives ? g_drives : &system;
}

void NetDrives::install(NetDrives *drives)
{
    g_drives = drives;
}

QString NormalizedDrive(const QString &text)
{
    if (text.size() != 2 || text[1] != QLatin1Char(':'))
        return QString();
    const QChar letter = text[0].toUpper();
    // The range check after toUpper() rejects digits, punctuation and letters outside A..Z.
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        return QString();
    return letter + QStringLiteral(":");
}

// Any other prefix, fewer than two parts, or a "." or ".." part or a control character anywhere
// gives a default SharePath, whose isValid() is false. Backslashes become slashes and empty parts
// drop out, so "\\srv\\share\" parses like "//srv/share".
SharePath SharePath::parse(const QString &text)
{
    QString rest = text.trimmed();
    if (rest.startsWith(QLatin1String("smb://"), Qt::CaseInsensitive))
        rest = rest.mid(6);
    else if (rest.startsWith(QLatin1String("\\\\")) || rest.startsWith(QLatin1String("//")))
        rest = rest.mid(2);
    else
        return SharePath();
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return SharePath();
    for (const QString &part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return SharePath();
        for (const QChar c : part) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                return SharePath();
        }
    }
    SharePath share;
    share.server = parts[0];
    share.share = parts[1];
    share.sub = parts.mid(2).join(QLatin1Char('/'));
    return share;
}

// Both sides must be valid; sub plays no part.
bool SharePath::sameShare(const SharePath &other) const
{
    return isValid() && other.isValid() && server.compare(other.server, Qt::CaseInsensitive) == 0 &&
           share.compare(other.share, Qt::CaseInsensitive) == 0;
}

// Only a mount of a whole share (no sub) matches, and the first such line in table order wins.
QString SystemNetDrives::mountedAt(const SharePath &share) const
{
    for (const MountEntry &entry : readMountInfo(mountInfoPath)) {
        const SharePath source = SharePath::parse(entry.source);
        if (source.sub.isEmpty() && source.sameShare(share))
            return entry.mountPoint;
    }
    return QString();
}

QString SystemNetDrives::fstabEntryFor(const SharePath &share) const
{
    for (const MountEntry &entry : readFstab(fstabPath)) {
        const SharePath source = SharePath::parse(entry.source);
        // The mount point must also be absolute, since add() hands it to mount as its argument.
        if (source.sub.isEmpty() && source.sameShare(share) && entry.mountPoint.startsWith(QLatin1Char('/')))
            return entry.mountPoint;
    }
    return QString();
}

// Of the share mounts whose folder holds path, the longest mount point wins, so a nested mount
// beats its parent; the part of path below it joins the share's own sub. A share "//srv/data/x"
// mounted at "/mnt/d" and path "/mnt/d/a/b" give "\\srv\data\x\a\b".
QString SystemNetDrives::sharePathOf(const QString &path) const
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString best;
    SharePath bestShare;
    for (const MountEntry &entry : readMountInfo(mountInfoPath)) {
        const SharePath source = SharePath::parse(entry.source);
        if (!source.isValid() || !underFolder(clean, entry.mountPoint) ||
            entry.mountPoint.size() <= best.size())
            continue;
        best = entry.mountPoint;
        bestShare = source;
    }
    if (best.isEmpty())
        return QString();
    QString out = QStringLiteral("\\\\") + bestShare.server + QLatin1Char('\\') + bestShare.share;
    QString sub = bestShare.sub;
    // Strips the mount point and the slash after it: "/mnt/d" (6 characters) and "/mnt/d/a/b" give
    // "/a/b", then "a/b"; under "/" there is no slash to skip.
    const QString below = clean.mid(best.size()).mid(best == QLatin1String("/") ? 0 : 1);
    if (!below.isEmpty())
        sub = sub.isEmpty() ? below : sub + QLatin1Char('/') + below;
    if (!sub.isEmpty())
        out += QLatin1Char('\\') + QString(sub).replace(QLatin1Char('/'), QLatin1Char('\\'));
    return out;
}

// Password and user are ignored. Fails at once for a bad drive name, a text that is no share, or a
// drive already taken, even by a dangling link.
bool SystemNetDrives::add(const QString &drive, const QString &networkPath, const QString &, const QString &)
{
    const QString link = linkPath(drive);
    const SharePath share = SharePath::parse(networkPath);
    if (link.isEmpty() || !share.isValid() || exists(drive))
        return false;
    QString target = mountedAt(share);
    // Not mounted yet: mount the fstab entry and wait for it; only a started run with exit code 0
    // counts, and the table is read again because mount does not say where the share landed.
    if (target.isEmpty()) {
        const QString point = fstabEntryFor(share);
        if (point.isEmpty())
            return false;
        ProcessRequest mount;
        mount.program = QStringLiteral("/usr/bin/mount");
        mount.arguments = {point};
        mount.wait = true;
        mount.hidden = true;
        const ProcessResult run = UiSeam::current()->startProcess(mount);
        if (!run.started || run.exitCode != 0)
            return false;
        target = mountedAt(share);
        if (target.isEmpty())
            return false;
    }
    // A share path with a sub makes the link point at that folder inside the mounted share.
    if (!share.sub.isEmpty())
        target += QLatin1Char('/') + share.sub;
    if (!QDir().mkpath(drivesFolder()))
        return false;
    // Creates the symlink link -> target; it fails when something already stands under the link's
    // name.
    return QFile::link(target, link);
}

// Removes only a symlink, so a real file or folder under the name stays; the share itself stays
// mounted.
bool SystemNetDrives::cancel(const QString &drive)
{
    const QString link = linkPath(drive);
    if (link.isEmpty() || !QFileInfo(link).isSymLink())
        return false;
    return QFile::remove(link);
}

bool SystemNetDrives::exists(const QString &drive) const
{
    const QString link = linkPath(drive);
    if (link.isEmpty())
        return false;
    const QFileInfo info(link);
    // isSymLink() also catches a link whose target is gone, for which exists() reports false.
    return info.isSymLink() || info.exists();
}

QString SystemNetDrives::mountFolder(const QString &drive) const
{
    // The link's path, whether or not a link stands there.
    return linkPath(drive);
}

QString SystemNetDrives::driveOf(const QString &path) const
{
    const QString clean = QDir::cleanPath(path);
    const QString folder = drivesFolder();
    // Paths are compared as written, without resolving links: a path reached through the real
    // mount folder gives "". "<folder>/h/x" gives "H:".
    if (!clean.startsWith(folder + QLatin1Char('/')))
        return QString();
    const QString letter = clean.mid(folder.size() + 1).section(QLatin1Char('/'), 0, 0);
    return NormalizedDrive(letter + QLatin1Char(':'));
}

// The call is logged before the checks, so refused adds show in calls too. It succeeds only when
// networkPath is a key of reachable, compared exactly, and the drive is not yet mounted.
bool FakeNetDrives::add(const QString &drive, const QString &networkPath, const QString &, const QString &)
{
    const QString d = norm(drive);
    calls.append(QStringLiteral("add %1 %2").arg(d, networkPath));
    if (!reachable.contains(networkPath) || mounted.contains(d))
        return false;
    mounted.insert(d, reachable.value(networkPath));
    mountedPath.insert(d, networkPath);
    return true;
}

bool FakeNetDrives::cancel(const QString &drive)
{
    const QString d = norm(drive);
    calls.append(QStringLiteral("cancel %1").arg(d));
    mountedPath.remove(d);
    // The call is always logged; true only when the drive was mounted.
    return mounted.remove(d) > 0;
}

bool FakeNetDrives::exists(const QString &drive) const
{
    return mounted.contains(norm(drive));
}

QString FakeNetDrives::mountFolder(const QString &drive) const
{
    return mounted.value(norm(drive));
}

QString FakeNetDrives::driveOf(const QString &path) const
{
    const QString clean = QDir::cleanPath(path);
    // QMap iterates in key order, so when folders nest the alphabetically first drive that holds
    // path wins.
    for (auto it = mounted.cbegin(); it != mounted.cend(); ++it) {
        const QString folder = QDir::cleanPath(it.value());
        if (clean == folder || clean.startsWith(folder + QLatin1Char('/')))
            return it.key();
    }
    return QString();
}
