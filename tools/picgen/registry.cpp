#include "picgen.h"

#include <QRegularExpression>

#include <QMap>

namespace {
QMap<QString, DrawerInfo> &drawers()
{
    static QMap<QString, DrawerInfo> map;
    return map;
}
}

bool registerDrawer(const DrawerInfo &info)
{
    drawers().insert(info.name, info);
    return true;
}

const DrawerInfo *findDrawer(const QString &name)
{
    auto it = drawers().constFind(name);
    return it == drawers().constEnd() ? nullptr : &it.value();
}

QList<DrawerInfo> allDrawers()
{
    return drawers().values();
}

QStringList splitArguments(const QString &line)
{
    QStringList args;
    static const QRegularExpression token(QStringLiteral(R"re("([^"]*)"|(\S+))re"));
    auto it = token.globalMatch(line);
    while (it.hasNext()) {
        const auto m = it.next();
        args << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
    }
    return args;
}
