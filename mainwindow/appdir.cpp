/*
 * Resolves the program folder: a test override held in a function-local static wins while
 * non-empty, otherwise the executable's folder; AppPath joins a name onto it.
 */
#include "mainwindow/appdir.h"

#include <QCoreApplication>
#include <QDir>

namespace appdir {
namespace {
QString& Override() {
    static QString dir;
    return dir;
}
}  // namespace

QString AppDir() {
    if (!Override().isEmpty()) return Override();
    return QCoreApplication::applicationDirPath();
}

QString AppPath(const QString& name) { return QDir(AppDir()).filePath(name); }

void SetAppDirForTesting(const QString& dir) { Override() = dir; }
}  // namespace appdir
