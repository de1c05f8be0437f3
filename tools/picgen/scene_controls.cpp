// The driver's controls: "controls pedals" (three pedals of a manual car numbered
// from the left), "controls ignition" (the key switch with its four positions, the key
// at LOCK) and "controls gear <P|R|N|D>" (the selector of an automatic gearbox).
#include "picgen.h"
#include "scene_paint.h"

#include <QtMath>

using namespace scene;

namespace {

const QSize kSize(360, 240);
const QColor kTrim(48, 50, 55);
const QColor kMetal(170, 172, 178);

void pedalLabel(QPainter &p, QPointF centre, const QString &number)
{
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(centre, 15, 15);
    paintText(p, QRectF(centre.x() - 15, centre.y() - 15, 30, 30), number, 20, QColor(20, 20, 20));
}

void pedal(QPainter &p, const QRectF &pad, double armTop)
{
    paintLine(p, {pad.center().x(), armTop}, {pad.center().x(), pad.top() + 4}, kMetal.darker(140), 9);
    p.setBrush(QColor(30, 30, 32));
    p.drawRoundedRect(pad, 6, 6);
    // rubber ribs
    for (double y = pad.top() + 8; y < pad.bottom() - 4; y += 8)
        paintLine(p, {pad.left() + 6, y}, {pad.right() - 6, y}, QColor(75, 75, 80), 2);
}

void pedals(QPainter &p)
{
    p.fillRect(QRectF(0, 0, 360, 240), QColor(95, 90, 85));
    p.fillRect(QRectF(0, 0, 360, 60), kTrim);
    pedal(p, QRectF(58, 120, 62, 60), 60);
    pedal(p, QRectF(150, 118, 78, 58), 60);
    pedal(p, QRectF(262, 96, 40, 110), 60);
    pedalLabel(p, {89, 90}, QStringLiteral("①"));
    pedalLabel(p, {189, 88}, QStringLiteral("②"));
    pedalLabel(p, {282, 70}, QStringLiteral("③"));
}

void ignition(QPainter &p)
{
    p.fillRect(QRectF(0, 0, 360, 240), kTrim);
    const QPointF c(180, 140);
    p.setBrush(QColor(25, 25, 27));
    p.drawEllipse(c, 62, 62);
    p.setBrush(kMetal);
    p.drawEllipse(c, 46, 46);
    // Positions clockwise from the upper left; the key turns clockwise from LOCK to START.
    const QStringList names = {QStringLiteral("LOCK"), QStringLiteral("ACC"), QStringLiteral("ON"), QStringLiteral("START")};
    const double angles[] = {-150, -105, -60, -15};
    for (int i = 0; i < 4; ++i) {
        const double r = qDegreesToRadians(angles[i]);
        const QPointF tick = c + QPointF(qCos(r), qSin(r)) * 70;
        const QPointF label = c + QPointF(qCos(r), qSin(r)) * 100;
        p.setBrush(QColor(240, 240, 240));
        p.drawEllipse(tick, 4, 4);
        paintText(p, QRectF(label.x() - 40, label.y() - 12, 80, 24), names[i], 19, QColor(240, 240, 240));
    }
    // the key, turned to LOCK
    p.save();
    p.translate(c);
    p.rotate(-150 + 90);
    p.setBrush(QColor(60, 60, 64));
    p.drawRoundedRect(QRectF(-9, -44, 18, 88), 6, 6);
    p.setBrush(QColor(210, 170, 60));
    p.drawRoundedRect(QRectF(-5, -30, 10, 60), 3, 3);
    p.restore();
}

QString gear(QPainter &p, const QStringList &args)
{
    if (args.size() != 2 || args[1].size() != 1 || !QStringLiteral("PRND").contains(args[1]))
        return QStringLiteral("gear needs P, R, N or D");
    p.fillRect(QRectF(0, 0, 360, 240), kTrim);
    p.setBrush(QColor(20, 20, 22));
    p.drawRoundedRect(QRectF(110, 20, 140, 200), 14, 14);
    // the slot the lever moves in
    p.setBrush(QColor(5, 5, 5));
    p.drawRoundedRect(QRectF(196, 40, 12, 160), 6, 6);
    const QString gears = QStringLiteral("PRND");
    const int selected = int(gears.indexOf(args[1]));
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(128, 36 + i * 42, 50, 40);
        const bool on = i == selected;
        paintText(p, cell, gears.mid(i, 1), 30, on ? QColor(255, 255, 255) : QColor(110, 110, 115));
        if (on) {
            p.setPen(QPen(QColor(255, 150, 0), 3));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(cell.adjusted(6, 2, -6, -2), 6, 6);
            p.setPen(Qt::NoPen);
        }
    }
    // the lever: a knob standing in the slot beside the selected letter
    const QPointF knob(202, 56 + selected * 42);
    p.setBrush(QColor(60, 60, 64));
    p.drawEllipse(knob, 24, 18);
    p.setBrush(QColor(95, 95, 100));
    p.drawEllipse(knob + QPointF(-4, -4), 14, 10);
    return {};
}

QString drawControls(QImage &image, const QStringList &args)
{
    if (args.isEmpty())
        return QStringLiteral("control missing");
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (args[0] == QStringLiteral("pedals") && args.size() == 1) {
        pedals(p);
        return {};
    }
    if (args[0] == QStringLiteral("ignition") && args.size() == 1) {
        ignition(p);
        return {};
    }
    if (args[0] == QStringLiteral("gear"))
        return gear(p, args);
    return QStringLiteral("unknown control '%1'").arg(args.join(QLatin1Char(' ')));
}

const bool registered = registerDrawer(
    {QStringLiteral("controls"), QStringLiteral("pedals | ignition | gear <P|R|N|D>"), kSize, drawControls});

}
