#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// One connection to the thermal label printer: a parallel port device file or a serial port.
// open(), send() and close() each report failure with an errno-style number and a
// description that names the device path (and the group a user needs to reach it).
// send() hands over every byte or fails: it never returns with part of the data silently
// left behind, and gives up when the device takes nothing for stallTimeout milliseconds.
class ThermalPort
{
public:
    enum class Kind
    {
        Parallel,
        Serial
    };

    // Called while a send goes on: bytes delivered so far, of total. The job shows progress
    // and keeps the window painted from here.
    using Progress = std::function<void(qint64 done, qint64 total)>;
    // Makes the port for a kind and device path; tests install their own.
    using Factory = std::function<std::unique_ptr<ThermalPort>(Kind kind, const QString &portName,
                                                               const QString &devicePath)>;

    ThermalPort(Kind kind, const QString &portName, const QString &devicePath);
    virtual ~ThermalPort();

    virtual bool open() = 0;
    virtual bool send(const QByteArray &data) = 0;
    virtual bool close() = 0;

    Kind kind() const { return m_kind; }
    QString portName() const { return m_portName; }     // "COM1", "LPT1"
    QString devicePath() const { return m_devicePath; } // "/dev/ttyS0"
    qint64 bytesSent() const { return m_sent; }

    int errorNumber() const { return m_error; }
    QString errorDescription() const;

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    void setStallTimeout(int ms) { m_stallMs = ms; }
    int stallTimeout() const { return m_stallMs; }
    static constexpr int DefaultStallMs = 15000;

    // The real port for the kind (a device file, or a QSerialPort at 9600 8N1 without flow
    // control), or what a test installed.
    static std::unique_ptr<ThermalPort> create(Kind kind, const QString &portName, const QString &devicePath);
    // An empty factory puts the real ports back.
    static void setFactory(Factory factory);

    // The description for an errno-style number on a port of the kind.
    static QString describe(Kind kind, const QString &portName, const QString &devicePath, int errorNumber,
                            const QString &detail = QString());

protected:
    void fail(int errorNumber, const QString &detail = QString());
    void clearError();
    void delivered(qint64 done, qint64 total);

private:
    Kind m_kind;
    QString m_portName;
    QString m_devicePath;
    int m_error = 0;
    QString m_detail;
    qint64 m_sent = 0;
    int m_stallMs = DefaultStallMs;
    Progress m_progress;
};
