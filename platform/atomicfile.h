#pragma once

#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Replaces the file at path with bytes: a temporary file beside it, every byte written and
// checked, fsync, then rename. A full disk or a crash leaves the old file whole and no
// temporary file behind. On failure *error (when given) holds the errno.
bool write(const QString &path, const QByteArray &bytes, int *error = nullptr);

} // namespace AtomicFile
