#pragma once

#include "thermalport.h"

#include <QSerialPort>

// The serial port at 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control.
// QSerialPort::write() only queues and close() drops what is still queued, so send() waits
// until every byte has gone to the line driver.
class ThermalSerialPort : public ThermalPort
{
public:
    ThermalSerialPort(const QString &portName, const QString &devicePath);
    ~ThermalSerialPort() override;

    bool open() override;
    bool send(const QByteArray &data) override;
    bool close() override;

private:
    void failFromPort();

    QSerialPort m_port;
};
