// noterecycler.plugin on the bill-to-bill simulator, outside CTest, with the
// simulator pacing the bytes of both directions at 9600 baud (its own as it
// sends them, the host's as they come in):
// - the poll turn against the 200 ms pause plus the line time of a poll and
//   its reply (goal: within 1.2x);
// - the time from the unit's DISPENSED to the next pack on the line, against
//   the line time of the exchanges between them (the booking's status read).
//
// The long soak is the test's own: TARVIK_SOAK_ROUNDS=2000 ctest -R tst_noterecycler.
#include "recyclerrig.h"

#include "../common/benchreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

QTextStream out(stdout);
BenchReport g_report("bench_noterecycler");

// One byte at 9600 baud, 8N1.
const double kByteMs = 10.0 * 1000.0 / 9600.0;

QList<qint64> framesAt(const CcnetB2bSimulator& sim, quint8 code)
{
    const QList<QByteArray> frames = sim.hostFrames();
    const QList<qint64> times = sim.hostFrameTimesUs();
    QList<qint64> out;
    for (int i = 0; i < frames.size() && i < times.size(); ++i)
        if (quint8(frames.at(i).at(3)) == code)
            out << times.at(i);
    return out;
}

int pollTurn()
{
    RecyclerRig rig(2, 1.0);
    rig.sim.setPacing(true);
    rig.sim.setCassette(1, 4, 10);
    rig.sim.setCassette(2, 5, 10);
    if (!rig.bringUp())
        return 1;
    QThread::msleep(1000);
    const int from = framesAt(rig.sim, 0x33).size();
    QThread::msleep(5000);
    const QList<qint64> polls = framesAt(rig.sim, 0x33).mid(from);
    if (polls.size() < 2)
        return 1;
    const double turnMs = double(polls.last() - polls.first()) / 1000.0 / (polls.size() - 1);
    // POLL 6 bytes and its reply 6; the host's ACK (6) goes out while its
    // pause runs, as on a real line.
    const double goalMs = 200.0 + 12 * kByteMs;
    out << QString("poll turn: %1 ms; 200 ms plus one exchange's line time %2 ms; ratio %3 (goal <= 1.2)\n")
               .arg(turnMs, 0, 'f', 1).arg(goalMs, 0, 'f', 1).arg(turnMs / goalMs, 0, 'f', 3);
    out.flush();
    g_report.goal("poll turn", turnMs / goalMs, 1.2);
    rig.shutdown();
    return turnMs / goalMs <= 1.2 ? 0 : 2;
}

int nextPack()
{
    RecyclerRig rig(2, 1.0);
    rig.sim.setPacing(true);
    rig.sim.setCassette(1, 4, 100);
    rig.sim.setCassette(2, 5, 10);
    if (!rig.bringUp())
        return 1;
    rig.disp()->setPackForDispenseSize(20);
    int count = 0, other = 0;
    rig.disp()->dispense(1, 100, count, other, false);
    if (!RecyclerRig::waitFor([&] { return rig.completes.size() == 1; }, 120000))
        return 1;
    const QList<qint64> events = rig.sim.dispensedTimesUs();
    const QList<qint64> packs = framesAt(rig.sim, 0x3C);
    QList<double> gaps;
    for (qint64 e : events) {
        auto next = std::upper_bound(packs.begin(), packs.end(), e);
        if (next != packs.end())
            gaps << double(*next - e) / 1000.0;
    }
    if (gaps.isEmpty())
        return 1;
    std::sort(gaps.begin(), gaps.end());
    // DISPENSED 6 bytes and its ACK 6; cassette status 6 and its reply of
    // 2 x 3 data bytes (12) and the ACK 6; the DISPENSE frame 8.
    const double lineMs = (6 + 6 + 6 + 12 + 6 + 8) * kByteMs;
    out << QString("DISPENSED to next pack: median %1 ms, max %2 ms over %3 packs; line time %4 ms; ratio %5\n")
               .arg(gaps.at(gaps.size() / 2), 0, 'f', 1).arg(gaps.last(), 0, 'f', 1).arg(gaps.size())
               .arg(lineMs, 0, 'f', 1).arg(gaps.at(gaps.size() / 2) / lineMs, 0, 'f', 2);
    out.flush();
    g_report.note(qPrintable(QString("DISPENSED to next pack median %1 ms, %2x the line time")
                                 .arg(gaps.at(gaps.size() / 2), 0, 'f', 1)
                                 .arg(gaps.at(gaps.size() / 2) / lineMs, 0, 'f', 2)));
    rig.shutdown();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("TARVIK_PLUGINS"))
        qputenv("TARVIK_PLUGINS", QDir(app.applicationDirPath()).filePath("../bin/plugins").toLocal8Bit());
    int rc = pollTurn();
    rc |= nextPack();
    out.flush();
    g_report.finish();
    return rc;
}
