#include "mailaccount.h"

#include <QFile>

std::optional<MailAccount> readMailAccount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    MailAccount account;
    bool haveServer = false;
    bool haveMailbox = false;
    bool havePassword = false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';') || line.startsWith('['))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            return std::nullopt;
        const QByteArray key = line.left(equals).trimmed().toLower();
        const QByteArray value = line.mid(equals + 1).trimmed();
        bool ok = true;
        if (key == "server") {
            account.server = value;
            haveServer = !value.isEmpty();
        } else if (key == "port") {
            const uint port = value.toUInt(&ok);
            ok = ok && port <= 65535;
            account.port = static_cast<uint16_t>(port);
        } else if (key == "mailbox") {
            account.mailbox = value;
            haveMailbox = !value.isEmpty();
        } else if (key == "password") {
            account.password = value;
            havePassword = true;
        } else if (key == "timeout") {
            const int seconds = value.toInt(&ok);
            ok = ok && seconds >= 1 && seconds * 1000 <= MailAccount::MaxTimeLimitMs;
            account.timeLimitMs = seconds * 1000;
        }
        if (!ok)
            return std::nullopt;
    }
    if (!haveServer || !haveMailbox || !havePassword)
        return std::nullopt;
    return account;
}
