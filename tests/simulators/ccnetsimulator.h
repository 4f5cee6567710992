#pragma once

#include "acceptorsimulator.h"

#include <QPair>

// A CCNET bill validator at address 3. Choices where the protocol leaves the
// unit open:
// - A state reply counts as shown once the host ACKed it; a reply whose ACK
//   never came (NAK, a lost ACK) is repeated at the next POLL.
// - RESET is ACKed and brings INITIALIZE, then UNIT DISABLED or IDLING as
//   the enable bits say; the power-up states come only from powerUp(). A bill
//   in escrow at a reset is given back.
// - STACK, RETURN and HOLD outside escrow are answered ILLEGAL COMMAND, as is
//   any command the unit does not know.
// - A bill whose type is not enabled is rejected as inhibited (0x68).
// - BILL STACKED is the moment the bill is in the cassette (the stacked log).
// - Bytes that stop coming for 50 ms before a frame is whole are dropped, as
//   the unit's inter-byte time-out does (another protocol's probe may look
//   like the start of a long frame).
// Moments: "escrow", "stacking", "stacked", "returned", "rejected".
class CcnetSimulator : public AcceptorSimulator
{
    Q_OBJECT

public:
    explicit CcnetSimulator(QObject* parent = nullptr);
    // Stops the device thread while this class's overrides still exist.
    ~CcnetSimulator() override;

    // CRC and frames as the unit computes them (table driven); frame() is
    // the bill validator's (address 3).
    static quint16 crc(const QByteArray& bytes);
    static QByteArray frame(quint8 code, const QByteArray& data = QByteArray());
    static QByteArray frameAt(quint8 address, quint8 code, const QByteArray& data = QByteArray());

    // Entry n of the bill table: value = significant x 10^exponent (bit 7:
    // division); significant 0 leaves the entry unused.
    void setBillType(int type, quint8 significant, const QByteArray& country, quint8 exponent);
    double valueOf(int type) const;
    void setIdentification(const QByteArray& part, const QByteArray& serial, const QByteArray& asset);

    void insertBill(int type);
    void insertRejected(quint8 reason);
    // A lasting state (cassette out, jam, failure with its code...) until cleared.
    void holdStatus(quint8 status, int data = -1);
    void clearStatus();
    void powerUp();
    // The BILL STACKED event is shown this many polls (stuck: until a reset).
    void setStackedPolls(int polls);
    // RETURNING is shown this many polls before BILL RETURNED.
    void setReturningPolls(int polls);

    QByteArray enableBits() const;
    quint8 currentStatus() const;
    int billsWaiting() const;

protected:
    // Busy: a state of a derived unit's own (currentStatus() tells which).
    enum Phase { PowerUp, Initializing, Disabled, Idle, Accepting, Escrow, Holding, Stacking, Stacked,
                 Returning, Returned, Rejecting, Busy };

    CcnetSimulator(quint8 address, QObject* parent);

    void handle(QByteArray& pending) override;
    bool framesChecked() const override { return true; }
    int frameGapMs() const override { return 50; }

    // A reply frame from this unit's address.
    QByteArray own(quint8 code, const QByteArray& data = QByteArray()) const;
    // Hooks of a derived unit, called with m_state held.
    virtual void command(quint8 code, const QByteArray& data);
    // Moves on from a Busy phase once the host has seen it.
    virtual void advanceBusy() {}
    // A bill leaves escrow into the unit; returns the bytes BILL STACKED
    // carries after the bill type.
    virtual QByteArray stackBill(int type);
    virtual quint8 busyStatus() const { return 0x1B; }
    virtual QByteArray busyData() const { return QByteArray(); }
    Phase ready() const { return enabled() ? Idle : Disabled; }
    // A lasting state is held (holdStatus): a jammed or opened unit moves nothing.
    bool isHeld() const { return m_held; }
    void setPhase(Phase phase);
    bool enabled() const;

    Phase m_phase = PowerUp;
    int m_phasePolls = 0;

private:
    void answerPoll();
    void advance();
    QByteArray billTable() const;

    const quint8 m_address;
    bool m_shown = false;     // the host ACKed the current state
    bool m_stateSent = false; // the last data reply was a state
    QByteArray m_stackedExtra;
    int m_stackedPolls = 1;
    int m_returningPolls = 1;
    int m_type = 0;
    QByteArray m_enable = QByteArray(6, '\0');
    QList<QPair<bool, int>> m_feed; // (bill, type or reason)
    bool m_held = false;
    quint8 m_heldStatus = 0;
    int m_heldData = -1;
    QByteArray m_table;
    QByteArray m_ident;
};
