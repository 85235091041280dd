/*
 * Paints a fixed one-pixel outline in the palette's text colour: a rectangle or ellipse filling
 * the widget, or the stored line, while mouse events pass through to whatever lies beneath.
 */
#include "mainwindow/figure.h"

#include <QPainter>

Figure::Figure(Kind kind, QWidget* parent, QLineF line)
    : QWidget(parent), kind_(kind), line_(line) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Figure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, kind_ != Kind::Rectangle);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the one-pixel pen inside the widget's rectangle.
    const QRectF inner = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (kind_) {
        case Kind::Rectangle:
            p.drawRect(inner);
            break;
        case Kind::Circle:
            p.drawEllipse(inner);
            break;
        case Kind::Line:
            p.drawLine(line_);
            break;
    }
}
