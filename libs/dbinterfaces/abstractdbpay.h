#pragma once

#include "abstractdbaccess.h"

#include <common/banknote.h>
#include <common/banknotecount.h>
#include <common/banknotecountlist.h>
#include <common/cassettedescription.h>
#include <common/commission.h>
#include <common/foundpayment.h>
#include <common/group.h>
#include <common/moneytransfer.h>
#include <common/oneprvgrp.h>
#include <common/payment.h>
#include <common/paymentattribute.h>
#include <common/paymenttransaction.h>
#include <common/provider.h>
#include <common/providerpins.h>
#include <common/providertag.h>
#include <common/responsepaymentstatus.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtPlugin>

// One row of changeRate: the provider rate and the dealer rate of a provider
// for one currency.
struct ChangeRate
{
    QString providerId;
    qint64 currencyId = 0;
    qint64 prCurrencyId = 0;
    double prValue = 0.0;
    qint64 drCurrencyId = 0;
    double drValue = 0.0;
};

// The dealer's balance as the gateway reports it.
struct DealerBalance
{
    double balance = 0.0;
    double overdraft = 0.0;
    qint64 currencyId = 0;
};

// The provider rate of a provider; zeros when it has none.
struct ProviderRate
{
    qint64 currencyId = 0;
    double value = 0.0;
};

// One payment row of a session, as the payment register matches it.
struct SessionPayment
{
    qint64 ptId = 0;
    QString providerId;
    int stateId = 0;
    double amount = 0.0;
    double commission = 0.0;
};

// The note nominals a provider accepts, in table order.
struct ProviderNotes
{
    QString providerId;
    QList<double> notes;
};

// A logo to fetch: of a group (isGroup, id = group id) or of a provider.
struct LogoUrl
{
    QString id;
    QString url;
    QString hash;
    bool isGroup = false;
};

// One payment of a payment, check or status reply of the gateway. The store
// reads id, ptId, resultFatal and parameters.
struct PaymentTag
{
    quint64 id = 0;            // the kiosk's payment id the gateway echoes
    QString resultCode;
    QString resultFatal;
    QString resultDesc;
    quint64 ptId = 0;          // the gateway's own id of the payment
    QDateTime postDate;
    int stateId = 0;
    QString stateType;
    QString stateDesc;
    QString parameters;        // the reply attribute text
};

// Payments, sessions, note boxes and the provider catalogue (base.dat and
// static.dat). The order of the virtual operations is the contract with the
// programs and plug-ins that call it: add nothing in between.
//
// Results: ids are 64-bit; "-1" is a failed statement unless said otherwise;
// every failure is also logged through writeToLog with type 0.
class AbstractDbPay : public virtual AbstractDbAccess
{
public:
    virtual ~AbstractDbPay() {}

    // Demo mode: a new or completed payment that is not check-only gets state
    // PsDemo instead of ServerOk in this instance.
    virtual void setDemoMode(bool on) = 0;
    virtual bool demoMode() = 0;

    // Payments and sessions of a range of note operation ids, both ends included.
    virtual PaymentTransactionList getPaymentTransactonList(qlonglong fromOpId, qlonglong toOpId) = 0;
    virtual PaymentTransactionAdditionalList getNotComplitePaymentTransactonList(qlonglong fromOpId,
                                                                                 qlonglong toOpId) = 0;
    virtual double getSessionRemainsSum(qlonglong fromOpId, qlonglong toOpId) = 0;

    // Catalogue updates: each replaces its tables in one transaction and keeps
    // the old catalogue when a write fails. 0 done, -1 failed.
    virtual int updateChangeRate(const QList<ChangeRate>& rates) = 0;
    virtual int updateProvider(const QList<Provider>& providers) = 0;
    virtual int disableProviders(const QStringList& providerIds, bool disable) = 0;
    // Sets inactive every provider without a commission; true done.
    virtual bool disableProviders() = 0;
    virtual int updateCommission(const QList<Commission>& commissions) = 0;
    virtual int updateGroup(const QList<Group>& groups) = 0;

    // 1 done, -1 failed.
    virtual int setAllPaymentStates() = 0;
    // Placeholder row (state initMaxId) with the given id, so new payments
    // continue above it. 0 done, -1 failed (also for an id that exists).
    virtual int setMaxPaymentId(const QString& id) = 0;
    // The largest payment id as text, empty for an empty table. 0 done, -1 failed ("0").
    virtual int getMaxPaymentId(QString& out) = 0;

    virtual int getActiveProviderCount() = 0;

    // The newest pending voucher request: 1 found, -2 none, -1 failed.
    virtual int getPinProviderNominal(ProviderPins& request) = 0;
    virtual int updatePinProviderNominal(const ProviderPins& request) = 0;
    virtual int updateDealerBalance(const DealerBalance& balance) = 0;

