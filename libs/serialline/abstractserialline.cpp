/*
 * Keeps a QSerialPort in a private thread and lets callers on other threads exchange bytes with
 * it. Arriving bytes go from onPortReadyRead into m_buffer and wake the waiters; writes travel the
 * other way as jobs the caller blocks on. m_controlMutex orders open, close, write and flush and
 * is taken before m_mutex, which guards the buffer and the line's state. The I/O thread takes only
 * m_mutex, so it can report a lost device while a writer waits for it.
 */
#include "abstractserialline.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>

#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

QSerialPort::Parity toParity(int code)
{
    switch (code) {
    case wwserialEnum::PAR_ODD: return QSerialPort::OddParity;
    case wwserialEnum::PAR_EVEN: return QSerialPort::EvenParity;
    case wwserialEnum::PAR_MARK: return QSerialPort::MarkParity;
    case wwserialEnum::PAR_SPACE: return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

// The argument is a code, not a count: 3 selects one and a half stop bits, and an unlisted value
// such as 0 gives one.
QSerialPort::StopBits toStopBits(int code)
{
    switch (code) {
    case wwserialEnum::STOP_2: return QSerialPort::TwoStop;
    case wwserialEnum::STOP_1_5: return QSerialPort::OneAndHalfStop;
    default: return QSerialPort::OneStop;
    }
}

QSerialPort::FlowControl toFlow(int code)
{
    switch (code) {
    case wwserialEnum::FLOW_HARDWARE:
    case wwserialEnum::FLOW_RTSCTS: return QSerialPort::HardwareControl;
    case wwserialEnum::FLOW_XONXOFF: return QSerialPort::SoftwareControl;
    default: return QSerialPort::NoFlowControl;
    }
}

QSerialPort::DataBits toDataBits(int bits)
{
    switch (bits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    default: return QSerialPort::Data8;
    }
}

} // namespace

// stat follows links, so a link to a pseudo-terminal counts as one. The name is taken as a path; a
// missing file gives false.
bool AbstractSerialLine::isPseudoTerminal(const QString& portName)
{
    struct stat st;
    if (::stat(QFile::encodeName(portName).constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    // Unix 98 pseudo-terminal slaves have the majors 136 to 143.
    const unsigned int m = major(st.st_rdev);
    return m >= 136 && m <= 143;
}

// Blocking makes it possible for jobs to capture the caller's locals by reference. Calling this
// from the I/O thread would deadlock, and so would holding m_mutex when the job needs it.
void AbstractSerialLine::runInWorker(const std::function<void()>& job)
{
    QMetaObject::invokeMethod(m_worker, job, Qt::BlockingQueuedConnection);
}

AbstractSerialLine::AbstractSerialLine(QObject* parent)
    : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("serialline"));
}

AbstractSerialLine::~AbstractSerialLine()
{
    // The thread must have ended before m_thread is destroyed. In a destructor this call reaches
    // this class's close(), not an override.
    close();
}

bool AbstractSerialLine::open(const QString& portName, const wwserialEnum::PortSetting& setting)
{
    QMutexLocker control(&m_controlMutex);
    if (m_port) {
        runInWorker([this] { delete m_port; m_port = nullptr; });
    }
    {
        QMutexLocker lock(&m_mutex);
        m_buffer.clear();
        m_open = false;
        m_lost = false;
        m_arrived.wakeAll();
        m_portName = portName;
        m_setting = setting;
    }
    if (!m_thread.isRunning()) {
        // The worker has no parent, as an object with one cannot change threads; the finished
        // signal deletes it.
        m_worker = new QObject;
        m_worker->moveToThread(&m_thread);
        connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start();
    }

    QString error;
    QString note;
    bool ok = false;
    bool setUpFailed = false;
    runInWorker([&] {
        auto* port = new QSerialPort(m_worker);
        port->setPortName(portName);
        if (!port->open(QIODevice::ReadWrite)) {
            error = port->errorString();
            delete port;
            return;
        }
        bool set = port->setBaudRate(setting.baud);
        if (set && !(port->setDataBits(toDataBits(setting.dataBits)) && port->setParity(toParity(setting.parity)))) {
            // The kernel refuses parity and short characters on a
            // pseudo-terminal; the bytes are the same at 8N1, so a simulated
            // device still gets its frames. A real UART keeps its framing.
            set = isPseudoTerminal(portName) && port->setDataBits(QSerialPort::Data8)
                && port->setParity(QSerialPort::NoParity);
            if (set)
                note = QStringLiteral("%1: pseudo-terminal refuses %2 data bits, parity %3; using 8N1")
                           .arg(portName).arg(setting.dataBits).arg(setting.parity);
        }
        set = set && port->setStopBits(toStopBits(setting.stopBits)) && port->setFlowControl(toFlow(setting.flow));
        if (!set) {
            error = port->errorString();
            setUpFailed = true;
            delete port;
            return;
        }
        port->clear();
        // Connected only after the set-up, so a refused setting is reported by open() and never
        // reaches onPortError.
        connect(port, &QSerialPort::readyRead, m_worker, [this] { onPortReadyRead(); });
        connect(port, &QSerialPort::errorOccurred, m_worker, [this](QSerialPort::SerialPortError e) { onPortError(e); });
        m_port = port;
        ok = true;
    });

    if (!note.isEmpty())
        emit logMessage(note);
    QMutexLocker lock(&m_mutex);
    m_error = error;
    m_setUpFailed = setUpFailed;
    m_open = ok;
    if (!ok) {
        lock.unlock();
        control.unlock();
        stopThread();
    }
    return ok;
}

// Clearing m_lost and waking the waiters also releases a caller idling on a vanished line. Not to
// be called from the I/O thread, for instance in a slot connected directly to lost(): a thread
// cannot wait for its own end.
void AbstractSerialLine::close()
{
    {
        QMutexLocker control(&m_controlMutex);
        if (m_thread.isRunning() && m_port) {
            runInWorker([this] { delete m_port; m_port = nullptr; });
        }
        QMutexLocker lock(&m_mutex);
        m_open = false;
        m_lost = false;
        m_buffer.clear();
        m_arrived.wakeAll();
    }
    stopThread();
}

void AbstractSerialLine::stopThread()
{
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
    m_worker = nullptr;
}

bool AbstractSerialLine::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_open;
}

