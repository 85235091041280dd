// The setup dialog's group "Receiver": the settings that live in the
// receiver settings file, and the port chooser, beside the dialog's three
// pages.

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/file_io.h"
#include "common/platform_services.h"
#include "config/form2.h"
#include "gps/qt_serial_link.h"
#include "gps/serial_devices.h"
#include "gps/serial_speed.h"

namespace {
// The group lies right of the pages (6375 twips of client area).
constexpr int kLeft = 6375 / 15 + 8;
// With kLeft = 6375 / 15 + 8 = 433, the group starts 40 pixels down and is 300 wide, so the dialog
// needs at least 433 + 300 + 8 = 741 pixels of width.
constexpr int kTop = 40;
constexpr int kWidth = 300;

// Sets the object name and returns the same pointer, so creating, naming and storing a control fit
// in one expression.
template <typename T>
T* Named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Lists the serial devices and reads the chosen port's link again whenever
// the dialog is shown, so that a receiver plugged in meanwhile is offered.
class RefreshOnShow : public QObject {
  public:
    // Parented to the form, the filter is deleted along with it.
    explicit RefreshOnShow(Form2* form) : QObject(form), form_(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only Show events of the form itself are handled; refreshing comes before Combo5_Click,
        // so the link shown is read at the moment of showing.
        if (watched == form_ && event->type() == QEvent::Show) {
            form_->RefreshSerialDevices();
            form_->Combo5_Click();
        }
        // Returning false lets the Show event go on to the dialog unchanged.
        return false;
    }

  private:
    Form2* form_;
};
}  // namespace

void Form2::BuildReceiverGroup() {
    Frame9 = Named(new QGroupBox(QStringLiteral("Receiver"), this), "Frame9");
    auto* grid = new QGridLayout(Frame9);
    Check9 =
        Named(new QCheckBox(QStringLiteral("Accept every satellite system"), Frame9), "Check9");
    Check9->setToolTip(
        QStringLiteral("Take the fix sentences of every talker ($GN, $GP, $GL, $GA, $GB, $BD, "
                       "$GQ), the combined $GN solution first, then $GP."));
    Label6 = Named(new QLabel(QStringLiteral("Serial speed (baud):"), Frame9), "Label6");
    Combo4 = Named(new QComboBox(Frame9), "Combo4");
    // Items follow the order of gps::kSerialSpeeds; WriteReceiverSettings also falls back to index
    // 0.
    for (int speed : gps::kSerialSpeeds) Combo4->addItem(QString::number(speed));
    Combo4->setCurrentIndex(0);
    Check10 =
        Named(new QCheckBox(QStringLiteral("Reconnect by itself when the data stops"), Frame9),
              "Check10");
    Label7 = Named(new QLabel(QStringLiteral("Port:"), Frame9), "Label7");
    Combo5 = Named(new QComboBox(Frame9), "Combo5");
    // Ports are stored as the text "1" to "10", and Combo5_Click and Command3_Click read them back
    // with toInt.
    for (int n = 1; n <= 10; ++n) Combo5->addItem(QString::number(n));
    Label8 = Named(new QLabel(Frame9), "Label8");
    // Plain text keeps a device path or link target from being read as rich text.
    Label8->setTextFormat(Qt::PlainText);
    Label8->setWordWrap(true);
    Combo6 = Named(new QComboBox(Frame9), "Combo6");
    Combo6->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo6->setMinimumContentsLength(12);
    Command3 = Named(new QPushButton(QStringLiteral("&Link"), Frame9), "Command3");
    grid->addWidget(Check9, 0, 0, 1, 3);
    grid->addWidget(Label6, 1, 0, 1, 2);
    grid->addWidget(Combo4, 1, 2);
    grid->addWidget(Check10, 2, 0, 1, 3);
    grid->addWidget(Label7, 3, 0);
    grid->addWidget(Combo5, 3, 1);
    grid->addWidget(Label8, 4, 0, 1, 3);
    grid->addWidget(Combo6, 5, 0, 1, 2);
    grid->addWidget(Command3, 5, 2);
    // The empty stretched row takes any extra height, so the rows above stay packed at the top.
    grid->setRowStretch(6, 1);
    // The group is placed by absolute geometry, taking its height from the layout's size hint.
    Frame9->setGeometry(kLeft, kTop, kWidth, Frame9->sizeHint().height());
    // The minimum height keeps any taller minimum already set by the pages.
    setMinimumSize(kLeft + kWidth + 8, std::max(minimumHeight(), kTop + Frame9->height() + 8));

    connect(Combo5, &QComboBox::currentIndexChanged, this, [this] { Combo5_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // The filter repeats the refresh on every showing of the dialog.
    installEventFilter(new RefreshOnShow(this));
}

void Form2::SetInstallationFolder(const platform::InstallationFolder* folder) {
    folder_ = folder;
    // Before a folder is set, Combo5_Click returns without doing anything, so Label8 is first
    // filled here.
    Combo5_Click();
    RefreshSerialDevices();
}

void Form2::Combo5_Click() {
    if (folder_ == nullptr) return;
    // For port "3", the name is "ports/com3"; a symlink there is shown as "ports/com3 -> target",
    // otherwise gps::PortDevicePath followed by " (no link)".
    const int port = Combo5->currentText().toInt();
    const QString name = QStringLiteral("ports/com%1").arg(port);
    const QFileInfo link(folder_->Path(name));
    if (link.isSymLink())
        Label8->setText(name + QStringLiteral(" -> ") + link.symLinkTarget());
    else
        Label8->setText(gps::PortDevicePath(*folder_, port) + QStringLiteral(" (no link)"));
}

void Form2::RefreshSerialDevices() {
    // The chosen device is selected again if it is still listed; otherwise the first device, if
    // any, stays selected after the refill.
    const QString chosen = Combo6->currentText();
    Combo6->clear();
    for (const std::string& device : gps::FindSerialDevices())
        Combo6->addItem(QFile::decodeName(device.c_str()));
    const int index = Combo6->findText(chosen);
    if (index >= 0) Combo6->setCurrentIndex(index);
    // With no device found, "&Link" is disabled.
    Command3->setEnabled(Combo6->count() > 0);
}

void Form2::Command3_Click() {
    // Nothing is linked without a folder or a chosen device.
    if (folder_ == nullptr || Combo6->currentText().isEmpty()) return;
    const int error = gps::LinkPort(
        QFile::encodeName(folder_->Path(QStringLiteral("ports"))).toStdString(),
        Combo5->currentText().toInt(), QFile::encodeName(Combo6->currentText()).toStdString());
    // The link is read again first, so Label8 shows the state after the attempt; a failure adds
    // its reason below.
    Combo5_Click();
    if (error != 0)
        Label8->setText(Label8->text() + QStringLiteral("\nNot linked: ") +
                        QString::fromLocal8Bit(files::ErrorText(error)));
}
