#include "systemcalls.h"

#include <QProcess>
#include <QThread>

namespace SystemCalls {

bool startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

}
