/*
 * Runs a private CUPS scheduler for tests and drives it with the CUPS command line tools. start()
 * writes the configuration and a shell script backend, launches cupsd in the foreground and polls
 * until it answers; it must succeed before the queue and job calls can work. Those calls go
 * through run(), which points each tool at the private socket. The backend and this class share
 * only files: the reason file tells the script to hold its job, and the out directory receives the
 * documents that the waiting methods look for.
 */
#include "privatecupsd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <unistd.h>

namespace {

// True only if the whole content was written and, when permissions are given, they could be set.
// With the default empty permissions, the file keeps the mode it was created with.
bool writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    file.close();
    return permissions ? file.setPermissions(permissions) : true;
}

} // namespace

PrivateCupsd::PrivateCupsd(const QString& root)
    : m_root(root)
{
}

PrivateCupsd::~PrivateCupsd()
{
    // Stops the scheduler while m_cupsd still exists, so that QProcess's own destructor does not
    // find it running.
    stop();
}

bool PrivateCupsd::start()
{
    // The sub-paths are relative to the root; mkpath also creates missing parents and accepts
    // directories that already exist.
    QDir dir(m_root);
    for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "out", "serverbin/backend",
                            "serverbin/daemon", "serverbin/filter"})
        dir.mkpath(QLatin1String(sub));
    const QByteArray root = m_root.toUtf8();
    // No authentication and a policy without a Require line let lpadmin and the other tools work
    // without a password.
    const QByteArray conf = "Listen " + root + "/cups.sock\n"
                            "LogLevel debug\n"
                            "Browsing Off\n"
                            "WebInterface No\n"
                            "DefaultAuthType None\n"
                            "PreserveJobHistory No\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    // Every path here lies under the root except DataDir, which is the system's, so CUPS must be
    // installed.
    const QByteArray files = "ServerRoot " + root + "/etc\n"
                             "RequestRoot " + root + "/spool\n"
                             "TempDir " + root + "/tmp\n"
                             "CacheDir " + root + "/cache\n"
                             "StateDir " + root + "/state\n"
                             "ServerBin " + root + "/serverbin\n"
                             "DataDir /usr/share/cups\n"
                             "AccessLog " + root + "/log/access_log\n"
                             "ErrorLog " + root + "/log/error_log\n"
                             "PageLog " + root + "/log/page_log\n"
                             "FileDevice No\n"
                             "Sandboxing Relaxed\n";
    // The backend: saves the document, then holds the job while a reason is asked for.
    const QByteArray backend = "#!/bin/sh\n"
                               "if [ $# -eq 0 ]; then echo 'direct kiosktest \"Unknown\" \"Test backend\"'; exit 0; fi\n"
                               "out=\"" + root + "/out/job-$(printf %05d \"$1\").pdf\"\n"
                               "if [ -n \"$6\" ]; then cp \"$6\" \"$out.part\"; else cat > \"$out.part\"; fi\n"
                               "mv \"$out.part\" \"$out\"\n"
                               "while [ -s \"" + root + "/reason\" ]; do\n"
                               "  echo \"STATE: +$(cat " + root + "/reason)\" >&2; sleep 0.05\n"
                               "done\n"
                               "echo 'STATE: -media-empty-error,media-jam-error,door-open-error,media-empty-warning,"
                               "marker-supply-empty-error,offline-report' >&2\n"
                               "exit 0\n";
    // A backend run by a root scheduler must be private to root.
    const QFile::Permissions exec = ::geteuid() == 0 ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
            | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // The script gets its execute bits here. It writes to a .part file and renames it when
    // complete, so savedJobs() never lists a half-written document.
    if (!writeFile(m_root + QStringLiteral("/etc/cupsd.conf"), conf)
        || !writeFile(m_root + QStringLiteral("/etc/cups-files.conf"), files)
        || !writeFile(m_root + QStringLiteral("/serverbin/backend/kiosktest"), backend, exec))
        return false;
    // ServerBin points into the root, so the system's cups-exec has to be reachable from there.
    QFile::link(QStringLiteral("/usr/lib/cups/daemon/cups-exec"), m_root + QStringLiteral("/serverbin/daemon/cups-exec"));
    // An empty reason file makes the script's -s test fail, so jobs are not held from the start.
    setReason(QString());

    // Standard error follows standard output into the log file, so no pipe has to be read while
    // cupsd runs.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.setStandardOutputFile(m_root + QStringLiteral("/log/stdout"));
    // With -f cupsd stays in the foreground, so m_cupsd is the scheduler itself and stop() signals
    // the right process.
    m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), m_root + QStringLiteral("/etc/cupsd.conf"),
                   QStringLiteral("-s"), m_root + QStringLiteral("/etc/cups-files.conf")});
    if (!m_cupsd.waitForStarted(5000))
        return false;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // The socket file alone does not prove that requests are answered, so lpstat has to
        // succeed too.
        if (QFileInfo::exists(socketPath()) && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}))
            return true;
        if (m_cupsd.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(50);
    }
    // The process may still be running after this failure; stop() or the destructor ends it.
    return false;
}

