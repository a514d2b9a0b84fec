#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace AtomicFile {

// Replaces the file at path with bytes: a temporary file beside it, every byte written and
// checked, fsync, rename, then fsync of the folder so that a power cut leaves the old file or
// the new one. A full disk leaves the old file whole and no temporary file behind; a killed
// write can leave one, which removeLeftovers() clears. On failure *error (when given) holds
// the errno.
bool write(const QString &path, const QByteArray &bytes, int *error = nullptr);

// For a file that a library writes by name: reserves a temporary name beside path, lets
// writeTemp fill it, then flushes it, renames it over path (an existing file is replaced) and
// flushes the folder, as write() does. When writeTemp returns false or the flush or rename
// fails, the temporary file goes and path stays as it was. *error (when given) holds the errno
// of a failed reservation, flush or rename, 0 otherwise.
bool writeThrough(const QString &path, const std::function<bool(const QString &tempPath)> &writeTemp,
                  int *error = nullptr);

// Removes the temporary files that killed writes of path left behind (path + ".XXXXXX"). Only
// call it while holding the lock that keeps other writers of path out.
void removeLeftovers(const QString &path);

// Reads the whole file at path into *bytes. A missing file reads as empty and is no error.
// False, with the reason in *why, when something exists under the name that cannot be read as
// a file (no read right, an I/O error, a folder, a FIFO or device): its bytes are unknown, so
// the caller must not write over it.
bool readExisting(const QString &path, QByteArray *bytes, QString *why);

} // namespace AtomicFile
