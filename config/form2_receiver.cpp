// The setup dialog's group "Receiver": the settings that live in the
// receiver settings file, beside the dialog's three pages.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "config/form2.h"
#include "gps/serial_speed.h"

namespace {
// The group lies right of the pages (6375 twips of client area).
constexpr int kLeft = 6375 / 15 + 8;
constexpr int kTop = 40;
constexpr int kWidth = 260;

template <typename T>
T* Named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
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
    for (int speed : gps::kSerialSpeeds) Combo4->addItem(QString::number(speed));
    Combo4->setCurrentIndex(0);
    Check10 =
        Named(new QCheckBox(QStringLiteral("Reconnect by itself when the data stops"), Frame9),
              "Check10");
    grid->addWidget(Check9, 0, 0, 1, 2);
    grid->addWidget(Label6, 1, 0);
    grid->addWidget(Combo4, 1, 1);
    grid->addWidget(Check10, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    Frame9->setGeometry(kLeft, kTop, kWidth, Frame9->sizeHint().height());
    setMinimumSize(kLeft + kWidth + 8, std::max(minimumHeight(), kTop + Frame9->height() + 8));
}
