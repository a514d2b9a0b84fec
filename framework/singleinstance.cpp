#include "singleinstance.h"

#include "atomicfile.h"
#include "fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// QLockFile names no errno; a small write of our own beside the lock finds the real reason.
QString whyNoLock(const QString &lockFile, QLockFile::LockError error)
{
    const QString folder = QFileInfo(lockFile).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("폴더를 만들 수 없습니다");
    int code = 0;
    const QString probe = lockFile + QStringLiteral(".probe");
    if (!AtomicFile::write(probe, QByteArrayLiteral("0"), &code))
        return FileErrorText(code);
    QFile::remove(probe);
    return error == QLockFile::PermissionError ? QStringLiteral("쓰기 권한이 없습니다")
                                               : QStringLiteral("잠금 파일을 쓸 수 없습니다");
}

} // namespace

SingleInstance::Result SingleInstance::acquire(const QString &lockFile)
{
    m_error.clear();
    if (m_lock && m_path == lockFile)
        return Result::Acquired;
    release();
    QDir().mkpath(QFileInfo(lockFile).absolutePath());
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Only a lock whose process is gone is stale. By default Qt also takes over a lock older
    // than 30 seconds where the file system has no native locks (a network home folder),
    // which would let a second copy start beside a long-running one.
    lock->setStaleLockTime(0);
    bool taken = lock->tryLock(0);
    if (!taken && lock->error() != QLockFile::LockFailedError) {
        m_error = QStringLiteral("실행 잠금 파일을 만들 수 없어 프로그램을 시작할 수 없습니다.\r\n%1\r\n%2")
                      .arg(QDir::toNativeSeparators(QFileInfo(lockFile).absolutePath()),
                           whyNoLock(lockFile, lock->error()));
        return Result::Failed;
    }
    if (!taken) {
        // A lock file that names no owner (a power cut before its contents reached the disk)
        // is never stale to Qt and would lock the program out for good. Removing it fails
        // while a running copy holds it.
        qint64 pid = 0;
        QString host, app;
        taken = !lock->getLockInfo(&pid, &host, &app) && lock->removeStaleLockFile() && lock->tryLock(0);
    }
    if (!taken)
        return Result::AlreadyRunning;
    m_lock = std::move(lock);
    m_path = lockFile;
    return Result::Acquired;
}

void SingleInstance::release()
{
    m_lock.reset();
    m_path.clear();
}
