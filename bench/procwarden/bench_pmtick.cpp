// procwarden's 5 s tick and its program watch.
//
//   bench_pmtick [passes]
//
// The tick: one executer pass (every queue worker asks for its kinds, the
// process commands count theirs, then the read for unsupported kinds) over a
// command.dat of 10 000 rows, one in fifty with a 300 KB report, none of
// them due for procwarden; against the sqlite3 tool running the same
// statements, all passes in one process of the tool (its ".timer on" CPU
// figures, so its start-up is not counted). The watch: one pass over 13
// watched programs, all running, among 300 extra processes; against the same
// read of the process table (each process's executable, until the first of
// each name that is alive) done directly in this process.
// Goal for both: at most 2x.
#include "cmdprocess.h"
#include "cmdwatch.h"
#include "qcommandexecuter.h"

#include <common/applicationpaths.h>
#include <common/command.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>

#include <support/sqlitecli.h>
#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "../common/benchreport.h"

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool fillQueue(const QString& file)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        if (!db.open())
            return false;
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO commandQueue (id,params,type,runOrder,postDate,stateUpdate,status,who,whom,"
                                 "report,reported) VALUES (?,?,?,0,DATETIME(),DATETIME(),?,?,?,?,1)"));
        const QStringList whoms = {"procwarden", "tarvikgate", "tarvikinterface", "updater"};
        const QList<int> kinds = {Command::Sql, Command::Settings, Command::Program, Command::ScreenShot,
                                  Command::SuspendInterface, Command::Ping};
        const QString big(300 * 1024, QLatin1Char('x'));
        ok = true;
        for (int i = 0; i < 10000 && ok; ++i) {
            q.bindValue(0, Command::newId());
            q.bindValue(1, QStringLiteral("<query db=\"info.dat\">SELECT %1</query>").arg(i));
            q.bindValue(2, Command::typeName(kinds[i % kinds.size()]));
            const bool ours = whoms[i % whoms.size()] == QLatin1String("procwarden");
            q.bindValue(3, ours ? 3 : (i % 3 ? 3 : 1));
            q.bindValue(4, QStringLiteral("server"));
            q.bindValue(5, whoms[i % whoms.size()]);
            q.bindValue(6, i % 50 == 0 ? big : QStringLiteral("<report status=\"ok\"/>"));
            ok = q.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

double cpuMs()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// The process-table read of one watch pass, done directly: for each name the
// executables of the processes until the first of that name that is not a
// zombie. Returns how many names were found.
int directWatchPass(const std::vector<QByteArray>& names)
{
    int found = 0;
    for (const QByteArray& name : names) {
        DIR* proc = opendir("/proc");
        if (!proc)
            return found;
        while (dirent* e = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(e->d_name, &end, 10);
            if (pid <= 0 || *end)
                continue;
            char path[64];
            char exe[4096];
            std::snprintf(path, sizeof path, "/proc/%ld/exe", pid);
            const ssize_t len = readlink(path, exe, sizeof exe - 1);
            if (len <= 0)
                continue;
            exe[len] = 0;
            const char* base = std::strrchr(exe, '/');
            if (std::strcmp(base ? base + 1 : exe, name.constData()) != 0)
                continue;
            std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
            char stat[512];
            size_t got = 0;
            if (FILE* f = std::fopen(path, "r")) {
                got = std::fread(stat, 1, sizeof stat - 1, f);
                std::fclose(f);
            }
            stat[got] = 0;
            const char* close = std::strrchr(stat, ')');
            if (close && close[1] == ' ' && close[2] != 'Z' && close[2] != 'X') {
                ++found;
                break;
            }
        }
        closedir(proc);
    }
    return found;
}

// The statements of one pass as the store runs them.
QString passStatements()
{
    const QString take =
        QStringLiteral("SELECT id,type,params,whom,who,report FROM CommandQueue WHERE (status=1 OR (status=2 AND "
                       "stateUpdate<datetime('now','-5 minutes'))) AND lower(whom)=lower('procwarden') AND type='%1' "
                       "LIMIT 1;\n");
    QString sql;
    for (int kind : {Command::Sql, Command::Settings, Command::Registry, Command::Service})
        sql += take.arg(Command::typeName(kind));
    sql += QStringLiteral("SELECT count(*) FROM CommandQueue WHERE (status=1 OR (status=2 AND "
                          "stateUpdate<datetime('now','-5 minutes'))) AND whom='procwarden' AND ((params like "
                          "'%tarvikinterface%' AND type='Program') OR type IN ('KillAll','KillAllWoPM','RebootComputer',"
                          "'PowerOff')) ORDER BY runOrder,postDate;\n");
    for (int kind : {Command::Program, Command::KillAll, Command::KillAllWoPM, Command::RebootComputer,
                     Command::PowerOff, Command::ScreenShot})
        sql += take.arg(Command::typeName(kind));
    QStringList names;
    for (int kind : QCommandExecuter::takenKinds())
        names << QLatin1Char('\'') + Command::typeName(kind) + QLatin1Char('\'');
    sql += QStringLiteral("SELECT id,type,params,whom,who,report FROM CommandQueue WHERE (status=1 OR (status=2 AND "
                          "stateUpdate<datetime('now','-5 minutes'))) AND lower(whom)=lower('procwarden') AND type NOT "
                          "IN (%1) ORDER BY rowid LIMIT 1;\n")
               .arg(names.join(QLatin1Char(',')));
    return sql;
}

class BenchWatch : public CmdWatch
{
public:
    using CmdWatch::CmdWatch;
    void due() { m_sinceLastPass.invalidate(); }
};

} // namespace

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication application(argc, argv);
    const int passes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    qRegisterMetaType<CcMsgType>("CcMsgType");
    qRegisterMetaType<EventSender>("EventSender");
    TempAppRoot root;
    root.storeDefaultSettings();
    SystemToolStandIns tools(root);
    tools.putFirstOnPath();
    const QString dbPath = ApplicationPaths::getInstance()->dbPath();
    if (!createCurrentDatabases(dbPath) || !fillQueue(dbPath + QStringLiteral("command.dat"))) {
        std::fprintf(stderr, "cannot make the databases\n");
        return 1;
    }
    QObject* db = ModuleLoader::instance()->rootObject(
        ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll")));
    if (!db || qobject_cast<AbstractDbUtil*>(db)->connectDb(dbPath) != 1) {
        std::fprintf(stderr, "no database plug-in\n");
        return 1;
    }

    // The tick.
    QCommandExecuter exec(db, nullptr);
    exec.createWorkers();
    for (CmdWrkInterface* w : exec.workers()) {
        if (qobject_cast<CmdWatch*>(w))
            w->stopWork();
    }
    BenchReport report("bench_pmtick");
    exec.emitDoWork();
    std::vector<double> tick;
    const double tickCpu = cpuMs();
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer t;
        t.start();
        exec.emitDoWork();
        tick.push_back(t.nsecsElapsed() / 1e6);
    }
    const double tickCpuMs = (cpuMs() - tickCpu) / passes;
    const QStringList statements = passStatements().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const double tool = sqliteCliCpuMs(dbPath + QStringLiteral("command.dat"), statements, passes);
    std::printf("tick over 10000 rows: executer pass %.2f ms wall, %.2f ms cpu; sqlite3 %.2f ms cpu for the same %d "
                "statements, ratio %.2f (goal 2)\n",
                median(tick), tickCpuMs, tool, int(statements.size()), tool > 0 ? tickCpuMs / tool : 0);
    report.goal("tick against sqlite3", tool > 0 ? tickCpuMs / tool : 0, 2);

    // The watch: 13 watched programs and 287 others, copies of sleep.
    QDir().mkpath(root.filePath(QStringLiteral("pwbench")));
    const QString app = ApplicationPaths::getInstance()->appPath();
    QStringList watched = {"tarvikmonitoring", "tarvikservice", "tarvikinterface"};
    for (int i = 0; i < 10; ++i)
        watched << QStringLiteral("pwwatched%1").arg(i);
    QSettings* s = Settings::instance()->getStorage();
    s->beginWriteArray(QStringLiteral("watchedApps"), 10);
    for (int i = 0; i < 10; ++i) {
        s->setArrayIndex(i);
        s->setValue(QStringLiteral("type"), QStringLiteral("app"));
        s->setValue(QStringLiteral("program"), app + watched[3 + i]);
        s->setValue(QStringLiteral("dname"), QString());
    }
    s->endArray();
    s->sync();
    std::vector<qint64> pids;
    for (int i = 0; i < 300; ++i) {
        const QString name = i < watched.size() ? watched[i] : QStringLiteral("pwfiller%1").arg(i % 20);
        const QString path = app + name;
        if (!QFile::exists(path))
            QFile::copy(QStringLiteral("/bin/sleep"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qint64 pid = 0;
        if (QProcess::startDetached(path, {QStringLiteral("600")}, QString(), &pid))
            pids.push_back(pid);
    }
    QThread::msleep(300);
    BenchWatch watch(&exec);
    int started = 0;
    QObject::connect(&watch, &CmdWatch::processStarted, [&started] { ++started; });
    std::vector<double> pass;
    for (int i = 0; i < passes; ++i) {
        watch.due();
        QElapsedTimer t;
        t.start();
        watch.execProcess();
        pass.push_back(t.nsecsElapsed() / 1e6);
    }
    std::vector<QByteArray> names;
    for (const QString& name : watched)
        names.push_back(name.toLocal8Bit());
    std::vector<double> direct;
    int foundDirect = 0;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer t;
        t.start();
        foundDirect = directWatchPass(names);
        direct.push_back(t.nsecsElapsed() / 1e6);
    }
    int processes = 0;
    for (const QString& e : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
        processes += e.toInt() > 0 ? 1 : 0;
    std::printf("watch pass, 13 programs, %d processes: %.2f ms, the same read done directly %.2f ms (%d of %d "
                "found), ratio %.2f (goal 2)\n",
                processes, median(pass), median(direct), foundDirect, int(names.size()),
                median(pass) / median(direct));
    report.goal("watch pass against the direct read", median(pass) / median(direct), 2);
    report.check("programs found", foundDirect == int(names.size()) && started == 0,
                 std::to_string(foundDirect) + " of " + std::to_string(names.size()) + " directly, "
                     + std::to_string(started) + " started by the watch");
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGKILL);
    report.finish();
    return 0;
}
