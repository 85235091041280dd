/*
 * Paints a round lamp filled with its colour, and schedules a repaint only when a new colour
 * differs from the current one.
 */
#include "mainwindow/lamp.h"

#include <QPainter>

Lamp::Lamp(const QColor& color, QWidget* parent) : QFrame(parent), color_(color) {
    setFixedSize(sizeHint());
}

void Lamp::setFillColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(color_);
    // The one-pixel inset keeps the black outline and its antialiased edge inside the widget's
    // rectangle.
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}
