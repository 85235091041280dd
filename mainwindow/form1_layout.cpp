// The main window's controls, placed as the window was designed: positions
// and sizes in twips (15 to a pixel), relative to the frame that holds each
// control. The window keeps its design size (8745 x 6045 twips of client
// area) whatever the captions hold: a caption longer than its label is cut
// where it is drawn and kept whole in the label.

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "mainwindow/artwork.h"
#include "mainwindow/figure.h"
#include "mainwindow/form1.h"
#include "mainwindow/lamp.h"
#include "tapedial/loader.h"

namespace {

using namespace lamp_colour;

// Twips are turned into pixels by integer division, so figures that are not multiples of 15 round
// down: 255 twips give 17 pixels, and 990 give 66.
constexpr int kTwipsPerPixel = 15;

// Gives the control its object name and returns it, so creation, naming and placing fit into one
// expression.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Places a control in its frame; all four figures in twips.
template <typename W>
W* Place(W* widget, int left, int top, int width, int height) {
    // Frame1's figures 60, 60, 2250, 4290 become 4, 4, 150, 286 pixels inside the client area.
    widget->setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                        height / kTwipsPerPixel);
    return widget;
}

// Plain text keeps a caption from ever being read as rich text.
QLabel* NewLabel(const char* name, const char* caption, QWidget* parent) {
    auto* label = Named(new QLabel(QString::fromLatin1(caption), parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A position field: a sunken label whose caption is written by the decoders.
QLabel* NewField(const char* name, QWidget* parent) {
    // Fields start with no caption; the indent keeps their text 2 pixels off the sunken edge.
    QLabel* label = Named(new QLabel(parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setIndent(2);
    return label;
}

// A frame with an empty caption draws no title.
QGroupBox* NewFrame(const char* name, const char* caption, QWidget* parent) {
    return Named(new QGroupBox(QString::fromLatin1(caption), parent), name);
}

QPushButton* NewButton(const char* name, const char* caption, QWidget* parent) {
    return Named(new QPushButton(QString::fromLatin1(caption), parent), name);
}

QLineEdit* NewBox(const char* name, QWidget* parent) {
    return Named(new QLineEdit(parent), name);
}

}  // namespace

// The client area is sized and fixed first, so every frame placed inside it has its final parent
// size.
void Form1::BuildControls() {
    setWindowIcon(artwork::ProgramIcon());
    auto* central = Named(new QWidget(this), "clientArea");
    QFont font = central->font();
    font.setPixelSize(11);
    central->setFont(font);
    // 8745 x 6045 twips give a client area of 583 x 403 pixels.
    Place(central, 0, 0, 8745, 6045);
    central->setFixedSize(central->size());
    setCentralWidget(central);

    // Each builder stores the controls it creates in the window's members, which the frame
    // builder, the log and the host link read later by name.
    BuildGpsFrame(central);
    BuildPositionFrame(central);
    BuildSentenceFrame(central);
    BuildOutputFormatFrame(central);
    BuildOutputFrameBoxes(central);
    BuildHiddenControls(central);

    // The window is the client area, the menu bar and a status line of one
    // line's height (the receiver hint): nothing can grow it.
    statusBar()->setFixedHeight(300 / kTwipsPerPixel);
    statusBar()->setSizeGripEnabled(false);
    // With a fixed client area and a fixed status line, the fixed size constraint keeps the window
    // at its size hint, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Frame1 "GPS": port, connection, lamps, time and satellites.
void Form1::BuildGpsFrame(QWidget* central) {
    Frame1 = Place(NewFrame("Frame1", "GPS", central), 60, 60, 2250, 4290);
    Label1 = Place(NewLabel("Label1", "Serial Port:", Frame1), 120, 315, 990, 255);
    Combo1 = Place(Named(new QComboBox(Frame1), "Combo1"), 1140, 270, 990, 315);
    Command2 = Place(NewButton("Command2", "&Connect", Frame1), 120, 690, 2010, 375);
    Command9 = Place(NewButton("Command9", "Synchro PC", Frame1), 120, 1140, 2010, 375);
    // Synchro PC starts disabled.
    Command9->setEnabled(false);
    Frame4 = Place(NewFrame("Frame4", "", Frame1), 120, 1590, 2010, 840);
    Shape1 = Place(Named(new Lamp(kOlive, Frame4), "Shape1"), 60, 180, 210, 210);
    Label16 = Place(NewLabel("Label16", "On", Frame4), 300, 165, 690, 240);
    Shape2 = Place(Named(new Lamp(kDarkGreen, Frame4), "Shape2"), 1020, 180, 210, 210);
    Label17 = Place(NewLabel("Label17", "Data", Frame4), 1260, 165, 720, 240);
    Shape3 = Place(Named(new Lamp(kDarkRed, Frame4), "Shape3"), 60, 480, 210, 210);
    Label18 = Place(NewLabel("Label18", "$GPGGA", Frame4), 300, 465, 690, 240);
    Shape4 = Place(Named(new Lamp(kDarkRed, Frame4), "Shape4"), 1020, 480, 210, 210);
    Label19 = Place(NewLabel("Label19", "$GPRMC", Frame4), 1260, 465, 720, 240);
    // The 10-pixel font is set on Frame4 after its lamps and labels exist; Qt still passes it to
    // every child that has no font of its own.
    QFont lampFont = central->font();
    lampFont.setPixelSize(10);
    Frame4->setFont(lampFont);
    Label7 = Place(NewLabel("Label7", "GMT:", Frame1), 120, 2640, 930, 255);
    Label22 = Place(NewField("Label22", Frame1), 1080, 2610, 1050, 300);
    Label2 = Place(NewLabel("Label2", "Satellites:", Frame1), 120, 3060, 930, 255);
    Label23 = Place(NewField("Label23", Frame1), 1080, 3030, 1050, 300);
    Label37 = Place(NewLabel("Label37", "LT:", Frame1), 120, 3480, 930, 255);
    Label38 = Place(NewField("Label38", Frame1), 1080, 3450, 1050, 300);
}

// Frame7 (no caption): position, Frame8 speed and Frame3 with the heading
// band, the compass rose, course and altitude.
void Form1::BuildPositionFrame(QWidget* central) {
    Frame7 = Place(NewFrame("Frame7", "", central), 2370, 60, 4500, 2880);
    Label3 = Place(NewLabel("Label3", "Lat:", Frame7), 120, 180, 1050, 255);
    Label12 = Place(NewField("Label12", Frame7), 1200, 150, 1560, 300);
    Label4 = Place(NewLabel("Label4", "Lon:", Frame7), 120, 540, 1050, 255);
    Label13 = Place(NewField("Label13", Frame7), 1200, 510, 1560, 300);
    Label14 = Place(NewLabel("Label14", "Grid Locator:", Frame7), 120, 900, 1050, 255);
    Label15 = Place(NewField("Label15", Frame7), 1200, 870, 1560, 300);
    // The grid locator alone uses the system's fixed-width font, at 12 pixels.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(12);
    Label15->setFont(fixed);

    // Frame8 sits inside Frame7, at 190 pixels from Frame7's left edge.
    Frame8 = Place(NewFrame("Frame8", "Speed", Frame7), 2850, 30, 1560, 1260);
    Label8 = Place(NewLabel("Label8", "knots:", Frame8), 90, 300, 600, 255);
    Label9 = Place(NewField("Label9", Frame8), 690, 270, 780, 300);
    Label27 = Place(NewLabel("Label27", "km/h:", Frame8), 90, 630, 600, 255);
    Label26 = Place(NewField("Label26", Frame8), 690, 600, 780, 300);
    Label28 = Place(NewLabel("Label28", "m/h:", Frame8), 90, 960, 600, 255);
    Label29 = Place(NewField("Label29", Frame8), 690, 930, 780, 300);

    Frame3 = Place(NewFrame("Frame3", "", Frame7), 90, 1290, 4320, 1530);
    Shape5 = Place(Named(new Figure(Figure::Kind::Rectangle, Frame3), "Shape5"), 90, 90, 3075, 555);
    // CreateControl may return null and may fill heading_band_error_ with its own reason.
    ctlTapedial1 = controls::CreateControl(services_.folder, QStringLiteral("Tapedial.ctlTapedial"),
                                           Frame3, &heading_band_error_);
    if (ctlTapedial1) {
        ctlTapedial1->setObjectName(QStringLiteral("ctlTapedial1"));
        // The band sits 2 pixels inside the Shape5 rectangle on each side: the rectangle starts at
        // 90 twips (6 pixels) and is 3075 twips (205 pixels) wide, while the band starts at 120
        // twips (8 pixels) and is 3015 twips (201 pixels) wide.
        Place(ctlTapedial1, 120, 120, 3015, 495);
    } else if (heading_band_error_.isEmpty()) {
        heading_band_error_ = QStringLiteral(
            "The heading band control Tapedial.ctlTapedial "
            "could not be created.");
    }
    Label10 = Place(NewLabel("Label10", "Course", Frame3), 120, 810, 1200, 255);
    Label11 = Place(NewField("Label11", Frame3), 1380, 780, 960, 300);
    Label20 = Place(NewLabel("Label20", "Altitude (m)", Frame3), 120, 1170, 1200, 255);
    Label21 = Place(NewField("Label21", Frame3), 1380, 1140, 960, 300);
    // The compass rose: a circle with the four letters around it and a line
    // from its centre to "N".
    Shape6 = Place(Named(new Figure(Figure::Kind::Circle, Frame3), "Shape6"), 3510, 810, 480, 480);
    // The line's points are in the figure's own pixels, in a box of 3 x 16. Its foot at (1.5,
    // 15.5) falls on the circle's centre: the circle starts at 234, 54 and is 32 pixels across, so
    // its centre is 250, 70. The figure starts at 249, 55, which puts the foot at 250.5, 70.5.
    Line1 = Place(Named(new Figure(Figure::Kind::Line, Frame3, QLineF(1.5, 15.5, 1.5, 1)), "Line1"),
                  3735, 825, 45, 240);
    QFont small = central->font();
    small.setPixelSize(9);
    // Each letter gets a 12 x 12 pixel box just outside the circle, one on each side.
    Label33 = Place(NewLabel("Label33", "N", Frame3), 3660, 600, 180, 180);
    Label34 = Place(NewLabel("Label34", "E", Frame3), 4020, 960, 180, 180);
    Label35 = Place(NewLabel("Label35", "S", Frame3), 3660, 1320, 180, 180);
    Label36 = Place(NewLabel("Label36", "W", Frame3), 3300, 960, 180, 180);
    // The letters share the 9-pixel font and are centred in their boxes.
    for (QLabel* letter : {Label33, Label34, Label35, Label36}) {
        letter->setFont(small);
        letter->setAlignment(Qt::AlignCenter);
    }
}

// Frame2 "GPS Frames": the last raw sentences, cut where they are drawn,
// and the picture at the top right.
void Form1::BuildSentenceFrame(QWidget* central) {
    Frame2 = Place(NewFrame("Frame2", "GPS Frames", central), 2370, 3000, 4500, 1350);
    // Label24 and Label25 hold the last RMC and GGA sentences, which the frame builder reads back
    // as its inputs; at 284 pixels wide, a long sentence is cut where it is drawn.
    Label24 = Place(NewField("Label24", Frame2), 120, 330, 4260, 390);
    Label25 = Place(NewField("Label25", Frame2), 120, 810, 4260, 390);
    // Image1 belongs to the client area itself, not to a frame, and fills the space above Frame6.
    Image1 = Place(Named(new QLabel(central), "Image1"), 7485, 60, 1200, 900);
    Image1->setPixmap(artwork::TitlePicture());
}

// Frame6 "Output Format" (right).
void Form1::BuildOutputFormatFrame(QWidget* central) {
    Frame6 = Place(NewFrame("Frame6", "Output Format", central), 6930, 1020, 1755, 3330);
    Option1 = Place(Named(new QRadioButton(QStringLiteral("APRS"), Frame6), "Option1"), 150, 330,
                    1500, 270);
    Option8 = Place(Named(new QRadioButton(QStringLiteral("MIC-E"), Frame6), "Option8"), 150, 660,
                    1500, 270);
    Option2 = Place(Named(new QRadioButton(QStringLiteral("$GPRMC"), Frame6), "Option2"), 150, 990,
                    1500, 270);
    Option3 = Place(Named(new QRadioButton(QStringLiteral("$GPGGA"), Frame6), "Option3"), 150, 1320,
                    1500, 270);
    // The group makes the four options exclude each other; none is checked here.
    outputFormatGroup = new QButtonGroup(Frame6);
    outputFormatGroup->setExclusive(true);
    for (QRadioButton* option : {Option1, Option8, Option2, Option3})
        outputFormatGroup->addButton(option);
    Label5 = Place(NewLabel("Label5", "DIGI Path:", Frame6), 150, 1770, 1500, 255);
    // Text7 is the path box, which is turned into capitals when the focus leaves it.
    Text7 = Place(NewBox("Text7", Frame6), 150, 2040, 1455, 330);
    Command10 = Place(NewButton("Command10", "Force Tx", Frame6), 150, 2700, 1455, 450);
    // Force Tx starts disabled.
    Command10->setEnabled(false);
}

// Frame5 "ORVEL Output Frame:" (bottom).
void Form1::BuildOutputFrameBoxes(QWidget* central) {
    Frame5 = Place(NewFrame("Frame5", "ORVEL Output Frame:", central), 60, 4440, 8625, 1545);
    // Text6, Text9, Text10 and Text8 take the source, the destination, the path and the frame text
    // that the frame builder writes back.
    Text6 = Place(NewBox("Text6", Frame5), 150, 330, 1650, 330);
    Label6 = Place(NewLabel("Label6", "To:", Frame5), 1920, 375, 360, 255);
    Text9 = Place(NewBox("Text9", Frame5), 2310, 330, 1650, 330);
    Label30 = Place(NewLabel("Label30", "Via:", Frame5), 4080, 375, 420, 255);
    Text10 = Place(NewBox("Text10", Frame5), 4530, 330, 3945, 330);
    Text8 = Place(NewBox("Text8", Frame5), 150, 780, 8325, 330);
    // Command5 is a 17 x 13 pixel button in Frame5's lower left corner; clicking it builds the
    // frame again.
    Command5 = Place(NewButton("Command5", "Command5", Frame5), 60, 1260, 255, 195);
}

// Below the client area (top 6120 twips and more): developer controls,
// outside what the window shows.
void Form1::BuildHiddenControls(QWidget* central) {
    // A top of 6120 twips is 408 pixels, below the 403 pixels that the fixed client area shows, so
    // these controls exist but are cut off. Command3 and Command8 build the frame, and Command4
    // writes the MIC-E sample into Text1 to Text5.
    Command3 = Place(NewButton("Command3", "Command3", central), 0, 6120, 1215, 375);
    Command8 = Place(NewButton("Command8", "Command8", central), 1260, 6120, 1215, 375);
    Command4 = Place(NewButton("Command4", "Command4", central), 2520, 6120, 1215, 375);
    Command6 = Place(NewButton("Command6", "Command6", central), 3780, 6120, 1215, 375);
    Command7 = Place(NewButton("Command7", "GPS &Simulation", central), 5040, 6120, 1800, 375);
    Label31 = Place(NewField("Label31", central), 0, 6600, 1500, 300);
    Label32 = Place(NewField("Label32", central), 1560, 6600, 1500, 300);
    Text1 = Place(NewBox("Text1", central), 0, 7020, 1200, 330);
    Text2 = Place(NewBox("Text2", central), 1260, 7020, 1200, 330);
    Text3 = Place(NewBox("Text3", central), 2520, 7020, 1200, 330);
    Text4 = Place(NewBox("Text4", central), 3780, 7020, 1200, 330);
    Text5 = Place(NewBox("Text5", central), 5040, 7020, 1200, 330);
}

// Help is an action placed straight on the menu bar, not a menu, so clicking it opens the help at
// once.
void Form1::BuildMenus() {
    QMenu* program = menuBar()->addMenu(QStringLiteral("&Program"));
    program->setObjectName(QStringLiteral("mnuProgram"));
    config = Named(program->addAction(QStringLiteral("&SetUp")), "config");
    div1 = Named(program->addSeparator(), "div1");
    salir = Named(program->addAction(QStringLiteral("&Exit")), "salir");
    QMenu* wayPoints = menuBar()->addMenu(QStringLiteral("&Way Points"));
    wayPoints->setObjectName(QStringLiteral("mnuWayPoints"));
    view = Named(wayPoints->addAction(QStringLiteral("&View")), "view");
    div2 = Named(wayPoints->addSeparator(), "div2");
    PutWay = Named(wayPoints->addAction(QStringLiteral("&Add ...")), "PutWay");
    // Add ... starts disabled.
    PutWay->setEnabled(false);
    ExportGpx = Named(wayPoints->addAction(QStringLiteral("Export GPX ...")), "ExportGpx");
    ayuda = Named(menuBar()->addAction(QStringLiteral("&Help")), "ayuda");
}
