#include "atomicfile.h"

#include "fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new file beside target under a unique name, with the permissions a new file gets (mkstemp
// makes it private). Its descriptor, or -1 with errno set.
int createBeside(const QByteArray &target, QByteArray *temp)
{
    *temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp->data());
    if (fd < 0)
        return -1;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp->constData());
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

namespace AtomicFile {

namespace {

// The characters mkstemp puts in place of "XXXXXX".
bool isTempSuffix(const QString &suffix)
{
    if (suffix.size() != 6)
        return false;
    for (const QChar c : suffix) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80))
            return false;
    }
    return true;
}

void syncFolder(const QByteArray &target)
{
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

} // namespace

bool write(const QString &path, const QByteArray &bytes, int *errorOut)
{
    int scratch = 0;
    int *error = errorOut ? errorOut : &scratch;
    errno = 0;
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp;
    const int fd = createBeside(target, &temp);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    bool ok = true;
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= n;
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok)
        *error = errno ? errno : EIO;
    if (::close(fd) != 0 && ok) {
        *error = errno;
        ok = false;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        *error = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(temp.constData());
    else
        syncFolder(target);
    return ok;
}

void removeLeftovers(const QString &path)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1Char('.');
    QDir folder = info.absoluteDir();
    const QStringList names =
        folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (isTempSuffix(name.mid(prefix.size())))
            folder.remove(name);
    }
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

bool writeThrough(const QString &path, const std::function<bool(const QString &tempPath)> &writeTemp,
                  int *errorOut)
{
    int scratch = 0;
    int *error = errorOut ? errorOut : &scratch;
    *error = 0;
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp;
    const int fd = createBeside(target, &temp);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    ::close(fd);
    bool ok = writeTemp(QFile::decodeName(temp)) && syncFile(temp, error);
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        *error = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(temp.constData());
    else
        syncFolder(target);
    return ok;
}

} // namespace AtomicFile
