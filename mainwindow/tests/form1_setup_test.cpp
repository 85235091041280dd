// The setup dialog from the main window: "&Program" -> "&SetUp" shows it
// without making it modal, "&OK" saves through the main window, "&Cancel"
// keeps every change for the next save, and the path box is watched like the
// dialog's texts.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/tests/recording_services.h"
#include "config/form2.h"
#include "config/text_setting_box.h"
#include "mainwindow/form1.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

}  // namespace

class Form1SetupTest : public QObject {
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
        QVERIFY(QFile::copy(QStringLiteral(ORVEL_APP_DIR "/ORVEL_GPS.ini"), Ini()));
    }
    void cleanup() {
        services_.reset();
        qunsetenv("XDG_CONFIG_HOME");
        dir_.reset();
    }

    void setUpMenuOpensTheDialog() {
        Form1 form(nullptr, services_->services());
        form.Form_Load();
        form.show();
        Form2& dialog = *form.form2;
        QVERIFY(dialog.isHidden());
        form.config->trigger();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.isModal());
        QVERIFY(form.isEnabled());

        // "&Cancel": nothing written now, the change written by the next save.
        dialog.Label26_Click();
        dialog.Check4->click();
        QVERIFY(QFile::remove(Ini()));
        dialog.Command2->click();
        QVERIFY(dialog.isHidden());
        QVERIFY(!QFile::exists(Ini()));
        form.SaveSettings();
        QVERIFY(ReadAll(Ini()).contains("\r\nLog GPS= 1\r\n"));

        // "&OK" saves without a change, and the dialog opens on its last page.
        QVERIFY(QFile::remove(Ini()));
        form.config->trigger();
        QCOMPARE(dialog.ShownPage(), 2);
        dialog.Command1->click();
        QVERIFY(dialog.isHidden());
        QVERIFY(ReadAll(Ini()).contains("\r\nLog GPS= 1\r\n"));
        QVERIFY(services_->messages.texts.isEmpty());
    }

    void pathBoxIsWatched() {
        Form1 form(nullptr, services_->services());
        form.Form_Load();
        form.Text7->setText("WIDE1-1 Port=2");
        QVERIFY(settings::IsMarkedUnreadable(form.Text7));
        QVERIFY(form.Text7->toolTip().contains("\"Port=\""));
        form.Text7->setText("WIDE1-1");
        QVERIFY(!settings::IsMarkedUnreadable(form.Text7));
    }
};

QTEST_MAIN(Form1SetupTest)
#include "form1_setup_test.moc"
