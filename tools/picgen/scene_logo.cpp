// The bank logo shown in the trainer's main window: "logo <caption> <r,g,b> [car|bus|truck]",
// 142 x 132.
#include "picgen.h"
#include "scene_paint.h"

#include <QPainterPath>

using namespace scene;

namespace {

// A small car seen from the side, facing right, in a 100 x 44 box at the origin.
void paintCarSide(QPainter &p, const QColor &body)
{
    QPainterPath shape;
    shape.moveTo(2, 34);
    shape.lineTo(2, 24);
    shape.quadTo(4, 18, 16, 16);
    shape.lineTo(30, 4);
    shape.quadTo(34, 1, 42, 1);
    shape.lineTo(66, 1);
    shape.quadTo(72, 1, 76, 5);
    shape.lineTo(86, 16);
    shape.quadTo(98, 18, 98, 26);
    shape.lineTo(98, 34);
    shape.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(shape);
    p.setBrush(QColor(215, 235, 250));
    p.drawPolygon(QPolygonF({{33, 7}, {46, 5}, {50, 5}, {50, 16}, {22, 16}}));
    p.drawPolygon(QPolygonF({{54, 5}, {66, 5}, {70, 7}, {80, 16}, {54, 16}}));
    for (double x : {24.0, 76.0}) {
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(x, 34), 10, 10);
        p.setBrush(QColor(190, 190, 190));
        p.drawEllipse(QPointF(x, 34), 4.5, 4.5);
    }
}

void paintWheels(QPainter &p, std::initializer_list<double> xs)
{
    for (double x : xs) {
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(x, 34), 10, 10);
        p.setBrush(QColor(190, 190, 190));
        p.drawEllipse(QPointF(x, 34), 4.5, 4.5);
    }
}

// A coach seen from the side, facing right, in the same 100 x 44 box.
void paintBusSide(QPainter &p, const QColor &body)
{
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(0, 0, 100, 36), 6, 6);
    p.setBrush(QColor(215, 235, 250));
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(6 + i * 16, 6, 12, 12));
    p.drawRect(QRectF(88, 6, 9, 18));
    paintWheels(p, {20, 78});
}

// A box lorry seen from the side, facing right, in the same box.
void paintTruckSide(QPainter &p, const QColor &body)
{
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRect(QRectF(0, 0, 68, 30));
    p.drawPolygon(QPolygonF({{72, 30}, {72, 6}, {90, 6}, {100, 18}, {100, 30}}));
    p.drawRect(QRectF(0, 27, 100, 5));
    p.setBrush(QColor(215, 235, 250));
    p.drawPolygon(QPolygonF({{78, 10}, {89, 10}, {95, 18}, {78, 18}}));
    paintWheels(p, {16, 38, 84});
}

QString drawLogo(QImage &image, const QStringList &args)
{
    if (args.size() != 2 && args.size() != 3)
        return QStringLiteral("needs a caption, a colour and optionally car, bus or truck");
    const QString vehicle = args.size() == 3 ? args[2] : QStringLiteral("car");
    if (vehicle != QStringLiteral("car") && vehicle != QStringLiteral("bus") && vehicle != QStringLiteral("truck"))
        return QStringLiteral("vehicle is car, bus or truck");
    const QStringList rgb = args[1].split(QLatin1Char(','));
    if (rgb.size() != 3)
        return QStringLiteral("colour is r,g,b");
    const QColor accent(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), Qt::white);
    p.setPen(QPen(accent, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 3, 136, 126), 14, 14);
    p.save();
    p.translate(21, 20);
    if (vehicle == QStringLiteral("bus"))
        paintBusSide(p, accent);
    else if (vehicle == QStringLiteral("truck"))
        paintTruckSide(p, accent);
    else
        paintCarSide(p, accent);
    p.restore();
    paintLine(p, {14, 66}, {128, 66}, QColor(120, 120, 120), 2);
    paintText(p, QRectF(0, 74, 142, 44), args[0], 26, accent.darker(130));
    return {};
}

const bool registered = registerDrawer({QStringLiteral("logo"), QStringLiteral("<caption> <r,g,b> [car|bus|truck]"), {142, 132}, drawLogo});

}
