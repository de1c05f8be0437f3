#include "smtpsink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef VELTARO_SMTP_SINK
#error "VELTARO_SMTP_SINK names smtp_sink.py"
#endif

SmtpSink::SmtpSink(const std::string &outDir)
    : m_dir(outDir)
{
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        // The python3 on PATH may not see Debian's modules; Debian's own interpreter does.
        ::execl("/usr/bin/python3", "python3", VELTARO_SMTP_SINK, outDir.c_str(), User, Password,
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    m_stdin = in[1];
    // The server prints "READY <port>" once it listens.
    std::string line;
    char c = 0;
    pollfd p{out[0], POLLIN, 0};
    while (m_pid > 0 && ::poll(&p, 1, 20000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(out[0]);
    if (line.rfind("READY ", 0) == 0)
        m_port = static_cast<uint16_t>(std::atoi(line.c_str() + 6));
}

SmtpSink::~SmtpSink()
{
    // Closing its standard input stops the server.
    if (m_stdin >= 0)
        ::close(m_stdin);
    if (m_pid > 0)
        ::waitpid(m_pid, nullptr, 0);
}

std::string SmtpSink::file(int n, const char *suffix) const
{
    std::ifstream in(m_dir + "/" + std::to_string(n) + suffix, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
