/*
 * Moves the receiver settings file between disk and the setup dialog's "Receiver" group and
 * SmartBeaconing page. Loading reads the file from the installation folder, parses it, and writes
 * the result into the dialog's controls. Saving works the other way: it gathers the controls into
 * ReceiverSettings and SmartSettings, then replaces the file with their bytes. Read and write
 * failures do not stop the program; they go to services.messages as warnings.
 */
#include "config/receiver_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <cerrno>

#include "common/file_io.h"
#include "common/widget_text.h"
#include "config/form2.h"

namespace settings {
namespace {

// The file name is joined to the installation folder's path, then encoded as a local file name so
// that the std::string file_io functions can open it.
std::string ReceiverPath(const platform::InstallationFolder& folder) {
    return QFile::encodeName(
               folder.Path(QString::fromLatin1(kReceiverFileName.data(), kReceiverFileName.size())))
        .toStdString();
}

}  // namespace

ReceiverSettings GatherReceiverSettings(const Form2* form2) {
    ReceiverSettings s;
    s.any_talker = form2->Check9->isChecked();
    // Combo4 holds only the numbers of gps::kSerialSpeeds, so toInt always yields one of them.
    s.speed = form2->Combo4->currentText().toInt();
    s.reconnect = form2->Check10->isChecked();
    return s;
}

void WriteReceiverSettings(const ReceiverSettings& s, Form2* form2) {
    form2->Check9->setChecked(s.any_talker);
    // A speed that is not in the list, for example 2400, selects index 0, the same first speed the
    // group starts with.
    const int index = form2->Combo4->findText(QString::number(s.speed), Qt::MatchExactly);
    form2->Combo4->setCurrentIndex(index >= 0 ? index : 0);
    form2->Check10->setChecked(s.reconnect);
}

SmartSettings GatherSmartSettings(const Form2* form2) {
    SmartSettings s;
    s.on = form2->Check11->isChecked();
    for (std::size_t i = 0; i < kSmartParameterCount; ++i) {
        const QLineEdit* box = form2->SmartText[i];
        // The box's validator bounds are the parameter's range, so an empty or out-of-range box is
        // skipped and the default set by SmartSettings stays.
        if (box->hasAcceptableInput()) SetSmartParameter(s.parameters, i, box->text().toInt());
    }
    return s;
}

void WriteSmartSettings(const SmartSettings& s, Form2* form2) {
    form2->Check11->setChecked(s.on);
    for (std::size_t i = 0; i < kSmartParameterCount; ++i)
        form2->SmartText[i]->setText(QString::number(SmartParameterValue(s.parameters, i)));
}

void LoadReceiverSettings(QWidget* parent, Form2* form2, const platform::Services& services) {
    const files::ReadResult file =
        files::ReadWholeFile(ReceiverPath(services.folder), kLargestReceiverFile);
    // No file is the normal state of a fresh installation, so the controls are set to defaults and
    // no message is shown.
    if (file.error == ENOENT) {
        WriteReceiverSettings({}, form2);
        WriteSmartSettings({}, form2);
        return;
    }
    // Any other read error also falls back to defaults before warning, so the controls never keep
    // values from an earlier load.
    if (file.error != 0) {
        WriteReceiverSettings({}, form2);
        WriteSmartSettings({}, form2);
        services.messages.Show(parent, ui::MsgIcon::Exclamation,
                               text::ToWidget(kReceiverFileName) +
                                   QStringLiteral(" could not be read (") +
                                   QString::fromLocal8Bit(files::ErrorText(file.error)) +
                                   QStringLiteral("); the receiver settings keep their defaults."));
        return;
    }
    // The settings of the lines that were taken still apply when some lines are bad; only the bad
    // lines' settings keep their defaults.
    const ReceiverFile parsed = ParseReceiverSettings(file.bytes);
    WriteReceiverSettings(parsed.settings, form2);
    WriteSmartSettings(parsed.smart, form2);
    if (!parsed.bad_lines.empty())
        services.messages.Show(parent, ui::MsgIcon::Exclamation,
                               text::ToWidget(BadLinesMessage(parsed.bad_lines)));
}

void SaveReceiverSettings(QWidget* parent, const Form2* form2, const platform::Services& services) {
    const ReceiverSettings s = GatherReceiverSettings(form2);
    const SmartSettings smart = GatherSmartSettings(form2);
    const std::string path = ReceiverPath(services.folder);
    // An installation whose user never changed a receiver setting keeps
    // without the file, as it was installed.
    if (s == ReceiverSettings{} && smart == SmartSettings{} &&
        !QFile::exists(QFile::decodeName(path.c_str())))
        return;
    // The nonzero return is an error number, turned into text by files::ErrorText in the same way
    // as a read failure.
    if (int error = files::ReplaceFileAtomically(path, ReceiverFileBytes(s, smart))) {
        services.messages.Show(
            parent, ui::MsgIcon::Exclamation,
            text::ToWidget(kReceiverFileName) + QStringLiteral(" could not be written: ") +
                QString::fromLocal8Bit(files::ErrorText(error)) + QStringLiteral("."));
    }
}

}  // namespace settings
