#pragma once

#include <serialline/wwserialenum.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <functional>

class QSerialPort;

// A serial line on QSerialPort that any thread may use.
//
// The port lives in a private I/O thread of the line, which collects every
// byte that arrives into a buffer; callers on any thread write, wait and take
// bytes from that buffer. QSerialPort itself may only be touched from the
// thread it belongs to, and device plug-ins open their port on one thread and
// talk on another.
class AbstractSerialLine : public QObject
{
    Q_OBJECT

public:
    explicit AbstractSerialLine(QObject* parent = nullptr);
    ~AbstractSerialLine() override;

    virtual bool open(const QString& portName, const wwserialEnum::PortSetting& setting);
    virtual void close();
    bool isOpen() const;
    QString portName() const;
    wwserialEnum::PortSetting setting() const;
    // The operating system's reason why the last open() failed or the line
    // went; empty after an open that succeeded.
    QString errorString() const;
    // The last open() failed in setting the port up, after it had opened it.
    bool setUpFailed() const;

    // Sends the bytes unchanged; returns the count handed to the port, -1
    // when the line is closed.
    virtual qint64 write(const QByteArray& data);
    // Waits until everything written has left the port.
    virtual bool flush();
    // True as soon as received bytes are waiting, false when the time runs out.
    // After the device vanished a wait returns at once, and later ones wait
    // their whole time, as on a silent device, so that a caller polling the
    // line for the rest of an answer does not spin on it.
    virtual bool waitForReadyRead(int ms);
    // n = 1: exactly one byte (none when nothing waits); n = 0: everything
    // received so far; n > 1: at most n bytes. Never waits.
    virtual QByteArray read(int n);

    // Waits for an answer: returns once bytes have arrived and the line has
    // then been quiet for quietGapMs (0: wait the whole time-out), once
    // maxCount bytes are there (0: no limit), or when ms have passed; what
    // arrived so far, possibly nothing. Bytes beyond maxCount stay waiting.
    QByteArray readWithin(int ms, int maxCount = 0, int quietGapMs = kQuietGapMs);

    int bytesAvailable() const;
    // Drops what has been received and not read yet.
    void clear();

    // True for the device end of a pseudo-terminal (a device simulator).
    static bool isPseudoTerminal(const QString& portName);

    static constexpr int kWriteTimeoutMs = 2000;
    // Long enough to bridge the pauses of USB serial adapters inside a frame.
    static constexpr int kQuietGapMs = 30;

signals:
    // Notes for the port's log: a framing the port could not take, a device
    // that vanished. Emitted from any thread.
    void logMessage(QString message);
    // The device vanished and the line closed itself; emitted from the line's
    // I/O thread.
    void lost(QString error);

private:
    // Runs the job in the I/O thread and waits for it.
    void runInWorker(const std::function<void()>& job);
    void stopThread();
    void onPortReadyRead();
    void onPortError(int error);
    // In the I/O thread: closes the port for good after the device vanished.
    void dropPort(const QString& error);
    // In the I/O thread: the far end is gone (the descriptor reports a hang-up).
    bool hungUp() const;
    // With m_mutex held: a read that starts on a vanished line waits out its
    // time (woken by open and close).
    void idleWhileLost(const QDeadlineTimer& deadline);

    mutable QMutex m_mutex;
    QWaitCondition m_arrived;
    QByteArray m_buffer;
    bool m_open = false;
    bool m_lost = false; // closed because the device vanished, not by close()
    QString m_portName;
    QString m_error;
    bool m_setUpFailed = false;
    wwserialEnum::PortSetting m_setting;

    QMutex m_controlMutex; // open, close and write, one at a time
    QThread m_thread;
    QObject* m_worker = nullptr;
    QSerialPort* m_port = nullptr; // belongs to m_thread
};
