/*
 * Holds what every thermal port shares: its kind, its names, the last error and the delivery
 * progress. create builds either a port from an installed factory or the built-in serial or
 * parallel port. Each operation of a port calls clearError first and fail on error.
 * errorDescription then turns the stored error number and detail into a message for the user
 * through describe. delivered records the bytes sent and passes them to the progress callback when
 * one is set.
 */
#include "thermalport.h"

#include "thermalparallelport.h"
#include "thermalserialport.h"

#include <cerrno>
#include <cstring>

namespace {
ThermalPort::Factory &factory()
{
    // A function-local static is built on first use, so create and setFactory work even during
    // static initialisation.
    static ThermalPort::Factory f;
    return f;
}
} // namespace

ThermalPort::ThermalPort(Kind kind, const QString &portName, const QString &devicePath)
    : m_kind(kind), m_portName(portName), m_devicePath(devicePath)
{
}

ThermalPort::~ThermalPort() = default;

std::unique_ptr<ThermalPort> ThermalPort::create(Kind kind, const QString &portName,
                                                 const QString &devicePath)
{
    // When a factory has been set, it builds every port, and the built-in choice below is skipped.
    if (factory())
        return factory()(kind, portName, devicePath);
    if (kind == Kind::Serial)
        return std::make_unique<ThermalSerialPort>(portName, devicePath);
    // Any kind other than Serial gets the parallel port.
    return std::make_unique<ThermalParallelPort>(portName, devicePath);
}

void ThermalPort::setFactory(Factory f)
{
    // Setting a factory that tests false brings back the built-in ports.
    factory() = std::move(f);
}

QString ThermalPort::errorDescription() const
{
    // Error number 0 means the last operation succeeded, so the description is empty.
    return m_error == 0 ? QString() : describe(m_kind, m_portName, m_devicePath, m_error, m_detail);
}

QString ThermalPort::describe(Kind kind, const QString &portName, const QString &devicePath, int errorNumber,
                              const QString &detail)
{
    // An empty device path is reported before the error number is looked at, whatever that number
    // is.
    if (devicePath.isEmpty())
        return QStringLiteral("%1: 연결할 장치가 없는 포트입니다").arg(portName);
    const QString where = QStringLiteral("%1 (%2)").arg(devicePath, portName);
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        // The group the user is told to join depends on the kind: dialout for serial ports, lp
        // otherwise.
        return QStringLiteral("%1: 장치를 쓸 권한이 없습니다. 사용자를 %2 그룹에 넣고 다시 로그인하세요")
            .arg(where, kind == Kind::Serial ? QStringLiteral("dialout") : QStringLiteral("lp"));
    case ENOENT:
        return QStringLiteral("%1: 장치가 없습니다. 프린터 연결과 포트 설정을 확인하세요").arg(where);
    case ENODEV:
    case ENXIO:
        return QStringLiteral("%1: 프린터가 연결되어 있지 않습니다").arg(where);
    case EBUSY:
        return QStringLiteral("%1: 다른 프로그램이 포트를 쓰고 있습니다").arg(where);
    case ENOTTY:
        return QStringLiteral(
                   "%1: 직렬 포트(터미널 장치)가 아닙니다. 포트 설정의 장치 경로를 확인하세요 (%2)")
            .arg(where, QString::fromLocal8Bit(std::strerror(errorNumber)));
    case ETIMEDOUT:
        return QStringLiteral("%1: 프린터가 데이터를 받지 않습니다. 전원, 용지, 케이블을 확인하세요")
            .arg(where);
    default:
        break;
    }
    // The detail is used only here. The error numbers handled above always get their fixed text,
    // even when a detail was given.
    const QString why = detail.isEmpty() ? QString::fromLocal8Bit(std::strerror(errorNumber)) : detail;
    return QStringLiteral("%1: %2").arg(where, why);
}

void ThermalPort::fail(int errorNumber, const QString &detail)
{
    m_error = errorNumber;
    m_detail = detail;
}

void ThermalPort::clearError()
{
    m_error = 0;
    m_detail.clear();
}

void ThermalPort::delivered(qint64 done, qint64 total)
{
    // m_sent keeps the latest count even when no progress callback is set.
    m_sent = done;
    if (m_progress)
        m_progress(done, total);
}
