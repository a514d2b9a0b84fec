/*
 * Drives the printer over QSerialPort. open() first makes sure the device path is a terminal, then
 * opens it write-only and sets 9600 8N1 without flow control, closing the port if any setting is
 * refused. send() queues the whole buffer, then polls in 50 ms waits until the queue drains,
 * reporting progress and failing once stallTimeout passes with no byte moved. failFromPort() turns
 * QSerialPort errors into errno-style numbers, with Qt's text kept as the detail.
 */
#include "thermalserialport.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

ThermalSerialPort::ThermalSerialPort(const QString &portName, const QString &devicePath)
    : ThermalPort(Kind::Serial, portName, devicePath)
{
}

ThermalSerialPort::~ThermalSerialPort()
{
    if (m_port.isOpen())
        m_port.close();
}

void ThermalSerialPort::failFromPort()
{
    // Any error the switch does not name, NoError included, is reported as EIO.
    int number = EIO;
    switch (m_port.error()) {
    case QSerialPort::DeviceNotFoundError:
        number = ENOENT;
        break;
    case QSerialPort::PermissionError:
        // Qt says "permission" both for a port we may not open and for one that is locked.
        number = ::access(QFile::encodeName(devicePath()).constData(), W_OK) == 0 ? EBUSY : EACCES;
        break;
    case QSerialPort::OpenError:
        number = EBUSY;
        break;
    case QSerialPort::ResourceError:
        number = ENODEV;
        break;
    case QSerialPort::TimeoutError:
        number = ETIMEDOUT;
        break;
    case QSerialPort::UnsupportedOperationError:
        number = EINVAL;
        break;
    default:
        break;
    }
    fail(number, m_port.errorString());
}

bool ThermalSerialPort::open()
{
    clearError();
    if (devicePath().isEmpty()) {
        fail(ENODEV);
        return false;
    }
    // Something that is no terminal (a regular file, a printer device) takes no line settings;
    // say so plainly rather than with the number of the ioctl that failed.
    const int probe =
        ::open(QFile::encodeName(devicePath()).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // When the probe itself cannot open the path, the check is skipped and QSerialPort's own open
    // reports the failure.
    if (probe >= 0) {
        const bool terminal = ::isatty(probe) == 1;
        ::close(probe);
        if (!terminal) {
            fail(ENOTTY);
            return false;
        }
    }
    m_port.setPortName(devicePath());
    if (!m_port.open(QIODevice::WriteOnly)) {
        failFromPort();
        return false;
    }
    if (!m_port.setBaudRate(QSerialPort::Baud9600) || !m_port.setDataBits(QSerialPort::Data8) ||
        !m_port.setParity(QSerialPort::NoParity) || !m_port.setStopBits(QSerialPort::OneStop) ||
        !m_port.setFlowControl(QSerialPort::NoFlowControl)) {
        // The refused setting's error is read before close() runs.
        failFromPort();
        m_port.close();
        return false;
    }
    return true;
}

bool ThermalSerialPort::send(const QByteArray &data)
{
    clearError();
    if (!m_port.isOpen()) {
        fail(EBADF);
        return false;
    }
    const qint64 total = data.size();
    delivered(0, total);
    // write() only queues, so a count short of the whole buffer means data was refused, reported
    // before any waiting.
    if (m_port.write(data) != total) {
        failFromPort();
        return false;
    }
    qint64 done = 0;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (m_port.bytesToWrite() > 0) {
        // A timed-out 50 ms wait is no failure by itself: its error is cleared and the stall timer
        // decides.
        if (!m_port.waitForBytesWritten(50)) {
            if (m_port.error() == QSerialPort::TimeoutError) {
                m_port.clearError();
            } else if (m_port.error() != QSerialPort::NoError) {
                failFromPort();
                // Progress is reported up to where the line failed.
                delivered(total - m_port.bytesToWrite(), total);
                return false;
            }
        }
        const qint64 now = total - m_port.bytesToWrite();
        if (now > done) {
            done = now;
            sinceProgress.restart();
        } else if (sinceProgress.elapsed() >= stallTimeout()) {
            fail(ETIMEDOUT);
            return false;
        }
        delivered(done, total);
    }
    if (m_port.error() != QSerialPort::NoError && m_port.error() != QSerialPort::TimeoutError) {
        failFromPort();
        return false;
    }
    return true;
}

bool ThermalSerialPort::close()
{
    clearError();
    if (!m_port.isOpen())
        return true;
    // Cleared first so that only an error raised by close() itself is reported.
    m_port.clearError();
    m_port.close();
    if (m_port.error() != QSerialPort::NoError) {
        failFromPort();
        return false;
    }
    return true;
}