void PrivateCupsd::stop()
{
    // Makes a call before start(), or a second call, harmless.
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    m_cupsd.terminate();
    // Five seconds for an orderly end, then a kill and up to two more seconds.
    if (!m_cupsd.waitForFinished(5000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(2000);
    }
}

QString PrivateCupsd::errorLog() const
{
    QFile file(m_root + QStringLiteral("/log/error_log"));
    file.open(QIODevice::ReadOnly);
    // Only the last 4000 bytes are returned; a log that cannot be opened gives an empty string.
    return QString::fromUtf8(file.readAll().right(4000));
}

bool PrivateCupsd::run(const QString& program, const QStringList& args, QByteArray* out)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socketPath());
    env.insert(QStringLiteral("HOME"), m_root);
    process.setProcessEnvironment(env);
    process.start(program, args);
    // Also false when the program could not be started. On a time-out, the destructor of process
    // kills the child.
    if (!process.waitForFinished(10000))
        return false;
    // Filled even if the program then turns out to have failed; left untouched on a time-out.
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PrivateCupsd::addQueue(const QString& name)
{
    // -E after -p enables the queue and lets it accept jobs; before -p it would ask for
    // encryption. The scheme of the device URI selects the kiosktest backend.
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                           QStringLiteral("kiosktest:/") + name});
}

bool PrivateCupsd::setDefault(const QString& name)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

bool PrivateCupsd::removeQueue(const QString& name)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

bool PrivateCupsd::disable(const QString& name)
{
    // Stops printing only; the queue goes on accepting jobs, which wait until enable().
    return run(QStringLiteral("cupsdisable"), {name});
}

bool PrivateCupsd::enable(const QString& name)
{
    return run(QStringLiteral("cupsenable"), {name});
}

bool PrivateCupsd::submitAs(const QString& user, const QString& queue)
{
    // One file serves each call: lp has passed the document to the scheduler when it returns.
    const QString file = m_root + QStringLiteral("/other-user.txt");
    writeFile(file, "a job of someone else\n");
    return run(QStringLiteral("lp"), {QStringLiteral("-U"), user, QStringLiteral("-d"), queue, file});
}

int PrivateCupsd::activeJobs(const QString& name)
{
    QByteArray out;
    // lpstat prints one line per job, so two waiting jobs give 2. The -1 of a failed call cannot
    // be taken for an empty queue.
    if (!run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o"), name}, &out))
        return -1;
    return out.count('\n');
}

bool PrivateCupsd::waitForJobsDone(const QString& name, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        // A job held by a reason counts as active, so clear the reason before waiting. A failed
        // query is simply tried again.
        if (activeJobs(name) == 0)
            return true;
        QThread::msleep(50);
    }
    return false;
}

void PrivateCupsd::setReason(const QString& reason)
{
    // The running script reads this file again about every 0.05 seconds, so a change reaches a job
    // already held, and an empty reason releases it.
    writeFile(m_root + QStringLiteral("/reason"), reason.toUtf8());
}

QStringList PrivateCupsd::savedJobs() const
{
    QDir out(m_root + QStringLiteral("/out"));
    QStringList files;
    // Job numbers are padded to five digits, as in job-00007.pdf, so order by name is order by job
    // number.
    for (const QString& name : out.entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name))
        files.append(out.filePath(name));
    return files;
}

bool PrivateCupsd::waitForSavedJobs(int count, int ms) const
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (savedJobs().size() >= count)
            return true;
        QThread::msleep(50);
    }
    // One last look, for a document saved during the final sleep; with ms at 0 it is the only one.
    return savedJobs().size() >= count;
}
