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
    for (T* w : form->findChildren<T*>(QString::fromLatin1(name)))
        if (w->window() == form->window()) return w;
    return nullptr;
}

int StateOf(const QCheckBox* box) {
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
    if (state == kOn) return Qt::Checked;
    if (state == kGrey) return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

// Selects `selected` (or nothing) among the options of one group.
void SelectOnly(const std::vector<QRadioButton*>& options, QRadioButton* selected) {
    for (QRadioButton* b : options) {
        if (b == nullptr || b->isChecked() == (b == selected)) continue;
        QButtonGroup* group = b->group();
        const bool groupExclusive = group != nullptr && group->exclusive();
        const bool autoExclusive = b->autoExclusive();
        if (groupExclusive) group->setExclusive(false);
        b->setAutoExclusive(false);
        b->setChecked(b == selected);
        b->setAutoExclusive(autoExclusive);
        if (groupExclusive) group->setExclusive(true);
    }
}

// Form1's output format options in the order of the "GPSMode=" digits.
std::vector<QRadioButton*> OutputFormatOptions(QWidget* form1) {
    return {Own<QRadioButton>(form1, "Option3"), Own<QRadioButton>(form1, "Option2"),
            Own<QRadioButton>(form1, "Option1"), Own<QRadioButton>(form1, "Option8")};
}

std::string SettingsPath(const platform::InstallationFolder& folder) {
    return QFile::encodeName(folder.Path(QString::fromLatin1(kSettingsFile))).toStdString();
}

QString SystemText(int error) {
    return QString::fromLocal8Bit(files::ErrorText(error));
}

}  // namespace

Holders GatherHolders(QWidget* form1, const Form2* form2) {
    Holders h;
    if (auto* combo = Own<QComboBox>(form1, "Combo1"))
        h.Combo1 = text::FromWidget(combo->currentText());
    std::vector<QRadioButton*> formats = OutputFormatOptions(form1);
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i] != nullptr && formats[i]->isChecked()) h.GPSMode = static_cast<int>(i) + 1;
    if (auto* box = Own<QLineEdit>(form1, "Text7")) h.Text7 = text::FromWidget(box->text());

    h.Check1 = StateOf(form2->Check1);
    h.Check2 = StateOf(form2->Check2);
    h.Check3 = StateOf(form2->Check3);
    h.Check4 = StateOf(form2->Check4);
    h.Check5 = StateOf(form2->Check5);
    h.Check6 = StateOf(form2->Check6);
    h.Check7 = StateOf(form2->Check7);
    h.Check8 = StateOf(form2->Check8);
    h.Moving = form2->Option1->isChecked() ? 1 : form2->Option2->isChecked() ? 2 : 0;
    h.Stopped = form2->Option5->isChecked() ? 5 : form2->Option6->isChecked() ? 6 : 0;
    h.Combo3 = text::FromWidget(form2->Combo3->currentText());
    h.Text6 = text::FromWidget(form2->Text6->text());
    h.Text1 = text::FromWidget(form2->Text1->text());
    h.Text2 = text::FromWidget(form2->Text2->text());

    h.Label4 = text::FromWidget(form2->Label4->text());
    h.Text1Enabled = form2->Text1->isEnabled();
    for (std::size_t i = 0; i < form2->Picture.size(); ++i) {
        h.PictureEnabled[i] = form2->Picture[i]->isEnabled();
        h.PictureRaised[i] = form2->IsPictureRaised(static_cast<int>(i));
    }
    return h;
}

void WriteHolders(const Holders& h, QWidget* form1, Form2* form2) {
    if (auto* combo = Own<QComboBox>(form1, "Combo1"))
        combo->setCurrentIndex(combo->findText(text::ToWidget(h.Combo1), Qt::MatchExactly));
    std::vector<QRadioButton*> formats = OutputFormatOptions(form1);
    SelectOnly(formats, h.GPSMode >= 1 && h.GPSMode <= 4 ? formats[h.GPSMode - 1] : nullptr);
    if (auto* box = Own<QLineEdit>(form1, "Text7")) box->setText(text::ToWidget(h.Text7));

    // Setting a control runs its handler as a user's change would (Check2,
    // Combo3); the looks are written last, so they end as the holders say.
    form2->Check1->setCheckState(QtState(h.Check1));
    form2->Check2->setCheckState(QtState(h.Check2));
    form2->Check3->setCheckState(QtState(h.Check3));
    form2->Check4->setCheckState(QtState(h.Check4));
    form2->Check5->setCheckState(QtState(h.Check5));
    form2->Check6->setCheckState(QtState(h.Check6));
    form2->Check7->setCheckState(QtState(h.Check7));
    form2->Check8->setCheckState(QtState(h.Check8));
    SelectOnly({form2->Option1, form2->Option2}, h.Moving == 1   ? form2->Option1
                                                 : h.Moving == 2 ? form2->Option2
                                                                 : nullptr);
    SelectOnly({form2->Option5, form2->Option6}, h.Stopped == 5   ? form2->Option5
                                                 : h.Stopped == 6 ? form2->Option6
                                                                  : nullptr);
    form2->Combo3->setCurrentIndex(
        form2->Combo3->findText(text::ToWidget(h.Combo3), Qt::MatchExactly));
    form2->Text6->setText(text::ToWidget(h.Text6));
    form2->Text1->setText(text::ToWidget(h.Text1));
    form2->Text2->setText(text::ToWidget(h.Text2));

    form2->Label4->setText(text::ToWidget(h.Label4));
    form2->ApplySymbolLooks(h);
}

bool LoadSettings(QWidget* form1, Form2* form2, const platform::Services& services) {
    files::ReadResult file = files::ReadWholeFile(SettingsPath(services.folder));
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
    Holders h = GatherHolders(form1, form2);
    if (std::optional<ReadFailure> failure = ApplySettingsText(file.bytes, h)) {
        services.messages.Show(
            form1, ui::MsgIcon::Stop,
            text::ToWidget(ReadFailureMessage(failure->code, failure->description)));
        return false;
    }
    WriteHolders(h, form1, form2);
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

    const std::string folder =
        Module1::ReadHostValue(reg::kCurrentUser, "Software\\ORVEL\\Path", "String").value_or("");
    const std::optional<std::string> manifest = ManifestPath(folder);
    if (!manifest) return;
    if (int error = files::ReplaceFileAtomically(*manifest, ManifestBytes(h.Check7))) {
        services.messages.Show(form1, ui::MsgIcon::Exclamation,
                               QStringLiteral("The add-on manifest could not be written to ") +
                                   QString::fromLocal8Bit(*manifest) + QStringLiteral(": ") +
                                   SystemText(error) + QStringLiteral("."));
    }
}

}  // namespace settings
