/*
 * Creates ctlTapedial for the name Tapedial.ctlTapedial, compared ignoring case; any other name
 * gets nullptr.
 */
#include "tapedial/tapedial_plugin.h"

#include "tapedial/ctl_tapedial.h"

namespace tapedial {

QWidget* TapedialPlugin::CreateControl(const QString& className, QWidget* parent) {
    if (className.compare(QStringLiteral("Tapedial.ctlTapedial"), Qt::CaseInsensitive) == 0)
        return new ::ctlTapedial(parent);
    return nullptr;
}

}  // namespace tapedial
