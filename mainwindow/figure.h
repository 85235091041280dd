#pragma once

#include <QLineF>
#include <QWidget>

// An outline drawn on the window and never changed by the program: the
// compass rose's circle and pointer and the frame around the heading band.
class Figure : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { Rectangle, Circle, Line };
    // A line runs from `from` to `to` in the figure's own coordinates; the
    // other kinds fill the figure's rectangle.
    explicit Figure(Kind kind, QWidget* parent = nullptr, QLineF line = {});
    Kind kind() const { return kind_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
    QLineF line_;
};
