/*
 * Loads a plug-in for a kind of kiosk device, starts it, and puts a plug in place of one that
 * fails to load, start or finish initialising. loadDevice counts the kind in pendingKinds and
 * hands the device to placeDevice, whose delayed prepare slot wires signals and calls initDevice.
 * The device's initComplete or a timeout takes the kind off the count, and allDevicesInited goes
 * out when it first empties. A watch timer then polls devices with an open port and moves silent
 * ones to m_lost. A retry timer works through m_lost and failed dispensers, one blocking try at a
 * time on a worker thread.
 */
#include "devices.h"

#include "nullbillvalidator.h"
#include "nullcoinacceptor.h"
#include "tarvikconstants.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <devices/abstractbarscanner.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/abstractportcontroller.h>
#include <devices/abstractrecyclerdevice.h>
#include <devices/prndevice.h>
#include <moduleloader/moduleloader.h>

#include <QDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

const char* const SettingsPluginFolder = "plugins/";

// A recycler shares the bill validator's setting, since it takes that device's place. For a kind
// without a setting the result is false and key stays unset, so callers must test the result
// before they use it.
bool pluginsKey(AbstractDevice::DeviceType kind, Setting::plugins::key& key)
{
    using Setting::plugins;
    switch (kind) {
    case AbstractDevice::Printer: key = plugins::printer; return true;
    case AbstractDevice::BillValidator:
    case AbstractDevice::Recycler: key = plugins::billValidator; return true;
    case AbstractDevice::Dispenser: key = plugins::dispenser; return true;
    case AbstractDevice::CoinAcceptor: key = plugins::coinAcceptor; return true;
    case AbstractDevice::BarScanner: key = plugins::barScanner; return true;
    default: return false;
    }
}

// Gives null when the device is null or its class does not implement T, whatever its type() says.
// placeDevice may thus store null; the prepare slot then returns at once and the initialisation
// timeout, when enabled, replaces the device.
template <typename T>
T* as(AbstractDevice* device)
{
    return dynamic_cast<T*>(device);
}

} // namespace

Devices::Devices(QObject* parent)
    : AbstractDevices(parent)
    , validatorIsPlug(false)
    , coinAcceptorIsPlug(false)
    , debugLogging(false)
    , currencyId(0)
    , m_initTimeoutMs(TarvikConst::DeviceInitTimeoutMs)
    , m_retryLogMs(TarvikConst::DeviceRetryLogMs)
{
    m_clock.start();
    // The timers get their intervals here but do not run yet: startRetry and markLost start the
    // first, watch starts the second.
    m_retryTimer.setInterval(TarvikConst::DeviceRetryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &Devices::onRetryTimeout);
    m_watchTimer.setInterval(TarvikConst::DeviceWatchMs);
    connect(&m_watchTimer, &QTimer::timeout, this, &Devices::onWatchTimeout);
}

Devices::~Devices()
{
    // A running job still uses a device pointer, so the thread must end before any device is
    // stopped. The wait can last as long as that device's own time-outs.
    if (m_retryThread) {
        m_retryThread->wait();
        delete m_retryThread;
    }
    // With a recycler, billValidator and dispenser point to the same object, so it is stopped once
    // through recycler and the other two are skipped.
    if (recycler) {
        recycler->stopDevice();
    } else {
        if (billValidator)
            billValidator->stopDevice();
        if (dispenser)
            dispenser->stopDevice();
    }
    if (coinAcceptor)
        coinAcceptor->stopDevice();
    if (printer)
        printer->stopDevice();
    if (barScanner)
        barScanner->stopDevice();
    // Holds just the null validator and null coin acceptor made in createPlug. They go last
    // because the members stopped above may point to them.
    qDeleteAll(m_ownPlugs);
}

void Devices::readSettings()
{
    debugLogging = Settings::instance()->getValue<Setting::devices>(Setting::devices::devicesDebugLog).toBool();
}

void Devices::setCurrencyId(int id)
{
    currencyId = id;
}

