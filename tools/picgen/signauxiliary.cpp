// A main sign with an auxiliary plate under it: "auxsign <plate text> <drawer> <arguments...>".
// The main sign is any picture another drawer paints (a prohibition, a warning sign ...);
// the plate is the white rectangle with black border and black legend that tells when,
// for whom or how far the sign above it applies. A "|" in the plate text starts a new line.
#include "picgen.h"
#include "signparts.h"

using namespace signparts;

namespace {

const QSize kSize(300, 390);

QString drawAuxiliary(QImage &image, const QStringList &args)
{
    if (args.size() < 2)
        return QStringLiteral("needs the plate text and a main sign");
    if (args[1] == QStringLiteral("auxsign"))
        return QStringLiteral("a plate goes under a main sign, not under another plate");
    const DrawerInfo *main = findDrawer(args[1]);
    if (!main)
        return QStringLiteral("unknown main sign drawer '%1'").arg(args[1]);
    QImage sign(main->size, QImage::Format_RGB32);
    sign.fill(Qt::white);
    const QString problem = main->draw(sign, args.mid(2));
    if (!problem.isEmpty())
        return QStringLiteral("main sign: ") + problem;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(image.rect(), kBackground);
    const QSizeF fitted = QSizeF(sign.size()).scaled(QSizeF(260, 260), Qt::KeepAspectRatio);
    const QRectF target((300 - fitted.width()) / 2, 8, fitted.width(), fitted.height());
    p.drawImage(target, sign);

    const QRectF plate(36, 282, 228, 96);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlack);
    p.drawRoundedRect(plate, 6, 6);
    p.setBrush(kWhite);
    p.drawRoundedRect(plate.adjusted(5, 5, -5, -5), 4, 4);
    const QStringList lines = args[0].split(QLatin1Char('|'));
    const double rowHeight = (plate.height() - 22) / lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF row(plate.left() + 16, plate.top() + 11 + i * rowHeight, plate.width() - 32, rowHeight);
        fillText(p, row.adjusted(0, rowHeight * 0.1, 0, -rowHeight * 0.1), lines[i], kBlack, 1);
    }
    return {};
}

const bool registered = registerDrawer(
    {QStringLiteral("auxsign"), QStringLiteral("<plate text, | between lines> <main sign drawer> <its arguments...>"),
     kSize, drawAuxiliary});

}
