#pragma once

#include <platform/procwarden.h>
#include <qtservice/qtservice.h>

#include <QDir>
#include <QProcess>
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

// Ends procwarden, the services, the screen's programs and then the X
// session xinit runs (xinit ends its server and the start script on SIGTERM).
inline void stopAll(QProcess& session)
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
}

} // namespace WholeInstallation
