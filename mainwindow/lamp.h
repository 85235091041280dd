#pragma once

#include <QColor>
#include <QFrame>

// The lamps' colours: idle (dark) and active (bright).
namespace lamp_colour {
inline const QColor kOlive(128, 128, 0);
inline const QColor kYellow(255, 255, 0);
inline const QColor kDarkGreen(0, 128, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kDarkRed(128, 0, 0);
inline const QColor kRed(255, 0, 0);
}  // namespace lamp_colour

// A filled round indicator lamp (the shapes of the lamp frame). Its colour
// is a property, so a test reads it as `lamp->fillColor()` or
// `property("fillColor")`.
class Lamp : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
  public:
    explicit Lamp(const QColor& color, QWidget* parent = nullptr);
    QColor fillColor() const { return color_; }
    void setFillColor(const QColor& color);
    QSize sizeHint() const override { return {14, 14}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
};
