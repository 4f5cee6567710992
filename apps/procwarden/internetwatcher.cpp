#include "internetwatcher.h"

#include "abstractconnection.h"
#include "connectionwatcher.h"
#include "mobileoperatorxmlreader.h"
#include "pppconnectionmanager.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <devices/abstractmodemdevice.h>
#include <devices/abstractwd.h>

#include <QTimer>

const char InternetWatcher::GprsEntryName[] = "Tarvik GPRS";

InternetWatcher::InternetWatcher(QObject* db, QObject* modem, QObject* watchdog, QObject* parent)
    : QObject(parent)
    , m_db(db)
    , m_modemObject(modem)
    , m_modem(qobject_cast<AbstractModemDevice*>(modem))
    , m_watchdog(qobject_cast<Abstractwd*>(watchdog))
{
}

AbstractConnectionManager* InternetWatcher::makeManager()
{
    return new PppConnectionManager(this);
}

ConnectionWatcher* InternetWatcher::makeWatcher(AbstractConnection* connection)
{
    return new ConnectionWatcher(connection, this);
}

QSharedPointer<MobileOperator> InternetWatcher::findOperator(const QString& key, const QString& path)
{
    MobileOperatorXmlReader reader(path);
    bool numeric = false;
    const int id = key.toInt(&numeric, 10);
    QSharedPointer<MobileOperator> op;
    if (numeric)
        op = reader.findById(id);
    if (!op)
        op = reader.findByName(key);
    return op;
}

QSharedPointer<MobileOperator> InternetWatcher::loadApnFromSettings()
{
    using Setting::modemConnection;
    Settings* s = Settings::instance();
    QSharedPointer<MobileOperator> op(new MobileOperator);
    op->apn = s->getValue<modemConnection>(modemConnection::apn).toString();
    op->user = s->getValue<modemConnection>(modemConnection::login).toString();
    op->password = s->getValue<modemConnection>(modemConnection::password).toString();
    op->phone = s->getValue<modemConnection>(modemConnection::phone).toString();
    op->balance = s->getValue<modemConnection>(modemConnection::balanceRequest).toString();
    return op;
}

bool InternetWatcher::init()
{
    log(QStringLiteral("Initializing internet watcher..."));
    Settings* s = Settings::instance();
    const int mode = s->getValue<Setting::modemConnection>(Setting::modemConnection::useModem).toInt();
    const QString custom = s->getValue<Setting::proxy>(Setting::proxy::connectionName).toString();
    const bool viaModem = mode == 1 && m_modem;
    if (!viaModem && custom.isEmpty()) {
        log(QStringLiteral("Internet w/o custom connection"));
        emit logToSplash(tr("Internet w/o custom connection"));
        return false;
    }
    m_manager = makeManager();
    connect(m_manager, QOverload<QString, CcMsgType>::of(&AbstractConnectionManager::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&InternetWatcher::writeToLog));
    m_manager->closeActiveConnections();

    if (!custom.isEmpty()) {
        log(QStringLiteral("Using custom connection %1").arg(custom));
        emit logToSplash(tr("Using custom connection %1").arg(custom));
        m_connection = m_manager->loadConnection(custom, this);
    }
    if (viaModem) {
        if (m_connection) {
            log(QStringLiteral("Custom connection %1 replaced by %2").arg(custom, QLatin1String(GprsEntryName)));
            delete m_connection;
            m_connection = nullptr;
        }
        log(QStringLiteral("Using GPRS modem to connect"));
        emit logToSplash(tr("Using GPRS modem to connect"));
        const QString port = s->getValue<Setting::devices>(Setting::devices::modemPort).toString();
        QString operatorName;
        if (m_modem->startDevice()) {
            const QString model = m_modem->getModemType();
            const QString line = QStringLiteral("Modem Model: %1 on port %2").arg(model, port);
            log(line);
            emit logToSplash(line);
            operatorName = m_modem->getOperatorName();
            m_modem->stopDevice();
        } else {
            log(QStringLiteral("Error open port for modem[portName: '%1']").arg(port));
        }
        QSharedPointer<MobileOperator> op;
        if (!operatorName.isEmpty()) {
            log(QStringLiteral("Tuning APN for %1").arg(operatorName));
            emit logToSplash(tr("Tuning APN for %1").arg(operatorName));
            const QString airtime = ApplicationPaths::getInstance()->sharedPath() + QStringLiteral("airtime.xml");
            op = findOperator(operatorName, airtime);
            if (!op) {
                log(QStringLiteral("Can't find information of mobile operator %1.").arg(operatorName));
                emit logToSplash(tr("Can't find information of mobile operator %1.").arg(operatorName));
            }
        }
        if (!op) {
            log(QStringLiteral("Load APN from settings"));
            op = loadApnFromSettings();
        }
        ConnectionInfo info;
        info.name = QLatin1String(GprsEntryName);
        info.phone = op->phone;
        info.login = op->user;
        info.password = op->password;
        info.init = op->apn;
        // The modem's own port: the plug-ins name no dial-up device.
        info.device = port;
        m_connection = m_manager->createConnection(info, this);
    }
    if (!m_connection)
        return false;
    connect(m_connection, QOverload<QString, CcMsgType>::of(&AbstractConnection::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&InternetWatcher::writeToLog));
    m_watcher = makeWatcher(m_connection);
    m_watcher->setDatabase(m_db);
    m_watcher->setWatchdog(m_watchdog);
    m_watcher->setPingUrl(s->getValue<Setting::uri>(Setting::uri::monitoringHandler).toString());
    connect(m_watcher, QOverload<QString, CcMsgType>::of(&ConnectionWatcher::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&InternetWatcher::writeToLog));
    connect(m_watcher, &ConnectionWatcher::stateChanged, this, &InternetWatcher::stateChanged);
    connect(m_watcher, &ConnectionWatcher::needReboot, this, &InternetWatcher::needReboot);
    return true;
}

void InternetWatcher::start()
{
    log(QStringLiteral("Trying connect to GPRS"));
    emit logToSplash(tr("Trying connect to GPRS"));
    watch();
}

void InternetWatcher::watch()
{
    if (m_watcher)
        m_watcher->check();
    const int pause = Settings::instance()->getValue<Setting::timeouts>(Setting::timeouts::connectionWatch).toInt();
    QTimer::singleShot(qMax(0, pause), this, &InternetWatcher::watch);
}
