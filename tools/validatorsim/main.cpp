// The demo's bill validator: a CCNET validator holding roubles on a
// pseudo-terminal. The first line on stdout is the port the kiosk opens;
// what the validator does goes to stderr. A note of 10 goes in at each
// cash-in; a nominal typed on stdin puts in one more note.

#include "validatorfeeder.h"

#include <simulators/ccnetsimulator.h>

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CcnetSimulator sim;
    if (!sim.isValid()) {
        std::fprintf(stderr, "validatorsim: no pseudo-terminal\n");
        return 1;
    }
    sim.start();
    ValidatorFeeder feeder(&sim, STDIN_FILENO);
    std::printf("%s\n", qPrintable(sim.portName()));
    std::fflush(stdout);
    const int code = app.exec();
    sim.stop();
    return code;
}
