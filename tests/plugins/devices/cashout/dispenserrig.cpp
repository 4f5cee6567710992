/*
 * Loads the plug-in with QPluginLoader, runs it against an LCDM simulator and turns its signals
 * into plain lists and counters that a test can compare. The constructor starts the simulator and
 * connects the signals; bringUp opens the port and gives the device's cassettes and the simulator
 * the same notes; matchesSimulator later compares the two counts. Signals queued from another
 * thread arrive while events run, which waitFor takes care of. Check isLoaded or the result of
 * bringUp before using disp(), which is null when the plug-in did not load.
 */
#include "dispenserrig.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

DispenserRig::DispenserRig(char letter, double timeScale)
    : sim(letter)
{
    sim.start();
    m_loader.setFileName(QDir(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"))).filePath("notedrop.plugin.so"));
    m_root = m_loader.instance();
    if (!m_root)
        return;
    m_root->setProperty("timeScale", timeScale);
    // The root is known here as a plain QObject, so its signals are looked up by name at run time.
    connect(m_root, SIGNAL(toLog(QString)), this, SLOT(onLog(QString)));
    connect(m_root, SIGNAL(dispensed(int,BanknoteCountList)), this, SLOT(onDispensedSlot(int,BanknoteCountList)));
    connect(m_root, SIGNAL(transfered(int,int,BanknoteCountList)), this,
            SLOT(onTransfered(int,int,BanknoteCountList)));
    connect(m_root, SIGNAL(dispenseComplete(double)), this, SLOT(onComplete(double)));
    connect(m_root, SIGNAL(cassetteOpened(int,bool)), this, SLOT(onOpened(int,bool)));
    connect(m_root, SIGNAL(stateChanged()), this, SLOT(onState()));
    connect(m_root, SIGNAL(noteStateChanged()), this, SLOT(onNotes()));
    connect(m_root, SIGNAL(initComplete()), this, SLOT(onInit()));
}

DispenserRig::~DispenserRig()
{
    // A fresh root object for the next test: the plug-in keeps one per process.
    delete m_root.data();
    sim.stop();
}

AbstractDispenserDevice* DispenserRig::disp() const
{
    return qobject_cast<AbstractDispenserDevice*>(m_root.data());
}

bool DispenserRig::bringUp(int upper, int lower, int rejects)
{
    if (!m_root || !disp()->tryConnect(sim.portName()))
        return false;
    disp()->initDevice();
    sim.setNotes(0, upper);
    sim.setNotes(1, lower);
    for (ICassette* c : disp()->cassettes()) {
        if (c->type() == ICassette::Reject)
            c->init(kRejectId, "Reject", rejects ? BanknoteCountList(Banknote(Banknote::Note, 1000, 643), rejects)
                                                 : BanknoteCountList());
        else if (c->number() == 1)
            c->init(kUpperId, "Upper", BanknoteCountList(Banknote(Banknote::Note, 1000, 643), upper));
        else
            c->init(kLowerId, "Lower", BanknoteCountList(Banknote(Banknote::Note, 500, 643), lower));
    }
    return waitFor([&] { return inits > 0; });
}

ICassette* DispenserRig::cassette(int id) const
{
    for (ICassette* c : disp()->cassettes()) {
        if (c->id() == id)
            return c;
    }
    return nullptr;
}

int DispenserRig::held(int id) const
{
    ICassette* c = cassette(id);
    return c ? c->banknotes().countBanknotes() : -1;
}

bool DispenserRig::matchesSimulator() const
{
    if (held(kUpperId) != sim.notes(0))
        return false;
    // With one dispense cassette there is no lower one to compare, and held would give -1 for it.
    return !cassette(kLowerId) || held(kLowerId) == sim.notes(1);
}

int DispenserRig::framesWith(char code) const
{
    int n = 0;
    // The command code is the fourth byte; the size test keeps at(3) inside shorter frames.
    for (const QByteArray& f : sim.hostFrames())
        n += f.size() > 3 && f.at(3) == code;
    return n;
}

bool DispenserRig::waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

void DispenserRig::onDispensedSlot(int id, BanknoteCountList notes)
{
    dispensedNotes << qMakePair(id, notes.countBanknotes());
    // The notes are recorded first, so the hook may start another dispense or abort and still find
    // the list up to date.
    if (onDispensed)
        onDispensed();
}

void DispenserRig::onTransfered(int from, int, BanknoteCountList notes)
{
    transferedNotes << qMakePair(from, notes.countBanknotes());
}
