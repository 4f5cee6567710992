#include "qtservice/qtservice.h"
#include "servicefiles.h"

#include <common/lockfiles.h>


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QtServiceBase* g_instance = nullptr;
int g_signalPipe[2] = {-1, -1};

void onSignal(int number)
{
    const char c = char(number);
    // Nothing but a write is safe here; the event loop does the rest.
    if (g_signalPipe[0] >= 0)
        (void)::write(g_signalPipe[0], &c, 1);
}

void printLine(const QString& text)
{
    fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    fflush(stdout);
}

} // namespace

class QtServiceBasePrivate : public QObject
{
public:
    QtServiceBasePrivate(QtServiceBase* q, int argc, char** argv, const QString& name)
        : q(q), argc(argc), argv(argv), name(name)
    {
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
    }

    int runService();
    int runVerb(const QString& verb);
    int terminate(QtServiceController& controller);
    void installSignalHandlers();
    void restoreSignalHandlers();
    void onSignalPipe();
    void onConnection();
    QByteArray handle(const QByteArray& request);
    void stopService();
    void printHelp();

    QtServiceBase* q;
    int argc;
    char** argv;
    QString name;
    QString description;
    QStringList args;
    QtServiceBase::ServiceFlags flags = QtServiceBase::Default;
    QtServiceController::StartupType startupType = QtServiceController::AutoStartup;
    bool restartOnFailure = false;
    bool leavesStartedPrograms = false;
    QLocalServer* server = nullptr;
    QSocketNotifier* notifier = nullptr;
    bool stopping = false;
    bool started = false;
};

void QtServiceBasePrivate::installSignalHandlers()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    QObject::connect(notifier, &QSocketNotifier::activated, this, [this] { onSignalPipe(); });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2})
        sigaction(s, &sa, nullptr);
}

void QtServiceBasePrivate::restoreSignalHandlers()
{
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2})
        signal(s, SIG_DFL);
    delete notifier;
    notifier = nullptr;
    for (int& fd : g_signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void QtServiceBasePrivate::onSignalPipe()
{
    char c = 0;
    if (::read(g_signalPipe[1], &c, 1) != 1)
        return;
    switch (int(c)) {
    case SIGUSR1: handle("pause"); break;
    case SIGUSR2: handle("resume"); break;
    default: stopService(); break;
    }
}

void QtServiceBasePrivate::stopService()
{
    if (stopping)
        return;
    stopping = true;
    q->stop();
    QCoreApplication::quit();
}

QByteArray QtServiceBasePrivate::handle(const QByteArray& request)
{
    const QList<QByteArray> words = request.trimmed().split(' ');
    const QByteArray verb = words.value(0);
    if (verb == "status")
        return started ? "running" : "starting";
    if (verb == "stop") {
        if (flags & QtServiceBase::CannotBeStopped)
            return "refused";
        // After the answer has gone out.
        QTimer::singleShot(0, this, [this] { stopService(); });
        return "ok";
    }
    if (verb == "pause" || verb == "resume") {
        if (!(flags & QtServiceBase::CanBeSuspended))
            return "refused";
        if (verb == "pause")
            q->pause();
        else
            q->resume();
        return "ok";
    }
    if (verb == "command") {
        bool ok = false;
        const int code = words.value(1).toInt(&ok);
        if (!ok)
            return "refused";
        q->processCommand(code);
        return "ok";
    }
    return "refused";
}

void QtServiceBasePrivate::onConnection()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray answer = handle(socket->readLine());
                socket->write(answer + '\n');
                socket->flush();
            }
        });
    }
}

int QtServiceBasePrivate::runService()
{
    QLockFile lock(ServiceFiles::lockFile(name));
    // Only a lock left by a process that has ended is stale, however old.
    lock.setStaleLockTime(0);
    if (!LockFiles::tryLock(lock)) {
        fprintf(stderr, "The service %s is already running\n", qPrintable(name));
        return 1;
    }

    server = new QLocalServer(this);
    const QString socket = ServiceFiles::socketName(name);
    QLocalServer::removeServer(socket);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socket))
        q->logMessage(QStringLiteral("Control channel not available: ") + server->errorString(),
                      QtServiceBase::Warning);
    QObject::connect(server, &QLocalServer::newConnection, this, [this] { onConnection(); });

    installSignalHandlers();
    // start() runs inside the event loop, so that a failed start can end the
    // program with its own exit code through QCoreApplication::exit().
    QTimer::singleShot(0, this, [this] {
        if (stopping)
            return;
        q->start();
        // Counted as running only when start() did not end the program.
        QTimer::singleShot(0, this, [this] { started = true; });
    });
    const int code = q->executeApplication();
    restoreSignalHandlers();
    server->close();
    delete server;
    server = nullptr;
    lock.unlock();
    return code;
}

void QtServiceBasePrivate::printHelp()
{
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    printLine(QStringLiteral("%1 - %2").arg(name, description));
    printLine(QStringLiteral("Usage: %1 [option]").arg(program));
    printLine(QStringLiteral("  (no option), -e, -exec   run the service in the foreground"));
    printLine(QStringLiteral("  -s, -start               start the installed service in the background"));
    printLine(QStringLiteral("  -t, -terminate           stop the service"));
    printLine(QStringLiteral("  -p, -pause               pause the service"));
    printLine(QStringLiteral("  -r, -resume              resume a paused service"));
    printLine(QStringLiteral("  -c, -command <code>      send a user command to the service"));
    printLine(QStringLiteral("  -i, -install             register the service"));
    printLine(QStringLiteral("  -u, -uninstall           remove the registration"));
    printLine(QStringLiteral("  -v, -version             show version and state"));
    printLine(QStringLiteral("  -h, -help                show this help"));
}

