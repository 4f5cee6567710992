/*
 * Loads an acceptor plug-in by name, connects its signals by name to slots that append to public
 * lists, and waits on conditions while keeping the event loop turning. The constructor may end
 * without a plug-in object, so isLoaded() has to be checked before start(). From then on the lists
 * grow only while the test's thread handles events, as in waitFor(). shutdown() relies on m_root,
 * a guarded pointer that turns null once the plug-in object is gone.
 */
#include "acceptorrig.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

AcceptorRig::AcceptorRig(const QString& plugin, double timeScale)
{
    // A queued connection stores its arguments in an event, so Qt must know these types by the
    // very names in the SIGNAL() strings.
    qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
    qRegisterMetaType<VRejectionError::TypeError>("VRejectionError::TypeError");
    m_loader.setFileName(QDir(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"))).filePath(plugin + QStringLiteral(".plugin.so")));
    m_root = m_loader.instance();
    if (!m_root)
        return;
    m_root->setProperty("timeScale", timeScale);
    QObject* r = m_root;
    connect(r, SIGNAL(stacked(int, BanknoteCountList)), this, SLOT(onStacked(int, BanknoteCountList)));
    connect(r, SIGNAL(cassetteOpened(int, bool)), this, SLOT(onCassette(int, bool)));
    connect(r, SIGNAL(initComplete()), this, SLOT(onInit()));
    connect(r, SIGNAL(toLog(QString)), this, SLOT(onLog(QString)));
    connect(r, SIGNAL(toLogDebug(QString)), this, SLOT(onLog(QString)));
    // String-based connections are checked at run time, hence the branch: only validators have the
    // bill signals. Coin errors land in the same slot and lists as bill errors.
    if (validator()) {
        connect(r, SIGNAL(billEscrow(double)), this, SLOT(onEscrow(double)));
        connect(r, SIGNAL(billReject(VRejectionError::TypeError)), this, SLOT(onReject(VRejectionError::TypeError)));
        connect(r, SIGNAL(billError2(QString, QString, qint32)), this, SLOT(onError(QString, QString, qint32)));
    } else {
        connect(r, SIGNAL(coinError(QString, QString, qint32)), this, SLOT(onError(QString, QString, qint32)));
    }
}

AcceptorRig::~AcceptorRig()
{
    // A QThread must not be destroyed while it runs. After a successful shutdown m_root is null
    // and the delete does nothing.
    if (m_root && qobject_cast<QThread*>(m_root) && qobject_cast<QThread*>(m_root)->isRunning())
        shutdown();
    delete m_root.data();
}

AbstractDevice* AcceptorRig::device() const
{
    return m_root ? qobject_cast<AbstractDevice*>(m_root.data()) : nullptr;
}

AbstractBillValidator* AcceptorRig::validator() const
{
    return m_root ? qobject_cast<AbstractBillValidator*>(m_root.data()) : nullptr;
}

AbstractCoinAcceptor* AcceptorRig::coins() const
{
    return m_root ? qobject_cast<AbstractCoinAcceptor*>(m_root.data()) : nullptr;
}

bool AcceptorRig::start(const QString& port)
{
    device()->setConfiguredPort(port);
    return device()->startDevice();
}

bool AcceptorRig::shutdown(int ms)
{
    if (!m_root)
        return true;
    device()->cleanupDevice();
    return waitFor([this] { return m_root.isNull(); }, ms);
}

double AcceptorRig::stackedSum() const
{
    double sum = 0;
    for (double v : stacked)
        sum += v;
    return sum;
}

bool AcceptorRig::waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The condition is tested before the clock, so one that already holds succeeds even with
        // ms at 0.
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents() alone can leave deleteLater() objects pending when no event loop runs
        // beneath it; shutdown() could then wait in vain.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return true;
}

void AcceptorRig::onStacked(int cassette, BanknoteCountList notes)
{
    // One entry per signal but one value per note: a report of two 50s adds one cassette and 50,
    // 50, so the indexes of the two lists differ.
    stackedCassettes << cassette;
    for (const BanknoteCount& n : notes)
        for (int i = 0; i < n.count(); ++i)
            stacked << n.banknote().nominal();
}

void AcceptorRig::onEscrow(double nominal)
{
    escrows << nominal;
    if (!m_answer || !validator())
        return;
    if (m_return.contains(nominal))
        validator()->billReturn();
    else
        validator()->billStack();
}

void AcceptorRig::onReject(VRejectionError::TypeError error)
{
    rejects << int(error);
}

void AcceptorRig::onError(QString err, QString desc, qint32 f)
{
    // The three lists grow together, so one index names the same report in each.
    states << err;
    stateTexts << desc;
    fatal << f;
}

void AcceptorRig::onCassette(int cassette, bool opened)
{
    cassetteReports << qMakePair(cassette, opened);
}

void AcceptorRig::onInit()
{
    ++inits;
}

void AcceptorRig::onLog(QString text)
{
    logs << text;
}
