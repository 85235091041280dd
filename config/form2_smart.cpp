// The setup dialog's page "SmartBeaconing": the choice of SmartBeaconing
// instead of the speed bands while moving, and its seven parameters in the
// program's units (km/h, seconds, degrees, degree·km/h).

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include "common/ui_support.h"
#include "config/form2.h"
#include "config/smart_settings.h"

namespace {

// The parameters' names on the page, in the order of the settings file.
constexpr const char* kCaptions[settings::kSmartParameterCount] = {
    "Fast speed (km/h):",  "Fast rate (s):",         "Slow speed (km/h):",    "Slow rate (s):",
    "Min. turn time (s):", "Min. turn angle (deg):", "Turn slope (deg·km/h):"};

QString Name(const char* prefix, int number) {
    return QString::fromLatin1(prefix) + QString::number(number);
}

}  // namespace

void Form2::BuildSmartBeaconingPage() {
    Frame10 = new QGroupBox(QStringLiteral("SmartBeaconing"), this);
    Frame10->setObjectName(QStringLiteral("Frame10"));
    Frame10->setGeometry(ui::TwipsRect(240, 600, 5895, 2175));
    auto* grid = new QGridLayout(Frame10);
    grid->setVerticalSpacing(2);
    Check11 = new QCheckBox(QStringLiteral("Use SmartBeaconing while moving"), Frame10);
    Check11->setObjectName(QStringLiteral("Check11"));
    Check11->setToolTip(
        QStringLiteral("Instead of the speed bands: a rate that follows the speed, a beacon "
                       "when the course turns and one when the station stops."));
    grid->addWidget(Check11, 0, 0, 1, 4);
    const settings::SmartSettings defaults;
    for (std::size_t i = 0; i < settings::kSmartParameterCount; ++i) {
        const int n = static_cast<int>(i);
        SmartLabel[i] = new QLabel(QString::fromUtf8(kCaptions[i]), Frame10);
        SmartLabel[i]->setObjectName(Name("Label", 31 + n));
        SmartText[i] = new QLineEdit(Frame10);
        SmartText[i]->setObjectName(Name("Text", 11 + n));
        SmartText[i]->setValidator(new QIntValidator(settings::kSmartParameters[i].lowest,
                                                     settings::kSmartParameters[i].highest,
                                                     SmartText[i]));
        SmartText[i]->setText(
            QString::number(settings::SmartParameterValue(defaults.parameters, i)));
        // Speeds and rates in the left column, the turn in the right one.
        const int row = 1 + (i < 4 ? n : n - 4);
        const int column = i < 4 ? 0 : 2;
        grid->addWidget(SmartLabel[i], row, column);
        grid->addWidget(SmartText[i], row, column + 1);
    }
    grid->setRowStretch(5, 1);
}