int QtServiceBasePrivate::terminate(QtServiceController& controller)
{
    if (controller.isRunning())
        return controller.stop() ? 0 : 1;
    const QString path = ServiceFiles::lockFile(name);
    // Nothing to stop: passed over without a word, as stop scripts want it.
    if (!QFile::exists(path))
        return 1;
    // A killed service leaves its lock, which start scripts read as a
    // service that died. Taken over as a start would take it, so that the
    // lock of one starting just now stays.
    QLockFile lock(path);
    lock.setStaleLockTime(0);
    if (!LockFiles::tryLock(lock))
        return controller.stop() ? 0 : 1;
    lock.unlock();
    printLine(QStringLiteral("The service %1 is not running; its lock %2 removed").arg(name, path));
    return 0;
}

int QtServiceBasePrivate::runVerb(const QString& verb)
{
    QtServiceController controller(name);
    auto result = [](bool ok) { return ok ? 0 : 1; };
    if (verb == QLatin1String("-s") || verb == QLatin1String("-start")) {
        if (!controller.isInstalled()) {
            printLine(QStringLiteral("The service %1 is not installed: register it with -i first").arg(name));
            return 1;
        }
        if (controller.start(args.mid(1)))
            return 0;
        printLine(QStringLiteral("The service %1 could not be started").arg(name));
        return 1;
    }
    if (verb == QLatin1String("-t") || verb == QLatin1String("-terminate"))
        return terminate(controller);
    if (verb == QLatin1String("-p") || verb == QLatin1String("-pause"))
        return result(controller.pause());
    if (verb == QLatin1String("-r") || verb == QLatin1String("-resume"))
        return result(controller.resume());
    if (verb == QLatin1String("-c") || verb == QLatin1String("-command")) {
        bool ok = false;
        const int code = args.value(1).toInt(&ok);
        return result(ok && controller.sendCommand(code));
    }
    if (verb == QLatin1String("-i") || verb == QLatin1String("-install")) {
        const bool ok = QtServiceController::registerService(name, description, startupType,
                                                             QCoreApplication::applicationFilePath(),
                                                             restartOnFailure, leavesStartedPrograms);
        printLine(ok ? QStringLiteral("The service %1 has been installed").arg(name)
                     : QStringLiteral("The service %1 could not be installed").arg(name));
        return result(ok);
    }
    if (verb == QLatin1String("-u") || verb == QLatin1String("-uninstall"))
        return result(controller.uninstall());
    if (verb == QLatin1String("-v") || verb == QLatin1String("-version")) {
        printLine(QStringLiteral("The service %1 %2 is %3 and %4")
                      .arg(name, QCoreApplication::applicationVersion(),
                           controller.isInstalled() ? QStringLiteral("installed")
                                                    : QStringLiteral("not installed"),
                           controller.isRunning() ? QStringLiteral("running")
                                                  : QStringLiteral("not running")));
        return 0;
    }
    printHelp();
    return verb == QLatin1String("-h") || verb == QLatin1String("-help") ? 0 : 1;
}

QtServiceBase::QtServiceBase(int argc, char** argv, const QString& name)
    : d(new QtServiceBasePrivate(this, argc, argv, name))
{
    g_instance = this;
}

QtServiceBase::~QtServiceBase()
{
    delete d;
    if (g_instance == this)
        g_instance = nullptr;
}

QString QtServiceBase::serviceName() const { return d->name; }
QString QtServiceBase::serviceDescription() const { return d->description; }
void QtServiceBase::setServiceDescription(const QString& description) { d->description = description; }
QtServiceController::StartupType QtServiceBase::startupType() const { return d->startupType; }
void QtServiceBase::setStartupType(QtServiceController::StartupType type) { d->startupType = type; }
bool QtServiceBase::restartOnFailure() const { return d->restartOnFailure; }
void QtServiceBase::setRestartOnFailure(bool restart) { d->restartOnFailure = restart; }
bool QtServiceBase::leavesStartedPrograms() const { return d->leavesStartedPrograms; }
void QtServiceBase::setLeavesStartedPrograms(bool leaves) { d->leavesStartedPrograms = leaves; }
QtServiceBase::ServiceFlags QtServiceBase::serviceFlags() const { return d->flags; }
void QtServiceBase::setServiceFlags(ServiceFlags flags) { d->flags = flags; }

int QtServiceBase::exec()
{
    createApplication(d->argc, d->argv);
    const QString verb = d->args.value(0);
    if (verb.isEmpty() || verb == QLatin1String("-e") || verb == QLatin1String("-exec")
        || !verb.startsWith(QLatin1Char('-')))
        return d->runService();
    return d->runVerb(verb);
}

void QtServiceBase::logMessage(const QString& message, MessageType type, int, uint, const QByteArray&)
{
    static const char* const kinds[] = {"", "error: ", "warning: ", ""};
    fprintf(stderr, "%s: %s%s\n", qPrintable(d->name), kinds[type >= 0 && type <= 3 ? type : 0],
            message.toLocal8Bit().constData());
}

QtServiceBase* QtServiceBase::instance()
{
    return g_instance;
}

void QtServiceBase::stop() {}
void QtServiceBase::pause() {}
void QtServiceBase::resume() {}
void QtServiceBase::processCommand(int) {}
