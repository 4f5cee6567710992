/*
 * Declares the one class behind the payment, cash box, session and provider calls of the two
 * interfaces it implements. Callers can work through AbstractDbPay, since the public methods are
 * overrides; the steps they have in common sit in the private part. There a payment's stored state
 * is read first, the state to write and the repeat count are worked out from it, and note
 * movements are written in a transaction the caller already holds. Several methods hand their
 * result back through a reference parameter and leave the return value for the outcome.
 */
#pragma once

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QSet>
#include <QString>

// Forward declarations are enough because both types appear here only as references in the private
// helpers; the code that defines those helpers needs the full Qt SQL headers.
class QSqlDatabase;
class QSqlQuery;

// Payments, sessions, note boxes and the provider catalogue over base.dat and
// static.dat. Each program has its own instance and connections; the
// programs meet only in the files.
class DbPayController : public virtual AbstractDbAccess, public AbstractDbPay
{
public:
    // AbstractDbAccess is a virtual base, so a class derived from this one constructs that base
    // itself, whatever this constructor passes to it.
    DbPayController();
    ~DbPayController() override;

    void setDemoMode(bool on) override;
    bool demoMode() override;

    PaymentTransactionList getPaymentTransactonList(qlonglong fromOpId, qlonglong toOpId) override;
    PaymentTransactionAdditionalList getNotComplitePaymentTransactonList(qlonglong fromOpId,
                                                                         qlonglong toOpId) override;
    double getSessionRemainsSum(qlonglong fromOpId, qlonglong toOpId) override;

    int updateChangeRate(const QList<ChangeRate>& rates) override;
    int updateProvider(const QList<Provider>& providers) override;
    // The two overloads report differently: this one takes ids and a flag and returns an int, the
    // one without arguments returns a bool. A test written for one result does not carry over to
    // the other.
    int disableProviders(const QStringList& providerIds, bool disable) override;
    bool disableProviders() override;
    int updateCommission(const QList<Commission>& commissions) override;
    int updateGroup(const QList<Group>& groups) override;

    int setAllPaymentStates() override;
    int setMaxPaymentId(const QString& id) override;
    int getMaxPaymentId(QString& out) override;

    int getActiveProviderCount() override;

    int getPinProviderNominal(ProviderPins& request) override;
    int updatePinProviderNominal(const ProviderPins& request) override;
    int updateDealerBalance(const DealerBalance& balance) override;

    int getPaymentCommission(qlonglong ptId, double& out) override;

    int getPaymentsToCheck(Payment& out) override;
    // The id is unsigned here but signed in getPaymentCommission and the state methods. A signed
    // -1 passed in converts silently to 18446744073709551615, so a failed id has to be caught
    // before the call.
    int getPaymentTransaction(Payment& out, qulonglong ptId, bool fieldsOnly) override;

    int findOkPayment(const QString& providerIds, const QString& text, Payment& out) override;

    int changePaymentState(qlonglong ptId, int stateId) override;
    int stampPaymentState(qlonglong ptId, int stateId) override;
    int changePaymentStateFromServer(const PaymentTag& answer, int stateId) override;
    int setResponsePaymentStatus(qlonglong ptId, const ResponsePaymentStatus& status) override;
    int getResponsePaymentStatus(qlonglong ptId, ResponsePaymentStatus& out) override;
    int resetPaymentRepeat(qlonglong ptId) override;

    bool isProviderActive(const QString& providerId) override;
    Provider getProvider(const QString& providerId) override;
    QList<Provider> getProviderList(const QString& groupId, const QString& paySchema) override;
    bool findListedProvider(const QString& providerId, QString& name) override;
    QList<OnePrvGrp> getGroupContent(const QString& groupId, const QString& paySchema) override;
    QList<Commission> getCommissionList() override;
    Commission getCommission(const QString& providerId) override;
    QList<Group> getGroupList() override;
    QString getGroupName(int groupId) override;
    QList<qint64> getProviderGroups(const QString& providerId) override;
    QList<Provider> getProviderByScheme(const QString& paySchema, bool includeInactive) override;
    QStringList getProviderIdsByScheme(const QString& paySchema, bool includeInactive) override;
    PaymentAttributeList getFavoriteProvider(bool byPriority) override;
    void setFavoriteProvider(const QStringList& providerIds) override;
    QStringList getProviderPayScheme(const QString& providerId) override;
    QList<ProviderTag> getProviderTags(const QString& providerId) override;
    QList<LogoUrl> getLogoUrls() override;

    void getBanknoteBox(int boxId, QString& boxType, int& number) override;
    // Declaring this override hides the other registerCassette overloads of AbstractDbPay from
    // calls made through this class; the using-declaration after it makes them visible again. The
    // four flags at the end are adjacent bools, so a swapped pair still compiles: keep their order
    // in mind at each call.
    int registerCassette(int boxId, int number, MoneyTransfer::Target name, CassetteDescription::BoxType boxType,
                         CassetteDescription::Group group, bool isLoad, bool isUnload, bool isStack,
                         bool isDispense) override;
    using AbstractDbPay::registerCassette;
    CassetteDescriptionList getCassetteDescriptions() override;
    CassetteDescription getCassetteDescription(int boxId) override;
    int findBanknoteBoxId(const QString& boxType, int number) override;
    int registerBanknote(const Banknote& banknote) override;
    int findBanknoteId(const QString& name, double nominal, int currency) override;
    int findBanknoteId(const Banknote& banknote) override;
    int registerInsertedNotes(int boxId, const BanknoteCountList& notes, qlonglong sessionId) override;
    int registerDispensedNotes(int boxId, const BanknoteCountList& notes, qlonglong sessionId) override;
    // The first arguments choose the overload: a box type and number here, a box id in the next
    // one. toBox gives the direction of the movement. The result is 64 bits wide, so an int would
    // cut off large values.
    qlonglong registerNoteOperation(const QString& boxType, int number, const BanknoteCount& note,
                                    qlonglong sessionId, bool toBox) override;
    qlonglong registerNoteOperation(int boxId, const BanknoteCount& note, qlonglong sessionId,
                                    bool toBox) override;
    bool registerNoteTransfer(const QString& fromBoxType, int fromNumber, const QString& toBoxType, int toNumber,
                              const BanknoteCount& note, qlonglong sessionId) override;
    // Takes box ids and a list of kinds, where the overload before it takes one kind. The
    // all-or-nothing promise of transferEntry covers a single kind, not a whole list.
    bool registerNoteTransfer(int fromBoxId, int toBoxId, const BanknoteCountList& notes,
                              qlonglong sessionId) override;

