// The main window's position log (minute log, way point and viewer menu
// items) and its clock and test buttons, on a temporary installation folder
// and a fake clock.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <cerrno>
#include <memory>

#include "common/tests/test_installation.h"
#include "config/form2.h"
#include "gps/tests/fake_clock.h"
#include "mainwindow/form1.h"
#include "mainwindow/lamp.h"
#include "mainwindow/tests/loaded_window.h"
#include "poslog/form3.h"
#include "poslog/form4.h"

// Needed so gps::LocalDateTime can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(gps::LocalDateTime)

namespace {

using test_services::ReadAll;

void ProcessDeletions() {
    // Delivers pending deleteLater events at once; the tests below expect the window's pointer to
    // a closed dialog to be null only after this has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// Each test gets its own temporary installation with an empty GPS_Position folder, a new window
// loaded with the fake clock, and the minute log switched off.
class Form1LogClockTest : public QObject {
    Q_OBJECT

  private:
    // Rebuilt in every init; cleanup destroys the window before the installation whose services it
    // uses.
    std::unique_ptr<test_services::TestInstallation> installation_;
    std::unique_ptr<Form1> form_;
    test_clock::FakeClock clock_;

    // Both the minute log and the way point dialog append to this file.
    QString Log() const { return installation_->Path("GPS_Position/Positions.txt"); }
    // Sample readings; the course uses a comma as its decimal separator, and the log lines keep it
    // as it stands.
    void ShowSample() {
        form_->Label22->setText("12:34:56");
        form_->Label12->setText("2254.0000S");
        form_->Label13->setText("04312.0000W");
        form_->Label9->setText("012.5");
        form_->Label11->setText("054,7");
        form_->Label21->setText("545.4");
    }

  private slots:
    void init() {
        installation_ = std::make_unique<test_services::TestInstallation>(
            test_window::kWindowFiles, QStringList{"GPS_Position"});
        QVERIFY(installation_->isValid());
        // Clears the recorded clock settings and any refusal left by the previous test.
        clock_ = {};
        test_window::LoadWindow(*installation_, form_, nullptr, &clock_);
        // A failed check inside LoadWindow only returns from the helper, so this stops before
        // form2 is used on a window that did not load.
        if (QTest::currentTestFailed()) return;
        form_->form2->Check4->setCheckState(Qt::Unchecked);
    }
    void cleanup() {
        form_.reset();
        installation_.reset();
    }

    // Off: no line however many ticks; switched on in the setup dialog (or
    // grey): the next tick writes the fields as they stand.
    void minuteLogWritesOnlyWhileSwitchedOn() {
        QVERIFY(form_->Timer3.isActive());
        // One tick a minute: 60000 ms.
        QCOMPARE(form_->Timer3.interval(), 60000);
        // Ticks are called directly, so no real minute has to pass; five ticks while switched off
        // create no file.
        for (int i = 0; i < 5; ++i) form_->Timer3_Timer();
        QVERIFY(!QFile::exists(Log()));

        form_->form2->show();
        QTest::mouseClick(form_->form2->Check4, Qt::LeftButton);
        QCOMPARE(form_->form2->Check4->checkState(), Qt::Checked);
        // This tick comes before ShowSample, so the first line has every field empty; the grey
        // state below writes the second line, showing that partially checked counts as on.
        form_->Timer3_Timer();
        ShowSample();
        form_->form2->Check4->setCheckState(Qt::PartiallyChecked);
        form_->Timer3_Timer();
        QCOMPARE(ReadAll(Log()),
                 QByteArray("GMT= Lat: Lon: knots:Course: Altitude:\r\n"
                            "GMT=12:34:56 Lat:2254.0000S Lon:04312.0000W knots:012.5Course:054,7 "
                            "Altitude:545.4\r\n"));
    }

    // A log that cannot be written is told once, not every minute; after it
    // has been written again a new failure is told again.
    void minuteLogFailureIsToldOnce() {
        form_->form2->Check4->setCheckState(Qt::Checked);
        // Removing the folder makes every later write fail.
        QVERIFY(QDir(installation_->Path("GPS_Position")).removeRecursively());
        for (int i = 0; i < 3; ++i) form_->Timer3_Timer();
        // Three failing ticks, one message.
        QCOMPARE(installation_->services.messages.texts.size(), 1);
        QVERIFY(installation_->services.messages.texts[0].contains("Positions.txt"));
        // The tick does not recreate the folder, so the failure persists.
        QVERIFY(!QDir(installation_->Path("GPS_Position")).exists());

        QVERIFY(QDir(installation_->dir.path()).mkdir("GPS_Position"));
        form_->Timer3_Timer();
        // A successful write resets the told-once state...
        QCOMPARE(ReadAll(Log()), QByteArray("GMT= Lat: Lon: knots:Course: Altitude:\r\n"));
        QVERIFY(QDir(installation_->Path("GPS_Position")).removeRecursively());
        form_->Timer3_Timer();
        form_->Timer3_Timer();
        // ...so the next failure adds exactly one more message, for two in all.
        QCOMPARE(installation_->services.messages.texts.size(), 2);
    }

    void wayPointMenuCopiesTheFieldsAndKeepsTheName() {
        ShowSample();
        // Enabled by hand, because without a fix the item starts disabled.
        form_->PutWay->setEnabled(true);
        form_->PutWay->trigger();
        Form4* dialog = form_->form4.get();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->Text7->text(), QString("12:34:56"));
        QCOMPARE(dialog->Text2->text(), QString("2254.0000S"));
        QCOMPARE(dialog->Text3->text(), QString("04312.0000W"));
        QCOMPARE(dialog->Text4->text(), QString("012.5"));
        QCOMPARE(dialog->Text5->text(), QString("054,7"));
        QCOMPARE(dialog->Text6->text(), QString("545.4"));
        dialog->Text1->setText("Bridge");
        // The boxes, not the main window's current fields, go into the line.
        form_->Label22->setText("12:35:00");
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY(dialog->isHidden());
        QCOMPARE(ReadAll(Log()),
                 QByteArray("Way Point:Bridge GMT=12:34:56 Lat:2254.0000S Lon:04312.0000W "
                            "knts:012.5 Crs:054,7 Alt:545.4\r\n"));

        // Hidden, it keeps the name and takes the new fields.
        form_->PutWay->trigger();
        // A hidden dialog is reused rather than rebuilt.
        QCOMPARE(form_->form4.get(), dialog);
        QCOMPARE(dialog->Text1->text(), QString("Bridge"));
        QCOMPARE(dialog->Text7->text(), QString("12:35:00"));
        // Closed through its close box, it is gone: the next one starts empty.
        dialog->close();
        // Closing through the close box deletes the dialog once the deferred delete is delivered.
        ProcessDeletions();
        QVERIFY(!form_->form4);
        form_->PutWay->trigger();
        QVERIFY(form_->form4 && form_->form4->Text1->text().isEmpty());
    }

    void viewMenuOpensOneViewer() {
        // Two CRLF lines in the log should give two rows in the viewer's list.
        QVERIFY(test_services::WriteAll(
            Log(), "GMT= Lat: Lon: knots:Course: Altitude:\r\nWay Point:A GMT=1\r\n"));
        form_->view->trigger();
        Form3* viewer = form_->form3.get();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->List1->model()->rowCount(), 2);
        form_->view->trigger();
        // A second trigger shows the same viewer instead of opening another.
        QCOMPARE(form_->form3.get(), viewer);
        viewer->close();
        ProcessDeletions();
        QVERIFY(!form_->form3);
    }

