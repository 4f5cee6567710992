/*
 * Answers AT commands from a table of texts that the test can change. A PtyResponder passes the
 * pending input to handle(), which takes one command or one message body per call and returns the
 * bytes to send back. m_inBody carries the state between the two: an accepted AT+CMGS="..." sets
 * it, and the byte 0x1A clears it. The table and the command log are shared with the test under
 * m_mutex.
 */
#include "atmodemsimulator.h"

#include <QThread>

AtModemSimulator::AtModemSimulator()
{
    setDefaults();
    m_responder.reset(new PtyResponder(&m_pty));
    m_responder->setHandler([this](QByteArray& pending) { return handle(pending); });
    m_responder->start();
}

AtModemSimulator::~AtModemSimulator()
{
    // The handler uses m_mutex and the tables, which are declared after m_responder and so
    // destroyed before it; it has to be stopped while they still exist.
    m_responder->stop();
}

void AtModemSimulator::setDefaults()
{
    // Late answers are dropped with the table, but a refusal set by refuseMessages() and the
    // command log stay.
    QMutexLocker lock(&m_mutex);
    m_answers.clear();
    m_late.clear();
    const QByteArray ok("\r\nOK\r\n");
    m_answers.insert("AT", ok);
    m_answers.insert("ATE0", ok);
    m_answers.insert("AT+CGMM", "\r\nMC55\r\n" + ok);
    m_answers.insert("AT+CGMR", "\r\nREVISION 02.06\r\n" + ok);
    m_answers.insert("AT+COPS?", "\r\n+COPS: 0,0,\"MegaFon\"\r\n" + ok);
    m_answers.insert("AT+COPS=0", ok);
    m_answers.insert("AT+COPS=1,2,*", ok);
    m_answers.insert("AT^SMONC", "\r\n^SMONC: 250,02,1F4B,2A0C,40,32,45,250,02\r\n" + ok);
    m_answers.insert("AT+CSQ", "\r\n+CSQ: 17,99\r\n" + ok);
    m_answers.insert("AT^MONP", "\r\nchann rs  dBm   MCC  MNC  BCC C1  C2\r\n"
                                "  57 29  -80   250  02   3   24  24\r\n"
                                " 522 25  -84   250  02   1   20  20\r\n" + ok);
    m_answers.insert("AT+COPS=?", "\r\n+COPS: (2,\"MegaFon\",\"MegaFon\",\"25002\"),(3,\"MTS RUS\",\"MTS\",\"25001\"),,"
                                  "(0-4),(0-2)\r\n" + ok);
    m_answers.insert("AT+CSCS=*", ok);
    m_answers.insert("AT+CUSD=*", ok);
    m_answers.insert("AT+CSMS=0", "\r\n+CSMS: 1,1,1\r\n" + ok);
    m_answers.insert("AT+CMGF=1", ok);
    m_answers.insert("AT+CNMI=0,0,0,0,1", ok);
    m_answers.insert("AT+CMGS=?", ok);
    m_smsConfirmation = "\r\n+CMGS: 12\r\n" + ok;
}

void AtModemSimulator::setAnswer(const QByteArray& command, const QByteArray& answer)
{
    QMutexLocker lock(&m_mutex);
    m_answers.insert(command, answer);
}

void AtModemSimulator::setModel(const QByteArray& model)
{
    setAnswer("AT+CGMM", "\r\n" + model + "\r\n\r\nOK\r\n");
}

void AtModemSimulator::setLateAnswer(const QByteArray& command, const QByteArray& answer, int afterMs)
{
    QMutexLocker lock(&m_mutex);
    m_late.insert(command, qMakePair(answer, afterMs));
}

QByteArray AtModemSimulator::received() const
{
    return m_responder->received();
}

QList<QByteArray> AtModemSimulator::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

void AtModemSimulator::clear()
{
    QMutexLocker lock(&m_mutex);
    m_commands.clear();
}

QByteArray AtModemSimulator::answerFor(const QByteArray& command) const
{
    // An exact entry wins over any prefix, and one set to an empty answer gives that rather than
    // ERROR.
    if (m_answers.contains(command))
        return m_answers.value(command);
    for (auto it = m_answers.cbegin(); it != m_answers.cend(); ++it) {
        // The key "AT+CUSD=*" matches any command starting with "AT+CUSD=". QHash has no fixed
        // order, so two prefixes that fit the same command would make the choice unpredictable.
        if (it.key().endsWith('*') && command.startsWith(it.key().chopped(1)))
            return it.value();
    }
    return "\r\nERROR\r\n";
}

QByteArray AtModemSimulator::handle(QByteArray& pending)
{
    QMutexLocker lock(&m_mutex);
    if (m_inBody) {
        const int end = pending.indexOf('\x1a');
        // An incomplete body or command stays in pending until more bytes arrive.
        if (end < 0)
            return QByteArray();
        m_commands << "<body>" + pending.left(end);
        pending.remove(0, end + 1);
        m_inBody = false;
        return m_smsConfirmation;
    }
    // A line end the host sends after the message body is no command.
    while (pending.startsWith('\r') || pending.startsWith('\n'))
        pending.remove(0, 1);
    const int end = pending.indexOf('\r');
    if (end < 0)
        return QByteArray();
    const QByteArray command = pending.left(end);
    pending.remove(0, end + 1);
    m_commands << command;
    if (command.startsWith("AT+CMGS=\"")) {
        if (!m_refusal.isEmpty())
            return m_refusal;
        m_inBody = true;
        return "\r\n> ";
    }
    QByteArray answer = answerFor(command);
    if (m_late.contains(command)) {
        const auto late = m_late.value(command);
        // Unlocked before the pause so that the test can go on reading the log. The normal answer
        // is written directly, because the return value is needed for the late one.
        lock.unlock();
        m_pty.write(answer);
        QThread::msleep(ulong(late.second));
        return late.first;
    }
    return answer;
}
