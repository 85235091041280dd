#pragma once

// The interface a control library's plugin object offers: it creates the
// controls whose class names its metadata lists under "classes".

#include <QString>
#include <QtPlugin>

class QWidget;

namespace controls {

class ControlFactory {
  public:
    virtual ~ControlFactory() = default;
    // A new control of the class as a child of `parent`, or nullptr when this
    // library does not serve the class.
    virtual QWidget* CreateControl(const QString& className, QWidget* parent) = 0;
};

}  // namespace controls

#define ORVEL_CONTROL_FACTORY_IID "org.orvel.gps.ControlFactory/1.0"
Q_DECLARE_INTERFACE(controls::ControlFactory, ORVEL_CONTROL_FACTORY_IID)
