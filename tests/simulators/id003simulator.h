#pragma once

#include "acceptorsimulator.h"

#include <QMap>
#include <QPair>

// An ID-003 bill validator. Choices where the protocol leaves the device
// open: the setting commands (0xC0, 0xC3, 0xC4) are answered with an ACK
// frame, as are reset, stack and return; a stack or return outside escrow
// is ACKed and ignored; the host's ACK of vend valid gets no answer. After a
// reset the device reports initialize until that was seen, then disabled or
// idling as the inhibit setting says. Moments: "escrow", "stacking",
// "vendvalid", "stacked", "returned", "rejected".
class Id003Simulator : public AcceptorSimulator
{
    Q_OBJECT

public:
    explicit Id003Simulator(int currency = 643, QObject* parent = nullptr);
    // Stops the device thread while this class's overrides still exist.
    ~Id003Simulator() override;

    // The CRC and frames as the device computes them (table driven).
    static quint16 crc(const QByteArray& bytes);
    static QByteArray frame(quint8 code, const QByteArray& data = QByteArray());
    // The note of an escrow code in the simulator's currency.
    double nominalOf(quint8 code) const;

    // A note is fed in; it is taken once the device idles.
    void insertNote(quint8 code);
    // A note the device will reject with this code.
    void insertRejected(quint8 rejectCode);
    // A lasting status (stacker open, jam, failure...) until cleared.
    void holdStatus(quint8 status, quint8 data = 0);
    void clearStatus();
    void powerUp();
    void setVersionText(const QByteArray& text);
    // The next note's stacked status is never shown: the device idles as
    // soon as its vend valid is acknowledged.
    void skipStackedReport();
    // Notes fed in and not yet taken or decided.
    int notesWaiting() const;
    quint8 currentStatus() const;

protected:
    void handle(QByteArray& pending) override;
    bool framesChecked() const override { return true; }

private:
    enum Phase { PowerUp, Initializing, Disabled, Idle, Accepting, Escrow, Stacking, VendValid, Stacked, Returning, Rejecting };
    void command(quint8 code, const QByteArray& data);
    void answerStatus();
    void advance();

    int m_currency;
    Phase m_phase = PowerUp;
    bool m_seen = false; // the current status reached the host
    bool m_inhibited = true;
    quint8 m_code = 0;
    QList<QPair<bool, quint8>> m_feed; // (note, code)
    bool m_skipStacked = false;
    bool m_held = false;
    quint8 m_heldStatus = 0;
    quint8 m_heldData = 0;
    QByteArray m_version = "i(ABC)100-SS AB123-05V123-45 01JAN10 ABCD";
};
