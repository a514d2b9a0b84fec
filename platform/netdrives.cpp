#include "netdrives.h"

#include <QDir>

namespace {
NetDrives *g_drives = nullptr;

QString norm(const QString &drive)
{
    return drive.left(1).toUpper() + QLatin1Char(':');
}

// Until the network setup brings a real backend, no drive is mapped and none can be.
class NoNetDrives : public NetDrives
{
public:
    bool add(const QString &, const QString &, const QString &, const QString &) override { return false; }
    bool cancel(const QString &) override { return false; }
    bool exists(const QString &) const override { return false; }
    QString mountFolder(const QString &) const override { return QString(); }
    QString driveOf(const QString &) const override { return QString(); }
};
} // namespace

NetDrives *NetDrives::current()
{
    static NoNetDrives none;
    return g_drives ? g_drives : &none;
}

void NetDrives::install(NetDrives *drives)
{
    g_drives = drives;
}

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
    for (auto it = mounted.cbegin(); it != mounted.cend(); ++it) {
        const QString folder = QDir::cleanPath(it.value());
        if (clean == folder || clean.startsWith(folder + QLatin1Char('/')))
            return it.key();
    }
    return QString();
}
