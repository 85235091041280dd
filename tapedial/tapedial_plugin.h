#pragma once

// Entry point of the Tapedial control library: creates the controls its
// metadata lists ("Tapedial.ctlTapedial").

#include <QObject>

#include "tapedial/control_factory.h"

namespace tapedial {

class TapedialPlugin : public QObject, public controls::ControlFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVEL_CONTROL_FACTORY_IID FILE "tapedial.json")
    Q_INTERFACES(controls::ControlFactory)

  public:
    QWidget* CreateControl(const QString& className, QWidget* parent) override;
};

}  // namespace tapedial
