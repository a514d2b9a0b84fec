#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A Windows-style INI file held in memory: "[section]" lines and "key=value" lines, CP949 text,
// CR LF line ends. Sections and keys compare without regard to case; the first of two equal
// names wins. Values read back trimmed, with one pair of surrounding quotes removed. A write
// replaces the key's line in place, or appends the key at the end of its section, or appends a
// new section at the end of the file; every other line stays as it was, byte for byte. save() replaces the
// file atomically (temporary file, then rename), so a failed write leaves the old file whole.
class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(const QString &path);

    // Reads the file. A missing file reads as empty and is no error; false when the file
    // exists but cannot be read, and save() then refuses to write over it. A UTF-8
    // byte-order mark makes the file UTF-8 text (it is kept on save).
    bool load(const QString &path);
    QString path() const { return m_path; }

    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;

    // False (and nothing changes) for a section or key that would break the line structure:
    // empty, CR or LF, "]" in a section, "=" in a key, or surrounding blanks. CR and LF in a
    // value become blanks, so a value never starts a line of its own.
    bool setValue(const QString &section, const QString &key, const QString &value);

    bool isModified() const { return m_modified; }

    // Writes the whole file to path() (creating no folder). False on failure, with errorString().
    bool save();
    QString errorString() const { return m_error; }
    // errno of the failed save, 0 after a good one.
    int errorCode() const { return m_errno; }

    // The bytes that save() writes.
    QByteArray toBytes() const;

private:
    struct Line
    {
        QString text;    // as it stands in the file, without line end
        QString section; // set on a section line
        QString key;     // set on a key line
        QString value;   // raw text after "=" on a key line
        QByteArray raw;  // the bytes read, up to the LF, for a line not changed since
        bool isSection = false;
        bool isKey = false;
        bool fromFile = false;
    };
    QString decodeLine(const QByteArray &bytes) const;
    QByteArray encodeLine(const QString &text) const;
    static Line parseLine(const QString &text);
    int findSection(const QString &section) const;          // index of the section line or -1
    int findKey(int sectionLine, const QString &key) const; // index of the key line or -1
    int sectionEnd(int sectionLine) const;                  // index after its last key line

    QString m_path;
    QList<Line> m_lines;
    bool m_modified = false;
    QByteArray m_bom;
    QString m_error;
    int m_errno = 0;
    bool m_loadFailed = false;
};
