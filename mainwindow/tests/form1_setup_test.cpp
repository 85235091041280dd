// The setup dialog from the main window: "&Program" -> "&SetUp" shows it
// without making it modal, "&OK" saves through the main window, "&Cancel"
// keeps every change for the next save, and the path box is watched like the
// dialog's texts.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "common/tests/test_installation.h"
#include "config/form2.h"
#include "config/text_setting_box.h"
#include "mainwindow/form1.h"
#include "mainwindow/tests/loaded_window.h"

class Form1SetupTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<test_services::TestInstallation> installation_;
    QString Ini() const { return installation_->Path("ORVEL_GPS.ini"); }

  private slots:
    void init() {
        installation_ =
            std::make_unique<test_services::TestInstallation>(test_window::kWindowFiles);
        QVERIFY(installation_->isValid());
    }
    void cleanup() { installation_.reset(); }

    void setUpMenuOpensTheDialog() {
        Form1 form(nullptr, installation_->services.services());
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
        QVERIFY(test_services::ReadAll(Ini()).contains("\r\nLog GPS= 1\r\n"));

        // "&OK" saves without a change, and the dialog opens on its last page.
        QVERIFY(QFile::remove(Ini()));
        form.config->trigger();
        QCOMPARE(dialog.ShownPage(), 2);
        dialog.Command1->click();
        QVERIFY(dialog.isHidden());
        QVERIFY(test_services::ReadAll(Ini()).contains("\r\nLog GPS= 1\r\n"));
        QVERIFY(installation_->services.messages.texts.isEmpty());
    }

    void pathBoxIsWatched() {
        Form1 form(nullptr, installation_->services.services());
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
