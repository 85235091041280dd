/*
 * Tests the control end to end through the plugin loader. It is created from the build's plugin
 * folder inside a fresh, shown form, and then its heading property, its resize signal and the
 * pixels it paints are checked. The failure cases use an empty temporary installation or an
 * unknown class name. cleanup destroys the form after each test, and the control with it.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/platform_services.h"
#include "tapedial/band_layout.h"
#include "tapedial/loader.h"

namespace {

const QString kClass = QStringLiteral("Tapedial.ctlTapedial");
// The band's colours as QColor, for comparing rendered pixels.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kLightGrey(192, 192, 192);

}  // namespace

class TapedialControlTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QWidget> form_;
    // The build's installation folder, with the library in its plugin folder.
    const platform::ChosenFolder build_{QStringLiteral(ORVEL_APP_DIR)};

    // The control as the main window embeds it: 3015 x 495 twips.
    QWidget* CreateBand() {
        // Replaces any earlier form, destroying the control it held.
        form_ = std::make_unique<QWidget>();
        QString error;
        QWidget* band = controls::CreateControl(build_, kClass, form_.get(), &error);
        if (!band) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        band->setObjectName(QStringLiteral("ctlTapedial1"));
        // 201 by 33 pixels is 3015 by 495 twips; the picture becomes 3013 by 493 twips, which maps
        // back to 201 by 33 pixels.
        band->resize(201, 33);
        form_->resize(220, 50);
        // Shown so that later resizes are delivered immediately.
        form_->show();
        return band;
    }

    static QImage Render(QWidget* band, int heading) {
        // The write goes through setCHeading, which repaints before grab renders.
        band->setProperty("cHeading", QVariant::fromValue(qint16(heading)));
        return band->grab().toImage();
    }

  private slots:
    void cleanup() { form_.reset(); }

    void createsTheControlFromThePluginFolder() {
        QWidget* band = CreateBand();
        QVERIFY(band);
        QCOMPARE(band->parentWidget(), form_.get());
        QCOMPARE(QByteArray(band->metaObject()->className()), QByteArray("ctlTapedial"));
        QCOMPARE(form_->findChild<QWidget*>(QStringLiteral("ctlTapedial1")), band);
        QWidget* picture = band->findChild<QWidget*>(QStringLiteral("Picture1"));
        QVERIFY(picture);
        QCOMPARE(picture->geometry(), QRect(0, 0, 201, 33));
        QCOMPARE(band->property("cHeading"), QVariant::fromValue(qint16(0)));
    }

    void headingWritesAreStoredAndAnnounced() {
        QWidget* band = CreateBand();
        QVERIFY(band);
        QSignalSpy changed(band, SIGNAL(cHeadingChanged(qint16)));
        QVERIFY(band->setProperty("cHeading", QVariant::fromValue(qint16(45))));
        QVERIFY(band->setProperty("cHeading", 45));    // the same value is announced again
        QVERIFY(band->setProperty("cHeading", -400));  // stored unchanged, no reduction
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.at(0).at(0).value<qint16>(), qint16(45));
        QCOMPARE(changed.at(2).at(0).value<qint16>(), qint16(-400));
        // -400 is kept as is, though the band lays it out as it would 320.
        QCOMPARE(band->property("cHeading").value<qint16>(), qint16(-400));
    }

    void resizeLaysOutThePictureThenSignals() {
        QWidget* band = CreateBand();
        QVERIFY(band);
        QWidget* picture = band->findChild<QWidget*>(QStringLiteral("Picture1"));
        QSignalSpy resized(band, SIGNAL(Resize()));
        // noteResize records the picture's geometry while Resize is being emitted.
        connect(band, SIGNAL(Resize()), this, SLOT(noteResize()));
        picture_ = picture;
        // 300 by 60 pixels is 4500 by 900 twips: the picture is 4498 twips wide and lround(498 *
        // 900 / 500) = 896 high, which round to 300 by 60 pixels.
        band->resize(300, 60);
        // One signal straight after resize, since a visible widget gets its resize event at once.
        QCOMPARE(resized.count(), 1);
        QCOMPARE(picture_at_resize_, QRect(0, 0, 300, 60));  // laid out before the signal
        band->resize(301, 61);
        QCOMPARE(resized.count(), 2);
        QCOMPARE(picture->geometry(), QRect(0, 0, 301, 61));
    }

    void rendersTheBand() {
        QWidget* band = CreateBand();
        QVERIFY(band);
        const QImage north = Render(band, 0);
        QCOMPARE(north.size(), QSize(201, 33));
        // Centre mark, 2 pixels wide, top to bottom at 1500 twips.
        for (int y : {0, 16, 32}) {
            QCOMPARE(north.pixelColor(100, y), kDarkRed);
            QCOMPARE(north.pixelColor(99, y), kDarkRed);
        }
        QCOMPARE(north.pixelColor(101, 5), kWhite);
        // Ticks: 330 at the left edge (200 twips = 13 pixels), 331 (7 pixels).
        QCOMPARE(north.pixelColor(0, 12), kBlack);
        QCOMPARE(north.pixelColor(0, 13), kWhite);
        // 331 sits at 50 twips, which rounds to column 3; its 100-twip tick reaches 7 pixels, rows
        // 0 to 6.
        QCOMPARE(north.pixelColor(3, 6), kBlack);
        QCOMPARE(north.pixelColor(3, 7), kWhite);
        // Background between ticks and between labels.
        QCOMPARE(north.pixelColor(5, 3), kWhite);
        QCOMPARE(north.pixelColor(25, 25), kWhite);
        // The anchor point of "N", half its width left of the centre.
        QWidget* picture = band->findChild<QWidget*>(QStringLiteral("Picture1"));
        const int w = QFontMetrics(picture->font()).horizontalAdvance(QStringLiteral("N")) * 15;
        // The label top of 250 twips rounds to row 17.
        QCOMPARE(north.pixelColor(tapedial::TwipsToPixels(1500 - w / 2.0), 17), kLightGrey);
        // Some of the label text is black ink below the ticks.
        bool ink = false;
        // Rows 18 onward lie below the anchor row.
        for (int x = 95; x < 106; ++x)
            for (int y = 18; y < 33; ++y) ink = ink || north.pixelColor(x, y) == kBlack;
        QVERIFY(ink);

        QVERIFY(Render(band, 45) != north);
        // 370 reduces to the same start degree as 10, so the images match.
        QCOMPARE(Render(band, 370), Render(band, 10));

        // Pictures for the documentation when asked for.
        const QString shots = qEnvironmentVariable("ORVEL_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            QVERIFY(north.save(QDir(shots).filePath(QStringLiteral("tapedial-heading-0.png"))));
            QVERIFY(Render(band, 45).save(
                QDir(shots).filePath(QStringLiteral("tapedial-heading-45.png"))));
        }
    }

    void missingLibraryIsAnError() {
        // A fresh installation with no plugin folder at all.
        QTemporaryDir app;
        QVERIFY(app.isValid());
        const platform::ChosenFolder installation(app.path());
        QWidget parent;
        QString error;
        QCOMPARE(controls::CreateControl(installation, kClass, &parent, &error), nullptr);
        const QString plugins = QDir::toNativeSeparators(app.filePath(QStringLiteral("plugins")));
        QCOMPARE(error,
                 QStringLiteral("The control library for Tapedial.ctlTapedial was not found in ") +
                     plugins);

        // Files that are not control libraries are passed over.
        QVERIFY(QDir(app.path()).mkdir(QStringLiteral("plugins")));
        for (const char* name : {"libTapedial.so", "notes.txt"}) {
            QFile junk(QDir(plugins).filePath(QString::fromLatin1(name)));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            // Both files get the same bytes, which carry no plugin metadata: one has a library
            // name and fails the metadata check, and the other is not library-named.
            junk.write(
                "\x7f"
                "ELF not really a library");
        }
        error.clear();
        QCOMPARE(controls::CreateControl(installation, kClass, &parent, &error), nullptr);
        QVERIFY(error.startsWith(
            QStringLiteral("The control library for Tapedial.ctlTapedial was not found")));
        QVERIFY(parent.children().isEmpty());
    }

    void unknownClassIsAnError() {
        QWidget parent;
        QString error;
        // No library lists this class, so the not-found message comes back rather than the
        // could-not-be-used one.
        QCOMPARE(
            controls::CreateControl(build_, QStringLiteral("Tapedial.ctlCompass"), &parent, &error),
            nullptr);
        QVERIFY(error.startsWith(
            QStringLiteral("The control library for Tapedial.ctlCompass was not found in ")));
    }

  public slots:
    // A slot, so the string-based connect can reach it; picture_ must be set before it runs.
    void noteResize() { picture_at_resize_ = picture_->geometry(); }

  private:
    QWidget* picture_ = nullptr;
    QRect picture_at_resize_;
};

QTEST_MAIN(TapedialControlTest)
#include "tst_tapedial.moc"
