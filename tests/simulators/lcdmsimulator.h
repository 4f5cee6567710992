#pragma once

#include <support/ptypair.h>

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>

// An LCDM-1000 or LCDM-2000 banknote dispenser on the master side of a
// pseudo-terminal, in a thread of its own. It keeps its own cassette
// contents and counts every note that left through its exit. Every good
// frame it receives is carried out, also one sent again after a lost ACK:
// a second copy of a dispense frame pays a second pack.
class LcdmSimulator : public QThread
{
    Q_OBJECT

public:
    // What the device sends in place of its ACK to the next frames.
    enum AckFault {
        AckNak,     // refuses the frame: it is not carried out
        AckLost,    // no ACK, but the frame is carried out and answered
        AckUnknown, // a stray byte in place of the ACK; carried out
        AckLate,    // the ACK once the host sends again, or after the late
                    // time when it does not; carried out
        AckDead     // neither ACK nor reply; not carried out
    };
    // What happens to the next replies.
    enum ReplyFault {
        ReplyCorrupt,       // one byte changed; the copy after a NAK is good
        ReplyCorruptAlways, // every copy changed
        ReplyTwice,         // the reply twice in a row
        ReplyTwiceNak,      // the reply twice with a NAK byte between
        ReplyLost,          // carried out, never answered
        ReplyHangUp,        // carried out, then the device vanishes
        ReplyNoise,         // stray bytes before the reply
        ReplyShort          // every copy cut to the code and two bytes, with a good check byte
    };
    // One cassette's result of the next dispense command.
    struct Pack {
        int taken = -1;   // -1: what was asked, as far as the cassette holds
        int exited = -1;  // -1: every taken note
        int rejected = 0;
        char error = '0';
    };

    explicit LcdmSimulator(char modelLetter = 'T', QObject* parent = nullptr);
    ~LcdmSimulator() override;

    bool isValid() const { return m_pty.isValid(); }
    QString portName() const { return m_portName; }
    void stop();

    static quint8 checkByte(const QByteArray& bytes);
    // A device frame with its check byte.
    static QByteArray replyFrame(const QByteArray& data);

    void setNotes(int cassette, int count);
    int notes(int cassette) const;
    int notesOut(int cassette) const;   // left through the exit
    int notesRejected() const;          // in the reject tray
    int packsPaid() const;              // dispense commands carried out

    void setStatus(char error, quint8 s1, quint8 s2);
    void setPurgeError(char error);
    void setTestRejects(int count);
    void queuePack(int cassette, const Pack& pack);
    // With commands given, only frames of those codes take the faults (a
    // status poll of the device thread then cannot use them up).
    void queueAckFault(AckFault fault, int count = 1, const QByteArray& commands = QByteArray());
    // With commands given, only replies to frames of those codes take the
    // faults.
    void queueReplyFault(ReplyFault fault, int count = 1, const QByteArray& commands = QByteArray());
    // Random faults on a share of the frames (percent), reproducible by seed.
    void setRandomFaults(int percent, quint32 seed);
    void setSilent(bool silent);
    // Bytes go out, and the host's bytes come in, paced at 9600 baud.
    void setPacing(bool on) { m_pacing = on; }
    void setAckLateMs(int ms) { m_lateMs = ms; }
    // A dispense takes this long per note before its reply; the device reads
    // nothing meanwhile, as a real one busy paying out.
    void setNoteMs(int ms) { m_noteMs = ms; }
    bool paying() const { return m_paying; }
    // What a host killed while its dispenser pays out leaves behind: a
    // dispense of these counts sent on the port, the port closed before the
    // reply. False when the port cannot be written.
    bool dispenseForAGoneHost(int upper, int lower);

    QList<QByteArray> hostFrames() const;   // good frames, in order
    QByteArray hostBytes() const;           // everything the host sent
    int acksReceived() const;
    int naksReceived() const;
    int badFrames() const;
    void clearLog();

protected:
    void run() override;

private:
    void handle(const QByteArray& frame);
    QByteArray carryOut(char code, const QByteArray& data);
    QByteArray dispense(int cassettes, const QByteArray& data, char code);
    void send(const QByteArray& bytes);
    static void lineTime(int bytes);
    void awaitHost(const QByteArray& reply, bool corruptAgain);
    void payTime(char code, const QByteArray& data);

    PtyPair m_pty;
    QString m_portName;
    char m_letter;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pacing{false};
    std::atomic<int> m_lateMs{300};
    std::atomic<int> m_noteMs{0};
    std::atomic<bool> m_paying{false};
    mutable QMutex m_mutex;
    QByteArray m_in;
    QList<int> m_held{0, 0};
    QList<int> m_out{0, 0};
    int m_reject = 0;
    int m_packs = 0;
    char m_statusError = '0';
    quint8 m_s1 = 0;
    quint8 m_s2 = 0;
    char m_purgeError = '0';
    int m_testRejects = 1;
    QList<QList<Pack>> m_packsQueued{{}, {}};
    QList<AckFault> m_ackFaults;
    QList<ReplyFault> m_replyFaults;
    QByteArray m_replyFaultCommands;
    QByteArray m_ackFaultCommands;
    int m_randomPercent = 0;
    quint32 m_seed = 1;
    bool m_silent = false;
    QList<QByteArray> m_frames;
    QByteArray m_hostBytes;
    int m_acks = 0;
    int m_naks = 0;
    int m_bad = 0;
};

Q_DECLARE_METATYPE(LcdmSimulator::AckFault)
Q_DECLARE_METATYPE(LcdmSimulator::ReplyFault)
Q_DECLARE_METATYPE(LcdmSimulator::Pack)
