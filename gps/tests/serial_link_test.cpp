// The serial link on real lines: pseudo-terminals linked as ports of a
// temporary installation folder, and a second program holding or refused a
// port.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "common/platform_services.h"
#include "gps/pseudo_terminal.h"
#include "gps/qt_serial_link.h"

class SerialLinkTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void portMapping();
    void portHeldByAnotherProcess();
    void deviceThisUserMayNotOpen();
    void receiveGate();

  private:
    QString probe() const { return QCoreApplication::applicationDirPath() + "/serial_probe"; }
    QTemporaryDir dir_;
    const platform::ChosenFolder installation_{dir_.path()};
};

void SerialLinkTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // Readable by the unprivileged user that one test runs a probe as.
    QVERIFY(QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther));
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("ports")));
}

void SerialLinkTest::portMapping() {
    const QString ports = dir_.filePath(QStringLiteral("ports"));
    pty::PseudoTerminal line;
    QVERIFY(line.ok());
    const QString slave = QString::fromStdString(line.slaveName());
    // A link to a link to the device: the device itself is opened, so the
    // lock is the device's.
    QVERIFY(QFile::link(slave, ports + "/dev4"));
    QVERIFY(QFile::link(ports + "/dev4", ports + "/com4"));
    QCOMPARE(gps::PortDevicePath(installation_, 4), slave);
    QCOMPARE(gps::PortDevicePath(installation_, 5), QStringLiteral("/dev/ttyS4"));
    QCOMPARE(gps::PortDevicePath(installation_, 10), QStringLiteral("/dev/ttyS9"));
    QVERIFY(QFile::link(ports + "/gone", ports + "/com6"));
    QCOMPARE(gps::PortDevicePath(installation_, 6), ports + "/gone");

    gps::QtSerialLink link(installation_);
    QVERIFY(link.open(4).ok());
    QVERIFY(link.isOpen());
    gps::QtSerialLink second(installation_);
    QCOMPARE(second.open(4).kind, gps::OpenResult::Kind::InUse);
    QCOMPARE(second.open(6).kind, gps::OpenResult::Kind::NotValidPort);
    link.close();
    QVERIFY(second.open(4).ok());
    for (const char* name : {"com4", "dev4", "com6"}) QFile::remove(ports + "/" + name);
}

void SerialLinkTest::portHeldByAnotherProcess() {
    pty::PseudoTerminal line;
    QVERIFY(line.ok());
    const QString com = dir_.filePath(QStringLiteral("ports/com2"));
    QVERIFY(QFile::link(QString::fromStdString(line.slaveName()), com));
    QProcess holder;
    holder.start(probe(), {QStringLiteral("hold"), QString::fromStdString(line.slaveName())});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("holding"));

    gps::QtSerialLink link(installation_);
    QCOMPARE(link.open(2).kind, gps::OpenResult::Kind::InUse);
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(link.open(2).ok());
    link.close();
    QFile::remove(com);
}

void SerialLinkTest::deviceThisUserMayNotOpen() {
    // Neither in use nor missing: "Permission denied" with its number, which
    // tells the user what to fix (membership of the dialout group).
    pty::PseudoTerminal line;
    QVERIFY(line.ok());
    const QByteArray slave = QByteArray::fromStdString(line.slaveName());
    const QString com = dir_.filePath(QStringLiteral("ports/com3"));
    QVERIFY(QFile::link(QString::fromLatin1(slave), com));
    QByteArray out;
    if (::geteuid() == 0) {
        // The super-user may open anything: ask an unprivileged user.
        QVERIFY(::chmod(slave.constData(), 0600) == 0);
        QProcess p;
        p.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                 QStringLiteral("--clear-groups"), probe(), QStringLiteral("open"), dir_.path(),
                 QStringLiteral("3")});
        if (!p.waitForFinished(10000) || p.exitCode() != 0)
            QSKIP("cannot run a program as an unprivileged user here");
        out = p.readAllStandardOutput().trimmed();
    } else {
        QVERIFY(::chmod(slave.constData(), 0) == 0);
        gps::QtSerialLink link(installation_);
        const gps::OpenResult r = link.open(3);
        out = QByteArray(r.kind == gps::OpenResult::Kind::Other ? "Other " : "? ") +
              QByteArray::number(r.number) + ' ' + r.description.toLocal8Bit();
    }
    QCOMPARE(out, QByteArray("Other ") + QByteArray::number(EACCES) + ' ' +
                      QByteArray(::strerror(EACCES)));
    QFile::remove(com);
}

void SerialLinkTest::receiveGate() {
    pty::PseudoTerminal line;
    QVERIFY(line.ok());
    const QString com = dir_.filePath(QStringLiteral("ports/com1"));
    QVERIFY(QFile::link(QString::fromStdString(line.slaveName()), com));
    gps::QtSerialLink link(installation_);
    QList<gps::CommEvent> events;
    connect(&link, &gps::SerialLink::commEvent, this, [&](gps::CommEvent kind) { events << kind; });
    QVERIFY(link.open(1).ok());
    QCOMPARE(link.receiveThreshold(), 0);

    // Closed gate: the characters wait, no event.
    QVERIFY(line.write("$GPGGA,1\r\n"));
    QTRY_COMPARE(link.inBufferCount(), qint64(10));
    QVERIFY(events.isEmpty());
    // Opening it with characters waiting raises the event, from the event
    // loop, not inside the call.
    link.setReceiveThreshold(1);
    QVERIFY(events.isEmpty());
    QTRY_COMPARE(events, QList<gps::CommEvent>{gps::CommEvent::DataReceived});
    QCOMPARE(link.readAll(), QByteArray("$GPGGA,1\r\n"));
    // Open gate: arriving characters raise it at once.
    QVERIFY(line.write("$GPRMC"));
    QTRY_COMPARE(events.size(), 2);
    QCOMPARE(link.readAll(), QByteArray("$GPRMC"));
    // Opening the gate with nothing waiting raises nothing.
    link.setReceiveThreshold(0);
    link.setReceiveThreshold(1);
    QCoreApplication::processEvents();
    QCOMPARE(events.size(), 2);
    link.close();
    QFile::remove(com);
}

QTEST_GUILESS_MAIN(SerialLinkTest)
#include "serial_link_test.moc"
