#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

// A real mail server for tests and measurements: aiosmtpd (Debian's python3-aiosmtpd) on
// 127.0.0.1 with AUTH LOGIN allowed without TLS for one account, run by smtp_sink.py.
// Every message it accepts lands in the given directory as N.eml, N.env and N.json.
class SmtpSink
{
public:
    static constexpr const char *User = "trainer@example.test";
    static constexpr const char *Password = "secret123";

    // Starts the server; port() is 0 when it could not be started.
    explicit SmtpSink(const std::string &outDir);
    ~SmtpSink();
    SmtpSink(const SmtpSink &) = delete;
    SmtpSink &operator=(const SmtpSink &) = delete;

    uint16_t port() const { return m_port; }
    // The named file of message n (1, 2, ...), "" when it is not there.
    std::string file(int n, const char *suffix) const;

private:
    std::string m_dir;
    pid_t m_pid = -1;
    int m_stdin = -1;
    uint16_t m_port = 0;
};
