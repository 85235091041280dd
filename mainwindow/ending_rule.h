#pragma once

// The ways the program ends and what each one does before the process stops.
// The window asks this rule and applies its answer; nothing else decides
// whether an ending saves the settings.
namespace lifecycle {

enum class Ending {
    CloseBox,            // the main window's close box
    ExitMenu,            // "&Exit" in the "&Program" menu
    VersionRefused,      // the host is older than the add-on needs
    HostEnded,           // the host reported its end and the add-on follows it
    SettingsUnreadable,  // the settings file is missing or unreadable at start
};

struct EndingPlan {
    bool save_settings;     // write the settings file and the manifest first
    bool unload_all_forms;  // unload every window before the process stops
    int exit_code;          // the process's exit status
};

EndingPlan PlanEnding(Ending ending);

}  // namespace lifecycle
