#pragma once

#include "moneyjournal.h"

#include <common/banknotecount.h>
#include <common/banknotecountlist.h>
#include <common/provider.h>
#include <paymentbase/ipaymentregister.h>
#include <paymentbase/sale.h>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

class AbstractDbHW;
class AbstractDbPay;

// The kiosk's ledger of the customer's cash: the money inserted, the session
// it came in and the payment it pays for, written into the payment store.
// A write that fails its tries goes on in temporary memory; the money
// journal behind that memory lets the next start write what a kill left
// undone, each thing once. Lives in the GUI thread.
class DefaultPaymentRegister : public QObject, public IPaymentRegister
{
    Q_OBJECT
    Q_INTERFACES(IPaymentRegister)

public:
    DefaultPaymentRegister(AbstractDbPay* dbPay, AbstractDbHW* dbHw, QObject* parent = nullptr);
    ~DefaultPaymentRegister() override;

    bool addBills(const BanknoteCount& notes, int timeout) override;
    double paymentMoney() override;
    double freeMoney() override;
    double money() override;
    bool open(int timeout) override;
    void close(int timeout) override;
    bool isOpened() override;
    qint64 sessionId() override;
    qint64 createForCheckWithCalculator(const Provider& provider, ICommisionCalculator* calculator) override;
    qint64 createForCheck(const Provider& provider, double amount, double commission) override;
    bool createPayment(const Provider& provider, int timeout) override;
    bool completePayment(double amount, double toPay, double commission, bool keepMoney, int timeout) override;
    bool cancelPayment() override;
    bool isPaymentCreated() override;
    qint64 transactionId() override;
    Sale lastSale() override;
    void recordStacked(int cassetteId, const BanknoteCountList& notes) override;
    qint64 recordDispense(double amount, const QMap<int, BanknoteCountList>& plan) override;
    void endDispense(qint64 entry) override;

    void setDumpEnabled(bool enabled) { m_dumpEnabled = enabled; }
    void setSyncTimeout(int ms) { m_syncTimeout = ms; }
    // True while a database call waits between its tries (events run then).
    bool isBusy() const { return m_busy > 0; }

    // Writes what the journal holds of earlier runs: every visit's session
    // row, its notes, its payments and its closing, matched against the rows
    // as they are. A payment a kill left open is paid with the visit's money
    // when it can be (completeLeftOpen), else cancelled. Run once at start,
    // before any payment. Visits the store cannot take yet stay queued for
    // the next synchronisation.
    void recover();

    // Visits closed while their writes failed, waiting for a synchronisation.
    int queuedVisits() const { return m_queued.size(); }
    // Writes the waiting visits now, when no visit is open.
    void synchronise()
    {
        if (!opened)
            syncQueued();
    }
    MoneyJournal* journal() { return &m_journal; }

signals:
    void logMessage(QString source, QString text);
    void sessionCreated(qlonglong id);
    void transactionCreated(qlonglong id);
    void amountChanged(double money);
    void transactionClosed(qlonglong id);
    void sessionClosed(qlonglong id);

private:
    enum class PayState { Open, Completed, Cancelled };

    // One payment of a visit, as the journal tells it.
    struct VisitPayment
    {
        qint64 seq = 0;              // its payment entry
        Provider provider;
        QDateTime time;
        qint64 transactionId = 0;
        PayState state = PayState::Open;
        double amount = 0;
        double toPay = 0;
        double commission = 0;
        double remains = 0;
        bool keepMoney = false;
        // The store's mode when it was taken: 1 demo, 0 live, -1 not journalled
        // (an older journal), which writes in the mode of the kiosk.
        int demo = -1;
        bool written = false;        // its final state reached the row
        bool catalogued = false;     // its provider is in the catalogue
    };

    // One customer visit (a session), live or waiting to be written.
    struct Visit
    {
        qint64 openSeq = 0;
        QList<qint64> seqs;          // every journal entry of it
        qint64 sessionId = 0;
        QList<QPair<int, BanknoteCountList>> stacked;
        BanknoteCountList otherNotes;    // money credited without a stacked entry
        QList<VisitPayment> payments;
        bool closed = false;
        bool closeWritten = false;
        bool hasRemains = false;
        double remains = 0;

        VisitPayment* payment(qint64 seq);
        double money() const;
        double journalRemains() const;
    };

    // Tries the call max(1, timeout / poll interval) times, 200 ms start to
    // start, running pending events between tries.
    template <typename Call>
    bool tryCall(int timeout, Call call);

    void log(const QString& text);
    void error(const QString& text);
    void dump();
    void addEvent(int code, const QString& data);
    qint64 journal(const char* kind, QJsonObject entry = QJsonObject(), Visit* visit = nullptr);

    qint64 createTransactionInDatabase(const Provider& provider, double amount, double commission,
                                       qint64 sessionId, bool checkOnly, int timeout);
    bool completeTransactionInDatabase(qint64 id, double toPay, double commission, int timeout, int demo = -1);
    bool cancelTransactionInDatabase(qint64 id);
    bool closeSessionInDatabase(qint64 id, double remains, int timeout);
    qint64 createSessionInDatabase(int timeout, Visit* visit);
    // A row for the visit's payment; its id or 0.
    qint64 createPaymentRow(Visit& visit, VisitPayment& payment, int timeout);

    bool syncSession();
    bool syncOpenPayment();
    bool syncPayments();
    void syncAll();
    // Books what the stacked entries hold beyond the session's note
    // operations; false when the store could not be read or written.
    bool bookMissingNotes(const Visit& visit);
    // Writes a closed visit whole, matching the rows as they are; true when
    // nothing of it is left to write.
    bool writeVisit(Visit& visit);
    void settle(const Visit& visit);
    void syncQueued();

    Sale saleOf(const Visit& visit, const VisitPayment& payment) const;
    QString saleText(const Sale& sale) const;
    static QString fieldsText(const Provider& provider);
    static QString masked(const QString& value);
    static QString number(double value);
    static QJsonObject fieldsToJson(const Provider& provider);
    Provider providerFromJournal(const QJsonObject& entry, bool* catalogued) const;
    // An open payment of an earlier run that holds the visit's money, has
    // its provider and fields and an untouched row (or none) is completed
    // with all that money by the provider's commission; true when it was.
    bool completeLeftOpen(Visit& visit, VisitPayment& payment, int rowState);
    QList<Visit> visitsFromJournal();
    void closeOrphanSessions();

    AbstractDbPay* dbPay;
    AbstractDbHW* dbHw;
    bool opened;
    bool paymentCreated;
    qint64 m_transactionId;
    double m_money;
    QDateTime paymentTime;
    Provider provider;
    Sale m_lastSale;
    int pollInterval;
    bool m_dumpEnabled;
    int m_syncTimeout;

    MoneyJournal m_journal;
    QStringList m_loadProblems;
    Visit m_visit;                       // the open visit; its sessionId is the register's
    bool m_visitLive = false;            // from the start of open to the end of close
    int m_openPayment = -1;              // index of the open payment in m_visit.payments
    QList<Visit> m_queued;
    // Stacked entries made while the register was closed: the next visit's.
    QList<QPair<qint64, QPair<int, BanknoteCountList>>> m_pendingStacked;
    // Notes reported stacked and not yet credited by addBills.
    BanknoteCountList m_uncredited;
    int m_busy = 0;
};
