/*
 * Resolves names against the installation folder, which for the program is its executable's
 * folder.
 */
#include <QCoreApplication>
#include <QDir>

#include "common/platform_services.h"

namespace platform {

QString InstallationFolder::Path(const QString& name) const {
    return QDir(Dir()).filePath(name);
}

QString ExecutableFolder::Dir() const {
    return QCoreApplication::applicationDirPath();
}

}  // namespace platform
