#include "incasatorstatisticupdater.h"

#include <common/abstractcassette.h>
#include <common/casseteoperation.h>
#include <common/statisticoncassetteid.h>
#include <common/user.h>
#include <dbinterfaces/abstractdbenc.h>

IncasatorStatisticUpdater::IncasatorStatisticUpdater(StatisticOnCassetteId* statistic, AbstractDbEnc* dbEnc,
                                                     QObject* parent)
    : QObject(parent), m_statistic(statistic), m_dbEnc(dbEnc)
{
}

void IncasatorStatisticUpdater::addCassettes(const QList<ICassette*>& list)
{
    QString text = QStringLiteral("Add cassettes: ");
    for (ICassette* c : list)
        text += QLatin1Char('"') + c->title() + QStringLiteral("\"  ");
    log(text);
    m_cassettes.append(list);
}

void IncasatorStatisticUpdater::start()
{
    log(QStringLiteral("Start"));
    for (ICassette* c : m_cassettes) {
        QObject* o = c->object();
        // UniqueConnection: a second start() must not count a movement twice.
        connect(o, SIGNAL(loaded(BanknoteCountList)), this, SLOT(stack(BanknoteCountList)), Qt::UniqueConnection);
        connect(o, SIGNAL(stacked(BanknoteCountList)), this, SLOT(stack(BanknoteCountList)), Qt::UniqueConnection);
        connect(o, SIGNAL(unloaded(BanknoteCountList)), this, SLOT(dispense(BanknoteCountList)),
                Qt::UniqueConnection);
        connect(o, SIGNAL(dispensed(BanknoteCountList)), this, SLOT(dispense(BanknoteCountList)),
                Qt::UniqueConnection);
    }
}

void IncasatorStatisticUpdater::stop()
{
    log(QStringLiteral("Stop"));
    for (ICassette* c : m_cassettes)
        c->object()->disconnect(this);
}

ICassette* IncasatorStatisticUpdater::senderCassette() const
{
    // Only a watched cassette counts: a signal of anything else changes nothing.
    QObject* s = sender();
    if (!s)
        return nullptr;
    for (ICassette* c : m_cassettes)
        if (c->object() == s)
            return c;
    return nullptr;
}

void IncasatorStatisticUpdater::stack(BanknoteCountList banknoteCountList)
{
    if (ICassette* c = senderCassette())
        record(c, banknoteCountList, true);
}

void IncasatorStatisticUpdater::dispense(BanknoteCountList banknoteCountList)
{
    if (ICassette* c = senderCassette())
        record(c, banknoteCountList, false);
}

void IncasatorStatisticUpdater::record(ICassette* cassette, const BanknoteCountList& notes, bool toBox)
{
    const int id = cassette->id();
    const QString title = cassette->title();
    for (const BanknoteCount& note : notes) {
        const int plain = toBox ? CasseteOperation::In : CasseteOperation::Out;
        const int type = m_dbEnc ? m_dbEnc->findLastNoteOperation(id, note, toBox) : plain;
        if (toBox)
            log(QStringLiteral("Incassator %1 %2 to cassette \"%3\"")
                    .arg(type == CasseteOperation::In ? QStringLiteral("stacked")
                                                      : QStringLiteral("transfer FROM other cassette"),
                         note.toText(), title));
        else
            log(QStringLiteral("Incassator %1 %2 from cassette \"%3\"")
                    .arg(type == CasseteOperation::Out ? QStringLiteral("dispensed")
                                                       : QStringLiteral("transfer TO other cassette"),
                         note.toText(), title));
        if (m_statistic)
            m_statistic->add(id, User::Collector, type, note);
    }
    emit updated(cassette);
}
