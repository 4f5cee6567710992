#pragma once

#include <support/ptypair.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QScopedPointer>
#include <QString>

// A PRIM fiscal register on the master side of a PtyPair: request frames
// (STX, password, sequence, command, FS-ended fields, ETX, byte-sum
// checksum low byte first) are checked and answered with a reply frame
// (STX, sequence, two-digit code, FS, fields, ETX, checksum). A frame with
// a wrong checksum or password is not answered. Faults are switched on by
// the test.
class PrimSimulator
{
public:
    struct Frame {
        QByteArray password;
        quint8 sequence = 0;
        QByteArray command;
        QList<QByteArray> fields;
    };

    PrimSimulator();
    ~PrimSimulator();

    bool isValid() const { return m_pty.isValid(); }
    QString portName() const { return m_pty.slavePath(); }

    void setPassword(const QByteArray& password);
    void setModel(const QString& name);                // the fifth field of "97", IBM 866
    void setClock(const QByteArray& ddMMyy, const QByteArray& hhmm);
    void setCode(const QByteArray& command, const QByteArray& code);
    // The reply fields of a command replaced.
    void setFields(const QByteArray& command, const QList<QByteArray>& fields);
    void setSilent(bool silent);
    // Replies go out in pieces of this many bytes with this pause between.
    void setTrickle(int bytes, int pauseMs);
    // The reply is cut after this many bytes; -1: whole.
    void setReplyCut(int bytes);
    void hangUpOnCommand(const QByteArray& command);
    bool hasHungUp() const;

    QList<Frame> frames() const;
    QStringList commands() const;
    int count(const QByteArray& command) const;
    void clearLog();

private:
    QByteArray handle(QByteArray& pending);
    QByteArray reply(const Frame& frame);

    PtyPair m_pty;
    QScopedPointer<PtyResponder> m_responder;
    mutable QMutex m_mutex;
    QByteArray m_password = "AERF";
    QString m_model = QStringLiteral("ПРИМ-08ТК");
    QByteArray m_date = "311224";
    QByteArray m_time = "2359";
    QHash<QByteArray, QByteArray> m_codes;
    QHash<QByteArray, QList<QByteArray>> m_fields;
    bool m_silent = false;
    int m_cut = -1;
    QByteArray m_hangUpOn;
    bool m_hungUp = false;
    QList<Frame> m_frames;
};
