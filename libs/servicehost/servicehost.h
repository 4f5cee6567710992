#pragma once

#include <common/ccmsgtype.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class AbstractHttpCourier;

// Values and steps the service programs share.
namespace ServiceHost {

const char Version[] = "2.5";
const char Revision[] = "2.0";
const char OrganizationName[] = "vorny";
const char OrganizationDomain[] = "vorny.net";

// A start that cannot go on ends the program with this code.
const int FatalExitCode = 1;

// "2.5.2.0": the text of the version settings.
QString versionText();
// The 40 hexadecimal digits of this build, the same in every program of it.
QString buildId();

// The three banner lines: 76 stars, then "*", 19 blanks, name and blank,
// "2.5.2.0 (<build id>)", padding blanks and "*", 119 characters in all
// for the two service names, then 76 stars again.
QStringList banner(const QString& serviceName, int padding);

// Loads a plug-in file by the text of its settings key through the
// ModuleLoader and answers its root object, or null.
QObject* loadPlugin(const QString& file);

using LogFunction = std::function<void(const QString&, CcMsgType)>;

// One loading step of a start: logs caption, loads the plug-in of the
// settings text, and logs caption + " - done" when its root object is a T.
// Answers null without a line of its own; the caller logs the failure.
template <typename T>
T* loadPluginStep(const QString& file, const QString& caption, const LogFunction& log)
{
    log(caption, CcDebug);
    T* plugin = dynamic_cast<T*>(loadPlugin(file));
    if (plugin)
        log(caption + QStringLiteral(" - done"), CcSuccess);
    return plugin;
}

// The proxy and trusted CA file of the settings (proxy 0 to 4, uri 13)
// given to the transport.
void configureCourier(AbstractHttpCourier* courier);

} // namespace ServiceHost
