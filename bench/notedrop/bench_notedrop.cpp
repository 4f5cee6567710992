// The notedrop plug-in on the LCDM simulator, outside CTest.
//
// Without arguments, with the simulator pacing the bytes of both directions
// at 9600 baud (its own as it sends them, the host's as they come in):
// - status polls per second against one exchange's line time plus the
//   25 ms pause (goal: within 1.2x);
// - a 100-note dispense against the line time of its exchanges;
// - the time a dispenser that falls silent takes to show "Power off"
//   (goal: three ACK waits, within 1.1x).
//
// With --soak N: N dispenses by count and by sum with faults on a third of
// the frames; the notes booked must equal those that left the simulator.
#include "dispenserrig.h"

#include "../common/benchreport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

namespace {

QTextStream out(stdout);
BenchReport g_report("bench_notedrop");

// One byte at 9600 baud, 8N1.
const double kByteMs = 10.0 * 1000.0 / 9600.0;

int framesOf(const LcdmSimulator& sim, char code)
{
    int n = 0;
    for (const QByteArray& f : sim.hostFrames())
        n += f.at(3) == code;
    return n;
}

int polls()
{
    DispenserRig rig('T', 1.0);
    rig.sim.setPacing(true);
    if (!rig.bringUp(50, 50))
        return 1;
    QThread::msleep(300);
    const int before = framesOf(rig.sim, 'F');
    QElapsedTimer t;
    t.start();
    QThread::msleep(3000);
    const int count = framesOf(rig.sim, 'F') - before;
    const double perSecond = count * 1000.0 / t.elapsed();
    // Host frame 6, ACK 1, reply 10, host ACK 1.
    const double exchangeMs = 18 * kByteMs + 25.0;
    const double goal = 1000.0 / exchangeMs;
    out << QString("status polls: %1/s; line time plus pause gives %2/s; ratio %3 (goal <= 1.2)\n")
               .arg(perSecond, 0, 'f', 1)
               .arg(goal, 0, 'f', 1)
               .arg(goal / perSecond, 0, 'f', 2);
    out.flush();
    g_report.goal("status polls", goal / perSecond, 1.2);
    return 0;
}

int hundredNotes()
{
    DispenserRig rig('T', 1.0);
    rig.sim.setPacing(true);
    if (!rig.bringUp(200, 50))
        return 1;
    QElapsedTimer t;
    t.start();
    int dispensed = 0, rejected = 0;
    const bool ok = rig.disp()->dispense(1, 100, dispensed, rejected, false);
    const qint64 ms = t.elapsed();
    // Five packs: frame 11, ACK 1, reply 21, host ACK 1.
    const double lineMs = 5 * 34 * kByteMs;
    out << QString("100-note dispense: %1 ms (%2, %3 notes); the simulator's line time %4 ms\n")
               .arg(ms)
               .arg(ok ? "answered" : "failed")
               .arg(dispensed)
               .arg(lineMs, 0, 'f', 0);
    out.flush();
    g_report.note(qPrintable(QString("100-note dispense %1 ms, %2x the line time%3")
                                 .arg(ms)
                                 .arg(ms / lineMs, 0, 'f', 2)
                                 .arg(ok && dispensed == 100 ? "" : ", FAILED")));
    return 0;
}

int silence()
{
    DispenserRig rig('T', 1.0);
    if (!rig.bringUp(50, 50))
        return 1;
    QThread::msleep(200);
    rig.sim.setSilent(true);
    QElapsedTimer t;
    t.start();
    DispenserRig::waitFor([&] { return rig.disp()->getState() == 3; }, 30000);
    const qint64 ms = t.elapsed();
    out << QString("silent dispenser shows Power off after %1 ms; three ACK waits are 9000 ms; ratio %2 (goal <= 1.1)\n")
               .arg(ms)
               .arg(ms / 9000.0, 0, 'f', 2);
    out.flush();
    g_report.goal("Power off after silence", ms / 9000.0, 1.1);
    return 0;
}

int soak(int count)
{
    DispenserRig rig('T', 0.05);
    if (!rig.bringUp(99, 99))
        return 1;
    auto refill = [&] {
        rig.sim.setNotes(0, 99);
        rig.sim.setNotes(1, 99);
        rig.cassette(DispenserRig::kUpperId)->init(DispenserRig::kUpperId, "Upper",
            BanknoteCountList(Banknote(Banknote::Note, 1000, 643), 99));
        rig.cassette(DispenserRig::kLowerId)->init(DispenserRig::kLowerId, "Lower",
            BanknoteCountList(Banknote(Banknote::Note, 500, 643), 99));
    };
    rig.sim.setRandomFaults(33, 11);
    for (int i = 0; i < count; ++i) {
        if (rig.sim.notes(0) < 25 || rig.sim.notes(1) < 25) {
            rig.sim.setRandomFaults(0, 0);
            QThread::msleep(50);
            refill();
            rig.sim.setRandomFaults(33, quint32(i));
        }
        if (rig.disp()->getState() != 0)
            rig.disp()->initDispenser();
        if (i % 2) {
            int a = 0, b = 0;
            rig.disp()->dispense(1 + (i / 2) % 2, 1 + i % 13, a, b, false);
        } else {
            double s = 0;
            rig.disp()->dispense(643, 500.0 * (1 + i % 9), s, false);
        }
        QCoreApplication::processEvents();
    }
    rig.sim.setRandomFaults(0, 0);
    int booked = 0;
    for (const auto& d : rig.dispensedNotes)
        booked += d.second;
    const int left = rig.sim.notesOut(0) + rig.sim.notesOut(1);
    g_report.check("soak", booked == left && rig.matchesSimulator(),
                   qPrintable(QString("%1 booked, %2 left").arg(booked).arg(left)));
    out << QString("soak: %1 dispenses, %2 packs, %3 notes booked, %4 left the simulator, %5 NAKs from the host: %6\n")
               .arg(count)
               .arg(rig.sim.packsPaid())
               .arg(booked)
               .arg(left)
               .arg(rig.sim.naksReceived())
               .arg(booked == left && rig.matchesSimulator() ? "OK" : "MISMATCH");
    out.flush();
    g_report.finish();
    return booked == left ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2 && args.at(1) == "--soak")
        return soak(args.at(2).toInt());
    int rc = polls();
    rc |= hundredNotes();
    rc |= silence();
    out.flush();
    g_report.finish();
    return rc;
}
