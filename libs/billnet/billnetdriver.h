#pragma once

#include <common/banknote.h>
#include <devices/vrejectionerror.h>

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QHash>

class AbstractSerialLine;

// The CCNET protocol as far as the bill validator and the bill-to-bill unit
// share it: frames, their check, the exchange with ACK and NAK both ways,
// the status bytes and the bill table. The pure functions are static so that
// tests can take them one by one; everything that touches the line goes
// through one lock, since the kiosk's thread and a device thread both call.
class BillnetDriver : public QObject
{
    Q_OBJECT

public:
    enum Address : quint8 { BillToBill = 0x01, CoinChanger = 0x02, BillValidator = 0x03, CardReader = 0x04 };
    enum Command : quint8 {
        Reset = 0x30,
        GetStatus = 0x31,
        SetSecurity = 0x32,
        Poll = 0x33,
        EnableBillTypes = 0x34,
        Stack = 0x35,
        Return = 0x36,
        Identification = 0x37,
        Hold = 0x38,
        RecyclingCassetteStatus = 0x3B,
        Dispense = 0x3C,
        Unload = 0x3D,
        ExtendedIdentification = 0x3E,
        SetCassetteType = 0x40,
        GetBillTable = 0x41
    };
    enum Reply : quint8 { Ack = 0x00, IllegalCommand = 0x30, Nak = 0xFF };

    // Details the protocol sheet leaves to the unit's own documentation, kept
    // in one place; each wants checking on a real unit.
    struct Check {
        int replyTimeoutMs;      // wait for the first byte of a reply
        int timeoutsForLinkDown; // time-outs in a row that mean the link is down
        int nakRepeats;          // requests repeated after a reply with a bad check
        int statusReplyBytes;    // GET STATUS: enabled, security, escrow-enabled types
        int identPartBytes;      // IDENTIFICATION: part number
        int identSerialBytes;    // serial number
        int identAssetBytes;     // asset number
        int billTableEntries;
        int billTableEntryBytes;
    };
    static const Check& check();

    struct Frame {
        bool valid = false;
        quint8 address = 0;
        quint8 code = 0;     // CMD of a request, first reply byte of a reply
        QByteArray data;     // the bytes after it
        QString error;       // why the frame is not valid
    };
    struct BillType {
        int code = -1;       // bill type 0..23
        double value = 0;
        QString country;     // the three letters of the table
    };

    static quint16 crc(const QByteArray& bytes);
    static QByteArray frame(quint8 address, quint8 code, const QByteArray& data = QByteArray());
    // Bytes still needed for the frame starting at the front of bytes (0:
    // complete, -1: no frame can start there).
    static int missing(const QByteArray& bytes);
    static Frame parse(const QByteArray& bytes);
    // The six data bytes of ENABLE BILL TYPES for the given type codes.
    static QByteArray enableMask(const QList<int>& codes, bool escrow);
    // The bill table reply (24 entries of 5 bytes); unused entries left out.
    static QList<BillType> parseBillTable(const QByteArray& data);
    // Three-letter codes a currency goes by in bill tables.
    static QStringList countryCodes(int currencyId);
    // The validator's states and their meaning for the kiosk; 0 for a byte
    // that is no state of the sheet.
    static int stateOf(quint8 status);
    static VRejectionError::TypeError rejectionOf(quint8 reason);
    static QString failureText(quint8 code);
    static QString stateName(quint8 status);

    explicit BillnetDriver(quint8 address, QObject* parent = nullptr);

    void setPort(AbstractSerialLine* line);
    // Virtual, with the calls the plug-in's poll step makes, so that a test
    // can script the unit's answers.
    virtual bool isOpen() const;
    // Shortens the reply wait for tests (never below 150 ms).
    void setTimeScale(double scale);
    virtual bool linkDown() const;

    // One request and its reply under the driver's lock. A reply with a bad
    // check is NAKed and asked for again; a good data reply is ACKed. False
    // on a time-out, a NAK or a bad reply; the reply frame goes to reply.
    bool exchange(quint8 code, const QByteArray& data, Frame* reply);
    // For a command the unit may carry out although its answer is lost (a
    // pay-out): only the unit's NAK sends it again; a missing or garbled
    // answer ends the exchange with unanswered set.
    bool exchangeOnce(quint8 code, const QByteArray& data, Frame* reply, bool* unanswered);

    // The status byte and data byte of the calling thread's last exchange,
    // and its data bytes; a command's ACK or ILLEGAL COMMAND gives the last
    // POLL's state.
    virtual void lastResponse(quint8& status, quint8& data, QByteArray& answer) const;
    int getStatus(quint8 status) const { return stateOf(status); }

signals:
    void toLog(QString message);
    void toDebug(QString message);

protected:
    struct Last {
        quint8 status = 0;
        quint8 data = 0;
        QByteArray answer;
    };
private:
    bool exchangeLocked(quint8 code, const QByteArray& data, Frame* reply, bool once, bool* unanswered);
    void keepLast(quint8 code, bool ok, const Frame& f);
    QByteArray readFrame(int ms);

    const quint8 m_address;
    mutable QMutex m_lock;
    AbstractSerialLine* m_line = nullptr;
    double m_scale = 1.0;
    int m_timeouts = 0;
    Last m_poll; // under m_lock
    // Each thread's last exchange, by thread (under m_lock). Kept in the
    // driver rather than in thread storage: a plug-in holding the driver may
    // be unloaded before its threads' storage is cleaned up.
    QHash<Qt::HANDLE, Last> m_last;
};
