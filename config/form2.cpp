#include "config/form2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <type_traits>

#include "beacon/mic_e.h"
#include "common/widget_text.h"
#include "config/settings.h"

namespace {

template <typename T>
T* Make(QWidget* parent, const char* name, const char* caption = nullptr) {
    T* w = nullptr;
    if constexpr (std::is_constructible_v<T, QString, QWidget*>)
        w = caption != nullptr ? new T(QString::fromLatin1(caption), parent) : new T(parent);
    else
        w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A check box that holds three states (off, on, grey) while a click by the
// user only switches between off and on: grey is set by the program alone.
class ThreeStateCheck : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    }
};

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption) {
    QCheckBox* box = Make<ThreeStateCheck>(parent, name, caption);
    box->setTristate(true);
    return box;
}

}  // namespace

Form2::Form2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("SetUp"));

    Frame2 = Make<QGroupBox>(this, "Frame2", "Beacon Mode");
    Check1 = MakeCheck(Frame2, "Check1", "Always every 30 secs.");
    Frame3 = Make<QGroupBox>(Frame2, "Frame3", "Moving");
    Option1 = Make<QRadioButton>(Frame3, "Option1", "30 seconds/2 minutes.");
    Option2 = Make<QRadioButton>(Frame3, "Option2", "60 seconds/5 minutes.");
    Frame4 = Make<QGroupBox>(Frame2, "Frame4", "Stopped");
    Option5 = Make<QRadioButton>(Frame4, "Option5", "Never");
    Option6 = Make<QRadioButton>(Frame4, "Option6", "every 30 minutes");
    Check5 = MakeCheck(Frame2, "Check5", "When lost GPS, TX last position every 60 min.");

    Frame5 = Make<QGroupBox>(this, "Frame5");
    Label4 = Make<QLabel>(Frame5, "Label4");
    Frame6 = Make<QGroupBox>(Frame5, "Frame6", "Symbol");
    for (int i = 0; i < 7; ++i) {
        Picture[i] = Make<QLabel>(Frame6, ("Picture" + std::to_string(i + 1)).c_str());
        SetPictureRaised(i, false);
    }
    Check2 = MakeCheck(Frame6, "Check2", "Use Other:");
    Text1 = Make<QLineEdit>(Frame6, "Text1");
    Text1->setEnabled(false);
    Frame7 = Make<QGroupBox>(Frame5, "Frame7", "MIC-E");
    Combo3 = Make<QComboBox>(Frame7, "Combo3");
    Combo3->setEditable(false);
    Check6 = MakeCheck(Frame7, "Check6", "Add GridLoc to BText");
    Text6 = Make<QLineEdit>(Frame7, "Text6");
    Frame5->hide();

    Frame1 = Make<QGroupBox>(this, "Frame1", "Miscellaneous");
    Check3 = MakeCheck(Frame1, "Check3", "Log Positions Beacons");
    Check4 = MakeCheck(Frame1, "Check4", "Log GPS frames every 1 minute");
    Check7 = MakeCheck(Frame1, "Check7", "Run GPS driver when ORVEL Starts");
    Check8 = MakeCheck(Frame1, "Check8", "Close GPS driver when ORVEL closes");
    Frame8 = Make<QGroupBox>(Frame1, "Frame8", "Synchro PC Time");
    Text2 = Make<QLineEdit>(Frame8, "Text2");
    Frame1->hide();

    BuildReceiverGroup();

    connect(Check2, &QCheckBox::stateChanged, this, [this] { Check2_Click(); });
    connect(Combo3, &QComboBox::currentIndexChanged, this, [this] { Combo3_Click(); });
}

void Form2::FillMessageList() {
    Combo3->clear();
    for (const beacon::MicEMessage& m : beacon::kMicEMessages)
        Combo3->addItem(text::ToWidget(m.name));
    Combo3->setCurrentIndex(0);
}

void Form2::Check2_Click() {
    const bool other = Check2->checkState() == Qt::Checked;
    Text1->setEnabled(other);
    for (QLabel* p : Picture) p->setEnabled(!other);
}

void Form2::Combo3_Click() {
    const std::string code = settings::MessageCodeFor(text::FromWidget(Combo3->currentText()));
    Label4->setText(text::ToWidget(code));
}

void Form2::SetPictureRaised(int index, bool raised) {
    QLabel* p = Picture[static_cast<std::size_t>(index)];
    p->setFrameShape(raised ? QFrame::Panel : QFrame::NoFrame);
    p->setFrameShadow(raised ? QFrame::Raised : QFrame::Plain);
    p->setLineWidth(raised ? 2 : 1);
}

bool Form2::IsPictureRaised(int index) const {
    const QLabel* p = Picture[static_cast<std::size_t>(index)];
    return p->frameShape() == QFrame::Panel && p->frameShadow() == QFrame::Raised;
}
