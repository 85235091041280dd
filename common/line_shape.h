#pragma once

#include <QPoint>
#include <QWidget>

// A line drawn on a window, from one point to another given in twips of the
// parent's coordinates (a horizontal, vertical or slanted line). It takes no
// clicks; hiding it takes it off the window.
class LineShape : public QWidget {
  public:
    LineShape(QWidget* parent, const QString& name, QPoint fromTwips, QPoint toTwips);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPoint from_;  // in the widget's own pixels
    QPoint to_;
};
