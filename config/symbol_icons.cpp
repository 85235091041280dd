/*
 * Draws the seven symbol pictures as 24 x 24 icons with QPainter, on a transparent background and
 * with antialiasing. Each picture is a function that paints filled polygons, ellipses and lines in
 * pixel coordinates. The shared helpers Wheel, Body and Window set the painter's pen and brush
 * themselves, because the painter keeps its state from one call to the next. Shapes drawn later
 * cover earlier ones, so each function draws the body first and then the windows and wheels on
 * top. SymbolIcon picks the function by index.
 */
#include "config/symbol_icons.h"

#include <QPainter>

namespace {

const QColor kOutline(32, 32, 32);
const QColor kTyre(40, 40, 40);
const QColor kHub(200, 200, 200);
const QColor kGlass(170, 215, 240);

// A dark tyre with a light hub at 0.4 of its radius. The pen is switched off, so there is no
// outline.
void Wheel(QPainter& p, QPointF centre, qreal radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(kTyre);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(kHub);
    p.drawEllipse(centre, radius * 0.4, radius * 0.4);
}

// The one-pixel outline sits on half-pixel coordinates in the callers, which puts the edge over
// whole pixel columns and rows instead of smearing it across two.
void Body(QPainter& p, const QColor& colour, const QPolygonF& shape) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(colour);
    p.drawPolygon(shape);
}

void Window(QPainter& p, const QPolygonF& glass) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGlass);
    p.drawPolygon(glass);
}

// A low saloon car seen from the side, facing right.
void Car(QPainter& p) {
    // Points run clockwise from the rear bottom corner. The roof is the stretch from (9.5, 7.5) to
    // (16.5, 7.5).
    Body(p, QColor(200, 30, 30),
         {{1.5, 16.5},
          {1.5, 12.5},
          {6.5, 11.5},
          {9.5, 7.5},
          {16.5, 7.5},
          {19.5, 11.5},
          {22.5, 12.5},
          {22.5, 16.5}});
    Window(p, {{8.5, 11.5}, {10.5, 8.5}, {12.5, 8.5}, {12.5, 11.5}});
    Window(p, {{13.5, 11.5}, {13.5, 8.5}, {16, 8.5}, {18, 11.5}});
    // The wheels are drawn after the body, so they cover its lower edge at y 16.5.
    Wheel(p, {6.5, 17}, 3);
    Wheel(p, {17.5, 17}, 3);
}

// A sailboat: hull, mast, mainsail and jib.
void Sailboat(QPainter& p) {
    // The mast is drawn first with the outline pen. The sails and the hull then paint over its
    // ends.
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(11.5, 2), QPointF(11.5, 18));
    Body(p, Qt::white, {{10.5, 3}, {10.5, 17}, {2.5, 17}});
    Body(p, QColor(250, 240, 200), {{12.5, 5}, {20.5, 17}, {12.5, 17}});
    Body(p, QColor(30, 60, 150), {{1, 18.5}, {23, 18.5}, {19.5, 22.5}, {4.5, 22.5}});
}

// An open off-road car: boxy body, windscreen frame, spare wheel behind.
void Jeep(QPainter& p) {
    // The spare wheel at x 2.5 sticks out past the body's left edge at 3.5. Because it is drawn
    // afterwards, it covers that edge.
    Body(p, QColor(90, 110, 50), {{3.5, 16.5}, {3.5, 10.5}, {22.5, 10.5}, {22.5, 16.5}});
    // A thicker 1.5 pen for the windscreen frame. This pen is still set when Wheel switches the
    // pen off.
    p.setPen(QPen(kOutline, 1.5));
    p.drawLine(QPointF(15.5, 10.5), QPointF(13.5, 4.5));
    p.drawPolyline(QPolygonF({{7.5, 10.5}, {7.5, 6.5}, {13.5, 5.5}}));
    Wheel(p, {2.5, 12.5}, 2.5);
    Wheel(p, {7.5, 17}, 3.2);
    Wheel(p, {18.5, 17}, 3.2);
}

// A motorcycle with its seat and handlebar.
void Motorcycle(QPainter& p) {
    // The wheels are rings, with no brush and a 2-wide tyre pen, so the frame shows through them.
    p.setPen(QPen(kTyre, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(5.5, 16.5), 4, 4);
    p.drawEllipse(QPointF(18.5, 16.5), 4, 4);
    p.setPen(QPen(QColor(30, 30, 160), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The frame runs from the rear axle to the front axle, with round caps and joins so its ends
    // meet the ring centres smoothly.
    p.drawPolyline(QPolygonF({{5.5, 16.5}, {10, 11.5}, {15, 11.5}, {18.5, 16.5}}));
    p.drawLine(QPointF(15, 11.5), QPointF(17, 7));
    p.setPen(QPen(kOutline, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 6.5), QPointF(19, 6.5));
    p.drawLine(QPointF(7, 10), QPointF(12, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 160));
    // The seat is drawn last, as a filled rounded rectangle over the frame.
    p.drawRoundedRect(QRectF(10, 11, 6, 4), 1.5, 1.5);
}

// A tall delivery van.
void Van(QPainter& p) {
    Body(p, QColor(240, 240, 240),
         {{1.5, 17.5}, {1.5, 5.5}, {16.5, 5.5}, {21.5, 11.5}, {22.5, 12.5}, {22.5, 17.5}});
    // The single window sits in the slanted front end, between x 16.5 and 20.5.
    Window(p, {{16.5, 7}, {20.5, 11.5}, {16.5, 11.5}});
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(15.5, 6), QPointF(15.5, 17));
    Wheel(p, {6, 18}, 3);
    Wheel(p, {18, 18}, 3);
}

// A pickup truck: cab in front, open bed behind.
void Pickup(QPainter& p) {
    Body(p, QColor(230, 140, 20),
         {{1.5, 16.5},
          {1.5, 11.5},
          {12.5, 11.5},
          {12.5, 6.5},
          {18.5, 6.5},
          {21.5, 11.5},
          {22.5, 11.5},
          {22.5, 16.5}});
    // The cab window lies inside the cab outline, from (12.5, 6.5) to (21.5, 11.5).
    Window(p, {{14, 7.5}, {18, 7.5}, {20, 11}, {14, 11}});
    Wheel(p, {6, 17}, 3);
    Wheel(p, {18, 17}, 3);
}

// A small aircraft seen from above, nose up.
void Aircraft(QPainter& p) {
    // Symmetric about x 12. Points go clockwise from the nose: right wing, right tailplane, tail,
    // then the left side back up.
    Body(p, QColor(240, 240, 240),
         {{12, 1.5},
          {13.5, 4},
          {13.5, 8},
          {23, 9},
          {23, 11.5},
          {13.5, 12},
          {13, 18},
          {17.5, 19},
          {17.5, 21.5},
          {12, 21},
          {6.5, 21.5},
          {6.5, 19},
          {11, 18},
          {10.5, 12},
          {1, 11.5},
          {1, 9},
          {10.5, 8},
          {10.5, 4}});
    // Red lines along the middle of the wing and the tailplane.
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
    // The order here decides which picture an index gives. Index 0 to 6 corresponds to Picture1 to
    // Picture7.
    static constexpr Draw kDraw[] = {Car, Sailboat, Jeep, Motorcycle, Van, Pickup, Aircraft};
    // An index of 7 or more draws nothing and returns the blank transparent icon.
    if (index < std::size(kDraw)) kDraw[index](p);
    return icon;
}
