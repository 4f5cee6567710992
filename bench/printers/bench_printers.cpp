// Times the three state getters and a 40-line printString of every character
// printer on its simulator, against a bare write and read of the same bytes
// over the same pseudo-terminal pair. The difference should be the drains
// the printers make before their commands, nothing else: goal, the time
// over bare and drains within 10 % of the bare time or 5 ms.
//
// Run from the build tree: build/bench/bench_printers [rounds]
#include <simulators/escpossimulator.h>

#include <devices/abstractportcontroller.h>
#include <devices/prndevice.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPluginLoader>
#include <QTextStream>

#include "../common/benchreport.h"

#include <functional>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

struct Member {
    const char* plugin;
    EscPosSimulator::Dialect dialect;
    QByteArray stateQuery, paperQuery, errorQuery; // empty: answered without the port
    int stateDrains, paperDrains, errorDrains, printDrains;
};

const Member kMembers[] = {
    {"tmseries", EscPosSimulator::EscPosDialect, hex("100401"), hex("100404"), hex("100402"), 1, 1, 1, 4},
    {"citizen", EscPosSimulator::EscPosDialect, hex("100401"), hex("100404"), hex("100402"), 1, 1, 1, 0},
    {"plainesc", EscPosSimulator::EscPosDialect, {}, {}, {}, 0, 0, 0, 0},
    {"citizenplus", EscPosSimulator::EscPosDialect, {}, {}, {}, 0, 0, 0, 0},
    {"lumen", EscPosSimulator::EscPosDialect, {}, hex("1c76"), {}, 0, 1, 0, 0},
    {"ibis", EscPosSimulator::EscPosDialect, {}, {}, {}, 0, 0, 0, 0},
    {"startup", EscPosSimulator::StarDialect, hex("04"), hex("04"), hex("04"), 1, 1, 1, 0},
    {"rollprint", EscPosSimulator::EscPosDialect, hex("100401"), hex("100404"), hex("100414"), 1, 1, 1, 0},
};

double timeIt(int rounds, const std::function<void()>& job)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        job();
    return double(timer.nsecsElapsed()) / 1e6 / rounds;
}

QString receipt()
{
    QStringList lines;
    lines << QStringLiteral("[c][b]RECEIPT[/b]") << QStringLiteral("[fb]-");
    for (int i = 1; i <= 37; ++i)
        lines << QStringLiteral("Item %1[jb]%2.00").arg(i).arg(i * 10);
    lines << QStringLiteral("[b]Total[/b][jb]7030.00");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    QString pluginDir = QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"));
    if (pluginDir.isEmpty())
        pluginDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/plugins");
    QTextStream out(stdout);
    BenchReport report("bench_printers");
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("member"), -12)
               .arg(QStringLiteral("operation"), -10)
               .arg(QStringLiteral("plug-in ms"), 11)
               .arg(QStringLiteral("bare ms"), 9)
               .arg(QStringLiteral("diff ms"), 9)
               .arg(QStringLiteral("drains ms"), 10);

    for (const Member& m : kMembers) {
        EscPosSimulator sim(m.dialect);
        for (const QByteArray& q : {hex("100401"), hex("100402"), hex("100404"), hex("1c76")})
            sim.setReply(q, hex("12"));
        sim.setReply(hex("100414"), hex("100f00000000"));
        sim.setReply(hex("04"), hex("10"));
        sim.setReply(hex("1c76"), hex("04"));
        QPluginLoader loader(QDir(pluginDir).filePath(QLatin1String(m.plugin) + QStringLiteral(".plugin.so")));
        auto* printer = qobject_cast<PrnDevice*>(loader.instance());
        if (!printer || !printer->port()->open(sim.portName())) {
            out << m.plugin << ": " << loader.errorString() << "\n";
            out.flush();
            report.check(qPrintable(QStringLiteral("%1 loaded").arg(QLatin1String(m.plugin))), false);
            report.finish();
            return 1;
        }
        AbstractPortController* port = printer->port();
        auto bare = [port](const QByteArray& query) {
            return [port, query] {
                if (query.isEmpty())
                    return;
                port->write(query);
                port->read(100);
            };
        };
        auto row = [&](const char* op, double plugin, double bareMs, int drains) {
            out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                       .arg(QLatin1String(m.plugin), -12)
                       .arg(QLatin1String(op), -10)
                       .arg(plugin, 11, 'f', 1)
                       .arg(bareMs, 9, 'f', 1)
                       .arg(plugin - bareMs, 9, 'f', 1)
                       .arg(drains * 100, 10);
            out.flush();
            const double extra = plugin - bareMs - drains * 100;
            report.goal(qPrintable(QStringLiteral("%1 %2 over bare and drains").arg(QLatin1String(m.plugin), QLatin1String(op))),
                        extra, qMax(5.0, bareMs * 0.1), "ms");
        };
        row("state", timeIt(rounds, [printer] { printer->getPrinterState(); }), timeIt(rounds, bare(m.stateQuery)),
            m.stateDrains);
        row("paper", timeIt(rounds, [printer] { printer->getPrinterPaperState(); }), timeIt(rounds, bare(m.paperQuery)),
            m.paperDrains);
        row("error", timeIt(rounds, [printer] { printer->getPrinterErrorState(); }), timeIt(rounds, bare(m.errorQuery)),
            m.errorDrains);

        // The same bytes written bare: what the plug-in sent for one receipt.
        const QString text = receipt();
        sim.clearReceived();
        printer->printString(text);
        sim.waitForReceived(1, 2000);
        QThread::msleep(100);
        const QByteArray stream = sim.received();
        const double printMs = timeIt(rounds, [printer, &text] { printer->printString(text); });
        const double bareMs = timeIt(rounds, [port, &stream] {
            for (int i = 0; i < stream.size(); i += 128)
                port->write(stream.mid(i, 128));
        });
        row("print", printMs, bareMs, m.printDrains);
        port->close();
        delete loader.instance();
    }
    report.finish();
    return 0;
}
