#pragma once

// A temporary installation folder for a window test: the recording services
// work on it, the registry hive lives in it (XDG_CONFIG_HOME points into it
// while the object lives), and it is removed with the object.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "common/tests/recording_services.h"

namespace test_services {

// What of the build an installation folder holds from the start.
enum BuildFiles : unsigned {
    kNoBuildFiles = 0,
    kSettingsFile = 1,  // a copy of the build's ORVEL_GPS.ini that its owner can write
    kPlugins = 2,       // the build's plugins folder (the heading band library), linked
};

class TestInstallation {
  public:
    // The folder with `build_files` and the empty `folders` (such as
    // "GPS_Position" or "ports").
    explicit TestInstallation(unsigned build_files = kNoBuildFiles, const QStringList& folders = {})
        : services(dir.path()),
          previous_config_(qgetenv("XDG_CONFIG_HOME")),
          had_config_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        complete_ = dir.isValid() && Fill(build_files, folders);
    }
    // Puts XDG_CONFIG_HOME back as it was, so that an installation made
    // inside a test leaves the test's own one in place.
    ~TestInstallation() {
        if (had_config_)
            qputenv("XDG_CONFIG_HOME", previous_config_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    // The folder exists and holds all of its contents.
    bool isValid() const { return complete_; }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    RecordingServices services;

  private:
    bool Fill(unsigned build_files, const QStringList& folders) const {
        const QString settings = Path(QStringLiteral("ORVEL_GPS.ini"));
        if ((build_files & kSettingsFile) &&
            !(QFile::copy(QStringLiteral(ORVEL_APP_DIR "/ORVEL_GPS.ini"), settings) &&
              QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner)))
            return false;
        if ((build_files & kPlugins) &&
            !QFile::link(QStringLiteral(ORVEL_APP_DIR "/plugins"), Path(QStringLiteral("plugins"))))
            return false;
        for (const QString& folder : folders)
            if (!QDir(dir.path()).mkpath(folder)) return false;
        return true;
    }

    QByteArray previous_config_;
    bool had_config_;
    bool complete_ = false;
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
