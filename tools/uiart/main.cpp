// Draws the main window's default pictures (top bar, answer buttons, close, bank logo)
// and the question area's mark pictures. Everything is drawn here so the pictures share
// one palette and one font, and can be regenerated whenever the look changes.
//
// The shipped skin is drawn by the same code, so the default pictures and the skin's
// normal looks are the same pictures.
//
//   uiart <layout-dir> <data-dir>
//   uiart --skin <skin-dir>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <functional>

namespace {

const QColor kNavy(0x16, 0x3d, 0x6b);
const QColor kBlue(0x2a, 0x6f, 0xc0);
const QColor kSky(0x5d, 0x9c, 0xe6);
const QColor kGreen(0x2e, 0x9d, 0x5b);
const QColor kRed(0xd9, 0x3b, 0x3b);
const QColor kAmber(0xf0, 0xa0, 0x20);
const QColor kInk(0x22, 0x2b, 0x36);

QFont cjkFont(int pixels, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

using Icon = std::function<void(QPainter &, const QRectF &)>;

// The three looks of a top-bar tile: at rest, under the pointer, held down.
enum class Look { Normal, Hovered, Pressed };

// A top-bar tile: a rounded gradient square, a white icon and the Chinese name below it.
// Under the pointer the tile brightens and gains a warm rim; held down it darkens and its
// content sinks by a pixel, so a press is felt before the window changes.
QImage tile(int w, int h, const QString &name, const Icon &icon, Look look = Look::Normal)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(2.5, 2.5, w - 5, h - 5);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    switch (look) {
    case Look::Normal:
        g.setColorAt(0, kSky);
        g.setColorAt(1, kBlue);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
        break;
    case Look::Hovered:
        g.setColorAt(0, kSky.lighter(118));
        g.setColorAt(1, kSky);
        p.setPen(QPen(kAmber.lighter(115), 2.5));
        break;
    case Look::Pressed:
        g.setColorAt(0, kBlue.darker(125));
        g.setColorAt(1, kNavy);
        p.setPen(QPen(QColor(0, 0, 0, 70), 1.5));
        break;
    }
    p.setBrush(g);
    p.drawRoundedRect(box, 12, 12);
    if (look == Look::Pressed)
        p.translate(0, 1.5);
    const QRectF iconBox(w / 2.0 - 17, 9, 34, 34);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    icon(p, iconBox);
    p.setFont(cjkFont(14, true));
    p.setPen(look == Look::Pressed ? QColor(0xdd, 0xe8, 0xf5) : QColor(Qt::white));
    p.drawText(QRectF(0, h - 28, w, 22), Qt::AlignCenter, name);
    return img;
}

void listIcon(QPainter &p, const QRectF &r)
{
    for (int i = 0; i < 3; ++i) {
        const double y = r.top() + 7 + i * 10;
        p.drawPoint(QPointF(r.left() + 4, y));
        p.drawLine(QPointF(r.left() + 11, y), QPointF(r.right() - 2, y));
    }
}

void playIcon(QPainter &p, const QRectF &r)
{
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    QPainterPath tri;
    tri.moveTo(r.center() + QPointF(-5, -8));
    tri.lineTo(r.center() + QPointF(9, 0));
    tri.lineTo(r.center() + QPointF(-5, 8));
    tri.closeSubpath();
    p.fillPath(tri, Qt::white);
}

void warnIcon(QPainter &p, const QRectF &r)
{
    QPainterPath tri;
    tri.moveTo(r.center().x(), r.top() + 2);
    tri.lineTo(r.right() - 1, r.bottom() - 3);
    tri.lineTo(r.left() + 1, r.bottom() - 3);
    tri.closeSubpath();
    p.drawPath(tri);
    p.drawLine(QPointF(r.center().x(), r.top() + 13), QPointF(r.center().x(), r.bottom() - 13));
    p.drawPoint(QPointF(r.center().x(), r.bottom() - 8));
}

void clockIcon(QPainter &p, const QRectF &r)
{
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    p.drawLine(r.center(), r.center() + QPointF(0, -10));
    p.drawLine(r.center(), r.center() + QPointF(7, 4));
}

void crossIcon(QPainter &p, const QRectF &r)
{
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    p.drawLine(r.center() + QPointF(-7, -7), r.center() + QPointF(7, 7));
    p.drawLine(r.center() + QPointF(7, -7), r.center() + QPointF(-7, 7));
}

void bookIcon(QPainter &p, const QRectF &r)
{
    const QPointF c(r.center().x(), r.top() + 6);
    p.drawLine(c, QPointF(c.x(), r.bottom() - 3));
    p.drawPolyline(QPolygonF({c, QPointF(r.left() + 1, r.top() + 3), QPointF(r.left() + 1, r.bottom() - 6),
                              QPointF(c.x(), r.bottom() - 3), QPointF(r.right() - 1, r.bottom() - 6),
                              QPointF(r.right() - 1, r.top() + 3), c}));
}

void chartIcon(QPainter &p, const QRectF &r)
{
    p.drawLine(QPointF(r.left() + 2, r.bottom() - 2), QPointF(r.right() - 2, r.bottom() - 2));
    const double heights[] = {10, 20, 15, 27};
    for (int i = 0; i < 4; ++i) {
        const double x = r.left() + 7 + i * 7;
        p.drawLine(QPointF(x, r.bottom() - 6), QPointF(x, r.bottom() - 6 - heights[i]));
    }
}

void gearIcon(QPainter &p, const QRectF &r)
{
    const QPointF c = r.center();
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45);
        p.drawLine(QPointF(0, -11), QPointF(0, -16));
        p.restore();
    }
    p.drawEllipse(c, 11, 11);
    p.drawEllipse(c, 4, 4);
}

