#include "singleinstance.h"

#include <QDir>
#include <QFileInfo>

bool SingleInstance::acquire(const QString &lockFile)
{
    if (m_lock && m_path == lockFile)
        return true;
    release();
    QDir().mkpath(QFileInfo(lockFile).absolutePath());
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Only a lock whose process is gone is stale. By default Qt also takes over a lock older
    // than 30 seconds where the file system has no native locks (a network home folder),
    // which would let a second copy start beside a long-running one.
    lock->setStaleLockTime(0);
    bool taken = lock->tryLock(0);
    if (!taken && lock->error() != QLockFile::LockFailedError)
        return true;
    if (!taken) {
        // A lock file that names no owner (a power cut before its contents reached the disk)
        // is never stale to Qt and would lock the program out for good. Removing it fails
        // while a running copy holds it.
        qint64 pid = 0;
        QString host, app;
        taken = !lock->getLockInfo(&pid, &host, &app) && lock->removeStaleLockFile() && lock->tryLock(0);
    }
    if (!taken)
        return false;
    m_lock = std::move(lock);
    m_path = lockFile;
    return true;
}

void SingleInstance::release()
{
    m_lock.reset();
    m_path.clear();
}
