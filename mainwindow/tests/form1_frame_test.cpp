// The frame builder on the main window: the buttons build from the position
// fields and the setup dialog's controls and fill the output boxes.

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "common/tests/test_installation.h"
#include "common/widget_text.h"
#include "config/form2.h"
#include "mainwindow/form1.h"
#include "mainwindow/tests/paris_station_form.h"

namespace {

// The bytes a box holds, read back as the program reads it.
QByteArray Bytes(const QLineEdit* box) {
    // text::FromWidget gives the bytes the program itself would read, so control bytes such as
    // 0x1c compare byte for byte rather than as Qt characters.
    return QByteArray::fromStdString(text::FromWidget(box->text()));
}

}  // namespace

// Each test gets a fresh Paris window from init and loses it in cleanup, so the boxes and flags
// that one test sets never reach the next.
class Form1FrameTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void command5BuildsTheAprsReport();
    void micEBytesSurviveTheBoxes();
    void failedBuildKeepsThePreviousFrame();
    void everyBuildButtonBuilds();
    void pathTurnsToCapitalsOnLosingTheFocus();
    void command4DecodesTheSample();

  private:
    void setPosition();

    // The installation is built once for the whole class; initTestCase stops the run if it could
    // not be set up.
    test_services::TestInstallation installation_{test_services::kPlugins};
    std::unique_ptr<Form1> form_;
};

void Form1FrameTest::initTestCase() {
    QVERIFY(installation_.isValid());
}

void Form1FrameTest::init() {
    // The setup dialog's controls hold the beacon settings.
    form_ = NewParisWindow(installation_.services.services());
    form_->form2->Label4->setText(QStringLiteral("111"));
}

void Form1FrameTest::cleanup() {
    form_.reset();
}

void Form1FrameTest::setPosition() {
    ShowParisStation(*form_);
}

// With Option1 the frame is the "!" position report; the output box carries a bracketed suffix
// after the frame that trama_tx, the string handed on, does not.
void Form1FrameTest::command5BuildsTheAprsReport() {
    setPosition();
    form_->form2->Check6->setCheckState(Qt::Checked);
    form_->Option1->setChecked(true);
    QTest::mouseClick(form_->Command5, Qt::LeftButton);
    QCOMPARE(form_->Text6->text(), QStringLiteral("EA4XYZ-9"));
    QCOMPARE(form_->Text9->text(), QStringLiteral("APQV03"));
    QCOMPARE(form_->Text10->text(), QStringLiteral("WIDE1-1"));
    QCOMPARE(form_->Text8->text(),
             QStringLiteral("!4851.12N/00221.04E>045/012/A=000115  Mobile (JN18EU)"));
    QCOMPARE(form_->trama_tx, std::string("!4851.12N/00221.04E>045/012/A=000115  Mobile"));
}

// Option8 picks the format whose frame starts with a backquote and whose destination in Text9 also
// lands in address; the position and course are chosen so that two frame bytes are 0x1c, which the
// box must store and give back unchanged.
void Form1FrameTest::micEBytesSurviveTheBoxes() {
    setPosition();
    form_->Label13->setText(QStringLiteral("00221.0056E"));  // hundredths 00: byte 28
    form_->Label11->setText(QStringLiteral("300,0"));        // SE byte 28
    form_->Option8->setChecked(true);
    QTest::mouseClick(form_->Command5, Qt::LeftButton);
    QCOMPARE(form_->Text9->text(), QStringLiteral("TXUQQ2"));
    QCOMPARE(form_->address, std::string("TXUQQ2"));
    QCOMPARE(Bytes(form_->Text8), QByteArray("`x1\x1cm7\x1c>/Mobile"));
    QCOMPARE(form_->trama_tx, std::string("`x1\x1cm7\x1c>/Mobile"));
}

// A build that fails must leave every output box as the last good build left it, not half
// rewritten.
void Form1FrameTest::failedBuildKeepsThePreviousFrame() {
    setPosition();
    form_->Option8->setChecked(true);
    QTest::mouseClick(form_->Command5, Qt::LeftButton);
    const QByteArray frame = Bytes(form_->Text8);
    QCOMPARE(frame, QByteArray("`x1 m4H>/Mobile"));  // course 44
    // 185 degrees west has no MIC-E degree byte: nothing is written.
    form_->Label13->setText(QStringLiteral("18500.0000W"));
    // The path and callsign change as well, so the unchanged Text10 and Text6 show that no box was
    // rewritten by the failed build.
    form_->Text7->setText(QStringLiteral("WIDE2-2"));
    form_->CallSign = "EA4XYZ-7";
    QTest::mouseClick(form_->Command5, Qt::LeftButton);
    QCOMPARE(Bytes(form_->Text8), frame);
    QCOMPARE(form_->Text9->text(), QStringLiteral("TXUQQ2"));
    QCOMPARE(form_->Text10->text(), QStringLiteral("WIDE1-1"));
    QCOMPARE(form_->Text6->text(), QStringLiteral("EA4XYZ-9"));
}

void Form1FrameTest::everyBuildButtonBuilds() {
    setPosition();
    form_->Label24->setText(
        QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"));
    // Option2 is the format in which the frame is the RMC sentence of Label24 as it stands, so
    // each button's result is known in advance.
    form_->Option2->setChecked(true);
    // A disabled button ignores the click, so Command10 is enabled first.
    form_->Command10->setEnabled(true);
    for (QPushButton* button : {form_->Command3, form_->Command8, form_->Command10}) {
        // Clearing Text8 before each click makes the comparison prove that this button wrote it,
        // not an earlier one.
        form_->Text8->clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(form_->Text8->text(), form_->Label24->text());
    }
}

void Form1FrameTest::pathTurnsToCapitalsOnLosingTheFocus() {
    // The é tests that capitals are made beyond ASCII: it must come back as É, while the digits
    // and the hyphen stay as they are.
    form_->Text7->setText(QString::fromLatin1("wide1-1,m\xe9xico"));
    // Another window activated or a context menu opened: the box keeps the focus.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, reason);
        QApplication::sendEvent(form_->Text7, &away);
        QCOMPARE(form_->Text7->text(), QString::fromLatin1("wide1-1,m\xe9xico"));
    }
    // A tab away is an ordinary loss of focus, so this one does turn the text to capitals.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form_->Text7, &focusOut);
    QCOMPARE(form_->Text7->text(), QString::fromLatin1("WIDE1-1,M\xc9XICO"));
}

// Command4 needs no position set: it decodes a built-in sample and fills the five decoded boxes,
// the course ending in the Latin-1 degree sign 0xB0.
void Form1FrameTest::command4DecodesTheSample() {
    QTest::mouseClick(form_->Command4, Qt::LeftButton);
    QCOMPARE(form_->Text1->text(), QStringLiteral("3447.05S"));
    QCOMPARE(form_->Text2->text(), QStringLiteral("05812.05W"));
    QCOMPARE(form_->Text3->text(), QStringLiteral("Off Duty"));
    QCOMPARE(form_->Text4->text(), QStringLiteral("0 km/h"));
    QCOMPARE(form_->Text5->text(), QString::fromLatin1("313\xb0"));
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot, with init and
// cleanup around each test.
QTEST_MAIN(Form1FrameTest)
#include "form1_frame_test.moc"
