#pragma once

#include <platform/procwarden.h>
#include <qtservice/qtservice.h>

#include <csignal>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QString>
#include <QStringList>

// What the tests of a whole installation under procwarden share: the
// point's keys, the settings of the first start, and the stop of it all.
// Header only: the tests that include it link platform and qtservice.
namespace WholeInstallation {

// The point's RSA key pair in PEM form, made with openssl as the README
// says: private.pem and public.pem in folder.
inline bool makeKeys(const QString& folder, int bits)
{
    if (!QDir().mkpath(folder))
        return false;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                                              QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_bits:%1").arg(bits),
                                              QStringLiteral("-out"), folder + QStringLiteral("/private.pem")});
    if (!openssl.waitForFinished(120000) || openssl.exitCode() != 0)
        return false;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-in"), folder + QStringLiteral("/private.pem"),
                                              QStringLiteral("-pubout"), QStringLiteral("-out"), folder + QStringLiteral("/public.pem")});
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
}

// The dbsetup settings of point 4711 with the keys of folder, the gateway,
// the monitoring server, the service zone's passwords and the fake devices
// set by hand (the detector's search off).
inline QStringList pointSettings(const QString& gatewayUrl, const QString& keys, const QString& monitoringUrl)
{
    return {QStringLiteral("gateUrls/size=1"), QStringLiteral("gateUrls/1/url=") + gatewayUrl,
            QStringLiteral("gateUrls/1/priority=0"), QStringLiteral("auth/pointId=4711"), QStringLiteral("auth/login=kiosk"),
            QStringLiteral("auth/password=secret"), QStringLiteral("auth/signatureType=rsa_sha512_base64"),
            QStringLiteral("auth/privateKeyPath=") + keys + QStringLiteral("/private.pem"),
            QStringLiteral("auth/publicKeyPath=") + keys + QStringLiteral("/public.pem"),
            QStringLiteral("uri/monitoringServer=") + monitoringUrl, QStringLiteral("general/adminPassword=5813"),
            QStringLiteral("general/collectorPassword=2134"),
            QStringLiteral("plugins/billValidator=plugins/test/fakevalidator.plugin.dll"),
            QStringLiteral("devices/validatorPort=fake:ok"), QStringLiteral("plugins/printer=plugins/test/fakeprinter.plugin.dll"),
            QStringLiteral("devices/printerPort=fake:ready"), QStringLiteral("devices/searchDevices=0")};
}

// The processes other than this one started with root as their TARVIK_ROOT
// (the start script, its loops and sleeps, every program of the root), each
// as "<pid> <name>".
inline QStringList rootProcesses(const QString& root)
{
    const QString clean = QDir::cleanPath(root);
    const QByteArray plain = "TARVIK_ROOT=" + QFile::encodeName(clean);
    QStringList found;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        pid.toLongLong(&number);
        if (!number || pid == self)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!environ.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> entries = environ.readAll().split('\0');
        if (!entries.contains(plain) && !entries.contains(plain + '/'))
            continue;
        // "pid (name) state ...": an ended process its parent has still to
        // collect holds nothing.
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open || line.mid(close + 2, 1) == "Z")
            continue;
        found << pid + QLatin1Char(' ') + QString::fromLocal8Bit(line.mid(open + 1, close - open - 1));
    }
    return found;
}

// Ends procwarden, the services, the screen's programs and then the X
// session xinit runs (xinit ends its server and the start script on SIGTERM).
// What of the root still runs a minute later (a start script's loop that
// outlived its session, say) is killed and returned, as rootProcesses says
// it, so that nothing of a test outlives it, nor holds its output open.
inline QStringList stopAll(QProcess& session, const QString& root)
{
    ProcWarden warden;
    while (warden.killProcess(QStringLiteral("procwarden")) == 1) {
    }
    for (const char* name : {"Tarvik Gate Daemon", "Tarvik Monitoring Daemon", "Tarvik Updater Daemon"}) {
        QtServiceController service{QString::fromLatin1(name)};
        if (service.isRunning())
            service.stop();
    }
    for (const char* name : {"tarvikinterface", "tarviksplashscreen", "portprobe"})
        while (warden.killProcess(QLatin1String(name)) == 1) {
        }
    if (session.state() != QProcess::NotRunning) {
        session.terminate();
        if (!session.waitForFinished(30000)) {
            session.kill();
            session.waitForFinished(10000);
        }
    }
    QDeadlineTimer deadline(60000);
    while (!rootProcesses(root).isEmpty() && !deadline.hasExpired())
        QThread::msleep(200);
    const QStringList left = rootProcesses(root);
    for (int round = 0; round < 50 && !rootProcesses(root).isEmpty(); ++round) {
        for (const QString& process : rootProcesses(root))
            ::kill(pid_t(process.section(QLatin1Char(' '), 0, 0).toLongLong()), SIGKILL);
        QThread::msleep(100);
    }
    return left;
}

} // namespace WholeInstallation
