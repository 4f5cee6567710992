// The idle attract screen's CPU on a display without a GPU (an Xvfb of its
// own, whose OpenGL is Mesa's llvmpipe), at 1280x1024 and at 1024x768: the
// scene host shows the scene full screen with the backend the plug-in chooses, then with Qt Quick's software
// backend forced (QT_QUICK_BACKEND=software), each in a process of its own,
// and measures the process's CPU time (every thread's) over wall time.
// Goals: the choice within 1.5x of the software backend, under half a core.
//
//   bench_circleidle [seconds] [--opengl]
//
// --opengl adds, for comparison, the scene on OpenGL (another's Qt Quick
// window shown first fixes the process's backend), with Mesa's threads and
// with one (LP_NUM_THREADS=1): several cores for a while.
#include <support/xvfbdisplay.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "../common/benchreport.h"

namespace {
// CPU seconds the process has spent so far, from /proc.
double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command (which may hold spaces): state is the 3rd,
    // utime and stime the 14th and 15th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / sysconf(_SC_CLK_TCK);
}

struct Idle
{
    QString backend;
    QString renderer;
    double cores = -1;     // the scene's process
    double server = -1;    // the X server meanwhile
};

// One scene host run; cores stays -1 when it failed.
Idle measure(const XvfbDisplay& display, int seconds, const QStringList& extra, const QStringList& env)
{
    Idle idle;
    QProcessEnvironment e = display.environment();
    e.remove(QStringLiteral("QT_QUICK_BACKEND"));
    for (const QString& pair : env)
        e.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QProcess host;
    host.setProcessEnvironment(e);
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(CIRCLE_SCENE_HOST), QStringList{QStringLiteral("--idle"), QString::number(seconds)} + extra);
    const QDeadlineTimer deadline(seconds * 1000 + 120000);
    double serverBefore = 0;
    QElapsedTimer wall;
    while (host.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (!host.canReadLine() && !host.waitForReadyRead(1000))
            continue;
        while (host.canReadLine()) {
            const QString line = QString::fromLocal8Bit(host.readLine()).trimmed();
            const QString key = line.section(' ', 0, 0), value = line.section(' ', 1);
            if (key == QLatin1String("backend")) {
                idle.backend = value;
            } else if (key == QLatin1String("renderer")) {
                idle.renderer = value;
            } else if (key == QLatin1String("measuring")) {
                serverBefore = processCpuSeconds(display.processId());
                wall.start();
            } else if (key == QLatin1String("cpu")) {
                idle.server = (processCpuSeconds(display.processId()) - serverBefore) / (wall.nsecsElapsed() / 1e9);
                idle.cores = value.toDouble();
            }
        }
    }
    if (!host.waitForFinished(30000))
        host.kill();
    return idle;
}

void print(const char* what, const Idle& idle)
{
    std::printf("  %-32s %.3f cores (X server %.3f), backend %s, OpenGL renderer %s\n", what, idle.cores, idle.server,
                qPrintable(idle.backend), qPrintable(idle.renderer));
}
}

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int seconds = args.size() > 1 && args.at(1).toInt() > 0 ? args.at(1).toInt() : 10;
    BenchReport report("bench_circleidle");
    if (!XvfbDisplay::available()) {
        std::printf("Xvfb missing\n");
        return 1;
    }
    bool ran = true;
    // The scene's own size, and a smaller screen it is scaled down to.
    for (const QSize& size : {QSize(1280, 1024), QSize(1024, 768)}) {
        XvfbDisplay display;
        if (!display.start(size)) {
            std::printf("Xvfb did not start\n");
            return 1;
        }
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        std::printf("idle attract screen at %s on Xvfb %s, %d s each after settling:\n", at.c_str(),
                    qPrintable(display.name()), seconds);
        const Idle chosen = measure(display, seconds, {}, {});
        print("the plug-in's choice", chosen);
        const Idle software = measure(display, seconds, {}, {QStringLiteral("QT_QUICK_BACKEND=software")});
        print("software backend forced", software);
        if (args.contains(QStringLiteral("--opengl"))) {
            print("OpenGL", measure(display, seconds, {QStringLiteral("--quick-first")}, {}));
            print("OpenGL, LP_NUM_THREADS=1",
                  measure(display, seconds, {QStringLiteral("--quick-first")}, {QStringLiteral("LP_NUM_THREADS=1")}));
        }
        if (chosen.cores < 0 || software.cores <= 0) {
            ran = false;
            continue;
        }
        report.goal(at + " idle CPU against the software backend", chosen.cores / software.cores, 1.5);
        report.goal(at + " idle CPU", chosen.cores, 0.5, "cores");
    }
    report.check("scene host ran", ran);
    return report.finish();
}
