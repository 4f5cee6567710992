#pragma once

#include <common/banknotecountlist.h>

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

class AbstractDbAccess;
class MoneyJournal;

// Books the movements of notes in the kiosk's cassettes (a customer's
// inserts, a collector's loading and unloading, moves between cassettes and
// the devices' corrections) into the payment store.
//
// With a journal every movement but a customer's insert (the payment register
// makes up those itself) is first journalled, one entry per kind of note, and
// then booked strictly in journal order. A booking the store refuses holds the
// ones after it and is tried again every 10 s and at the next start; after 30
// refusals it is logged as refused and dropped so it cannot hold the rest.
class CassetteChangeRegister : public QObject
{
    Q_OBJECT

public:
    static const char* const KindBooking;   // "cassetteBooking"
    static constexpr int RetryIntervalMs = 10000;
    static constexpr int MaxRefusals = 30;

    explicit CassetteChangeRegister(QObject* parent = nullptr);

    // Until a database is set the slots do nothing.
    void setDb(AbstractDbAccess* db) { m_db = db; }
    // Takes up the journal's bookings left by the last run and books them.
    void setJournal(MoneyJournal* journal);
    void setRetryInterval(int ms) { m_retry.setInterval(ms); }

    // Journalled movements not booked yet.
    int pendingCount() const { return m_pending.size(); }

    // Dispenses a restart cut short and booked as planned, for the collector
    // to check: one text a dispense, its session, amount and notes. Only
    // those whose every cassette is among the listed ones (the screen's).
    QStringList unconfirmedDispenses(const QSet<int>& listed) const;
    // The collector registered an encashment: the listed cassettes were
    // counted, and the dispenses of those alone are settled.
    void clearUnconfirmedDispenses(const QSet<int>& listed);

public slots:
    void onAddBanknotes(int cassette, BanknoteCountList notes, int session);
    void onRemoveBanknotes(int cassette, BanknoteCountList notes, int session);
    void onTransferBanknotes(int source, int destination, BanknoteCountList notes, int session);
    void onCorrectCassetteContent(int cassette, BanknoteCountList notes, int target);
    void onCorrectCassetteContent(int cassette, BanknoteCountList notes);
    // Books what is pending, in order, until the store refuses one.
    void bookPending();
    // Books what is pending now rather than at the next retry; true when
    // nothing waits any more.
    bool bookAllPending();

signals:
    void logMessage(QString source, QString text);

private:
    struct Pending
    {
        qint64 seq = 0;
        QJsonObject entry;
        int refusals = 0;
    };

    void enqueue(const QString& move, int box, int target, const BanknoteCountList& notes, int session);
    bool book(const QJsonObject& entry);
    bool alreadyBooked(const QJsonObject& entry);
    void recoverDispenses();
    static QString describe(const QJsonObject& entry);
    void log(const QString& text) { emit logMessage(QStringLiteral("CassetteChangeRegister"), text); }

    AbstractDbAccess* m_db = nullptr;
    MoneyJournal* m_journal = nullptr;
    QList<Pending> m_pending;
    QTimer m_retry;
};
