#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Network drives ("H:" mapped to a server share), as the settings name them. On Linux a drive name stands for
// a folder; this interface maps between the two and adds or removes a mapping. The program uses
// NetDrives::current() (SystemNetDrives unless a test installed another); FakeNetDrives serves tests that
// need no real mount.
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
    // True when the drive is taken (something is mapped there, reachable or not).
    virtual bool exists(const QString &drive) const = 0;
    // The folder that stands for the drive, "" when none.
    virtual QString mountFolder(const QString &drive) const = 0;
    // The drive whose mount folder holds path, "" when none.
    virtual QString driveOf(const QString &path) const = 0;
    // The share path ("\\server\share\sub") of a folder on a mounted share, "" when the
    // folder is on none.
    virtual QString sharePathOf(const QString &path) const
    {
        Q_UNUSED(path);
        return QString();
    }
};

// A share path split into its parts: "\\srv\share\sub", "//srv/share/sub" and
// "smb://srv/share/sub" (any letter case) all give server "srv", share "share", sub "sub".
struct SharePath
{
    QString server;
    QString share;
    QString sub; // "" or folders joined by "/", never "." or ".."
    bool isValid() const { return !server.isEmpty() && !share.isEmpty(); }
    // Same server and share, without regard to case (as SMB compares them).
    bool sameShare(const SharePath &other) const;
    static SharePath parse(const QString &text);
};

// The drive name for text: "h:" and "H:" give "H:"; anything but a letter and a colon gives "".
QString NormalizedDrive(const QString &text);

// The system's own mounts. Mounting a share is the system's job (a CIFS entry in /etc/fstab);
// a drive is the link drives/<letter> in the program folder that points at the folder
// where the share is mounted. add() finds that folder in the mount table; when only fstab
// lists the share, it runs "/usr/bin/mount <folder>" first. No password goes anywhere.
class SystemNetDrives : public NetDrives
{
public:
    QString mountInfoPath = QStringLiteral("/proc/self/mountinfo");
    QString fstabPath = QStringLiteral("/etc/fstab");

    bool add(const QString &drive, const QString &networkPath, const QString &password,
             const QString &user) override;
    bool cancel(const QString &drive) override;
    bool exists(const QString &drive) const override;
    // drives/<letter> in the program folder, linked or not.
    QString mountFolder(const QString &drive) const override;
    QString driveOf(const QString &path) const override;

    // Where the share is mounted now, "" when it is not.
    QString mountedAt(const SharePath &share) const;
    // The fstab mount point listed for the share, "" when none.
    QString fstabEntryFor(const SharePath &share) const;
    QString sharePathOf(const QString &path) const override;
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
