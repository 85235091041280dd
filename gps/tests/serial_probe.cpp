// A second program on the serial line, for the serial link tests:
//   serial_probe open APPDIR PORT  opens port PORT of installation folder
//                                  APPDIR and prints "KIND NUMBER DESCRIPTION"
//   serial_probe hold DEVICE       holds DEVICE open as a serial port,
//                                  prints "holding", and keeps it until its
//                                  standard input closes
#include <QCoreApplication>
#include <QSerialPort>
#include <cstdio>
#include <string>

#include "common/platform_services.h"
#include "gps/qt_serial_link.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("open")) {
        const platform::ChosenFolder installation(args[2]);
        gps::QtSerialLink link(installation);
        const gps::OpenResult r = link.open(args[3].toInt());
        const char* kinds[] = {"Opened", "InUse", "NotValidPort", "Other"};
        std::printf("%s %d %s\n", kinds[static_cast<int>(r.kind)], r.number,
                    r.description.toLocal8Bit().constData());
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("hold")) {
        QSerialPort port;
        port.setPortName(args[2]);
        if (!port.open(QIODevice::ReadOnly)) {
            std::printf("failed %s\n", port.errorString().toLocal8Bit().constData());
            return 1;
        }
        std::printf("holding\n");
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
        return 0;
    }
    std::fprintf(stderr, "usage: serial_probe open APPDIR PORT | hold DEVICE\n");
    return 2;
}