    qulonglong addPayment(const Provider& provider, double amount, double commission, qulonglong sessionId,
                          bool onlyCheck) override;

    // A default argument is taken from the static type used for the call, not from the object.
    // This -1 therefore serves calls through this class only, and has to agree with any default in
    // the interface for both routes to behave alike.
    bool registerCorrectionOperations(int boxId, const BanknoteCountList& notes, int targetBoxId = -1) override;

    int changePaymentStateAndAmount(qlonglong ptId, int stateId, double amount, double commission) override;
    int getPaymentProcessStatus(qlonglong ptId) override;
    int getPaymentState(qlonglong ptId) override;
    QString getResponsePaymentStatusDescription(qlonglong ptId) override;

    PaymentAttributeList getAttributesById(qlonglong ptId) override;

    ProviderRate getRateById(const QString& providerId) override;
    ProviderNotes getProviderNotes(const QString& providerId) override;

    qulonglong getNewSession() override;
    bool closeSession(qlonglong sessionId, double remains) override;

    int getPaymentErrorCount(qlonglong afterId) override;
    int getPaymentToPayCount(qlonglong afterId) override;
    int getDealerBalanceLimitPaymentsCount() override;

    ProviderPins getPinProviderNominal(const QString& requestId) override;
    int setPinProviderNominalState(qlonglong requestId, const QString& state) override;
    qlonglong insertQueryPinProviderNominal(const QString& providerId) override;

    // An override must repeat the interface's parameter types exactly, const int& included;
    // changing the type here alone stops the build.
    FoundPaymentList findPayment(const QString& text, const int& statusFilter, QDate from, QDate to) override;
    int getLastPayment(Payment& out) override;

    int getSessionState(qlonglong sessionId, QString& state) override;
    int getSessionInsertedNotes(qlonglong sessionId, QMap<int, BanknoteCountList>& out) override;
    int getSessionPayments(qlonglong sessionId, QList<SessionPayment>& out) override;
    int getEmptyOpenSessions(QList<qlonglong>& out) override;

private:
    // Keeps a failed read apart from a row that is not there. Compare with the names: in a plain
    // truth test RowFailed, being -1, counts as true just like RowFound.
    enum RowRead { RowFailed = -1, RowMissing = 0, RowFound = 1 };

    FieldList parseDataFields(const QString& data);
    PaymentAttributeList parseAttributes(const QString& text);

    // Stored state and check-only flag of a payment, for the repeat and demo rules.
    RowRead readStateAndCheck(qlonglong ptId, int& state, bool& onlyCheck, QString* error = nullptr);
    // Unlike in readStateAndCheck, error has no default here, so each caller states what happens
    // to the message.
    RowRead readPayment(Payment& out, qulonglong ptId, bool fieldsOnly, QString* error);
    // Takes the outcome of the read next to the flag, because onlyCheck holds a stored value only
    // when a row was found.
    int stateToWrite(int stateId, RowRead row, bool onlyCheck) const;
    // Needs the state as it was before the write: read it first, since afterwards the stored and
    // the new state can no longer be told apart.
    int repeatIncrement(int storedState, RowRead row, int newState) const;
    // changePaymentState, with the repeat counted or not.
    int writePaymentState(qlonglong ptId, int stateId, bool countRepeat);
    int countInStates(const char* operation, qlonglong afterId, int processStatus);

    // One movement inside a transaction the caller holds: the operation row
    // and the box content. The new operation id, -1 with error set.
    qlonglong writeNoteOperation(QSqlDatabase& db, int boxId, int noteId, int count, qlonglong sessionId,
                                 bool toBox, QString& error);
    // One transfer of one kind, all or nothing; the two operation ids (or -1).
    bool transferEntry(int fromBoxId, int toBoxId, const BanknoteCount& note, qlonglong sessionId,
                       qlonglong& outOpId, qlonglong& inOpId);
    void countFavouriteProvider(const QString& providerId);
    // The query object belongs to the caller and is passed by reference, so its rows can be walked
    // there once this returns true.
    bool execSchemeQuery(QSqlQuery& q, const char* statement, const char* operation, const QString& paySchema,
                         bool includeInactive);
    bool execProvidersQuery(QSqlQuery& q, const QString& groupId, const QString& paySchema, const char* allWithout);

    // Has no initialiser here, so it is the constructor that must set it before the first read.
    bool m_demo;
    QString m_dueQuery;
    // Lives in memory only: a new instance starts with an empty set, so a payment can be logged
    // again after a restart.
    QSet<qint64> m_aheadLogged;   // due payments already logged as tried later than now
};
