/*
 * Gives a test its own copy of the current databases under a temp root, and reads and writes them,
 * the settings and the helper programs for it. The SQL helpers go through connections that are
 * opened on first use and kept until the destructor. Qt ties such a connection to the thread that
 * made it, so a fixture's SQL helpers belong in one thread. useDemoDevices replaces the skin the
 * constructor sets, so it has to come after construction.
 */
#include "kioskfixture.h"

#include <support/installationrun.h>
#include <support/signalwaiter.h>
#include <support/testdatabases.h>

#include <common/command.h>
#include <common/settings.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// The schema update runs once per test program; every fixture copies its files.
bool copyCurrentDatabases(const QString& folder)
{
    // Both statics are set on the first call and kept until the program ends, so a failed schema
    // update is remembered too and later fixtures fail without a retry.
    static QTemporaryDir made;
    static const bool ok = made.isValid() && createCurrentDatabases(made.path());
    if (!ok || !QDir().mkpath(folder))
        return false;
    for (const QString& file : QDir(made.path()).entryList({QStringLiteral("*.dat")}, QDir::Files)) {
        // QFile::copy does not overwrite, so a file already in the folder makes this fail. The
        // name is appended as it is, so the folder must end with a slash, as dbPath gives it.
        if (!QFile::copy(made.filePath(file), folder + file))
            return false;
    }
    return true;
}

} // namespace

KioskFixture::KioskFixture()
{
    m_valid = m_root.isValid() && copyCurrentDatabases(dbPath());
    setSetting(Settings::keyPath<Setting::general>(Setting::general::skin), QStringLiteral("testforms"));
}

