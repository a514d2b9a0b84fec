#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QRegularExpression;

namespace AtomicFile {

// Every write goes through a temporary file beside its target, named ".<name>.ondrix-tmp-XXXXXX":
// hidden and marked as the program's own, so that no file of the user's is ever taken for one.
// The writer holds an exclusive flock on it until it has its name; removeLeftovers() takes
// only the ones no writer holds.

// A file that replaces another takes its mode, and its owner and group as far as this process
// may give them (set-id bits only with them); a file new under its name gets 0666 & ~umask.

// Replaces the file at path with bytes: a temporary file beside it, every byte written and
// checked, fsync, rename, then fsync of the folder so that a power cut leaves the old file or
// the new one. A full disk leaves the old file whole and no temporary file behind; a killed
// write can leave one, which removeLeftovers() clears. A symlink at path is replaced, not
// followed (see linkTarget()). On failure *error (when given) holds the errno.
bool write(const QString &path, const QByteArray &bytes, int *error = nullptr);

// Writes all size bytes of data to the descriptor fd, again after a signal: 0, else the errno
// of the write that failed (EIO for one that took nothing).
int writeAll(int fd, const char *data, qint64 size);

// For a file that a library writes by name: reserves a temporary name beside path, lets
// writeTemp fill it, then flushes it, renames it over path (an existing file is replaced) and
// flushes the folder, as write() does. When writeTemp returns false or the flush or rename
// fails, the temporary file goes and path stays as it was. *error (when given) holds the errno
// of a failed reservation, flush or rename, 0 otherwise. The temporary has path's rights (see
// above), its owner's write right added while writeTemp runs; a mode that writeTemp gives it
// stays.
bool writeThrough(const QString &path, const std::function<bool(const QString &tempPath)> &writeTemp,
                  int *error = nullptr);

// Where a write meant for path should land to keep a symlink at path: the end of its chain of
// links (made absolute), or path itself when it is no link. A link to nothing gives the name
// it points at. "" with *error (when given) set when the chain cannot be read or loops.
QString linkTarget(const QString &path, int *error = nullptr);

// Removes from folder the temporary files (and what a library made beside them under the
// temporary's name, such as a journal) that killed writes left, for targets whose whole file
// name matches targetName. A temporary that a write still holds stays, and so does every
// other file. Call it under the lock, if any, that keeps other writers of those targets out.
void removeLeftovers(const QString &folder, const QRegularExpression &targetName);

// A private temporary file of the program's own beside path (marked and locked as above), for a
// document made elsewhere than where it goes; removed when this goes. removeLeftovers() with
// path's name takes one that a killed program left.
class Temporary
{
public:
    explicit Temporary(const QString &beside);
    ~Temporary();
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;
    bool isOpen() const { return m_fd >= 0; }
    // The errno when it could not be made, else 0.
    int error() const { return m_error; }
    QString path() const;

private:
    int m_fd = -1;
    int m_error = 0;
    QByteArray m_path;
};

// Reads the whole file at path into *bytes. A missing file reads as empty and is no error.
// False, with the reason in *why, when something exists under the name that cannot be read as
// a file (no read right, an I/O error, a folder, a FIFO or device): its bytes are unknown, so
// the caller must not write over it.
bool readExisting(const QString &path, QByteArray *bytes, QString *why);

} // namespace AtomicFile
