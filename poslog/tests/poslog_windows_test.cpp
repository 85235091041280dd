// The way point dialog and the viewer on a real log file in a temporary
// installation folder.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "common/tests/test_installation.h"
#include "poslog/form3.h"
#include "poslog/form4.h"

namespace {

using test_services::ReadAll;

// Types each character as a key press carrying its text, as a keyboard
// with that character would (QTest::keyClicks takes Latin-1 only).
void Type(QWidget* widget, const QString& typed) {
    // Iterates UTF-16 units; the euro sign and the curly quotes are each a single unit, so each
    // becomes one key press.
    for (QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Reads every row's display text through the list's model.
QStringList Shown(const Form3& viewer) {
    QStringList rows;
    const QAbstractItemModel* model = viewer.List1->model();
    for (int r = 0; r < model->rowCount(); ++r) rows << model->index(r, 0).data().toString();
    return rows;
}

}  // namespace

class PosLogWindowsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<test_services::TestInstallation> installation_;

    QString Log() const { return installation_->Path("GPS_Position/Positions.txt"); }
    void WriteLog(const QByteArray& bytes) { QVERIFY(test_services::WriteAll(Log(), bytes)); }

  private slots:
    // A fresh folder for each test, with a GPS_Position folder in it; the failure and missing-log
    // tests remove that folder.
    void init() {
        installation_ = std::make_unique<test_services::TestInstallation>(
            test_services::kNoBuildFiles, QStringList{"GPS_Position"});
        QVERIFY(installation_->isValid());
    }
    void cleanup() { installation_.reset(); }

    void wayPointIsAppendedAsWindows1252AndTheDialogHides() {
        // Existing content, so the way point must be appended after it, not written over it.
        WriteLog("GMT= Lat: Lon: knots:Course: Altitude:\r\n");
        Form4 dialog(installation_->services.services());
        dialog.Text7->setText("12:34:56");
        dialog.Text2->setText("2254.0000S");
        dialog.Text3->setText("04312.0000W");
        dialog.Text4->setText("012.5");
        dialog.Text5->setText(QString::fromUtf8("054,7"));
        dialog.Text6->setText("545.4");
        for (QLineEdit* box :
             {dialog.Text2, dialog.Text3, dialog.Text4, dialog.Text5, dialog.Text6, dialog.Text7})
            QVERIFY(box->isReadOnly());
        dialog.show();
        // Typed: a euro sign and a curly quote, then more than 25 characters.
        Type(dialog.Text1, QString::fromUtf8("€ “Camp” abcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(dialog.Text1->text().size(), 25);
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        QVERIFY(installation_->services.messages.texts.isEmpty());
        QVERIFY(dialog.isHidden());
        // In Windows-1252 the euro sign is 0x80 and the curly quotes are 0x93 and 0x94; the old
        // line is kept and the new one ends with CR LF.
        QCOMPARE(ReadAll(Log()), QByteArray("GMT= Lat: Lon: knots:Course: Altitude:\r\n"
                                            "Way Point:\x80 \x93"
                                            "Camp\x94 abcdefghijklmnop GMT=12:34:56 Lat:2254.0000S "
                                            "Lon:04312.0000W knts:012.5 Crs:054,7 Alt:545.4\r\n"));
    }

    // A save that cannot write tells why every time and keeps the dialog open
    // with its name; once the folder is there the same click saves.
    void failedSaveIsToldAndKeepsTheName() {
        // AppendLogLine never creates the folder, so without it every save fails with "No such
        // file or directory".
        QVERIFY(QDir(installation_->Path("GPS_Position")).removeRecursively());
        Form4 dialog(installation_->services.services());
        dialog.show();
        dialog.Text1->setText("Summit");
        // Two clicks, two messages: a failure is reported every time, not just once.
        dialog.Command1_Click();
        dialog.Command1_Click();
        QCOMPARE(installation_->services.messages.texts.size(), 2);
        QVERIFY(installation_->services.messages.texts[0].contains("Positions.txt"));
        QVERIFY(installation_->services.messages.texts[0].contains("No such file or directory"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Text1->text(), QString("Summit"));

        // After the folder exists the same dialog saves, with no further message, and hides
        // itself.
        QVERIFY(QDir(installation_->dir.path()).mkdir("GPS_Position"));
        dialog.Command1_Click();
        QCOMPARE(installation_->services.messages.texts.size(), 2);
        QVERIFY(dialog.isHidden());
        QCOMPARE(ReadAll(Log()), QByteArray("Way Point:Summit GMT= Lat: Lon: knts: Crs: Alt:\r\n"));
    }

    void viewerListsAllLinesOrOnlyTheWayPoints() {
        // 124 characters from "GMT=", of which the way point view shows the first 100.
        const QByteArray longTail = "GMT=" + QByteArray(120, '9');
        WriteLog(
            "GMT=12:34:56 Lat:2254.0000S Lon:04312.0000W knots:012.5Course:054,7 "
            "Altitude:545.4\r\n"
            "Way Point:\x80uro GMT=12:35:00 Lat:1 Lon:2 knts:3 Crs:4 Alt:5\r\n"
            "Way Point:Hand edited\r\n"
            "Way Point:Long " +
            longTail + "\r\nGMT= Lat: Lon: knots:Course: Altitude:");
        Form3 viewer(installation_->services.folder);
        viewer.Form_Load();
        QVERIFY(!viewer.Check1->isChecked());
        const QStringList all = {
            "GMT=12:34:56 Lat:2254.0000S Lon:04312.0000W knots:012.5Course:054,7 Altitude:545.4",
            QString::fromUtf8("Way Point:€uro GMT=12:35:00 Lat:1 Lon:2 knts:3 Crs:4 Alt:5"),
            "Way Point:Hand edited", "Way Point:Long " + QString::fromLatin1(longTail),
            "GMT= Lat: Lon: knots:Course: Altitude:"};
        QCOMPARE(Shown(viewer), all);

        viewer.show();
        // A real click ticks Check1 and makes the viewer read the log again in way point mode.
        QTest::mouseClick(viewer.Check1, Qt::LeftButton);
        QVERIFY(viewer.Check1->isChecked());
        const QString rule(28, '-');
        QCOMPARE(Shown(viewer),
                 QStringList({rule, QString::fromUtf8("Way Point:€uro "),
                              "GMT=12:35:00 Lat:1 Lon:2 knts:3 Crs:4 Alt:5", rule, rule,
                              "Way Point:Hand edited", rule, rule, "Way Point:Long ",
                              QString::fromLatin1(longTail.left(100)), rule}));

        // A line appended while the viewer is open shows after the next click.
        QFile f(Log());
        QVERIFY(f.open(QIODevice::Append));
        // The file ended without a line end, so the leading CR LF finishes its last line before
        // the new one is added.
        f.write("\r\nWay Point:New GMT=1\r\n");
        f.close();
        QTest::mouseClick(viewer.Check1, Qt::LeftButton);
        // The second click unticks Check1, so every line is listed again, now including the new
        // one.
        QCOMPARE(Shown(viewer), all + QStringList({"Way Point:New GMT=1"}));
    }

    void missingLogGivesAnEmptyList() {
        QVERIFY(QDir(installation_->Path("GPS_Position")).removeRecursively());
        Form3 viewer(installation_->services.folder);
        viewer.Form_Load();
        QCOMPARE(viewer.List1->model()->rowCount(), 0);
        // setChecked emits no clicked signal, so Check1_Click is called directly to read the log
        // in way point mode.
        viewer.Check1->setChecked(true);
        viewer.Check1_Click();
        QCOMPARE(viewer.List1->model()->rowCount(), 0);
        QVERIFY(installation_->services.messages.texts.isEmpty());
    }
};

QTEST_MAIN(PosLogWindowsTest)
#include "poslog_windows_test.moc"
