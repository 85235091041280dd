/*
 * Converts the twip end points to pixels, places the widget on their bounding box, and paints the
 * line in the palette's text colour relative to that box.
 */
#include "common/line_shape.h"

#include <QPainter>
#include <algorithm>

#include "common/ui_support.h"

LineShape::LineShape(QWidget* parent, const QString& name, QPoint fromTwips, QPoint toTwips)
    : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint a(ui::TwipsToPixels(fromTwips.x()), ui::TwipsToPixels(fromTwips.y()));
    const QPoint b(ui::TwipsToPixels(toTwips.x()), ui::TwipsToPixels(toTwips.y()));
    const QPoint topLeft(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    // QRect from two corners includes both, so a horizontal line still gets a height of one pixel.
    setGeometry(QRect(topLeft, QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
    from_ = a - topLeft;
    to_ = b - topLeft;
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.drawLine(from_, to_);
}
