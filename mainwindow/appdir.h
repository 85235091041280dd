#pragma once

#include <QString>

// The installation folder: the folder that holds the running executable. Every
// file name of the program ("ORVEL_GPS.ini", "GPS_Position", "ports") is
// relative to it. Tests point it at a temporary folder.
namespace appdir {
QString AppDir();
// Path of a file or folder beside the executable.
QString AppPath(const QString& name);
// Overrides the folder (tests); an empty text restores the executable's folder.
void SetAppDirForTesting(const QString& dir);
}  // namespace appdir
