// The acceptor plug-ins on their simulators, outside CTest.
//
// Without arguments: how long a kiosk command call (billStack, coinEnable)
// takes while the device thread sits in an exchange the device never
// answers, against a bare lock-and-store on a mutex; the goal is 5 ms at
// most for the slowest call. Then cleanupDevice() during the stall: the
// device thread ends within a second (the kiosk's stop and restart wait for
// it); a thread still running after 10 s fails the run.
//
// With --soak N [member...]: N notes or coins per member through the
// simulator with faults on a tenth of its replies; the plug-in's credits
// must match what the simulator took in, in count and value.
#include "acceptorrig.h"

#include "../common/benchreport.h"

#include <simulators/ccnetsimulator.h>
#include <simulators/cctalksimulator.h>
#include <simulators/ebdssimulator.h>
#include <simulators/id003simulator.h>
#include <simulators/nightjarsimulator.h>
#include <simulators/ortolansimulator.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

QTextStream out(stdout);

using Fault = AcceptorSimulator::Fault;
const QList<Fault> kChecked = {AcceptorSimulator::Corrupt, AcceptorSimulator::Noise, AcceptorSimulator::Short,
                               AcceptorSimulator::Drop, AcceptorSimulator::Duplicate, AcceptorSimulator::Late};
const QList<Fault> kUnchecked = {AcceptorSimulator::Short, AcceptorSimulator::Drop, AcceptorSimulator::Duplicate,
                                 AcceptorSimulator::Late};

struct Figures
{
    double meanUs = 0;
    double p99Us = 0;
    double maxUs = 0;
};

Figures measure(int calls, const std::function<void()>& call)
{
    std::vector<qint64> ns;
    ns.reserve(size_t(calls));
    QElapsedTimer t;
    for (int i = 0; i < calls; ++i) {
        t.start();
        call();
        ns.push_back(t.nsecsElapsed());
        if (i % 100 == 0)
            QThread::usleep(200); // let the device thread take the lock now and then
    }
    std::sort(ns.begin(), ns.end());
    Figures f;
    double sum = 0;
    for (qint64 v : ns)
        sum += double(v);
    f.meanUs = sum / double(ns.size()) / 1000.0;
    f.p99Us = double(ns[size_t(double(ns.size()) * 0.99)]) / 1000.0;
    f.maxUs = double(ns.back()) / 1000.0;
    return f;
}

BenchReport g_report("bench_acceptors");

void print(const QString& what, const Figures& f)
{
    out << qSetFieldWidth(34) << left << what << qSetFieldWidth(0)
        << QStringLiteral("mean %1 us  p99 %2 us  max %3 us\n").arg(f.meanUs, 0, 'f', 2).arg(f.p99Us, 0, 'f', 2).arg(f.maxUs, 0, 'f', 1);
    out.flush();
}

template <typename Sim>
bool stalled(const QString& plugin, Sim& sim, const std::function<void(AcceptorRig&)>& call)
{
    sim.start();
    AcceptorRig rig(plugin, 1.0);
    if (!rig.isLoaded() || !rig.start(sim.portName()))
        return false;
    rig.device()->initDevice();
    QThread::msleep(1500);
    sim.setSilent(true); // every exchange now waits its whole time-out
    QThread::msleep(300);
    const Figures f = measure(20000, [&] { call(rig); });
    print(plugin + QStringLiteral(" command, device stalled"), f);
    g_report.goal(qPrintable(plugin + QStringLiteral(" slowest call")), f.maxUs / 1000.0, 5, "ms");
    // The stop while the exchange still gets no reply.
    QElapsedTimer stopping;
    stopping.start();
    const bool ended = rig.shutdown(10000);
    const qint64 ms = stopping.elapsed();
    sim.setSilent(false);
    out << qSetFieldWidth(34) << left << plugin + QStringLiteral(" stop, device stalled") << qSetFieldWidth(0)
        << (ended ? QStringLiteral("thread ended after %1 ms\n").arg(ms) : QStringLiteral("thread still running after %1 ms\n").arg(ms));
    out.flush();
    g_report.goal(qPrintable(plugin + QStringLiteral(" stop")), ended ? double(ms) : 1e9, 1000, "ms");
    return ended;
}

