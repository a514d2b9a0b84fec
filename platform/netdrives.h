#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Network drives ("H:" mapped to a server share), as the settings name them. On Linux a drive name
// stands for a mount folder; this interface maps between the two and adds or removes a
// mapping. The program uses NetDrives::current(); FakeNetDrives serves tests (the real
// backend comes with the network setup window).
class NetDrives
{
public:
    virtual ~NetDrives() = default;
    static NetDrives *current();
    static void install(NetDrives *drives); // not owned; nullptr puts the default back

    // Maps networkPath to drive ("H:"); false when the system refused.
    virtual bool add(const QString &drive, const QString &networkPath, const QString &password,
                     const QString &user) = 0;
    virtual bool cancel(const QString &drive) = 0;
    // True when the drive has a root folder (something is mounted there).
    virtual bool exists(const QString &drive) const = 0;
    // The folder that stands for the drive, "" when none.
    virtual QString mountFolder(const QString &drive) const = 0;
    // The drive whose mount folder holds path, "" when none.
    virtual QString driveOf(const QString &path) const = 0;
};

// In memory: drives map to folders set by the test; add() succeeds when the network path
// is one the test declared reachable.
class FakeNetDrives : public NetDrives
{
public:
    QMap<QString, QString> reachable;   // network path -> folder it mounts as
    QMap<QString, QString> mounted;     // drive ("H:") -> folder
    QMap<QString, QString> mountedPath; // drive -> network path
    QStringList calls;                  // "add H: \\srv\share", "cancel H:"

    bool add(const QString &drive, const QString &networkPath, const QString &password,
             const QString &user) override;
    bool cancel(const QString &drive) override;
    bool exists(const QString &drive) const override;
    QString mountFolder(const QString &drive) const override;
    QString driveOf(const QString &path) const override;
};
