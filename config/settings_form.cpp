/*
 * Moves the settings between the setup forms and the files on disk. GatherHolders reads the
 * controls of Form1 and Form2 into a Holders value, and WriteHolders puts one back, writing
 * Form2's derived looks last. LoadSettings runs the file's bytes through ApplySettingsText between
 * these two calls, and SaveSettings runs the gathered holders the other way through
 * SettingsFileBytes. Form1's controls are looked up by name and may be absent, while Form2's are
 * used directly. Saving also writes the receiver file and, when the host's folder is registered,
 * the add-on manifest.
 */
#include "config/settings_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cerrno>
#include <vector>

#include "common/file_io.h"
#include "common/platform_services.h"
#include "common/widget_text.h"
#include "config/form2.h"
#include "config/receiver_form.h"
#include "host/registry.h"

namespace settings {
namespace {

constexpr const char* kSettingsFile = "ORVEL_GPS.ini";

// A control of the main window itself, not of a dialog it owns.
template <typename T>
T* Own(QWidget* form, const char* name) {
    if (form == nullptr) return nullptr;
    // findChildren searches all descendants, which can include controls of dialogs parented to the
    // form. Comparing top-level windows keeps only controls shown in the form's own window, and
    // the first match wins.
    for (T* w : form->findChildren<T*>(QString::fromLatin1(name)))
        if (w->window() == form->window()) return w;
    return nullptr;
}

int StateOf(const QCheckBox* box) {
    // Any state other than checked and partially checked maps to kOff.
    switch (box->checkState()) {
        case Qt::Checked:
            return kOn;
        case Qt::PartiallyChecked:
            return kGrey;
        default:
            return kOff;
    }
}

Qt::CheckState QtState(int state) {
    // States outside 0 to 2 come out unchecked.
    if (state == kOn) return Qt::Checked;
    if (state == kGrey) return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

// Selects `selected` (or nothing) among the options of one group.
void SelectOnly(const std::vector<QRadioButton*>& options, QRadioButton* selected) {
    for (QRadioButton* b : options) {
        // Null buttons and buttons already in the wanted state are skipped, so passing nullptr as
        // `selected` unchecks the whole group.
        if (b == nullptr || b->isChecked() == (b == selected)) continue;
        QButtonGroup* group = b->group();
        const bool groupExclusive = group != nullptr && group->exclusive();
        const bool autoExclusive = b->autoExclusive();
        // An exclusive group or an auto-exclusive button will not uncheck its checked button
        // through setChecked(false). Both are switched off around the call and restored
        // afterwards, so selecting none works.
        if (groupExclusive) group->setExclusive(false);
        b->setAutoExclusive(false);
        b->setChecked(b == selected);
        b->setAutoExclusive(autoExclusive);
        if (groupExclusive) group->setExclusive(true);
    }
}

// Form1's output format options in the order of the "GPSMode=" digits.
std::vector<QRadioButton*> OutputFormatOptions(QWidget* form1) {
    // Index i holds the option for digit i + 1: Option3 for 1, Option2 for 2, Option1 for 3 and
    // Option8 for 4. A button that is absent gives null.
    return {Own<QRadioButton>(form1, "Option3"), Own<QRadioButton>(form1, "Option2"),
            Own<QRadioButton>(form1, "Option1"), Own<QRadioButton>(form1, "Option8")};
}

std::string SettingsPath(const platform::InstallationFolder& folder) {
    // encodeName turns the path into the file system's 8-bit encoding for the byte-based file
    // functions.
    return QFile::encodeName(folder.Path(QString::fromLatin1(kSettingsFile))).toStdString();
}

QString SystemText(int error) {
    return QString::fromLocal8Bit(files::ErrorText(error));
}

}  // namespace

Holders GatherHolders(QWidget* form1, const Form2* form2) {
    Holders h;
    if (auto* combo = Own<QComboBox>(form1, "Combo1"))
        h.port_entry = text::FromWidget(combo->currentText());
    std::vector<QRadioButton*> formats = OutputFormatOptions(form1);
    // If more than one option is checked, the last one in this order wins; if none is checked,
    // output_format stays 0.
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i] != nullptr && formats[i]->isChecked())
            h.output_format = static_cast<int>(i) + 1;
    if (auto* box = Own<QLineEdit>(form1, "Text7")) h.digi_path = text::FromWidget(box->text());