int latency()
{
    QMutex bare;
    int word = 0;
    print(QStringLiteral("bare lock and store"), measure(20000, [&] {
        QMutexLocker lock(&bare);
        word = word == 4 ? 5 : 4;
    }));
    Id003Simulator id003;
    EbdsSimulator ebds;
    OrtolanSimulator ortolan;
    CcTalkSimulator cctalk;
    NightjarSimulator nightjar;
    CcnetSimulator ccnet;
    bool ok = stalled(QStringLiteral("validex"), id003, [](AcceptorRig& r) { r.validator()->billStack(); });
    ok = stalled(QStringLiteral("vexo"), ebds, [](AcceptorRig& r) { r.validator()->billReturn(); }) && ok;
    ok = stalled(QStringLiteral("ortolan"), ortolan, [](AcceptorRig& r) { r.validator()->billStack(); }) && ok;
    ok = stalled(QStringLiteral("coinbus"), cctalk, [](AcceptorRig& r) { r.coins()->coinEnable(); }) && ok;
    ok = stalled(QStringLiteral("nightjar"), nightjar, [](AcceptorRig& r) { r.coins()->coinDisable(); }) && ok;
    ok = stalled(QStringLiteral("billnet"), ccnet, [](AcceptorRig& r) { r.validator()->billStack(); }) && ok;
    g_report.finish();
    return ok ? 0 : 1;
}

bool report(const QString& member, const AcceptorRig& rig, const QList<double>& taken, int n, qint64 ms, int faults)
{
    QList<double> got = rig.stacked;
    QList<double> want = taken;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    double sum = 0;
    for (double v : want)
        sum += v;
    const bool ok = got == want;
    g_report.check(qPrintable(member + QStringLiteral(" credits match")), ok,
                   qPrintable(QStringLiteral("%1 of %2").arg(got.size()).arg(want.size())));
    out << QStringLiteral("%1: %2 in, %3 taken by the device (%4), %5 credited, %6 faulty replies, %7 s: %8\n")
               .arg(member).arg(n).arg(want.size()).arg(sum).arg(got.size()).arg(faults).arg(ms / 1000.0, 0, 'f', 1)
               .arg(ok ? QStringLiteral("match") : QStringLiteral("MISMATCH"));
    out.flush();
    return ok;
}

template <typename Sim>
bool soakNotes(const QString& member, Sim& sim, int n, const std::function<void(Sim&, int)>& insert,
               const std::function<bool(Sim&)>& idle, const QList<Fault>& faults)
{
    sim.start();
    AcceptorRig rig(member, 0.05);
    rig.returnNominals({50});
    if (!rig.start(sim.portName()))
        return false;
    rig.validator()->billCurrency(643);
    rig.validator()->enableNominal({10, 50, 100, 500, 1000, 5000});
    rig.device()->initDevice();
    AcceptorRig::waitFor([&] { return rig.inits > 0; });
    rig.validator()->billEnable();
    AcceptorRig::waitFor([&] { return idle(sim); });
    sim.setRandomFaults(10, faults, 2024u);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i) {
        insert(sim, i);
        if (!AcceptorRig::waitFor([&] { return sim.stackedLog().size() + sim.returnedLog().size() == i + 1; }, 30000)) {
            out << QStringLiteral("%1: note %2 stuck; device moments %3; plug-in log:\n  %4\n")
                       .arg(member).arg(i).arg(sim.moments().mid(sim.moments().size() - 6).join(' '))
                       .arg((rig.logs.filter(QStringLiteral("vanished")) + rig.logs.mid(rig.logs.size() - 4)).join(QStringLiteral("\n  ")));
            out.flush();
            break;
        }
    }
    sim.setRandomFaults(0, {}, 0);
    AcceptorRig::waitFor([&] { return idle(sim); });
    AcceptorRig::waitFor([&] { return rig.stacked.size() >= sim.stackedLog().size(); }, 3000);
    const bool ok = report(member, rig, sim.stackedLog(), n, timer.elapsed(), sim.faultCount());
    return rig.shutdown() && ok;
}

