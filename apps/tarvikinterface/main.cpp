#include "tarvik.h"
#include "tarvikconstants.h"

#include <qtsingleapplication/qtsingleapplication.h>

#include <common/rootaccess.h>

#include <QDir>
#include <QSocketNotifier>
#include <QTextCodec>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void onStopSignal(int signal)
{
    const char c = char(signal);
    if (::write(g_signalPipe[0], &c, 1) < 0) {
        // Nothing to be done inside a signal handler.
    }
}

// SIGTERM and SIGINT end the kiosk as its own exit does: the loop returns and
// the core lets the devices and the databases go, where the default action
// would end it on the spot, with nothing in its log.
// The notifier, which the caller deletes before what stop uses goes.
QSocketNotifier* stopOnSignals(const std::function<void(int)>& stop)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return nullptr;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [stop] {
        char c = 0;
        if (::read(g_signalPipe[1], &c, 1) == 1)
            stop(int(c));
    });
    struct sigaction sa = {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT})
        sigaction(s, &sa, nullptr);
    return notifier;
}
}

int main(int argc, char** argv)
{
    RootAccess::restrictNewFiles();
    QtSingleApplication app(argc, argv, true);
    QCoreApplication::setApplicationName(QLatin1String(TarvikConst::ApplicationName));
    if (QDir::currentPath() != QCoreApplication::applicationDirPath())
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    if (app.isRunning())
        return 0;
    QApplication::setOverrideCursor(Qt::BlankCursor);

    bool showCursor = false;
    bool noBillValidator = false;
    bool demo = false;
    for (const QString& argument : QCoreApplication::arguments()) {
        const QString a = argument.toLower();
        if (a == QLatin1String("showcursor")) {
            showCursor = true;
        } else if (a == QLatin1String("nobv")) {
            noBillValidator = true;
        } else if (a == QLatin1String("demo")) {
            demo = true;
            noBillValidator = true;
        }
    }

    int result = 1;
    {
        std::unique_ptr<Tarvik> core(new Tarvik);
        core->showCursor = showCursor;
        core->noBillValidator = noBillValidator;
        core->demo = demo;
        Tarvik* kiosk = core.get();
        // A signal taken by an event pass of the start comes before the loop
        // runs, where exit() does nothing: the loop is then not entered.
        bool stopping = false;
        std::unique_ptr<QSocketNotifier> stopNotifier(stopOnSignals([kiosk, &stopping](int signal) {
            kiosk->onLogMessage(QLatin1String(TarvikConst::LogSource),
                                QStringLiteral("Stopping on signal %1").arg(signal));
            stopping = true;
            QCoreApplication::exit(0);
        }));
        if (core->init())
            result = stopping ? 0 : app.exec();
        stopNotifier.reset();
        core->onLogMessage(QLatin1String(TarvikConst::LogSource), QStringLiteral("Interface stopped"));
    }
    return TarvikConst::processExitCode(result);
}
