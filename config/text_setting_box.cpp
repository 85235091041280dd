/*
 * Hooks a QLineEdit to the settings rules. Typed or pasted control characters are replaced with
 * blanks through textEdited. Every text change, including one made by setText, re-runs
 * ReadBackProblem and adds or removes a red frame and tooltip. The marked state is kept in a
 * dynamic property on the box itself, so IsMarkedUnreadable needs no other state.
 */
#include "config/text_setting_box.h"

#include <QLineEdit>
#include <QToolTip>
#include <algorithm>

#include "common/control_characters.h"
#include "common/widget_text.h"

namespace settings {
namespace {

// Name of the dynamic property that holds the marked state.
constexpr const char* kMarked = "unreadableSetting";

void Blank(QLineEdit* box) {
    const QString blanked =
        text::ToWidget(text::BlankControlCharacters(text::FromWidget(box->text())));
    // Leaves the text alone when nothing changed. setText emits textChanged but not textEdited, so
    // this does not run again.
    if (blanked == box->text()) return;
    const int cursor = box->cursorPosition();
    box->setText(blanked);
    // Keeps the cursor where it was, limited to the new length.
    box->setCursorPosition(std::min(cursor, static_cast<int>(blanked.size())));
}

void Mark(QLineEdit* box, TextSetting setting) {
    const std::optional<std::string> problem =
        ReadBackProblem(setting, text::FromWidget(box->text()));
    const bool wasMarked = IsMarkedUnreadable(box);
    box->setProperty(kMarked, problem.has_value());
    if (!problem) {
        // Only a box that was marked gets its style and tooltip cleared.
        if (wasMarked) {
            box->setStyleSheet(QString());
            box->setToolTip(QString());
            QToolTip::hideText();
        }
        return;
    }
    const QString message = text::ToWidget(*problem);
    box->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid rgb(220, 0, 0); }"));
    box->setToolTip(message);
    // Pops the tooltip only when the mark first appears while the user is typing.
    if (!wasMarked && box->hasFocus())
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), message, box);
}

}  // namespace

void WatchTextSetting(QLineEdit* box, TextSetting setting) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box] { Blank(box); });
    QObject::connect(box, &QLineEdit::textChanged, box, [box, setting] { Mark(box, setting); });
    // Checks the current text at once, before any edit.
    Mark(box, setting);
}

bool IsMarkedUnreadable(const QLineEdit* box) {
    return box->property(kMarked).toBool();
}

}  // namespace settings
