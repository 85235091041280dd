/*
 * Draws the program's pictures with QPainter instead of loading image files. Globe paints a
 * transparent square in layers: a shaded sea disc, two land shapes and a grid clipped to that
 * disc, a red position mark, and an outline. TitlePicture puts a 40-pixel globe and three captions
 * on a dark 80 x 60 field. ProgramIcon collects globes at 16, 32 and 48 pixels.
 */
#include "mainwindow/artwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace artwork {

QPixmap Globe(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel short of half the size, so the outline pen stays inside the pixmap; for size 32, r
    // is 15 around a centre at 16.
    const qreal r = size / 2.0 - 1;
    const QPointF c(size / 2.0, size / 2.0);

    // The gradient centre is shifted up and left by r/3 and its radius is 1.4 r, so the light side
    // falls at the upper left.
    QRadialGradient sea(c - QPointF(r / 3, r / 3), r * 1.4);
    sea.setColorAt(0, QColor(120, 190, 255));
    sea.setColorAt(1, QColor(10, 60, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(c, r, r);

    // Two land masses, clipped to the sphere.
    QPainterPath sphere;
    sphere.addEllipse(c, r, r);
    // The clip keeps the land shapes and grid lines that stick out past the disc from being drawn.
    p.setClipPath(sphere);
    p.setBrush(QColor(70, 160, 70));
    QPainterPath land;
    land.moveTo(c + QPointF(-0.9 * r, -0.5 * r));
    land.cubicTo(c + QPointF(-0.3 * r, -0.9 * r), c + QPointF(0.1 * r, -0.4 * r),
                 c + QPointF(-0.2 * r, 0.0));
    land.cubicTo(c + QPointF(-0.4 * r, 0.5 * r), c + QPointF(-0.8 * r, 0.3 * r),
                 c + QPointF(-0.9 * r, -0.5 * r));
    land.moveTo(c + QPointF(0.3 * r, -0.2 * r));
    land.cubicTo(c + QPointF(0.9 * r, -0.4 * r), c + QPointF(1.0 * r, 0.4 * r),
                 c + QPointF(0.4 * r, 0.8 * r));
    land.cubicTo(c + QPointF(0.2 * r, 0.4 * r), c + QPointF(0.1 * r, 0.1 * r),
                 c + QPointF(0.3 * r, -0.2 * r));
    p.drawPath(land);

    // Meridians and parallels.
    p.setBrush(Qt::NoBrush);
    // Below 32 pixels a thinner pen keeps the grid from filling the small icons.
    p.setPen(QPen(QColor(255, 255, 255, 140), size >= 32 ? 1.0 : 0.6));
    // Meridians are ellipses of full height and horizontal radius 0.35 r and 0.75 r.
    for (qreal k : {0.35, 0.75}) p.drawEllipse(c, r * k, r);
    p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
    for (qreal y : {-0.5, 0.0, 0.5}) {
        // Half the chord of the circle at height y: for y = 0.5, half is about 0.87 r, so each
        // parallel ends on the rim.
        const qreal half = r * std::sqrt(1 - y * y);
        p.drawLine(c + QPointF(-half, y * r), c + QPointF(half, y * r));
    }
    // Clipping is turned off so the mark and the outline are drawn in full.
    p.setClipping(false);

    // The position mark.
    p.setPen(QPen(Qt::white, size >= 32 ? 1.5 : 1.0));
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(c + QPointF(0.25 * r, -0.25 * r), r * 0.2, r * 0.2);
    p.setPen(QPen(QColor(0, 30, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    return pixmap;
}

QPixmap TitlePicture() {
    QPixmap pixmap(80, 60);
    pixmap.fill(QColor(0, 0, 64));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(2, 2, Globe(40));
    p.setPen(QColor(255, 220, 0));
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.drawText(QRect(38, 4, 42, 18), Qt::AlignCenter, QStringLiteral("ORVEL"));
    p.drawText(QRect(38, 22, 42, 18), Qt::AlignCenter, QStringLiteral("GPS"));
    font.setPixelSize(9);
    font.setBold(false);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 44, 80, 14), Qt::AlignCenter, QStringLiteral("AddOn 1.0"));
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    // Adding several sizes lets QIcon pick the closest pixmap rather than scaling one.
    for (int size : {16, 32, 48}) icon.addPixmap(Globe(size));
    return icon;
}

}  // namespace artwork
