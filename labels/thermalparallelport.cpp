#include "thermalparallelport.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A write to a pipe whose reader went away raises SIGPIPE, which would end the program:
// hold it back while sending and swallow the one the write raised.
class SigPipeBlock
{
public:
    SigPipeBlock()
    {
        sigemptyset(&m_set);
        sigaddset(&m_set, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_set, &m_old);
    }
    ~SigPipeBlock()
    {
        if (!m_wasPending) {
            const timespec zero{0, 0};
            while (sigtimedwait(&m_set, nullptr, &zero) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_set, m_old;
    bool m_wasPending = false;
};

} // namespace

ThermalParallelPort::ThermalParallelPort(const QString &portName, const QString &devicePath)
    : ThermalPort(Kind::Parallel, portName, devicePath)
{
}

ThermalParallelPort::~ThermalParallelPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ThermalParallelPort::open()
{
    clearError();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (devicePath().isEmpty()) {
        fail(ENODEV);
        return false;
    }
    // No O_CREAT: a missing device must fail, not become a new file (root may create it).
    m_fd = ::open(QFile::encodeName(devicePath()).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        fail(errno);
        return false;
    }
    // A port mapped to a regular file (a capture of the output) holds only this run's bytes;
    // devices are left as they are.
    struct stat st;
    if (::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(m_fd, 0) != 0) {
        fail(errno);
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    return true;
}

bool ThermalParallelPort::send(const QByteArray &data)
{
    clearError();
    if (m_fd < 0) {
        fail(EBADF);
        return false;
    }
    SigPipeBlock sigPipe;
    const qint64 total = data.size();
    qint64 done = 0;
    delivered(0, total);
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (done < total) {
        const ssize_t n = ::write(m_fd, data.constData() + done, static_cast<size_t>(total - done));
        if (n > 0) {
            done += n;
            sinceProgress.restart();
            delivered(done, total);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            fail(errno);
            return false;
        }
        // The device takes nothing right now (busy, paused, out of paper).
        if (sinceProgress.elapsed() >= stallTimeout()) {
            fail(ETIMEDOUT);
            return false;
        }
        pollfd p{m_fd, POLLOUT, 0};
        // Printer drivers without poll support answer "ready" at once: wait a little anyway.
        if (::poll(&p, 1, 50) != 0)
            ::usleep(20000);
        delivered(done, total);
    }
    return true;
}

bool ThermalParallelPort::close()
{
    clearError();
    if (m_fd < 0)
        return true;
    const int r = ::close(m_fd);
    m_fd = -1;
    if (r != 0 && errno != EINTR) {
        fail(errno);
        return false;
    }
    return true;
}