    // 1 found, -1 not found or failed (out unchanged).
    virtual int getPaymentCommission(qlonglong ptId, double& out) = 0;

    // The next payment due for the gateway: 1 written into out, -1 none or failed.
    virtual int getPaymentsToCheck(Payment& out) = 0;
    // 1 read, -1 no such payment or failed (out unchanged).
    virtual int getPaymentTransaction(Payment& out, qulonglong ptId, bool fieldsOnly) = 0;

    // The newest finished payment (PsOk) of one of the providers whose data
    // holds text. providerIds: one id, or ids separated by "','".
    // 1 read, -10 none or failed.
    virtual int findOkPayment(const QString& providerIds, const QString& text, Payment& out) = 0;

    // 0 done (also when no row matched, which is logged), -1 failed.
    virtual int changePaymentState(qlonglong ptId, int stateId) = 0;
    virtual int changePaymentStateFromServer(const PaymentTag& answer, int stateId) = 0;
    virtual int setResponsePaymentStatus(qlonglong ptId, const ResponsePaymentStatus& status) = 0;
    // 0 found, -1 not found or failed (out reset).
    virtual int getResponsePaymentStatus(qlonglong ptId, ResponsePaymentStatus& out) = 0;
    // Due again at once: lastRepeat 5 minutes back, repeatCount 0.
    virtual int resetPaymentRepeat(qlonglong ptId) = 0;

    // Catalogue reads; a failure gives an empty result.
    virtual bool isProviderActive(const QString& providerId) = 0;
    virtual Provider getProvider(const QString& providerId) = 0;
    virtual QList<Provider> getProviderList(const QString& groupId, const QString& paySchema) = 0;
    // Whether getProviderList("", "") lists the provider with that id, and
    // its name there: a look-up of a few providers without the whole list.
    virtual bool findListedProvider(const QString& providerId, QString& name)
    {
        for (const Provider& p : getProviderList(QString(), QString())) {
            if (p.id == providerId) {
                name = p.name;
                return true;
            }
        }
        return false;
    }
    virtual QList<OnePrvGrp> getGroupContent(const QString& groupId, const QString& paySchema) = 0;
    virtual QList<Commission> getCommissionList() = 0;
    virtual Commission getCommission(const QString& providerId) = 0;
    // The top-level groups that lead to an active provider, by name.
    virtual QList<Group> getGroupList() = 0;
    virtual QString getGroupName(int groupId) = 0;
    // The provider's lowest group id, or nothing.
    virtual QList<qint64> getProviderGroups(const QString& providerId) = 0;
    virtual QList<Provider> getProviderByScheme(const QString& paySchema, bool includeInactive) = 0;
    virtual QStringList getProviderIdsByScheme(const QString& paySchema, bool includeInactive) = 0;
    // Name: provider id, value: provider name, type Text.
    virtual PaymentAttributeList getFavoriteProvider(bool byPriority) = 0;
    virtual void setFavoriteProvider(const QStringList& providerIds) = 0;
    virtual QStringList getProviderPayScheme(const QString& providerId) = 0;
    virtual QList<ProviderTag> getProviderTags(const QString& providerId) = 0;
    virtual QList<LogoUrl> getLogoUrls() = 0;

    // Boxes and note movements.
    virtual void getBanknoteBox(int boxId, QString& boxType, int& number) = 0;
    // The box id (a registered box keeps its first attributes), -1 failed.
    virtual int registerCassette(int boxId, int number, MoneyTransfer::Target name,
                                 CassetteDescription::BoxType boxType, CassetteDescription::Group group,
                                 bool isLoad, bool isUnload, bool isStack, bool isDispense) = 0;
    virtual CassetteDescriptionList getCassetteDescriptions() = 0;
    // Id 0 when not found.
    virtual CassetteDescription getCassetteDescription(int boxId) = 0;
    // -1 when there is none or on failure.
    virtual int findBanknoteBoxId(const QString& boxType, int number) = 0;
    virtual int registerBanknote(const Banknote& banknote) = 0;
    virtual int findBanknoteId(const QString& name, double nominal, int currency) = 0;
    virtual int findBanknoteId(const Banknote& banknote) = 0;
    // 0 when every entry was recorded, else -1.
    virtual int registerInsertedNotes(int boxId, const BanknoteCountList& notes, qlonglong sessionId) = 0;
    virtual int registerDispensedNotes(int boxId, const BanknoteCountList& notes, qlonglong sessionId) = 0;
    // The new operation id, -1 failed.
    virtual qlonglong registerNoteOperation(const QString& boxType, int number, const BanknoteCount& note,
                                            qlonglong sessionId, bool toBox) = 0;
    virtual qlonglong registerNoteOperation(int boxId, const BanknoteCount& note, qlonglong sessionId,
                                            bool toBox) = 0;
    // Each entry's two operations and its transfer row are written together
    // or not at all; true when every entry was recorded.
    virtual bool registerNoteTransfer(const QString& fromBoxType, int fromNumber, const QString& toBoxType,
                                      int toNumber, const BanknoteCount& note, qlonglong sessionId) = 0;
    virtual bool registerNoteTransfer(int fromBoxId, int toBoxId, const BanknoteCountList& notes,
                                      qlonglong sessionId) = 0;

