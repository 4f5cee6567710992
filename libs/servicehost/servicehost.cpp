/*
 * Builds the version text and start banner, loads plug-ins, and passes the stored proxy and CA
 * settings to an HTTP courier.
 */
#include "servicehost/servicehost.h"

#include <common/settings.h>
#include <gatecore/abstracthttpcourier.h>
#include <moduleloader/moduleloader.h>

namespace ServiceHost {

QString versionText()
{
    return QStringLiteral("%1.%2").arg(QLatin1String(Version), QLatin1String(Revision));
}

QString buildId()
{
    return QStringLiteral(TARVIK_BUILD_ID);
}

// With a build id of 40 digits the middle line takes 72 characters besides name and padding, so
// those two must add up to 47 to reach 119.
QStringList banner(const QString& serviceName, int padding)
{
    const QString stars(76, QLatin1Char('*'));
    const QString middle = QLatin1Char('*') + QString(19, QLatin1Char(' ')) + serviceName + QLatin1Char(' ')
        + QStringLiteral("%1.%2 (%3)").arg(QLatin1String(Version), QLatin1String(Revision), buildId())
        + QString(padding, QLatin1Char(' ')) + QLatin1Char('*');
    return {stars, middle, stars};
}

QObject* loadPlugin(const QString& file)
{
    ModuleLoader* loader = ModuleLoader::instance();
    return loader->rootObject(loader->loadPluginFile(file));
}

void configureCourier(AbstractHttpCourier* courier)
{
    Settings* s = Settings::instance();
    // A missing or non-numeric value converts to 0, which leaves the courier's proxy as it was
    // rather than clearing it. The CA file is set either way.
    if (s->getValue<Setting::proxy>(Setting::proxy::useProxy).toInt() != 0) {
        courier->setProxy(s->getValue<Setting::proxy>(Setting::proxy::host).toString(),
                          s->getValue<Setting::proxy>(Setting::proxy::port).toInt(),
                          s->getValue<Setting::proxy>(Setting::proxy::user).toString(),
                          s->getValue<Setting::proxy>(Setting::proxy::password).toString());
    }
    courier->setCaCertificatesFile(s->getValue<Setting::uri>(Setting::uri::caCertificates).toString());
}

} // namespace ServiceHost