// Returns the full path for the kind, or an empty string when it has no setting, the setting is
// empty or the name is refused. defaultValue picks the built-in default, which createPlug uses to
// find a plug. Only a refused name is logged; an empty one passes silently.
QString Devices::settingFile(AbstractDevice::DeviceType kind, bool defaultValue)
{
    Setting::plugins::key key;
    if (!pluginsKey(kind, key))
        return QString();
    const QString text = defaultValue ? Settings::getDefaultValue<Setting::plugins>(key).toString()
                                      : Settings::instance()->getValue<Setting::plugins>(key).toString();
    const QString file = pluginFileFromSetting(text);
    if (file.isEmpty() && !text.isEmpty())
        log(kind, QStringLiteral("Plugin file refused: ") + text);
    return file;
}

// Turns "./plugins/printer/x.so" into "printer/x.so" and appends that to the plug-in path: "./"
// must be cut before "plugins/" for both to be recognised. The two parts are joined without a
// separator, so pluginPath has to end with one.
QString Devices::pluginFileFromSetting(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // A setting is a name below the plug-ins folder; anything else could load
    // code from elsewhere.
    const QString clean = QDir::fromNativeSeparators(text.trimmed());
    // The name is split so that ".." counts only as a whole path segment: "a/../b" is refused,
    // "a..b/c" is not. The colon test catches drive names such as "C:x", which are not absolute
    // paths.
    if (QDir::isAbsolutePath(clean) || clean.split(QLatin1Char('/')).contains(QStringLiteral(".."))
        || clean.startsWith(QLatin1Char('\\')) || clean.contains(QLatin1Char(':')))
        return QString();
    QString relative = clean;
    if (relative.startsWith(QLatin1String("./")))
        relative = relative.mid(2);
    if (relative.startsWith(QLatin1String(SettingsPluginFolder)))
        relative = relative.mid(int(qstrlen(SettingsPluginFolder)));
    return ApplicationPaths::getInstance()->pluginPath() + relative;
}

QString Devices::pluginFileForKind(AbstractDevice::DeviceType kind)
{
    return settingFile(kind, false);
}

AbstractDevice* Devices::loadRoot(const QString& file)
{
    ModuleLoader* loader = ModuleLoader::instance();
    const QString name = loader->loadPluginFile(file);
    QObject* root = loader->rootObject(name);
    return dynamic_cast<AbstractDevice*>(root);
}

void Devices::log(int kind, const QString& text)
{
    emit logMessage(AbstractDevice::nameByType(kind), text);
}

// Ends in one of two ways: a device, real or plug, is pending and placed, or no valid plug was
// found and the kind stays without a device. In the second case nothing is counted, so the kind
// does not hold up allDevicesInited.
void Devices::loadDevice(AbstractDevice::DeviceType kind)
{
    const QString file = pluginFileForKind(kind);
    log(kind, QStringLiteral("Load plugin ") + file);
    AbstractDevice* device = file.isEmpty() ? nullptr : loadRoot(file);
    bool ok = false;
    if (!device) {
        log(kind, QStringLiteral("Plugin load error"));
    } else if (device->type() != kind) {
        log(kind, QStringLiteral("Device type mismatch!"));
    } else {
        // Connected before startDevice so that what the device writes while starting reaches the
        // log.
        if (QObject* o = device->asQObject()) {
            connect(o, SIGNAL(toLog(QString)), this, SLOT(onDeviceLog(QString)));
            connect(o, SIGNAL(toLogDebug(QString)), this, SLOT(onDeviceDebugLog(QString)));
        }
        if (!device->startDevice()) {
            log(kind, QStringLiteral("Device start error!"));
            // The system's reason (a group the account lacks, a port that is
            // gone or taken), which the device's own log keeps to its debug lines.
            const QString portError = device->port()->openError();
            if (!portError.isEmpty())
                log(kind, portError);
            // A dispenser that is tried again keeps its object, and finishRetry connects the same
            // log signals anew. Without this disconnect each of its lines would then be logged
            // twice.
            if (QObject* o = device->asQObject())
                o->disconnect(this);
        } else {
            ok = true;
        }
    }
    // A dispenser still paying out what a crash cut short answers nothing
    // until it is done: it is tried again later, its plug-in kept loaded so
    // that each try costs the log no load and unload lines.
    const bool retried = !ok && device && device->type() == kind && kind == AbstractDevice::Dispenser;
    if (retried)
        startRetry(kind);
    if (!ok) {
        if (!retried) {
            log(kind, QStringLiteral("Unload plugin ") + file);
            ModuleLoader::instance()->unloadPlugin(file);
        }
        log(kind, QStringLiteral("Creating plug instance"));
        device = createPlug(kind);
        if (!device) {
            log(kind, QStringLiteral("Plug create error"));
            return;
        }
        // The default setting may name a plug-in for real hardware; only one that calls itself a
        // plug, and of the wanted kind, is taken.
        if (!device->isPlug() || device->type() != kind) {
            log(kind, QStringLiteral("Plug is not valid"));
            return;
        }
    }
    log(kind, QStringLiteral("Initialization..."));
    // Counted before it is placed, because onDeviceInitComplete ignores a report of a kind that is
    // not pending.
    addPending(device, kind);
    placeDevice(device);
}

