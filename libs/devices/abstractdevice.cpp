/*
 * Supplies the default behaviour of a device on top of the one port controller it owns: choosing
 * the port name, opening, probing, reconnecting and closing. tryConnect() and reconnect() both
 * depend on IsItYou(), which answers false here, so neither can succeed until a subclass overrides
 * it. A NullPort is in place from construction on, which lets the methods use m_port without a
 * null check.
 */
#include "abstractdevice.h"

#include "abstractportcontroller.h"
#include "nullport.h"

#include "comportcontroller.h"

#include <common/attribute.h>
#include <common/settings.h>

#include <QObject>

AbstractDevice::AbstractDevice()
    : m_port(new NullPort)
{
}

AbstractDevice::~AbstractDevice()
{
    delete m_port;
}

QString AbstractDevice::model()
{
    return QString();
}

QString AbstractDevice::romVersion()
{
    return QString();
}

QList<Attribute> AbstractDevice::paramsInfo()
{
    return QList<Attribute>();
}

bool AbstractDevice::IsItYou()
{
    return false;
}

void AbstractDevice::initDevice()
{
    initComplete();
}

void AbstractDevice::stopDevice()
{
    m_port->close();
}

bool AbstractDevice::tryConnect(QString portName)
{
    // At least one attempt is made, even if a controller reports no variants.
    const int variants = qMax(1, m_port->settingVariantCount());
    for (int i = 0; i < variants; ++i) {
        m_port->useSettingVariant(i);
        if (!m_port->open(portName))
            break; // no such port, or it is busy: no other setting helps
        if (IsItYou())
            return true;
        m_port->close();
    }
    // A failed search goes back to variant 0, so that the last setting tried does not linger;
    // after a success the variant that answered stays selected.
    m_port->useSettingVariant(0);
    return false;
}

bool AbstractDevice::startDevice()
{
    const QString name = configuredPort();
    // An empty name stops only a device with a real port; with a NullPort the empty name is passed
    // on to open().
    if (name.isEmpty() && !isPlug()) {
        toLog(QStringLiteral("No port configured"));
        return false;
    }
    if (type() == Printer) {
        const int speed = Settings::instance()->getValue<Setting::devices>(Setting::devices::printerPortSpeed).toInt();
        // Only a serial controller has a speed; for another kind the cast gives null and the
        // setting is ignored.
        if (auto* com = qobject_cast<ComPortController*>(m_port))
            com->setBaudRate(speed);
    }
    return m_port->open(name);
}

QString AbstractDevice::configuredPort()
{
    if (!m_configuredPort.isEmpty())
        return m_configuredPort;
    using Setting::devices;
    // Left unset here because the default branch returns before the lookup that reads it.
    devices::key key;
    switch (type()) {
    case Printer: key = devices::printerPort; break;
    case BillValidator:
    case Recycler: key = devices::validatorPort; break;
    case Dispenser: key = devices::dispenserPort; break;
    case CoinAcceptor: key = devices::coinAcceptorPort; break;
    case Modem: key = devices::modemPort; break;
    case BarScanner: key = devices::scannerPort; break;
    case Watchdog: key = devices::watchdogPort; break;
    default: return QString();
    }
    return Settings::instance()->getValue<devices>(key).toString();
}

AbstractDevice::DeviceType AbstractDevice::type()
{
    return NoDevice;
}

bool AbstractDevice::isPlug()
{
    return qobject_cast<NullPort*>(m_port) != nullptr;
}

bool AbstractDevice::checkConnection()
{
    return m_port->isOpen();
}

bool AbstractDevice::reconnect()
{
    m_port->close();
    // The port may open and the device still stay silent, so the failure path has to close it
    // again.
    if (startDevice() && IsItYou())
        return true;
    m_port->close();
    return false;
}

void AbstractDevice::cleanupDevice()
{
}

void AbstractDevice::setPort(AbstractPortController* port)
{
    // Setting the current controller again must change nothing, or the delete below would destroy
    // the object that is then stored.
    if (port == m_port)
        return;
    delete m_port;
    m_port = port ? port : new NullPort;
}

QString AbstractDevice::name()
{
    return m_name.isEmpty() ? nameByType(type()) : m_name;
}

QString AbstractDevice::nameByType(int type)
{
    switch (type) {
    case Printer: return QStringLiteral("Printer");
    case BillValidator: return QStringLiteral("BillValidator");
    case Dispenser: return QStringLiteral("Dispenser");
    case Recycler: return QStringLiteral("Recycler");
    case CoinAcceptor: return QStringLiteral("CoinAcceptor");
    case Modem: return QStringLiteral("Modem");
    case BarScanner: return QStringLiteral("BarScanner");
    case Watchdog: return QStringLiteral("Watchdog");
    default: return QStringLiteral("UnknownDevice");
    }
}

QObject* AbstractDevice::asQObject()
{
    // QObject is no base of this class, so only a run-time cast can cross to it from the full
    // object.
    return dynamic_cast<QObject*>(this);
}
