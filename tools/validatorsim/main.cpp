// The demo's bill validator: a CCNET validator holding roubles on a
// pseudo-terminal. The first line on stdout is the port the kiosk opens;
// what the validator does goes to stderr.
//   validatorsim            a note of 10 at each cash-in, more typed on stdin
//   validatorsim --typed    only the notes typed on stdin

#include "validatorfeeder.h"

#include <simulators/ccnetsimulator.h>

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const bool typedOnly = app.arguments().contains(QStringLiteral("--typed"));
    CcnetSimulator sim;
    if (!sim.isValid()) {
        std::fprintf(stderr, "validatorsim: no pseudo-terminal\n");
        return 1;
    }
    sim.start();
    ValidatorFeeder feeder(&sim, !typedOnly);
    std::printf("%s\n", qPrintable(sim.portName()));
    std::fflush(stdout);
    const int code = app.exec();
    sim.stop();
    return code;
}
