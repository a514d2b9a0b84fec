#include "atomicfile.h"

#include "fileerror.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks a temporary file as the program's: ".<target name>" + kMarker + six random characters.
constexpr char kMarker[] = ".ondrix-tmp-";
constexpr int kRandomChars = 6;

// The folder part of a path ("." for a bare name, "/" for the root) and its last name.
QByteArray folderOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}
QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The rights a file that replaces target gets: target's mode, owner and group when it is a file
// (the owner and group as far as this process may give them), else those of a new file.
struct Rights
{
    bool replacing = false;
    struct stat old = {};
};

Rights rightsFor(const QByteArray &target)
{
    Rights rights;
    rights.replacing = ::lstat(target.constData(), &rights.old) == 0 && S_ISREG(rights.old.st_mode);
    return rights;
}

// Gives the new file at fd the rights: 0 or the errno. Set-id bits go with an owner or a group
// that could not be given, so that no one's file becomes a program that runs as someone else.
int applyRights(int fd, const Rights &rights)
{
    if (!rights.replacing) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    }
    const struct stat &old = rights.old;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        ::fchown(fd, uid_t(-1), old.st_gid); // a group of ours
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return errno;
    mode_t mode = old.st_mode & 07777;
    if (now.st_uid != old.st_uid)
        mode &= ~mode_t(S_ISUID);
    if (now.st_gid != old.st_gid)
        mode &= ~mode_t(S_ISGID);
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

