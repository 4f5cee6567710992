#pragma once

#include "acceptorsimulator.h"

#include <QMap>

// A ccTalk coin acceptor at address 2. Choices where the protocol leaves the
// device open: every request is ACKed (header 0); a reset empties the event
// buffer, zeroes the counter and closes every coin position; a coin whose
// position is inhibited is returned and logged as event (0, 2); the link
// echoes each request when asked to. A coin enters the five-event buffer
// only while fewer than five events wait unseen, so no reply the host
// missed loses a coin. Moments: "stacked", "returned".
class CcTalkSimulator : public AcceptorSimulator
{
    Q_OBJECT

public:
    explicit CcTalkSimulator(const QByteArray& maker = "MSC", QObject* parent = nullptr);
    // Stops the device thread while this class's overrides still exist.
    ~CcTalkSimulator() override;

    static quint8 checksum(const QByteArray& bytes);
    static QByteArray frame(quint8 destination, quint8 source, quint8 header, const QByteArray& data = QByteArray());

    // Coin ids by position; positions left out answer NAK.
    void setCoinIds(const QMap<int, QByteArray>& ids);
    void setRevision(const QByteArray& revision);
    void setCategory(const QByteArray& category);
    void setEcho(bool echo);
    double valueAt(int position) const;

    void insertCoin(int position);
    // An event with only an error code.
    void insertError(int code);
    // Puts the counter where a test wants it (a wrap, a restart).
    void setCounter(quint8 counter);
    quint16 inhibitMask() const;
    int coinsWaiting() const;

protected:
    void handle(QByteArray& pending) override;
    void idle() override;
    bool framesChecked() const override { return true; }

private:
    void request(quint8 header, const QByteArray& data, const QByteArray& raw);
    void addEvent(quint8 a, quint8 b);

    QByteArray m_maker;
    QByteArray m_revision = "4V1-5.31";
    QByteArray m_category = "Coin Acceptor";
    QMap<int, QByteArray> m_ids;
    bool m_echo = false;
    quint16 m_mask = 0;
    quint8 m_counter = 0;
    QList<QPair<quint8, quint8>> m_events; // newest first, five kept
    int m_unseen = 0;
    QList<int> m_feed; // position, or -code for an error event
};