void infoIcon(QPainter &p, const QRectF &r)
{
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    p.drawPoint(r.center() + QPointF(0, -8));
    p.drawLine(r.center() + QPointF(0, -2), r.center() + QPointF(0, 9));
}

// The window's close picture; under the pointer the disc grows a soft halo.
QImage closeButton(bool hovered = false)
{
    QImage img = canvas(43, 43);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (hovered) {
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawEllipse(QRectF(4, 4, 35, 35));
    }
    p.setBrush(hovered ? kRed.lighter(112) : kRed);
    p.drawEllipse(QRectF(8, 8, 27, 27));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 16), QPointF(27, 27));
    p.drawLine(QPointF(27, 16), QPointF(16, 27));
    return img;
}

// An answer button; `marked` is the look of the chosen answer.
QImage answerButton(const QString &label, QColor colour, bool marked)
{
    QImage img = canvas(59, 45);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(2, 2, 55, 41);
    p.setPen(QPen(colour, 2.5));
    p.setBrush(marked ? colour : QColor(Qt::white));
    p.drawRoundedRect(box, 9, 9);
    p.setPen(marked ? QColor(Qt::white) : colour);
    p.setFont(cjkFont(26, true));
    p.drawText(box, Qt::AlignCenter, label);
    return img;
}

