#pragma once

#include "acceptorsimulator.h"

#include <QElapsedTimer>

// A bill validator of the single-byte protocol. Choices where the protocol
// leaves the device open: reset answers with the power-up byte 0x80 and
// leaves acceptance inhibited; enable (0x3E) and inhibit (0x5E) are echoed;
// the status request answers 0x3E or 0x5E; 0x02 and 0x0F get no answer of
// their own. After an echo or a return the device waits for the host's 0x02
// before it offers a note, so that acknowledgement accepts nothing. A note is offered as 0x81 and its type, again every
// repeat interval until the host accepts (0x02) or rejects (0x0F) it; an
// accepted note is stacked after a short pause and reported once with 0x10;
// a rejected one is sent back as 0x29, repeated until the host
// acknowledges it. Only the repeated bytes are dropped or cut by faults.
// Moments: "escrow", "stacking", "stacked", "returned", "rejected".
class OrtolanSimulator : public AcceptorSimulator
{
    Q_OBJECT

public:
    explicit OrtolanSimulator(QObject* parent = nullptr);
    // Stops the device thread while this class's overrides still exist.
    ~OrtolanSimulator() override;

    double nominalOf(quint8 type) const;
    void insertNote(quint8 type);
    void insertRejected();
    // Bytes the device sends of its own accord now (a stacker open, say).
    void sendStatus(quint8 status);
    void setRepeatMs(int ms);
    bool enabled() const;
    bool idling() const;

protected:
    void handle(QByteArray& pending) override;
    void idle() override;

private:
    enum Phase { Off, Idle, Escrow, Stacking, Rejecting };
    void offer();
    // A byte the protocol sends once: faults may only repeat or delay it.
    void writeByte(quint8 b);

    Phase m_phase = Off;
    bool m_enabled = false;
    bool m_awaitAck = false; // after an echo or a return, 0x02 is an acknowledgement
    quint8 m_type = 0;
    QList<int> m_feed; // note type, or -1 for a note the device rejects
    QElapsedTimer m_since;
    int m_repeatMs = 120;
    int m_stackMs = 15;
};
