#pragma once

// SerialLink on QSerialPort. Port N is the device that the symbolic link
// "ports/comN" beside the executable points at, or /dev/ttyS(N-1) when there
// is no such link.

#include <QSerialPort>

#include "common/platform_services.h"
#include "gps/serial_link.h"

namespace gps {

// Device path of port `portNumber` of the installation in `folder`.
QString PortDevicePath(const platform::InstallationFolder& folder, int portNumber);

class QtSerialLink : public SerialLink {
    Q_OBJECT
  public:
    // `folder` is the installation whose "ports" links name the devices; it
    // outlives the link.
    explicit QtSerialLink(const platform::InstallationFolder& folder, QObject* parent = nullptr);

    OpenResult open(int portNumber) override;
    void close() override;
    bool isOpen() const override;
    QByteArray readAll() override;
    qint64 inBufferCount() const override;
    void setReceiveThreshold(int threshold) override;
    int receiveThreshold() const override;

  private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void raiseIfWaiting();

    const platform::InstallationFolder& folder_;
    QSerialPort port_;
    int threshold_ = 0;
    bool raise_pending_ = false;
    bool lost_ = false;  // the device failed while open
};

}  // namespace gps
