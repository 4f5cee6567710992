#include "desktopwallpaper.h"
#include "splashconstants.h"
#include "splashscreen.h"
#include "splashstartup.h"

#include <common/applicationpaths.h>
#include <common/rootaccess.h>
#include <common/settings.h>
#include <ipclink/splashscreenserver.h>
#include <translator/translator.h>
#include <utils/logger.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTextCodec>
#include <QThread>

#ifndef SPLASH_BUILD_ID
#define SPLASH_BUILD_ID "0000000000000000000000000000000000000000"
#endif

int main(int argc, char** argv)
{
    RootAccess::restrictNewFiles();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QLatin1String(SplashConstants::organisationName));
    QCoreApplication::setApplicationName(QLatin1String(SplashConstants::applicationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(SplashConstants::organisationDomain));
    QCoreApplication::setApplicationVersion(QLatin1String(SplashConstants::version));
    const QString appFolder = QCoreApplication::applicationDirPath();
    QCoreApplication::addLibraryPath(appFolder + QStringLiteral("/plugins"));

    if (QDir::currentPath() != appFolder)
        QDir::setCurrent(appFolder);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    ApplicationPaths* paths = ApplicationPaths::Create(appFolder);

    Settings* settings = Settings::instance();
    settings->setStorageValue(Settings::keyPath<Setting::version>(Setting::version::splash),
                              SplashStartup::versionText());
    settings->save();

    Logger* logger = Logger::InitInstance();
    logger->openFile(paths->logsPath() + QStringLiteral("splashscreen/splash_")
                     + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
    const QString stars(76, QLatin1Char('*'));
    logger->writeMessage(stars, CcMsgType(0));
    logger->writeMessage(QStringLiteral("*                   SplashScreen ")
                             + QStringLiteral("%1.%2 (%3)").arg(QLatin1String(SplashConstants::version),
                                                                QLatin1String(SplashConstants::revision),
                                                                QLatin1String(SPLASH_BUILD_ID))
                             + QStringLiteral("                             *"),
                         CcMsgType(0));
    logger->writeMessage(stars, CcMsgType(0));
    logger->writeMessage(QStringLiteral("SplashScreen started"), CcMsgType(0));

    QString code = SplashStartup::settingText<Setting::general>(Setting::general::language);
    if (code == QLatin1String("default"))
        code = QStringLiteral("en");
    if (!code.isEmpty() && code != QLatin1String("en")) {
        auto* translator = new Translator;
        translator->setLanguage(code);
    }
    DesktopWallpaper::setWallpaper(QStringLiteral(":/wallpaper_") + code + QStringLiteral(".bmp"), logger);

    auto* window = new SplashScreen;
    window->setLogger(logger);
    window->setLogo(paths->logoPaySystemPath());
    window->setInfo(SplashStartup::infoLine());

    auto* server = new SplashScreenServer;
    server->setLogger(logger);
    qRegisterMetaType<Worker>("Worker");
    QObject::connect(server, &SplashScreenServer::needInit, window, &SplashScreen::initSplash, Qt::QueuedConnection);
    QObject::connect(server, &SplashScreenServer::needShow, window, &SplashScreen::showSplash, Qt::QueuedConnection);
    QObject::connect(server, &SplashScreenServer::needHide, window, &SplashScreen::hideSplash, Qt::QueuedConnection);
    QObject::connect(server, &SplashScreenServer::needRegisterWorker, window, &SplashScreen::registerWorker,
                     Qt::QueuedConnection);
    QObject::connect(server, &SplashScreenServer::needFinish, window, &SplashScreen::finish, Qt::QueuedConnection);
    QObject::connect(server, &SplashScreenServer::needSetStep, window, &SplashScreen::setStep, Qt::QueuedConnection);
    QObject::connect(server, &SplashScreenServer::needCompleteStep, window, &SplashScreen::completeStep,
                     Qt::QueuedConnection);
    QObject::connect(server, &SplashScreenServer::needLog, window, &SplashScreen::log, Qt::QueuedConnection);

    // The server keeps a listening thread of its own; start() runs in this
    // thread and blocks only until it listens.
    if (!server->start())
        logger->writeMessage(QStringLiteral("Splash server does not listen"), CcMsgType(0));

    return app.exec();
}
