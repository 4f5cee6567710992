// Keep-alive intervals of the first-version watchdog board on the board
// simulator, at the real timings, alone and with a modem power cycle asked
// for from another thread every second.
//
//   bench_watchdog [seconds per run, default 30]
//
// Goal: p99 within the cadence (300 ms pause and one exchange) plus one
// more exchange.
#include <simulators/watchdogboardsimulator.h>

#include <devices/abstractwd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPluginLoader>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "../common/benchreport.h"

namespace {

// Times are in milliseconds. count is the number of intervals between keep-alives, one less than
// the frames seen, and everything stays zero when the plug-in gives no Abstractwd.
struct Figures {
    double p50 = 0, p99 = 0, exchange = 0;
    int count = 0;
};

Figures run(int seconds, bool clearing)
{
    WatchdogBoardSimulator sim;
    QPluginLoader loader(QDir(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"))).filePath("guardone.plugin.so"));
    Abstractwd* wd = qobject_cast<Abstractwd*>(loader.instance());
    Figures f;
    // The zero count returned here makes the condition of the "keep-alives seen" check in main
    // false.
    if (!wd)
        return f;
    wd->setConfiguredPort(sim.portName());
    wd->startDevice();
    // One exchange alone, as the yardstick.
    QElapsedTimer t;
    t.start();
    wd->getVersion();
    f.exchange = t.elapsed();
    sim.clear();
    wd->start();
    std::atomic<bool> stop{false};
    std::thread other([&] {
        // The sleep comes first, so the first clearGSM falls about a second into the run. stop is
        // read again after it, so a run that ended meanwhile gets no further call. Without
        // clearing the thread ends at once.
        while (clearing && !stop) {
            QThread::msleep(1000);
            if (!stop)
                wd->clearGSM();
        }
    });
    QThread::sleep(ulong(seconds));
    stop = true;
    // The thread calls through wd, so it has to be gone before wd is deleted; the wait can take up
    // to a second.
    other.join();
    delete wd;
    std::vector<double> gaps;
    qint64 last = -1;
    for (const WatchdogBoardSimulator::Frame& frame : sim.frames()) {
        // Other commands are skipped without touching last, so a gap reaches from one 0x05 frame
        // to the next whatever was sent between them.
        if (frame.command != 0x05)
            continue;
        if (last >= 0)
            gaps.push_back(double(frame.atMs - last));
        last = frame.atMs;
    }
    std::sort(gaps.begin(), gaps.end());
    f.count = int(gaps.size());
    if (!gaps.empty()) {
        f.p50 = gaps[gaps.size() / 2];
        // With 250 gaps the index is 247, the third largest; with 50 it is 49, the largest.
        f.p99 = gaps[std::min(gaps.size() - 1, size_t(gaps.size() * 0.99))];
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    const Figures alone = run(seconds, false);
    // An exchange of 40 ms gives a cadence of 340 ms and a goal of 380 ms; the busy run is held to
    // the same limit.
    const double cadence = 300 + alone.exchange;
    std::printf("one exchange %.0f ms, cadence %.0f ms, goal p99 <= %.0f ms\n", alone.exchange, cadence,
                cadence + alone.exchange);
    std::printf("keep-alive alone:           p50 %.0f ms, p99 %.0f ms (%d intervals)\n", alone.p50, alone.p99,
                alone.count);
    const Figures busy = run(seconds, true);
    std::printf("with clearGSM every second: p50 %.0f ms, p99 %.0f ms (%d intervals)\n", busy.p50, busy.p99,
                busy.count);
    BenchReport report("bench_watchdog");
    report.check("keep-alives seen", alone.count > 0 && busy.count > 0,
                 std::to_string(alone.count) + " and " + std::to_string(busy.count) + " intervals");
    report.goal("p99 alone", alone.p99, cadence + alone.exchange, "ms");
    report.goal("p99 with clearGSM", busy.p99, cadence + alone.exchange, "ms");
    report.finish();
    return 0;
}