// The validator and coin acceptor plugs are built in and owned here through m_ownPlugs. The other
// three come from the default plug-in setting and stay the loader's, so they must not be added to
// that list. A recycler has no plug of its own: onInitTimeout replaces it with a validator plug
// and a dispenser plug.
AbstractDevice* Devices::createPlug(AbstractDevice::DeviceType kind)
{
    switch (kind) {
    case AbstractDevice::BillValidator: {
        auto* plug = new NullBillValidator;
        m_ownPlugs.append(plug);
        return plug;
    }
    case AbstractDevice::CoinAcceptor: {
        auto* plug = new NullCoinAcceptor;
        m_ownPlugs.append(plug);
        return plug;
    }
    case AbstractDevice::Printer:
    case AbstractDevice::Dispenser:
    case AbstractDevice::BarScanner: {
        const QString file = settingFile(kind, true);
        AbstractDevice* plug = file.isEmpty() ? nullptr : loadRoot(file);
        // A device given up on is no plug, even when the default names it.
        return m_abandoned.contains(plug) ? nullptr : plug;
    }
    default:
        return nullptr;
    }
}

// Sets the member at once but leaves the preparation to a later event. The prepare slot works on
// whatever the member holds by then, not on the device passed here, which is why each slot tests
// for null again.
void Devices::placeDevice(AbstractDevice* device)
{
    switch (device->type()) {
    case AbstractDevice::Printer:
        printer = as<PrnDevice>(device);
        QTimer::singleShot(TarvikConst::PrepareDelayMs, this, SLOT(preparePrinter()));
        break;
    case AbstractDevice::BillValidator:
        billValidator = as<AbstractBillValidator>(device);
        QTimer::singleShot(TarvikConst::PrepareDelayMs, this, SLOT(prepareValidator()));
        break;
    case AbstractDevice::Dispenser:
        dispenser = as<AbstractDispenserDevice>(device);
        QTimer::singleShot(TarvikConst::PrepareDelayMs, this, SLOT(prepareDispenser()));
        break;
    case AbstractDevice::CoinAcceptor:
        coinAcceptor = as<AbstractCoinAcceptor>(device);
        QTimer::singleShot(TarvikConst::PrepareDelayMs, this, SLOT(prepareCoinAcceptor()));
        break;
    case AbstractDevice::BarScanner:
        barScanner = as<AbstractBarScanner>(device);
        QTimer::singleShot(TarvikConst::PrepareDelayMs, this, SLOT(prepareBarScanner()));
        break;
    case AbstractDevice::Recycler:
        // The first recycler keeps its place; a second one is not stored or prepared.
        if (recycler)
            break;
        recycler = as<AbstractRecyclerDevice>(device);
        billValidator = recycler;
        dispenser = recycler;
        QTimer::singleShot(TarvikConst::PrepareDelayMs, this, SLOT(prepareRecycler()));
        break;
    default:
        break;
    }
}

