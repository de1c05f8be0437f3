// Draws the trainer's application icon at the sizes a desktop's icon theme asks for:
// a rounded blue tile with a white steering wheel and a green tick, the look of the
// trainer's top bar.
//   appicon <output-dir> <size>...   writes <output-dir>/<size>x<size>/veltaro.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace {

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    // The tile, with the top bar's blues.
    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, QColor(0x3f, 0x86, 0xd8));
    tile.setColorAt(1, QColor(0x16, 0x3d, 0x6b));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(12, 12, 232, 232), 48, 48);

    // The steering wheel: rim, hub and three spokes.
    const QPointF centre(128, 134);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 18));
    p.drawEllipse(centre, 76, 76);
    p.setPen(QPen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap));
    for (double angle : {180.0, 0.0, 90.0}) {
        const double r = angle * M_PI / 180.0;
        p.drawLine(centre, centre + QPointF(std::cos(r) * 70, std::sin(r) * 70));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 24, 24);

    // The tick of a right answer, on a green disc at the lower right.
    p.setBrush(QColor(0x1b, 0x9a, 0x4a));
    p.setPen(QPen(Qt::white, 8));
    p.drawEllipse(QPointF(196, 196), 44, 44);
    QPainterPath tick;
    tick.moveTo(174, 197);
    tick.lineTo(190, 213);
    tick.lineTo(219, 180);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return image;
}

}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: appicon <output-dir> <size>...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "appicon: size %s is not 16 to 1024\n", argv[i]);
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2").arg(out).arg(size);
        if (!QDir().mkpath(dir) || !drawIcon(size).save(dir + QStringLiteral("/veltaro.png"))) {
            std::fprintf(stderr, "appicon: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
