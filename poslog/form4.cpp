/*
 * Builds the "Way Point ..." dialog: a name box and six read-only boxes placed by twips
 * rectangles, and a Save button wired to Command1_Click. On save, the six box texts are converted
 * from widget text into a poslog::Position and, together with the name, made into a way point
 * line. That line is appended to the position log whose path comes from the services' folder. A
 * failed append shows an exclamation message with the path and the error text and leaves the
 * dialog as it was; a successful one hides the dialog.
 */
#include "poslog/form4.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/file_io.h"
#include "common/ui_support.h"
#include "common/widget_text.h"
#include "poslog/log_lines.h"
#include "poslog/position_log.h"

namespace {

// Right-aligned label; when its size hint is wider than the rectangle, only the left edge moves
// left by the difference, clamped at 0, so the right edge next to its box stays put. Example: hint
// 70, width 60, left 20 gives wider 10 and left 10; with left 5 it becomes 0.
QLabel* NewLabel(const char* name, const char* caption, QRect twips, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QLatin1String(name));
    // Right-aligned against its box; a caption wider than its place in this
    // font grows to the left instead of losing its first letters.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int wider = label->sizeHint().width() - twips.width();
    if (wider > 0) twips.setLeft(std::max(0, twips.left() - wider));
    label->setGeometry(twips);
    return label;
}

QLineEdit* NewBox(const char* name, QRect twips, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twips);
    return box;
}

// A box that shows a copied position field: bold, in the highlight colour,
// not editable.
QLineEdit* NewCopiedBox(const char* name, QRect twips, QWidget* parent) {
    // Read-only because these boxes hold values copied in by the caller; the text colour is taken
    // from the palette's Highlight colour.
    QLineEdit* box = NewBox(name, twips, parent);
    box->setReadOnly(true);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, palette.color(QPalette::Highlight));
    box->setPalette(palette);
    return box;
}

}  // namespace

// The window has a fixed size; every label ends near the column at 1680 where the six copied boxes
// start.
Form4::Form4(platform::Services services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services) {
    using ui::TwipsRect;
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Way Point ..."));
    // Closing the window deletes it; Command1_Click only hides it, which is not a close, so a save
    // does not delete the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsRect(0, 0, 4185, 3960).size());

    Label1 = NewLabel("Label1", "Name:", TwipsRect(240, 120, 615, 255), this);
    Text1 = NewBox("Text1", TwipsRect(960, 120, 2775, 285), this);
    // The same limit of 25 is applied again by WayPointLine, to the converted bytes.
    Text1->setMaxLength(static_cast<int>(poslog::kWayPointNameLength));
    Label7 = NewLabel("Label7", "GMT:", TwipsRect(720, 720, 855, 255), this);
    Text7 = NewCopiedBox("Text7", TwipsRect(1680, 720, 1575, 285), this);
    Label2 = NewLabel("Label2", "Latitude:", TwipsRect(600, 1080, 975, 255), this);
    Text2 = NewCopiedBox("Text2", TwipsRect(1680, 1080, 1575, 285), this);
    Label3 = NewLabel("Label3", "Longitude:", TwipsRect(720, 1440, 855, 255), this);
    Text3 = NewCopiedBox("Text3", TwipsRect(1680, 1440, 1575, 285), this);
    Label4 = NewLabel("Label4", "Speed (knots):", TwipsRect(360, 1800, 1215, 255), this);
    Text4 = NewCopiedBox("Text4", TwipsRect(1680, 1800, 1575, 285), this);
    Label5 = NewLabel("Label5", "Course:", TwipsRect(840, 2160, 735, 255), this);
    Text5 = NewCopiedBox("Text5", TwipsRect(1680, 2160, 1575, 285), this);
    Label6 = NewLabel("Label6", "Altitude:", TwipsRect(600, 2520, 975, 255), this);
    Text6 = NewCopiedBox("Text6", TwipsRect(1680, 2520, 1575, 285), this);
    Command1 = new QPushButton(QStringLiteral("&Save"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwipsRect(1920, 3120, 1095, 495));
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
}

void Form4::Command1_Click() {
    // Braced in the field order of Position, so Text7 (GMT) must come first and Text6 (altitude)
    // last; a changed order would silently swap fields in the log line.
    const poslog::Position position{
        text::FromWidget(Text7->text()), text::FromWidget(Text2->text()),
        text::FromWidget(Text3->text()), text::FromWidget(Text4->text()),
        text::FromWidget(Text5->text()), text::FromWidget(Text6->text())};
    const std::string path = poslog::PositionLogPath(services_.folder);
    const int error = poslog::AppendLogLine(
        path, poslog::WayPointLine(text::FromWidget(Text1->text()), position));
    // On failure the name and boxes are left untouched and the dialog stays visible, so the same
    // click can be repeated once the cause is gone.
    if (error != 0) {
        services_.messages.Show(this, ui::MsgIcon::Exclamation,
                                QStringLiteral("The way point could not be saved in ") +
                                    QFile::decodeName(path.c_str()) + QStringLiteral(": ") +
                                    QString::fromStdString(files::ErrorText(error)) +
                                    QStringLiteral("."));
        return;
    }
    hide();
}
