#pragma once

#include "ccnetsimulator.h"

#include <QVector>

// A CCNET bill-to-bill unit at address 1: the validator of CcnetSimulator
// with recycling cassettes that stack bills, pay them out and unload them
// into the drop cassette. Written from shared/protocols/ccnet.md and the
// decisions of docs/ccnet-bill-to-bill.md, not from the driver:
// - RECYCLING CASSETTE STATUS: three bytes per position (status byte, bill
//   type or 0xFF, count); GET RECYCLING CASSETTE CONTENT (0x3F, position):
//   the count, then one bill type per note.
// - BILL STACKED carries the bill type and where it went (0 drop cassette,
//   n recycling cassette n): the first cassette of its type with room, else
//   an escrow cassette with room, else the drop cassette.
// - DISPENSE (pairs of bill type and count, 20 notes at most) and UNLOAD
//   (position, count) are ACKed and carried out only while the unit is
//   disabled, idle or showing a finished job's event, and holds the notes;
//   else ILLEGAL COMMAND. One note
//   leaves a cassette per poll the host has seen; DISPENSING shows data 0
//   while notes move, 1 while they wait at the bezel; DISPENSED and UNLOADED
//   are events shown until ACKed.
// Moments: those of CcnetSimulator and "dispense" (a note left a cassette),
// "unload" (a note moved to the drop cassette).
class CcnetB2bSimulator : public CcnetSimulator
{
    Q_OBJECT

public:
    explicit CcnetB2bSimulator(int positions = 3, QObject* parent = nullptr);
    // Stops the device thread while this class's overrides still exist.
    ~CcnetB2bSimulator() override;

    // Position 1-based; type -1 leaves it unassigned.
    void setCassette(int position, int type, int count, bool escrow = false);
    void setCassettePresent(int position, bool present);
    void setCapacity(int notes);
    // Polls a paid-out pack waits at the bezel before DISPENSED.
    void setTakePolls(int polls);
    // The next count DISPENSE commands are answered ILLEGAL COMMAND.
    void refusePacks(int count);

    // Bill types of the notes in a cassette, in order.
    QList<int> cassetteNotes(int position) const;
    int cassetteCount(int position) const;
    // Values of the notes that left recycling cassettes through the bezel,
    // in order; of the bills stacked into the drop cassette; of the notes
    // unloaded into it.
    QList<double> paidOutLog() const;
    QList<double> dropLog() const;
    QList<double> unloadedLog() const;
    double dropSum() const;
    int packsAccepted() const;
    // When each DISPENSED was first shown, microseconds as hostFrameTimesUs().
    QList<qint64> dispensedTimesUs() const;
    int packsRefused() const;

protected:
    void command(quint8 code, const QByteArray& data) override;
    void advanceBusy() override;
    QByteArray stackBill(int type) override;
    quint8 busyStatus() const override;
    QByteArray busyData() const override;

private:
    enum Work { None, Dispensing, AtBezel, Dispensed, Unloading, Unloaded, Setting, TypeSet };
    struct Cassette {
        bool present = true;
        bool escrow = false;
        int type = -1;
        QList<int> notes;
    };
    bool atRest() const;
    void startWork(Work work);
    // The positions to take the pack's notes from, one entry per note.
    bool planPack(const QByteArray& pairs, QList<QPair<int, int>>* from) const;

    QVector<Cassette> m_cassettes; // index 0 is position 1
    int m_capacity = 60;
    int m_takePolls = 1;
    Work m_work = None;
    QList<QPair<int, int>> m_moves; // (position, bill type) still to move
    bool m_unloadShort = false;
    QList<double> m_paidOut;
    QList<double> m_drop;
    QList<double> m_unloaded;
    int m_packs = 0;
    int m_refused = 0;
    int m_refuseDue = 0;
    QList<qint64> m_dispensedAt;
};
