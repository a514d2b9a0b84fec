#pragma once

#include <QByteArray>
#include <QString>

// Mount tests run as root in a mount namespace of their own, so no mount they make outlives
// the test process, whatever becomes of it. Call enter() first thing in main(), before any
// thread starts (a later thread would share the new namespace only if made after it).
namespace PrivateMounts {

// True when this process now has its own mount namespace (root only).
bool enter();
bool active();
// Mounts a small tmpfs at folder whose source reads like a share ("//127.0.0.1/Ondrix"),
// so the mount table lists it the way it lists a CIFS mount. False with the reason in *why.
bool mountFakeShare(const QString &source, const QString &folder, QString *why = nullptr);
// Mounts a tmpfs of the given size at folder: a disk that fills up for real (ENOSPC).
bool mountSmallDisk(const QString &folder, qint64 bytes, QString *why = nullptr);
bool unmount(const QString &folder);

// A network namespace of its own with only a loopback (root only): a server the test starts
// takes its ports there and nothing can leave the machine. Call before any thread starts.
bool enterPrivateNetwork();

} // namespace PrivateMounts
