#pragma once

// Platform services for window tests: a temporary installation folder,
// message boxes that record their icon and text instead of showing, an
// ending that records the exit status instead of ending the test, and a help
// viewer that records what it was asked to show.

#include <QList>
#include <QStringList>
#include <QWidget>

#include "common/platform_services.h"

namespace test_services {

class RecordedMessages final : public platform::MessageBoxes {
  public:
    void Show(QWidget*, ui::MsgIcon icon, const QString& text) override {
        icons << icon;
        texts << text;
    }
    void clear() {
        icons.clear();
        texts.clear();
    }
    QList<ui::MsgIcon> icons;
    QStringList texts;
};

class RecordedEndings final : public platform::ProgramEnding {
  public:
    void End(int exit_code) override { codes << exit_code; }
    QList<int> codes;
};

// Records each help request as "owner|file|topic".
class RecordedHelp final : public platform::HelpViewer {
  public:
    void ShowTopic(QWidget* owner, const QString& help_file, const QString& topic) override {
        calls << (owner ? owner->objectName() : QString()) + "|" + help_file + "|" + topic;
    }
    QStringList calls;
};

struct RecordingServices {
    explicit RecordingServices(const QString& dir) : folder(dir) {}
    platform::Services services() { return {folder, messages, endings, help}; }

    platform::ChosenFolder folder;
    RecordedMessages messages;
    RecordedEndings endings;
    RecordedHelp help;
};

}  // namespace test_services
