#include "pppconnection.h"

#include <common/applicationpaths.h>
#include <platform/systemtool.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

namespace {

// The remote-access codes this layer reports, with their names.
const struct {
    int code;
    const char* name;
} RasErrors[] = {
    {6, "ERROR_INVALID_HANDLE"},
    {603, "ERROR_BUFFER_TOO_SMALL"},
    {623, "ERROR_CANNOT_FIND_PHONEBOOK_ENTRY"},
    {629, "ERROR_PORT_DISCONNECTED"},
    {633, "ERROR_PORT_NOT_AVAILABLE"},
    {638, "ERROR_REQUEST_TIMEOUT"},
    {668, "ERROR_NO_CONNECTION"},
    {691, "ERROR_AUTHENTICATION_FAILURE"},
    {692, "ERROR_PORT_OR_DEVICE"},
    {718, "ERROR_PPP_TIMEOUT"},
    {734, "ERROR_PPP_LCP_TERMINATED"},
    {756, "ERROR_DIAL_ALREADY_IN_PROGRESS"},
    {797, "ERROR_CONNECTING_DEVICE_NOT_FOUND"},
};

// Running, not a zombie waiting for its parent.
bool alive(qint64 pid)
{
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z" && text.mid(close + 2, 1) != "X";
}

// How much of pppd's output one log line keeps: its end, where pppd says why.
const int OutputTailChars = 1000;

// pppd's output made fit for one log line, without the entry's password:
// pppd hides it itself unless told to show it, but an options file or a
// chat script that echoes it must not bring it into the log.
QString outputLine(const QString& output, const QString& password)
{
    QString text = output;
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("***"));
    static const QRegularExpression passwordValue(QStringLiteral("(password\\s*[=:]?\\s*)(\"[^\"]*\"|'[^']*'|\\S+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    text.replace(passwordValue, QStringLiteral("\\1***"));
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    text = lines.join(QLatin1String(" | "));
    if (text.size() > OutputTailChars)
        text = QStringLiteral("... ") + text.right(OutputTailChars);
    return text;
}

qint64 counter(const QString& iface, const char* name)
{
    QFile f(QStringLiteral("/sys/class/net/%1/statistics/%2").arg(iface, QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : -1;
}

} // namespace

PppConnection::PppConnection(const ConnectionInfo& info, const QString& options, QObject* parent)
    : AbstractConnection(info, parent)
    , m_options(options)
{
}

PppConnection::PppConnection(const ConnectionInfo& info, qint64 pid, QObject* parent)
    : AbstractConnection(info, parent)
    , m_pid(pid)
    , m_connected(true)
{
}

PppConnection::~PppConnection()
{
    // The link outlives its object; the process is only let go.
    if (m_process) {
        m_process->setParent(nullptr);
        QObject::connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), m_process,
                         &QObject::deleteLater);
    }
}

bool PppConnection::isAlive(qint64 pid)
{
    return alive(pid);
}

QString PppConnection::pidFolder()
{
    return ApplicationPaths::getInstance()->runtimePath() + QStringLiteral("ppp/");
}

int PppConnection::errorForExit(int status)
{
    switch (status) {
    case 6: return 756;   // the port is locked by another dial
    case 7: return 692;   // the serial port would not open
    case 8: return 797;   // the connect script (the modem) failed
    case 16: return 734;  // the modem hung up
    case 11:
    case 19: return 691;
    case 15: return 718;
    default: return 629;
    }
}

QString PppConnection::errorName(int code)
{
    for (const auto& e : RasErrors) {
        if (e.code == code)
            return QLatin1String(e.name);
    }
    return QStringLiteral("NA");
}

QString PppConnection::rasError(const QString& function, int code)
{
    return QStringLiteral("RasApi Error[func: '%1', error: '%2'(%3)]").arg(function, errorName(code)).arg(code);
}

bool PppConnection::running() const
{
    if (m_process)
        return m_process->state() != QProcess::NotRunning;
    return alive(m_pid);
}

void PppConnection::forget()
{
    if (m_pid > 0)
        QFile::remove(pidFolder() + QString::number(m_pid));
    m_connected = false;
    m_pid = 0;
}

bool PppConnection::open(bool& needReset)
{
    log(QStringLiteral("Opening[name: '%1']...").arg(name()));
    needReset = false;
    if (running()) {
        log(rasError(QStringLiteral("RasDial"), 756));
        needReset = true;
        return false;
    }
    const QString pppd = SystemTool::find(QStringLiteral("pppd"));
    if (pppd.isEmpty()) {
        // The dial is tried again and again: the cause is said once.
        static bool named = false;
        if (!named) {
            named = true;
            log(QStringLiteral("pppd is not installed (not found on PATH): dial-up by modem needs it, "
                               "Debian's package ppp"));
        }
        log(rasError(QStringLiteral("RasDial"), 633));
        return false;
    }
    delete m_process;
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    QStringList args;
    if (m_options.isEmpty())
        args << QStringLiteral("call") << name();
    else
        args << QStringLiteral("file") << m_options;
    args << QStringLiteral("nodetach") << QStringLiteral("logfd") << QStringLiteral("1");
    m_process->start(pppd, args);
    m_interface.clear();
    m_connected = false;
    QString output;
    QDeadlineTimer deadline(DialTimeoutMs);
    static const QRegularExpression iface(QStringLiteral("Using interface (\\S+)"));
    while (!deadline.hasExpired()) {
        m_process->waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), 200)));
        output += QString::fromLocal8Bit(m_process->readAll());
        const QRegularExpressionMatch m = iface.match(output);
        if (m.hasMatch())
            m_interface = m.captured(1);
        if (output.contains(QLatin1String("local  IP address"))) {
            m_connected = true;
            break;
        }
        if (m_process->state() == QProcess::NotRunning)
            break;
    }
    if (m_connected) {
        m_pid = m_process->processId();
        QDir().mkpath(pidFolder());
        QFile pid(pidFolder() + QString::number(m_pid));
        if (pid.open(QIODevice::WriteOnly))
            pid.write(name().toUtf8());
        log(QStringLiteral("Success open"));
        return true;
    }
    int code = 638;
    if (m_process->state() == QProcess::NotRunning) {
        code = m_process->exitStatus() == QProcess::NormalExit ? errorForExit(m_process->exitCode()) : 629;
    } else {
        log(QStringLiteral("HRC is not NULL!"));
        m_process->kill();
        m_process->waitForFinished(3000);
    }
    output += QString::fromLocal8Bit(m_process->readAll());
    const QString said = outputLine(output, info().password);
    if (!said.isEmpty())
        log(QStringLiteral("pppd output: ") + said);
    log(rasError(QStringLiteral("RasDial"), code));
    needReset = code == 692 || code == 734 || code == 756 || code == 797;
    return false;
}

