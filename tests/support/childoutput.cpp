#include "support/childoutput.h"

#include <QByteArray>

#include <csignal>
#include <cstring>
#include <iostream>

namespace {

// Enough for a sanitizer's or glibc's report and the lines before it.
const int TailBytes = 8192;

class ChildTail : public QObject
{
public:
    ChildTail(QProcess& process, bool forward) : QObject(&process), m_forward(forward)
    {
        connect(&process, &QProcess::stateChanged, this, [this](QProcess::ProcessState state) {
            if (state == QProcess::Starting)
                m_tail.clear();
        });
        connect(&process, &QProcess::readyReadStandardError, this, [this, &process] { take(process); });
    }

    void take(QProcess& process)
    {
        const QByteArray bytes = process.readAllStandardError();
        if (bytes.isEmpty())
            return;
        if (m_forward) {
            std::cerr.write(bytes.constData(), bytes.size());
            std::cerr.flush();
        }
        m_tail += bytes;
        if (m_tail.size() > TailBytes) {
            m_tail.remove(0, m_tail.size() - TailBytes);
            const int line = m_tail.indexOf('\n');
            if (line >= 0)
                m_tail.remove(0, line + 1);
        }
    }

    QByteArray m_tail;
    bool m_forward;
};

ChildTail* tailOf(const QProcess& process)
{
    return process.findChild<ChildTail*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

namespace ChildOutput {

void watch(QProcess& process, bool forward)
{
    if (tailOf(process))
        return;
    if (process.processChannelMode() == QProcess::ForwardedErrorChannel)
        process.setProcessChannelMode(QProcess::SeparateChannels);
    else if (process.processChannelMode() == QProcess::ForwardedChannels)
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    new ChildTail(process, forward);
}

QString tail(const QProcess& process)
{
    ChildTail* t = tailOf(process);
    if (!t)
        return QString();
    // What came after the last event loop pass.
    t->take(const_cast<QProcess&>(process));
    return QString::fromLocal8Bit(t->m_tail).trimmed();
}

bool crashed(const QProcess& process)
{
    return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::CrashExit
        && process.exitCode() != SIGKILL;
}

QString ending(const QProcess& process, const QString& name)
{
    QString how;
    if (process.state() != QProcess::NotRunning) {
        how = QStringLiteral("%1 is still running").arg(name);
    } else if (process.error() == QProcess::FailedToStart) {
        how = QStringLiteral("%1 did not start: %2").arg(name, process.errorString());
    } else if (process.exitStatus() == QProcess::CrashExit) {
        // Qt gives the signal's number as the exit code of a crash.
        const int signal = process.exitCode();
        how = QStringLiteral("%1 ended by signal %2 (%3)").arg(name).arg(signal).arg(QString::fromLocal8Bit(strsignal(signal)));
    } else {
        how = QStringLiteral("%1 ended with exit code %2").arg(name).arg(process.exitCode());
    }
    const QString last = tail(process);
    return last.isEmpty() ? how + QStringLiteral(" (no output)") : how + QStringLiteral(": ") + last;
}

} // namespace ChildOutput
