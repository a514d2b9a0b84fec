#include "printoutput.h"

#include "atomicfile.h"
#include "fileerror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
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

// How long a device may take nothing (a FIFO that no one reads, a printer that stalls) before
// the document fails.
constexpr int kDeviceWaitMs = 5000;

// Where a document is drawn that cannot be drawn beside the place it goes to.
QString elsewhere()
{
    return QDir::tempPath() + QStringLiteral("/ondrix-print.pdf");
}

// Takes what killed prints to file left beside it.
void sweepLeftovers(const QString &file)
{
    const QFileInfo info(file);
    AtomicFile::removeLeftovers(info.path(), QRegularExpression(QRegularExpression::escape(info.fileName())));
}

// Opens the device at path for writing without waiting: a FIFO that no one reads yet is tried
// again until kDeviceWaitMs have passed. The descriptor, or -1 with *error set (ETIMEDOUT for
// a FIFO that no one opened).
int openDevice(const QString &path, int *error)
{
    const QByteArray name = QFile::encodeName(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (errno == EINTR)
            continue;
        *error = errno;
        struct stat st;
        if (*error != ENXIO || ::stat(name.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
            return -1;
        if (waited.elapsed() >= kDeviceWaitMs) {
            *error = ETIMEDOUT;
            return -1;
        }
        ::usleep(50 * 1000);
    }
}

// While it lives, a reader that went makes a write fail with EPIPE instead of ending the
// program with SIGPIPE.
class PipeSignalHeld
{
public:
    PipeSignalHeld()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~PipeSignalHeld()
    {
        // The signal a failed write raised goes, unless it was held before.
        const struct timespec none = {};
        if (!sigismember(&m_old, SIGPIPE))
            while (sigtimedwait(&m_pipe, nullptr, &none) == SIGPIPE) {
            }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld &) = delete;
    PipeSignalHeld &operator=(const PipeSignalHeld &) = delete;

private:
    sigset_t m_pipe, m_old;
};

// Writes size bytes into a device opened without blocking, waiting while it takes them: 0,
// else the errno (ETIMEDOUT when it took nothing for kDeviceWaitMs).
int writeToDevice(int fd, const char *data, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n == 0)
            return EIO;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return errno;
        struct pollfd ready = {fd, POLLOUT, 0};
        const int answer = ::poll(&ready, 1, kDeviceWaitMs);
        if (answer == 0)
            return ETIMEDOUT;
        if (answer < 0 && errno != EINTR)
            return errno;
    }
    return 0;
}

// Writes every byte of the file at from into fd, a device or a regular file. A file takes it
// in place: its room is asked for first, so that a full disk leaves its old bytes, then what
// is past the document is cut off and the file flushed. 0, else the errno.
int deliver(const QString &from, int fd)
{
    QFile source(from);
    struct stat st;
    if (!source.open(QIODevice::ReadOnly))
        return EIO;
    if (::fstat(fd, &st) != 0)
        return errno;
    const bool file = S_ISREG(st.st_mode);
    const qint64 size = source.size();
    if (file) {
        const int room = size > 0 ? ::posix_fallocate(fd, 0, size) : 0;
        if (room != 0 && room != EOPNOTSUPP && room != EINVAL)
            return room;
        if (::lseek(fd, 0, SEEK_SET) < 0)
            return errno;
    }
    const PipeSignalHeld held;
    int error = 0;
    char buffer[65536];
    while (error == 0) {
        const qint64 got = source.read(buffer, sizeof buffer);
        if (got < 0)
            error = EIO;
        if (got <= 0)
            break;
        error = file ? AtomicFile::writeAll(fd, buffer, got) : writeToDevice(fd, buffer, got);
    }
    if (error == 0 && file && (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0))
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
    const bool done = known && !S_ISREG(st.st_mode) ? runElsewhere(draw, -1) : runIntoFile(draw);
    if (!done && m_started)
        renewPdfWriter(m_printer);
    return done;
}

bool PrintOutput::runIntoFile(const std::function<bool()> &draw)
{
    sweepLeftovers(m_file);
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
    if (m_started) {
        if (!placed && drawn && m_error.isEmpty())
            fail(error ? FileErrorText(error) : QString()); // the flush or the rename failed
        return placed;
    }
    // Nothing can be made beside it (a folder the user may not write): a file that the user may
    // write takes the document in place.
    const QByteArray name = QFile::encodeName(m_file);
    struct stat st;
    const int fd = ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode)
                       ? ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                       : -1;
    if (fd < 0) {
        m_startReason = FileErrorText(error);
        return false;
    }
    const bool done = runElsewhere(draw, fd);
    ::close(fd);
    return done;
}

bool PrintOutput::runElsewhere(const std::function<bool()> &draw, int into)
{
    sweepLeftovers(elsewhere());
    const AtomicFile::Temporary temp(elsewhere());
    if (!temp.isOpen()) {
        m_startReason = FileErrorText(temp.error());
        return false;
    }
    m_started = true;
    if (!drawInto(temp.path(), draw))
        return false;
    if (!pdfIsWhole(temp.path())) {
        fail(roomAtEnd(temp.path()));
        return false;
    }
    int error = 0;
    const int fd = into >= 0 ? into : openDevice(m_file, &error);
    if (fd >= 0)
        error = deliver(temp.path(), fd);
    if (fd >= 0 && into < 0 && ::close(fd) != 0 && error == 0)
        error = errno;
    if (error) {
        fail(error == ETIMEDOUT
                 ? QStringLiteral("장치가 %1초 동안 아무것도 받지 않았습니다").arg(kDeviceWaitMs / 1000)
                 : FileErrorText(error));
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