void Devices::updatePrinterSettings()
{
    if (!printer)
        return;
    Settings* s = Settings::instance();
    using Setting::devices;
    printer->setPaperWidth(s->getValue<devices>(devices::paperWidth).toInt());
    printer->setBigCharCount(s->getValue<devices>(devices::bigCharCount).toInt());
    printer->setSmallCharCount(s->getValue<devices>(devices::smallCharCount).toInt());
}

int Devices::openedCassette()
{
    for (auto it = openedCassettes.constBegin(); it != openedCassettes.constEnd(); ++it) {
        if (it.value())
            return it.key();
    }
    return 0;
}

void Devices::refreshCassettes()
{
    // A recycler is reached through billValidator below, so asking the dispenser too would check
    // the same cassettes twice.
    if (dispenser && !recycler)
        dispenser->checkCassettesContent();
    if (billValidator)
        billValidator->checkCassettesContent();
    if (coinAcceptor)
        coinAcceptor->checkCassettesContent();
}

// --- preparing ---------------------------------------------------------------

void Devices::connectInit(QObject* o)
{
    // The signal is found by its name at run time, since the plug-in's class is not known here. A
    // device without initComplete is not connected, so it stays pending until its timeout.
    connect(o, SIGNAL(initComplete()), this, SLOT(onDeviceInitComplete()));
}

void Devices::relay(QObject* o, const char* signal, const char* ownSignal)
{
    connect(o, signal, this, ownSignal);
}

// These take the text form of signals for the same reason as connectInit. The argument lists must
// match the devices' declarations exactly, or the connection fails at run time with just a warning
// instead of a compile error.
#define RELAY_CORRECT(o) relay(o, SIGNAL(correctCassetteContent(int,BanknoteCountList,int)), SIGNAL(correctCassetteContent(int,BanknoteCountList,int)))
#define RELAY_BILLERROR(o) connect(o, SIGNAL(billError2(QString,QString,qint32)), this, SLOT(onBillError(QString,QString,qint32)))
#define RELAY_STATE(o) relay(o, SIGNAL(stateChanged()), SIGNAL(dispenserStateChaged()))
#define CONNECT_OPENED(o) connect(o, SIGNAL(cassetteOpened(int,bool)), this, SLOT(onCassetteOpened(int,bool)))

void Devices::deviceLog(AbstractDevice* device, const QString& text)
{
    emit logMessage(device->name(), text);
}

void Devices::prepareValidator()
{
    // A recycler also sits in billValidator, and prepareRecycler does this work for it; going on
    // would connect its signals twice.
    if (!billValidator || recycler)
        return;
    // Signals are connected and the currency is set before initDevice, so a device that reports
    // from within that call is heard and already knows its currency.
    if (QObject* o = billValidator->asQObject()) {
        CONNECT_OPENED(o);
        RELAY_CORRECT(o);
        RELAY_BILLERROR(o);
        connectInit(o);
    }
    validatorIsPlug = billValidator->isPlug();
    deviceLog(billValidator, QStringLiteral("Setting currency ID to ") + QString::number(currencyId));
    billValidator->billCurrency(currencyId);
    billValidator->initDevice();
}

void Devices::prepareCoinAcceptor()
{
    if (!coinAcceptor)
        return;
    if (QObject* o = coinAcceptor->asQObject()) {
        RELAY_CORRECT(o);
        connectInit(o);
    }
    coinAcceptorIsPlug = coinAcceptor->isPlug();
    deviceLog(coinAcceptor, QStringLiteral("Setting currency ID to ") + QString::number(currencyId));
    coinAcceptor->coinCurrency(currencyId);
    coinAcceptor->initDevice();
}

void Devices::prepareDispenser()
{
    if (!dispenser || recycler)
        return;
    if (QObject* o = dispenser->asQObject()) {
        CONNECT_OPENED(o);
        RELAY_CORRECT(o);
        RELAY_STATE(o);
        connectInit(o);
    }
    dispenserIsPlug = dispenser->isPlug();
    dispenser->initDevice();
    deviceLog(dispenser, QStringLiteral("\tRun dispenser purge"));
    dispenser->purge();
}

