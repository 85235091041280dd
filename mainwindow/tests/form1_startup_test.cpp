// The main window's start-up: the settings file into both windows, and the
// ending when there is none.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/tests/recording_services.h"
#include "config/form2.h"
#include "mainwindow/form1.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

}  // namespace

class Form1StartUpTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<test_services::RecordingServices> services_;

    QString Ini() const { return dir_->filePath("ORVEL_GPS.ini"); }

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        qputenv("XDG_CONFIG_HOME", dir_->filePath("config").toLocal8Bit());
        services_ = std::make_unique<test_services::RecordingServices>(dir_->path());
        QFile::link(QStringLiteral(ORVEL_APP_DIR "/plugins"), dir_->filePath("plugins"));
    }
    void cleanup() {
        services_.reset();
        qunsetenv("XDG_CONFIG_HOME");
        dir_.reset();
    }

    void loadsBothWindows() {
        QFile ini(Ini());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(
            "Port=4\r\nGPSMode=3\r\nDigiPath=WIDE2-2\r\nMessage=Special\r\n"
            "Beacon Mode1=1\r\nAlways= 1\r\n");
        ini.close();
        Form1 form(nullptr, services_->services());
        form.Form_Load();
        QVERIFY(services_->messages.texts.isEmpty());
        QCOMPARE(form.Combo1->currentText(), QString("4"));
        QVERIFY(form.Option1->isChecked());
        QCOMPARE(form.Text7->text(), QString("WIDE2-2"));
        QVERIFY(form.form2 != nullptr && form.form2->isHidden());
        QCOMPARE(form.form2->Combo3->count(), 8);
        QCOMPARE(form.form2->Label4->text(), QString("010"));
        QVERIFY(form.form2->Option1->isChecked());
        QCOMPARE(form.form2->Check1->checkState(), Qt::Checked);
        QVERIFY(form.Timer3.isActive());
        QVERIFY(services_->endings.codes.isEmpty());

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
        Form1 form(nullptr, services_->services());
        form.Form_Load();
        QCOMPARE(services_->messages.texts, QStringList{"ORVEL_GPS.INI not found!"});
        QCOMPARE(services_->endings.codes, QList<int>{1});
        QVERIFY(!QFile::exists(Ini()));
        for (QTimer* timer : form.findChildren<QTimer*>()) QVERIFY(!timer->isActive());
        QVERIFY(!form.isEnabled());
    }
};

QTEST_MAIN(Form1StartUpTest)
#include "form1_startup_test.moc"
