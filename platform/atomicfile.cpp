#include "atomicfile.h"

#include <QFile>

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
    bool ok = writeTemp(QFile::decodeName(temp));
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        *error = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(temp.constData());
    return ok;
}

} // namespace AtomicFile