QString AbstractSerialLine::portName() const
{
    QMutexLocker lock(&m_mutex);
    return m_portName;
}

wwserialEnum::PortSetting AbstractSerialLine::setting() const
{
    QMutexLocker lock(&m_mutex);
    return m_setting;
}

QString AbstractSerialLine::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

bool AbstractSerialLine::setUpFailed() const
{
    QMutexLocker lock(&m_mutex);
    return m_setUpFailed;
}

qint64 AbstractSerialLine::write(const QByteArray& data)
{
    QMutexLocker control(&m_controlMutex);
    if (!isOpen() || !m_port)
        return -1;
    qint64 written = -1;
    runInWorker([&] {
        if (!m_port)
            return;
        // The time-out limits each wait, not the whole write, so a slow line may take longer than
        // 2 seconds. m_port is tested on each turn because a wait can raise an error that ends in
        // dropPort, which sets it to null.
        written = m_port->write(data);
        // Push the bytes out now: the caller usually waits for an answer next.
        while (m_port && m_port->bytesToWrite() > 0 && m_port->waitForBytesWritten(kWriteTimeoutMs)) {
        }
    });
    return written;
}

bool AbstractSerialLine::flush()
{
    QMutexLocker control(&m_controlMutex);
    if (!isOpen() || !m_port)
        return false;
    bool done = false;
    runInWorker([&] {
        while (m_port && m_port->bytesToWrite() > 0 && m_port->waitForBytesWritten(kWriteTimeoutMs)) {
        }
        done = m_port && m_port->bytesToWrite() == 0;
    });
    return done;
}

void AbstractSerialLine::idleWhileLost(const QDeadlineTimer& deadline)
{
    // Bytes received before the loss end the idling, so they can still be read. A wait already
    // running when the device goes is past this point and ends because m_open is false.
    while (m_lost && m_buffer.isEmpty() && !deadline.hasExpired())
        m_arrived.wait(&m_mutex, deadline);
}

bool AbstractSerialLine::waitForReadyRead(int ms)
{
    // QDeadlineTimer takes -1 as never expiring; raised to 0, a negative time just looks at the
    // buffer once.
    QDeadlineTimer deadline(qMax(ms, 0));
    QMutexLocker lock(&m_mutex);
    idleWhileLost(deadline);
    while (m_buffer.isEmpty() && m_open && !deadline.hasExpired())
        m_arrived.wait(&m_mutex, deadline);
    return !m_buffer.isEmpty();
}

