#include "printoutput.h"

#include "atomicfile.h"
#include "fileerror.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A queue takes a job name of at most 255 bytes; 80 characters stay within it in UTF-8.
constexpr qsizetype kMaxJobName = 80;

// Qt's PDF writer ends a document with its cross-reference table, then "startxref", the
// table's offset and "%%EOF". A file that ends so, with the table where the offset says, lost
// nothing on the way: neither its end nor any byte before the table.
bool pdfIsWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const qint64 tailSize = std::min<qint64>(size, 1024);
    if (!file.seek(size - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    const QList<QByteArray> words = tail.mid(at + 9).simplified().split(' ');
    if (words.size() != 2 || words[1] != "%%EOF")
        return false;
    bool ok = false;
    const qint64 table = words[0].toLongLong(&ok);
    if (!ok || table < 0 || table > size - 4 || !file.seek(table))
        return false;
    return file.read(4) == "xref";
}

// Why a file that stopped short cannot grow: asks for room at its end and gives it back.
// "" when there is room now.
QString roomAtEnd(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return QString();
    struct stat st;
    int error = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0) {
        constexpr off_t kProbe = 1 << 16;
        error = ::posix_fallocate(fd, st.st_size, kProbe);
        if (error == EOPNOTSUPP || error == EINVAL) {
            // A file system without fallocate: a real write says the same.
            static const char zeros[4096] = {};
            error = 0;
            for (off_t done = 0; done < off_t(sizeof zeros) && error == 0;) {
                const ssize_t n = ::pwrite(fd, zeros + done, sizeof zeros - size_t(done), st.st_size + done);
                if (n > 0)
                    done += n;
                else if (n < 0 && errno != EINTR)
                    error = errno;
            }
        }
        if (::ftruncate(fd, st.st_size) != 0 && error == 0)
            error = errno;
    }
    ::close(fd);
    return error == 0 ? QString() : FileErrorText(error);
}

// Writes every byte of the file at from into the device at to; 0, else the errno.
int copyIntoDevice(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return EIO;
    const int fd = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    char buffer[65536];
    while (error == 0) {
        const qint64 got = source.read(buffer, sizeof buffer);
        if (got < 0)
            error = EIO;
        if (got <= 0)
            break;
        error = AtomicFile::writeAll(fd, buffer, got);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Qt's PDF writer stops writing for good once one write into its file fails: every later
// document of the same printer comes out empty, and Qt says nothing of it. Setting the PDF
// version makes the printer build a new writer, every setting kept.
void renewPdfWriter(QPrinter *printer)
{
    if (printer->outputFormat() != QPrinter::PdfFormat || printer->printerState() == QPrinter::Active)
        return;
    const QPagedPaintDevice::PdfVersion version = printer->pdfVersion();
    printer->setPdfVersion(version == QPagedPaintDevice::PdfVersion_1_4 ? QPagedPaintDevice::PdfVersion_1_6
                                                                        : QPagedPaintDevice::PdfVersion_1_4);
    printer->setPdfVersion(version);
}

} // namespace

PrintOutput::PrintOutput(QPrinter *printer) : m_printer(printer) {}

bool PrintOutput::run(const std::function<bool()> &draw)
{
    m_started = false;
    m_error.clear();
    m_startReason.clear();
    const QString out = m_printer->outputFileName();
    m_target = out.isEmpty() ? m_printer->printerName() : out;
    if (out.isEmpty()) {
        m_file.clear();
        m_started = true;
        return draw();
    }
    // A link is printed through: the document takes the place of the file it points to.
    int linkError = 0;
    m_file = AtomicFile::linkTarget(out, &linkError);
    if (m_file.isEmpty()) {
        m_startReason = FileErrorText(linkError);
        return false;
    }
    struct stat st;
    const bool known = ::stat(QFile::encodeName(m_file).constData(), &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {
        m_startReason = FileErrorText(EISDIR);
        return false;
    }
    const bool done = known && !S_ISREG(st.st_mode) ? runIntoDevice(draw) : runIntoFile(draw);
    if (!done && m_started)
        renewPdfWriter(m_printer);
    return done;
}

bool PrintOutput::runIntoFile(const std::function<bool()> &draw)
{
    bool drawn = false;
    int error = 0;
    const bool placed = AtomicFile::writeThrough(
        m_file,
        [&](const QString &temp) {
            m_started = true;
            drawn = drawInto(temp, draw);
            if (drawn && !pdfIsWhole(temp)) {
                fail(roomAtEnd(temp));
                return false;
            }
            return drawn;
        },
        &error);
    if (!m_started)
        m_startReason = FileErrorText(error);
    else if (!placed && drawn && m_error.isEmpty())
        fail(error ? FileErrorText(error) : QString()); // the flush or the rename failed
    return placed;
}

bool PrintOutput::runIntoDevice(const std::function<bool()> &draw)
{
    QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/ondrix-print-XXXXXX"));
    if (!temp.open()) {
        m_startReason = temp.errorString();
        return false;
    }
    temp.close(); // the name stays reserved; the printer writes it by name
    m_started = true;
    if (!drawInto(temp.fileName(), draw))
        return false;
    if (!pdfIsWhole(temp.fileName())) {
        fail(roomAtEnd(temp.fileName()));
        return false;
    }
    if (const int error = copyIntoDevice(temp.fileName(), m_file)) {
        fail(FileErrorText(error));
        return false;
    }
    return true;
}

bool PrintOutput::drawInto(const QString &file, const std::function<bool()> &draw)
{
    const QString own = m_printer->outputFileName();
    m_temp = file;
    m_printer->setOutputFileName(file);
    const bool drawn = draw();
    m_printer->setOutputFileName(own);
    m_temp.clear();
    return drawn;
}

void PrintOutput::fail(const QString &reason)
{
    m_error = withReason(QStringLiteral("'%1'에 문서를 끝까지 쓰지 못했습니다.").arg(m_target), reason);
}

QString PrintOutput::withReason(const QString &what, const QString &reason)
{
    return reason.isEmpty() ? what : what + QStringLiteral("\r\n") + reason + QLatin1Char('.');
}

QString PrintOutput::stopReason() const
{
    if (!m_startReason.isEmpty())
        return m_startReason;
    return m_temp.isEmpty() ? QString() : roomAtEnd(m_temp);
}

QString PrintOutput::jobName(const QString &title, const QString &fallback)
{
    QString name = title;
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    name = name.simplified();
    if (name.isEmpty())
        return fallback;
    if (name.size() > kMaxJobName) {
        name.truncate(kMaxJobName);
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    return name;
}
