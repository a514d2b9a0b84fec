#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One running copy per user: a lock file in the settings root. A copy that crashed leaves
// a lock whose process is gone, and that lock is taken over.
class SingleInstance
{
public:
    // True when this process holds the lock at lockFile (taken now or already held); false
    // only when another running process holds it. A lock that cannot be made at all (a
    // folder that cannot be written) does not keep the program from starting.
    bool acquire(const QString &lockFile);
    void release();

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
};
