#pragma once

#include <support/ptypair.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>

#include <memory>

// A framed-protocol bar-code scanner on the master side of a pseudo-terminal.
// It answers the probe "?" with "!" and the configuration queries from its
// configuration; every frame and probe it receives is recorded byte for byte.
class HeronSimulator
{
public:
    struct Config {
        QByteArray deviceId = "HS7";
        bool pack = false;
        QByteArray prefix;
        QByteArray suffix;
        QByteArray terminator = "\r\n";
        int aim = 0;
        bool codeId = false;
    };

    HeronSimulator();
    ~HeronSimulator();

    bool isValid() const { return m_pty.isValid(); }
    QString portName() const { return m_pty.slavePath(); }

    void setConfig(const Config& config);
    // The whole answer (frame) to a command, in place of the configured one;
    // empty: silence.
    void setRawAnswer(const QByteArray& command, const QByteArray& answer);
    void setSilent(bool silent);
    // Bytes sent right after the next probe answer (a code scanned meanwhile).
    void setAfterProbe(const QByteArray& bytes);
    // Sends scanned bytes as the scanner would.
    bool send(const QByteArray& bytes);

    // An answer frame around the data: 02 00 <length> 00 <data> <check>.
    static QByteArray answerFrame(const QByteArray& data);

    // Everything received, split into frames and probes.
    QList<QByteArray> requests() const;
    int probes() const;
    void clear();
    bool waitForRequests(int count, int ms) const;

private:
    QByteArray handle(QByteArray& pending);
    QByteArray configuredAnswer(const QByteArray& command) const;

    PtyPair m_pty;
    std::unique_ptr<PtyResponder> m_responder;
    mutable QMutex m_mutex;
    Config m_config;
    QHash<QByteArray, QByteArray> m_raw;
    QList<QByteArray> m_requests;
    bool m_silent = false;
    QByteArray m_afterProbe;
};
