/*
 * Qt widget tests for loading and saving the settings file through the real main-window controls
 * and setup dialog. Each test builds a Windows fixture, sets controls, then calls
 * settings::SaveSettings or settings::LoadSettings with the fixture's services and checks the
 * files on disk and the collected message texts. init gives each test function its own fresh
 * installation folder with a "host" subfolder, and cleanup drops it, so files and messages never
 * carry over between tests. SetHostFolder writes the registry value that decides where the add-on
 * manifest is written.
 */
#include "config/settings_form.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <memory>

#include "common/file_io.h"
#include "common/tests/test_installation.h"
#include "config/form2.h"
#include "host/registry.h"

namespace {

// The main window's settings holders, as the main window names them, with
// the setup dialog as its child window.
struct Windows {
    // Builds only the named controls that the settings code looks up on the main window, plus a
    // real Form2 dialog parented to it, so that both are torn down together with form1.
    Windows() : form1(std::make_unique<QWidget>()) {
        auto* combo = new QComboBox(form1.get());
        combo->setObjectName("Combo1");
        // Items "1" to "10", so index 9 selects "10", the last entry.
        for (int i = 1; i <= 10; ++i) combo->addItem(QString::number(i));
        for (const char* name : {"Option3", "Option2", "Option1", "Option8"}) {
            auto* option = new QRadioButton(form1.get());
            option->setObjectName(name);
        }
        auto* text = new QLineEdit(form1.get());
        text->setObjectName("Text7");
        form2 = new Form2(form1.get());
        // Filled here so Combo3 has its entries before a test picks an index or loads a message.
        form2->FillMessageList();
    }
    template <typename T>
    T* F1(const char* name) {
        for (T* w : form1->findChildren<T*>(name))
            if (w->window() == form1.get()) return w;
        return nullptr;
    }
    std::unique_ptr<QWidget> form1;
    Form2* form2;
};

using test_services::ReadAll;

void WriteFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(test_services::WriteAll(path, bytes));
}

}  // namespace

class SettingsFormTest : public QObject {
    Q_OBJECT

  private:
    // Recreated by init before each test and destroyed by cleanup after it, so every test starts
    // from an empty installation folder and an empty message list.
    std::unique_ptr<test_services::TestInstallation> installation_;

    QString Ini() const { return installation_->Path("ORVEL_GPS.ini"); }
    QString HostDir() const { return installation_->Path("host"); }
    // Points the host-folder registry value under the current user at folder. The manifest tests
    // use it to choose, or take away, the folder that receives the manifest.
    void SetHostFolder(const QByteArray& folder) {
        Module1::WriteHostValue(reg::kCurrentUser, "Software\\ORVEL\\Path", "String",
                                folder.toStdString());
    }

  private slots:
    void init() {
        installation_ = std::make_unique<test_services::TestInstallation>(
            test_services::kNoBuildFiles, QStringList{"host"});
        QVERIFY(installation_->isValid());
    }
    void cleanup() { installation_.reset(); }

