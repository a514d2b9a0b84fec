/*
 * Opens a written .xlsx package read-only and reads every entry to its end, so libzip's CRC and
 * size checks run on each one, stopping at the first failure. readPart keeps each entry's first
 * and last bytes and, for the sheet entry alone, counts "<c " and "<row " tags across chunk
 * boundaries. check compares those counts exactly with the Sheet's and requires each .xml or .rels
 * part to end with its root's closing tag. unreadable turns libzip errors into a Result, splitting
 * damaged bytes from failed reads.
 */
#include "xlsxreadback.h"

#include "numbers.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace XlsxReadBack {

namespace {

// The buffer is Carry bytes larger than this, so a full chunk still fits after the bytes carried
// over from the previous read.
constexpr size_t ChunkSize = 256 * 1024;
// A tag that the end of a chunk cuts: "<row " is the longest one counted.
constexpr size_t Carry = 4;
// How much of a part's start rootName sees; a root name not finished within it reads as empty, and
// the part then fails the closing-tag check.
constexpr qsizetype HeadSize = 512;
constexpr size_t TailSize = 128;

QString grouped(qint64 n)
{
    return Numbers::groupThousands(QString::number(n));
}

bool isXmlPart(const QByteArray &name)
{
    return name.endsWith(".xml") || name.endsWith(".rels");
}

// The name of the document's root element: the first tag that is no declaration or comment.
QByteArray rootName(const QByteArray &head)
{
    qsizetype at = 0;
    // A '<' followed by '?' or '!' is stepped over one byte at a time; the first other '<' starts
    // the root. Example: `<?xml version="1.0"?><worksheet xmlns=...>` gives "worksheet".
    while ((at = head.indexOf('<', at)) >= 0 && at + 1 < head.size()) {
        const char next = head[at + 1];
        if (next != '?' && next != '!') {
            qsizetype end = at + 1;
            while (end < head.size() && !std::strchr(" \t\r\n/>", head[end]))
                ++end;
            return end < head.size() ? head.mid(at + 1, end - at - 1) : QByteArray();
        }
        ++at;
    }
    return QByteArray();
}

bool endsWithClosingTag(const QByteArray &tail, const QByteArray &root)
{
    qsizetype end = tail.size();
    // Whitespace after the closing tag is allowed; an empty root name never matches.
    while (end > 0 && std::strchr(" \t\r\n", tail[end - 1]))
        --end;
    const QByteArray closing = "</" + root + ">";
    return !root.isEmpty() && end >= closing.size() &&
           std::memcmp(tail.constData() + end - closing.size(), closing.constData(),
                       size_t(closing.size())) == 0;
}

struct Part
{
    bool read = false;
    zip_error_t error{};
    QByteArray head, tail;
    qint64 rows = 0, cells = 0;
};

// Reads one entry to its end; libzip checks its CRC and size there. Counts the sheet's rows
// and cells when asked: "<" is never part of a text or an attribute in the file.
Part readPart(zip_t *zip, zip_uint64_t index, bool count, std::vector<char> &buffer)
{
    Part part;
    zip_file_t *file = zip_fopen_index(zip, index, 0);
    if (!file) {
        const zip_error_t *e = zip_get_error(zip);
        part.error.zip_err = zip_error_code_zip(e);
        part.error.sys_err = zip_error_code_system(e);
        return part;
    }
    char tail[TailSize];
    size_t tailLength = 0;
    size_t carry = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer.data() + carry, buffer.size() - carry);
        if (got < 0) {
            const zip_error_t *e = zip_file_get_error(file);
            // The error is the file's: copied before the file goes.
            part.error.zip_err = zip_error_code_zip(e);
            part.error.sys_err = zip_error_code_system(e);
            zip_fclose(file);
            return part;
        }
        if (got == 0)
            break;
        const char *chunk = buffer.data() + carry;
        const size_t size = size_t(got);
        if (part.head.size() < HeadSize)
            part.head.append(chunk, std::min<qsizetype>(qsizetype(size), HeadSize - part.head.size()));
        // The tail keeps the entry's last TailSize bytes however small the chunks are. Example:
        // with 128 kept and a 50-byte chunk, the newest 78 old bytes move to the front and the 50
        // follow.
        if (size >= TailSize) {
            std::memcpy(tail, chunk + size - TailSize, TailSize);
            tailLength = TailSize;
        } else {
            const size_t keep = std::min(tailLength, TailSize - size);
            std::memmove(tail, tail + tailLength - keep, keep);
            std::memcpy(tail + keep, chunk, size);
            tailLength = keep + size;
        }
        if (!count)
            continue;
        // Scanning starts at the buffer's start, not at chunk, so bytes carried from the previous
        // read join this one.
        const char *p = buffer.data();
        const char *end = chunk + size;
        while ((p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p))))) {
            // A '<' within the last Carry bytes could open a tag cut by the chunk's end, so it
            // waits for the next read. Example: a chunk ending in "<c r" carries those 4 bytes,
            // and the next read completes "<c r=" at the buffer's start.
            if (size_t(end - p) <= Carry)
                break;
            if (p[1] == 'c' && p[2] == ' ')
                ++part.cells;
            else if (std::memcmp(p + 1, "row ", 4) == 0)
                ++part.rows;
            ++p;
        }
        // p is null once no '<' is left, so nothing is carried.
        carry = p ? size_t(end - p) : 0;
        if (carry)
            std::memmove(buffer.data(), p, carry);
    }
    // At the entry's end a carried "<c " of 3 or 4 bytes is still a cell; "<row " needs 5 bytes
    // and can never be carried.
    if (carry >= 3 && std::memcmp(buffer.data(), "<c ", 3) == 0)
        ++part.cells;
    part.tail = QByteArray(tail, qsizetype(tailLength));
    part.read = zip_fclose(file) == 0;
    return part;
}

