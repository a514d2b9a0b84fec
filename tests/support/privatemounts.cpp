/*
 * Gives the test process its own mount and network namespaces and mounts tmpfs disks inside them.
 * enter must succeed before any mount, since mountTmpfs checks the flag it sets;
 * enterPrivateNetwork sets no shared state.
 */
#include "privatemounts.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
// Set only once enter has unshared and made the root private; mountTmpfs refuses to mount while it
// is false.
bool g_active = false;
}

bool PrivateMounts::enter()
{
    // A second call keeps the namespace already made instead of unsharing again.
    if (g_active)
        return true;
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0)
        return false;
    // Nothing mounted here may travel back to the parent namespace.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    g_active = true;
    return true;
}

bool PrivateMounts::active()
{
    return g_active;
}

namespace {

bool mountTmpfs(const QString &source, const QString &folder, const QByteArray &options, QString *why)
{
    if (!g_active) {
        if (why)
            *why = QStringLiteral("no private mount namespace (not root?)");
        return false;
    }
    QDir().mkpath(folder);
    if (mount(QFile::encodeName(source).constData(), QFile::encodeName(folder).constData(), "tmpfs", 0,
              options.constData()) != 0) {
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

bool PrivateMounts::mountFakeShare(const QString &source, const QString &folder, QString *why)
{
    return mountTmpfs(source, folder, "size=64m", why);
}

bool PrivateMounts::mountSmallDisk(const QString &folder, qint64 bytes, QString *why)
{
    // For 65536 bytes the options read "size=65536", which caps the tmpfs at that size.
    return mountTmpfs(QStringLiteral("none"), folder, "size=" + QByteArray::number(bytes), why);
}

bool PrivateMounts::unmount(const QString &folder)
{
    // MNT_DETACH takes the mount away even while files on it are still open.
    return umount2(QFile::encodeName(folder).constData(), MNT_DETACH) == 0;
}

bool PrivateMounts::enterPrivateNetwork()
{
    if (geteuid() != 0 || unshare(CLONE_NEWNET) != 0)
        return false;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // Loopback starts down in a new network namespace; its flags are read first so that setting
    // them keeps the others.
    bool up = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP | IFF_RUNNING;
    up = up && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    close(fd);
    return up;
}
