// Signals for people on foot and on bicycles: "pedsignal walk <R|G>" is the two-lamp
// crossing signal (red standing figure over green walking figure); "pedsignal bike
// <R|Y|G>" is the three-lamp non-motor signal whose lamps show a bicycle.
#include "picgen.h"
#include "scene_paint.h"
#include "signparts.h"

using namespace scene;

namespace {

const QSize kSize(360, 240);

QColor lampColour(QChar lamp, bool lit)
{
    const QColor on = lamp == u'R' ? QColor(235, 35, 35) : lamp == u'Y' ? QColor(255, 185, 0) : QColor(20, 210, 90);
    return lit ? on : on.darker(420);
}

void sky(QPainter &p)
{
    QLinearGradient g(0, 0, 0, 240);
    g.setColorAt(0, QColor(150, 195, 235));
    g.setColorAt(1, QColor(215, 232, 245));
    p.fillRect(QRectF(0, 0, 360, 240), g);
    p.fillRect(QRectF(172, 200, 16, 40), QColor(70, 70, 70)); // pole
}

// A person standing still, in the 100-unit figure box the sign figures use.
void standing(QPainter &p, const QColor &colour)
{
    p.setBrush(colour);
    p.drawEllipse(QPointF(0, -88), 10, 10);
    p.setBrush(Qt::NoBrush);
    signparts::polyline(p, {{0, -74}, {0, -40}}, 16, colour);
    signparts::polyline(p, {{-9, -70}, {-12, -44}}, 8, colour);
    signparts::polyline(p, {{9, -70}, {12, -44}}, 8, colour);
    signparts::polyline(p, {{-5, -40}, {-6, -4}}, 10, colour);
    signparts::polyline(p, {{5, -40}, {6, -4}}, 10, colour);
}

// One square lamp face with its figure, which the caller paints lit or dark.
void lamp(QPainter &p, const QRectF &face, const std::function<void(QPainter &)> &figure)
{
    p.setBrush(QColor(10, 10, 10));
    p.drawRoundedRect(face, 6, 6);
    signparts::place(p, QPointF(face.center().x(), face.bottom() - face.height() * 0.1), face.height() * 0.8 / 100, figure);
}

QString drawWalk(QPainter &p, const QStringList &args)
{
    if (args.size() != 2 || (args[1] != QStringLiteral("R") && args[1] != QStringLiteral("G")))
        return QStringLiteral("walk needs R or G");
    sky(p);
    const QRectF box(130, 14, 100, 188);
    p.setBrush(QColor(25, 25, 25));
    p.drawRoundedRect(box, 8, 8);
    const bool red = args[1] == QStringLiteral("R");
    const QColor top = lampColour(u'R', red), bottom = lampColour(u'G', !red);
    lamp(p, QRectF(140, 22, 80, 80), [&](QPainter &q) { standing(q, top); });
    lamp(p, QRectF(140, 114, 80, 80), [&](QPainter &q) { signparts::walker(q, bottom); });
    return {};
}

QString drawBike(QPainter &p, const QStringList &args)
{
    if (args.size() != 2 || args[1].size() != 1 || !QStringLiteral("RYG").contains(args[1]))
        return QStringLiteral("bike needs R, Y or G");
    sky(p);
    const QRectF box(138, 8, 84, 196);
    p.setBrush(QColor(25, 25, 25));
    p.drawRoundedRect(box, 8, 8);
    const QString lamps = QStringLiteral("RYG");
    for (int i = 0; i < 3; ++i) {
        const QColor c = lampColour(lamps[i], lamps[i] == args[1][0]);
        const QRectF face(146, 14 + i * 64, 68, 58);
        lamp(p, face, [&](QPainter &q) { signparts::bicycle(q, c); });
    }
    return {};
}

QString drawPedSignal(QImage &image, const QStringList &args)
{
    if (args.isEmpty())
        return QStringLiteral("signal kind missing");
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (args[0] == QStringLiteral("walk"))
        return drawWalk(p, args);
    if (args[0] == QStringLiteral("bike"))
        return drawBike(p, args);
    return QStringLiteral("unknown signal '%1'").arg(args[0]);
}

const bool registered = registerDrawer(
    {QStringLiteral("pedsignal"), QStringLiteral("walk <R|G> | bike <R|Y|G>"), kSize, drawPedSignal});

}