QByteArray AbstractSerialLine::read(int n)
{
    QMutexLocker lock(&m_mutex);
    QByteArray out;
    // With 5 bytes waiting, read(2) takes 2 and leaves 3, while read(8) and read(0) take all 5.
    if (n <= 0 || n >= m_buffer.size()) {
        out.swap(m_buffer);
    } else {
        out = m_buffer.left(n);
        m_buffer.remove(0, n);
    }
    return out;
}

// Each arrival starts the quiet gap again. With ms 1000 and a gap of 30, 4 bytes at 100 ms set
// seen to 4; 3 more at 120 ms set it to 7, and when nothing follows by 150 ms the 7 bytes are
// returned. If the line closes meanwhile, the loop ends and whatever the buffer still holds is
// returned.
QByteArray AbstractSerialLine::readWithin(int ms, int maxCount, int quietGapMs)
{
    QDeadlineTimer deadline(qMax(ms, 0));
    QMutexLocker lock(&m_mutex);
    idleWhileLost(deadline);
    int seen = -1;
    while (m_open && !deadline.hasExpired()) {
        if (maxCount > 0 && m_buffer.size() >= maxCount)
            break;
        if (m_buffer.isEmpty() || quietGapMs <= 0) {
            m_arrived.wait(&m_mutex, deadline);
            continue;
        }
        if (m_buffer.size() == seen)
            break; // quiet for a whole gap
        seen = m_buffer.size();
        // The gap is cut to the time left, so the last one cannot run past the deadline.
        QDeadlineTimer gap(qMin<qint64>(quietGapMs, deadline.remainingTime()));
        while (m_buffer.size() == seen && !gap.hasExpired() && m_open)
            m_arrived.wait(&m_mutex, gap);
    }
    QByteArray out;
    if (maxCount <= 0 || maxCount >= m_buffer.size()) {
        out.swap(m_buffer);
    } else {
        out = m_buffer.left(maxCount);
        m_buffer.remove(0, maxCount);
    }
    return out;
}

int AbstractSerialLine::bytesAvailable() const
{
    QMutexLocker lock(&m_mutex);
    return m_buffer.size();
}

void AbstractSerialLine::clear()
{
    QMutexLocker lock(&m_mutex);
    m_buffer.clear();
}

void AbstractSerialLine::onPortReadyRead()
{
    if (!m_port)
        return;
    const QByteArray data = m_port->readAll();
    if (data.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    m_buffer += data;
    m_arrived.wakeAll();
}

void AbstractSerialLine::onPortError(int error)
{
    // A vanished device (unplugged adapter, closed pseudo-terminal) ends the
    // line. Its first sign is a read error with nothing to read, repeated as
    // fast as the event loop turns, and a resource error only at the next
    // write: either closes the port here, or the I/O thread spins on it. But
    // a read that merely found nothing (EAGAIN) is reported the same way, so
    // the descriptor itself must say the far end is gone. Other errors are
    // reported by the failing call itself.
    if (!m_port)
        return;
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    // Bytes still held by the port put the drop off, since closing it would discard them.
    if (m_port->bytesAvailable() == 0 && hungUp())
        dropPort(m_port->errorString());
    else
        m_port->clearError(); // the port lives on
}

bool AbstractSerialLine::hungUp() const
{
    struct pollfd p;
    p.fd = int(m_port->handle());
    p.events = POLLIN;
    p.revents = 0;
    // poll reports hang-up, error and invalid descriptor even though only POLLIN was asked for;
    // POLLIN alone means data and does not count. The zero time-out keeps the event loop from
    // stalling.
    return p.fd < 0 || (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)));
}

void AbstractSerialLine::dropPort(const QString& error)
{
    // m_port is cleared and the signals are cut before close(), so an error raised while closing
    // cannot enter here again, and a write or flush loop further up the stack sees null and stops.
    QSerialPort* port = m_port;
    m_port = nullptr;
    port->disconnect(m_worker);
    port->close();
    port->deleteLater(); // we may be inside one of its signals
    QString name;
    {
        // The lock ends before the signals go out, so a directly connected slot can call isOpen()
        // or read() without deadlock. m_buffer is kept for readers.
        QMutexLocker lock(&m_mutex);
        name = m_portName;
        m_error = error.isEmpty() ? QStringLiteral("device vanished") : error;
        m_open = false;
        m_lost = true;
        m_arrived.wakeAll();
    }
    emit logMessage(QStringLiteral("%1: device vanished (%2), line closed").arg(name, error));
    emit lost(error);
}
