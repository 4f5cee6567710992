#pragma once

#include <support/ptypair.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>

#include <memory>

// A GSM modem speaking AT commands on the master side of a pseudo-terminal.
// A command ends with a carriage return; its answer is the one set for the
// command text (a prefix set with a closing '*' matches every command that
// starts with it), else "\r\nERROR\r\n". After AT+CMGS="..." the modem
// prompts with "\r\n> ", takes the message up to the byte 0x1A and confirms
// it. Everything received is kept byte for byte.
class AtModemSimulator
{
public:
    AtModemSimulator();
    ~AtModemSimulator();

    bool isValid() const { return m_pty.isValid(); }
    QString portName() const { return m_pty.slavePath(); }

    // A Cinterion MC55 registered with "MegaFon".
    void setDefaults();
    void setAnswer(const QByteArray& command, const QByteArray& answer);
    // The modem type answered to AT+CGMM.
    void setModel(const QByteArray& model);
    // An answer that follows the final one after this pause (a USSD reply).
    void setLateAnswer(const QByteArray& command, const QByteArray& answer, int afterMs);
    void setSmsConfirmation(const QByteArray& answer) { m_smsConfirmation = answer; }
    // AT+CMGS="..." answered with this instead of the prompt (no message
    // body expected then).
    void refuseMessages(const QByteArray& answer) { m_refusal = answer; }

    QByteArray received() const;
    // The command lines received, without their carriage return; a message
    // body shows as "<body>" followed by its bytes up to 0x1A.
    QList<QByteArray> commands() const;
    void clear();

private:
    QByteArray handle(QByteArray& pending);
    QByteArray answerFor(const QByteArray& command) const;

    PtyPair m_pty;
    std::unique_ptr<PtyResponder> m_responder;
    mutable QMutex m_mutex;
    QHash<QByteArray, QByteArray> m_answers;
    QHash<QByteArray, QPair<QByteArray, int>> m_late;
    QByteArray m_smsConfirmation;
    QByteArray m_refusal;
    QList<QByteArray> m_commands;
    bool m_inBody = false;
};
