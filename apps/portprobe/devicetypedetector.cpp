#include "devicetypedetector.h"

#include "devicepool.h"

#include <common/settings.h>
#include <devices/abstractportcontroller.h>
#include <moduleloader/moduleloader.h>
#include <utils/getports.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

DeviceTypeDetector::DeviceTypeDetector(QObject* parent)
    : QObject(parent)
{
    m_ports = GetPorts::getComPorts();
    if (Settings::instance()->getValue<Setting::devices>(Setting::devices::probeLptPorts).toInt() != 0)
        m_ports << GetPorts::getLptPorts();
    connect(&m_scanner, &DeviceScanner::scanFinished, this, &DeviceTypeDetector::onScanComplete);
}

QString DeviceTypeDetector::typeTitle(int kind)
{
    const char* title = "";
    switch (kind) {
    case AbstractDevice::Printer: title = QT_TRANSLATE_NOOP("DeviceTypeDetector", "Printer"); break;
    case AbstractDevice::BillValidator: title = QT_TRANSLATE_NOOP("DeviceTypeDetector", "Bill Validator"); break;
    case AbstractDevice::Dispenser: title = QT_TRANSLATE_NOOP("DeviceTypeDetector", "Dispenser"); break;
    case AbstractDevice::Recycler: title = QT_TRANSLATE_NOOP("DeviceTypeDetector", "Recycler"); break;
    case AbstractDevice::CoinAcceptor: title = QT_TRANSLATE_NOOP("DeviceTypeDetector", "Coin Acceptor"); break;
    case AbstractDevice::Modem: title = QT_TRANSLATE_NOOP("DeviceTypeDetector", "Modem"); break;
    case AbstractDevice::BarScanner: title = QT_TRANSLATE_NOOP("DeviceTypeDetector", "Bar scanner"); break;
    case AbstractDevice::Watchdog: title = QT_TRANSLATE_NOOP("DeviceTypeDetector", "Watchdog"); break;
    default: return QString();
    }
    return QCoreApplication::translate("DeviceTypeDetector", title);
}

PluginsInterface::_PluginType DeviceTypeDetector::pluginTypeFor(int kind)
{
    switch (kind) {
    case AbstractDevice::Printer: return PluginsInterface::Printer;
    case AbstractDevice::BillValidator:
    case AbstractDevice::Recycler: return PluginsInterface::BillValidator;
    case AbstractDevice::Dispenser: return PluginsInterface::Dispenser;
    case AbstractDevice::CoinAcceptor: return PluginsInterface::CoinAcceptor;
    case AbstractDevice::Modem: return PluginsInterface::Modem;
    case AbstractDevice::BarScanner: return PluginsInterface::BarScanner;
    case AbstractDevice::Watchdog: return PluginsInterface::Watchdog;
    default: return PluginsInterface::NoPlugin;
    }
}

void DeviceTypeDetector::detect(AbstractDevice::DeviceType kind)
{
    m_kind = kind;
    m_loaded.clear();
    loadPlugins();
    if (m_loaded.isEmpty()) {
        onScanComplete(nullptr);
        return;
    }
    const QString title = typeTitle(kind);
    const QString ports = m_ports.join(QStringLiteral(", "));
    log(QStringLiteral("Researching %1 on %2").arg(title, ports));
    for (AbstractDevice* device : m_loaded) {
        if (device->startDevice() && device->IsItYou()) {
            onScanComplete(device);
            return;
        }
    }
    const QString text = tr("Searching %1 on port %2").arg(title, ports);
    log(text);
    emit logToSplash(text);
    m_scanner.startScan(m_loaded.values(), m_ports, kTickLimit);
}

