/*
 * Shows product-titled message boxes and ends the process, each routed first through a hook that
 * tests can install; when a hook is set, the real box or exit never happens. The hooks live in
 * function-local statics, so they exist on first use whatever the start-up order.
 */
#include "mainwindow/ui_support.h"

#include <QMessageBox>
#include <cstdlib>

#include "mainwindow/product.h"

namespace ui {
namespace {
MessageHook& MsgHook() {
    static MessageHook hook;
    return hook;
}
EndHook& TheEndHook() {
    static EndHook hook;
    return hook;
}
}  // namespace

void ShowMessage(QWidget* parent, MsgIcon icon, const QString& text) {
    if (MsgHook()) {
        MsgHook()(icon, text);
        return;
    }
    // Stop, and any icon not named below, gives the Critical box.
    QMessageBox::Icon qicon = QMessageBox::Critical;
    if (icon == MsgIcon::Exclamation) qicon = QMessageBox::Warning;
    if (icon == MsgIcon::Information) qicon = QMessageBox::Information;
    QMessageBox box(qicon, QString::fromLatin1(product::kTitle), text, QMessageBox::Ok, parent);
    box.exec();
}

void SetMessageHookForTesting(MessageHook hook) { MsgHook() = std::move(hook); }

void EndProgramNow(int code) {
    if (TheEndHook()) {
        TheEndHook()(code);
        return;
    }
    std::_Exit(code);
}

void SetEndHookForTesting(EndHook hook) { TheEndHook() = std::move(hook); }
}  // namespace ui
