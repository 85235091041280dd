#pragma once

// What the window tests on a real serial line share: the serial link that
// counts what the window reads, and receiver logs as the receiver sent them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <vector>

#include "gps/qt_serial_link.h"

namespace serial_line {

// The real serial link, counting what the window reads, so that a test
// knows when everything written into the line has been taken.
class CountingLink : public gps::QtSerialLink {
  public:
    using QtSerialLink::QtSerialLink;
    QByteArray readAll() override {
        QByteArray bytes = QtSerialLink::readAll();
        taken += bytes.size();
        return bytes;
    }
    qint64 taken = 0;
};

// A receiver log as the receiver sent it: the submitters' "#" notes left
// out, every line ended by CR LF (some logs were stored with LF alone).
inline std::vector<std::string> ReceiverLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::vector<std::string> lines;
    for (QByteArray line : f.readAll().split('\n')) {
        while (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith('#')) continue;
        lines.push_back(line.toStdString() + "\r\n");
    }
    return lines;
}

inline std::string ReceiverStream(const QString& path) {
    std::string stream;
    for (const std::string& line : ReceiverLines(path)) stream += line;
    return stream;
}

}  // namespace serial_line
