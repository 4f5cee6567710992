#include "printercomboport.h"

#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <ieee1284.h>
#include <sys/time.h>

// One parallel port through libieee1284, claimed while it is open.
class ParallelPort
{
public:
    ~ParallelPort() { close(); }

    bool open(const QString& portName, QString* error)
    {
        close();
        if (ieee1284_find_ports(&m_list, 0) != E1284_OK) {
            *error = QStringLiteral("no parallel ports");
            return false;
        }
        m_haveList = true;
        const int index = indexOf(portName);
        if (index < 0) {
            *error = QStringLiteral("no such parallel port");
            close();
            return false;
        }
        m_port = m_list.portv[index];
        int caps = 0;
        errno = 0;
        if (ieee1284_open(m_port, F1284_EXCL, &caps) != E1284_OK) {
            // The library's code hides the system's reason (a missing group), which errno keeps.
            const int e = errno;
            *error = e ? QString::fromLocal8Bit(std::strerror(e)) : QStringLiteral("cannot open the parallel port");
            m_port = nullptr;
            close();
            return false;
        }
        if (ieee1284_claim(m_port) != E1284_OK) {
            *error = QStringLiteral("cannot claim the parallel port");
            ieee1284_close(m_port);
            m_port = nullptr;
            close();
            return false;
        }
        m_name = portName;
        return true;
    }

    void close()
    {
        if (m_port) {
            ieee1284_release(m_port);
            ieee1284_close(m_port);
            m_port = nullptr;
        }
        if (m_haveList) {
            ieee1284_free_ports(&m_list);
            m_haveList = false;
        }
    }

    bool isOpen() const { return m_port != nullptr; }
    QString name() const { return m_name; }

    bool write(const QByteArray& data)
    {
        if (!m_port)
            return false;
        setTimeout(kWriteTimeoutMs);
        qint64 done = 0;
        while (done < data.size()) {
            const ssize_t n = ieee1284_compat_write(m_port, 0, data.constData() + done, size_t(data.size() - done));
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

    // The printer's answer in nibble mode; empty when it has none or cannot
    // talk back.
    QByteArray read(int ms, int maxCount)
    {
        if (!m_port)
            return QByteArray();
        setTimeout(qMax(ms, 1));
        if (ieee1284_negotiate(m_port, M1284_NIBBLE) != E1284_OK) {
            ieee1284_terminate(m_port);
            return QByteArray();
        }
        QByteArray buffer(maxCount > 0 ? maxCount : kReadChunk, Qt::Uninitialized);
        const ssize_t n = ieee1284_nibble_read(m_port, 0, buffer.data(), size_t(buffer.size()));
        ieee1284_terminate(m_port);
        buffer.resize(n > 0 ? int(n) : 0);
        return buffer;
    }

private:
    static const int kWriteTimeoutMs = 5000;
    static const int kReadChunk = 256;

    void setTimeout(int ms)
    {
        struct timeval tv;
        tv.tv_sec = ms / 1000;
        tv.tv_usec = (ms % 1000) * 1000;
        ieee1284_set_timeout(m_port, &tv);
    }

    int indexOf(const QString& portName) const
    {
        static const QRegularExpression lpt(QStringLiteral("^LPT([1-9])$"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = lpt.match(portName);
        if (m.hasMatch()) {
            const int index = m.captured(1).toInt() - 1;
            return index < m_list.portc ? index : -1;
        }
        QString wanted = portName;
        wanted.remove(QStringLiteral("/dev/"));
        for (int i = 0; i < m_list.portc; ++i) {
            QString have = QString::fromLocal8Bit(m_list.portv[i]->name);
            have.remove(QStringLiteral("/dev/"));
            if (have == wanted)
                return i;
        }
        return -1;
    }

    struct parport_list m_list = {0, nullptr};
    bool m_haveList = false;
    struct parport* m_port = nullptr;
    QString m_name;
};

PrinterComboPort::PrinterComboPort(QObject* parent)
    : PrinterComPort(parent)
{
}

PrinterComboPort::~PrinterComboPort() = default;

bool PrinterComboPort::isParallelName(const QString& portName)
{
    static const QRegularExpression re(QStringLiteral("^(LPT[1-9]|(/dev/)?parport[0-9]+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(portName).hasMatch();
}

bool PrinterComboPort::open(const QString& portName)
{
    if (!isParallelName(portName)) {
        m_parallel.reset();
        return PrinterComPort::open(portName);
    }
    PrinterComPort::close();
    if (m_parallel && m_parallel->isOpen() && m_parallel->name() == portName)
        return true;
    QScopedPointer<ParallelPort> parallel(new ParallelPort);
    QString error;
    if (!parallel->open(portName, &error)) {
        setOpenError(portName, error.isEmpty() ? QStringLiteral("unknown error") : error);
        m_parallel.reset();
        return false;
    }
    setOpenError(portName, QString());
    m_parallel.reset(parallel.take());
    emit logMessage(QStringLiteral("%1 opened").arg(portName));
    return true;
}

void PrinterComboPort::close()
{
    if (m_parallel) {
        m_parallel.reset();
        return;
    }
    PrinterComPort::close();
}

bool PrinterComboPort::isOpen() const
{
    return m_parallel ? m_parallel->isOpen() : PrinterComPort::isOpen();
}

QString PrinterComboPort::portName() const
{
    return m_parallel ? m_parallel->name() : PrinterComPort::portName();
}

bool PrinterComboPort::writeData(const QByteArray& data)
{
    return m_parallel ? m_parallel->write(data) : PrinterComPort::writeData(data);
}

QByteArray PrinterComboPort::readData(int ms, int maxCount)
{
    return m_parallel ? m_parallel->read(ms, maxCount) : PrinterComPort::readData(ms, maxCount);
}