// The mark beside practice feedback: a disc with a tick, an exclamation mark or a cross.
QImage mark(QColor colour, char kind)
{
    QImage img = canvas(137, 131);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(14, 11, 109, 109));
    p.setPen(QPen(Qt::white, 13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (kind == 'v') {
        p.drawPolyline(QPolygonF({QPointF(42, 67), QPointF(61, 87), QPointF(97, 44)}));
    } else if (kind == '!') {
        p.drawLine(QPointF(68.5, 35), QPointF(68.5, 75));
        p.drawPoint(QPointF(68.5, 96));
    } else {
        p.drawLine(QPointF(46, 43), QPointF(91, 88));
        p.drawLine(QPointF(91, 43), QPointF(46, 88));
    }
    return img;
}

QImage defaultLogo()
{
    QImage img = canvas(142, 132);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 132);
    g.setColorAt(0, QColor(0xf4, 0xf8, 0xfc));
    g.setColorAt(1, QColor(0xdd, 0xe8, 0xf5));
    p.setPen(QPen(kSky, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, 136, 126), 12, 12);
    p.setPen(QPen(kBlue, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(71, 46), 24, 24);
    p.drawLine(QPointF(71, 46), QPointF(71, 22));
    p.drawLine(QPointF(71, 46), QPointF(50, 58));
    p.drawLine(QPointF(71, 46), QPointF(92, 58));
    p.setPen(kNavy);
    p.setFont(cjkFont(17, true));
    p.drawText(QRectF(0, 78, 142, 24), Qt::AlignCenter, QStringLiteral("Veltaro"));
    p.setPen(kInk);
    p.setFont(cjkFont(13));
    p.drawText(QRectF(0, 100, 142, 22), Qt::AlignCenter, QStringLiteral("驾考理论练习"));
    return img;
}

bool save(const QImage &img, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name);
    if (img.save(path))
        return true;
    std::fprintf(stderr, "uiart: cannot write %s\n", qPrintable(path));
    return false;
}

struct Tile
{
    const char *stem;
    const char *name;
    Icon icon;
};
// The top bar, left to right.
const Tile kTiles[] = {
    {"sunxu", "顺序练习", listIcon}, {"chuji", "初步练习", playIcon}, {"nanti", "难题练习", warnIcon},
    {"kaoshi", "模拟考试", clockIcon}, {"cuowuji", "错误集", crossIcon}, {"tiku", "题库", bookIcon},
    {"lishi", "历史", chartIcon},     {"shezhi", "设置", gearIcon},     {"guanyu", "关于", infoIcon},
};

struct AnswerLook
{
    const char *stem;
    const char *label;
    QColor colour;
};
const AnswerLook kAnswers[] = {
    {"a", "A", kBlue}, {"b", "B", kBlue}, {"c", "C", kBlue}, {"d", "D", kBlue},
    {"dui", "对", kGreen}, {"cuo", "错", kRed},
};

// Answer buttons: "<stem>.png" at rest, "<stem>0.png" hovered or chosen.
bool drawAnswers(const QString &dir)
{
    bool ok = true;
    for (const AnswerLook &a : kAnswers) {
        const QString label = QString::fromUtf8(a.label);
        ok &= save(answerButton(label, a.colour, false), dir, QLatin1String(a.stem) + QStringLiteral(".png"));
        ok &= save(answerButton(label, a.colour, true), dir, QLatin1String(a.stem) + QStringLiteral("0.png"));
    }
    return ok;
}

bool drawLayout(const QString &dir)
{
    bool ok = true;
    for (const Tile &t : kTiles) {
        // 初步练习 sits in a slightly larger frame of the layout.
        const bool wide = QLatin1String(t.stem) == QLatin1String("chuji");
        ok &= save(tile(wide ? 82 : 77, wide ? 80 : 77, QString::fromUtf8(t.name), t.icon), dir,
                   QLatin1String(t.stem) + QStringLiteral(".png"));
    }
    ok &= save(closeButton(), dir, QStringLiteral("close.png"));
    ok &= drawAnswers(dir);
    ok &= save(mark(kGreen, 'v'), dir, QStringLiteral("select.png"));
    ok &= save(defaultLogo(), dir, QStringLiteral("logo.png"));
    return ok;
}

// A mode's background: a small tile of a pale tint with a faint dot lattice, repeated over
// the window. Each mode has its own tint so the learner sees at a glance where they are.
QImage backgroundTile(QColor base)
{
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(base);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(base.darker(106));
    for (const QPointF c : {QPointF(12, 12), QPointF(36, 36)})
        p.drawEllipse(c, 1.6, 1.6);
    return img;
}

