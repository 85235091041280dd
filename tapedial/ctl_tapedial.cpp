/*
 * Hosts a child picture that fills the control less two twips each way and draws the heading band
 * on it. Every resize recomputes the picture's size in twips and its geometry before emitting
 * Resize. Each paint asks LayoutBand for the items at the current heading and size and converts
 * them to pixels. A new heading repaints at once.
 */
#include "tapedial/ctl_tapedial.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "tapedial/band_layout.h"

using namespace tapedial;

namespace {

// Design size in twips.
constexpr int kDesignWidth = 3000;
constexpr int kDesignHeight = 495;
// A control created lower than this counts its height as this many units.
constexpr int kMinimumScaleHeight = 500;

QColor ToColor(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

}  // namespace

// Its paint events go straight to the owner's Picture1_Paint, which a nested class may call even
// though it is private.
class ctlTapedial::PictureBox : public QWidget {
  public:
    explicit PictureBox(ctlTapedial* owner) : QWidget(owner), owner_(owner) {
        setObjectName(QStringLiteral("Picture1"));
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        setPalette(palette);
        setAutoFillBackground(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        QFont font(QStringLiteral("Sans Serif"));
        font.setPointSize(8);
        setFont(font);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        owner_->Picture1_Paint(painter);
    }

  private:
    ctlTapedial* owner_;
};

ctlTapedial::ctlTapedial(QWidget* parent) : QWidget(parent), Picture1(new PictureBox(this)) {
    // 3000 by 495 twips is 200 by 33 pixels.
    resize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight));
    // A low control gets a vertical scale of 500 units, so the picture stays
    // two units short of the full height whatever the height.
    if (height() * kTwipsPerPixel < kMinimumScaleHeight) scale_height_ = kMinimumScaleHeight;
    // The picture is laid out here directly rather than waiting for a resize event. With the
    // 500-unit scale its height is lround(498 * 495 / 500) = 493 twips.
    UserControl_Resize();
}

void ctlTapedial::setCHeading(qint16 value) {
    // The signal and repaint happen even when the value is unchanged.
    heading_ = value;
    emit cHeadingChanged(value);
    Picture1->repaint();
}

void ctlTapedial::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void ctlTapedial::UserControl_Resize() {
    const int widthTwips = width() * kTwipsPerPixel;
    const int heightTwips = height() * kTwipsPerPixel;
    picture_width_ = widthTwips - 2;
    if (scale_height_ > 0) {
        // The height is the share that 498 of the scale units make of the full height: 900 twips
        // gives lround(896.4) = 896.
        picture_height_ =
            static_cast<int>(std::lround(double(scale_height_ - 2) * heightTwips / scale_height_));
    } else {
        picture_height_ = heightTwips - 2;
    }
    // The geometry is set before Resize is emitted, so handlers see the new picture.
    Picture1->setGeometry(0, 0, TwipsToPixels(picture_width_), TwipsToPixels(picture_height_));
    emit Resize();
}

void ctlTapedial::Picture1_Paint(QPainter& painter) {
    painter.fillRect(Picture1->rect(), Qt::white);
    painter.setFont(Picture1->font());
    const QFontMetrics metrics(Picture1->font());
    const auto textWidth = [&metrics](const std::string& text) {
        // Pixels times 15 gives whole twips, as TextWidth requires.
        return metrics.horizontalAdvance(QString::fromLatin1(text.data(), qsizetype(text.size()))) *
               kTwipsPerPixel;
    };
    const BandLayout layout = LayoutBand(heading_, picture_width_, picture_height_, textWidth);
    for (const BandItem& item : layout.items) {
        const int x = TwipsToPixels(item.x);
        const int y = TwipsToPixels(item.y);
        const QColor colour = ToColor(item.colour);
        switch (item.kind) {
            // A width of 2 at the centre's 100 pixels covers columns 99 and 100.
            case ItemKind::kLine:
                // A line covers its width in pixels centred on x, from the top
                // down to (not including) its end.
                painter.fillRect(QRect(x - item.line_width / 2, y, item.line_width,
                                       TwipsToPixels(item.length) - y),
                                 colour);
                break;
            case ItemKind::kPoint:
                painter.fillRect(QRect(x, y, 1, 1), colour);
                break;
            case ItemKind::kText:
                painter.setPen(colour);
                // Items give the top edge but drawText wants the baseline, so the ascent is added.
                painter.drawText(
                    QPoint(x, y + metrics.ascent()),
                    QString::fromLatin1(item.text.data(), qsizetype(item.text.size())));
                break;
        }
    }
}
