#include "startupprobe.h"

#include "answertext.h"
#include "tform1.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {
// Milliseconds since this process was started, from the kernel's own start time.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name (which may hold blanks) start after the last ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields.at(19).toDouble(); // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / sysconf(_SC_CLK_TCK);
}
}

void armStartupProbe(TForm1 &window)
{
    if (qEnvironmentVariableIsEmpty("VELTARO_STARTUP_PROBE"))
        return;
    // "answer": also answer the first single-choice or true/false question right before
    // quitting, so a scripted start can see where the counters are written.
    const bool answer = qEnvironmentVariable("VELTARO_STARTUP_PROBE") == QLatin1String("answer");
    QObject::connect(&window, &TForm1::firstQuestionTextSet, &window, [&window, answer] {
        std::printf("first question text set %.0f ms after process start\n", msSinceProcessStart());
        if (answer) {
            PracticeSession &session = window.session();
            for (int i = 1; i <= session.itemCount() && session.current().leixing == KindMulti; ++i)
                window.DOClick();
            if (session.hasQuestion() && session.current().leixing != KindMulti) {
                std::printf("answered question %d\n", session.current().id);
                window.Answer(session.current().daan);
            }
        }
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
