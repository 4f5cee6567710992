// The device detector's port scan: 8 silent pseudo-terminals and every
// installed device plug-in, kind by kind, a line per kind as it is measured.
// Each kind's scan is set against the sum of its single tryConnect() times
// divided by the pool's threads (at most one per port), with the default
// pool and with 2 threads; goal: within 1.5x with the default pool. A single
// try is never split, so no scan beats the kind's longest try either: the
// "bound" columns set the scan against the larger of the two. Then the
// scanners' latency from the simulator's write to scannedString(), with
// codes sent at every moment of the read loop.
//
// Run: TARVIK_PLUGINS=build/bin/plugins build/bench/bench_portprobe
#include <devicescanner.h>
#include <devicetypedetector.h>

#include <simulators/heronsimulator.h>
#include <simulators/ploversimulator.h>
#include <support/ptypair.h>
#include <support/tempapproot.h>

#include <devices/abstractbarscanner.h>
#include <moduleloader/moduleloader.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>

#include "../common/benchreport.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QList<AbstractDevice*> load(int kind, QStringList* files)
{
    QList<AbstractDevice*> devices;
    for (const PluginInfo& info : ModuleLoader::instance()->getPluginsInfoByType(DeviceTypeDetector::pluginTypeFor(kind))) {
        if (info.noProbe || info.options.contains("force", Qt::CaseInsensitive))
            continue;
        ModuleLoader* l = ModuleLoader::instance();
        if (auto* d = qobject_cast<AbstractDevice*>(l->rootObject(l->loadPluginFile(info.fullFileName())))) {
            devices << d;
            *files << info.fullFileName();
        }
    }
    return devices;
}

qint64 scan(const QList<AbstractDevice*>& devices, const QStringList& ports, QThreadPool* threads)
{
    DeviceScanner scanner;
    scanner.setThreadPool(threads);
    QEventLoop loop;
    QObject::connect(&scanner, &DeviceScanner::scanFinished, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    scanner.startScan(devices, ports, DeviceTypeDetector::kTickLimit);
    if (scanner.isScanning())
        loop.exec();
    return t.elapsed();
}

template <class Sim>
void latency(const char* plugin, Sim& sim, const QByteArray& code, bool isItYou)
{
    ModuleLoader* l = ModuleLoader::instance();
    const QString file = QStringLiteral("%1.plugin.dll").arg(plugin);
    auto* s = qobject_cast<AbstractBarScanner*>(l->rootObject(l->loadPluginFile(file)));
    if (!s) {
        std::printf("%s: not loaded\n", plugin);
        return;
    }
    s->setConfiguredPort(sim.portName());
    s->startDevice();
    if (isItYou)
        s->IsItYou();
    s->initDevice();
    s->enable();
    QThread::msleep(300);
    QList<qint64> times;
    for (int i = 0; i < 40; ++i) {
        QEventLoop loop;
        QElapsedTimer t;
        auto c = QObject::connect(s, &AbstractBarScanner::scannedString, &loop, [&] { loop.quit(); }, Qt::QueuedConnection);
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        t.start();
        sim.send(code);
        loop.exec();
        times << t.elapsed();
        QObject::disconnect(c);
        // Over the idle loop's whole round (500 ms read, 500 ms probe, 100 ms
        // pause) and past it.
        QThread::msleep((i * 97) % 1300);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-8s latency ms: median %lld, 90%% %lld, max %lld\n", plugin, times.at(times.size() / 2),
                times.at(times.size() * 9 / 10), times.last());
    l->unloadPlugin(file);
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QApplication app(argc, argv);
    TempAppRoot root;
    root.storeDefaultSettings();
    std::vector<std::unique_ptr<PtyPair>> ptys;
    QStringList ports;
    for (int i = 0; i < 8; ++i) {
        ptys.emplace_back(new PtyPair);
        ports << ptys.back()->slavePath();
    }
    QThreadPool two;
    two.setMaxThreadCount(2);
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    std::printf("8 silent ports; pool of %d threads and of 2\n", threads);
    std::printf("%-15s %7s %8s %8s %8s %6s %6s %8s %6s %6s\n", "kind", "plugins", "sum ms", "try ms", "scan ms",
                "ratio", "bound", "2thr ms", "ratio", "bound");
    BenchReport report("bench_portprobe");
    const QList<int> plan{1, 4, 2, 5, 7, 6, 0};
    qint64 sumAll = 0, scanAll = 0, scanAll2 = 0;
    double boundAll = 0, boundAll2 = 0;
    for (int kind : plan) {
        QStringList files;
        const QList<AbstractDevice*> devices = load(kind, &files);
        qint64 sum = 0, slowest = 0;
        for (AbstractDevice* d : devices) {
            for (const QString& p : ports) {
                QElapsedTimer t;
                t.start();
                d->tryConnect(p);
                const qint64 one = t.elapsed();
                d->stopDevice();
                sum += one;
                slowest = qMax(slowest, one);
            }
        }
        const qint64 s1 = scan(devices, ports, QThreadPool::globalInstance());
        const qint64 s2 = scan(devices, ports, &two);
        const double ideal1 = double(sum) / qMin(threads, ports.size());
        const double ideal2 = double(sum) / 2;
        const double bound1 = qMax(ideal1, double(slowest));
        const double bound2 = qMax(ideal2, double(slowest));
        auto ratio = [](qint64 scan, double ideal) { return ideal > 0 ? scan / ideal : 0.0; };
        std::printf("%-15s %7d %8lld %8lld %8lld %6.2f %6.2f %8lld %6.2f %6.2f\n",
                    qPrintable(DeviceTypeDetector::typeTitle(kind)), int(devices.size()), sum, slowest, s1,
                    ratio(s1, ideal1), ratio(s1, bound1), s2, ratio(s2, ideal2), ratio(s2, bound2));
        if (!devices.isEmpty())
            report.goal(qPrintable(DeviceTypeDetector::typeTitle(kind)), ratio(s1, ideal1), 1.5);
        sumAll += sum;
        scanAll += s1;
        scanAll2 += s2;
        boundAll += bound1;
        boundAll2 += bound2;
        for (const QString& f : files)
            ModuleLoader::instance()->unloadPlugin(f);
    }
    std::printf("%-15s %7s %8lld %8s %8lld %6.2f %6.2f %8lld %6.2f %6.2f\n", "whole search", "", sumAll, "", scanAll,
                scanAll / (double(sumAll) / qMin(threads, ports.size())), scanAll / boundAll, scanAll2,
                scanAll2 / (double(sumAll) / 2), scanAll2 / boundAll2);

    HeronSimulator heron;
    latency("heron", heron, "4607001234567\r\n", true);
    PloverSimulator plover;
    latency("plover", plover, "4607001234567\r\n", false);
    report.finish();
    return 0;
}
