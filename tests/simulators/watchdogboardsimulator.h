#pragma once

#include <support/ptypair.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>

#include <memory>

// A watchdog board on the master side of a pseudo-terminal. It takes the
// four-byte requests "OSP" + command byte, records each with the time on its
// own clock, and answers with the text set for the byte (none: silence).
// Bytes that make no request are recorded as noise and dropped.
class WatchdogBoardSimulator
{
public:
    struct Frame {
        qint64 atMs;    // on the simulator's clock
        quint8 command;
    };

    WatchdogBoardSimulator();
    ~WatchdogBoardSimulator();

    bool isValid() const { return m_pty.isValid(); }
    QString portName() const { return m_pty.slavePath(); }

    // The answer to a command byte; an empty one makes the board silent to it.
    void setAnswer(quint8 command, const QByteArray& answer);
    // Answers of a first-version board (version "WDT v1.00") or a second.
    void answerAsVersion(int version);
    void setSilent(bool silent);

    QList<Frame> frames() const;
    QList<quint8> commands() const;
    int count(quint8 command) const;
    QByteArray noise() const;
    void clear();
    // Waits until count frames of the command arrived.
    bool waitFor(quint8 command, int count, int ms) const;

private:
    QByteArray handle(QByteArray& pending);

    PtyPair m_pty;
    std::unique_ptr<PtyResponder> m_responder;
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    QHash<quint8, QByteArray> m_answers;
    QList<Frame> m_frames;
    QByteArray m_noise;
    bool m_silent = false;
};