    // Form2's controls are dereferenced directly, so form2 and all of its named controls must
    // exist. Form1's controls may be missing, and their holders then keep the defaults.
    h.always_beacon = StateOf(form2->Check1);
    h.other_symbol = StateOf(form2->Check2);
    h.log_beacons = StateOf(form2->Check3);
    h.log_gps = StateOf(form2->Check4);
    h.lost_gps_beacon = StateOf(form2->Check5);
    h.add_grid_locator = StateOf(form2->Check6);
    h.autostart_gps = StateOf(form2->Check7);
    h.autoclose_gps = StateOf(form2->Check8);
    // Option1 takes precedence over Option2, and Option5 over Option6.
    h.moving_rate = form2->Option1->isChecked() ? 1 : form2->Option2->isChecked() ? 2 : 0;
    h.stopped_rate = form2->Option5->isChecked() ? 5 : form2->Option6->isChecked() ? 6 : 0;
    h.mic_e_message = text::FromWidget(form2->Combo3->currentText());
    h.beacon_text = text::FromWidget(form2->Text6->text());
    h.symbol = text::FromWidget(form2->Text1->text());
    h.gmt_difference = text::FromWidget(form2->Text2->text());

    // The looks are gathered too, so a file that leaves Check2 alone passes the dialog's current
    // looks through ApplySettingsText and WriteHolders unchanged.
    h.message_code = text::FromWidget(form2->Label4->text());
    h.symbol_editable = form2->Text1->isEnabled();
    for (std::size_t i = 0; i < form2->Picture.size(); ++i) {
        h.pictures_enabled[i] = form2->Picture[i]->isEnabled();
        h.pictures_raised[i] = form2->IsPictureRaised(static_cast<int>(i));
    }
    return h;
}

void WriteHolders(const Holders& h, QWidget* form1, Form2* form2) {
    if (auto* combo = Own<QComboBox>(form1, "Combo1"))
        combo->setCurrentIndex(combo->findText(text::ToWidget(h.port_entry), Qt::MatchExactly));
    std::vector<QRadioButton*> formats = OutputFormatOptions(form1);
    // A format digit outside 1 to 4 unselects all four options.
    SelectOnly(formats, h.output_format >= 1 && h.output_format <= 4 ? formats[h.output_format - 1]
                                                                     : nullptr);
    if (auto* box = Own<QLineEdit>(form1, "Text7")) box->setText(text::ToWidget(h.digi_path));

    // Setting a control runs its handler as a user's change would (Check2,
    // Combo3); the looks are written last, so they end as the holders say.
    form2->Check1->setCheckState(QtState(h.always_beacon));
    form2->Check2->setCheckState(QtState(h.other_symbol));
    form2->Check3->setCheckState(QtState(h.log_beacons));
    form2->Check4->setCheckState(QtState(h.log_gps));
    form2->Check5->setCheckState(QtState(h.lost_gps_beacon));
    form2->Check6->setCheckState(QtState(h.add_grid_locator));
    form2->Check7->setCheckState(QtState(h.autostart_gps));
    form2->Check8->setCheckState(QtState(h.autoclose_gps));
    SelectOnly({form2->Option1, form2->Option2}, h.moving_rate == 1   ? form2->Option1
                                                 : h.moving_rate == 2 ? form2->Option2
                                                                      : nullptr);
    SelectOnly({form2->Option5, form2->Option6}, h.stopped_rate == 5   ? form2->Option5
                                                 : h.stopped_rate == 6 ? form2->Option6
                                                                       : nullptr);
    form2->Combo3->setCurrentIndex(
        form2->Combo3->findText(text::ToWidget(h.mic_e_message), Qt::MatchExactly));
    form2->Text6->setText(text::ToWidget(h.beacon_text));
    form2->Text1->setText(text::ToWidget(h.symbol));
    form2->Text2->setText(text::ToWidget(h.gmt_difference));

    form2->Label4->setText(text::ToWidget(h.message_code));
    form2->ApplySymbolLooks(h);
}

