/*
 * Keeps an INI file in memory as a list of parsed lines. Each line holds its decoded text, its
 * section or its key and value, and, for a line read from disk, its raw bytes. load() fills the
 * list, reading UTF-8 when a byte-order mark opens the file and CP949 otherwise. value() and
 * setValue() find lines by a case-insensitive linear scan that stops at the next section header.
 * toBytes() rebuilds the file and save() hands those bytes to AtomicFile; a failed read sets a
 * flag that makes save() refuse.
 */
#include "inifile.h"

#include "atomicfile.h"

#include "cp949.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IniFile::IniFile(const QString &path)
{
    load(path);
}

// A trimmed line that starts with "[" is a section even without its "]": "[ab" names "ab", and
// "[a]x" names "a". Otherwise a "=" after the first character makes a key line; "=x" has eq 0 and
// stays plain text, so a key is never empty. The value keeps its blanks, and value() trims them.
IniFile::Line IniFile::parseLine(const QString &text)
{
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const int close = t.indexOf(QLatin1Char(']'));
        line.isSection = true;
        line.section = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return line;
    }
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq > 0) {
        line.isKey = true;
        line.key = t.left(eq).trimmed();
        line.value = t.mid(eq + 1);
    }
    return line;
}

static const QByteArray kBom("\xEF\xBB\xBF");

QString IniFile::decodeLine(const QByteArray &bytes) const
{
    // An empty m_bom means CP949 on both read and write, so decodeLine and encodeLine always use
    // the same encoding for one file.
    return m_bom.isEmpty() ? Cp949::decode(bytes) : QString::fromUtf8(bytes);
}

QByteArray IniFile::encodeLine(const QString &text) const
{
    return m_bom.isEmpty() ? Cp949::encode(text) : text.toUtf8();
}

bool IniFile::load(const QString &path)
{
    m_path = path;
    // The lines, the mark, the flags and the error are reset first, so a reload keeps nothing of
    // the previous file, even when the read fails.
    m_lines.clear();
    m_bom.clear();
    m_modified = false;
    m_error.clear();
    m_loadFailed = false;
    QByteArray data;
    // On failure m_lines stays empty and m_loadFailed makes save() refuse.
    if (!AtomicFile::readExisting(path, &data, &m_error)) {
        m_loadFailed = true;
        return false;
    }
    // A file with a UTF-8 byte-order mark is UTF-8 text; the mark is kept for the write.
    if (data.startsWith(kBom)) {
        m_bom = kBom;
        data.remove(0, kBom.size());
    }
    // Data ending in a line end splits into one extra empty part: "a=1\n" gives "a=1" and "", and
    // the empty part is dropped. A last line without LF is kept, and toBytes() writes it back with
    // an LF added.
    QList<QByteArray> parts = data.split('\n');
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast(); // the line end of the last line
    for (QByteArray &part : parts) {
        QByteArray content = part;
        // CR is stripped only for parsing; raw keeps it, so an unchanged CR LF line goes back as
        // CR LF.
        if (content.endsWith('\r'))
            content.chop(1);
        Line line = parseLine(decodeLine(content));
        line.raw = part;
        line.fromFile = true;
        m_lines.append(line);
    }
    return true;
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].isSection && m_lines[i].section.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::findKey(int sectionLine, const QString &key) const
{
    // The scan ends at the next section line, so a key in a later section never matches; with
    // duplicate keys the first one wins.
    for (int i = sectionLine + 1; i < m_lines.size() && !m_lines[i].isSection; ++i) {
        if (m_lines[i].isKey && m_lines[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    // The result is the index after the section's last non-blank line, so a new key goes before
    // trailing blank lines. For "[a]", "x=1", "", "[b]" at indexes 0 to 3, it returns 2.
    int end = sectionLine + 1;
    for (int i = sectionLine + 1; i < m_lines.size() && !m_lines[i].isSection; ++i) {
        if (!m_lines[i].text.trimmed().isEmpty())
            end = i + 1;
    }
    return end;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int s = findSection(section);
    const int k = s < 0 ? -1 : findKey(s, key);
    if (k < 0)
        return defaultValue;
    QString v = m_lines[k].value.trimmed();
    // One pair of matching quotes is removed: "\"ab\"" reads as ab, while a single quote character
    // or "'ab\"" stays as it is.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

static bool isPlainName(const QString &name, QChar forbidden)
{
    return !name.isEmpty() && name == name.trimmed() && !name.contains(QLatin1Char('\r')) &&
           !name.contains(QLatin1Char('\n')) && !name.contains(forbidden);
}

bool IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    if (!isPlainName(section, QLatin1Char(']')) || !isPlainName(key, QLatin1Char('=')) ||
        key.startsWith(QLatin1Char('['))) {
        m_error = QStringLiteral("잘못된 이름: [%1] %2").arg(section, key);
        return false;
    }
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The new line goes through parseLine, so it reads back just as load() would parse it. Its
    // fromFile is false, so toBytes() encodes it instead of copying raw bytes.
    const Line line = parseLine(key + QLatin1Char('=') + v);

    const int s = findSection(section);
    if (s < 0) {
        // A new section is appended after every existing line, including trailing blank lines.
        m_lines.append(parseLine(QLatin1Char('[') + section + QLatin1Char(']')));
        m_lines.append(line);
    } else if (const int k = findKey(s, key); k >= 0) {
        m_lines[k] = line;
    } else {
        m_lines.insert(sectionEnd(s), line);
    }
    m_modified = true;
    return true;
}

QByteArray IniFile::toBytes() const
{
    // Lines read from the file and not changed go back byte for byte, with their own line end.
    QByteArray bytes = m_bom;
    for (const Line &line : m_lines) {
        if (line.fromFile) {
            bytes += line.raw;
            bytes += '\n';
        } else {
            bytes += encodeLine(line.text);
            // Added or changed lines always end in CR LF, even in a file whose other lines end in
            // LF alone.
            bytes += "\r\n";
        }
    }
    return bytes;
}

// QSaveFile reports success after a short write (a full disk), so the bytes are written and
// checked here: a temporary file beside the target, synced, then renamed over it.
bool IniFile::save()
{
    if (m_loadFailed) {
        // The file exists but could not be read: writing would replace what it holds.
        m_errno = EIO;
        return false;
    }
    m_error.clear();
    m_errno = 0;
    errno = 0;
    if (!AtomicFile::write(m_path, toBytes(), &m_errno)) {
        // The message comes from the errno that AtomicFile::write reported.
        m_error = QString::fromLocal8Bit(std::strerror(m_errno));
        return false;
    }
    m_modified = false;
    return true;
}