    // Expected time = GPS time + difference in hours, with a single 24-hour correction, on the
    // date nearest the current clock.
    void synchroPcSetsTheClock_data() {
        QTest::addColumn<QString>("gmt");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<gps::LocalDateTime>("now");
        QTest::addColumn<gps::LocalDateTime>("expected");
        using T = gps::LocalDateTime;
        // 23:15:07 - 3 h = 20:15:07, on the date of the clock's 20:14.
        QTest::newRow("-3") << "23:15:07"
                            << "-3" << T{2026, 6, 1, {20, 14, 0}} << T{2026, 6, 1, {20, 15, 7}};
        QTest::newRow("-3 across midnight, same date")
            << "01:02:03"
            << "-3" << T{2026, 6, 1, {22, 3, 0}} << T{2026, 6, 1, {22, 2, 3}};
        QTest::newRow("empty difference: UTC")
            << "12:34:56"
            << "" << T{2026, 6, 1, {12, 30, 0}} << T{2026, 6, 1, {12, 34, 56}};
        QTest::newRow("+5") << "21:00:00"
                            << "5" << T{2026, 6, 2, {1, 59, 0}} << T{2026, 6, 2, {2, 0, 0}};
        QTest::newRow("-5") << "03:30:00"
                            << "-5" << T{2026, 6, 1, {22, 31, 0}} << T{2026, 6, 1, {22, 30, 0}};
        QTest::newRow("30 hours, one correction")
            << "12:00:00"
            << "30" << T{2026, 6, 1, {18, 0, 0}} << T{2026, 6, 1, {18, 0, 0}};
        QTest::newRow("fraction 5.5")
            << "18:10:00"
            << "5.5" << T{2026, 6, 1, {23, 39, 0}} << T{2026, 6, 1, {23, 40, 0}};
        QTest::newRow("fraction 5.75")
            << "20:30:15"
            << " 5.75" << T{2026, 6, 1, {2, 14, 0}} << T{2026, 6, 1, {2, 15, 15}};
        QTest::newRow("midnight: on to the next day")
            << "00:00:10"
            << "" << T{2026, 12, 31, {23, 59, 50}} << T{2027, 1, 1, {0, 0, 10}};
        QTest::newRow("midnight: back to the day before")
            << "23:59:50"
            << "" << T{2027, 1, 1, {0, 0, 10}} << T{2026, 12, 31, {23, 59, 50}};
    }
    // Command9 is enabled by hand and clicked; a successful run shows no message and asks the
    // clock for exactly one setting.
    void synchroPcSetsTheClock() {
        QFETCH(QString, gmt);
        QFETCH(QString, difference);
        QFETCH(gps::LocalDateTime, now);
        QFETCH(gps::LocalDateTime, expected);
        clock_.now = now;
        form_->Label22->setText(gmt);
        form_->form2->Text2->setText(difference);
        form_->Command9->setEnabled(true);
        QTest::mouseClick(form_->Command9, Qt::LeftButton);
        QVERIFY2(installation_->services.messages.texts.isEmpty(),
                 qPrintable(installation_->services.messages.texts.value(0)));
        QCOMPARE(clock_.settings.size(), std::size_t{1});
        QVERIFY(clock_.settings[0] == expected);
    }

