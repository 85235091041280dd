// The setup dialog's page "SmartBeaconing": its tab, its defaults, and its
// settings through the receiver settings file.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "common/line_shape.h"
#include "common/tests/test_installation.h"
#include "config/form2.h"
#include "config/receiver_form.h"

class Form2SmartTest : public QObject {
    Q_OBJECT

  private slots:
    // Clicking the fourth tab, Label30, must show page 3 (Frame10) and hide the other three pages.
    // The base line under that tab, Line30, is hidden.
    void tabShowsThePageWithTheDefaults() {
        Form2 f;
        f.show();
        QTest::mouseClick(f.Label30, Qt::LeftButton, {}, f.Label30->rect().center());
        QCOMPARE(f.ShownPage(), 3);
        QVERIFY(f.Frame10->isVisible() && !f.Line30->isVisible());
        for (QGroupBox* page : {f.Frame2, f.Frame5, f.Frame1}) QVERIFY(!page->isVisible());
        // The shown tab turns bold, so each tab label must be wide enough for its text in the
        // current font.
        for (QLabel* tab : {f.Label23, f.Label24, f.Label26, f.Label30})  // bold when shown
            QVERIFY(QFontMetrics(tab->font()).horizontalAdvance(tab->text()) <= tab->width());
        QVERIFY(!f.Check11->isChecked());
        // These defaults must match the defaults of the SmartBeaconing parameters, in the order of
        // kSmartParameters.
        const char* defaults[] = {"97", "180", "8", "1800", "15", "30", "410"};
        for (int i = 0; i < 7; ++i) {
            // The seven boxes are named Text11 to Text17, one for each parameter in table order.
            QCOMPARE(f.SmartText[i]->objectName(), QString("Text%1").arg(11 + i));
            QCOMPARE(f.SmartText[i]->text(), QString(defaults[i]));
            QVERIFY(f.SmartText[i]->isVisible());
        }
        // Only whole numbers go in.
        f.SmartText[1]->clear();
        // The non-digit "x" is refused as it is typed, so "1x2" becomes "12".
        QTest::keyClicks(f.SmartText[1], "1x2");
        QCOMPARE(f.SmartText[1]->text(), QString("12"));
    }

    void settingsGoThroughTheReceiverFile() {
        test_services::TestInstallation installation;
        QVERIFY(installation.isValid());
        const platform::Services services = installation.services.services();
        {
            Form2 f;
            // The dialog stands as both holder arguments, so its own controls are what is loaded
            // and saved.
            settings::LoadReceiverSettings(&f, &f, services);
            f.Check11->setChecked(true);
            f.SmartText[0]->setText("110");
            // An empty box cannot be taken as a parameter, so 410 is written and read back.
            f.SmartText[6]->setText("");  // not a number: keeps its default
            settings::SaveReceiverSettings(&f, &f, services);
        }
        const QByteArray file = test_services::ReadAll(installation.Path("ORVEL_GPS_Receiver.ini"));
        // The SmartBeaconing line comes first and Fast Speed follows it directly, as
        // SmartSettingsLines writes them.
        QVERIFY2(file.contains("\r\nSmartBeaconing=1\r\nFast Speed=110\r\n"), file.constData());
        QVERIFY2(file.contains("\r\nTurn Slope=410\r\n"), file.constData());
        Form2 f;
        settings::LoadReceiverSettings(&f, &f, services);
        QVERIFY(f.Check11->isChecked());
        QCOMPARE(f.SmartText[0]->text(), QString("110"));
        QCOMPARE(f.SmartText[6]->text(), QString("410"));
        // A clean load and save shows no message to the user.
        QVERIFY(installation.services.messages.texts.isEmpty());
    }
};

QTEST_MAIN(Form2SmartTest)
#include "form2_smart_test.moc"
