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
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        m_path = lockFile;
        return true;
    }
    return lock->error() != QLockFile::LockFailedError;
}

void SingleInstance::release()
{
    m_lock.reset();
    m_path.clear();
}