    // Two rows. One checks the Option8 format button. The other leaves every format button
    // unchecked, which must save an empty GPSMode value.
    void saveThenLoadRestoresEverySetting_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("MIC-E") << "Option8";
        QTest::newRow("none selected") << "";
    }
    // Moves every control away from its start value, saves, and loads into a second, fresh
    // fixture. It then compares the gathered holders, so any setting that is dropped or altered on
    // the way fails the test.
    void saveThenLoadRestoresEverySetting() {
        QFETCH(QString, format);
        Windows a;
        a.F1<QComboBox>("Combo1")->setCurrentIndex(9);
        if (!format.isEmpty()) a.F1<QRadioButton>(format.toLatin1())->setChecked(true);
        a.F1<QLineEdit>("Text7")->setText("WIDE1-1");
        Form2& f = *a.form2;
        f.Check1->setCheckState(Qt::Checked);
        f.Option2->setChecked(true);
        f.Option6->setChecked(true);
        f.Check5->setCheckState(Qt::Checked);
        f.Combo3->setCurrentIndex(7);
        f.Text6->setText(QString::fromLatin1("Mobile \xb0"));
        f.Text1->setText("/v");
        // The grey state must survive the round trip as its own value, not as on or off.
        f.Check6->setCheckState(Qt::PartiallyChecked);
        f.Check3->setCheckState(Qt::Checked);
        f.Check4->setCheckState(Qt::Checked);
        f.Text2->setText("-2");
        f.Check7->setCheckState(Qt::Checked);
        f.Check8->setCheckState(Qt::Checked);
        settings::SaveSettings(a.form1.get(), a.form2, installation_->services.services());
        QVERIFY(installation_->services.messages.texts.isEmpty());
        // With no format chosen, the key is still written, with an empty value.
        if (format.isEmpty()) QVERIFY(ReadAll(Ini()).contains("\r\nGPSMode=\r\n"));

        Windows b;
        QVERIFY(settings::LoadSettings(b.form1.get(), b.form2, installation_->services.services()));
        QVERIFY(installation_->services.messages.texts.isEmpty());
        settings::Holders expected = settings::GatherHolders(a.form1.get(), a.form2);
        // Loading a symbol raises the picture that has that symbol, while the saved side was set
        // only through Text1. So the expectation adds the raised picture.
        expected.pictures_raised[4] = true;  // the picture of "/v"
        QVERIFY(settings::GatherHolders(b.form1.get(), b.form2) == expected);
        QCOMPARE(b.F1<QRadioButton>("Option8")->isChecked(), !format.isEmpty());
        QVERIFY(!b.F1<QRadioButton>("Option1")->isChecked());
        QVERIFY(b.form2->Option2->isChecked() && !b.form2->Option1->isChecked());
        QCOMPARE(b.form2->Label4->text(), QString("000"));
        QCOMPARE(b.form2->Text6->text(), QString::fromLatin1("Mobile \xb0"));
        QVERIFY(b.form2->IsPictureRaised(4) && !b.form2->IsPictureRaised(0));
    }

    // Shows that loading drives the same reactions as user input. The label changes with the
    // loaded message, and "Use Other:" on makes Text1 editable and disables the pictures. It then
    // checks that later user changes still drive those reactions.
    void loadingRunsTheDialogReactions() {
        WriteFile(Ini(), "Other= 1\r\nSymbol=/Y\r\nMessage=Priority\r\n");
        Windows w;
        QCOMPARE(w.form2->Label4->text(), QString("111"));
        QVERIFY(settings::LoadSettings(w.form1.get(), w.form2, installation_->services.services()));
        QCOMPARE(w.form2->Label4->text(), QString("001"));
        QVERIFY(w.form2->Text1->isEnabled());
        // Picture 1 stays raised from the loaded symbol even though "Use Other:" disables it.
        QVERIFY(!w.form2->Picture[1]->isEnabled());
        QVERIFY(w.form2->IsPictureRaised(1));
        // The user turns "Use Other:" off and picks another message.
        w.form2->Check2->setCheckState(Qt::Unchecked);
        QVERIFY(!w.form2->Text1->isEnabled());
        QVERIFY(w.form2->Picture[1]->isEnabled());
        // Turning "Use Other:" off keeps the code typed into Text1.
        QCOMPARE(w.form2->Text1->text(), QString("/Y"));
        w.form2->Combo3->setCurrentIndex(1);
        QCOMPARE(w.form2->Label4->text(), QString("110"));
        // A click switches between off and on only; grey comes from the file.
        w.form2->Check2->click();
        QCOMPARE(w.form2->Check2->checkState(), Qt::Checked);
        QVERIFY(w.form2->Text1->isEnabled());
        w.form2->Check2->setCheckState(Qt::PartiallyChecked);
        // From grey, a click goes to off, not on.
        w.form2->Check2->click();
        QCOMPARE(w.form2->Check2->checkState(), Qt::Unchecked);
    }

    void readFailuresAreShown_data() {
        // empty: no file; "dir": a folder; "fifo": a named pipe; "zero": a link
        // to the endless device /dev/zero
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "ORVEL_GPS.INI not found!";
        QTest::newRow("a folder") << QByteArray("dir")
                                  << "Error: 21\r\n" +
                                         QString::fromLocal8Bit(files::ErrorText(EISDIR));
        // The FIFO and the link to /dev/zero both fail with the library's own not-a-regular-file
        // code rather than a system error, so the two rows share one expected text.
        const QString notRegular = QString("Error: %1\r\n").arg(files::kNotRegularFile) +
                                   QString::fromLocal8Bit(files::ErrorText(files::kNotRegularFile));
        QTest::newRow("a FIFO") << QByteArray("fifo") << notRegular;
        QTest::newRow("a link to /dev/zero") << QByteArray("zero") << notRegular;
        QTest::newRow("not a port") << QByteArray("Port=11\r\n")
                                    << "Error: 1001\r\nLine 1: \"Port=\" has the value \"11\", "
                                       "which is not an entry of its list.";
        QTest::newRow("not 0 to 2") << QByteArray("[MIC-E]\r\nOther=\r\n")
                                    << "Error: 1002\r\nLine 2: \"Other=\" has the value \"\", "
                                       "which is not a whole number from 0 to 2.";
    }
    void readFailuresAreShown() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        // Puts the case's kind of path at the settings file's place before loading. An empty file
        // value leaves the path absent.
        if (file == "dir")
            QVERIFY(QDir(installation_->dir.path()).mkdir("ORVEL_GPS.ini"));
        else if (file == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(Ini()).constData(), 0600), 0);
        else if (file == "zero")
            QVERIFY(QFile::link("/dev/zero", Ini()));
        else if (!file.isEmpty())
            WriteFile(Ini(), file);
        // A host folder is set so the test can show that a failed load writes no manifest there.
        SetHostFolder(HostDir().toLocal8Bit());
        Windows w;
        QVERIFY(
            !settings::LoadSettings(w.form1.get(), w.form2, installation_->services.services()));
        // Exactly one message per failure, with the error code line first.
        QCOMPARE(installation_->services.messages.texts, QStringList{message});
        QVERIFY(!QFile::exists(QDir(HostDir()).filePath("ORVELAddOn5.bin")));
        // A failed load must not create the missing file.
        if (file.isEmpty()) QVERIFY(!QFile::exists(Ini()));
    }

    // The manifest is written only when a host folder value exists. Its first line follows the
    // Check7 state, with grey written like off. A folder that cannot be written to yields one
    // message.
    void manifestFollowsCheck7AndTheHostFolder() {
        const QString manifest = QDir(HostDir()).filePath("ORVELAddOn5.bin");
        Windows w;
        // No host folder value has been written in this fresh installation, so only the settings
        // file appears.
        settings::SaveSettings(w.form1.get(), w.form2,
                               installation_->services.services());  // no host folder value
        QVERIFY(QFile::exists(Ini()));
        QVERIFY(!QFile::exists(manifest));
        QVERIFY(installation_->services.messages.texts.isEmpty());

        // A trailing separator on the folder must not change the manifest's place.
        SetHostFolder(HostDir().toLocal8Bit() + "/");
        w.form2->Check7->setCheckState(Qt::Checked);
        settings::SaveSettings(w.form1.get(), w.form2, installation_->services.services());
        QCOMPARE(ReadAll(manifest),
                 QByteArray("ORVELAddOn1\r\nORVEL-GPS driver\r\nORVEL_GPS.exe\r\n"));

        SetHostFolder(HostDir().toLocal8Bit());
        w.form2->Check7->setCheckState(Qt::PartiallyChecked);
        settings::SaveSettings(w.form1.get(), w.form2, installation_->services.services());
        QCOMPARE(ReadAll(manifest),
                 QByteArray("ORVELAddOn0\r\nORVEL-GPS driver\r\nORVEL_GPS.exe\r\n"));
        QVERIFY(installation_->services.messages.texts.isEmpty());

        // A folder that does not exist. The save reports it once instead of failing silently.
        SetHostFolder(installation_->Path("gone").toLocal8Bit());
        settings::SaveSettings(w.form1.get(), w.form2, installation_->services.services());
        QCOMPARE(installation_->services.messages.texts.size(), 1);
        QVERIFY(installation_->services.messages.texts[0].startsWith(
            "The add-on manifest could not be written to "));
    }

    // Simulates a disk that fills during the write and checks that the old settings file stays
    // byte-for-byte, that one message names EFBIG, and that no other file is left behind in the
    // folder.
    void aFailedWriteKeepsThePreviousFile() {
        WriteFile(Ini(), "Port=3\r\n");
        Windows w;
        QVERIFY(settings::LoadSettings(w.form1.get(), w.form2, installation_->services.services()));
        // A disk that fills up while writing: the size limit stops the write
        // after 16 bytes.
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        struct rlimit small = old;
        small.rlim_cur = 16;
        // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. While it is
        // ignored, the write fails with EFBIG instead.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        settings::SaveSettings(w.form1.get(), w.form2, installation_->services.services());
        // Restored before any check, because a failing QCOMPARE returns at once and would leave
        // the limit and the handler in place for later tests.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(ReadAll(Ini()), QByteArray("Port=3\r\n"));
        QCOMPARE(installation_->services.messages.texts,
                 QStringList{"The settings could not be saved to ORVEL_GPS.ini: " +
                             QString::fromLocal8Bit(files::ErrorText(EFBIG)) +
                             ".\r\nThe previous settings file is kept."});
        // Only the settings file remains, so any file the save wrote on the way has been removed.
        QCOMPARE(QDir(installation_->dir.path()).entryList(QDir::Files),
                 QStringList{"ORVEL_GPS.ini"});
    }

    // The receiver settings live in their own file. It is written only once they differ from their
    // defaults, and it is read back separately from the main file. A bad line in it is reported
    // with a warning icon without stopping the load.
    void receiverSettingsFileMissingDamagedAndRoundTrip() {
        const QString receiver = installation_->Path("ORVEL_GPS_Receiver.ini");
        WriteFile(Ini(), "Port=3\r\n");
        {
            // Missing: the defaults, nothing shown, and nothing written while
            // they stay the defaults.
            Windows w;
            QVERIFY(
                settings::LoadSettings(w.form1.get(), w.form2, installation_->services.services()));
            QVERIFY(!w.form2->Check9->isChecked() && !w.form2->Check10->isChecked());
            QCOMPARE(w.form2->Combo4->currentText(), QString("4800"));
            // Defaults on both sides, so no receiver file is created.
            settings::SaveSettings(w.form1.get(), w.form2, installation_->services.services());
            QVERIFY(!QFile::exists(receiver));
            // Round trip.
            w.form2->Check9->setChecked(true);
            w.form2->Combo4->setCurrentText("9600");
            w.form2->Check10->setChecked(true);
            settings::SaveSettings(w.form1.get(), w.form2, installation_->services.services());
            QCOMPARE(ReadAll(receiver),
                     QByteArray("[Receiver]\r\n"
                                "; Receiver settings of ORVEL_GPS; the others are in "
                                "ORVEL_GPS.ini\r\n"
                                "Any Talker=1\r\nSpeed=9600\r\nReconnect=1\r\n"));
            // 29 line ends is exactly the main file's full layout, so no receiver key was added to
            // it.
            QCOMPARE(ReadAll(Ini()).count("\r\n"), 29);
            QVERIFY(installation_->services.messages.texts.isEmpty());
        }
        {
            Windows w;
            QVERIFY(
                settings::LoadSettings(w.form1.get(), w.form2, installation_->services.services()));
            QVERIFY(w.form2->Check9->isChecked() && w.form2->Check10->isChecked());
            QCOMPARE(w.form2->Combo4->currentText(), QString("9600"));
            QVERIFY(installation_->services.messages.texts.isEmpty());
        }
        // Damaged: the bad line is shown once, its setting keeps its default,
        // the others are taken and the program goes on.
        WriteFile(receiver, "Any Talker=1\r\nSpeed=fast\r\n");
        Windows w;
        QVERIFY(settings::LoadSettings(w.form1.get(), w.form2, installation_->services.services()));
        QVERIFY(w.form2->Check9->isChecked());
        QCOMPARE(w.form2->Combo4->currentText(), QString("4800"));
        QCOMPARE(installation_->services.messages.texts.size(), 1);
        QVERIFY(installation_->services.messages.texts[0].contains("Line 2: \"Speed=fast\""));
        QCOMPARE(installation_->services.messages.icons[0], ui::MsgIcon::Exclamation);
        // Saving mends the file: the next start shows nothing.
        settings::SaveSettings(w.form1.get(), w.form2, installation_->services.services());
        // The save writes the kept default in place of the bad value.
        QVERIFY(ReadAll(receiver).contains("\r\nSpeed=4800\r\n"));
    }

    // The beacon text "Port=7 is mine" is saved as the line "BText=Port=7 is mine". The reader
    // removes the Port key from that line and takes the rest, "BText=7 is mine", as the port
    // value, which is not a list entry. So the save is refused, the old file stays, and one
    // message quotes that value.
    void aTextThatWouldMakeTheFileUnreadableIsNotSaved() {
        WriteFile(Ini(), "Port=3\r\n");
        Windows w;
        QVERIFY(settings::LoadSettings(w.form1.get(), w.form2, installation_->services.services()));
        w.form2->Text6->setText("Port=7 is mine");
        settings::SaveSettings(w.form1.get(), w.form2, installation_->services.services());
        QCOMPARE(ReadAll(Ini()), QByteArray("Port=3\r\n"));
        QCOMPARE(installation_->services.messages.texts.size(), 1);
        QVERIFY(installation_->services.messages.texts[0].contains(
            "\"Port=\" has the value \"BText=7 is mine\""));
    }
};

QTEST_MAIN(SettingsFormTest)
#include "settings_form_test.moc"
