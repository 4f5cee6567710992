#include "qtservice/qtservice.h"
#include "servicefiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QThread>

#include <signal.h>

namespace {

const int AnswerTimeoutMs = 5000;
const int StartTimeoutMs = 10000;
const int StopTimeoutMs = 30000;

// Polls without an event loop: the callers are command-line verbs and
// procwarden's synchronous checks.
template <typename Condition>
bool waitFor(Condition condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The variables that point a program at its installation: a service started
// by the service manager must see the ones that were in force at "-i".
const char* const InstallationVariables[] = {"TARVIK_ROOT", "TARVIK_PLUGINS"};
const QString EnvironmentKey = QStringLiteral("environment");

// "NAME=value" for each installation variable that is set, as absolute
// folders: the service manager starts the program from another folder.
QStringList installationEnvironment()
{
    QStringList assignments;
    for (const char* name : InstallationVariables) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty())
            continue;
        QString folder = QDir::cleanPath(QDir(value).absolutePath());
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        assignments << QLatin1String(name) + QLatin1Char('=') + folder;
    }
    return assignments;
}

// A unit-file word in double quotes: blanks stay inside, and the service
// manager's escapes and specifiers ('\\', '"', '%') are taken literally.
QString unitQuoted(QString word)
{
    word.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    word.replace(QLatin1Char('"'), QLatin1String("\\\""));
    word.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + word + QLatin1Char('"');
}

QString unitText(const QString& name, const QString& description, const QString& path, bool restartOnFailure,
                 bool leavesStartedPrograms, const QStringList& environment)
{
    QString environmentLines;
    for (const QString& assignment : environment)
        environmentLines += QStringLiteral("Environment=") + unitQuoted(assignment) + QLatin1Char('\n');
    // A program path with blanks would be split into words.
    const QString program = path.contains(QRegularExpression(QStringLiteral("[\\s\"\\\\%]"))) ? unitQuoted(path) : path;
    return QStringLiteral("[Unit]\nDescription=%1 (%2)\n\n[Service]\nType=simple\n%5ExecStart=%3 -e\n"
                          "KillSignal=SIGTERM\n%6Restart=%4\n\n[Install]\nWantedBy=multi-user.target\n")
        .arg(name, description, program, restartOnFailure ? QStringLiteral("on-failure") : QStringLiteral("no"),
             environmentLines, leavesStartedPrograms ? QStringLiteral("KillMode=process\n") : QString());
}

} // namespace

QtServiceController::QtServiceController(const QString& name)
    : m_name(name)
{
}

QtServiceController::~QtServiceController() = default;

QString QtServiceController::servicesFolder()
{
    return ServiceFiles::registrationFolder();
}

QString QtServiceController::serviceKey(const QString& name)
{
    return ServiceFiles::key(name);
}

bool QtServiceController::isInstalled() const
{
    return QFile::exists(ServiceFiles::registrationFile(m_name));
}

bool QtServiceController::isRunning() const
{
    return ServiceFiles::runningPid(m_name) != 0;
}

qint64 QtServiceController::processId() const
{
    return ServiceFiles::runningPid(m_name);
}

QString QtServiceController::serviceName() const
{
    return m_name;
}

QString QtServiceController::serviceDescription() const
{
    return QSettings(ServiceFiles::registrationFile(m_name), QSettings::IniFormat)
        .value(QStringLiteral("description")).toString();
}

QtServiceController::StartupType QtServiceController::startupType() const
{
    return StartupType(QSettings(ServiceFiles::registrationFile(m_name), QSettings::IniFormat)
                           .value(QStringLiteral("startupType"), int(AutoStartup)).toInt());
}

QString QtServiceController::serviceFilePath() const
{
    return QSettings(ServiceFiles::registrationFile(m_name), QSettings::IniFormat)
        .value(QStringLiteral("path")).toString();
}

bool QtServiceController::install(const QString& serviceFilePath, const QString& account, const QString& password)
{
    // The program knows the name it answers to and registers itself.
    QStringList args{QStringLiteral("-i")};
    if (!account.isEmpty())
        args << account << password;
    QProcess program;
    program.start(serviceFilePath, args);
    return program.waitForFinished(AnswerTimeoutMs) && program.exitStatus() == QProcess::NormalExit
        && program.exitCode() == 0;
}

