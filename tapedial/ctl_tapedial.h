#pragma once

// The heading band control: a strip of compass degrees, 30 to each side of
// the heading, under a fixed centre mark. All drawing happens on the child
// picture `Picture1`; what goes where comes from tapedial::LayoutBand.

#include <QWidget>

class QPainter;

class ctlTapedial : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint16 cHeading READ cHeading WRITE setCHeading NOTIFY cHeadingChanged)

  public:
    explicit ctlTapedial(QWidget* parent = nullptr);

    qint16 cHeading() const { return heading_; }
    // Stores the value as it is (no reduction), announces the change and
    // repaints the band at once.
    void setCHeading(qint16 value);

  signals:
    void cHeadingChanged(qint16 value);
    // Raised after every resize, once the picture is laid out. A hidden
    // control is resized when it is shown or rendered.
    void Resize();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    class PictureBox;
    void UserControl_Resize();
    void Picture1_Paint(QPainter& painter);

    PictureBox* Picture1;
    qint16 heading_ = 0;
    // Vertical scale units across the control's height; 0 keeps twips.
    int scale_height_ = 0;
    // The picture's size in twips, as laid out by the last resize.
    int picture_width_ = 0;
    int picture_height_ = 0;
};
