#include "config/symbol_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kOutline(32, 32, 32);
const QColor kTyre(40, 40, 40);
const QColor kHub(200, 200, 200);
const QColor kGlass(170, 215, 240);

void Wheel(QPainter& p, QPointF centre, qreal radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(kTyre);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(kHub);
    p.drawEllipse(centre, radius * 0.4, radius * 0.4);
}

void Body(QPainter& p, const QColor& colour, const QPainterPath& shape) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(colour);
    p.drawPath(shape);
}

void Window(QPainter& p, const QPolygonF& glass) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGlass);
    p.drawPolygon(glass);
}

// A low saloon car seen from the side, facing right.
void Car(QPainter& p) {
    QPainterPath body;
    body.moveTo(1.5, 16.5);
    body.lineTo(1.5, 12.5);
    body.lineTo(6.5, 11.5);
    body.lineTo(9.5, 7.5);
    body.lineTo(16.5, 7.5);
    body.lineTo(19.5, 11.5);
    body.lineTo(22.5, 12.5);
    body.lineTo(22.5, 16.5);
    body.closeSubpath();
    Body(p, QColor(200, 30, 30), body);
    Window(p, QPolygonF({{8.5, 11.5}, {10.5, 8.5}, {12.5, 8.5}, {12.5, 11.5}}));
    Window(p, QPolygonF({{13.5, 11.5}, {13.5, 8.5}, {16, 8.5}, {18, 11.5}}));
    Wheel(p, {6.5, 17}, 3);
    Wheel(p, {17.5, 17}, 3);
}

// A sailboat: hull, mast, mainsail and jib.
void Sailboat(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(11.5, 2), QPointF(11.5, 18));
    QPainterPath main;
    main.moveTo(10.5, 3);
    main.lineTo(10.5, 17);
    main.lineTo(2.5, 17);
    main.closeSubpath();
    Body(p, Qt::white, main);
    QPainterPath jib;
    jib.moveTo(12.5, 5);
    jib.lineTo(20.5, 17);
    jib.lineTo(12.5, 17);
    jib.closeSubpath();
    Body(p, QColor(250, 240, 200), jib);
    QPainterPath hull;
    hull.moveTo(1, 18.5);
    hull.lineTo(23, 18.5);
    hull.lineTo(19.5, 22.5);
    hull.lineTo(4.5, 22.5);
    hull.closeSubpath();
    Body(p, QColor(30, 60, 150), hull);
}

// An open off-road car: boxy body, windscreen frame, spare wheel behind.
void Jeep(QPainter& p) {
    QPainterPath body;
    body.moveTo(3.5, 16.5);
    body.lineTo(3.5, 10.5);
    body.lineTo(22.5, 10.5);
    body.lineTo(22.5, 16.5);
    body.closeSubpath();
    Body(p, QColor(90, 110, 50), body);
    p.setPen(QPen(kOutline, 1.5));
    p.drawLine(QPointF(15.5, 10.5), QPointF(13.5, 4.5));
    p.drawLine(QPointF(7.5, 10.5), QPointF(7.5, 6.5));
    p.drawLine(QPointF(7.5, 6.5), QPointF(13.5, 5.5));
    Wheel(p, {2.5, 12.5}, 2.5);
    Wheel(p, {7.5, 17}, 3.2);
    Wheel(p, {18.5, 17}, 3.2);
}

// A motorcycle with its rider's seat and handlebar.
void Motorcycle(QPainter& p) {
    p.setPen(QPen(kTyre, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(5.5, 16.5), 4, 4);
    p.drawEllipse(QPointF(18.5, 16.5), 4, 4);
    p.setPen(QPen(QColor(30, 30, 160), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{5.5, 16.5}, {10, 11.5}, {15, 11.5}, {18.5, 16.5}}));
    p.drawLine(QPointF(15, 11.5), QPointF(17, 7));
    p.setPen(QPen(kOutline, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 6.5), QPointF(19, 6.5));
    p.drawLine(QPointF(7, 10), QPointF(12, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 160));
    p.drawRoundedRect(QRectF(10, 11, 6, 4), 1.5, 1.5);
}

// A tall delivery van.
void Van(QPainter& p) {
    QPainterPath body;
    body.moveTo(1.5, 17.5);
    body.lineTo(1.5, 5.5);
    body.lineTo(16.5, 5.5);
    body.lineTo(21.5, 11.5);
    body.lineTo(22.5, 12.5);
    body.lineTo(22.5, 17.5);
    body.closeSubpath();
    Body(p, QColor(240, 240, 240), body);
    Window(p, QPolygonF({{16.5, 7}, {20.5, 11.5}, {16.5, 11.5}}));
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(15.5, 6), QPointF(15.5, 17));
    Wheel(p, {6, 18}, 3);
    Wheel(p, {18, 18}, 3);
}

// A pickup truck: cab in front, open bed behind.
void Pickup(QPainter& p) {
    QPainterPath body;
    body.moveTo(1.5, 16.5);
    body.lineTo(1.5, 11.5);
    body.lineTo(12.5, 11.5);
    body.lineTo(12.5, 6.5);
    body.lineTo(18.5, 6.5);
    body.lineTo(21.5, 11.5);
    body.lineTo(22.5, 11.5);
    body.lineTo(22.5, 16.5);
    body.closeSubpath();
    Body(p, QColor(230, 140, 20), body);
    Window(p, QPolygonF({{14, 7.5}, {18, 7.5}, {20, 11}, {14, 11}}));
    Wheel(p, {6, 17}, 3);
    Wheel(p, {18, 17}, 3);
}

// A small high-wing aircraft seen from above, nose up.
void Aircraft(QPainter& p) {
    QPainterPath plane;
    plane.moveTo(12, 1.5);  // nose
    plane.lineTo(13.5, 4);
    plane.lineTo(13.5, 8);
    plane.lineTo(23, 9);  // right wing
    plane.lineTo(23, 11.5);
    plane.lineTo(13.5, 12);
    plane.lineTo(13, 18);
    plane.lineTo(17.5, 19);  // tail
    plane.lineTo(17.5, 21.5);
    plane.lineTo(12, 21);
    plane.lineTo(6.5, 21.5);
    plane.lineTo(6.5, 19);
    plane.lineTo(11, 18);
    plane.lineTo(10.5, 12);
    plane.lineTo(1, 11.5);  // left wing
    plane.lineTo(1, 9);
    plane.lineTo(10.5, 8);
    plane.lineTo(10.5, 4);
    plane.closeSubpath();
    Body(p, QColor(240, 240, 240), plane);
    p.setPen(QPen(QColor(200, 30, 30), 1));
    p.drawLine(QPointF(1.5, 10.5), QPointF(22.5, 10.5));
    p.drawLine(QPointF(7, 20), QPointF(17, 20));
}

}  // namespace

QPixmap SymbolIcon(std::size_t index) {
    QPixmap icon(24, 24);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    using Draw = void (*)(QPainter&);
    static constexpr Draw kDraw[] = {Car, Sailboat, Jeep, Motorcycle, Van, Pickup, Aircraft};
    if (index < std::size(kDraw)) kDraw[index](p);
    return icon;
}
