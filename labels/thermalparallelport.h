#pragma once

#include "thermalport.h"

// The parallel port: the mapped device file, opened for writing only when it exists,
// without buffering and without blocking, so that a paused or unplugged printer is reported
// instead of hanging the window.
class ThermalParallelPort : public ThermalPort
{
public:
    ThermalParallelPort(const QString &portName, const QString &devicePath);
    ~ThermalParallelPort() override;

    bool open() override;
    bool send(const QByteArray &data) override;
    bool close() override;

private:
    int m_fd = -1;
};