// Does the validator's and the dispenser's wiring on one object, with a single initDevice and no
// purge. Both plug flags take the same value because both roles are the same device.
void Devices::prepareRecycler()
{
    if (!recycler || !billValidator || !dispenser)
        return;
    if (QObject* o = recycler->asQObject()) {
        CONNECT_OPENED(o);
        RELAY_CORRECT(o);
        RELAY_BILLERROR(o);
        RELAY_STATE(o);
        connectInit(o);
    }
    AbstractBillValidator* validatorSide = recycler;
    deviceLog(validatorSide, QStringLiteral("Setting currency ID to ") + QString::number(currencyId));
    validatorSide->billCurrency(currencyId);
    validatorIsPlug = validatorSide->isPlug();
    dispenserIsPlug = validatorIsPlug;
    validatorSide->initDevice();
}

void Devices::prepareBarScanner()
{
    if (!barScanner)
        return;
    if (QObject* o = barScanner->asQObject()) {
        relay(o, SIGNAL(scannedString(QString)), SIGNAL(barScannerData(QString)));
        connectInit(o);
    }
    barScanner->initDevice();
    if (Settings::instance()->getValue<Setting::devices>(Setting::devices::barScannerUsed).toBool())
        barScanner->enable();
}

void Devices::preparePrinter()
{
    if (!printer)
        return;
    // Kept out of setUpPrinter, which markBack runs again after a loss: a second connection would
    // deliver each report twice.
    connectInit(printer);
    setUpPrinter();
}

void Devices::setUpPrinter()
{
    printer->initDevice();
    if (printer->isKKM())
        printer->openShift();
    printer->setCodePage();
    printer->setCharacterSet();
    printer->setleftMargin();
    printer->setFont();
    updatePrinterSettings();
}

// --- initialisation count ----------------------------------------------------

AbstractDevice* Devices::senderDevice() const
{
    QObject* s = sender();
    return dynamic_cast<AbstractDevice*>(s);
}

// Counts the kind and starts its timeout. There is one timer per kind, used again when a plug or a
// retried device follows, with the device property replaced. A timeout of zero or less sets no
// timer, so the kind then stays pending until its device reports.
void Devices::addPending(AbstractDevice* device, int kind)
{
    pendingKinds.append(kind);
    if (m_initTimeoutMs <= 0)
        return;
    QTimer* timer = m_initTimers.value(kind);
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setProperty("kind", kind);
        connect(timer, &QTimer::timeout, this, &Devices::onInitTimeout);
        m_initTimers.insert(kind, timer);
    }
    // Stored as a plain pointer to AbstractDevice; onInitTimeout must cast it back to exactly that
    // type.
    timer->setProperty("device", QVariant::fromValue(static_cast<void*>(device)));
    // The preparation delay is added because initDevice is not called before it has passed.
    timer->start(TarvikConst::PrepareDelayMs + m_initTimeoutMs);
}

void Devices::dropPending(int kind)
{
    pendingKinds.removeAll(kind);
    if (QTimer* timer = m_initTimers.value(kind))
        timer->stop();
}

void Devices::finishIfDone()
{
    // m_allInited lets the signal out once; a dispenser that starts on a later try is counted
    // again but does not announce it a second time.
    if (pendingKinds.isEmpty() && !m_allInited) {
        m_allInited = true;
        emit allDevicesInited();
    }
}

// Accepts the first report of a pending kind and drops repeats, such as one from a printer set up
// again by markBack. Watching begins here, so a device still initialising is not taken for lost.
void Devices::onDeviceInitComplete()
{
    if (pendingKinds.isEmpty())
        return;
    AbstractDevice* device = senderDevice();
    if (!device || m_abandoned.contains(device))
        return;
    const int kind = device->type();
    if (!pendingKinds.contains(kind))
        return;
    dropPending(kind);
    watch(device);
    emit deviceStarted(device);
    finishIfDone();
}

