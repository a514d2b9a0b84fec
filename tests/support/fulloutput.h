#pragma once

#include "privatemounts.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>

// An output that takes no more bytes, for as long as this lives: the device /dev/full
// ("device"), or a file named name on a 64 KiB disk of its own mounted at folder ("disk").
class FullOutput
{
public:
    FullOutput(const QString &kind, const QString &folder, const QString &name)
    {
        if (kind == QLatin1String("device")) {
            m_file = QStringLiteral("/dev/full");
            return;
        }
        m_disk = std::make_unique<SmallDisk>(folder, 64 * 1024);
        m_file = folder + QLatin1Char('/') + name;
    }

    // "" when the output is there, else why not (mounting is not allowed here).
    QString missing() const
    {
        return m_disk && !m_disk->mounted() ? QStringLiteral("no small disk here: ") + m_disk->why()
                                            : QString();
    }
    QString file() const { return m_file; }
    bool onDisk() const { return m_disk != nullptr; }
    // What the disk holds now, hidden files too.
    QStringList files() const
    {
        return m_disk
                   ? QDir(m_disk->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   : QStringList();
    }

private:
    std::unique_ptr<SmallDisk> m_disk;
    QString m_file;
};
