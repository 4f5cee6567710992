#include "pppconnectionmanager.h"

#include "pppconnection.h"

#include <common/applicationpaths.h>
#include <platform/procwarden.h>
#include <platform/registryutl.h>
#include <platform/rootowner.h>
#include <utils/getports.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

const char PppConnectionManager::ModemClassKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96D-E325-11CE-BFC1-08002BE10318}\\0000";

namespace {

QString fileSafe(const QString& name)
{
    QString s = name;
    s.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return s;
}

// A value that could end its line or its quotes would add lines of its own.
bool safeValue(const QString& value, const QString& quotes)
{
    for (const QChar c : value) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || quotes.contains(c))
            return false;
    }
    return true;
}

QString quoted(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

bool writePrivate(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(data);
    if (!file.commit())
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

} // namespace

QString PppConnectionManager::entryFolder()
{
    return ApplicationPaths::getInstance()->rootPath() + QStringLiteral("ppp/");
}

QString PppConnectionManager::optionsFile(const QString& name)
{
    return entryFolder() + fileSafe(name) + QStringLiteral(".options");
}

QString PppConnectionManager::chatFile(const QString& name)
{
    return entryFolder() + fileSafe(name) + QStringLiteral(".chat");
}

QString PppConnectionManager::peersFolder()
{
    // TARVIK_PPP_PEERS points tests at a folder of their own.
    const QByteArray overridden = qgetenv("TARVIK_PPP_PEERS");
    if (overridden.isEmpty())
        return QStringLiteral("/etc/ppp/peers/");
    return QString::fromLocal8Bit(overridden) + QLatin1Char('/');
}

QStringList PppConnectionManager::availableModems()
{
    log(QStringLiteral("Finding avaible modems..."));
    QStringList modems;
    for (const QString& port : GetPorts::getComPorts()) {
        modems << (QDir::isAbsolutePath(port) ? port : QStringLiteral("/dev/") + port);
        log(modems.last());
    }
    if (modems.isEmpty())
        log(QStringLiteral("Modems not found"));
    return modems;
}

AbstractConnection* PppConnectionManager::createConnection(const ConnectionInfo& info, QObject* parent)
{
    log(QStringLiteral("Creating connection[name: '%1']...")
            .arg(QStringLiteral("[name: '%1', phone: '%2', login: '%3', pass: '%4', init: '%5', device: '%6']")
                     .arg(info.name, info.phone, info.login, QStringLiteral("******"), info.init, info.device)));
    // The init string is a chat line in single quotes; the others go in
    // double quotes.
    if (!safeValue(info.phone, QStringLiteral("\"'")) || !safeValue(info.login, QStringLiteral("\"'"))
        || !safeValue(info.init, QStringLiteral("'")) || !safeValue(info.password, QString())
        || !safeValue(info.device, QStringLiteral("\"' "))) {
        log(QStringLiteral("Connection refused: a value holds a line end or a quote"));
        return nullptr;
    }
    const QStringList modems = availableModems();
    QString device;
    if (!info.device.isEmpty()) {
        const QString named = QDir::isAbsolutePath(info.device) ? info.device : QStringLiteral("/dev/") + info.device;
        // The modem's own port, also when the system does not list it; then
        // a listed port whose name holds the one set.
        if (modems.contains(named) || (QDir::isAbsolutePath(named) && QFileInfo::exists(named)))
            device = named;
        for (int i = 0; i < modems.size() && device.isEmpty(); ++i) {
            if (modems.at(i).contains(info.device, Qt::CaseInsensitive))
                device = modems.at(i);
        }
    }
    if (device.isEmpty() && !modems.isEmpty())
        device = modems.first();
    // The installer looks for the modem where the settings put it.
    const QString wanted = info.device.isEmpty() ? QStringLiteral("no port") : info.device;
    if (device.isEmpty())
        log(QStringLiteral("Dial-up entry '%1' is written without a port: devices/modemPort names %2, and no "
                           "serial port was found")
                .arg(info.name, wanted));
    else if (device != info.device && device != QStringLiteral("/dev/") + info.device)
        log(QStringLiteral("Dial-up entry '%1' is written for port %2: devices/modemPort names %3")
                .arg(info.name, device, wanted));

    QDir().mkpath(entryFolder());
    QFile::setPermissions(entryFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QByteArray chat = "ABORT \"NO CARRIER\"\nABORT \"NO DIALTONE\"\nABORT \"ERROR\"\nABORT \"BUSY\"\n"
                      "TIMEOUT 30\n\"\" \"AT\"\n";
    if (!info.init.isEmpty())
        chat += "OK '" + info.init.toUtf8() + "'\n";
    chat += "OK \"ATD" + info.phone.toUtf8() + "\"\nCONNECT \"\"\n";
    QByteArray options;
    if (!device.isEmpty())
        options += device.toUtf8() + '\n';
    options += "noauth\ndefaultroute\nusepeerdns\nnoipdefault\n";
    if (!info.login.isEmpty())
        options += "user " + quoted(info.login).toUtf8() + '\n';
    if (!info.password.isEmpty())
        options += "password " + quoted(info.password).toUtf8() + '\n';
    options += "connect \"chat -v -f '" + chatFile(info.name).toUtf8() + "'\"\n";
    if (!writePrivate(chatFile(info.name), chat) || !writePrivate(optionsFile(info.name), options)) {
        log(PppConnection::rasError(QStringLiteral("RasSetEntryProperties"), 623));
        return nullptr;
    }
    RootOwner::apply(chatFile(info.name));
    RootOwner::apply(optionsFile(info.name));
    log(QStringLiteral("Success creating connection"));

    RegistryUtl registry;
    connect(&registry, QOverload<QString, CcMsgType>::of(&RegistryUtl::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&AbstractConnectionManager::writeToLog));
    registry.setValue(QLatin1String(ModemClassKey), QStringLiteral("UserInit"), info.init, 1);

    ConnectionInfo kept = info;
    kept.device = device;
    return new PppConnection(kept, optionsFile(info.name), parent);
}

AbstractConnection* PppConnectionManager::loadConnection(const QString& name, QObject* parent)
{
    log(QStringLiteral("Loading connection[name: '%1']...").arg(name));
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.'))
        || !QFileInfo(peersFolder() + name).isFile()) {
        log(PppConnection::rasError(QStringLiteral("RasGetEntryProperties"), 623));
        return nullptr;
    }
    ConnectionInfo info;
    info.name = name;
    log(QStringLiteral("Success load"));
    return new PppConnection(info, QString(), parent);
}

QList<AbstractConnection*> PppConnectionManager::activeConnections(QObject* parent)
{
    log(QStringLiteral("Finding active connections..."));
    QList<AbstractConnection*> list;
    QList<qint64> seen;
    // The links this installation dialled, then any other pppd.
    const QDir folder(PppConnection::pidFolder());
    for (const QString& entry : folder.entryList(QDir::Files)) {
        const qint64 pid = entry.toLongLong();
        QFile f(folder.filePath(entry));
        if (!PppConnection::isAlive(pid) || !f.open(QIODevice::ReadOnly)) {
            QFile::remove(folder.filePath(entry));
            continue;
        }
        ConnectionInfo info;
        info.name = QString::fromUtf8(f.readAll());
        seen << pid;
        list << new PppConnection(info, pid, parent);
        log(info.name);
    }
    for (qint64 pid : ProcWarden::processIds(QStringLiteral("pppd"))) {
        if (seen.contains(pid))
            continue;
        ConnectionInfo info;
        info.name = QStringLiteral("pppd %1").arg(pid);
        list << new PppConnection(info, pid, parent);
        log(info.name);
    }
    if (list.isEmpty())
        log(QStringLiteral("Connections not found"));
    return list;
}