void Devices::onInitTimeout()
{
    auto* timer = qobject_cast<QTimer*>(sender());
    if (!timer)
        return;
    const int kind = timer->property("kind").toInt();
    auto* device = static_cast<AbstractDevice*>(timer->property("device").value<void*>());
    if (!pendingKinds.contains(kind) || !device)
        return;
    log(kind, QStringLiteral("Device initialization timeout, device stopped"));
    // Marked and disconnected before it is stopped, so that nothing it emits while stopping is
    // handled. The mark also keeps createPlug from returning the same object as its own
    // replacement.
    m_abandoned.insert(device);
    if (QObject* o = device->asQObject())
        o->disconnect(this);
    device->stopDevice();
    dropPending(kind);
    switch (kind) {
    case AbstractDevice::Printer: printer = nullptr; break;
    case AbstractDevice::BillValidator: billValidator = nullptr; validatorIsPlug = false; break;
    case AbstractDevice::Dispenser: dispenser = nullptr; break;
    case AbstractDevice::CoinAcceptor: coinAcceptor = nullptr; break;
    case AbstractDevice::BarScanner: barScanner = nullptr; break;
    case AbstractDevice::Recycler:
        recycler = nullptr;
        billValidator = nullptr;
        dispenser = nullptr;
        validatorIsPlug = false;
        dispenserIsPlug = false;
        break;
    default: break;
    }
    // The plugs are counted before finishIfDone runs below, so allDevicesInited waits for them as
    // well.
    if (kind == AbstractDevice::Recycler) {
        plugKind(AbstractDevice::BillValidator);
        plugKind(AbstractDevice::Dispenser);
    } else {
        plugKind(AbstractDevice::DeviceType(kind));
    }
    emit deviceInitTimedOut(device, kind);
    finishIfDone();
}

void Devices::plugKind(AbstractDevice::DeviceType kind)
{
    log(kind, QStringLiteral("Creating plug instance"));
    AbstractDevice* plug = createPlug(kind);
    if (!plug) {
        log(kind, QStringLiteral("Plug create error"));
        return;
    }
    if (!plug->isPlug() || plug->type() != kind) {
        log(kind, QStringLiteral("Plug is not valid"));
        return;
    }
    log(kind, QStringLiteral("Initialization..."));
    addPending(plug, kind);
    placeDevice(plug);
}

// --- a device tried again ----------------------------------------------------

void Devices::setRetryInterval(int ms)
{
    m_retryTimer.setInterval(ms);
}

void Devices::startRetry(AbstractDevice::DeviceType kind)
{
    m_retryKinds.insert(kind);
    m_retryTimer.start();
}

// Runs job on a new thread and done afterwards on this object's thread. The shared result outlives
// this call and is held by both lambdas. m_retryThread doubles as the busy mark, so callers must
// see it null first; it is cleared before done, which may therefore start another job.
void Devices::runOnWorker(const std::function<bool()>& job, const std::function<void(bool)>& done)
{
    auto result = std::make_shared<std::atomic<bool>>(false);
    m_retryThread = QThread::create([job, result] { *result = job(); });
    connect(m_retryThread, &QThread::finished, this, [this, done, result] {
        m_retryThread->deleteLater();
        m_retryThread = nullptr;
        done(*result);
    });
    m_retryThread->start();
}

// Limits the failure lines of a kind to one per m_retryLogMs. With 600000 and a line at 1000, a
// failure at 500000 is silent and one at 601000 is logged and becomes the new mark. markLost sets
// the mark too, so its own line counts as the first.
bool Devices::retryLogDue(int kind)
{
    const qint64 now = m_clock.elapsed();
    const auto it = m_retryLogged.constFind(kind);
    if (it != m_retryLogged.constEnd() && now - it.value() < m_retryLogMs)
        return false;
    m_retryLogged.insert(kind, now);
    return true;
}

QString Devices::retryText() const
{
    // Whole seconds, rounded down: an interval of 45000 gives 45, one of 1500 gives 1.
    return QStringLiteral("tried again every %1 s").arg(m_retryTimer.interval() / 1000);
}

