#include "proccesscommand.h"

#include <platform/monitorutl.h>
#include <platform/procwarden.h>
#include <platform/registryutl.h>
#include <qtservice/qtservice.h>

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>

ProccessCommand::ProccessCommand(QObject* parent)
    : QObject(parent)
    , m_warden(new ProcWarden(this))
{
    // The platform layer's own lines join the updater's.
    connect(m_warden, qOverload<QString>(&ProcWarden::writeToLog), this, &ProccessCommand::writeToLog);
}

ProccessCommand::~ProccessCommand() = default;

qint64 ProccessCommand::findProcessId(const QString& name)
{
    const qint64 pid = m_warden->findProcess(name);
    return pid > 0 ? pid : 0;
}

bool ProccessCommand::isProcessRunning(const QString& name)
{
    return findProcessId(name) > 0;
}

bool ProccessCommand::isServiceRunning(const QString& serviceName)
{
    return QtServiceController(serviceName).isRunning();
}

int ProccessCommand::killProcess(const QString& name)
{
    qDebug() << QStringLiteral("Kill process %1").arg(name);
    const qint64 pid = findProcessId(name);
    if (pid <= 0) {
        emit writeToLog(QStringLiteral("OpenProcess() failed, err = %1").arg(ESRCH));
        return -1;
    }
    if (m_warden->killProcess(name) != 1) {
        emit writeToLog(QStringLiteral("TerminateProcess() failed, err = %1").arg(errno));
        return -1;
    }
    emit writeToLog(name + QStringLiteral(" killed."));
    return 1;
}

int ProccessCommand::stopService(const QString& serviceName)
{
    qDebug() << QStringLiteral("Stop service %1").arg(serviceName);
    QtServiceController controller(serviceName);
    emit writeToLog(QStringLiteral("OpenSCManager(), err = 0"));
    if (!controller.isInstalled()) {
        emit writeToLog(QStringLiteral("OpenService(), err = %1").arg(ENOENT));
        return -1;
    }
    emit writeToLog(QStringLiteral("OpenService(), err = 0"));
    const bool ok = controller.isRunning() && controller.stop();
    emit writeToLog(QStringLiteral("ControlService(), err = %1").arg(ok ? 0 : ESRCH));
    return 1;
}

int ProccessCommand::startService(const QString& serviceName)
{
    qDebug() << QStringLiteral("Start service %1").arg(serviceName);
    QtServiceController controller(serviceName);
    emit writeToLog(QStringLiteral("OpenSCManager(), err = 0"));
    if (!controller.isInstalled()) {
        emit writeToLog(QStringLiteral("OpenService(), err = %1").arg(ENOENT));
        return -1;
    }
    emit writeToLog(QStringLiteral("OpenService(), err = 0"));
    const bool ok = !controller.isRunning() && controller.start();
    emit writeToLog(QStringLiteral("ControlService(), err = %1").arg(ok ? 0 : EALREADY));
    return 1;
}

int ProccessCommand::runInActiveSession(const QString& program, const QString& args, const QString& workingFolder)
{
    qDebug() << QStringLiteral("Exec process %1 %2 in %3").arg(program, args, workingFolder);
    emit writeToLog(program + QLatin1Char(' ') + args);
    emit writeToLog(workingFolder);
    int error = 0;
    const qint64 pid = m_warden->runInActiveSession(QDir::fromNativeSeparators(program), args,
                                                    QDir::fromNativeSeparators(workingFolder), error);
    if (pid <= 0) {
        emit writeToLog(QStringLiteral("CreateProcessAsUser=%1").arg(error));
        return -1;
    }
    return 1;
}

int ProccessCommand::shutdown(bool reboot, bool force)
{
    return m_warden->shoot(reboot, force) ? 1 : 0;
}

int ProccessCommand::isInMemory(const QString& name)
{
    if (!isProcessRunning(name))
        return -1;
    emit writeToLog(QStringLiteral("programm %1 found in memory").arg(name));
    return 1;
}

int ProccessCommand::stopProcess(const QString& name)
{
    if (isProcessRunning(name))
        return killProcess(name) == 1 ? 1 : -1;
    emit writeToLog(QStringLiteral("programm %1 not found in memory").arg(name));
    return 1;
}

int ProccessCommand::checkProccesAndRun(const QString& name, const QString& pathToRun)
{
    const QFileInfo info(pathToRun);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    emit writeToLog(QStringLiteral("checkProccesAndRun pathToRun=") + pathToRun);
    emit writeToLog(QStringLiteral("checkProccesAndRun wrk=") + folder);
    emit writeToLog(QStringLiteral("checkProccesAndRun fn=") + info.fileName());
    if (isProcessRunning(name)) {
        emit writeToLog(QStringLiteral("programm %1 found in memory").arg(name));
        return 1;
    }
    return runInActiveSession(pathToRun, QString(), folder) == 1 ? 1 : -1;
}

int ProccessCommand::setWalpaper(const QString& bmpPath)
{
    // The kiosk's desktop belongs to the splash screen program (hsetroot).
    emit writeToLog(QStringLiteral("setWalpaper(), err = %1 (%2)").arg(ENOSYS).arg(bmpPath));
    return -1;
}

int ProccessCommand::logRegistryValues(const QString& subKey)
{
    // The registry file holds the keys below HKEY_LOCAL_MACHINE.
    if (!RegistryUtl::keyExists(subKey)) {
        emit writeToLog(QStringLiteral("RegOpenKeyExA error %1").arg(ENOENT));
        return -1;
    }
    emit writeToLog(QStringLiteral("Open reg"));
    // The registry file keeps its keys in lower case, one group a key.
    QSettings file(RegistryUtl::fileName(), QSettings::IniFormat);
    file.beginGroup(subKey.toLower().split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('/')));
    for (const QString& name : file.childKeys())
        if (name != QLatin1String("UserInit") && name != QLatin1String(".key"))
            emit writeToLog(file.value(name).toString());
    file.endGroup();
    return 1;
}

int ProccessCommand::setRegistryValue(const QString& subKey, const QString& name, const QString& value, int type)
{
    RegistryUtl registry;
    connect(&registry, qOverload<QString>(&RegistryUtl::writeToLog), this, &ProccessCommand::writeToLog);
    return registry.setValue(subKey, name, value, type);
}

int ProccessCommand::setDisplayResolution(int width, int ignored, int height)
{
    Q_UNUSED(ignored)
    MonitorUtl monitor;
    connect(&monitor, qOverload<QString>(&MonitorUtl::writeToLog), this, &ProccessCommand::writeToLog);
    monitor.setResolution(width, height);
    return 1;
}

void ProccessCommand::disableScreensaver()
{
    MonitorUtl monitor;
    connect(&monitor, qOverload<QString>(&MonitorUtl::writeToLog), this, &ProccessCommand::writeToLog);
    monitor.disableScreensaver();
}

void ProccessCommand::disablePowerOffActive()
{
    MonitorUtl monitor;
    connect(&monitor, qOverload<QString>(&MonitorUtl::writeToLog), this, &ProccessCommand::writeToLog);
    monitor.disablePowerOffActive();
}

void ProccessCommand::monitorOff()
{
    MonitorUtl monitor;
    connect(&monitor, qOverload<QString>(&MonitorUtl::writeToLog), this, &ProccessCommand::writeToLog);
    monitor.monitorOff();
}

void ProccessCommand::monitorOn()
{
    MonitorUtl monitor;
    connect(&monitor, qOverload<QString>(&MonitorUtl::writeToLog), this, &ProccessCommand::writeToLog);
    monitor.monitorOn();
}