// A short, soft click: two decaying tones, 16-bit mono PCM in a RIFF wave file.
bool writeClick(const QString &path)
{
    constexpr int kRate = 22050;
    constexpr int kSamples = kRate * 45 / 1000;
    QByteArray pcm;
    pcm.reserve(kSamples * 2);
    for (int i = 0; i < kSamples; ++i) {
        const double t = double(i) / kRate;
        const double envelope = std::exp(-t * 110.0) * std::min(1.0, i / 40.0);
        const double v = envelope * (0.55 * std::sin(2 * std::numbers::pi * 1320 * t) + 0.25 * std::sin(2 * std::numbers::pi * 2640 * t));
        const auto sample = static_cast<int16_t>(std::lround(v * 14000));
        pcm.append(char(sample & 0xff)).append(char((sample >> 8) & 0xff));
    }
    QByteArray wav;
    auto u32 = [&wav](uint32_t v) { for (int b = 0; b < 4; ++b) wav.append(char((v >> (8 * b)) & 0xff)); };
    auto u16 = [&wav](uint16_t v) { wav.append(char(v & 0xff)).append(char(v >> 8)); };
    wav.append("RIFF");
    u32(uint32_t(36 + pcm.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(kRate);
    u32(kRate * 2); // bytes per second
    u16(2);         // bytes per frame
    u16(16);        // bits per sample
    wav.append("data");
    u32(uint32_t(pcm.size()));
    wav.append(pcm);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size())
        return true;
    std::fprintf(stderr, "uiart: cannot write %s\n", qPrintable(path));
    return false;
}

// The shipped skin: every picture and sound "皮肤.ini" names, in one folder. Top-bar tiles
// "<stem>.png", "<stem>_m.png" (hovered) and "<stem>_d.png" (pressed), all 77 x 77.
bool drawSkin(const QString &dir)
{
    bool ok = true;
    for (const Tile &t : kTiles) {
        const QString name = QString::fromUtf8(t.name);
        const QString stem = QLatin1String(t.stem);
        ok &= save(tile(77, 77, name, t.icon, Look::Normal), dir, stem + QStringLiteral(".png"));
        ok &= save(tile(77, 77, name, t.icon, Look::Hovered), dir, stem + QStringLiteral("_m.png"));
        ok &= save(tile(77, 77, name, t.icon, Look::Pressed), dir, stem + QStringLiteral("_d.png"));
    }
    ok &= drawAnswers(dir);
    ok &= save(closeButton(false), dir, QStringLiteral("close.png"));
    ok &= save(closeButton(true), dir, QStringLiteral("close0.png"));
    const struct { const char *file; QColor base; } backgrounds[] = {
        {"bg_shunxu.bmp", QColor(0xee, 0xf3, 0xf8)},   // calm blue: going through the bank
        {"bg_chubu.bmp", QColor(0xec, 0xf5, 0xef)},    // mint: the first steps
        {"bg_nanti.bmp", QColor(0xf7, 0xf1, 0xe4)},    // sand: the hard ones
        {"bg_kaoshi.bmp", QColor(0xee, 0xed, 0xf6)},   // lavender grey: the examination
    };
    for (const auto &b : backgrounds)
        ok &= save(backgroundTile(b.base), dir, QLatin1String(b.file));
    ok &= writeClick(QDir(dir).filePath(QStringLiteral("click.wav")));
    return ok;
}

bool drawData(const QString &dir)
{
    bool ok = save(mark(kGreen, 'v'), dir, QStringLiteral("select.png"));
    ok &= save(mark(kAmber, '!'), dir, QStringLiteral("gantan.png"));
    ok &= save(mark(kRed, 'x'), dir, QStringLiteral("fileclose.png"));
    // The question page hides this placeholder; it only has to be a valid picture.
    QImage blank(16, 16, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ok &= save(blank, dir, QStringLiteral("imgnull.jpg"));
    return ok;
}
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--skin")) {
        const QString skinDir = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(skinDir);
        return drawSkin(skinDir) ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: uiart <layout-dir> <data-dir>\n       uiart --skin <skin-dir>\n");
        return 2;
    }
    const QString layoutDir = QString::fromLocal8Bit(argv[1]);
    const QString dataDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(layoutDir);
    QDir().mkpath(dataDir);
    return drawLayout(layoutDir) && drawData(dataDir) ? 0 : 1;
}