void Devices::onRetryTimeout()
{
    // A tick is skipped while a try is running or m_idle says no; the timer goes on and the next
    // tick asks again. Without an m_idle callback the kiosk counts as idle.
    if (m_retryThread || (m_idle && !m_idle()))
        return;
    if (m_lost.isEmpty() && m_retryKinds.isEmpty()) {
        m_retryTimer.stop();
        return;
    }
    // Turn about, so that a device that never comes back holds up no other.
    const bool lostTurn = !m_lost.isEmpty() && (m_retryKinds.isEmpty() || m_lostTurn);
    // With both lists filled the flag alternates between them; with one empty the other gets every
    // turn. Lost devices also rotate: for A and B, A is tried and the list becomes B, A. If
    // lostTurn is false, m_retryKinds cannot be empty, so reading its first element below is
    // valid.
    m_lostTurn = !m_lostTurn;
    if (lostTurn) {
        AbstractDevice* device = m_lost.takeFirst();
        if (isCurrent(device)) {
            m_lost.append(device);
            retryLost(device);
        }
        return;
    }
    const auto kind = AbstractDevice::DeviceType(*m_retryKinds.cbegin());
    const QString file = pluginFileForKind(kind);
    AbstractDevice* device = file.isEmpty() ? nullptr : loadRoot(file);
    if (!device || device->type() != kind) {
        log(kind, QStringLiteral("Plugin load error"));
        m_retryKinds.remove(kind);
        return;
    }
    // The port is asked for here: the settings are read on this thread only.
    device->setConfiguredPort(device->configuredPort());
    // A device that does not answer holds its start for its time-outs: that
    // wait is the worker's, not the screens'.
    runOnWorker([device] { return device->startDevice(); }, [this, kind, device](bool started) {
        // The root stays loaded between tries: each reads the settings anew.
        device->setConfiguredPort(QString());
        finishRetry(kind, device, started);
    });
}

void Devices::finishRetry(AbstractDevice::DeviceType kind, AbstractDevice* device, bool started)
{
    // Idleness is asked again because the try may have taken long. The kind stays in m_retryKinds
    // on this path, so a later tick tries it again.
    if (!started || (m_idle && !m_idle())) {
        // A payment that began meanwhile keeps the devices it found.
        if (started)
            device->stopDevice();
        if (retryLogDue(kind))
            log(kind, QStringLiteral("Device start error, ") + retryText());
        return;
    }
    m_retryKinds.remove(kind);
    log(kind, QStringLiteral("Device started on a later try"));
    if (QObject* o = device->asQObject()) {
        connect(o, SIGNAL(toLog(QString)), this, SLOT(onDeviceLog(QString)));
        connect(o, SIGNAL(toLogDebug(QString)), this, SLOT(onDeviceDebugLog(QString)));
    }
    // The plug stands aside; its late reports count no more.
    if (dispenser && kind == AbstractDevice::Dispenser) {
        if (QObject* o = dispenser->asQObject())
            o->disconnect(this);
    }
    // The plug may not have reported yet. Its count and timer are dropped before the new device is
    // added, so the kind is pending once and the timeout belongs to the new device.
    dropPending(kind);
    log(kind, QStringLiteral("Initialization..."));
    addPending(device, kind);
    placeDevice(device);
}

// --- a device lost while running ----------------------------------------------

bool Devices::isCurrent(AbstractDevice* device) const
{
    return device && !m_watched.value(device).isNull()
        && (device == printer || device == billValidator || device == dispenser || device == coinAcceptor
            || device == barScanner || device == recycler);
}

void Devices::watch(AbstractDevice* device)
{
    // A device without hardware, or one whose port never opened (a fake of
    // the tests), has nothing that could go.
    QObject* object = device->asQObject();
    if (!object || device->isPlug() || !device->port()->isOpen())
        return;
    m_watched.insert(device, object);
    if (!m_watchTimer.isActive())
        m_watchTimer.start();
}

void Devices::onWatchTimeout()
{
    // keys() returns a copy, which lets the loop remove entries from m_watched.
    for (AbstractDevice* device : m_watched.keys()) {
        if (!isCurrent(device)) {
            m_watched.remove(device);
            m_lost.removeAll(device);
            continue;
        }
        // The worker is inside reconnect on this device; a check from this thread would use it at
        // the same time.
        if (device == m_reconnecting)
            continue;
        const bool answers = device->checkConnection();
        if (m_lost.contains(device)) {
            // Its link came back by itself, with the state it kept.
            if (answers)
                markBack(device, false);
        } else if (!answers) {
            markLost(device);
        }
    }
}

