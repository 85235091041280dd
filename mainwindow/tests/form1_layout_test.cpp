// The main window's composition: every control under its name with its
// caption, the menu bar, the controls kept below the client area, and a
// window that keeps its design size whatever its captions hold.

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "common/tests/test_installation.h"
#include "mainwindow/form1.h"

namespace {

// Twips divided by this give pixels with integer division, so 8745 twips become 583 px and 255
// twips become 17 px.
constexpr int kTwipsPerPixel = 15;

// The caption of a label, button or frame.
QString Caption(const QObject* control) {
    // The label case is tried first, then any button (push or option), then a group box title;
    // anything else gives a text that matches no expected caption, so a control of an unexpected
    // type fails the comparison instead of crashing.
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
    return QStringLiteral("<no caption>");
}

}  // namespace

// The installation is built once for the whole test object, while every test function and every
// data row gets a freshly built window.
class Form1LayoutTest : public QObject {
    Q_OBJECT

  private:
    // Built with the plugin files; initTestCase checks it before any window is created from its
    // services.
    test_services::TestInstallation installation_{test_services::kPlugins};
    std::unique_ptr<Form1> form_;

  private slots:
    void initTestCase() { QVERIFY(installation_.isValid()); }
    // The window has no parent and takes the installation's services, and cleanup destroys it so
    // no state carries from one row to the next.
    void init() { form_ = std::make_unique<Form1>(nullptr, installation_.services.services()); }
    void cleanup() { form_.reset(); }

