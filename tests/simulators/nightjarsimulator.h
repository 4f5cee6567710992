#pragma once

#include "acceptorsimulator.h"

// A coin acceptor of the counter protocol with six denominations (10, 5, 2,
// 1, 0.5, 0.1). Choices where the protocol leaves the device open: every
// reply is 0x55, the count of the bytes after it, the command as reply code
// and its data; enable (0xA7), reset (0xA2) and power-up zero the counters;
// a coin is counted only while acceptance is enabled, else returned; an
// unknown command gets reply code 12. Moments: "stacked", "returned".
class NightjarSimulator : public AcceptorSimulator
{
    Q_OBJECT

public:
    explicit NightjarSimulator(QObject* parent = nullptr);
    // Stops the device thread while this class's overrides still exist.
    ~NightjarSimulator() override;

    static QByteArray reply(quint8 code, const QByteArray& data);
    static double valueOf(int index);

    void setIdentity(const QByteArray& text);
    void setVersion(quint8 version);
    void insertCoin(int index);
    // The reply to the next such command is lost (the command is carried out).
    void dropReplyTo(quint8 command);
    // The acceptor restarts: counters back to zero.
    void powerUp();
    bool enabled() const;
    QByteArray counters() const;

protected:
    void handle(QByteArray& pending) override;

private:
    QByteArray m_identity = "NIGHTJAR1";
    quint8 m_version = 3;
    QByteArray m_counters{6, '\0'};
    bool m_enabled = false;
    int m_dropReplyTo = -1;
};
