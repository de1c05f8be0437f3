// Draws the shooting quiz's pictures, writes its two particle presets and
// synthesises its explosion sound, so the game's look and sound can be
// regenerated whenever they change.
//
//   gameart <data-dir> <sound-dir>
//
// data-dir receives particles.png, A.png, b.png, c.png, d.png, e.jpg,
// particle6.psi and particle7.psi; sound-dir receives 爆炸01.WAV.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The particle texture: a soft white glow at (32, 32) that particle systems tint
// and add up, and the white aim ring at (96, 64) that the game tints orange.
QImage particles()
{
    QImage img = canvas(128, 128);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(48, 48), 16);
    glow.setColorAt(0.0, QColor(255, 255, 255, 255));
    glow.setColorAt(0.25, QColor(255, 255, 255, 200));
    glow.setColorAt(0.6, QColor(255, 255, 255, 60));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(32, 32, 32, 32), glow);

    const QPointF c(112, 80);
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 11, 11);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        p.drawLine(c + QPointF(6 * std::cos(a), 6 * std::sin(a)), c + QPointF(15 * std::cos(a), 15 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 2, 2);
    return img;
}

QFont labelFont(int pixels)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// An answer target: a ringed disc in the answer's colour with its letter.
QImage target(const QString &letter, QColor colour)
{
    QImage img = canvas(128, 128);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(64, 64);
    QRadialGradient face(QPointF(52, 48), 64);
    face.setColorAt(0, colour.lighter(150));
    face.setColorAt(1, colour.darker(140));
    p.setPen(QPen(QColor(255, 255, 255, 230), 4));
    p.setBrush(face);
    p.drawEllipse(c, 58, 58);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), 3));
    p.drawEllipse(c, 44, 44);
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    p.drawEllipse(c, 30, 30);
    p.setFont(labelFont(62));
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(3, 5, 128, 128), Qt::AlignCenter, letter);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 2, 128, 128), Qt::AlignCenter, letter);
    return img;
}

// The background: a night sky over a road running to the horizon. The game
// shows the part from (327, 378), 1000 by 650, so the scene is laid out there.
QImage background()
{
    const int w = 1400;
    const int h = 1100;
    const double left = 327;
    const double top = 378;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, top, 0, top + 430);
    sky.setColorAt(0, QColor(4, 8, 26));
    sky.setColorAt(0.7, QColor(14, 28, 66));
    sky.setColorAt(1, QColor(40, 52, 96));
    p.fillRect(img.rect(), sky);

    QRandomGenerator stars(2024);
    for (int i = 0; i < 420; ++i) {
        const double x = stars.bounded(w);
        const double y = stars.bounded(top + 430);
        const int a = 60 + stars.bounded(170);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 230, 255, a));
        const double r = stars.bounded(10) < 8 ? 0.8 : 1.5;
        p.drawEllipse(QPointF(x, y), r, r);
    }
    QRadialGradient moon(QPointF(left + 880, top + 90), 60);
    moon.setColorAt(0, QColor(255, 250, 220, 255));
    moon.setColorAt(0.45, QColor(255, 246, 210, 255));
    moon.setColorAt(0.5, QColor(200, 210, 255, 60));
    moon.setColorAt(1, QColor(200, 210, 255, 0));
    p.setBrush(moon);
    p.drawEllipse(QPointF(left + 880, top + 90), 60, 60);

    const double horizon = top + 430;
    QLinearGradient ground(0, horizon, 0, h);
    ground.setColorAt(0, QColor(18, 34, 30));
    ground.setColorAt(1, QColor(6, 14, 12));
    p.fillRect(QRectF(0, horizon, w, h - horizon), ground);
    // Hills along the horizon.
    QPainterPath hills;
    hills.moveTo(0, horizon);
    for (int x = 0; x <= w; x += 20)
        hills.lineTo(x, horizon - 18 - 14 * std::sin(x / 90.0) - 8 * std::sin(x / 37.0));
    hills.lineTo(w, horizon);
    hills.closeSubpath();
    p.fillPath(hills, QColor(12, 22, 30));

    const double vanish = left + 500;
    QPolygonF road({QPointF(vanish - 6, horizon), QPointF(vanish + 6, horizon), QPointF(left + 1000, h),
                    QPointF(left, h)});
    p.setBrush(QColor(40, 44, 52));
    p.setPen(Qt::NoPen);
    p.drawPolygon(road);
    p.setPen(QPen(QColor(230, 230, 230), 3));
    p.drawLine(QPointF(vanish - 5, horizon), QPointF(left + 18, h));
    p.drawLine(QPointF(vanish + 5, horizon), QPointF(left + 982, h));
    // Centre dashes, longer towards the viewer.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    for (double t = 0.04; t < 1.0; t *= 1.45) {
        const double t2 = std::min(1.0, t * 1.25);
        const double y1 = horizon + (h - horizon) * t;
        const double y2 = horizon + (h - horizon) * t2;
        p.drawPolygon(QPolygonF({QPointF(vanish - 1 - 5 * t, y1), QPointF(vanish + 1 + 5 * t, y1),
                                 QPointF(vanish + 1 + 5 * t2, y2), QPointF(vanish - 1 - 5 * t2, y2)}));
    }
    return img;
}

