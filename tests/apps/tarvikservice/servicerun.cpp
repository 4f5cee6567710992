/*
 * Drives a service program as a child process and reads back what it leaves on disk. The
 * constructor prepares a temporary root with databases, the setters save settings for the child to
 * load, and start passes the record file and request count through the environment. Afterwards
 * records, logs and database values are read from files afresh on each call, so they can be polled
 * while the program runs.
 */
#include "servicerun.h"

#include <support/testdatabases.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QDate>
#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QTest>

#include <signal.h>

ServiceRun::ServiceRun()
    : m_root(new TempAppRoot)
{
    m_record = m_root->filePath("handler.txt");
    // The databases are tried only when the root is valid; a failure of either shows in isValid,
    // which a test checks first.
    m_valid = m_root->isValid() && createCurrentDatabases(ApplicationPaths::getInstance()->dbPath());
}

ServiceRun::~ServiceRun()
{
    // A failed check returns from the test early, so the child may still be running. It is killed
    // here, before the members and with them the temporary root are destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void ServiceRun::setSetting(const QString& key, const QVariant& value)
{
    Settings::instance()->setStorageValue(key, value);
    // Saved at once, because the child sees the stored settings and not this process's memory.
    Settings::instance()->save();
}

void ServiceRun::setGateUrls(const QList<QPair<QString, int>>& urls)
{
    QSettings* s = Settings::instance()->getStorage();
    // The size is given explicitly so that an empty list still stores gateUrls/size = 0, which
    // differs from having no array. QSettings numbers entries from 1 in the keys, so index 0
    // becomes gateUrls/1/url.
    s->beginWriteArray("gateUrls", urls.size());
    for (int i = 0; i < urls.size(); ++i) {
        s->setArrayIndex(i);
        s->setValue("url", urls[i].first);
        s->setValue("priority", urls[i].second);
    }
    s->endArray();
    Settings::instance()->save();
}

QVariant ServiceRun::setting(const QString& key)
{
    Settings* s = Settings::instance();
    return s->haveKey(key) ? s->getStorageValue(key) : QVariant();
}

bool ServiceRun::start(const QString& program, int requests, const QStringList& args)
{
    // Works on a copy: values from setEnvironment stay for later starts, while the request count
    // is set anew for this one.
    QProcessEnvironment env = m_env;
    env.insert("TEST_HANDLER_RECORD", m_record);
    env.insert("TEST_HANDLER_REQUESTS", QString::number(requests));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString path = qEnvironmentVariable("TARVIK_BIN") + '/' + program;
    // setpriv replaces itself with the program, so the process id used by stop is still that of
    // the program.
    if (m_account < 0)
        m_process.start(path, args);
    else
        m_process.start("setpriv", QStringList{QStringLiteral("--reuid=%1").arg(m_account),
                                               QStringLiteral("--regid=%1").arg(m_account), "--clear-groups", "--", path}
                                       + args);
    return m_process.waitForStarted(10000);
}

int ServiceRun::stop()
{
    // For a process that has ended, processId is 0, and kill(0, SIGTERM) would signal the test's
    // own process group.
    if (m_process.state() == QProcess::NotRunning)
        return waitForExit(0);
    ::kill(pid_t(m_process.processId()), SIGTERM);
    return waitForExit();
}

int ServiceRun::waitForExit(int ms)
{
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(ms))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

int ServiceRun::verb(const QString& program, const QString& option)
{
    // A separate QProcess keeps the running service in m_process untouched. A verb that cannot
    // start or takes over 40 seconds gives -1.
    QProcess p;
    p.start(qEnvironmentVariable("TARVIK_BIN") + '/' + program, {option});
    if (!p.waitForFinished(40000))
        return -1;
    return p.exitCode();
}

QStringList ServiceRun::records() const
{
    QFile f(m_record);
    // Until the handler writes its first line there may be no file, which counts as no records.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

int ServiceRun::recordCount(const QString& prefix) const
{
    int n = 0;
    for (const QString& r : records())
        n += r.startsWith(prefix) ? 1 : 0;
    return n;
}

bool ServiceRun::waitForRecord(const QString& prefix, int count, int ms) const
{
    QDeadlineTimer deadline(ms);
    // Rereads the whole file about every 20 ms. The count covers lines from earlier starts too, as
    // the file is appended to.
    while (recordCount(prefix) < count) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

QString ServiceRun::log(const QString& folder) const
{
    // The folder name is used twice, so "mon" gives mon/mon_yyyy-MM-dd.log, with the date at the
    // time of the call.
    QFile f(ApplicationPaths::getInstance()->logsPath() + folder + '/' + folder + '_'
            + QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QVariant ServiceRun::scalar(const QString& file, const QString& sql) const
{
    const QString name = "servicerun_" + file;
    QVariant value;
    {
        // The inner block destroys the query and the handle before removeDatabase, which must not
        // run while the connection is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                value = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // A failed open, a bad statement or an empty result leaves the value invalid, which converts
    // to 0 or an empty string.
    return value;
}