void DeviceTypeDetector::loadPlugins()
{
    const QList<PluginInfo> infos = ModuleLoader::instance()->getPluginsInfoByType(pluginTypeFor(m_kind));
    if (infos.isEmpty()) {
        const QString text = tr("Plugins for %1 not found").arg(typeTitle(m_kind));
        log(text);
        emit logToSplash(text);
        return;
    }
    for (const PluginInfo& info : infos) {
        // Devices without hardware answer on any port: never probed.
        if (info.options.contains(QLatin1String("force"), Qt::CaseInsensitive) || info.noProbe)
            continue;
        const QString file = info.fullFileName();
        log(QStringLiteral("Load plugin ") + file);
        ModuleLoader* loader = ModuleLoader::instance();
        QObject* root = loader->rootObject(loader->loadPluginFile(file));
        AbstractDevice* device = qobject_cast<AbstractDevice*>(root);
        if (!device)
            continue;
        m_loaded.insert(file, device);
        connect(root, SIGNAL(toLog(QString)), this, SLOT(onDeviceLog(QString)));
        connect(root, SIGNAL(toLogDebug(QString)), this, SLOT(onDeviceLog(QString)));
    }
}

void DeviceTypeDetector::storePluginFile(const QString& file)
{
    int key = -1;
    switch (m_kind) {
    case AbstractDevice::Printer: key = Setting::plugins::printer; break;
    case AbstractDevice::BillValidator:
    case AbstractDevice::Recycler: key = Setting::plugins::billValidator; break;
    case AbstractDevice::Dispenser: key = Setting::plugins::dispenser; break;
    case AbstractDevice::CoinAcceptor: key = Setting::plugins::coinAcceptor; break;
    case AbstractDevice::Modem: key = Setting::plugins::modem; break;
    case AbstractDevice::BarScanner: key = Setting::plugins::barScanner; break;
    case AbstractDevice::Watchdog: key = Setting::plugins::watchdog; break;
    default: return;
    }
    Settings* s = Settings::instance();
    s->setStorageValue(Settings::keyPath<Setting::plugins>(Setting::plugins::key(key)), QStringLiteral("plugins/") + file);
    // procwarden may kill a long search: keep every find at once.
    s->save();
}

void DeviceTypeDetector::onScanComplete(AbstractDevice* device)
{
    const QString title = typeTitle(m_kind);
    bool found = false;
    if (device) {
        // A probe copy answered: its plug-in is that of the device it copies.
        const std::shared_ptr<DevicePool> pool = m_scanner.pool();
        const QString file = m_loaded.key(pool ? pool->original(device) : device);
        if (!file.isEmpty())
            storePluginFile(file);
        const QString port = device->port()->portName();
        const QString text = tr("%1 found on port %2. Model: %3 (v.%4)")
                                 .arg(title, port, device->model(), device->romVersion());
        log(text + QStringLiteral(". Plugin: ") + file, CcSuccess);
        emit logToSplash(text);
        m_ports.removeAll(port);
        device->stopDevice();
        found = true;
    } else {
        const QString text = tr("%1 not found").arg(title);
        emit logToSplash(text);
        log(text);
    }
    unloadPlugins();
    emit deviceTypeDetected(m_kind, found);
}

void DeviceTypeDetector::unloadPlugins()
{
    // A probe blocked inside a plug-in after the idle end still runs its
    // code: unload only once no job is inside a call, within a bound.
    const std::shared_ptr<DevicePool> pool = m_scanner.pool();
    QElapsedTimer waited;
    waited.start();
    while (pool && pool->callsInside() > 0 && waited.elapsed() < kUnloadWaitMs)
        QThread::msleep(10);
    const bool busy = pool && pool->callsInside() > 0;
    if (busy)
        log(QStringLiteral("Plugins of %1 stay loaded: a probe has not returned").arg(typeTitle(m_kind)));
    else if (pool)
        pool->dropCopies(); // their code goes with the plug-ins
    for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it) {
        if (QObject* o = it.value()->asQObject())
            disconnect(o, nullptr, this, nullptr);
        if (!busy)
            ModuleLoader::instance()->unloadPlugin(it.key());
    }
    m_loaded.clear();
}

void DeviceTypeDetector::onDeviceLog(QString text)
{
    if (QObject* s = sender())
        text = QString::fromLatin1(s->metaObject()->className()) + QStringLiteral(": ") + text;
    emit writeToLog(text, CcDebug);
}
