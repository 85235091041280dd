// The setup dialog as the user meets it: pages, symbol pictures, "Use
// Other:", the message code, leaving the dialog, the keyboard and the marks
// on texts that the settings file would not give back.

#include "config/form2.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/line_shape.h"
#include "common/tests/test_installation.h"
#include "config/settings_form.h"
#include "config/text_setting_box.h"

namespace {

// A stand-in main window with the holders the settings file needs, and the
// dialog, its "&OK" saving through them.
struct Windows {
    explicit Windows(test_services::RecordingServices& recording)
        : services(recording), form1(std::make_unique<QWidget>()) {
        auto* combo = new QComboBox(form1.get());
        combo->setObjectName("Combo1");
        for (int i = 1; i <= 10; ++i) combo->addItem(QString::number(i));
        auto* text = new QLineEdit(form1.get());
        text->setObjectName("Text7");
        form2 = std::make_unique<Form2>();
        form2->FillMessageList();
        form2->saveSettings = [this] {
            settings::SaveSettings(form1.get(), form2.get(), services.services());
        };
    }
    bool Load() { return settings::LoadSettings(form1.get(), form2.get(), services.services()); }
    test_services::RecordingServices& services;
    std::unique_ptr<QWidget> form1;
    std::unique_ptr<Form2> form2;
};

QList<int> RaisedPictures(const Form2& f) {
    QList<int> raised;
    for (int i = 0; i < 7; ++i)
        if (f.IsPictureRaised(i)) raised << i + 1;
    return raised;
}

void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

}  // namespace

