#pragma once

#include <support/ptypair.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QScopedPointer>
#include <QString>

// An Atol fiscal register on the master side of a PtyPair: the ENQ/ACK
// hand-shakes, DLE-stuffed frames with their check byte, and a small register
// behind them (modes with passwords, shift, receipt, sales, reports, state
// and clock). A frame repeated before the host's EOT is the command already
// taken: acknowledged again, executed once. Faults are switched on by the
// test.
class AtolSimulator
{
public:
    AtolSimulator();
    ~AtolSimulator();

    bool isValid() const { return m_pty.isValid(); }
    QString portName() const { return m_pty.slavePath(); }

    // The model name of the A5 reply (written in IBM 866).
    void setModel(const QString& name);
    void setPasswords(const QByteArray& access, const QByteArray& registerMode, const QByteArray& reportMode);
    void setVersion(const QByteArray& fourBytes);
    // Flag byte of the 45 reply.
    void setStateFlags(quint8 flags);
    // Replies to 3F carry 0x14 in byte 1 for the next count requests.
    void setPasswordDemands(int count);
    void setClock(const QByteArray& sixPackedBytes);
    // The next count replies to a command code carry this result code.
    void setResult(quint8 code, quint8 result, int count = 1000000);
    // The next count mode changes to this mode (56) carry this result code.
    void setModeResult(int mode, quint8 result, int count);
    // The command code's reply replaced by these bytes (before framing).
    void setRawReply(quint8 code, const QByteArray& reply);
    // How many 45 polls a report keeps the report mode; -1: for ever.
    void setReportPolls(int count);

    // Faults.
    enum EnqAnswer { AckEnq, EnqEnq, SilentEnq };
    void setEnqAnswer(EnqAnswer answer);
    void setSilent(bool silent);             // nothing at all is answered
    void setFramesNaked(int count);          // the next count frames get NAK
    void setAcksLost(int count);             // the next count taken frames get no ACK
    void setBadReplies(int count);           // the next count reply frames carry a wrong check byte
    void setRepliesWithheld(bool withheld);  // frames are taken, no reply comes
    void setReplyDelay(int ms);              // before the ENQ of each reply
    // The register vanishes when a frame of this command code arrives.
    void hangUpOnCommand(quint8 code);
    bool hasHungUp() const;

    // Commands executed, each as code and data (password dropped).
    QList<QByteArray> commands() const;
    QList<QByteArray> framesReceived() const; // raw frames, as on the wire
    // The access password each executed frame carried (empty: none); a body
    // that starts with the configured password carries it.
    QList<QByteArray> passwordsSeen() const;
    int count(quint8 code) const;
    int sales() const;       // 52 executed (flags 00)
    int xReports() const;
    int zReports() const;
    QByteArray printed() const; // the text bytes of 4C and 87
    QByteArray received() const;
    void clearLog();

private:
    enum Phase { Idle, TakenFrame, ReplyEnqSent, ReplySent };

    QByteArray handle(QByteArray& pending);
    QByteArray takeFrame(const QByteArray& frame);
    QByteArray execute(const QByteArray& command);
    QByteArray frameOf(const QByteArray& reply, bool corrupt) const;
    int resultFor(quint8 code, int normal);

    PtyPair m_pty;
    QScopedPointer<PtyResponder> m_responder;
    mutable QMutex m_mutex;

    QString m_model = QStringLiteral("FPrint-5200K");
    QByteArray m_access = QByteArray::fromHex("0000");
    QByteArray m_registerPassword = QByteArray::fromHex("00000030");
    QByteArray m_reportPassword = QByteArray::fromHex("00000030");
    QByteArray m_version = QByteArray::fromHex("02030405");
    QByteArray m_clock = QByteArray::fromHex("130520143000");
    quint8 m_flags = 0;
    int m_passwordDemands = 0;
    QHash<quint8, QPair<quint8, int>> m_results;
    QHash<quint8, QByteArray> m_rawReplies;
    QHash<int, QPair<quint8, int>> m_modeResults;
    int m_reportPollsSetting = 2;

    EnqAnswer m_enqAnswer = AckEnq;
    bool m_silent = false;
    int m_naks = 0;
    int m_lostAcks = 0;
    int m_badReplies = 0;
    bool m_withheld = false;
    int m_replyDelayMs = 0;
    int m_hangUpCode = -1;
    bool m_hungUp = false;

    Phase m_phase = Idle;
    QByteArray m_takenFrame;
    QByteArray m_reply;
    int m_mode = 0;
    quint8 m_reportMode = 0; // 0x22 X, 0x23 then 0x17 Z while polls last
    int m_reportPolls = 0;

    QList<QByteArray> m_commands;
    QList<QByteArray> m_frames;
    QList<QByteArray> m_passwords;
    QHash<quint8, int> m_counts;
    int m_sales = 0;
    QByteArray m_printed;
};