// A new file beside target under a unique temporary name, locked. With rights, it gets them;
// without, it stays private (as mkstemp makes it). Its descriptor, or -1 with errno set.
int createBeside(const QByteArray &target, QByteArray *temp, const Rights *rights)
{
    const QByteArray pattern = target.left(target.lastIndexOf('/') + 1) + '.' + nameOf(target) + kMarker +
                               QByteArray(kRandomChars, 'X');
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temp = pattern;
        const int fd = ::mkostemp(temp->data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        // A sweep that opened the new file before this lock may have taken its name away; a
        // file system without locks leaves the file unlocked, and sweeps then pass it by.
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat opened, named;
        if (locked == 0 && (::fstat(fd, &opened) != 0 || ::lstat(temp->constData(), &named) != 0 ||
                            !sameFile(opened, named))) {
            ::close(fd);
            continue;
        }
        if (const int error = rights ? applyRights(fd, *rights) : 0) {
            ::unlink(temp->constData());
            ::close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// A file that takes target's place, beside it, with the rights that go with that place.
int createReplacement(const QByteArray &target, QByteArray *temp)
{
    const Rights rights = rightsFor(target);
    return createBeside(target, temp, &rights);
}

void syncFolder(const QByteArray &target)
{
    const int fd = ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Flushes a file that is written and closed; false with *error set when it cannot be.
bool syncFile(const QByteArray &file, int *error)
{
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (!ok)
        *error = errno ? errno : EIO;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Gives a written temporary file (fd, locked) its target's name, or removes it when the write
// failed. Renamed before the lock goes, so that no sweep takes the whole file for a leftover.
bool finish(int fd, const QByteArray &temp, const QByteArray &target, bool ok, int *error)
{
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        *error = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(temp.constData());
    ::close(fd);
    if (ok)
        syncFolder(target);
    return ok;
}

// The target's name of a temporary file name, and what follows the temporary's own name
// (a companion such as "-journal"); false for any other name.
bool parseTemporary(const QString &name, QString *target, qsizetype *tempLength)
{
    if (!name.startsWith(QLatin1Char('.')))
        return false;
    const QLatin1String marker(kMarker);
    for (qsizetype at = name.lastIndexOf(marker); at > 1; at = name.lastIndexOf(marker, at - 1)) {
        const qsizetype random = at + marker.size();
        if (random + kRandomChars > name.size())
            continue;
        bool plain = true;
        for (qsizetype i = random; i < random + kRandomChars; ++i) {
            const char16_t u = name[i].unicode();
            plain = plain && u < 0x80 && QChar(u).isLetterOrNumber();
        }
        if (!plain)
            continue;
        *target = name.mid(1, at - 1);
        *tempLength = random + kRandomChars;
        return true;
    }
    return false;
}

// Removes a temporary file that no write holds. A symlink or anything but a regular file under
// the name is not the program's and stays.
bool removeUnheld(const QByteArray &temp)
{
    const int fd = ::open(temp.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened, named;
    const bool abandoned = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                           ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(temp.constData(), &named) == 0 &&
                           sameFile(opened, named);
    const bool removed = abandoned && ::unlink(temp.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

namespace AtomicFile {

bool write(const QString &path, const QByteArray &bytes, int *errorOut)
{
    int scratch = 0;
    int *error = errorOut ? errorOut : &scratch;
    errno = 0;
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp;
    const int fd = createReplacement(target, &temp);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    const int written = writeAll(fd, bytes.constData(), bytes.size());
    const bool ok = written == 0 && ::fsync(fd) == 0;
    if (!ok)
        *error = written ? written : errno ? errno : EIO;
    return finish(fd, temp, target, ok, error);
}

int writeAll(int fd, const char *data, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n > 0)
            done += n;
        else if (n == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

bool writeThrough(const QString &path, const std::function<bool(const QString &tempPath)> &writeTemp,
                  int *errorOut)
{
    int scratch = 0;
    int *error = errorOut ? errorOut : &scratch;
    *error = 0;
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp;
    // The library opens the file by its name: a file it may not write (a read-only one it
    // replaces) is made writable for it and gets its own mode once written, unless writeTemp
    // gave it another.
    const Rights rights = rightsFor(target);
    Rights whileWritten = rights;
    whileWritten.old.st_mode |= S_IWUSR;
    // Held open, and so locked, while the library writes the same file by its name.
    const int fd = createBeside(target, &temp, &whileWritten);
    struct stat given;
    if (fd < 0 || ::fstat(fd, &given) != 0) {
        *error = errno;
        if (fd >= 0)
            finish(fd, temp, target, false, error);
        return false;
    }
    bool ok = writeTemp(QFile::decodeName(temp)) && syncFile(temp, error);
    struct stat now;
    if (ok && rights.replacing && (rights.old.st_mode & S_IWUSR) == 0 && ::fstat(fd, &now) == 0 &&
        now.st_mode == given.st_mode && ::fchmod(fd, given.st_mode & ~mode_t(S_IWUSR)) != 0) {
        *error = errno;
        ok = false;
    }
    return finish(fd, temp, target, ok, error);
}

QString linkTarget(const QString &path, int *errorOut)
{
    int scratch = 0;
    int *error = errorOut ? errorOut : &scratch;
    *error = 0;
    QByteArray current = QFile::encodeName(path);
    if (!current.startsWith('/'))
        current = QFile::encodeName(QDir::currentPath()) + '/' + current;
    // As many links as the system itself follows in one path.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.constData(), &st) != 0) {
            if (errno == ENOENT)
                return QFile::decodeName(current);
            *error = errno;
            return QString();
        }
        if (!S_ISLNK(st.st_mode))
            return QFile::decodeName(current);
        QByteArray to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.constData(), to.data(), size_t(to.size()));
        if (n < 0 || n >= to.size()) {
            *error = n < 0 ? errno : ENAMETOOLONG;
            return QString();
        }
        to.truncate(n);
        // Relative to the link's own folder; ".." is left to the system, which takes it after
        // the links before it.
        current = to.startsWith('/') ? to : folderOf(current) + '/' + to;
    }
    *error = ELOOP;
    return QString();
}

void removeLeftovers(const QString &folder, const QRegularExpression &targetName)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    QSet<QString> gone;     // temporaries removed now, or no longer there
    QStringList companions; // names that begin with a temporary's name
    for (const QString &name : names) {
        QString target;
        qsizetype tempLength = 0;
        if (!parseTemporary(name, &target, &tempLength))
            continue;
        const QRegularExpressionMatch match = targetName.match(target);
        if (!match.hasMatch() || match.capturedStart() != 0 || match.capturedLength() != target.size())
            continue;
        if (tempLength < name.size())
            companions << name;
        else if (removeUnheld(QFile::encodeName(dir.filePath(name))))
            gone.insert(name);
    }
    for (const QString &name : std::as_const(companions)) {
        QString target;
        qsizetype tempLength = 0;
        parseTemporary(name, &target, &tempLength);
        const QString temp = name.left(tempLength);
        const QByteArray tempPath = QFile::encodeName(dir.filePath(temp));
        struct stat st;
        if (!gone.contains(temp) && (::lstat(tempPath.constData(), &st) == 0 || errno != ENOENT))
            continue; // its temporary is still being written
        const QByteArray companion = QFile::encodeName(dir.filePath(name));
        if (::lstat(companion.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(companion.constData());
    }
}

Temporary::Temporary(const QString &beside)
{
    errno = 0;
    m_fd = createBeside(QFile::encodeName(beside), &m_path, nullptr);
    m_error = m_fd < 0 ? (errno ? errno : EIO) : 0;
}

Temporary::~Temporary()
{
    if (m_fd < 0)
        return;
    ::unlink(m_path.constData());
    ::close(m_fd);
}

QString Temporary::path() const
{
    return m_fd < 0 ? QString() : QFile::decodeName(m_path);
}

bool readExisting(const QString &path, QByteArray *bytes, QString *why)
{
    bytes->clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0) {
        if (errno == ENOENT)
            return true;
        *why = FileErrorText(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *why = S_ISDIR(st.st_mode) ? FileErrorText(EISDIR) : QStringLiteral("일반 파일이 아닙니다");
        return false;
    }
    // O_NONBLOCK: should a FIFO take the name between the check and the open, the open
    // does not wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *why = FileErrorText(errno);
        return false;
    }
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok)
        *why = QStringLiteral("일반 파일이 아닙니다");
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *why = FileErrorText(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            bytes->append(buffer, n);
        }
    }
    ::close(fd);
    if (!ok)
        bytes->clear();
    return ok;
}

} // namespace AtomicFile
