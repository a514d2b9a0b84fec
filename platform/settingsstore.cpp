#include "settingsstore.h"

#include "atomicfile.h"
#include "numbers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString g_lastError;

struct Line
{
    QString text;    // the line as it stands in the file
    QString section; // for section lines
    QString key;     // for key lines
    bool isSection = false;
    bool isKey = false;
};

QList<Line> readLines(const QString &path)
{
    QList<Line> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (int i = 0; i < raw.size(); ++i) {
        QString t = raw[i];
        if (t.endsWith(QLatin1Char('\r')))
            t.chop(1);
        if (i == raw.size() - 1 && t.isEmpty())
            break;
        Line line;
        line.text = t;
        const QString trimmed = t.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            line.isSection = true;
            line.section = trimmed.mid(1, trimmed.size() - 2);
        } else {
            const int eq = t.indexOf(QLatin1Char('='));
            if (eq > 0) {
                line.isKey = true;
                line.key = t.left(eq);
            }
        }
        lines.append(line);
    }
    return lines;
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool validName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

QString cleanValue(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

void applyEntry(QList<Line> &lines, const SettingsStore::Entry &entry)
{
    const QString value = cleanValue(entry.value);
    int sectionAt = -1;
    int lastOfSection = -1;
    QString current;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (line.isSection) {
            inSection = same(line.section, entry.section);
            if (inSection && sectionAt < 0) {
                sectionAt = i;
                lastOfSection = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (line.isKey && same(line.key, entry.key)) {
            lines[i].text = line.key + QLatin1Char('=') + value;
            return;
        }
        if (!line.text.trimmed().isEmpty())
            lastOfSection = i;
    }
    Line keyLine;
    keyLine.isKey = true;
    keyLine.key = entry.key;
    keyLine.text = entry.key + QLatin1Char('=') + value;
    if (sectionAt < 0) {
        Line sectionLine;
        sectionLine.isSection = true;
        sectionLine.section = entry.section;
        sectionLine.text = QLatin1Char('[') + entry.section + QLatin1Char(']');
        lines.append(sectionLine);
        lines.append(keyLine);
    } else {
        lines.insert(lastOfSection + 1, keyLine);
    }
}

// An exclusive lock on a sibling file for the read-modify-write (the rename replaces the
// .ini itself, so locking that would not hold).
class FileLock
{
public:
    explicit FileLock(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_UN);
            ::close(m_fd);
        }
    }
    bool locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace

namespace SettingsStore {

QString root()
{
    const QByteArray env = qgetenv("ONDRIX_SETTINGS_ROOT");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/ondrix/registry");
}

QString fileOf(const QString &application)
{
    return root() + QLatin1Char('/') + application + QStringLiteral(".ini");
}

QString get(const QString &application, const QString &section, const QString &key,
            const QString &defaultValue)
{
    bool inSection = false;
    for (const Line &line : readLines(fileOf(application))) {
        if (line.isSection) {
            inSection = same(line.section, section);
        } else if (inSection && line.isKey && same(line.key, key)) {
            return line.text.mid(line.key.size() + 1);
        }
    }
    return defaultValue;
}

double getNumber(const QString &application, const QString &section, const QString &key, double defaultValue)
{
    const QString missing = QStringLiteral("\x01");
    const QString value = get(application, section, key, missing);
    return value == missing ? defaultValue : Numbers::val(value);
}

bool set(const QString &application, const QString &section, const QString &key, const QString &value)
{
    return setMany(application, {{section, key, value}});
}

bool setMany(const QString &application, const QList<Entry> &entries)
{
    for (const Entry &e : entries) {
        if (!validName(e.section) || !validName(e.key) || e.key.contains(QLatin1Char('=')) ||
            e.section.contains(QLatin1Char(']'))) {
            g_lastError = QStringLiteral("설정 이름이 올바르지 않습니다: [%1] %2").arg(e.section, e.key);
            return false;
        }
    }
    if (!validName(application) || application.contains(QLatin1Char('/'))) {
        g_lastError = QStringLiteral("설정 이름이 올바르지 않습니다: %1").arg(application);
        return false;
    }
    const QString folder = root();
    if (!QDir().mkpath(folder)) {
        g_lastError = QStringLiteral("설정 폴더를 만들 수 없습니다: %1").arg(folder);
        return false;
    }
    const QString path = fileOf(application);
    FileLock lock(path + QStringLiteral(".lock"));
    if (!lock.locked()) {
        g_lastError = QStringLiteral("설정 파일을 잠글 수 없습니다: %1").arg(path);
        return false;
    }
    QList<Line> lines = readLines(path);
    for (const Entry &e : entries)
        applyEntry(lines, e);
    QByteArray data;
    for (const Line &line : lines) {
        data += line.text.toUtf8();
        data += '\n';
    }
    int error = 0;
    if (!AtomicFile::write(path, data, &error)) {
        g_lastError = QStringLiteral("설정 파일을 쓸 수 없습니다: %1 (%2)")
                          .arg(path, QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    return true;
}

QString lastError()
{
    return g_lastError;
}

} // namespace SettingsStore
