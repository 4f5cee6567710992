// The demo's banknote dispenser: an LCDM-2000 on a pseudo-terminal whose two
// cassettes hold the given numbers of notes (100 each without arguments);
// a third argument slows every dispense by that many ms per note.
// The first line on stdout is the port the kiosk opens.

#include <simulators/lcdmsimulator.h>

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    LcdmSimulator sim('T');
    if (!sim.isValid()) {
        std::fprintf(stderr, "dispensersim: no pseudo-terminal\n");
        return 1;
    }
    for (int cassette = 0; cassette < 2; ++cassette) {
        bool ok = true;
        const int notes = cassette < args.size() ? args.at(cassette).toInt(&ok) : 100;
        if (!ok || notes < 0) {
            std::fprintf(stderr, "usage: dispensersim [notes in cassette 1] [notes in cassette 2] [ms per note]\n");
            return 2;
        }
        sim.setNotes(cassette, notes);
    }
    if (args.size() > 2) {
        bool ok = true;
        const int noteMs = args.at(2).toInt(&ok);
        if (!ok || noteMs < 0) {
            std::fprintf(stderr, "usage: dispensersim [notes in cassette 1] [notes in cassette 2] [ms per note]\n");
            return 2;
        }
        sim.setNoteMs(noteMs);
    }
    sim.start();
    std::printf("%s\n", qPrintable(sim.portName()));
    std::fflush(stdout);
    const int code = app.exec();
    sim.stop();
    return code;
}
