#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

// A device's port. Bytes that arrive between two reads are kept for the next
// read; a read with a short time-out drops stale input.
//
// Two threads may share one controller (a scanner thread reading while the
// kiosk writes, a watchdog thread exchanging while another thread asks the
// board for a modem reset). A write opens an exchange that belongs to the
// writing thread until its next read has ended, so no other thread's write
// or read can come between a command and its answer. An exchange whose
// thread never reads is given up after kExchangeHoldMs. Several commands and
// answers can be kept together with an ExchangeLocker.
class AbstractPortController : public QObject
{
    Q_OBJECT

public:
    explicit AbstractPortController(QObject* parent = nullptr);
    ~AbstractPortController() override;

    virtual bool open(const QString& portName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString portName() const = 0;
    // Why the last open() failed, naming the port and the operating system's
    // reason ("Port /dev/ttyS0 cannot be opened: Permission denied"); empty
    // after an open that succeeded, and for ports that never fail to open.
    QString openError() const { return m_openError; }

    // Sends the bytes unchanged; false when the port is closed or the bytes
    // did not all go out.
    bool write(const QByteArray& data);
    // Sends bytes whose answer another thread's read loop takes (a scanner's
    // enable command from the kiosk's thread): opens no exchange and does not
    // wait for a read that holds the port. The controller's writeData() must
    // allow this beside a read, as the serial line does.
    bool post(const QByteArray& data);
    // What arrived within ms (returns early once an answer has arrived and
    // the line went quiet); empty when nothing came.
    QByteArray read(int ms);
    // At most count bytes that arrived within ms; the rest stays for later.
    QByteArray readBytes(int ms, int count);

    // Byte strings (passwords in their wire form) that the traffic log shows
    // as "**"; empty strings are ignored.
    void setMaskedBytes(const QList<QByteArray>& secrets);
    // The bytes in upper-case hex separated by blanks, each of the secrets
    // shown as "**". With a limit, only the first limit bytes (a secret that
    // starts among them wholly masked) and a note of the whole size.
    static QString maskedHex(const QByteArray& data, const QList<QByteArray>& secrets, int limit = -1);

    // Ways of opening the port (speeds, framings) that tryConnect() goes
    // through; a controller has at least one.
    virtual int settingVariantCount() const { return 1; }
    virtual bool useSettingVariant(int index) { return index == 0; }

    // Keeps the calling thread's commands and answers together.
    class ExchangeLocker
    {
    public:
        explicit ExchangeLocker(AbstractPortController* port);
        ~ExchangeLocker();

    private:
        AbstractPortController* m_port;
    };

    static constexpr int kExchangeHoldMs = 1000;

signals:
    void logMessage(QString message);

protected:
    virtual bool writeData(const QByteArray& data) = 0;
    // Waits at most ms; maxCount 0 means no limit.
    virtual QByteArray readData(int ms, int maxCount) = 0;

    // Lines of the traffic log.
    void logTraffic(const char* direction, const QByteArray& data);
    // Keeps the outcome of an open (empty reason: it succeeded) and, on a
    // failure, notes it in the port's log.
    void setOpenError(const QString& portName, const QString& reason, bool setUp = false);

private:
    void acquire();
    void release();
    void endExchange();

    QList<QByteArray> m_secrets;
    QString m_openError;
    QMutex m_lock;
    QWaitCondition m_free;
    Qt::HANDLE m_owner = nullptr;
    int m_depth = 0;            // nested acquire() of the owner
    bool m_exchangeOpen = false; // a write waits for its answer
    qint64 m_exchangeSince = 0;  // ms since epoch of the opening write
};
