#pragma once

#include "acceptorsimulator.h"

// An EBDS bill validator answering omnibus polls. Choices where the protocol
// leaves the device open: a request with the toggle of the previous one is a
// repeat: its command is carried out, but no passing state moves on; the soft
// reset gets no answer and is followed by one reply with the power-up bit;
// the cassette is attached unless a test removes it; notes are taken only
// while the host's mask enables some. Extended reporting (model 84 or 85)
// sends every reply as an extended message with 18 bytes of note data.
// Moments: "escrow", "stacking", "stacked", "returned", "rejected".
class EbdsSimulator : public AcceptorSimulator
{
    Q_OBJECT

public:
    explicit EbdsSimulator(int currency = 643, int model = 31, int revision = 23, QObject* parent = nullptr);
    // Stops the device thread while this class's overrides still exist.
    ~EbdsSimulator() override;

    static quint8 checksum(const QByteArray& bytes);
    static QByteArray frame(quint8 ctl, const QByteArray& data);
    double nominalOf(int index) const;

    void insertNote(int index);
    void insertRejected(bool cheated = false);
    void setCassetteAttached(bool attached);
    void setStackerFull(bool full);
    // Cuts the extended note data to this many bytes (-1: whole).
    void setExtendedBytes(int bytes);
    bool idling() const;
    quint8 lastMask() const;

protected:
    void handle(QByteArray& pending) override;
    bool framesChecked() const override { return true; }

private:
    enum Phase { Idle, Accepting, Escrowed, Stacking, Stacked, Returning, Returned, Rejected };
    void request(quint8 ctl, const QByteArray& data);
    QByteArray state() const;

    int m_currency;
    int m_model;
    int m_revision;
    Phase m_phase = Idle;
    bool m_seen = false;
    int m_index = 0;
    bool m_cheated = false;
    int m_lastToggle = -1;
    bool m_powerUp = true;
    bool m_attached = true;
    bool m_full = false;
    int m_extendedBytes = -1;
    quint8 m_mask = 0;
    QList<int> m_feed; // note index, or 0 for a rejected note
};
