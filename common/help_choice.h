#pragma once

// Which program shows the help, and with what arguments: a CHM viewer at the
// topic when the compiled help file is there and a viewer is installed, else
// the help pages in the web browser, else nothing. Pure logic: the caller
// says which programs and files exist.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

struct ViewerCommand {
    std::string program;
    std::vector<std::string> args;
    bool operator==(const ViewerCommand&) const = default;
};

struct HelpFiles {
    std::string chm_file;  // absolute path of the compiled help file
    bool chm_exists = false;
    std::string html_dir;      // absolute path of the folder of the help pages
    bool html_exists = false;  // the topic's page is in that folder
};

// The command that shows `topic`; `installed` tells whether a program is found
// on the search path. Absent when nothing can show the help.
std::optional<ViewerCommand> ChooseViewer(const HelpFiles& files, std::string_view topic,
                                          const std::function<bool(std::string_view)>& installed);

}  // namespace help
