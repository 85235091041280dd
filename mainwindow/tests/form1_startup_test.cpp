// The main window's start-up and its endings: the settings file into both
// windows, the order of the start (no timer runs under the settings error
// box), which ending saves and unloads, the menus "&Exit" and "&Help".

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QtTest>
#include <memory>

#include "common/tests/test_installation.h"
#include "config/form2.h"
#include "host/host_link.h"
#include "host/registry.h"
#include "mainwindow/form1.h"

namespace {

// The names of the window's running timers, sorted.
QStringList ActiveTimers(const Form1& form) {
    QStringList running;
    for (QTimer* timer : form.findChildren<QTimer*>())
        if (timer->isActive()) running << timer->objectName();
    running.sort();
    return running;
}

// Message boxes that note which of the window's timers run while a message
// is up.
class TimersUnderMessages final : public platform::MessageBoxes {
  public:
    void Show(QWidget*, ui::MsgIcon, const QString& text) override {
        seen << text + ": " + (form ? ActiveTimers(*form) : QStringList()).join(' ');
    }
    Form1* form = nullptr;
    QStringList seen;
};

using test_services::ReadAll;

}  // namespace

class Form1StartUpTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<test_services::TestInstallation> installation_;

    QString Ini() const { return installation_->Path("ORVEL_GPS.ini"); }
    QString Hive() const { return installation_->Path("config/orvel/HKEY_CURRENT_USER.reg"); }
    void WriteIni() {
        QVERIFY(test_services::WriteAll(Ini(), "Port=2\r\nDigiPath=WIDE1-1\r\nAlways= 1\r\n"));
    }
    // A host of version 5.2.3 with its folder and the callsign `call`.
    void SeedHost(const std::string& call) {
        using namespace hostlink;
        Module1::WriteHostValue(reg::kCurrentUser, kMyCallKey, kStringValue, call);
        Module1::WriteHostValue(reg::kCurrentUser, kSetKey, kVersionValue, "5.2.3");
        Module1::WriteHostValue(reg::kCurrentUser, kPathKey, kStringValue,
                                installation_->dir.path().toStdString());
    }

  private slots:
    void init() {
        installation_ = std::make_unique<test_services::TestInstallation>(test_services::kPlugins);
        QVERIFY(installation_->isValid());
    }
    void cleanup() { installation_.reset(); }

    void loadsBothWindows() {
        QVERIFY(
            test_services::WriteAll(Ini(),
                                    "Port=4\r\nGPSMode=3\r\nDigiPath=WIDE2-2\r\nMessage=Special\r\n"
                                    "Beacon Mode1=1\r\nAlways= 1\r\n"));
        Form1 form(nullptr, installation_->services.services());
        form.Form_Load();
        QVERIFY(installation_->services.messages.texts.isEmpty());
        QCOMPARE(form.Combo1->currentText(), QString("4"));
        QVERIFY(form.Option1->isChecked());
        QCOMPARE(form.Text7->text(), QString("WIDE2-2"));
        QVERIFY(form.form2 != nullptr && form.form2->isHidden());
        QCOMPARE(form.form2->Combo3->count(), 8);
        QCOMPARE(form.form2->Label4->text(), QString("010"));
        QVERIFY(form.form2->Option1->isChecked());
        QCOMPARE(form.form2->Check1->checkState(), Qt::Checked);
        QVERIFY(form.Timer3.isActive());
        QVERIFY(installation_->services.endings.codes.isEmpty());

        form.Option2->setChecked(true);
        form.SaveSettings();
        const QByteArray saved = ReadAll(Ini());
        QVERIFY(saved.contains("\r\nPort=4\r\nGPSMode=2\r\nDigiPath=WIDE2-2\r\n"));
        QVERIFY(saved.contains("\r\nBeacon Mode1=1\r\n"));
    }

    // Without a settings file the program shows why and ends with status 1,
    // without writing one; the window is left quiet even though the test's
    // ending returns.
    void endsWithoutASettingsFile() {
        Form1 form(nullptr, installation_->services.services());
        form.Form_Load();
        QCOMPARE(installation_->services.messages.texts, QStringList{"ORVEL_GPS.INI not found!"});
        QCOMPARE(installation_->services.endings.codes, QList<int>{1});
        QVERIFY(!QFile::exists(Ini()));
        QCOMPARE(ActiveTimers(form), QStringList());
        QVERIFY(!form.isEnabled());
    }

    // The timers that run from the start start last: none runs while the
    // settings error is on the screen.
    void noTimerRunsUnderTheSettingsError() {
        TimersUnderMessages messages;
        Form1 form(nullptr,
                   {installation_->services.folder, messages, installation_->services.endings});
        messages.form = &form;
        form.Form_Load();
        QCOMPARE(messages.seen, QStringList{"ORVEL_GPS.INI not found!: "});
    }

    void startsInOrder() {
        WriteIni();
        SeedHost("N0CALL");
        Form1 form(nullptr, installation_->services.services());
        form.ctlTapedial1->setProperty("cHeading", QVariant::fromValue<qint16>(90));
        form.Form_Load();
        QCOMPARE(form.ctlTapedial1->property("cHeading").value<qint16>(), qint16(0));
        QCOMPARE(form.Combo1->count(), 10);
        QCOMPARE(form.Combo1->itemText(9), QString("10"));
        QCOMPARE(form.Combo1->currentText(), QString("2"));  // then the settings
        QCOMPARE(form.form2->Combo3->itemText(0), QString("Off Duty"));
        QCOMPARE(form.form2->Combo3->itemText(7), QString("Emergency"));
        QCOMPARE(form.flip, 0);
        QCOMPARE(form.inicial, 0);
        QCOMPARE(form.windowTitle(), QString("ORVEL GPS AddOn 1.0 >N0CALL"));
        // The design's timers and the host status watch of the handshake.
        QCOMPARE(ActiveTimers(form),
                 QStringList({"Timer10", "Timer11", "Timer3", "Timer6", "Timer9"}));
        form.Timer11_Timer();
        QVERIFY(QTime::fromString(form.Label38->text(), "HH:mm:ss").isValid());
    }

    // The host gives no callsign: the caption still ends with " >".
    void captionWithoutACallsign() {
        WriteIni();
        SeedHost("");
        Form1 form(nullptr, installation_->services.services());
        form.Form_Load();
        QCOMPARE(form.windowTitle(), QString("ORVEL GPS AddOn 1.0 >"));
    }

    // Each ending saves or not, unloads the windows or not, and hands its
    // exit status to the ending service; afterwards no timer runs.
    void fiveEndings_data() {
        QTest::addColumn<int>("ending");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<bool>("unloads");
        QTest::addColumn<int>("code");
        using E = lifecycle::Ending;
        QTest::newRow("close box") << int(E::CloseBox) << true << true << 0;
        QTest::newRow("Exit") << int(E::ExitMenu) << true << false << 0;
        QTest::newRow("version refused") << int(E::VersionRefused) << false << false << 1;
        QTest::newRow("host ended") << int(E::HostEnded) << false << false << 0;
        QTest::newRow("settings unreadable") << int(E::SettingsUnreadable) << false << false << 1;
    }
    void fiveEndings() {
        QFETCH(int, ending);
        QFETCH(bool, saves);
        QFETCH(bool, unloads);
        QFETCH(int, code);
        WriteIni();
        Form1 form(nullptr, installation_->services.services());
        form.Form_Load();
        form.show();
        form.Text7->setText("WIDE2-2");
        form.EndProgram(static_cast<lifecycle::Ending>(ending));
        QCOMPARE(ReadAll(Ini()).contains("DigiPath=WIDE2-2\r\n"), saves);
        QCOMPARE(form.form2 == nullptr, unloads);
        QCOMPARE(form.isHidden(), unloads);
        QCOMPARE(installation_->services.endings.codes, QList<int>{code});
        QCOMPARE(ActiveTimers(form), QStringList());
        // A second request (a close after the ending) changes nothing.
        form.close();
        QCOMPARE(installation_->services.endings.codes, QList<int>{code});
    }

    // The close box with the setup dialog open saves what the dialog shows
    // and unloads both windows before the ending.
    void closeBoxWithTheSetupDialogOpen() {
        WriteIni();
        Form1 form(nullptr, installation_->services.services());
        form.Form_Load();
        form.show();
        form.form2->show();
        form.form2->Check1->setCheckState(Qt::Unchecked);
        QVERIFY(form.close());
        QVERIFY(ReadAll(Ini()).contains("Always= 0\r\n"));
        QVERIFY(form.form2 == nullptr);
        QCOMPARE(installation_->services.endings.codes, QList<int>{0});
    }

    // "&Exit" saves once and ends at once, even with a hand-off pending: the
    // hand-off is lost, the close box's path does not run, the setup dialog
    // is not unloaded.
    void exitWithAPendingHandOff() {
        WriteIni();
        Form1 form(nullptr, installation_->services.services());
        form.Form_Load();
        form.show();
        form.Timer7.start();
        const QByteArray hiveBefore = ReadAll(Hive());
        form.Text7->setText("WIDE3-3");
        form.salir->trigger();
        QVERIFY(ReadAll(Ini()).contains("DigiPath=WIDE3-3\r\n"));
        QCOMPARE(installation_->services.endings.codes, QList<int>{0});
        QVERIFY(!form.Timer7.isActive());
        QVERIFY(form.form2 != nullptr);
        QVERIFY(form.isVisible());
        QTest::qWait(1100);  // the hand-off's second passes
        QCOMPARE(ReadAll(Hive()), hiveBefore);
    }

    // "&Help" asks the help viewer for the topic of the help file beside the
    // program, whether or not the file is there; it shows no message of its
    // own. Without a viewer nothing happens.
    void helpOpensTheTopic() {
        WriteIni();
        Form1 form(nullptr, installation_->services.services());
        form.Form_Load();
        form.ayuda->trigger();
        QCOMPARE(installation_->services.help.calls,
                 QStringList{"Form1|" + installation_->Path("ORVELGPS.chm") + "|ORVEL_GPS.htm"});
        QVERIFY(installation_->services.messages.texts.isEmpty());

        Form1 bare(nullptr, {installation_->services.folder, installation_->services.messages,
                             installation_->services.endings});
        bare.ayuda->trigger();
        QVERIFY(installation_->services.messages.texts.isEmpty());
    }

    // Command5 rebuilds the output boxes and writes nothing to the host.
    void command5WritesNothingToTheHost() {
        WriteIni();
        Form1 form(nullptr, installation_->services.services());
        form.Form_Load();
        form.CallSign = "N0CALL";
        form.Option1->setChecked(true);
        form.Label12->setText("4851.1234N");
        form.Label13->setText("00221.0456E");
        const QByteArray hiveBefore = ReadAll(Hive());
        form.Command5->click();
        QVERIFY(form.Text8->text().startsWith("!4851.12N"));
        QCOMPARE(ReadAll(Hive()), hiveBefore);
    }
};

QTEST_MAIN(Form1StartUpTest)
#include "form1_startup_test.moc"
