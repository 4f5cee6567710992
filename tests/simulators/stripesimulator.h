#pragma once

#include <support/ptypair.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QScopedPointer>
#include <QString>

// A Shtrih-M register on the master side of a PtyPair: NAK to ENQ when it
// is ready (ACK when busy), frames STX, length, command, data, LRC checked
// and acknowledged, replies in the same shape. Faults are switched on by
// the test.
class StripeSimulator
{
public:
    StripeSimulator();
    ~StripeSimulator();

    bool isValid() const { return m_pty.isValid(); }
    QString portName() const { return m_pty.slavePath(); }

    void setPassword(const QByteArray& fourBytes);
    void setModel(const QString& name);   // sent in Windows-1251
    void setStatusByte(quint8 value);     // body byte 5 of the short status
    // The reply to a command code replaced by these bytes (error code and
    // data, framed by the simulator).
    void setRawReply(quint8 code, const QByteArray& body);

    void setBusyFor(int enqCount);        // the next ENQs get ACK
    void setSilent(bool silent);
    void setFramesNaked(int count);
    // The reply stops after this many of its bytes (a register that falls
    // silent in the middle of its reply); -1: whole replies.
    void setReplyCut(int bytes);

    // Commands executed: code and data, the password dropped.
    QList<QByteArray> commands() const;
    QList<QByteArray> framesReceived() const;
    QList<QByteArray> passwordsSeen() const;
    int enqCount() const;
    void clearLog();

private:
    QByteArray handle(QByteArray& pending);
    QByteArray execute(const QByteArray& code, const QByteArray& data);

    PtyPair m_pty;
    QScopedPointer<PtyResponder> m_responder;
    mutable QMutex m_mutex;
    QByteArray m_password = QByteArray::fromHex("1e000000");
    QString m_model = QStringLiteral("ШТРИХ-ФР-К");
    quint8 m_status = 0;
    QHash<quint8, QByteArray> m_raw;
    int m_busy = 0;
    bool m_silent = false;
    int m_naks = 0;
    int m_cut = -1;
    int m_enqs = 0;
    QList<QByteArray> m_commands;
    QList<QByteArray> m_frames;
    QList<QByteArray> m_passwords;
};
