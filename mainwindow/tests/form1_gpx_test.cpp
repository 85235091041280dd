// The main window's "Export GPX ..." on a temporary installation folder, and
// SmartBeaconing chosen in the setup dialog driving the beacon tick.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "common/tests/test_installation.h"
#include "config/form2.h"
#include "mainwindow/form1.h"
#include "mainwindow/tests/loaded_window.h"

// Each test gets a new installation folder and window, so a file written by one export can never
// be found by the next test.
class Form1GpxTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<test_services::TestInstallation> installation_;
    std::unique_ptr<Form1> form_;

  private slots:
    void init() {
        // The GPS_Position folder is created up front because the export reads its log from there
        // and suggests its output path there.
        installation_ = std::make_unique<test_services::TestInstallation>(
            test_window::kWindowFiles, QStringList{"GPS_Position"});
        QVERIFY(installation_->isValid());
        test_window::LoadWindow(*installation_, form_);
    }
    void cleanup() {
        form_.reset();
        installation_.reset();
    }

    void exportGpxWritesTheChosenFileAndTells() {
        QVERIFY(test_services::WriteAll(
            installation_->Path("GPS_Position/Positions.txt"),
            "GMT=12:34:56 Lat:2254.0000S Lon:04312.0000W knots:012.5Course:054,7 "
            "Altitude:545.4\r\n"
            "garbage\r\n"
            "Way Point:Home GMT=12:35:00 Lat:2254.0000S Lon:04312.0000W knts:000.0 "
            "Crs:000,0 Alt:545.4\r\n"));
        QString suggested;
        const QString target = installation_->Path("out.gpx");
        // Replacing the file dialog with this function lets the test see the suggested path and
        // choose the target without any window opening.
        form_->chooseGpxFile = [&](const QString& s) {
            suggested = s;
            return target;
        };
        form_->ExportGpx->trigger();
        QCOMPARE(suggested, installation_->Path("GPS_Position/Positions.gpx"));
        const QByteArray gpx = test_services::ReadAll(target);
        // 2254.0000S is 22 degrees plus 54/60 of a degree, 22.9, negative for south; 04312.0000W
        // is 43 plus 12/60, 43.2, negative for west.
        QVERIFY2(gpx.contains("<wpt lat=\"-22.90000000\" lon=\"-43.20000000\"><ele>545.4</ele>"
                              "<name>Home</name>"),
                 gpx.constData());
        QVERIFY(gpx.contains("<trkpt lat=\"-22.90000000\""));
        QCOMPARE(installation_->services.messages.texts,
                 QStringList{"1 track points and 1 way points exported to " + target +
                             ".\r\n1 lines of the log could not be read and were skipped: 2."});
        QCOMPARE(installation_->services.messages.icons[0], ui::MsgIcon::Information);

        // Cancelled: nothing written, nothing shown.
        installation_->services.messages.clear();
        QVERIFY(QFile::remove(target));
        // An empty name stands for a cancelled dialog, so the export must write no file and show
        // no message.
        form_->chooseGpxFile = [](const QString&) { return QString(); };
        form_->ExportGpx->trigger();
        QVERIFY(!QFile::exists(target));
        QVERIFY(installation_->services.messages.texts.isEmpty());
    }

    // With SmartBeaconing chosen the first moving tick sends (the count
    // starts again); with the bands it only counts.
    void smartBeaconingDrivesTheTick() {
        // Label26 holds the speed and Label11 the course with a decimal comma; the first tick,
        // with SmartBeaconing still off, only counts Timer_MAIN up to 1.
        form_->Label26->setText("120.0");
        form_->Label11->setText("090,0");
        form_->Timer4_Timer();
        QCOMPARE(form_->Timer_MAIN, 1);
        form_->form2->Check11->setChecked(true);
        // With Check11 ticked the moving tick sends, so the count drops back to 0 and the state
        // remembers the course 090,0 as 90.0.
        form_->Timer4_Timer();
        QCOMPARE(form_->Timer_MAIN, 0);
        QCOMPARE(form_->smart_state.course_at_beacon, 90.0);
        for (int i = 0; i < 5; ++i) form_->Timer4_Timer();
        QCOMPARE(form_->Timer_MAIN, 5);
        // The caption shows the count with at least two digits, so 5 appears as (05).
        QCOMPARE(form_->Frame5->title(), QString("ORVEL Output Frame (05)"));
        // "Force Tx" restarts the timing from its beacon and course.
        form_->Label11->setText("180,0");
        // The restart takes its course from Label11, now 180,0, and sets both the window's count
        // and the SmartBeaconing seconds back to 0.
        form_->Command10_Click();
        QCOMPARE(form_->Timer_MAIN, 0);
        QCOMPARE(form_->smart_state.seconds, 0);
        QCOMPARE(form_->smart_state.course_at_beacon, 180.0);
    }
};

QTEST_MAIN(Form1GpxTest)
#include "form1_gpx_test.moc"
