/*
 * Maps each ending to its plan: the close box saves and unloads all windows, and the exit menu
 * only saves.
 */
#include "mainwindow/ending_rule.h"

namespace lifecycle {

EndingPlan PlanEnding(Ending ending) {
    switch (ending) {
        case Ending::CloseBox:
            return {true, true, 0};
        case Ending::ExitMenu:
            return {true, false, 0};
        case Ending::VersionRefused:
            return {false, false, 1};
        case Ending::HostEnded:
            return {false, false, 0};
        case Ending::SettingsUnreadable:
            return {false, false, 1};
    }
    // An enum value outside the listed endings saves nothing and exits with status 1.
    return {false, false, 1};
}

}  // namespace lifecycle
