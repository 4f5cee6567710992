/*
 * Runs a Python FTP server as a child process and talks to it through files. start() writes the
 * script, launches it and reads the port from its first output line, so url() is of use only after
 * that. From then on the server appends each command to the log that commands() reads, and looks
 * for the delays that stallOnce() has put into the stall file.
 */
#include "support/localftpserver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTextStream>

namespace {
// A command is logged before any stall, so commands() shows it while the client still waits. A
// matching stall rule is removed before the sleep and so works once; the sleep blocks the server's
// loop and with it every connection. Port 0 lets the system choose, and the flush is needed
// because Python buffers output to a pipe.
const char kScript[] = R"PY(
import os, sys, time
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password, log_path, stall_path = sys.argv[1:6]

class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        shown = 'PASS ****' if cmd == 'PASS' else line
        with open(log_path, 'a') as f:
            f.write(shown + '\n')
        if os.path.exists(stall_path):
            with open(stall_path) as f:
                rules = [r.split() for r in f.read().splitlines() if r.strip()]
            for i, rule in enumerate(rules):
                if rule[0] == cmd:
                    del rules[i]
                    with open(stall_path, 'w') as f:
                        f.write(''.join(' '.join(r) + '\n' for r in rules))
                    time.sleep(int(rule[1]) / 1000.0)
                    break
        return FTPHandler.pre_process_command(self, line, cmd, arg)

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm='elradfmwMT')
authorizer.add_anonymous(root, perm='elradfmw')
Handler.authorizer = authorizer
Handler.permit_privileged_ports = False
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
)PY";

QString tempPath(const QString& name)
{
    // The file is created here and kept, which reserves the name; the destructor of LocalFtpServer
    // removes it.
    QTemporaryFile f(QDir::tempPath() + "/" + name + "XXXXXX");
    f.setAutoRemove(false);
    f.open();
    return f.fileName();
}
}

LocalFtpServer::LocalFtpServer() = default;

LocalFtpServer::~LocalFtpServer()
{
    stop();
    QFile::remove(m_script);
    QFile::remove(m_log);
    QFile::remove(m_stalls);
}

bool LocalFtpServer::start(const QString& rootFolder, const QString& user, const QString& password)
{
    m_script = tempPath("ftpserver.py.");
    m_log = tempPath("ftpserver.log.");
    m_stalls = tempPath("ftpserver.stall.");
    QFile script(m_script);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate) || script.write(kScript) < 0) {
        m_error = "cannot write the server script";
        return false;
    }
    // Closing writes out the buffered script before the interpreter reads it.
    script.close();
    // Debian's interpreter, which has the package.
    m_process.start("/usr/bin/python3", {m_script, QDir(rootFolder).absolutePath(), user, password, m_log, m_stalls});
    // A loaded machine can take many seconds to start the interpreter and import the package.
    if (!m_process.waitForStarted(30000) || !m_process.waitForReadyRead(60000)) {
        m_error = "ftp server did not start: " + QString::fromUtf8(m_process.readAllStandardError());
        return false;
    }
    // Text that is no number, or one too large to convert, gives 0, which counts as a failed
    // start.
    m_port = quint16(m_process.readLine().trimmed().toUInt());
    if (m_port == 0)
        m_error = "ftp server gave no port";
    return m_port != 0;
}

void LocalFtpServer::stop()
{
    // The log stays until destruction, so commands() can still be read after a stop.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString LocalFtpServer::url(const QString& path) const
{
    return QStringLiteral("ftp://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void LocalFtpServer::stallOnce(const QString& cmd, int ms)
{
    // Rules are appended, so two for one command hit its next two uses. stallOnce("retr", 1500)
    // adds the line "RETR 1500".
    QFile f(m_stalls);
    if (f.open(QIODevice::Append))
        f.write(QStringLiteral("%1 %2\n").arg(cmd.toUpper()).arg(ms).toUtf8());
}

QStringList LocalFtpServer::commands() const
{
    QFile f(m_log);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

void LocalFtpServer::clearCommands()
{
    // The server opens the log anew for each command, so emptying it here does not disturb later
    // entries.
    QFile f(m_log);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}