// The device keeps its member and stays watched, so it can come back through the watch timer or
// through a retry.
void Devices::markLost(AbstractDevice* device)
{
    const int kind = device->type();
    m_lost.append(device);
    m_retryLogged.insert(kind, m_clock.elapsed());
    log(kind, QStringLiteral("Device does not answer, ") + retryText());
    emit deviceLost(device, kind);
    if (!m_retryTimer.isActive())
        m_retryTimer.start();
}

void Devices::retryLost(AbstractDevice* device)
{
    // The port of the settings, read on this thread: one set meanwhile is taken.
    device->setConfiguredPort(QString());
    device->setConfiguredPort(device->configuredPort());
    m_reconnecting = device;
    runOnWorker([device] { return device->reconnect(); }, [this, device](bool answered) {
        m_reconnecting = nullptr;
        // Checked before the pointer is used, since the device may have been replaced or destroyed
        // while the worker ran.
        if (isCurrent(device))
            device->setConfiguredPort(QString());
        finishLost(device, answered);
    });
}

void Devices::finishLost(AbstractDevice* device, bool answered)
{
    // Ends here when the device is no longer listed as lost, so it is not brought back a second
    // time.
    if (!isCurrent(device) || !m_lost.contains(device))
        return;
    if (!answered || (m_idle && !m_idle())) {
        // A payment that began meanwhile finds the device as it was.
        if (answered)
            device->port()->close();
        if (retryLogDue(device->type()))
            log(device->type(), QStringLiteral("Device does not answer, ") + retryText());
        return;
    }
    markBack(device, true);
}

void Devices::markBack(AbstractDevice* device, bool restart)
{
    const int kind = device->type();
    // Taken off the list before the restart, so that log lines and bill errors sent during it are
    // passed on again.
    m_lost.removeAll(device);
    m_retryLogged.remove(kind);
    log(kind, QStringLiteral("Device answers again"));
    if (restart) {
        // Started again as at the kiosk's start; its cassettes are the ones
        // the kiosk holds, with their counts.
        if (auto* validator = as<AbstractBillValidator>(device)) {
            validator->billReset();
        } else if (auto* cashOut = as<AbstractDispenserDevice>(device)) {
            cashOut->initDevice();
            cashOut->purge();
        } else if (device == printer) {
            setUpPrinter();
        }
    }
    emit deviceBack(device, kind);
}

void Devices::onBillError(QString code, QString description, qint32 fatal)
{
    // A lost validator's reports wait for its return: its loss was said once.
    if (m_lost.contains(senderDevice()))
        return;
    emit billValidatorError(code, description, fatal);
}

// --- cassettes and logs ------------------------------------------------------

void Devices::onCassetteOpened(int cassette, bool opened)
{
    // Passes on changes only. The first report of a cassette goes through whatever its value,
    // since there is no earlier one to compare; a repeat of the same value ends here.
    auto it = openedCassettes.constFind(cassette);
    if (it != openedCassettes.constEnd() && it.value() == opened)
        return;
    openedCassettes.insert(cassette, opened);
    AbstractDevice* device = senderDevice();
    QString source = device ? device->name() : QString();
    if (source.isEmpty())
        source = QStringLiteral("CassetteDevice");
    emit logMessage(source, QStringLiteral("Cassette %1 is %2")
                                .arg(cassette)
                                .arg(opened ? QStringLiteral("disconnected") : QStringLiteral("connected")));
    emit cassetteOpened(cassette, opened);
}

void Devices::onDeviceLog(QString text)
{
    // A lost device's failing polls and tries would write a line each.
    AbstractDevice* device = senderDevice();
    if (device && !m_lost.contains(device))
        emit deviceMessage(device->name(), text);
}

void Devices::onDeviceDebugLog(QString text)
{
    // A direct call, so sender() inside onDeviceLog still gives the device that sent the line.
    if (debugLogging)
        onDeviceLog(text);
}