KioskFixture::~KioskFixture()
{
    for (const QString& name : qAsConst(m_connections)) {
        // The handle from database() is a temporary, gone by the next line, as removeDatabase must
        // not run while a handle is in use. All of this happens before the members, m_root among
        // them, are destroyed.
        QSqlDatabase::database(name).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QString KioskFixture::dbPath() const
{
    return m_root.path() + QStringLiteral("database/");
}

QString KioskFixture::connection(const QString& file)
{
    // Qt's list of connections is shared by the whole program; the fixture's address keeps the
    // names of two live fixtures apart.
    const QString name = QStringLiteral("kioskfixture_%1_%2").arg(quintptr(this)).arg(file);
    if (!QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath() + file);
        // A locked file is waited for up to 5000 ms before a statement fails. The option takes
        // effect only when set before open.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        db.open();
        m_connections << name;
    }
    return name;
}

bool KioskFixture::exec(const QString& file, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(QSqlDatabase::database(connection(file)));
    q.prepare(sql);
    // Values go to the ? marks by position, so their order must follow the statement's.
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

QVariant KioskFixture::scalar(const QString& file, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(QSqlDatabase::database(connection(file)));
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    // An error and an empty result both give an invalid QVariant, here without a warning.
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

int KioskFixture::count(const QString& file, const QString& sql, const QVariantList& values)
{
    // toInt turns an invalid QVariant into 0, so 0 can mean no row or a failed query as well as a
    // real zero.
    return scalar(file, sql, values).toInt();
}

void KioskFixture::addProvider(const QString& id)
{
    exec(QStringLiteral("static.dat"),
         QStringLiteral("INSERT INTO provider (provider_id, name, active, currency_id) VALUES (?, ?, 1, 643)"),
         {id, QStringLiteral("Provider ") + id});
}

QString KioskFixture::writeCommand(const QString& type, const QString& who, const QString& report, int status)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The bound values fill id, type, status, who and report, in that order; the other columns are
    // fixed in the statement. The id is returned even when the insert fails, with the warning from
    // exec as the only sign.
    exec(QStringLiteral("command.dat"),
         QStringLiteral("INSERT INTO commandQueue (id, params, type, runOrder, postDate, stateUpdate, status, who, whom, report) "
                        "VALUES (?, '', ?, 0, DATETIME(), DATETIME(), ?, ?, 'tarvikinterface', ?)"),
         {id, type, status, who, report});
    return id;
}

QString KioskFixture::writeSuspend(const QString& who, bool suspend, int status)
{
    // Suspending and resuming are the same command type and differ only in the report, which is
    // null for a resume.
    return writeCommand(Command::typeName(Command::SuspendInterface), who,
                        suspend ? QStringLiteral("Authorization error") : QString(), status);
}

int KioskFixture::commandStatus(const QString& id)
{
    // An unknown id reads as status 0.
    return count(QStringLiteral("command.dat"), QStringLiteral("SELECT status FROM commandQueue WHERE id=?"), {id});
}

QString KioskFixture::commandParams(const QString& id)
{
    return scalar(QStringLiteral("command.dat"), QStringLiteral("SELECT params FROM commandQueue WHERE id=?"), {id}).toString();
}

QString KioskFixture::markerId()
{
    return scalar(QStringLiteral("command.dat"),
                  QStringLiteral("SELECT id FROM commandQueue WHERE type='WaitReboot' AND status=5")).toString();
}

int KioskFixture::eventCount(int code)
{
    return count(QStringLiteral("info.dat"), QStringLiteral("SELECT COUNT(*) FROM events WHERE eventCode=?"), {code});
}

QStringList KioskFixture::hws(const QString& hwid)
{
    QSqlQuery q(QSqlDatabase::database(connection(QStringLiteral("info.dat"))));
    q.prepare(QStringLiteral("SELECT error, ready, description FROM hwstatus WHERE hwid=?"));
    q.addBindValue(hwid);
    // The list is empty when the device has no row, so check that before indexing; otherwise 0 is
    // error, 1 ready and 2 description.
    if (!q.exec() || !q.next())
        return QStringList();
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

void KioskFixture::setSetting(const QString& key, const QVariant& value)
{
    Settings::instance()->setStorageValue(key, value);
    Settings::instance()->save();
}

bool KioskFixture::writeSampleCatalogue(QByteArray* output, const QStringList& settings)
{
    QProcess setup;
    // Error output is merged in, so the messages of a failed run reach the caller through output.
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.start(qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/dbsetup"),
                QStringList{QStringLiteral("--sample-catalogue")} + settings);
    const bool finished = setup.waitForFinished(60000);
    *output = finished ? setup.readAll() : QByteArrayLiteral("dbsetup did not finish");
    // exitCode means something only after a normal exit, so a crash is ruled out first. output is
    // written on success and failure alike and must not be null.
    return finished && setup.exitStatus() == QProcess::NormalExit && setup.exitCode() == 0;
}

QString KioskFixture::testPlugin(const QString& stem)
{
    return QStringLiteral("plugins/test/") + Settings::getPluginFileName(stem);
}

QString KioskFixture::dayFiles(const QString& path, const QString& glob)
{
    return InstallationRun::logs(path, glob);
}

QString KioskFixture::startDemoValidator(QProcess& validator)
{
    // Errors go to the test's own error stream, which leaves the line read below to standard
    // output alone.
    validator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    validator.start(qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/validatorsim"), QStringList());
    // Each wait has 60 seconds of its own, and a whole line is awaited so that readLine cannot
    // return half of one. The caller must keep the QProcess alive, since destroying it kills the
    // program.
    if (!validator.waitForStarted(60000) || !SignalWaiter::waitFor([&] { return validator.canReadLine(); }, 60000))
        return QString();
    return QString::fromLocal8Bit(validator.readLine()).trimmed();
}

void KioskFixture::useDemoDevices(const QString& validatorPort, bool attractScreen)
{
    using namespace Setting;
    setSetting(Settings::keyPath<general>(general::skin), QStringLiteral("default"));
    setSetting(Settings::keyPath<general>(general::screenWidth), 1280);
    setSetting(Settings::keyPath<general>(general::screenHeight), 1024);
    // With attractScreen true the splash screen setting is left as it was, not set to anything.
    if (!attractScreen)
        setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::splashScreen), QString());
    setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::billValidator),
               QStringLiteral("plugins/billnet.plugin.dll"));
    setSetting(Settings::keyPath<devices>(devices::validatorPort), validatorPort);
    // The demo's printer prints where a print queue is set up; this one never does.
    setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::printer), testPlugin(QStringLiteral("fakeprinter")));
    setSetting(Settings::keyPath<devices>(devices::printerPort), QStringLiteral("fake:offline"));
}