bool soakCoinbus(int n)
{
    CcTalkSimulator sim;
    sim.setEcho(true);
    sim.start();
    AcceptorRig rig(QStringLiteral("coinbus"), 0.05);
    if (!rig.start(sim.portName()))
        return false;
    rig.coins()->coinCurrency(643);
    rig.coins()->enableNominal({0.1, 0.5, 1, 2, 5, 10});
    rig.device()->initDevice();
    rig.coins()->coinEnable();
    AcceptorRig::waitFor([&] { return sim.inhibitMask() == 0x3F; }, 20000);
    sim.setRandomFaults(10, kChecked, 2024u);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i) {
        sim.insertCoin(1 + i % 6);
        if (i % 3 == 2)
            AcceptorRig::waitFor([&] { return sim.coinsWaiting() == 0; }, 30000);
    }
    AcceptorRig::waitFor([&] { return sim.coinsWaiting() == 0; }, 30000);
    sim.setRandomFaults(0, {}, 0);
    AcceptorRig::waitFor([&] { return rig.stacked.size() >= sim.stackedLog().size(); }, 3000);
    const bool ok = report(QStringLiteral("coinbus"), rig, sim.stackedLog(), n, timer.elapsed(), sim.faultCount());
    return rig.shutdown() && ok;
}

bool soakNightjar(int n)
{
    NightjarSimulator sim;
    sim.start();
    AcceptorRig rig(QStringLiteral("nightjar"), 0.05);
    if (!rig.start(sim.portName()))
        return false;
    rig.coins()->coinCurrency(643);
    rig.device()->initDevice();
    QThread::msleep(200);
    rig.coins()->coinEnable();
    AcceptorRig::waitFor([&] { return rig.logs.contains(QStringLiteral("CoinAcceptor enable")); });
    sim.setRandomFaults(10, kUnchecked, 2024u);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i) {
        sim.insertCoin(i % 6);
        AcceptorRig::waitFor([] { return false; }, 10);
        if (i % 120 == 119) {
            // A new payment enables the acceptor again, which zeroes its
            // one-byte counters long before they could wrap; the kiosk does
            // so while no coin is on its way.
            AcceptorRig::waitFor([&] { return rig.stacked.size() >= sim.stackedLog().size(); }, 5000);
            const int enables = rig.logs.count(QStringLiteral("CoinAcceptor enable"));
            rig.coins()->coinEnable();
            AcceptorRig::waitFor([&] { return rig.logs.count(QStringLiteral("CoinAcceptor enable")) > enables; }, 5000);
        }
    }
    sim.setRandomFaults(0, {}, 0);
    AcceptorRig::waitFor([&] { return rig.stacked.size() >= sim.stackedLog().size(); }, 5000);
    const bool ok = report(QStringLiteral("nightjar"), rig, sim.stackedLog(), n, timer.elapsed(), sim.faultCount());
    return rig.shutdown() && ok;
}

int soak(int n, QStringList members)
{
    if (members.isEmpty())
        members = QStringList({"validex", "vexo", "ortolan", "coinbus", "nightjar", "billnet"});
    const quint8 id003Codes[] = {0x63, 0x64, 0x65, 0x66, 0x67, 0x68};
    bool ok = true;
    for (const QString& m : members) {
        if (m == "validex") {
            Id003Simulator sim;
            sim.setLateMs(90);
            ok = soakNotes<Id003Simulator>(m, sim, n, [&](Id003Simulator& s, int i) { s.insertNote(id003Codes[i % 6]); },
                                           [](Id003Simulator& s) { return s.currentStatus() == 0x11; }, kChecked) && ok;
        } else if (m == "vexo") {
            EbdsSimulator sim;
            sim.setLateMs(150);
            ok = soakNotes<EbdsSimulator>(m, sim, n, [](EbdsSimulator& s, int i) { s.insertNote(1 + i % 6); },
                                          [](EbdsSimulator& s) { return s.idling(); }, kChecked) && ok;
        } else if (m == "ortolan") {
            OrtolanSimulator sim;
            sim.setLateMs(100);
            ok = soakNotes<OrtolanSimulator>(m, sim, n, [](OrtolanSimulator& s, int i) { s.insertNote(quint8(0x40 + i % 6)); },
                                             [](OrtolanSimulator& s) { return s.enabled() && s.idling(); }, kUnchecked) && ok;
        } else if (m == "billnet") {
            CcnetSimulator sim;
            sim.setLateMs(250);
            ok = soakNotes<CcnetSimulator>(m, sim, n, [](CcnetSimulator& s, int i) { s.insertBill(2 + i % 6); },
                                           [](CcnetSimulator& s) { return s.currentStatus() == 0x14; }, kChecked) && ok;
        } else if (m == "coinbus") {
            ok = soakCoinbus(n) && ok;
        } else if (m == "nightjar") {
            ok = soakNightjar(n) && ok;
        }
    }
    g_report.finish();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/plugins")).toLocal8Bit());
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--soak"))
        return soak(qMax(1, args.value(1).toInt()), args.mid(2));
    return latency();
}
