#pragma once

// SerialLink on QSerialPort. Port N is the device that the symbolic link
// "ports/comN" beside the executable points at, or /dev/ttyS(N-1) when there
// is no such link.

#include <QSerialPort>

#include "gps/serial_link.h"

namespace gps {

// Device path of port `portNumber`.
QString PortDevicePath(int portNumber);

class QtSerialLink : public SerialLink {
    Q_OBJECT
  public:
    explicit QtSerialLink(QObject* parent = nullptr);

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

    QSerialPort port_;
    int threshold_ = 0;
    bool raisePending_ = false;
    bool lost_ = false;  // the device failed while open
};

}  // namespace gps
