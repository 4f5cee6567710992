/*
 * Runs the recycler plug-in against a bill-to-bill simulator and keeps every connected signal in
 * lists that tests read afterwards. The constructor loads the plug-in and connects it; bringUp
 * identifies and initialises the device, and onInit then hands out cassette ids and contents taken
 * from the simulator. From there matchesSimulator can compare the device's own books with the
 * simulator's at any quiet moment. One root object serves as validator, dispenser and recycler, so
 * the three accessors return the same device. They return null when loading failed, which isLoaded
 * or bringUp tells.
 */
#include "recyclerrig.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace {
// Walks the simulator's notes from one position and adds them singly, with each type number turned
// into its face value. An empty position gives an empty list.
BanknoteCountList contentOf(const CcnetB2bSimulator& sim, int position)
{
    BanknoteCountList list;
    for (int type : sim.cassetteNotes(position))
        list.addBanknotes(Banknote(Banknote::Note, sim.valueOf(type), 643), 1);
    return list;
}
} // namespace

RecyclerRig::RecyclerRig(int positions, double timeScale)
    : sim(positions)
{
    // Signals that cross threads are queued, and Qt can copy their arguments only if the types are
    // registered under the names used in the connections. Without this the calls would be dropped
    // with a warning.
    qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
    qRegisterMetaType<VRejectionError::TypeError>("VRejectionError::TypeError");
    sim.start();
    m_loader.setFileName(QDir(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"))).filePath("noterecycler.plugin.so"));
    m_root = m_loader.instance();
    if (!m_root)
        return;
    m_root->setProperty("timeScale", timeScale);
    connect(m_root, SIGNAL(toLog(QString)), this, SLOT(onLog(QString)));
    connect(m_root, SIGNAL(billEscrow(double)), this, SLOT(onEscrow(double)));
    connect(m_root, SIGNAL(billReject(VRejectionError::TypeError)), this, SLOT(onReject(VRejectionError::TypeError)));
    connect(m_root, SIGNAL(billError2(QString,QString,qint32)), this, SLOT(onError(QString,QString,qint32)));
    connect(m_root, SIGNAL(stacked(int,BanknoteCountList)), this, SLOT(onStacked(int,BanknoteCountList)));
    connect(m_root, SIGNAL(dispensed(int,BanknoteCountList)), this, SLOT(onDispensed(int,BanknoteCountList)));
    connect(m_root, SIGNAL(transfered(int,int,BanknoteCountList)), this, SLOT(onTransfered(int,int,BanknoteCountList)));
    connect(m_root, SIGNAL(correctCassetteContent(int,BanknoteCountList,int)), this,
            SLOT(onCorrect(int,BanknoteCountList,int)));
    connect(m_root, SIGNAL(dispenseComplete(double)), this, SLOT(onComplete(double)));
    connect(m_root, SIGNAL(unloadComplete(double)), this, SLOT(onUnload(double)));
    connect(m_root, SIGNAL(cassetteOpened(int,bool)), this, SLOT(onOpened(int,bool)));
    connect(m_root, SIGNAL(stateChanged()), this, SLOT(onState()));
    // Direct: the id must be there before the device books anything.
    connect(m_root, SIGNAL(initComplete()), this, SLOT(onInit()), Qt::DirectConnection);
}

RecyclerRig::~RecyclerRig()
{
    // A fresh root object for the next test: the plug-in keeps one per process.
    delete m_root.data();
    sim.stop();
}

AbstractRecyclerDevice* RecyclerRig::device() const
{
    return qobject_cast<AbstractRecyclerDevice*>(m_root.data());
}

AbstractBillValidator* RecyclerRig::validator() const
{
    return device();
}

AbstractDispenserDevice* RecyclerRig::disp() const
{
    return device();
}

bool RecyclerRig::bringUp()
{
    if (!m_root || !device()->tryConnect(sim.portName()))
        return false;
    // The same currency code that contentOf gives its notes, set before initialisation starts.
    validator()->billCurrency(643);
    device()->initDevice();
    return waitFor([&] { return inits > 0; });
}

void RecyclerRig::onInit()
{
    // In the device thread, as the kiosk's registry would answer at once.
    for (ICassette* c : device()->cassettes()) {
        if (c->type() == ICassette::Stack)
            c->init(kDropId, "Drop", BanknoteCountList());
        else
            c->init(kRecycleBase + c->number(), "Recycle", contentOf(sim, c->number()));
    }
    // Raised last: bringUp waits on this counter from the test's thread, so it returns once the
    // cassettes have their ids and contents. It is atomic because the slot runs in the emitting
    // thread.
    ++inits;
}

void RecyclerRig::onState()
{
    ++stateChanges;
    // The error is read when the slot runs, so each entry pairs with one count in stateChanges.
    errorAtStateChange << disp()->getError();
}

ICassette* RecyclerRig::cassette(int id) const
{
    for (ICassette* c : device()->cassettes())
        if (c->id() == id)
            return c;
    return nullptr;
}

int RecyclerRig::held(int id) const
{
    ICassette* c = cassette(id);
    return c ? c->banknotes().countBanknotes() : -1;
}

bool RecyclerRig::matchesSimulator(QString* why) const
{
    QStringList out;
    for (ICassette* c : device()->cassettes()) {
        if (c->type() != ICassette::Recycle)
            continue;
        BanknoteCountList model = c->banknotes();
        // Entries whose count fell to zero are dropped first, since contentOf has no such entries
        // and the comparison would differ over them.
        model.removeNullCount();
        if (!model.compare(contentOf(sim, c->number())))
            out << QStringLiteral("cassette %1: model %2, unit %3")
                       .arg(c->number()).arg(model.toText(), contentOf(sim, c->number()).toText());
    }
    // The drop cassette is compared by number of notes, not by value: notes dropped there plus
    // notes unloaded from the recycling cassettes. With 3 dropped and 2 unloaded the model must
    // hold 5.
    const int dropNotes = sim.dropLog().size() + sim.unloadedLog().size();
    if (held(kDropId) != dropNotes)
        out << QStringLiteral("drop: model %1, unit %2").arg(held(kDropId)).arg(dropNotes);
    if (why)
        *why = out.join("; ");
    return out.isEmpty();
}

int RecyclerRig::framesWith(quint8 code) const
{
    int n = 0;
    // The cast matters for codes above 0x7F, which would be negative where char is signed and
    // would not equal the quint8.
    for (const QByteArray& f : sim.hostFrames())
        n += f.size() > 3 && quint8(f.at(3)) == code;
    return n;
}

int RecyclerRig::notesDispensed() const
{
    int n = 0;
    for (const auto& d : dispensedNotes)
        n += d.second.countBanknotes();
    return n;
}

int RecyclerRig::notesStackedInto(int id) const
{
    int n = 0;
    for (const auto& s : stackedNotes)
        n += s.first == id ? s.second.countBanknotes() : 0;
    return n;
}

bool RecyclerRig::logged(const QString& text) const
{
    return logCount(text) > 0;
}

int RecyclerRig::logCount(const QString& text) const
{
    int n = 0;
    for (const QString& l : logs)
        n += l.contains(text);
    return n;
}

bool RecyclerRig::shutdown()
{
    // The root object is itself the device thread, so it can be waited for directly. The loop is
    // told to end first; wait gives up after 10 seconds and returns false.
    auto* thread = qobject_cast<QThread*>(m_root.data());
    if (!thread)
        return false;
    validator()->billTerminateLoop();
    return thread->wait(10000);
}

bool RecyclerRig::waitFor(const std::function<bool()>& condition, int ms)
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
