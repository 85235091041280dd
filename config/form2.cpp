/*
 * Builds the set-up dialog from positions given in twips. It has four page frames in the same
 * place, a tab strip drawn from line segments above them, and OK and Cancel buttons; each control
 * is made through Make, which gives it an object name and an on-screen rectangle. ShowPage makes
 * one frame visible and, at the same time, changes its tab's bold face, highlight colour and base
 * line. The symbol controls keep their state only in the widgets: each click reads that state into
 * a settings::Holders, hands it to a settings function and writes the result back. Closing and
 * both buttons only hide the dialog; OK first calls saveSettings when one is set.
 */
#include "config/form2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <type_traits>

#include "beacon/mic_e.h"
#include "common/line_shape.h"
#include "common/ui_support.h"
#include "common/widget_text.h"
#include "config/symbol_icons.h"
#include "config/text_setting_box.h"

namespace {

// A label that answers a click of the left mouse button (the page tabs and
// the symbol pictures). A disabled label receives no clicks. One that takes
// the focus (a symbol picture) also answers the space bar and shows a dotted
// focus rectangle.
class ClickLabel : public QLabel {
  public:
    ClickLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}
    explicit ClickLabel(QWidget* parent) : QLabel(parent) {}
    // Left empty, a click or the space bar does nothing; the owner sets it after it makes the
    // label.
    std::function<void()> onClick;

  protected:
    // The release must fall inside the label, so pressing on it and dragging off before releasing
    // does not count as a click.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onClick)
            onClick();
        QLabel::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The space bar is handled here and not passed on to QLabel.
        if (event->key() == Qt::Key_Space && onClick) {
            onClick();
            return;
        }
        QLabel::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        // Only a focused label gets the dotted rectangle; the unfocused look is the plain QLabel.
        if (!hasFocus()) return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // The dotted rectangle sits two pixels inside each edge, clear of the raised panel frame
        // that SetPictureRaised may draw.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
};

// A check box that holds three states (off, on, grey) while a click by the
// user only switches between off and on: grey is set by the program alone.
class ThreeStateCheck : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    // setTristate(true) in MakeCheck would make QCheckBox's own cycle step through grey. This
    // override keeps a user's click to off and on, while setCheckState can still set grey.
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    }
};

// A control named `name` at left, top, width, height in twips of its parent.
template <typename T>
T* Make(QWidget* parent, const char* name, QRect twips, const char* caption = nullptr) {
    T* w = nullptr;
    // Controls that take a caption with their parent get it when one is given; the others, such as
    // QComboBox, only get the parent.
    if constexpr (std::is_constructible_v<T, QString, QWidget*>)
        w = caption != nullptr ? new T(QString::fromLatin1(caption), parent) : new T(parent);
    else
        w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    // Twips become pixels here. {960, 3120, 1575, 495} gives x 64 and y 208; the right edge (2535
    // twips) becomes 169 and the bottom (3615) becomes 241, so the control is 105 x 33 pixels.
    w->setGeometry(ui::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return w;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, QRect twips, const char* caption) {
    QCheckBox* box = Make<ThreeStateCheck>(parent, name, twips, caption);
    box->setTristate(true);
    return box;
}

// Captions drawn in the system's highlight colour.
void Highlight(QWidget* w, bool on) {
    QPalette p = w->palette();
    // Both colours come from the parent's palette, so switching off restores the normal text
    // colour and not a colour this widget was given earlier.
    const QPalette standard = w->parentWidget()->palette();
    p.setColor(QPalette::WindowText,
               on ? standard.color(QPalette::Highlight) : standard.color(QPalette::WindowText));
    w->setPalette(p);
}

}  // namespace

