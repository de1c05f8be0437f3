// More road markings seen from above: "roadmark <kind>".
//   parking      parking bays framed in white beside the kerb
//   jguide       dashed guide lines leading left-turning traffic through a junction
//   centre       the white centre circle in the middle of a junction
//   approach     lanes before a stop line split by solid lines, each with its arrow
//   facade       yellow and black slanting stripes on a bridge pier standing in the road,
//                seen from the driver's seat
//   emergency    an expressway carriageway with the emergency lane beyond the solid edge line
//   workzone     road works closing the right lane: cones in a taper, then the fenced work area
//   taper        two lanes narrowing to one: the lane line ends, the right edge line slants in
//   obstacle     the centre line parting round a pier, the wedge before it hatched in yellow
#include "picgen.h"
#include "scene_paint.h"

#include <QMap>
#include <QPainterPath>

using namespace scene;

namespace {

const QRectF kPicture(0, 0, 360, 240);
const QColor kOwnCar(40, 110, 200);
const QColor kOtherCar(200, 60, 50);

void parkingBays(QPainter &p)
{
    paintRoad(p, kPicture, QRectF(60, 0, 240, 240));
    p.fillRect(QRectF(300, 0, 60, 240), QColor(200, 200, 195)); // pavement
    paintLine(p, {180, 0}, {180, 240}, kMarkYellow, 4, 24, 18);
    // bays along the right kerb, each 3 lanes of paint: two long sides and the ends
    for (int i = 0; i < 3; ++i) {
        const double top = 12 + i * 76;
        p.setPen(QPen(kMarkWhite, 4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(250, top, 48, 72));
        p.setPen(Qt::NoPen);
    }
    paintCar(p, {274, 124}, 0, kOtherCar, 0.9);
    paintCar(p, {216, 200}, 0, kOwnCar);
}

void junctionGuide(QPainter &p)
{
    paintRoad(p, kPicture, QRectF(120, 0, 120, 240));
    p.fillRect(QRectF(0, 70, 360, 80), kAsphalt);
    paintLine(p, {180, 154}, {180, 240}, kMarkYellow, 4);
    paintLine(p, {180, 0}, {180, 66}, kMarkYellow, 4);
    paintLine(p, {0, 110}, {116, 110}, kMarkYellow, 4);
    paintLine(p, {244, 110}, {360, 110}, kMarkYellow, 4);
    paintLine(p, {182, 156}, {238, 156}, kMarkWhite, 5);
    // two dashed arcs from the left-turn lane into the far half of the left arm
    const struct { QPointF from, c1, c2, to; } arcs[] = {
        {{186, 154}, {186, 124}, {160, 100}, {116, 100}},
        {{208, 154}, {208, 110}, {170, 80}, {116, 78}},
    };
    for (const auto &a : arcs) {
        QPainterPath path(a.from);
        path.cubicTo(a.c1, a.c2, a.to);
        QPen pen(kMarkWhite, 3, Qt::CustomDashLine);
        pen.setDashPattern({4, 3});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
    }
    paintLaneArrow(p, {196, 198}, 40, QStringLiteral("L"));
}

void centreCircle(QPainter &p)
{
    paintRoad(p, kPicture, QRectF(120, 0, 120, 240));
    p.fillRect(QRectF(0, 70, 360, 80), kAsphalt);
    paintLine(p, {180, 154}, {180, 240}, kMarkYellow, 4);
    paintLine(p, {180, 0}, {180, 66}, kMarkYellow, 4);
    paintLine(p, {0, 110}, {116, 110}, kMarkYellow, 4);
    paintLine(p, {244, 110}, {360, 110}, kMarkYellow, 4);
    paintLine(p, {182, 156}, {238, 156}, kMarkWhite, 5);
    paintLine(p, {122, 64}, {178, 64}, kMarkWhite, 5);
    p.setPen(QPen(kMarkWhite, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(180, 110), 22, 16);
    p.setPen(Qt::NoPen);
    paintCar(p, {208, 196}, 0, kOwnCar);
}

void approachLanes(QPainter &p)
{
    paintRoad(p, kPicture, QRectF(90, 0, 180, 240));
    paintLine(p, {92, 0}, {92, 240}, kMarkYellow, 4);
    paintLine(p, {96, 0}, {96, 240}, kMarkYellow, 4);
    // lane lines: dashed far from the junction, solid in the last stretch
    for (double x : {154.0, 212.0}) {
        paintLine(p, {x, 140}, {x, 240}, kMarkWhite, 3, 24, 18);
        paintLine(p, {x, 36}, {x, 140}, kMarkWhite, 3);
    }
    paintLine(p, {98, 32}, {268, 32}, kMarkWhite, 6);
    paintLaneArrow(p, {125, 80}, 50, QStringLiteral("L"));
    paintLaneArrow(p, {183, 80}, 50, QStringLiteral("S"));
    paintLaneArrow(p, {241, 80}, 50, QStringLiteral("R"));
    paintCar(p, {183, 196}, 0, kOwnCar);
}

// Unlike the other markings this one is seen from the driver's seat: the road runs
// ahead in perspective under a bridge whose pier stands between the two directions.
void facade(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(150, 195, 235));
    sky.setColorAt(1, QColor(215, 232, 245));
    p.fillRect(QRectF(0, 0, 360, 120), sky);
    p.fillRect(QRectF(0, 120, 360, 120), kGrass);
    p.setBrush(kAsphalt);
    p.drawPolygon(QPolygonF({{150, 120}, {210, 120}, {360, 240}, {0, 240}}));
    paintLine(p, {180, 120}, {180, 240}, kMarkYellow, 3);
    // the bridge deck across the road and its pier on the centre line
    p.fillRect(QRectF(0, 40, 360, 26), QColor(175, 175, 170));
    p.fillRect(QRectF(0, 66, 360, 6), QColor(120, 120, 118));
    const QRectF pier(166, 72, 28, 92);
    p.fillRect(pier, QColor(185, 185, 180));
    const QRectF stripes(166, 118, 28, 46);
    p.save();
    p.setClipRect(stripes);
    p.fillRect(stripes, QColor(250, 200, 20));
    p.setBrush(QColor(25, 25, 25));
    for (int i = -4; i < 6; ++i) {
        const double y = stripes.top() + i * 12;
        p.drawPolygon(QPolygonF({{stripes.left(), y + 28}, {stripes.left(), y + 34}, {stripes.right(), y + 6}, {stripes.right(), y}}));
    }
    p.restore();
}

void emergencyLane(QPainter &p)
{
    paintRoad(p, kPicture, QRectF(40, 0, 300, 240));
    p.fillRect(QRectF(20, 0, 20, 240), QColor(170, 170, 170)); // central barrier
    paintLine(p, {48, 0}, {48, 240}, kMarkWhite, 4);
    paintLine(p, {130, 0}, {130, 240}, kMarkWhite, 3, 30, 30);
    paintLine(p, {212, 0}, {212, 240}, kMarkWhite, 3, 30, 30);
    paintLine(p, {292, 0}, {292, 240}, kMarkWhite, 5); // edge line; the lane beyond it is the emergency lane
    paintCar(p, {171, 150}, 0, kOwnCar);
    paintCar(p, {90, 70}, 0, kOtherCar);
    p.setOpacity(0.9);
    paintText(p, QRectF(294, 20, 46, 200), QStringLiteral("应\n急\n车\n道"), 18, kMarkWhite);
    p.setOpacity(1);
}

void cone(QPainter &p, QPointF at)
{
    p.setBrush(QColor(255, 110, 0));
    p.drawEllipse(at, 7, 7);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(at, 4, 4);
    p.setBrush(QColor(255, 110, 0));
    p.drawEllipse(at, 2, 2);
}

void workZone(QPainter &p)
{
    paintRoad(p, kPicture, QRectF(80, 0, 200, 240));
    paintLine(p, {84, 0}, {84, 240}, kMarkYellow, 4);
    paintLine(p, {180, 0}, {180, 240}, kMarkWhite, 3, 24, 18);
    // cones lead traffic out of the right lane, then fence off the work area
    for (int i = 0; i <= 5; ++i)
        cone(p, {272 - i * 16.0, 210 - i * 22.0});
    for (int i = 0; i < 5; ++i)
        cone(p, {190, 78 - i * 20.0});
    p.fillRect(QRectF(200, 0, 72, 80), QColor(150, 120, 90));
    p.setBrush(QColor(250, 200, 20));
    p.drawRoundedRect(QRectF(206, 20, 60, 34), 4, 4);
    paintText(p, QRectF(206, 20, 60, 34), QStringLiteral("施工"), 20, QColor(20, 20, 20));
    paintCar(p, {230, 226}, 0, kOwnCar);
    paintCar(p, {130, 120}, 0, kOtherCar);
}

void laneTaper(QPainter &p)
{
    // Two lanes at the bottom, one at the top: the right edge steps in along the taper.
    paintRoad(p, kPicture, QRectF(80, 0, 200, 240));
    p.setBrush(kGrass);
    p.drawPolygon(QPolygonF({{280, 170}, {280, 0}, {200, 0}, {200, 70}}));
    paintLine(p, {84, 0}, {84, 240}, kMarkYellow, 4);
    paintLine(p, {276, 240}, {276, 170}, kMarkWhite, 4);
    paintLine(p, {276, 170}, {196, 70}, kMarkWhite, 4);
    paintLine(p, {196, 70}, {196, 0}, kMarkWhite, 4);
    paintLine(p, {180, 240}, {180, 190}, kMarkWhite, 3, 24, 18);
    paintCar(p, {230, 214}, 0, kOwnCar);
    paintCar(p, {132, 150}, 0, kOtherCar);
}

void obstacle(QPainter &p)
{
    paintRoad(p, kPicture, QRectF(60, 0, 240, 240));
    // the centre line parts round the pier and closes again beyond it
    const QPolygonF wedge({{180, 210}, {206, 130}, {206, 90}, {180, 30}, {154, 90}, {154, 130}});
    p.save();
    QPainterPath clip;
    clip.addPolygon(wedge);
    p.setClipPath(clip);
    for (int i = -12; i < 12; ++i)
        paintLine(p, {120.0, 100.0 + i * 14}, {240.0, 40.0 + i * 14}, kMarkYellow, 3);
    p.restore();
    p.setPen(QPen(kMarkYellow, 4));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(wedge);
    p.setPen(Qt::NoPen);
    paintLine(p, {180, 210}, {180, 240}, kMarkYellow, 4);
    paintLine(p, {180, 0}, {180, 30}, kMarkYellow, 4);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(166, 96, 28, 28)); // the pier
    paintCar(p, {238, 200}, 0, kOwnCar);
}

QString drawRoadMark(QImage &image, const QStringList &args)
{
    static const QMap<QString, std::function<void(QPainter &)>> kinds = {
        {QStringLiteral("parking"), parkingBays},   {QStringLiteral("jguide"), junctionGuide},
        {QStringLiteral("centre"), centreCircle},   {QStringLiteral("approach"), approachLanes},
        {QStringLiteral("facade"), facade},         {QStringLiteral("emergency"), emergencyLane},
        {QStringLiteral("workzone"), workZone},     {QStringLiteral("taper"), laneTaper},
        {QStringLiteral("obstacle"), obstacle},
    };
    if (args.size() != 1 || !kinds.contains(args[0]))
        return QStringLiteral("unknown marking");
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    kinds.value(args[0])(p);
    return {};
}

const bool registered = registerDrawer(
    {QStringLiteral("roadmark"), QStringLiteral("parking|jguide|centre|approach|facade|emergency|workzone|taper|obstacle"), {360, 240},
     drawRoadMark});

}
