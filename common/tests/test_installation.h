#pragma once

// A temporary installation folder for a window test: the recording services
// work on it, the registry hive lives in it (XDG_CONFIG_HOME points into it
// while the object lives), and it is removed with the object.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "common/tests/recording_services.h"

namespace test_services {

class TestInstallation {
  public:
    TestInstallation() : services(dir.path()) {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    }
    ~TestInstallation() { qunsetenv("XDG_CONFIG_HOME"); }
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    bool isValid() const { return dir.isValid(); }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    RecordingServices services;
};

// A file's whole content; "<missing>" when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace test_services
