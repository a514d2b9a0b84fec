#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One running copy per user: a lock file in the settings root. A copy that crashed leaves
// a lock whose process is gone, and that lock is taken over.
class SingleInstance
{
public:
    enum class Result
    {
        Acquired,       // this process holds the lock (taken now or already held)
        AlreadyRunning, // another running process holds it
        Failed,         // the lock could not be made at all; errorText() says why
    };

    // A lock that cannot be made (a full or read-only folder) is no proof that no other copy
    // runs, so it is never taken as "acquired".
    Result acquire(const QString &lockFile);
    void release();

    // Why the last acquire failed, in words for a message box.
    QString errorText() const { return m_error; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    QString m_error;
};
