#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace AtomicFile {

// Replaces the file at path with bytes: a temporary file beside it, every byte written and
// checked, fsync, then rename. A full disk or a crash leaves the old file whole and no
// temporary file behind. On failure *error (when given) holds the errno.
bool write(const QString &path, const QByteArray &bytes, int *error = nullptr);

// For a file that a library writes by name: reserves a temporary name beside path, lets
// writeTemp fill it, then renames it over path (an existing file is replaced). When writeTemp
// returns false or the rename fails, the temporary file goes and path stays as it was.
// *error (when given) holds the errno of a failed reservation or rename, 0 otherwise.
bool writeThrough(const QString &path, const std::function<bool(const QString &tempPath)> &writeTemp,
                  int *error = nullptr);

} // namespace AtomicFile
