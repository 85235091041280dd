#include "common/help_choice.h"

namespace help {

std::optional<ViewerCommand> ChooseViewer(const HelpFiles& files, std::string_view topic,
                                          const std::function<bool(std::string_view)>& installed) {
    const std::string page(topic);
    if (files.chm_exists) {
        if (installed("kchmviewer")) {
            return ViewerCommand{"kchmviewer", {"-showPage", page, files.chm_file}};
        }
        // xCHM opens a page of a file given as a URL with the page after "#xchm:".
        if (installed("xchm")) {
            return ViewerCommand{"xchm", {"file:" + files.chm_file + "#xchm:/" + page}};
        }
    }
    if (files.html_exists && installed("xdg-open")) {
        return ViewerCommand{"xdg-open", {"file://" + files.html_dir + "/" + page}};
    }
    return std::nullopt;
}

}  // namespace help
