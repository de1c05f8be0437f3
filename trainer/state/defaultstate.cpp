// Writes the state record a first start would write, so a freshly built runnable tree
// starts without the "file missing" message. An existing file is never touched: it may
// hold a learner's settings and history.
//   veltaro_defaultstate            (run in the directory that holds veltdata/)
#include "sysdat.h"

#include "textcodec.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SysDat record;
    if (QFileInfo::exists(nativePath(record.filePath())))
        return 0;
    record.applyDefaults();
    if (!record.save()) {
        std::fprintf(stderr, "could not write the default state record\n");
        return 1;
    }
    return 0;
}
