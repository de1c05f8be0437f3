// The account file and the composed message, without widgets.
#include "mailaccount.h"
#include "resultmail.h"
#include "textcodec.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(MailAccountFile, ReadsWhatItCanTrust)
{
    const struct
    {
        const char *name;
        const char *text; // nullptr: no file
        bool valid;
        const char *server;
        uint16_t port;
        int timeLimitMs;
    } cases[] = {
        {"complete", "server=mail.example.test\nport=587\nmailbox=a@example.test\npassword=pw\ntimeout=5\n", true,
         "mail.example.test", 587, 5000},
        {"defaults, comments, section, spaces, CRLF",
         "# account\r\n; old style\r\n[smtp]\r\n  Server = 127.0.0.1 \r\nMAILBOX=a@example.test\r\npassword=\r\n",
         true, "127.0.0.1", 25, 30000},
        {"port 0 asks for the mail service", "server=h\nport=0\nmailbox=a@example.test\npassword=p\n", true, "h", 0, 30000},
        {"no file", nullptr, false, "", 0, 0},
        {"no password", "server=h\nmailbox=a@b\n", false, "", 0, 0},
        {"empty server", "server=\nmailbox=a@b\npassword=p\n", false, "", 0, 0},
        {"port out of range", "server=h\nport=70000\nmailbox=a@b\npassword=p\n", false, "", 0, 0},
        {"port not a number", "server=h\nport=smtp\nmailbox=a@b\npassword=p\n", false, "", 0, 0},
        {"no time at all", "server=h\nmailbox=a@b\npassword=p\ntimeout=0\n", false, "", 0, 0},
        {"longer than the limit", "server=h\nmailbox=a@b\npassword=p\ntimeout=31\n", false, "", 0, 0},
        {"line without a key", "server=h\nmailbox=a@b\npassword=p\njunk\n", false, "", 0, 0},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mail.ini"));
        if (c.text) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        const std::optional<MailAccount> account = readMailAccount(path);
        ASSERT_EQ(account.has_value(), c.valid) << c.name;
        if (!account)
            continue;
        EXPECT_EQ(account->server.toStdString(), c.server) << c.name;
        EXPECT_EQ(account->port, c.port) << c.name;
        EXPECT_EQ(account->mailbox.toStdString(), "a@example.test") << c.name;
        EXPECT_EQ(account->timeLimitMs, c.timeLimitMs) << c.name;
    }
}

TEST(MailAccountFile, ShippedExampleIsValid)
{
    const QString example = qEnvironmentVariable("VELTARO_SOURCE_DIR") + QStringLiteral("/data/mail/mail.ini.example");
    const std::optional<MailAccount> account = readMailAccount(example);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->server, "127.0.0.1");
    EXPECT_EQ(account->port, 2525);
}

TEST(ResultMessage, NameScoreAndSubjectInGbk)
{
    const struct
    {
        QString teacher, name;
        int32_t score;
        QString subject, text;
    } cases[] = {
        {"t@example.test", QStringLiteral("王"), 95, QStringLiteral("王使用Veltaro发出的"),
         QStringLiteral("王本次考试的分数是：95")},
        {"", "", 0, QStringLiteral("使用Veltaro发出的"), QStringLiteral("本次考试的分数是：0")},
    };
    for (const auto &c : cases) {
        const ResultMessage message = composeResultMail(c.teacher, c.name, c.score);
        EXPECT_EQ(message.teacher, Gbk::encode(c.teacher));
        EXPECT_EQ(message.subject, Gbk::encode(c.subject));
        EXPECT_EQ(message.text, Gbk::encode(c.text));
    }
    // GBK, not UTF-8: 王 is two bytes on the wire.
    EXPECT_EQ(composeResultMail("", QStringLiteral("王"), 1).text.left(2), QByteArray("\xcd\xf5"));
}