bool QtServiceController::registerService(const QString& name, const QString& description,
                                          StartupType startupType, const QString& serviceFilePath,
                                          bool restartOnFailure, bool leavesStartedPrograms)
{
    if (!QDir().mkpath(ServiceFiles::registrationFolder()))
        return false;
    const QStringList environment = installationEnvironment();
    {
        QSettings reg(ServiceFiles::registrationFile(name), QSettings::IniFormat);
        reg.clear();
        reg.setValue(QStringLiteral("name"), name);
        reg.setValue(QStringLiteral("description"), description);
        reg.setValue(QStringLiteral("startupType"), int(startupType));
        reg.setValue(QStringLiteral("path"), serviceFilePath);
        if (!environment.isEmpty())
            reg.setValue(EnvironmentKey, environment);
        reg.sync();
        if (reg.status() != QSettings::NoError)
            return false;
    }
    // A unit for the system's service manager, ready to be linked in.
    QSaveFile unit(ServiceFiles::unitFile(name));
    if (!unit.open(QIODevice::WriteOnly))
        return false;
    unit.write(unitText(name, description, serviceFilePath, restartOnFailure, leavesStartedPrograms, environment).toUtf8());
    return unit.commit();
}

bool QtServiceController::uninstall()
{
    if (!isInstalled())
        return false;
    QFile::remove(ServiceFiles::unitFile(m_name));
    return QFile::remove(ServiceFiles::registrationFile(m_name));
}

bool QtServiceController::start()
{
    return start(QStringList());
}

bool QtServiceController::start(const QStringList& arguments)
{
    if (isRunning())
        return true;
    const QString path = serviceFilePath();
    if (path.isEmpty())
        return false;
    // The installation it was registered from, whatever the caller's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList registered = QSettings(ServiceFiles::registrationFile(m_name), QSettings::IniFormat)
                                       .value(EnvironmentKey).toStringList();
    for (const QString& assignment : registered) {
        const int equals = assignment.indexOf(QLatin1Char('='));
        if (equals > 0)
            environment.insert(assignment.left(equals), assignment.mid(equals + 1));
    }
    QProcess program;
    program.setProgram(path);
    program.setArguments(QStringList{QStringLiteral("-e")} + arguments);
    program.setProcessEnvironment(environment);
    qint64 pid = 0;
    if (!program.startDetached(&pid))
        return false;
    // Running means having come through start(); a program that ends first
    // has failed.
    return waitFor([&] { return ask("status", AnswerTimeoutMs) == "running" || !ServiceFiles::processAlive(pid); },
                   StartTimeoutMs)
        && ServiceFiles::processAlive(pid);
}

bool QtServiceController::request(const QByteArray& verb, int timeoutMs) const
{
    return ask(verb, timeoutMs) == "ok";
}

QByteArray QtServiceController::ask(const QByteArray& verb, int timeoutMs) const
{
    QLocalSocket socket;
    // A service that has just taken its lock may not listen yet.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        socket.connectToServer(ServiceFiles::socketName(m_name));
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (deadline.hasExpired() || !isRunning())
            return QByteArray();
        QThread::msleep(20);
    }
    socket.write(verb + '\n');
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return QByteArray();
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return QByteArray();
    }
    return socket.readLine().trimmed();
}

bool QtServiceController::stop()
{
    const qint64 pid = processId();
    if (!pid)
        return false;
    // The service manager's signal when the control channel does not answer.
    if (!request("stop", AnswerTimeoutMs) && ::kill(pid_t(pid), SIGTERM) != 0)
        return false;
    return waitFor([&] { return !ServiceFiles::processAlive(pid); }, StopTimeoutMs);
}

bool QtServiceController::pause()
{
    return isRunning() && request("pause", AnswerTimeoutMs);
}

bool QtServiceController::resume()
{
    return isRunning() && request("resume", AnswerTimeoutMs);
}

bool QtServiceController::sendCommand(int code)
{
    return isRunning() && request("command " + QByteArray::number(code), AnswerTimeoutMs);
}
