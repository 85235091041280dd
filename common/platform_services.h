#pragma once

// The services the windows ask of the platform: the installation folder,
// message boxes, ending the program and the help viewer (help_viewer.h).
// Each is an interface; the program runs on ProgramServices() and a test or
// the demo hands the windows its own.

#include <QString>

#include "common/help_viewer.h"
#include "common/ui_support.h"

class QWidget;

namespace platform {

// The installation folder: every file name of the program ("ORVEL_GPS.ini",
// "GPS_Position", "ports", "plugins") is relative to it.
class InstallationFolder {
  public:
    virtual ~InstallationFolder() = default;
    virtual QString Dir() const = 0;
    // Path of a file or folder in the installation folder.
    QString Path(const QString& name) const;
};

// The folder that holds the running executable.
class ExecutableFolder final : public InstallationFolder {
  public:
    QString Dir() const override;
};

// A folder chosen by whoever starts the windows (the demo's private copy of
// the installation, a test's temporary folder).
class ChosenFolder final : public InstallationFolder {
  public:
    explicit ChosenFolder(QString dir) : dir_(std::move(dir)) {}
    QString Dir() const override { return dir_; }

  private:
    QString dir_;
};

// A modal message with an OK button, titled with the product title.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual void Show(QWidget* parent, ui::MsgIcon icon, const QString& text) = 0;
};

class ModalMessageBoxes final : public MessageBoxes {
  public:
    void Show(QWidget* parent, ui::MsgIcon icon, const QString& text) override;
};

// Ends the program with an exit status. The window has saved what its ending
// saves and stopped its timers and its port before it asks, so an
// implementation that returns (the demo leaving its event loop, a test
// recording the request) leaves nothing running that could act afterwards.
class ProgramEnding {
  public:
    virtual ~ProgramEnding() = default;
    virtual void End(int exit_code) = 0;
};

// Ends the process at once: no further handler runs, the system closes open
// files.
class ProcessExit final : public ProgramEnding {
  public:
    [[noreturn]] void End(int exit_code) override;
};

// A help viewer that shows nothing (a machine without one, a test that does
// not look at help).
class NoHelpViewer final : public HelpViewer {
  public:
    void ShowTopic(QWidget*, const QString&, const QString&) override {}
};

// One shared viewer that shows nothing.
HelpViewer& NoHelp();

// The services as the windows receive them. The objects outlive the windows
// that use them. Whoever has no help viewer to give leaves it out.
struct Services {
    Services(InstallationFolder& folder_, MessageBoxes& messages_, ProgramEnding& ending_,
             HelpViewer& help_ = NoHelp())
        : folder(folder_), messages(messages_), ending(ending_), help(help_) {}
    InstallationFolder& folder;
    MessageBoxes& messages;
    ProgramEnding& ending;
    HelpViewer& help;
};

// The program's own: the executable's folder, modal message boxes, process
// exit and the program's help viewer.
Services ProgramServices();

}  // namespace platform