bool LoadSettings(QWidget* form1, Form2* form2, const platform::Services& services) {
    files::ReadResult file = files::ReadWholeFile(SettingsPath(services.folder));
    // A missing file and any other read error both stop loading with false; only the latter shows
    // the error code and the system's text for it.
    if (file.error == ENOENT) {
        services.messages.Show(form1, ui::MsgIcon::Stop,
                               QStringLiteral("ORVEL_GPS.INI not found!"));
        return false;
    }
    if (file.error != 0) {
        services.messages.Show(
            form1, ui::MsgIcon::Stop,
            text::ToWidget(ReadFailureMessage(file.error, "")) + SystemText(file.error));
        return false;
    }
    // The file is applied on top of the controls' current state, so a key absent from the file
    // keeps what the dialog shows. On a failure h is dropped and no control changes.
    Holders h = GatherHolders(form1, form2);
    if (std::optional<ReadFailure> failure = ApplySettingsText(file.bytes, h)) {
        services.messages.Show(
            form1, ui::MsgIcon::Stop,
            text::ToWidget(ReadFailureMessage(failure->code, failure->description)));
        return false;
    }
    WriteHolders(h, form1, form2);
    // The receiver file is read only after the main file has loaded and been written into the
    // forms.
    LoadReceiverSettings(form1, form2, services);
    return true;
}

void SaveSettings(QWidget* form1, Form2* form2, const platform::Services& services) {
    const Holders h = GatherHolders(form1, form2);
    const std::string bytes = SettingsFileBytes(h);
    // A text that holds a key of the file (say a beacon text with "Port=" in
    // it) would make the file unreadable, and the program refuses to start
    // without a readable settings file: such a file is not written.
    Holders fresh;
    // The bytes are read back into default holders, just as the next start would read them. A
    // failure skips only the main file; the receiver file and the manifest below are still
    // written.
    if (std::optional<ReadFailure> failure = ApplySettingsText(bytes, fresh)) {
        services.messages.Show(
            form1, ui::MsgIcon::Exclamation,
            QStringLiteral("The settings were not saved: ORVEL_GPS.ini could not be "
                           "read back at the next start.\r\n") +
                text::ToWidget(failure->description) +
                QStringLiteral("\r\nThe previous settings file is kept."));
    } else if (int error = files::ReplaceFileAtomically(SettingsPath(services.folder), bytes)) {
        services.messages.Show(
            form1, ui::MsgIcon::Exclamation,
            QStringLiteral("The settings could not be saved to ORVEL_GPS.ini: ") +
                SystemText(error) + QStringLiteral(".\r\nThe previous settings file is kept."));
    }

    SaveReceiverSettings(form1, form2, services);

    // Without the registry value the folder is empty, ManifestPath returns nothing and the
    // manifest is skipped.
    const std::string folder =
        Module1::ReadHostValue(reg::kCurrentUser, "Software\\ORVEL\\Path", "String").value_or("");
    const std::optional<std::string> manifest = ManifestPath(folder);
    if (!manifest) return;
    // The manifest follows Check7 as it was gathered, so a greyed box writes "0".
    if (int error = files::ReplaceFileAtomically(*manifest, ManifestBytes(h.autostart_gps))) {
        services.messages.Show(form1, ui::MsgIcon::Exclamation,
                               QStringLiteral("The add-on manifest could not be written to ") +
                                   QString::fromLocal8Bit(*manifest) + QStringLiteral(": ") +
                                   SystemText(error) + QStringLiteral("."));
    }
}

}  // namespace settings