    // What the user sees instead of a wrong time or a silent failure.
    void synchroPcFailuresAreShown_data() {
        QTest::addColumn<QString>("gmt");
        QTest::addColumn<QString>("difference");
        // The errno the fake clock answers with; 0 means it would accept, so those rows fail
        // during validation before any setting is made.
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("message");
        QTest::newRow("no GPS time")
            << ""
            << "" << 0 << "There is no GPS time. The PC clock was not set.";
        QTest::newRow("not a time") << "12:6x:00"
                                    << "" << 0
                                    << "The GPS time \"12:6x:00\" is not a time of day. The PC "
                                       "clock was not set.";
        QTest::newRow("hour outside the day")
            << "12:00:00"
            << "50" << 0
            << "The GMT difference \"50\" puts the GPS time 12:00:00 outside the day; check GMT: "
               "in the setup. The PC clock was not set.";
        // 23:15:07 - 3 h = 20:15:07 is computed and then refused, and the message carries the
        // system's text for EPERM.
        QTest::newRow("refused") << "23:15:07"
                                 << "-3" << EPERM
                                 << "The PC clock could not be set to 20:15:07: Operation not "
                                    "permitted (setting the clock needs the right to change the "
                                    "system time).";
    }
    void synchroPcFailuresAreShown() {
        QFETCH(QString, gmt);
        QFETCH(QString, difference);
        QFETCH(int, refusal);
        QFETCH(QString, message);
        clock_.refusal = refusal;
        form_->Label22->setText(gmt);
        form_->form2->Text2->setText(difference);
        // Calls the handler directly, so the button's disabled state does not get in the way.
        form_->Command9_Click();
        // Neither the rejected inputs nor the refused call leave a recorded setting.
        QVERIFY(clock_.settings.empty());
        QCOMPARE(installation_->services.messages.texts, QStringList{message});
    }

    // Simulation runs the minute log only while the button is held; releasing it empties the
    // position fields but not the altitude, Label26, Label29 or Label23.
    void simulationRunsTheLogWhileHeldAndEmptiesTheFieldsOnRelease() {
        // Stopped first, so the press is what starts it again.
        form_->Timer3.stop();
        ShowSample();
        for (QLabel* shown :
             {form_->Label26, form_->Label29, form_->Label23, form_->Label24, form_->Label15})
            shown->setText("x");
        QCOMPARE(form_->Command7->text(), QString("GPS &Simulation"));
        QTest::mousePress(form_->Command7, Qt::LeftButton);
        QVERIFY(form_->Timer3.isActive());
        QTest::mouseRelease(form_->Command7, Qt::LeftButton);
        QVERIFY(!form_->Timer3.isActive());
        for (QLabel* emptied : {form_->Label12, form_->Label13, form_->Label22, form_->Label24,
                                form_->Label15, form_->Label9, form_->Label11})
            QVERIFY2(emptied->text().isEmpty(), qPrintable(emptied->objectName()));
        QCOMPARE(form_->Label26->text(), QString("x"));
        QCOMPARE(form_->Label29->text(), QString("x"));
        QCOMPARE(form_->Label23->text(), QString("x"));
        QCOMPARE(form_->Label21->text(), QString("545.4"));
    }

    void lampTestLightsAllFourWhileHeld() {
        // Held, the lamps show full yellow, green, red and red; released, they fall back to the
        // half-intensity shades with 128 in place of 255.
        const Lamp* lamps[] = {form_->Shape1, form_->Shape2, form_->Shape3, form_->Shape4};
        QTest::mousePress(form_->Command6, Qt::LeftButton);
        const QColor lit[] = {QColor(255, 255, 0), QColor(0, 255, 0), QColor(255, 0, 0),
                              QColor(255, 0, 0)};
        for (int i = 0; i < 4; ++i) QCOMPARE(lamps[i]->fillColor(), lit[i]);
        QTest::mouseRelease(form_->Command6, Qt::LeftButton);
        const QColor idle[] = {QColor(128, 128, 0), QColor(0, 128, 0), QColor(128, 0, 0),
                               QColor(128, 0, 0)};
        for (int i = 0; i < 4; ++i) QCOMPARE(lamps[i]->fillColor(), idle[i]);
    }
};

// Runs every private slot as a test, with init and cleanup around each one.
QTEST_MAIN(Form1LogClockTest)
#include "form1_log_clock_test.moc"
