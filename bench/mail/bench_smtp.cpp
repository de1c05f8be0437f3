// One plain message sent by CSmtp to aiosmtpd on 127.0.0.1, against the floor: the same
// ten command/reply round trips on a bare blocking socket, with no client logic at all.
#include "csmtp.h"
#include "smtpsink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

SmtpSink &sink()
{
    static std::string dir = [] {
        char name[] = "/tmp/bench-mail-XXXXXX";
        return std::string(::mkdtemp(name));
    }();
    static SmtpSink server(dir);
    return server;
}

const char *const kBody = "\xcd\xf5\xb1\xbe\xb4\xce\xbf\xbc\xca\xd4\xb5\xc4\xb7\xd6\xca\xfd\xca\xc7\xa3\xba" "95";

void BM_SendPlainMessage(benchmark::State &state)
{
    const uint16_t port = sink().port();
    if (port == 0) {
        state.SkipWithError("aiosmtpd did not start");
        return;
    }
    for (auto _ : state) {
        CSmtp client;
        client.SetServer("127.0.0.1", port);
        client.SetUserName(SmtpSink::User);
        client.SetPassword(SmtpSink::Password);
        client.SetSenderName(SmtpSink::User);
        client.SetSenderAddress(SmtpSink::User);
        client.SetReplyTo(SmtpSink::User);
        client.SetSubject("result");
        client.AddRecipient("teacher@example.test");
        client.SetMailer("the");
        client.SetBody(kBody);
        if (!client.Send()) {
            state.SkipWithError(CSmtp::ErrorText(client.LastError()));
            return;
        }
    }
}
BENCHMARK(BM_SendPlainMessage)->Unit(benchmark::kMillisecond);

// Reads until a line whose code is followed by a space has arrived.
bool readReply(int fd)
{
    std::string reply;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        reply.append(buffer, static_cast<size_t>(got));
        size_t start = 0;
        size_t end = 0;
        while ((end = reply.find("\r\n", start)) != std::string::npos) {
            if (end - start >= 4 && reply[start + 3] == ' ')
                return true;
            start = end + 2;
        }
    }
}

void BM_BareRoundTrips(benchmark::State &state)
{
    const uint16_t port = sink().port();
    if (port == 0) {
        state.SkipWithError("aiosmtpd did not start");
        return;
    }
    auto b64 = [](const char *text) {
        std::string out(std::strlen(text) * 2 + 8, '\0');
        CSmtp::Base64Encode(reinterpret_cast<const unsigned char *>(text), std::strlen(text), out.data(), out.size());
        return std::string(out.c_str()) + "\r\n";
    };
    const std::string commands[] = {
        "EHLO bench\r\n",
        "AUTH LOGIN\r\n",
        b64(SmtpSink::User),
        b64(SmtpSink::Password),
        std::string("MAIL FROM:<") + SmtpSink::User + ">\r\n",
        "RCPT TO:<teacher@example.test>\r\n",
        "DATA\r\n",
        std::string("Subject: result\r\n\r\n") + kBody + "\r\n\r\n.\r\n",
        "QUIT\r\n",
    };
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (auto _ : state) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && readReply(fd);
        for (const std::string &command : commands)
            ok = ok && ::send(fd, command.data(), command.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(command.size())
                 && readReply(fd);
        ::close(fd);
        if (!ok) {
            state.SkipWithError("bare dialogue failed");
            return;
        }
    }
}
BENCHMARK(BM_BareRoundTrips)->Unit(benchmark::kMillisecond);

} // namespace