Form2::Form2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("SetUp"));
    // The positions are designed for a small dialog font of 8 points.
    QFont small = font();
    // A fixed pixel size, rather than points, keeps the text the same size on screens of any
    // resolution, which matches the positions given in pixels.
    small.setPixelSize(11);
    small.setStretch(QFont::Condensed);
    setFont(small);

    // The pages come before the tab strip because tabs_ stores pointers to the page frames, and
    // every control must exist before the connections below use it.
    BuildBeaconModePage();
    BuildSymbolsPage();
    BuildMiscellaneousPage();
    BuildSmartBeaconingPage();
    BuildTabStrip();
    BuildReceiverGroup();

    Command1 = Make<QPushButton>(this, "Command1", {960, 3120, 1575, 495}, "&OK");
    Command2 = Make<QPushButton>(this, "Command2", {4080, 3120, 1575, 495}, "&Cancel");
    // Enter in a text box does not leave the dialog.
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    // 6375 x 3795 twips of client area, widened by the groups beside the
    // pages; not resizable.
    setFixedSize(QSize(ui::TwipsToPixels(6375), ui::TwipsToPixels(3795)).expandedTo(minimumSize()));

    // stateChanged also fires when the program sets the state, so Check2_Click runs for those
    // changes as well as for clicks.
    connect(Check2, &QCheckBox::stateChanged, this, [this] { Check2_Click(); });
    connect(Combo3, &QComboBox::currentIndexChanged, this, [this] { Combo3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    settings::WatchTextSetting(Text6, settings::TextSetting::BeaconText);
    settings::WatchTextSetting(Text1, settings::TextSetting::Symbol);
    settings::WatchTextSetting(Text2, settings::TextSetting::GmtDiff);

    // Called last, so that every frame except the first is hidden from the start.
    ShowPage(0);
}

void Form2::BuildBeaconModePage() {
    Frame2 = Make<QGroupBox>(this, "Frame2", {240, 600, 5895, 2175}, "Beacon Mode");
    Check1 = MakeCheck(Frame2, "Check1", {2040, 240, 1935, 255}, "Always every 30 secs.");
    Frame3 = Make<QGroupBox>(Frame2, "Frame3", {120, 480, 3015, 1215}, "Moving");
    Label2 = Make<QLabel>(Frame3, "Label2", {120, 240, 2775, 255},
                          "Speed limit: 22knots - 40km/h - 25mph");
    // Highlight reads the parent's palette, so it may be called only after the label has a parent.
    Highlight(Label2, true);
    Option1 = Make<QRadioButton>(Frame3, "Option1", {480, 530, 2295, 255}, "30 seconds/2 minutes.");
    Option2 = Make<QRadioButton>(Frame3, "Option2", {480, 840, 2055, 195}, "60 seconds/5 minutes.");
    Frame4 = Make<QGroupBox>(Frame2, "Frame4", {3240, 480, 2535, 1215}, "Stopped");
    Option5 = Make<QRadioButton>(Frame4, "Option5", {120, 530, 1215, 255}, "Never");
    Option6 = Make<QRadioButton>(Frame4, "Option6", {120, 840, 1575, 255}, "every 30 minutes");
    Check5 = MakeCheck(Frame2, "Check5", {960, 1750, 3735, 375},
                       "When lost GPS, TX last position every 60 min.");
    Highlight(Check5, true);
}

void Form2::BuildSymbolsPage() {
    Frame5 = Make<QGroupBox>(this, "Frame5", {240, 600, 5895, 2175});
    // Label4 lies behind Frame6, which covers it: it holds the message code
    // for the MIC-E encoder and is not for the user to see.
    Label4 = Make<QLabel>(Frame5, "Label4", {2640, 360, 615, 255});
    Frame6 = Make<QGroupBox>(Frame5, "Frame6", {120, 240, 5655, 735}, "Symbol");
    // Without a filled background the frame would be see-through, and Label4, which lies under it,
    // would show.
    Frame6->setAutoFillBackground(true);
    // There must be an entry for each picture, since the loop reads kPictureLeft[i] for every
    // index of Picture; the pictures are 480 twips apart.
    constexpr int kPictureLeft[] = {120, 600, 1080, 1560, 2040, 2520, 3000};
    for (std::size_t i = 0; i < Picture.size(); ++i) {
        const std::string name = "Picture" + std::to_string(i + 1);
        auto* picture = Make<ClickLabel>(Frame6, name.c_str(), {kPictureLeft[i], 240, 390, 390});
        picture->setPixmap(SymbolIcon(i));
        picture->setAlignment(Qt::AlignCenter);
        // A strong focus lets the pictures be reached with Tab and clicked with the space bar, as
        // ClickLabel allows.
        picture->setFocusPolicy(Qt::StrongFocus);
        // i is captured by value, so each picture reports its own index.
        picture->onClick = [this, i] { Picture_Click(static_cast<int>(i)); };
        Picture[i] = picture;
        SetPictureRaised(static_cast<int>(i), false);
    }
    Check2 = MakeCheck(Frame6, "Check2", {3840, 270, 1095, 255}, "Use Other:");
    Text1 = Make<QLineEdit>(Frame6, "Text1", {4920, 240, 375, 285});
    // The box starts disabled; later its state comes only through ApplySymbolLooks.
    Text1->setEnabled(false);
    Frame7 = Make<QGroupBox>(Frame5, "Frame7", {120, 1080, 5655, 975}, "MIC-E");
    Label1 = Make<QLabel>(Frame7, "Label1", {120, 240, 735, 255}, "Message:");
    Combo3 = Make<QComboBox>(Frame7, "Combo3", {960, 240, 1335, 315});
    Combo3->setEditable(false);
    Check6 = MakeCheck(Frame7, "Check6", {3600, 240, 1935, 255}, "Add GridLoc to BText");
    Label3 = Make<QLabel>(Frame7, "Label3", {360, 600, 495, 255}, "BText:");
    Text6 = Make<QLineEdit>(Frame7, "Text6", {960, 600, 4575, 285});
}

void Form2::BuildMiscellaneousPage() {
    Frame1 = Make<QGroupBox>(this, "Frame1", {240, 600, 5895, 2175}, "Miscellaneous");
    Check3 = MakeCheck(Frame1, "Check3", {240, 360, 2055, 255}, "Log Positions Beacons");
    Check4 = MakeCheck(Frame1, "Check4", {240, 720, 2655, 255}, "Log GPS frames every 1 minute");
    Check7 =
        MakeCheck(Frame1, "Check7", {2880, 360, 2775, 255}, "Run GPS driver when ORVEL Starts");
    Check8 =
        MakeCheck(Frame1, "Check8", {2880, 720, 2895, 255}, "Close GPS driver when ORVEL closes");
    Frame8 = Make<QGroupBox>(Frame1, "Frame8", {2040, 1320, 1575, 615}, "Synchro PC Time");
    Label5 = Make<QLabel>(Frame8, "Label5", {240, 280, 495, 255}, "GMT:");
    Text2 = Make<QLineEdit>(Frame8, "Text2", {840, 240, 495, 285});
}

// The tab strip: four tabs on a base line, and the outline of the page area
// below them with bevelled upper corners.
void Form2::BuildTabStrip() {
    struct Segment {
        const char* name;
        QPoint from, to;
    };
    // Tabs run from kTop to kBase; the page outline runs from kPageTop to kPageBottom between
    // kLeft and kRight. Line1 and Line5 join the two levels diagonally to bevel the corners.
    constexpr int kTop = 240, kBase = 480, kPageTop = 600, kPageBottom = 2880;
    constexpr int kLeft = 120, kRight = 6255;
    const Segment segments[] = {
        // Four tabs, each as wide as its bold caption and a margin.
        {"Line20", {240, kTop}, {1440, kTop}},
        {"Line12", {240, kTop}, {240, kBase}},
        {"Line13", {1440, kTop}, {1440, kBase}},
        {"Line21", {1560, kTop}, {3240, kTop}},
        {"Line14", {1560, kTop}, {1560, kBase}},
        {"Line15", {3240, kTop}, {3240, kBase}},
        {"Line22", {3360, kTop}, {4680, kTop}},
        {"Line16", {3360, kTop}, {3360, kBase}},
        {"Line17", {4680, kTop}, {4680, kBase}},
        {"Line31", {4800, kTop}, {6135, kTop}},
        {"Line32", {4800, kTop}, {4800, kBase}},
        {"Line33", {6135, kTop}, {6135, kBase}},
        {"Line24", {240, kBase}, {1440, kBase}},
        {"Line25", {1560, kBase}, {3240, kBase}},
        {"Line26", {3360, kBase}, {4680, kBase}},
        {"Line30", {4800, kBase}, {6135, kBase}},
        {"Line9", {1440, kBase}, {1560, kBase}},
        {"Line10", {3240, kBase}, {3360, kBase}},
        {"Line27", {4680, kBase}, {4800, kBase}},
        {"Line1", {240, kBase}, {kLeft, kPageTop}},
        {"Line5", {6135, kBase}, {kRight, kPageTop}},
        {"Line6", {kLeft, kPageTop}, {kLeft, kPageBottom}},
        {"Line8", {kRight, kPageTop}, {kRight, kPageBottom}},
        {"Line7", {kLeft, kPageBottom}, {kRight, kPageBottom}},
    };
    // The base lines under the four tabs are picked out by their names, so that ShowPage can hide
    // the base line of the shown tab and open that tab onto its page.
    for (const Segment& s : segments) {
        auto* line = new LineShape(this, QString::fromLatin1(s.name), s.from, s.to);
        const QString name = line->objectName();
        if (name == QLatin1String("Line24")) Line24 = line;
        if (name == QLatin1String("Line25")) Line25 = line;
        if (name == QLatin1String("Line26")) Line26 = line;
        if (name == QLatin1String("Line30")) Line30 = line;
    }

    auto* tab1 = Make<ClickLabel>(this, "Label23", {240, 255, 1200, 255}, "Beacon Mode");
    auto* tab2 = Make<ClickLabel>(this, "Label24", {1560, 250, 1680, 255}, "Symbols and Texts");
    auto* tab3 = Make<ClickLabel>(this, "Label26", {3360, 250, 1320, 255}, "Miscelaneous");
    tab1->onClick = [this] { Label23_Click(); };
    tab2->onClick = [this] { Label24_Click(); };
    auto* tab4 = Make<ClickLabel>(this, "Label30", {4800, 250, 1335, 255}, "SmartBeaconing");
    tab3->onClick = [this] { Label26_Click(); };
    tab4->onClick = [this] { Label30_Click(); };
    Label23 = tab1;
    Label24 = tab2;
    Label26 = tab3;
    Label30 = tab4;
    for (QLabel* tab : {Label23, Label24, Label26, Label30}) tab->setAlignment(Qt::AlignCenter);
    // Each row's position in tabs_ is the page number that ShowPage and the LabelNN_Click handlers
    // use.
    tabs_ = {{Label23, Line24, Frame2},
             {Label24, Line25, Frame5},
             {Label26, Line26, Frame1},
             {Label30, Line30, Frame10}};
}

// Any page outside 0-3 matches no tab, so it hides all frames but is still stored in page_.
void Form2::ShowPage(int page) {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const Tab& tab = tabs_[i];
        const bool shown = static_cast<int>(i) == page;
        QFont font = tab.label->font();
        font.setBold(shown);
        tab.label->setFont(font);
        Highlight(tab.label, shown);
        // Hiding the base line under the shown tab joins that tab to the page area below it.
        tab.baseLine->setVisible(!shown);
        tab.page->setVisible(shown);
    }
    page_ = page;
}

