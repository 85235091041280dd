#include "gps/qt_serial_link.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "common/platform_services.h"
#include "gps/serial_speed.h"

namespace gps {
namespace {

// Why the serial layer refused to open `path`, in the three kinds the user is
// told apart. The serial layer's error code separates a missing device
// (DeviceNotFoundError) from the rest, but it reports a lock file held by
// another program, a device another program opened exclusively and a device
// this user may not read all as PermissionError, and tells them apart only
// in its message, which a translated Qt words differently. So a
// PermissionError is settled by asking the system directly: opening the
// device without waiting and without making it our terminal either succeeds
// (the device is free, so the refusal was the lock file of another program:
// in use), fails with EBUSY (opened exclusively by another program: in use),
// or fails with the system's own reason, whose number and text the user is
// shown (EACCES outside the dialout group). Any other error code is the
// serial layer's own, shown with its number and description.
OpenResult ClassifyOpenError(QSerialPort::SerialPortError error, const QString& description,
                             const QString& path) {
    if (error == QSerialPort::DeviceNotFoundError) return {OpenResult::Kind::NotValidPort, 0, {}};
    if (error != QSerialPort::PermissionError)
        return {OpenResult::Kind::Other, static_cast<int>(error), description};
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {OpenResult::Kind::InUse, 0, {}};
    }
    const int reason = errno;
    if (reason == EBUSY) return {OpenResult::Kind::InUse, 0, {}};
    return {OpenResult::Kind::Other, reason, qt_error_string(reason)};
}

}  // namespace

QString PortDevicePath(const platform::InstallationFolder& folder, int portNumber) {
    const QFileInfo link(folder.Path(QStringLiteral("ports/com%1").arg(portNumber)));
    if (link.isSymLink()) {
        // Open the device itself, so that the lock file is named after the
        // device and two links to one device share it. A dangling link
        // gives a path that does not exist: "NOT a valid Port".
        const QString canonical = link.canonicalFilePath();
        return canonical.isEmpty() ? link.symLinkTarget() : canonical;
    }
    if (link.exists()) return link.absoluteFilePath();
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

QtSerialLink::QtSerialLink(const platform::InstallationFolder& folder, QObject* parent)
    : SerialLink(parent), folder_(folder) {
    // The input buffer of the port: characters beyond it wait in the system.
    port_.setReadBufferSize(static_cast<qint64>(ReceiveBufferLimitFor(kDefaultSpeed)));
    connect(&port_, &QSerialPort::readyRead, this, &QtSerialLink::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialLink::onError);
}

OpenResult QtSerialLink::open(int portNumber) {
    if (port_.isOpen()) port_.close();
    lost_ = false;
    const QString path = PortDevicePath(folder_, portNumber);
    port_.setPortName(path);
    port_.setBaudRate(speed());
    port_.setReadBufferSize(static_cast<qint64>(ReceiveBufferLimitFor(speed())));
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (port_.open(QIODevice::ReadOnly)) {
        port_.clearError();
        return {};
    }
    const QSerialPort::SerialPortError error = port_.error();
    const QString description = port_.errorString();
    port_.clearError();
    return ClassifyOpenError(error, description, path);
}

void QtSerialLink::close() {
    raise_pending_ = false;
    if (port_.isOpen()) port_.close();
    port_.clearError();
}

bool QtSerialLink::isOpen() const {
    return port_.isOpen();
}

QByteArray QtSerialLink::readAll() {
    return port_.readAll();
}

qint64 QtSerialLink::inBufferCount() const {
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

void QtSerialLink::setReceiveThreshold(int threshold) {
    threshold_ = threshold > 0 ? 1 : 0;
    // Opening the gate with characters waiting raises the event, as the
    // port does when its threshold is reached.
    if (threshold_ == 1) raiseIfWaiting();
}

int QtSerialLink::receiveThreshold() const {
    return threshold_;
}

void QtSerialLink::onReadyRead() {
    if (threshold_ == 1) emit commEvent(CommEvent::DataReceived);
}

void QtSerialLink::raiseIfWaiting() {
    if (raise_pending_ || !port_.isOpen() || port_.bytesAvailable() == 0) return;
    // Delivered from the event loop, one handler at a time, never inside
    // the caller that opened the gate.
    raise_pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            raise_pending_ = false;
            if (threshold_ == 1 && port_.isOpen() && port_.bytesAvailable() > 0)
                emit commEvent(CommEvent::DataReceived);
        },
        Qt::QueuedConnection);
}

void QtSerialLink::onError(QSerialPort::SerialPortError error) {
    // Line and device events while open are serial events of another kind;
    // open failures are reported by open() instead.
    if (error == QSerialPort::NoError || !port_.isOpen() || lost_) return;
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) {
        // The device has gone (a receiver unplugged, the other end of a
        // line hung up): the port would report the failed read again and
        // again, at full speed, for ever. Report it once and stop reading;
        // the events stop, so the no-data watchdog ends the connection.
        lost_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                port_.close();
                port_.clearError();
            },
            Qt::QueuedConnection);
    }
    emit commEvent(CommEvent::Other);
}

}  // namespace gps
