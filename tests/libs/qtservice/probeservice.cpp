// Appends one line per call to the file named by PROBE_RECORD; PROBE_FAIL
// makes start() end the program with that exit code, PROBE_NOSUSPEND turns
// the CanBeSuspended flag off, PROBE_PATHS makes start() also record the
// installation's root and plug-in folder.
#include <common/applicationpaths.h>
#include <qtservice/qtservice.h>

#include <QFile>

class ProbeService : public QtService<QCoreApplication>
{
public:
    ProbeService(int argc, char** argv)
        : QtService<QCoreApplication>(argc, argv, "Tarvik Probe Daemon")
    {
        setServiceDescription("Probe service");
        if (!qEnvironmentVariableIsSet("PROBE_NOSUSPEND"))
            setServiceFlags(CanBeSuspended);
    }

protected:
    void start() override
    {
        record("start");
        if (qEnvironmentVariableIsSet("PROBE_PATHS")) {
            const ApplicationPaths* paths = ApplicationPaths::getInstance();
            record("root " + paths->rootPath().toUtf8());
            record("plugins " + paths->pluginPath(QString()).toUtf8());
        }
        if (qEnvironmentVariableIsSet("PROBE_FAIL"))
            QCoreApplication::exit(qEnvironmentVariableIntValue("PROBE_FAIL"));
    }
    void stop() override { record("stop"); }
    void pause() override { record("pause"); }
    void resume() override { record("resume"); }
    void processCommand(int code) override { record("command " + QByteArray::number(code)); }

private:
    static void record(const QByteArray& line)
    {
        QFile f(qEnvironmentVariable("PROBE_RECORD"));
        if (f.open(QIODevice::Append))
            f.write(line + '\n');
    }
};

int main(int argc, char** argv)
{
    ProbeService service(argc, argv);
    return service.exec();
}
