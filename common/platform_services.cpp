/*
 * Implements the program's own services. ProgramServices returns references to function-local
 * statics, made on the first call and kept until exit, so every call shares the same objects.
 */
#include "common/platform_services.h"

#include <QMessageBox>
#include <cstdlib>

#include "common/product.h"

namespace platform {

void ModalMessageBoxes::Show(QWidget* parent, ui::MsgIcon icon, const QString& text) {
    // Any icon other than Exclamation or Information shows as Critical.
    QMessageBox::Icon qicon = QMessageBox::Critical;
    if (icon == ui::MsgIcon::Exclamation) qicon = QMessageBox::Warning;
    if (icon == ui::MsgIcon::Information) qicon = QMessageBox::Information;
    QMessageBox box(qicon, QString::fromLatin1(product::kTitle), text, QMessageBox::Ok, parent);
    box.exec();
}

void ProcessExit::End(int exit_code) {
    // std::_Exit skips atexit handlers and static destructors.
    std::_Exit(exit_code);
}

HelpViewer& NoHelp() {
    static NoHelpViewer none;
    return none;
}

Services ProgramServices() {
    static ExecutableFolder folder;
    static ModalMessageBoxes messages;
    static ProcessExit ending;
    static DesktopHelpViewer help;
    return {folder, messages, ending, help};
}

}  // namespace platform
