#include "detector.h"

#include "devicetypedetector.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <ipclink/splashscreenclient.h>
#include <ipclink/worker.h>
#include <moduleloader/moduleloader.h>
#include <utils/logger.h>

#include <QCoreApplication>
#include <QDate>
#include <QTimer>

namespace {
const QList<AbstractDevice::DeviceType> kPlan{AbstractDevice::BillValidator, AbstractDevice::CoinAcceptor,
                                              AbstractDevice::Dispenser,     AbstractDevice::Modem,
                                              AbstractDevice::Watchdog,      AbstractDevice::BarScanner,
                                              AbstractDevice::Printer};
}

Detector::Detector(QObject* parent)
    : QObject(parent)
{
    m_splash = new SplashScreenClient(this);
    qRegisterMetaType<CcMsgType>("CcMsgType");

    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    Settings* settings = Settings::instance();
    for (Setting::plugins::key k : {Setting::plugins::database, Setting::plugins::httpTransport,
                                    Setting::plugins::gateHandler, Setting::plugins::monitoringHandler})
        settings->setStorageValue(Settings::keyPath<Setting::plugins>(k), Settings::getDefaultValue<Setting::plugins>(k));
    settings->save();

    m_logger = Logger::InitInstance();
    if (m_logger)
        m_logger->openFile(ApplicationPaths::getInstance()->logsPath() + QStringLiteral("portprobe/dd_")
                           + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
    writeToLog(QString(36, QLatin1Char('=')));
    writeToLog(QStringLiteral("Start initialization device detector"));

    QString language = settings->getValue<Setting::general>(Setting::general::language).toString();
    if (language == QLatin1String("default"))
        language = QStringLiteral("en");
    m_translator.setLanguage(language);

    writeToLog(QStringLiteral("Available plugins:"));
    for (int t = PluginsInterface::Database; t <= PluginsInterface::NoPlugin; ++t) {
        writeToLog(QStringLiteral("Plugin type: ") + PluginsInterface::typeName(t));
        QString files;
        for (const PluginInfo& info : ModuleLoader::instance()->getPluginsInfoByType(PluginsInterface::_PluginType(t)))
            files += QStringLiteral("\t\t") + info.fullFileName() + QLatin1Char('\n');
        writeToLog(files);
    }
    writeToLog(QStringLiteral("Initialization complete"));
    m_translator.updateTranslate();

    m_typeDetector = new DeviceTypeDetector(this);
    connect(m_typeDetector, &DeviceTypeDetector::deviceTypeDetected, this, &Detector::onDeviceTypeDetected);
    connect(m_typeDetector, &DeviceTypeDetector::logToSplash, this, &Detector::logToSplash);
    connect(m_typeDetector, &DeviceTypeDetector::writeToLog, this,
            QOverload<QString, CcMsgType>::of(&Detector::writeToLog));
}

QString Detector::typeKey(int kind)
{
    switch (kind) {
    case AbstractDevice::Printer: return QStringLiteral("printer");
    case AbstractDevice::BillValidator: return QStringLiteral("validator");
    case AbstractDevice::Dispenser: return QStringLiteral("dispenser");
    case AbstractDevice::CoinAcceptor: return QStringLiteral("coinacceptor");
    case AbstractDevice::Modem: return QStringLiteral("modem");
    case AbstractDevice::BarScanner: return QStringLiteral("barscanner");
    case AbstractDevice::Watchdog: return QStringLiteral("watchdog");
    default: return QString();
    }
}

bool Detector::forceRequested(const QStringList& arguments)
{
    for (const QString& a : arguments) {
        const QString lower = a.toLower();
        if (lower == QLatin1String("-force") || lower == QLatin1String("-f"))
            return true;
    }
    return false;
}

void Detector::start(bool force)
{
    const bool search =
        force || Settings::instance()->getValue<Setting::devices>(Setting::devices::searchDevices).toInt() != 0;
    if (!search) {
        const QString skip = tr("Skip search devices");
        m_splash->log(skip, kSplashMs);
        m_splash->registration(Worker(QStringLiteral("detector"), tr("Device Detector"),
                                      WorkerStepList{WorkerStep(QStringLiteral("skip"), skip)}),
                               kSplashMs);
        m_splash->setStep(QStringLiteral("skip"), kSplashMs);
        m_splash->completeStep(QStringLiteral("skip"), true, QString(), kSplashMs);
        QTimer::singleShot(kQuitDelayMs, qApp, &QCoreApplication::quit);
        return;
    }
    m_plan = kPlan;
    WorkerStepList steps;
    for (AbstractDevice::DeviceType kind : m_plan)
        steps << WorkerStep(typeKey(kind), tr("Search %1").arg(DeviceTypeDetector::typeTitle(kind)));
    m_splash->registration(Worker(QStringLiteral("detector"), tr("Device Detector"), steps), kSplashMs);
    searchNext();
}

void Detector::searchNext()
{
    if (m_plan.isEmpty()) {
        Settings* settings = Settings::instance();
        settings->setStorageValue(Settings::keyPath<Setting::devices>(Setting::devices::searchDevices), 0);
        settings->save();
        logToSplash(tr("Search devices finished"));
        writeToLog(QStringLiteral("Search devices finished"));
        QTimer::singleShot(kQuitDelayMs, qApp, &QCoreApplication::quit);
        return;
    }
    const AbstractDevice::DeviceType kind = m_plan.first();
    m_splash->setStep(typeKey(kind), kSplashMs);
    m_typeDetector->detect(kind);
}

void Detector::writeToLog(QString text, CcMsgType type)
{
    if (m_logger)
        m_logger->writeMessage(text, type);
}

void Detector::writeToLog(QString text)
{
    writeToLog(text, CcDebug);
}

void Detector::logToSplash(QString text)
{
    m_splash->log(text, kSplashMs);
}

void Detector::onDeviceTypeDetected(AbstractDevice::DeviceType type, bool found)
{
    m_splash->completeStep(typeKey(type), found, QString(), kSplashMs);
    m_plan.removeAll(type);
    // Out of the caller's stack: a kind found at once does not nest the next.
    QMetaObject::invokeMethod(this, [this] { searchNext(); }, Qt::QueuedConnection);
}