void Form2::Label23_Click() {
    ShowPage(0);
}
void Form2::Label24_Click() {
    ShowPage(1);
}
void Form2::Label26_Click() {
    ShowPage(2);
}
void Form2::Label30_Click() {
    ShowPage(3);
}

void Form2::FillMessageList() {
    Combo3->clear();
    for (const beacon::MicEMessage& m : beacon::kMicEMessages)
        Combo3->addItem(text::ToWidget(m.name));
    // Clearing first keeps a second fill from adding the names twice.
    Combo3->setCurrentIndex(0);
}

settings::Holders Form2::SymbolLooks() const {
    settings::Holders h;
    // This maps the three check-box states onto settings::kOn, kGrey and kOff.
    h.other_symbol = Check2->checkState() == Qt::Checked            ? settings::kOn
                     : Check2->checkState() == Qt::PartiallyChecked ? settings::kGrey
                                                                    : settings::kOff;
    // The symbol is read back as Windows-1252 bytes, so a typed character that Windows-1252 cannot
    // carry arrives as "?".
    h.symbol = text::FromWidget(Text1->text());
    h.symbol_editable = Text1->isEnabled();
    for (std::size_t i = 0; i < Picture.size(); ++i) {
        h.pictures_enabled[i] = Picture[i]->isEnabled();
        // Whether a picture is raised is read from its frame, since the widget does not store it
        // anywhere else.
        h.pictures_raised[i] = IsPictureRaised(static_cast<int>(i));
    }
    return h;
}

