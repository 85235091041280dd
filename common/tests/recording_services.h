#pragma once

// Platform services for window tests: a temporary installation folder,
// message boxes that record their icon and text instead of showing, and an
// ending that records the exit status instead of ending the test.

#include <QList>
#include <QStringList>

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

struct RecordingServices {
    explicit RecordingServices(const QString& dir) : folder(dir) {}
    platform::Services services() { return {folder, messages, endings}; }

    platform::ChosenFolder folder;
    RecordedMessages messages;
    RecordedEndings endings;
};

}  // namespace test_services
