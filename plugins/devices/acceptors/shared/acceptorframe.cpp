/*
 * Keeps an acceptor's single stack cassette, books money into it, and paces the device thread.
 * Crediting finds the cassette through the device each time, so makeStackCassette must have run
 * first. Timing takes its scale once from the device object and applies it to later pauses and
 * time-outs. CommandSlot owns neither its mutex nor its word, so both must outlive it.
 */
#include "acceptorframe.h"

#include <common/logtext.h>
#include <devices/stackcassette.h>

#include <QElapsedTimer>
#include <QThread>
#include <QtMath>

namespace AcceptorFrame {

namespace {
// A shortened reply time-out still leaves a loaded machine time to answer.
const int kTimeoutFloorMs = 150;
} // namespace

void makeStackCassette(QList<ICassette*>& cassettes)
{
    for (ICassette* old : cassettes)
        if (old && old->object())
            old->object()->deleteLater();
    cassettes.clear();
    cassettes.append(new StackCassette);
}

void deleteCassettes(QList<ICassette*>& cassettes)
{
    qDeleteAll(cassettes);
    cassettes.clear();
}

int stackCassetteId(const AbstractCassetteDevice* device)
{
    ICassette* box = device->findCassette(ICassette::Stack, 0);
    return box ? box->id() : -1;
}

bool credit(AbstractCassetteDevice* device, BillType kind, double value, int currency, int* cassetteId,
            BanknoteCountList* credited)
{
    ICassette* box = device->findCassette(ICassette::Stack, 0);
    // Written as a negated comparison so that NaN is refused too; on false both outputs stay
    // untouched.
    if (!box || !(value > 0))
        return false;
    const BanknoteCountList list(kind, value, currency, 1);
    box->stack(list);
    *cassetteId = box->id();
    *credited = list;
    return true;
}

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString hex(const QByteArray& bytes)
{
    return LogText::hexHead(bytes);
}

bool containsNominal(const QList<double>& nominals, double value)
{
    // Rounding absorbs binary error: 0.29 * 100 gives 28.999..., which still becomes 29.
    const qint64 minor = qRound64(value * 100);
    for (double n : nominals)
        if (qRound64(n * 100) == minor)
            return true;
    return false;
}

void Timing::load(const QObject* device)
{
    const QVariant v = device ? device->property("timeScale") : QVariant();
    // A missing, zero or negative scale counts as 1, and a larger one is capped there, so pauses
    // only ever shrink.
    m_scale = v.isValid() && v.toDouble() > 0 ? qMin(v.toDouble(), 1.0) : 1.0;
}

void Timing::sleep(int ms) const
{
    const int scaled = int(ms * m_scale);
    if (scaled > 0)
        QThread::msleep(ulong(scaled));
}

void Timing::sleep(int ms, const std::atomic<bool>& stop) const
{
    QElapsedTimer waited;
    waited.start();
    const qint64 total = scaled(ms);
    // Sleeps in slices of at most 20 ms to notice stop soon; the remainder comes from the clock,
    // so oversleeping does not add up.
    for (qint64 left = total; !stop && left > 0; left = total - waited.elapsed())
        QThread::msleep(ulong(qMin<qint64>(left, 20)));
}

int Timing::timeout(int ms) const
{
    // At scale 0.1, 200 ms becomes 150, while 100 ms stays 100 because the floor never lengthens a
    // time-out.
    return qMax(int(ms * m_scale), qMin(ms, kTimeoutFloorMs));
}

void CommandSlot::store(int command)
{
    QMutexLocker lock(m_mutex);
    *m_word = command;
}

int CommandSlot::peek() const
{
    QMutexLocker lock(m_mutex);
    return *m_word;
}

int CommandSlot::take()
{
    // Reading and clearing share one lock, so a command stored in between cannot be wiped unseen.
    QMutexLocker lock(m_mutex);
    const int command = *m_word;
    *m_word = 0;
    return command;
}

void CommandSlot::clearIf(int command)
{
    QMutexLocker lock(m_mutex);
    if (*m_word == command)
        *m_word = 0;
}

} // namespace AcceptorFrame