bool PppConnection::close()
{
    log(QStringLiteral("Closing[name: '%1']...").arg(name()));
    if (!running()) {
        forget();
        log(QStringLiteral("Success close"));
        return true;
    }
    const qint64 pid = m_process ? m_process->processId() : m_pid;
    if (::kill(pid_t(pid), SIGTERM) != 0) {
        log(rasError(QStringLiteral("RasHangUp"), 6));
        return false;
    }
    QDeadlineTimer deadline(CloseTimeoutMs);
    while (running() && !deadline.hasExpired()) {
        if (m_process)
            m_process->waitForFinished(100);
        else
            QThread::msleep(100);
    }
    if (running()) {
        log(QStringLiteral("Timeout"));
        return false;
    }
    forget();
    log(QStringLiteral("Success close"));
    return true;
}

bool PppConnection::isConnected()
{
    if (!m_connected)
        return false;
    log(QStringLiteral("Getting connection status..."));
    const bool up = running();
    log(QStringLiteral("[status: %1]").arg(up ? QStringLiteral("Connected") : QStringLiteral("Disconnected")));
    if (!up)
        forget();
    return up;
}

bool PppConnection::statistics(qint64& sent, qint64& received)
{
    log(QStringLiteral("Getting system traffic statistics..."));
    const qint64 tx = counter(m_interface, "tx_bytes");
    const qint64 rx = counter(m_interface, "rx_bytes");
    if (m_interface.isEmpty() || tx < 0 || rx < 0) {
        log(rasError(QStringLiteral("RasGetConnectionStatistics"), 6));
        return false;
    }
    sent = tx;
    received = rx;
    log(QStringLiteral("Statistic[send='%1', receive='%2', dwFramesXmited='%3', dwFramesRcved='%4']")
            .arg(tx)
            .arg(rx)
            .arg(counter(m_interface, "tx_packets"))
            .arg(counter(m_interface, "rx_packets")));
    return true;
}