// The 128-byte preset record, little-endian.
struct Preset {
    std::int32_t emission = 0;
    float lifetime = -1, lifeMin = 0, lifeMax = 1, direction = 0, spread = 0;
    bool relative = false;
    float speedMin = 0, speedMax = 0, gravityMin = 0, gravityMax = 0;
    float radialMin = 0, radialMax = 0, tangentialMin = 0, tangentialMax = 0;
    float sizeStart = 1, sizeEnd = 1, sizeVariation = 0;
    float spinStart = 0, spinEnd = 0, spinVariation = 0;
    float startColour[4] = {1, 1, 1, 1};
    float endColour[4] = {1, 1, 1, 0};
    float colourVariation = 0, alphaVariation = 0;
};

QByteArray record(const Preset &s)
{
    QByteArray bytes(128, '\0');
    auto put = [&](int offset, const void *value) { std::memcpy(bytes.data() + offset, value, 4); };
    put(4, &s.emission);
    const float floats[] = {s.lifetime, s.lifeMin, s.lifeMax, s.direction, s.spread};
    for (int i = 0; i < 5; ++i)
        put(8 + 4 * i, &floats[i]);
    bytes[28] = s.relative ? 1 : 0;
    const float rest[] = {s.speedMin, s.speedMax, s.gravityMin, s.gravityMax, s.radialMin, s.radialMax,
                          s.tangentialMin, s.tangentialMax, s.sizeStart, s.sizeEnd, s.sizeVariation,
                          s.spinStart, s.spinEnd, s.spinVariation,
                          s.startColour[0], s.startColour[1], s.startColour[2], s.startColour[3],
                          s.endColour[0], s.endColour[1], s.endColour[2], s.endColour[3],
                          s.colourVariation, s.alphaVariation};
    for (int i = 0; i < 24; ++i)
        put(32 + 4 * i, &rest[i]);
    return bytes;
}

// The trail and the shot: a cool blue-white glow that drifts and fades fast.
Preset glowingTrail()
{
    Preset s;
    s.emission = 400;
    s.lifeMin = 0.2f;
    s.lifeMax = 0.6f;
    s.direction = static_cast<float>(M_PI);  // downwards, away from a rising shot
    s.spread = 1.2f;
    s.speedMin = 20;
    s.speedMax = 70;
    s.radialMin = -10;
    s.radialMax = 10;
    s.sizeStart = 0.9f;
    s.sizeEnd = 0.15f;
    s.sizeVariation = 0.3f;
    s.spinStart = 1;
    s.spinEnd = 4;
    s.spinVariation = 0.5f;
    const float start[4] = {0.55f, 0.85f, 1.0f, 0.9f};
    const float end[4] = {0.1f, 0.25f, 1.0f, 0.0f};
    std::memcpy(s.startColour, start, sizeof start);
    std::memcpy(s.endColour, end, sizeof end);
    s.colourVariation = 0.25f;
    s.alphaVariation = 0.1f;
    return s;
}

