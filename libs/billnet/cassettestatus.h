#pragma once

#include <common/banknotecount.h>

// One recycling cassette position as the bill-to-bill unit reports it: its
// status byte, the bill type it recycles, the banknote of that type with the
// number of notes the unit counts in it, and two flags (present, full).
class CassetteStatus
{
public:
    // Status bytes of the cassette status reply.
    enum Status : quint8 {
        Working = 0x00,
        Full = 0x01,
        EscrowCassette = 0xFC,
        NotAssigned = 0xFD,
        NotPresent = 0xFE,
        Malfunction = 0xFF
    };
    static const quint8 kNoType = 0xFF;

    CassetteStatus() {}
    CassetteStatus(quint8 status, char typeBill, const BanknoteCount& banknote)
        : m_status(status), m_typeBill(typeBill), m_banknote(banknote),
          m_present(status != NotPresent), m_full(status == Full) {}

    quint8 status() const { return m_status; }
    char typeBill() const { return m_typeBill; }
    BanknoteCount banknote() const { return m_banknote; }
    // The unit has a cassette in this position.
    bool isPresent() const { return m_present; }
    bool isFull() const { return m_full; }
    // A bill type is given to it (an escrow cassette takes every type).
    bool isAssigned() const
    {
        return m_present && (isEscrowMode() || ((m_status == Working || m_status == Full) && quint8(m_typeBill) < 24));
    }
    bool isEscrowMode() const { return m_present && m_status == EscrowCassette; }

    void setTypeBill(char code) { m_typeBill = code; }
    void setBanknoteCount(const BanknoteCount& banknote) { m_banknote = banknote; }

private:
    quint8 m_status = NotPresent;
    char m_typeBill = char(kNoType);
    BanknoteCount m_banknote;
    bool m_present = false;
    bool m_full = false;
};
