#include "settingsstore.h"

#include "atomicfile.h"
#include "fileerror.h"
#include "numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString g_lastError;

struct Line
{
    QByteArray raw;  // the line's bytes as they stand in the file (a CR before the LF kept)
    QString text;    // decoded, without CR
    QString section; // for section lines
    QString key;     // for key lines
    bool isSection = false;
    bool isKey = false;
    bool changed = false;
};

const QByteArray kBom("\xEF\xBB\xBF");

struct Lines
{
    QByteArray bom; // a byte-order mark at the start, written back as found
    QList<Line> lines;
};

// False (with the reason) when the file exists and cannot be read: a write must then leave it
// alone rather than replace it with only the new keys.
bool readLines(const QString &path, Lines *out, QString *why)
{
    out->bom.clear();
    out->lines.clear();
    QByteArray data;
    if (!AtomicFile::readExisting(path, &data, why))
        return false;
    if (data.startsWith(kBom)) {
        out->bom = kBom;
        data.remove(0, kBom.size());
    }
    const QList<QByteArray> raw = data.split('\n');
    for (int i = 0; i < raw.size(); ++i) {
        if (i == raw.size() - 1 && raw[i].isEmpty())
            break;
        Line line;
        line.raw = raw[i];
        QString t = QString::fromUtf8(raw[i]);
        if (t.endsWith(QLatin1Char('\r')))
            t.chop(1);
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
        out->lines.append(line);
    }
    return true;
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

bool validName(const QString &name)
{
    return !name.isEmpty() && !hasLineBreak(name);
}

// Why the entry cannot be stored without changing the file's structure, or empty when it can:
// a line break would start a line of its own, "=" in a key would move the split, and a key
// starting with "[" could read back as a section.
QString entryProblem(const SettingsStore::Entry &e)
{
    if (!validName(e.section) || e.section.contains(QLatin1Char(']')))
        return QStringLiteral("설정 구역 이름이 올바르지 않습니다: [%1]").arg(e.section);
    if (!validName(e.key) || e.key.contains(QLatin1Char('=')) || e.key.trimmed().startsWith(QLatin1Char('[')))
        return QStringLiteral(
                   "설정 이름이 올바르지 않습니다: [%1] %2 (줄바꿈, '=' 또는 '['로 시작하는 이름은 쓸 수 "
                   "없습니다)")
            .arg(e.section, e.key);
    if (hasLineBreak(e.value))
        return QStringLiteral("설정 값에 줄바꿈을 쓸 수 없습니다: [%1] %2").arg(e.section, e.key);
    return QString();
}

void applyEntry(QList<Line> &lines, const SettingsStore::Entry &entry)
{
    const QString &value = entry.value;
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
            lines[i].changed = true;
            return;
        }
        if (!line.text.trimmed().isEmpty())
            lastOfSection = i;
    }
    Line keyLine;
    keyLine.changed = true;
    keyLine.isKey = true;
    keyLine.key = entry.key;
    keyLine.text = entry.key + QLatin1Char('=') + value;
    if (sectionAt < 0) {
        Line sectionLine;
        sectionLine.changed = true;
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
            m_error = errno;
            ::close(m_fd);
            m_fd = -1;
        } else if (m_fd < 0) {
            m_error = errno;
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
    int error() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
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
    Lines file;
    QString why;
    readLines(fileOf(application), &file, &why); // an unreadable file reads as empty
    for (const Line &line : file.lines) {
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
        const QString problem = entryProblem(e);
        if (!problem.isEmpty()) {
            g_lastError = problem;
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
    // A settings file that is a symlink (one file shared by several setups) stays one: the
    // write goes to the file it leads to, atomically in that file's folder, and takes the lock
    // there, where every writer of that file looks for it.
    int error = 0;
    const QString target = AtomicFile::linkTarget(path, &error);
    if (target.isEmpty()) {
        g_lastError = QStringLiteral("설정 파일의 링크를 따라갈 수 없어 쓰지 않았습니다: %1 (%2)")
                          .arg(path, FileErrorText(error));
        return false;
    }
    const QString named = target == path ? path : path + QStringLiteral(" → ") + target;
    FileLock lock(target + QStringLiteral(".lock"));
    if (!lock.locked()) {
        g_lastError =
            QStringLiteral("설정 파일을 잠글 수 없습니다: %1 (%2)").arg(named, FileErrorText(lock.error()));
        return false;
    }
    const QFileInfo targetInfo(target);
    AtomicFile::removeLeftovers(targetInfo.path(),
                                QRegularExpression(QRegularExpression::escape(targetInfo.fileName())));
    Lines file;
    QString why;
    if (!readLines(target, &file, &why)) {
        g_lastError = QStringLiteral("설정 파일을 읽을 수 없어 쓰지 않았습니다: %1 (%2)").arg(named, why);
        return false;
    }
    for (const Entry &e : entries)
        applyEntry(file.lines, e);
    // Lines that this write does not change go back byte for byte.
    QByteArray data = file.bom;
    for (const Line &line : file.lines) {
        data += line.changed ? line.text.toUtf8() : line.raw;
        data += '\n';
    }
    if (!AtomicFile::write(target, data, &error)) {
        g_lastError = QStringLiteral("설정 파일을 쓸 수 없습니다: %1 (%2)").arg(named, FileErrorText(error));
        return false;
    }
    return true;
}

QString lastError()
{
    return g_lastError;
}

} // namespace SettingsStore
