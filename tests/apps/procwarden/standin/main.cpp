// Stands in for the programs procwarden starts and watches, copied under
// their names into a test's installation. What it does follows its own file
// name; what it was asked to do is appended to <root>/standin/<name>.calls.
//   tarvikservice, tarvikmonitoring, Updater: the service of that program;
//     with <name>.slowstop present a stop takes 10 s.
//   tarviksplashscreen: serves the splash protocol.
//   any other: sleeps the ms in <name>.sleep (-1: until killed), then ends.

#include <common/applicationpaths.h>
#include <ipclink/splashscreenserver.h>
#include <qtservice/qtservice.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QThread>
#include <QTimer>

namespace {

QString folder()
{
    const QString root = qEnvironmentVariable("TARVIK_ROOT");
    const QString path = (root.isEmpty() ? QDir::currentPath() : root) + QStringLiteral("/standin/");
    QDir().mkpath(path);
    return path;
}

void record(const QString& name, const QString& what)
{
    QFile f(folder() + name + QStringLiteral(".calls"));
    if (f.open(QIODevice::Append))
        f.write(what.toUtf8() + '\n');
}

class StandInService : public QtService<QCoreApplication>
{
public:
    StandInService(int argc, char** argv, const QString& program, const QString& service)
        : QtService<QCoreApplication>(argc, argv, service)
        , m_program(program)
    {
        setServiceFlags(CanBeSuspended);
    }

protected:
    void start() override { record(m_program, QStringLiteral("start")); }
    void stop() override
    {
        record(m_program, QStringLiteral("stop"));
        if (QFile::exists(folder() + m_program + QStringLiteral(".slowstop")))
            QThread::sleep(10);
    }

private:
    QString m_program;
};

} // namespace

int main(int argc, char** argv)
{
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    const QMap<QString, QString> services{{QStringLiteral("tarvikservice"), QStringLiteral("Tarvik Gate Daemon")},
                                          {QStringLiteral("tarvikmonitoring"), QStringLiteral("Tarvik Monitoring Daemon")},
                                          {QStringLiteral("Updater"), QStringLiteral("Tarvik Updater Daemon")}};
    if (services.contains(name)) {
        StandInService service(argc, argv, name, services.value(name));
        return service.exec();
    }
    QCoreApplication app(argc, argv);
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    record(name, QStringLiteral("run %1").arg(QCoreApplication::arguments().mid(1).join(QLatin1Char(' '))));
    if (name == QLatin1String("tarviksplashscreen")) {
        SplashScreenServer server;
        QObject::connect(&server, &SplashScreenServer::needInit, [&](int n) { record(name, QStringLiteral("init %1").arg(n)); });
        QObject::connect(&server, &SplashScreenServer::needRegisterWorker,
                         [&](Worker w) { record(name, QStringLiteral("register ") + w.id()); });
        QObject::connect(&server, &SplashScreenServer::needCompleteStep, [&](QString w, QString s, bool ok, QString) {
            record(name, QStringLiteral("complete %1 %2 %3").arg(w, s, ok ? QStringLiteral("ok") : QStringLiteral("fail")));
        });
        if (!server.start())
            return 1;
        return app.exec();
    }
    QFile sleepFile(folder() + name + QStringLiteral(".sleep"));
    int ms = 0;
    if (sleepFile.open(QIODevice::ReadOnly))
        ms = sleepFile.readAll().trimmed().toInt();
    if (ms < 0)
        return app.exec();
    QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    return app.exec();
}
