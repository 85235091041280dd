#pragma once

#include <QColor>
#include <QFrame>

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
