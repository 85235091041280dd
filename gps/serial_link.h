#pragma once

// The serial port of the main window (`MSComm1`): the operations the
// reception needs from the platform, behind a narrow interface so that a
// Windows COM port could serve it too.

#include <QByteArray>
#include <QObject>
#include <QString>

namespace gps {

// Result of opening a port. The reception tells three failures apart: a port
// held by another program, a port that does not exist, and anything else
// (with the platform's error number and description).
struct OpenResult {
    enum class Kind { Opened, InUse, NotValidPort, Other };
    Kind kind = Kind::Opened;
    int number = 0;       // Other: the platform's error number
    QString description;  // Other: the platform's description
    bool ok() const { return kind == Kind::Opened; }
};

// What a serial event reports.
enum class CommEvent { DataReceived, Other };

class SerialLink : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~SerialLink() override = default;

    // Opens port `portNumber` ("1" to "10") at the speed set (4800 baud
    // unless set otherwise), 8 data bits, no parity, 1 stop bit, no flow
    // control.
    virtual OpenResult open(int portNumber) = 0;
    // The speed the next open() uses; the input buffer follows it
    // (ReceiveBufferLimitFor in gps/serial_speed.h).
    void setSpeed(int baud) { speed_ = baud; }
    int speed() const { return speed_; }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Every character waiting in the input buffer.
    virtual QByteArray readAll() = 0;
    // How many characters wait in the input buffer.
    virtual qint64 inBufferCount() const = 0;
    // 1: a data-received event is raised whenever characters are waiting;
    // 0: no data-received events, characters wait.
    virtual void setReceiveThreshold(int threshold) = 0;
    virtual int receiveThreshold() const = 0;

  signals:
    // The serial event; delivered on the window's event thread.
    void commEvent(gps::CommEvent kind);

  private:
    int speed_ = 4800;
};

}  // namespace gps