class Form2Test : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<test_services::TestInstallation> installation_;
    QString Ini() const { return installation_->Path("ORVEL_GPS.ini"); }

  private slots:
    void init() {
        installation_ = std::make_unique<test_services::TestInstallation>();
        QVERIFY(installation_->isValid());
    }
    void cleanup() { installation_.reset(); }

    void tabsShowOnePage_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("page");
        QTest::newRow("Symbols and Texts") << "Label24" << 1;
        QTest::newRow("Miscelaneous") << "Label26" << 2;
        QTest::newRow("Beacon Mode") << "Label23" << 0;
    }
    void tabsShowOnePage() {
        QFETCH(QString, tab);
        QFETCH(int, page);
        Windows w(installation_->services);
        Form2& f = *w.form2;
        f.show();
        QCOMPARE(f.ShownPage(), 0);
        QLabel* tabs[] = {f.Label23, f.Label24, f.Label26};
        LineShape* baseLines[] = {f.Line24, f.Line25, f.Line26};
        QGroupBox* pages[] = {f.Frame2, f.Frame5, f.Frame1};
        for (int clicks = 0; clicks < 2; ++clicks)  // the shown tab again: no change
            Click(f.findChild<QLabel*>(tab));
        QCOMPARE(f.ShownPage(), page);
        const QColor highlight = f.palette().color(QPalette::Highlight);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pages[i]->isVisible(), i == page);
            QCOMPARE(baseLines[i]->isVisible(), i != page);
            QCOMPARE(tabs[i]->font().bold(), i == page);
            QCOMPARE(tabs[i]->palette().color(QPalette::WindowText) == highlight, i == page);
        }
        // Hidden and shown again, it opens on the same page.
        f.Command2_Click();
        f.show();
        QCOMPARE(f.ShownPage(), page);
        QVERIFY(pages[page]->isVisible());
    }

    void pictureClickAndUseOther() {
        Windows w(installation_->services);
        Form2& f = *w.form2;
        f.show();
        f.Label24_Click();
        Click(f.Picture[4]);
        QCOMPARE(f.Text1->text(), QString("/v"));
        QCOMPARE(RaisedPictures(f), QList<int>{5});
        Click(f.Picture[0]);
        Click(f.Picture[4]);
        QCOMPARE(RaisedPictures(f), QList<int>{5});

        // "Use Other:" on: the pictures take no click; off again: code and
        // look as they were.
        Click(f.Check2);
        QVERIFY(f.Text1->isEnabled());
        Click(f.Picture[1]);
        QCOMPARE(f.Text1->text(), QString("/v"));
        QCOMPARE(RaisedPictures(f), QList<int>{5});
        Click(f.Check2);
        QVERIFY(!f.Text1->isEnabled());
        QCOMPARE(f.Text1->text(), QString("/v"));
        QCOMPARE(RaisedPictures(f), QList<int>{5});

        // Saved with "&OK" and read at the next start: Picture5 raised.
        f.Command1_Click();
        QVERIFY(f.isHidden());
        QVERIFY(test_services::ReadAll(Ini()).contains("\r\nSymbol=/v\r\n"));
        Windows next(installation_->services);
        QVERIFY(next.Load());
        QCOMPARE(RaisedPictures(*next.form2), QList<int>{5});
        QVERIFY(next.form2->Picture[4]->isEnabled());
    }

    // A typed code that matches a picture raises it only when the settings
    // are loaded at the next start; with "Use Other:" saved on, the pictures
    // start disabled.
    void typedCodeRaisesItsPictureAtTheNextStart() {
        Windows w(installation_->services);
        Form2& f = *w.form2;
        f.show();
        f.Label24_Click();
        Click(f.Check2);
        f.Text1->setFocus();
        QTest::keyClicks(f.Text1, "/Y");
        QCOMPARE(f.Text1->text(), QString("/Y"));
        QVERIFY(RaisedPictures(f).isEmpty());
        f.Command1_Click();
        Windows next(installation_->services);
        QVERIFY(next.Load());
        QCOMPARE(RaisedPictures(*next.form2), QList<int>{2});
        for (const QLabel* p : next.form2->Picture) QVERIFY(!p->isEnabled());
        QVERIFY(next.form2->Text1->isEnabled());

        // "Other=" grey: the reaction enables the pictures, the load's own
        // rule then disables them, and Text1 stays disabled.
        QVERIFY(test_services::WriteAll(Ini(), "Other= 2\r\nSymbol=/v\r\n"));
        Windows grey(installation_->services);
        QVERIFY(grey.Load());
        QVERIFY(!grey.form2->Text1->isEnabled());
        for (const QLabel* p : grey.form2->Picture) QVERIFY(!p->isEnabled());
        QCOMPARE(RaisedPictures(*grey.form2), QList<int>{5});
    }

    void messageGivesItsCode() {
        Windows w(installation_->services);
        QCOMPARE(w.form2->Label4->text(), QString("111"));
        w.form2->Combo3->setCurrentText("Emergency");
        QCOMPARE(w.form2->Label4->text(), QString("000"));
        w.form2->Combo3->setCurrentText("Priority");
        QCOMPARE(w.form2->Label4->text(), QString("001"));
    }

    // "&Cancel" and the window frame's close box hide the dialog and undo
    // nothing; "&OK" saves even without a change.
    void leavingTheDialog() {
        QFile::copy(QStringLiteral(ORVEL_APP_DIR "/ORVEL_GPS.ini"), Ini());
        Windows w(installation_->services);
        QVERIFY(w.Load());
        Form2& f = *w.form2;
        f.show();
        f.Label26_Click();
        Click(f.Check4);
        QCOMPARE(f.Check4->checkState(), Qt::Checked);
        QVERIFY(QFile::remove(Ini()));
        f.Command2_Click();
        QVERIFY(f.isHidden());
        QVERIFY(!QFile::exists(Ini()));
        QCOMPARE(f.Check4->checkState(), Qt::Checked);

        f.show();
        f.Text2->setText("-3");
        QVERIFY(!f.close());
        QVERIFY(f.isHidden());
        QCOMPARE(f.Text2->text(), QString("-3"));
        QVERIFY(!QFile::exists(Ini()));

        f.show();
        f.Command1_Click();
        QVERIFY(f.isHidden());
        const QByteArray saved = test_services::ReadAll(Ini());
        QVERIFY(saved.contains("\r\nLog GPS= 1\r\nGMT diff=-3\r\n"));
        QFile::remove(Ini());
        f.show();
        f.Command1_Click();
        QCOMPARE(test_services::ReadAll(Ini()), saved);
        QVERIFY(installation_->services.messages.texts.isEmpty());
    }

    void keyboard() {
        QFile::copy(QStringLiteral(ORVEL_APP_DIR "/ORVEL_GPS.ini"), Ini());
        Windows w(installation_->services);
        Form2& f = *w.form2;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Tab runs through the shown page, the receiver group beside the
        // pages, then the two buttons.
        QList<QWidget*> after = {f.Check9, f.Combo4, f.Check10, f.Combo5, f.Combo6};
        // "&Link" only while a serial device was found on the machine.
        if (f.Command3->isEnabled()) after << f.Command3;
        after << f.Command1 << f.Command2;
        const QList<QWidget*> pages[] = {
            QList<QWidget*>{f.Check1, f.Option1, f.Option5, f.Check5} + after,
            QList<QWidget*>{f.Picture[0], f.Picture[1], f.Picture[2], f.Picture[3], f.Picture[4],
                            f.Picture[5], f.Picture[6], f.Check2, f.Combo3, f.Check6, f.Text6} +
                after,
            QList<QWidget*>{f.Check3, f.Check4, f.Check7, f.Check8, f.Text2} + after,
        };
        for (int page = 0; page < 3; ++page) {
            if (page == 1) f.Label24_Click();
            if (page == 2) f.Label26_Click();
            const QList<QWidget*>& order = pages[page];
            order.last()->setFocus();
            for (QWidget* expected : order) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget()->objectName(), expected->objectName());
            }
        }
        // The space bar picks the symbol of the picture with the focus.
        f.Label24_Click();
        f.Picture[6]->setFocus();
        QTest::keyClick(f.Picture[6], Qt::Key_Space);
        QCOMPARE(f.Text1->text(), QString("/'"));
        QVERIFY(f.IsPictureRaised(6));
        f.Label26_Click();

        // Enter in a text box does not leave the dialog; Alt+O is "&OK".
        f.Text2->setFocus();
        QTest::keyClick(f.Text2, Qt::Key_Return);
        QVERIFY(f.isVisible());
        QVERIFY(QFile::remove(Ini()));
        // A mnemonic presses its button visibly and clicks a moment later.
        QTest::keyClick(f.Text2, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(f.isHidden());
        QVERIFY(QFile::exists(Ini()));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(f.isHidden());
    }

    // Pasted line breaks and control characters become blanks; a key of the
    // settings file in a text marks the box until it is gone.
    void textsThatGoIntoTheFile() {
        Windows w(installation_->services);
        Form2& f = *w.form2;
        f.show();
        f.Label24_Click();
        QApplication::clipboard()->setText(QString::fromUtf8("QRV\r\n145.500\tMHz \u20ac\u0142"));
        f.Text6->setFocus();
        QTest::keyClick(f.Text6, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.Text6->text(), QString::fromUtf8("QRV  145.500 MHz \u20ac?"));
        QVERIFY(!settings::IsMarkedUnreadable(f.Text6));
        QVERIFY(f.Text6->toolTip().isEmpty());

        QTest::keyClicks(f.Text6, " Always=1");
        QVERIFY(settings::IsMarkedUnreadable(f.Text6));
        QVERIFY(f.Text6->toolTip().startsWith("\"Always=\" is a key of the settings file."));
        QVERIFY(!f.Text6->styleSheet().isEmpty());
        QTest::keyClick(f.Text6, Qt::Key_Backspace);
        QTest::keyClick(f.Text6, Qt::Key_Backspace);
        QVERIFY(!settings::IsMarkedUnreadable(f.Text6));
        QVERIFY(f.Text6->toolTip().isEmpty());
        QVERIFY(f.Text6->styleSheet().isEmpty());

        // Loaded texts are checked too; the symbol and GMT boxes are watched.
        QVERIFY(test_services::WriteAll(Ini(), "Symbol=Not GPS\r\nGMT diff=2 Log GPS=\r\n"));
        Windows next(installation_->services);
        QVERIFY(next.Load());
        QVERIFY(!settings::IsMarkedUnreadable(next.form2->Text1));
        QCOMPARE(next.form2->Text2->text(), QString("2 "));
        next.form2->Text1->setText("Not GPS=1");
        QVERIFY(settings::IsMarkedUnreadable(next.form2->Text1));
        next.form2->Text2->setText("Port=");
        QVERIFY(next.form2->Text2->toolTip().contains("would not start"));
    }

    // One rendered picture of each page, checked at a few pixels: the tab
    // strip's base line open under the shown tab only, a raised picture with
    // a light upper and a dark lower edge, a flat one without. With
    // ORVEL_SCREENSHOTS set, the pictures are also saved there.
    void renderedPages() {
        Windows w(installation_->services);
        Form2& f = *w.form2;
        f.Text1->setText("/v");
        f.SetPictureRaised(4, true);
        f.Text6->setText("Mobile, QRV 145.500 MHz");
        f.Check1->setCheckState(Qt::Checked);
        f.Option1->setChecked(true);
        f.Option6->setChecked(true);
        f.Check3->setCheckState(Qt::Checked);
        f.Text2->setText("1");
        f.show();
        const QColor background = f.palette().color(QPalette::Window);
        const QColor lineColour = f.palette().color(QPalette::WindowText);
        // Middle of each tab's base line (y 480 twips = 32 pixels).
        const QPoint underTab[] = {{64, 32}, {180, 32}, {292, 32}};
        const char* files[] = {"setup-beacon-mode.png", "setup-symbols-and-texts.png",
                               "setup-miscellaneous.png"};
        for (int page = 0; page < 3; ++page) {
            if (page == 1) f.Label24_Click();
            if (page == 2) f.Label26_Click();
            const QImage image = f.grab().toImage();
            QCOMPARE(image.height(), 253);  // 3795 twips; wider by the groups beside the pages
            QVERIFY(image.width() >= 425);
            for (int tab = 0; tab < 3; ++tab)
                QCOMPARE(image.pixelColor(underTab[tab]), tab == page ? background : lineColour);
            if (page == 1) {
                const QPoint raised = f.Picture[4]->mapTo(&f, QPoint(0, 0));
                const QPoint flat = f.Picture[3]->mapTo(&f, QPoint(0, 0));
                const int size = f.Picture[4]->width();
                const QPoint end(size - 1, size - 1);
                auto lightness = [&](QPoint at) { return image.pixelColor(at).lightness(); };
                QVERIFY(lightness(raised) > lightness(raised - QPoint(1, 0)));
                QVERIFY(lightness(raised + end) < lightness(raised + end + QPoint(1, 0)));
                QCOMPARE(lightness(flat), lightness(flat - QPoint(1, 0)));
                QCOMPARE(lightness(flat + end), lightness(flat + end + QPoint(1, 0)));
            }
            const QByteArray out = qgetenv("ORVEL_SCREENSHOTS");
            if (!out.isEmpty()) QVERIFY(image.save(QDir(out).filePath(files[page])));
        }
    }
};

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
