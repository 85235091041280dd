#pragma once

// The help viewer of the windows: shows a topic of the compiled help file.
// Its result is ignored by the callers, and a missing file or viewer shows
// nothing.

#include <QString>

class QWidget;

namespace platform {

class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    // Shows `topic` (a page such as "ORVEL_GPS.htm") of the compiled help
    // file `chm_file`, for the window `owner`.
    virtual void ShowTopic(QWidget* owner, const QString& chm_file, const QString& topic) = 0;
};

// Starts a CHM viewer found on the search path (kchmviewer, xchm) at the
// topic, else opens the topic's page from the folder "help" beside the help
// file in the web browser, else does nothing. The viewer runs on its own: it
// stays when the program ends.
class DesktopHelpViewer final : public HelpViewer {
  public:
    void ShowTopic(QWidget* owner, const QString& chm_file, const QString& topic) override;
};

}  // namespace platform
