/*
 * Finds and creates a control by scanning the installation's plugin folder in file-name order.
 * Each library-named file is checked through its metadata alone. The first file whose interface id
 * matches and whose class list names the class, ignoring case, is loaded and asked for the
 * control. That first match settles the result: if it cannot be loaded or does not create the
 * control, the search stops with an error instead of trying later files.
 */
#include "tapedial/loader.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QWidget>

#include "common/platform_services.h"
#include "tapedial/control_factory.h"

namespace controls {
namespace {

// True when the library's metadata (read without loading it) names the class.
bool ServesClass(const QPluginLoader& loader, const QString& className) {
    const QJsonObject meta = loader.metaData();
    // Any file without matching plugin metadata fails here.
    if (meta.value(QStringLiteral("IID")).toString() != QStringLiteral(ORVEL_CONTROL_FACTORY_IID))
        return false;
    const QJsonArray classes = meta.value(QStringLiteral("MetaData"))
                                   .toObject()
                                   .value(QStringLiteral("classes"))
                                   .toArray();
    for (const QJsonValue& name : classes)
        if (name.toString().compare(className, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

QWidget* CreateControl(const platform::InstallationFolder& installation, const QString& className,
                       QWidget* parent, QString* error) {
    const QString folder = QDir::toNativeSeparators(installation.Path(QStringLiteral("plugins")));
    // A missing folder lists no files and leads to the not-found message.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // This judges by the file name only; the metadata check below passes over files whose
        // contents are not plugins.
        if (!QLibrary::isLibrary(file.fileName())) continue;
        QPluginLoader loader(file.absoluteFilePath());
        if (!ServesClass(loader, className)) continue;

        QString problem;
        // Only here is the library actually loaded.
        if (QObject* instance = loader.instance()) {
            if (auto* factory = qobject_cast<ControlFactory*>(instance)) {
                if (QWidget* control = factory->CreateControl(className, parent)) return control;
                problem = QStringLiteral("it does not create that class");
            } else {
                problem = QStringLiteral("it is not a control library");
            }
        } else {
            problem = loader.errorString();
        }
        if (error)
            *error =
                QStringLiteral("The control library %1 for %2 could not be used: %3")
                    .arg(QDir::toNativeSeparators(file.absoluteFilePath()), className, problem);
        return nullptr;
    }
    if (error)
        *error =
            QStringLiteral("The control library for %1 was not found in %2").arg(className, folder);
    return nullptr;
}

}  // namespace controls
