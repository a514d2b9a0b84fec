#pragma once

#include <QFile>
#include <QString>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

// While it lives, the calling thread reaches files as the unprivileged user nobody when the
// process runs as root (a root's file access ignores a folder's missing write right); as
// anyone else it changes nothing. Other threads keep their own rights. The folders on the way
// to what the thread uses must let others pass (see letOthersPass()).
class UnprivilegedFiles
{
public:
    static constexpr uid_t kUser = 65534;
    static constexpr gid_t kGroup = 65534;

    UnprivilegedFiles()
    {
        if (geteuid() != 0)
            return;
        setfsgid(kGroup);
        setfsuid(kUser); // from 0 to another user: the file capabilities go too
        m_dropped = true;
    }
    ~UnprivilegedFiles()
    {
        if (!m_dropped)
            return;
        setfsuid(0);
        setfsgid(0);
    }
    UnprivilegedFiles(const UnprivilegedFiles &) = delete;
    UnprivilegedFiles &operator=(const UnprivilegedFiles &) = delete;

    // As root, the user that this thread is while one lives; else this process's own.
    static uid_t user() { return geteuid() == 0 ? kUser : geteuid(); }
    // Gives path to that user (as root), so that the thread may write it as its owner.
    static bool own(const QString &path)
    {
        return geteuid() != 0 || ::chown(QFile::encodeName(path).constData(), kUser, kGroup) == 0;
    }
    // Lets every user search (not read or write) the folder at path.
    static bool letOthersPass(const QString &folder)
    {
        struct stat st;
        const QByteArray name = QFile::encodeName(folder);
        return ::stat(name.constData(), &st) == 0 &&
               ::chmod(name.constData(), (st.st_mode & 07777) | 0111) == 0;
    }

private:
    bool m_dropped = false;
};