    // Each row names where to search, the control's object name and its expected caption; an empty
    // caption still demands a label, button or group box, because other types answer "<no
    // caption>".
    void controlsCarryTheirCaptions_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        const char* rows[][3] = {
            {"Form1", "Frame1", "GPS"},
            {"Frame1", "Label1", "Serial Port:"},
            {"Frame1", "Command2", "&Connect"},
            {"Frame1", "Command9", "Synchro PC"},
            {"Frame1", "Frame4", ""},
            {"Frame4", "Label16", "On"},
            {"Frame4", "Label17", "Data"},
            {"Frame4", "Label18", "$GPGGA"},
            {"Frame4", "Label19", "$GPRMC"},
            {"Frame1", "Label2", "Satellites:"},
            {"Frame1", "Label7", "GMT:"},
            {"Frame1", "Label37", "LT:"},
            {"Form1", "Frame7", ""},
            {"Frame7", "Frame3", ""},
            {"Frame7", "Frame8", "Speed"},
            {"Frame8", "Label8", "knots:"},
            {"Frame8", "Label27", "km/h:"},
            {"Frame8", "Label28", "m/h:"},
            {"Frame3", "Label33", "N"},
            {"Frame3", "Label34", "E"},
            {"Frame3", "Label35", "S"},
            {"Frame3", "Label36", "W"},
            {"Frame3", "Label10", "Course"},
            {"Frame3", "Label20", "Altitude (m)"},
            {"Frame7", "Label3", "Lat:"},
            {"Frame7", "Label4", "Lon:"},
            {"Frame7", "Label14", "Grid Locator:"},
            {"Form1", "Frame2", "GPS Frames"},
            {"Form1", "Frame6", "Output Format"},
            {"Frame6", "Option1", "APRS"},
            {"Frame6", "Option8", "MIC-E"},
            {"Frame6", "Option2", "$GPRMC"},
            {"Frame6", "Option3", "$GPGGA"},
            {"Frame6", "Label5", "DIGI Path:"},
            {"Frame6", "Command10", "Force Tx"},
            {"Form1", "Frame5", "ORVEL Output Frame:"},
            {"Frame5", "Label6", "To:"},
            {"Frame5", "Label30", "Via:"},
            {"Form1", "Command3", "Command3"},
            {"Form1", "Command4", "Command4"},
            {"Form1", "Command6", "Command6"},
            {"Form1", "Command7", "GPS &Simulation"},
            {"Form1", "Command8", "Command8"},
        };
        // The control name doubles as the row tag, so a failing row is reported under the control
        // it checks.
        for (const auto& row : rows)
            QTest::newRow(row[1]) << QString(row[0]) << QString(row[1]) << QString(row[2]);
    }
    void controlsCarryTheirCaptions() {
        QFETCH(QString, frame);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        // "Form1" selects the window itself; any other holder is found by name anywhere below the
        // window.
        QWidget* holder = frame == "Form1" ? form_.get() : form_->findChild<QWidget*>(frame);
        QVERIFY(holder);
        // findChild searches recursively, so this proves the control lies somewhere inside the
        // holder, not that it is a direct child.
        QObject* found = holder->findChild<QObject*>(control);
        QVERIFY2(found, qPrintable(control));
        QCOMPARE(Caption(found), caption);
    }

    // The position fields, boxes, shapes, picture and heading band exist
    // under their names; at start nothing is connected.
    void namedControlsAndStartState() {
        // Each name only has to resolve to some widget; captions and types are not checked here.
        for (const char* name :
             {"Combo1", "Shape1",  "Shape2",       "Shape3",  "Shape4",  "Shape5", "Shape6",
              "Line1",  "Label38", "ctlTapedial1", "Label24", "Label25", "Text6",  "Text7",
              "Text8",  "Text9",   "Text10",       "Text1",   "Text2",   "Text3",  "Text4",
              "Text5",  "Label31", "Label32",      "Image1",  "Command5"})
            QVERIFY2(form_->findChild<QWidget*>(name), name);
        // The picture must load at 80 x 60 pixels.
        QCOMPARE(form_->Image1->pixmap().size(), QSize(80, 60));
        QVERIFY(!form_->windowIcon().isNull());
        // 255 x 195 twips come out as 17 x 13 pixels.
        QCOMPARE(form_->Command5->size(), QSize(255 / kTwipsPerPixel, 195 / kTwipsPerPixel));
        QVERIFY(!form_->Command9->isEnabled());
        QVERIFY(!form_->Command10->isEnabled());
        QVERIFY(!form_->PutWay->isEnabled());
        QCOMPARE(form_->windowTitle(), QString("ORVEL GPS AddOn 1.0"));
    }

    void menuBarInOrder() {
        QStringList seen;
        // Flattens the bar: each top entry's text, then each item of its menu indented by two
        // spaces, with "-" for a separator, followed by its object name, so "  &Exit salir" checks
        // caption "&Exit" and name "salir" together.
        for (QAction* top : form_->menuBar()->actions()) {
            seen << top->text();
            if (top->menu())
                for (QAction* item : top->menu()->actions())
                    seen << "  " + (item->isSeparator() ? QString("-") : item->text()) + " " +
                                item->objectName();
        }
        // "&Help" is followed by no items, so it has no menu or an empty one.
        QCOMPARE(seen, QStringList({"&Program", "  &SetUp config", "  - div1", "  &Exit salir",
                                    "&Way Points", "  &View view", "  - div2", "  &Add ... PutWay",
                                    "  Export GPX ... ExportGpx", "&Help"}));
        QCOMPARE(form_->ayuda->text(), QString("&Help"));
    }

    // The client area is 8745 x 6045 twips; the developer controls start at
    // 6120 twips or lower, every other control lies inside it.
    void hiddenControlsBelowTheClientArea() {
        QWidget* client = form_->centralWidget();
        // 8745 x 6045 twips give a 583 x 403 pixel client area.
        QCOMPARE(client->size(), QSize(8745 / kTwipsPerPixel, 6045 / kTwipsPerPixel));
        // These twelve controls must be direct children of the client area and start at y 408 or
        // more, which is 6120 twips.
        const QList<QWidget*> below = {form_->Command3, form_->Command8, form_->Command4,
                                       form_->Command6, form_->Command7, form_->Text1,
                                       form_->Text2,    form_->Text3,    form_->Text4,
                                       form_->Text5,    form_->Label31,  form_->Label32};
        for (QWidget* w : below) {
            QCOMPARE(w->parentWidget(), client);
            QVERIFY2(w->y() >= 6120 / kTwipsPerPixel, qPrintable(w->objectName()));
        }
        // Every other named descendant must fit entirely inside the client rectangle; unnamed
        // widgets, such as the inner parts of composite controls, are skipped.
        for (QWidget* w : client->findChildren<QWidget*>()) {
            if (below.contains(w) || w->objectName().isEmpty()) continue;
            // mapTo turns the widget's origin into client coordinates, so nested controls are
            // measured against the client area, not their own frame.
            const QRect r(w->mapTo(client, QPoint(0, 0)), w->size());
            QVERIFY2(client->rect().contains(r), qPrintable(w->objectName()));
        }
    }

    // A flood of garbage in the raw sentence labels and the fields keeps the
    // window at its design size; the labels keep the whole text.
    void keepsItsSizeWhateverTheCaptions() {
        form_->show();
        // The window has to be exposed so that layout and size are really applied before the size
        // is recorded.
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        const QSize before = form_->size();
        // 409 characters: the seven-character prefix, 400 letters, a tab and a bar.
        const QString garbage = QString("$GPGGA,") + QString(400, QChar('W')) + "\t|";
        for (QLabel* l : {form_->Label24, form_->Label25, form_->Label12, form_->Label13,
                          form_->Label15, form_->Label22, form_->Label23, form_->Label38})
            l->setText(garbage);
        form_->Text8->setText(garbage);
        form_->Frame5->setTitle(garbage);
        form_->Label39->setText(garbage + "\n" + garbage);
        form_->Label39->show();
        // Lets any pending layout requests and resizes run before the size is compared.
        QApplication::processEvents();
        QCOMPARE(form_->size(), before);
        QCOMPARE(form_->Label24->text(), garbage);
        // 4260 twips are 284 pixels; the label keeps this width although its text is far wider.
        QCOMPARE(form_->Label24->width(), 4260 / kTwipsPerPixel);
        // Nothing lets the user stretch it either.
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
    }
};

QTEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"
