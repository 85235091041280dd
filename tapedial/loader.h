#pragma once

#include <QString>

#include "common/platform_services.h"

class QWidget;

// Finds a control class by its class name (for example "Tapedial.ctlTapedial")
// among the control libraries in the plugin folder of the installation and
// creates one instance as a child of `parent`. Returns nullptr and sets
// `error` to a message for the user when no library serves that class.
namespace controls {
QWidget* CreateControl(const platform::InstallationFolder& folder, const QString& className,
                       QWidget* parent, QString* error);
}
