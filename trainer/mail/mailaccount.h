#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The account the trainer sends result e-mails through. It lives in the data directory as
// "veltdata/mail.ini", a UTF-8 text of key=value lines ("#" or ";" starts a comment line,
// "[section]" lines are ignored, keys are case-blind):
//
//   server=smtp.example.com    host name or dotted IPv4 address (required)
//   port=25                    TCP port; 0 looks up the "mail" service; default 25
//   mailbox=trainer@example.com  sender address, login and reply address (required)
//   password=...               login password (required)
//   timeout=30                 seconds allowed for connecting and for each reply, 1 to 30
//
// The connection is plain TCP with AUTH LOGIN, so the server must allow that without TLS.
struct MailAccount
{
    static constexpr int MaxTimeLimitMs = 30000;

    QByteArray server;
    uint16_t port = 25;
    QByteArray mailbox;
    QByteArray password;
    int timeLimitMs = MaxTimeLimitMs;
};

inline const QString kMailAccountFile = QStringLiteral("veltdata/mail.ini");

// The account in the file, or nothing when the file is missing, unreadable, lacks a
// required key or has a value out of range.
std::optional<MailAccount> readMailAccount(const QString &path = kMailAccountFile);
