#pragma once

#include <devices/abstractcassettedevice.h>

#include <common/banknote.h>
#include <common/banknotecountlist.h>

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

// Pieces every cash-in acceptor plug-in shares: the one stack cassette, the
// crediting of a note or coin into it, the pauses of its device thread and
// the command word the kiosk's thread fills and the device thread empties.
namespace AcceptorFrame {

// Empties the device's cassette list and puts one new stack cassette in it.
// The old cassettes go with the next event loop turn, since the kiosk may
// still hold them for a moment.
void makeStackCassette(QList<ICassette*>& cassettes);
// Deletes the device's cassettes at once (the device's destructor).
void deleteCassettes(QList<ICassette*>& cassettes);

// Books one note (or coin) into the device's stack cassette. Returns the
// list to emit with stacked() and the cassette's id through cassetteId;
// false when the device has no stack cassette or the value is not above 0.
bool credit(AbstractCassetteDevice* device, BillType kind, double value, int currency,
            int* cassetteId, BanknoteCountList* credited);
// The id of the stack cassette, -1 when there is none.
int stackCassetteId(const AbstractCassetteDevice* device);

// A nominal in its shortest decimal form ("0.5", "100").
QString number(double value);
QString hex(const QByteArray& bytes);
// Nominals compared in minor units, so that 0.1 from the kiosk matches a
// device's 0.1 whichever way either was computed.
bool containsNominal(const QList<double>& nominals, double value);

// Pauses of a device thread. The plug-in's object may carry a dynamic
// property "timeScale" (a factor, default 1) that shortens them, so that
// tests against a simulator run fast; reply time-outs keep a floor of 150 ms.
class Timing
{
public:
    void load(const QObject* device);
    void sleep(int ms) const;
    // The pause, cut short once stop is set (a device thread told to end).
    void sleep(int ms, const std::atomic<bool>& stop) const;
    int timeout(int ms) const;
    // The pause scaled, without a floor.
    int scaled(int ms) const { return int(ms * m_scale); }
    double scale() const { return m_scale; }

private:
    double m_scale = 1.0;
};

// The one pending command of a device: the last one stored wins. Stores and
// takes lock only for the moment of the access, so a kiosk call never waits
// for an exchange.
class CommandSlot
{
public:
    explicit CommandSlot(QMutex* mutex, int* word) : m_mutex(mutex), m_word(word) {}
    void store(int command);
    // The command, left in the slot.
    int peek() const;
    // The command, the slot emptied.
    int take();
    // Empties the slot only when it still holds the command carried out, so
    // that one stored meanwhile survives.
    void clearIf(int command);

private:
    QMutex* m_mutex;
    int* m_word;
};

} // namespace AcceptorFrame
