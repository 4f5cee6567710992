#pragma once

#include <common/banknotecountlist.h>
#include <common/icassette.h>

#include <QList>
#include <QObject>

class AbstractDbEnc;
class StatisticOnCassetteId;

// Keeps the open visit's cassette statistic current while the collector
// works: every movement a watched cassette reports is added as a collector
// operation of the type the store booked it under.
class IncasatorStatisticUpdater : public QObject
{
    Q_OBJECT
public:
    IncasatorStatisticUpdater(StatisticOnCassetteId* statistic, AbstractDbEnc* dbEnc, QObject* parent = nullptr);

    void addCassettes(const QList<ICassette*>& list);
    void start();
    void stop();
    CassetteList cassettes() const { return m_cassettes; }

public slots:
    void stack(BanknoteCountList banknoteCountList);
    void dispense(BanknoteCountList banknoteCountList);

signals:
    void toLog(QString reciever, QString text);
    void updated(ICassette* casette);

private:
    ICassette* senderCassette() const;
    void record(ICassette* cassette, const BanknoteCountList& notes, bool toBox);
    void log(const QString& text) { emit toLog(QStringLiteral("IncasatorStatisticUpdater"), text); }

    CassetteList m_cassettes;
    StatisticOnCassetteId* m_statistic;
    AbstractDbEnc* m_dbEnc;
};