    // The new payment id, 0 failed.
    virtual qulonglong addPayment(const Provider& provider, double amount, double commission,
                                  qulonglong sessionId, bool onlyCheck) = 0;

    // A box content correction; targetBoxId -1: in place.
    virtual bool registerCorrectionOperations(int boxId, const BanknoteCountList& notes, int targetBoxId = -1) = 0;

    // 0 done (nothing written when the payment is missing), -1 failed.
    virtual int changePaymentStateAndAmount(qlonglong ptId, int stateId, double amount, double commission) = 0;
    // 1 checked (state 4), -1 finished with an error, 0 otherwise.
    virtual int getPaymentProcessStatus(qlonglong ptId) = 0;
    // The state id; Unknown (14) when missing or failed.
    virtual int getPaymentState(qlonglong ptId) = 0;
    virtual QString getResponsePaymentStatusDescription(qlonglong ptId) = 0;

    virtual PaymentAttributeList getAttributesById(qlonglong ptId) = 0;

    virtual ProviderRate getRateById(const QString& providerId) = 0;
    virtual ProviderNotes getProviderNotes(const QString& providerId) = 0;

    // The new session id, 0 failed.
    virtual qulonglong getNewSession() = 0;
    virtual bool closeSession(qlonglong sessionId, double remains) = 0;

    // Counts; 0 on failure.
    virtual int getPaymentErrorCount(qlonglong afterId) = 0;
    virtual int getPaymentToPayCount(qlonglong afterId) = 0;
    virtual int getDealerBalanceLimitPaymentsCount() = 0;

    // Voucher requests of the kiosk.
    virtual ProviderPins getPinProviderNominal(const QString& requestId) = 0;
    // 1 done, -1 failed.
    virtual int setPinProviderNominalState(qlonglong requestId, const QString& state) = 0;
    // The new request id, -1 failed.
    virtual qlonglong insertQueryPinProviderNominal(const QString& providerId) = 0;

    // Search of the service menu: statusFilter 1 errors, 2 in process, else
    // all; from and to are local days.
    virtual FoundPaymentList findPayment(const QString& text, const int& statusFilter, QDate from, QDate to) = 0;
    // 1 read, -2 no payment, -1 failed.
    virtual int getLastPayment(Payment& out) = 0;

    // Reads of the payment register's recovery. A store that lacks them
    // answers failure, so nothing is matched against it.
    // The session's state text ("SActive", "SClosed"): 1 found, 0 no such
    // session, -1 failed.
    virtual int getSessionState(qlonglong sessionId, QString& state)
    {
        Q_UNUSED(sessionId) Q_UNUSED(state) return -1;
    }
    // The notes the session put into each box, by box id, one entry per kind
    // of note; moves between boxes and corrections are left out. 0 done, -1 failed.
    virtual int getSessionInsertedNotes(qlonglong sessionId, QMap<int, BanknoteCountList>& out)
    {
        Q_UNUSED(sessionId) Q_UNUSED(out) return -1;
    }
    // The session's payment rows, by id. 0 done, -1 failed.
    virtual int getSessionPayments(qlonglong sessionId, QList<SessionPayment>& out)
    {
        Q_UNUSED(sessionId) Q_UNUSED(out) return -1;
    }
    // The sessions still "SActive" that booked no note and made no payment
    // row, by id. 0 done, -1 failed.
    virtual int getEmptyOpenSessions(QList<qlonglong>& out)
    {
        Q_UNUSED(out) return -1;
    }
    // As changePaymentState, but counts no repeat: for a payment whose
    // request is out and waits for its answer, stamped only so that the due
    // choice moves on to others.
    virtual int stampPaymentState(qlonglong ptId, int stateId) { return changePaymentState(ptId, stateId); }

    // Convenience for callers that hold a description; not part of the slot order.
    int registerCassette(const CassetteDescription& box)
    {
        return registerCassette(box.id, box.number, box.name, box.boxType, box.group, box.isLoad, box.isUnload,
                                box.isStack, box.isDispense);
    }
};

Q_DECLARE_METATYPE(ChangeRate)
Q_DECLARE_METATYPE(DealerBalance)
Q_DECLARE_METATYPE(ProviderRate)
Q_DECLARE_METATYPE(ProviderNotes)
Q_DECLARE_METATYPE(LogoUrl)
Q_DECLARE_METATYPE(PaymentTag)

#define AbstractDbPay_iid "com.tarvik.AbstractDbPay"
Q_DECLARE_INTERFACE(AbstractDbPay, AbstractDbPay_iid)
