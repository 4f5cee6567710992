#pragma once

#include "handlerwork.h"

#include <common/provider.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>

// Keeps the reference data in step with the gateway: provider list,
// commissions, change rates, init data and the dealer balance check.
class NecessaryData : public HandlerWork
{
    Q_OBJECT
public:
    explicit NecessaryData(VornyHandler* handler);

    int doCommand(Command& command);
    void parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status);
    // Sends the start-up commands whose suspension the kiosk has carried out,
    // and queues again the refused ones whose back-off has passed.
    void work();

    bool updateMaxId(quint64 serverMaxId);
    void checkProvidersOnSupportedSchemas(QList<Provider>& providers);
    // Letters, digits, "_", "-" and "."; never "." or "..".
    static bool isBareName(const QString& name);

    int failedRounds(int type) const { return rounds.value(type); }
    bool isWaiting(const QString& id) const { return waiting.contains(id); }
    int retryBase() const { return retryBaseMs; }
    void setRetryBase(int ms) { retryBaseMs = ms; }

signals:
    void commandStateChanged(Command command, CommandStates state);

private:
    struct Waiting
    {
        Command command;
        QElapsedTimer taken;
    };

    static bool isStartup(int type);
    bool inBackground(int type) const;
    void send(Command& command);
    QString requestOf(int type);
    void setState(const Command& command, int rowState, CommandStates shown);
    void failed(const Command& command, int rowState);
    void succeeded(const Command& command);

    void onCommissionsReply(Command& command, const QString& reply);
    void onProviderListReply(Command& command, const QString& reply);
    void onRatesReply(Command& command, const QString& reply);
    void onInitReply(Command& command, const QString& reply);
    void onBalanceReply(Command& command, const QString& reply, quint16 status);

    QHash<QString, Waiting> waiting;
    QHash<int, int> rounds;              // failed rounds of a start-up type in a row
    QHash<int, QDeadlineTimer> retryAt;  // refused start-up types queued again then, whatever the wall clock does
    int retryBaseMs;
};