Result unreadable(const QString &what, const zip_error_t &error)
{
    const int code = error.zip_err;
    // These codes mean the file's bytes are wrong; any other is a failed read, carrying errno only
    // when the error is of the system type.
    if (code == ZIP_ER_CRC || code == ZIP_ER_INCONS || code == ZIP_ER_NOZIP || code == ZIP_ER_COMPNOTSUPP ||
        code == ZIP_ER_EOF || code == ZIP_ER_ZLIB)
        return {Fault::Damaged, what, 0};
    return {Fault::Unreadable, what, zip_error_system_type(&error) == ZIP_ET_SYS ? error.sys_err : 0};
}

} // namespace

Result check(const QString &file, const Sheet &sheet)
{
    int openError = 0;
    const std::unique_ptr<zip_t, int (*)(zip_t *)> zip(
        zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &openError), zip_close);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        const Result result = unreadable(QStringLiteral("파일"), error);
        zip_error_fini(&error);
        return result;
    }

    std::vector<char> buffer(ChunkSize + Carry);
    bool sheetSeen = false;
    const zip_int64_t entries = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const QByteArray name = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
        const bool isSheet = name == sheet.entry;
        sheetSeen = sheetSeen || isSheet;
        const QString entry = QString::fromUtf8(name);
        Part part = readPart(zip.get(), zip_uint64_t(i), isSheet, buffer);
        if (!part.read) {
            const Result result = unreadable(entry, part.error);
            zip_error_fini(&part.error);
            return result;
        }
        // Counts must match exactly; more rows or cells than were written is refused too.
        if (isSheet && (part.rows != sheet.rows || part.cells != sheet.cells))
            return {
                Fault::Cut,
                QStringLiteral("시트에 %1행 %2칸 가운데 %3행 %4칸만 들어갔습니다")
                    .arg(grouped(sheet.rows), grouped(sheet.cells), grouped(part.rows), grouped(part.cells)),
                0};
        // Other entries rely on their CRC alone.
        if (isXmlPart(name) && !endsWithClosingTag(part.tail, rootName(part.head)))
            return {Fault::Cut,
                    isSheet ? QStringLiteral("시트의 끝부분이 들어가지 않았습니다")
                            : QStringLiteral("파일 안의 %1이(가) 끝까지 들어가지 않았습니다").arg(entry),
                    0};
    }
    if (!sheetSeen)
        return {Fault::Cut, QStringLiteral("%1이(가) 없습니다").arg(QString::fromUtf8(sheet.entry)), 0};
    return {};
}

} // namespace XlsxReadBack
