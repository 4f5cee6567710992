/*
 * Holds a payment as a plain value whose accessors read and set members without checking or
 * deriving anything. The derived class adds a provider name, a status text and banknotes to the
 * same base data. Neither class has virtual methods, so putting the larger one into a
 * PaymentTransactionList keeps the base part alone. State and type travel as ints, so the setters
 * also accept values outside their enums.
 */
#pragma once

#include "banknotecountlist.h"
#include "field.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// A payment of an operation-range list or of the monitoring report.
class PaymentTransaction
{
public:
    // type: 0 the session's money went into a box, 1 it came out of one.
    enum Type {
        In = 0,
        Out = 1
    };

    // Starts with ids 0, type In, zero amounts and state Unknown; Q_DECLARE_METATYPE below needs a
    // public default constructor.
    PaymentTransaction();
    PaymentTransaction(qint64 id, qint64 sessionId, int type, double amount, double commission, bool onlyCheck);

    qint64 id() const { return m_id; }
    void setId(qint64 id) { m_id = id; }
    qint64 sessionId() const { return m_sessionId; }
    void setSessionId(qint64 id) { m_sessionId = id; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    double amount() const { return m_amount; }
    void setAmount(double amount) { m_amount = amount; }
    double commission() const { return m_commission; }
    void setCommission(double commission) { m_commission = commission; }
    bool onlyCheck() const { return m_onlyCheck; }
    void setOnlyCheck(bool onlyCheck) { m_onlyCheck = onlyCheck; }

    QString providerId() const { return m_providerId; }
    void setProviderId(const QString& id) { m_providerId = id; }
    // Returned by value, so a caller that changes the list hands it back through setFields().
    FieldList fields() const { return m_fields; }
    void setFields(const FieldList& fields) { m_fields = fields; }
    int state() const { return m_state; }
    void setState(int state) { m_state = state; }
    QDateTime postDate() const { return m_postDate; }
    void setPostDate(const QDateTime& d) { m_postDate = d; }
    QString hash() const { return m_hash; }
    void setHash(const QString& hash) { m_hash = hash; }
    int monitoringSent() const { return m_monitoringSent; }
    void setMonitoringSent(int sent) { m_monitoringSent = sent; }

private:
    qint64 m_id;
    qint64 m_sessionId;
    int m_type;
    double m_amount;
    double m_commission;
    bool m_onlyCheck;
    QString m_providerId;
    FieldList m_fields;
    // A PaymentState::StateId; it is Unknown (14) until set, since 0 would mean ServerOk.
    int m_state;
    // Invalid until setPostDate() is called, as no constructor fills it.
    QDateTime m_postDate;
    QString m_hash;
    int m_monitoringSent;
};

// A payment with what a receipt of unsent payments shows.
class PaymentTransactionAdditional : public PaymentTransaction
{
public:
    PaymentTransactionAdditional() {}
    // Not explicit, so a PaymentTransaction converts by itself where the larger type is expected;
    // the name and status text start empty.
    PaymentTransactionAdditional(const PaymentTransaction& t) : PaymentTransaction(t) {}

    // providerId(), fields(), state() and postDate() come from the base.
    QString providerName() const { return m_providerName; }
    void setProviderName(const QString& name) { m_providerName = name; }
    QString responseStatus() const { return m_responseStatus; }   // the stored status text
    void setResponseStatus(const QString& text) { m_responseStatus = text; }
    BanknoteCountList banknotes() const { return m_banknotes; }
    void setBanknotes(const BanknoteCountList& notes) { m_banknotes = notes; }
    // Works on the stored list; banknotes() returns by value, so a note added to its result would
    // not arrive here.
    void addBanknotes(const BanknoteCount& note) { m_banknotes.addBanknotes(note); }

private:
    QString m_providerName;
    QString m_responseStatus;
    BanknoteCountList m_banknotes;
};

typedef QList<PaymentTransaction> PaymentTransactionList;
typedef QList<PaymentTransactionAdditional> PaymentTransactionAdditionalList;

Q_DECLARE_METATYPE(PaymentTransaction)
Q_DECLARE_METATYPE(PaymentTransactionAdditional)