void Form2::ApplySymbolLooks(const settings::Holders& h) {
    const QString symbol = text::ToWidget(h.symbol);
    // setText is skipped when the text is the same, so a box that has not changed is not reset.
    if (Text1->text() != symbol) Text1->setText(symbol);
    Text1->setEnabled(h.symbol_editable);
    for (std::size_t i = 0; i < Picture.size(); ++i) {
        Picture[i]->setEnabled(h.pictures_enabled[i]);
        SetPictureRaised(static_cast<int>(i), h.pictures_raised[i]);
    }
}

void Form2::Picture_Click(int index) {
    // A click goes read, change, write: the widgets' current state goes into
    // settings::PictureClick, and whatever it leaves in the holders is applied back.
    settings::Holders h = SymbolLooks();
    settings::PictureClick(h, static_cast<std::size_t>(index));
    ApplySymbolLooks(h);
}

void Form2::Check2_Click() {
    settings::Holders h = SymbolLooks();
    // Runs the same read, change and write cycle as Picture_Click, for a change of the Use Other
    // check box.
    settings::UseOtherReaction(h);
    ApplySymbolLooks(h);
}

void Form2::Combo3_Click() {
    // The message code is stored in the hidden Label4. Passing the name and the code through
    // FromWidget and ToWidget keeps their bytes unchanged.
    const std::string code = settings::MessageCodeFor(text::FromWidget(Combo3->currentText()));
    Label4->setText(text::ToWidget(code));
}

void Form2::Command1_Click() {
    // Settings are saved only when a handler is set; the dialog hides in either case.
    if (saveSettings) saveSettings();
    hide();
}

void Form2::Command2_Click() {
    hide();
}

void Form2::closeEvent(QCloseEvent* event) {
    // The close is ignored and the dialog is only hidden, so the dialog object and the values in
    // its controls stay for the next time it is shown.
    event->ignore();
    hide();
}

void Form2::SetPictureRaised(int index, bool raised) {
    QLabel* p = Picture[static_cast<std::size_t>(index)];
    // A raised picture gets a one-pixel raised panel and the others get no frame; IsPictureRaised
    // depends on these exact two values.
    p->setFrameShape(raised ? QFrame::Panel : QFrame::NoFrame);
    p->setFrameShadow(raised ? QFrame::Raised : QFrame::Plain);
    p->setLineWidth(1);
}

bool Form2::IsPictureRaised(int index) const {
    const QLabel* p = Picture[static_cast<std::size_t>(index)];
    // Only the pair Panel and Raised counts as raised, which is the pair that SetPictureRaised
    // sets.
    return p->frameShape() == QFrame::Panel && p->frameShadow() == QFrame::Raised;
}