// The explosion: a short burst of hot sparks flying out and falling as they cool.
Preset brightExplosion()
{
    Preset s;
    s.emission = 3000;
    // Long enough that the first step still emits when a slow machine draws
    // fewer than five frames a second.
    s.lifetime = 0.25f;
    s.lifeMin = 0.4f;
    s.lifeMax = 1.1f;
    s.spread = static_cast<float>(2 * M_PI);
    s.speedMin = 60;
    s.speedMax = 260;
    s.gravityMin = 60;
    s.gravityMax = 160;
    s.radialMin = 10;
    s.radialMax = 40;
    s.tangentialMin = -40;
    s.tangentialMax = 40;
    // Sparks rather than puffs: 500 large additive quads would cost the software
    // renderer most of a frame.
    s.sizeStart = 1.5f;
    s.sizeEnd = 0.6f;
    s.sizeVariation = 0.4f;
    s.spinStart = 2;
    s.spinEnd = 8;
    s.spinVariation = 0.5f;
    const float start[4] = {1.0f, 1.0f, 0.7f, 1.0f};
    const float end[4] = {1.0f, 0.45f, 0.1f, 0.3f};  // sparks still glow when they go out
    std::memcpy(s.startColour, start, sizeof start);
    std::memcpy(s.endColour, end, sizeof end);
    s.colourVariation = 0.3f;
    return s;
}

// A dull boom: low-passed noise with a fast attack and a long decay, and a thump
// under it. 22050 Hz, 16-bit mono PCM.
QByteArray explosionWave()
{
    const int rate = 22050;
    const int samples = rate * 9 / 10;
    QRandomGenerator noise(7);
    std::vector<std::int16_t> pcm(samples);
    double smooth = 0;
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double white = noise.bounded(2.0) - 1.0;
        const double cutoff = 0.04 + 0.25 * std::exp(-t * 12);  // darker as it dies away
        smooth += cutoff * (white - smooth);
        const double envelope = std::min(1.0, t * 400) * std::exp(-t * 4.5);
        const double thump = std::sin(2 * M_PI * (55 - 25 * t) * t) * std::exp(-t * 7);
        const double v = std::clamp((smooth * 2.6 + thump * 0.6) * envelope, -1.0, 1.0);
        pcm[i] = static_cast<std::int16_t>(v * 30000);
    }
    QByteArray wav;
    auto u32 = [&](std::uint32_t v) { wav.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { wav.append(reinterpret_cast<const char *>(&v), 2); };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples * 2);
    wav.append("RIFF");
    u32(36 + dataBytes);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(dataBytes);
    wav.append(reinterpret_cast<const char *>(pcm.data()), static_cast<int>(dataBytes));
    return wav;
}

bool saveImage(const QImage &img, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name);
    if (img.save(path, nullptr, 92))
        return true;
    std::fprintf(stderr, "gameart: cannot write %s\n", qPrintable(path));
    return false;
}

bool saveBytes(const QByteArray &bytes, const QString &dir, const QString &name)
{
    QFile file(QDir(dir).filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "gameart: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gameart <data-dir> <sound-dir>\n");
        return 2;
    }
    const QString dataDir = QString::fromLocal8Bit(argv[1]);
    const QString soundDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(dataDir);
    QDir().mkpath(soundDir);
    bool ok = saveImage(particles(), dataDir, QStringLiteral("particles.png"));
    struct Target { const char *file; const char *letter; QColor colour; };
    const Target targets[] = {
        {"A.png", "A", QColor(0xe0, 0x4a, 0x3c)}, {"b.png", "B", QColor(0x2f, 0x80, 0xd8)},
        {"c.png", "C", QColor(0x2e, 0xa8, 0x5a)}, {"d.png", "D", QColor(0xe8, 0x9a, 0x1c)},
    };
    for (const Target &t : targets)
        ok &= saveImage(target(QLatin1String(t.letter), t.colour), dataDir, QLatin1String(t.file));
    ok &= saveImage(background(), dataDir, QStringLiteral("e.jpg"));
    ok &= saveBytes(record(glowingTrail()), dataDir, QStringLiteral("particle6.psi"));
    ok &= saveBytes(record(brightExplosion()), dataDir, QStringLiteral("particle7.psi"));
    ok &= saveBytes(explosionWave(), soundDir, QStringLiteral("爆炸01.WAV"));
    return ok ? 0 : 1;
}
