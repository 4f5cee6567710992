#pragma once

#include <dbinterfaces/abstractdbpay.h>

// A payment store that holds nothing: every read finds nothing and every
// write does nothing. Test doubles derive from it and override what they need.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullDbPay : public AbstractDbPay
{
public:
    void writeToLog(const QString&, CcMsgType) override {}

    void setDemoMode(bool on) override {}
    bool demoMode() override { return {}; }
    PaymentTransactionList getPaymentTransactonList(qlonglong fromOpId, qlonglong toOpId) override { return {}; }
    PaymentTransactionAdditionalList getNotComplitePaymentTransactonList(qlonglong fromOpId, qlonglong toOpId) override { return {}; }
    double getSessionRemainsSum(qlonglong fromOpId, qlonglong toOpId) override { return {}; }
    int updateChangeRate(const QList<ChangeRate>& rates) override { return {}; }
    int updateProvider(const QList<Provider>& providers) override { return {}; }
    int disableProviders(const QStringList& providerIds, bool disable) override { return {}; }
    bool disableProviders() override { return {}; }
    int updateCommission(const QList<Commission>& commissions) override { return {}; }
    int updateGroup(const QList<Group>& groups) override { return {}; }
    int setAllPaymentStates() override { return {}; }
    int setMaxPaymentId(const QString& id) override { return {}; }
    int getMaxPaymentId(QString& out) override { return {}; }
    int getActiveProviderCount() override { return {}; }
    int getPinProviderNominal(ProviderPins& request) override { return {}; }
    int updatePinProviderNominal(const ProviderPins& request) override { return {}; }
    int updateDealerBalance(const DealerBalance& balance) override { return {}; }
    int getPaymentCommission(qlonglong ptId, double& out) override { return {}; }
    int getPaymentsToCheck(Payment& out) override { return {}; }
    int getPaymentTransaction(Payment& out, qulonglong ptId, bool fieldsOnly) override { return {}; }
    int findOkPayment(const QString& providerIds, const QString& text, Payment& out) override { return {}; }
    int changePaymentState(qlonglong ptId, int stateId) override { return {}; }
    int changePaymentStateFromServer(const PaymentTag& answer, int stateId) override { return {}; }
    int setResponsePaymentStatus(qlonglong ptId, const ResponsePaymentStatus& status) override { return {}; }
    int getResponsePaymentStatus(qlonglong ptId, ResponsePaymentStatus& out) override { return {}; }
    int resetPaymentRepeat(qlonglong ptId) override { return {}; }
    bool isProviderActive(const QString& providerId) override { return {}; }
    Provider getProvider(const QString& providerId) override { return {}; }
    QList<Provider> getProviderList(const QString& groupId, const QString& paySchema) override { return {}; }
    QList<OnePrvGrp> getGroupContent(const QString& groupId, const QString& paySchema) override { return {}; }
    QList<Commission> getCommissionList() override { return {}; }
    Commission getCommission(const QString& providerId) override { return {}; }
    QList<Group> getGroupList() override { return {}; }
    QString getGroupName(int groupId) override { return {}; }
    QList<qint64> getProviderGroups(const QString& providerId) override { return {}; }
    QList<Provider> getProviderByScheme(const QString& paySchema, bool includeInactive) override { return {}; }
    QStringList getProviderIdsByScheme(const QString& paySchema, bool includeInactive) override { return {}; }
    PaymentAttributeList getFavoriteProvider(bool byPriority) override { return {}; }
    void setFavoriteProvider(const QStringList& providerIds) override {}
    QStringList getProviderPayScheme(const QString& providerId) override { return {}; }
    QList<ProviderTag> getProviderTags(const QString& providerId) override { return {}; }
    QList<LogoUrl> getLogoUrls() override { return {}; }
    void getBanknoteBox(int boxId, QString& boxType, int& number) override {}
    int registerCassette(int boxId, int number, MoneyTransfer::Target name, CassetteDescription::BoxType boxType, CassetteDescription::Group group, bool isLoad, bool isUnload, bool isStack, bool isDispense) override { return {}; }
    CassetteDescriptionList getCassetteDescriptions() override { return {}; }
    CassetteDescription getCassetteDescription(int boxId) override { return {}; }
    int findBanknoteBoxId(const QString& boxType, int number) override { return {}; }
    int registerBanknote(const Banknote& banknote) override { return {}; }
    int findBanknoteId(const QString& name, double nominal, int currency) override { return {}; }
    int findBanknoteId(const Banknote& banknote) override { return {}; }
    int registerInsertedNotes(int boxId, const BanknoteCountList& notes, qlonglong sessionId) override { return {}; }
    int registerDispensedNotes(int boxId, const BanknoteCountList& notes, qlonglong sessionId) override { return {}; }
    qlonglong registerNoteOperation(const QString& boxType, int number, const BanknoteCount& note, qlonglong sessionId, bool toBox) override { return {}; }
    qlonglong registerNoteOperation(int boxId, const BanknoteCount& note, qlonglong sessionId, bool toBox) override { return {}; }
    bool registerNoteTransfer(const QString& fromBoxType, int fromNumber, const QString& toBoxType, int toNumber, const BanknoteCount& note, qlonglong sessionId) override { return {}; }
    bool registerNoteTransfer(int fromBoxId, int toBoxId, const BanknoteCountList& notes, qlonglong sessionId) override { return {}; }
    qulonglong addPayment(const Provider& provider, double amount, double commission, qulonglong sessionId, bool onlyCheck) override { return {}; }
    bool registerCorrectionOperations(int boxId, const BanknoteCountList& notes, int targetBoxId) override { return {}; }
    int changePaymentStateAndAmount(qlonglong ptId, int stateId, double amount, double commission) override { return {}; }
    int getPaymentProcessStatus(qlonglong ptId) override { return {}; }
    int getPaymentState(qlonglong ptId) override { return {}; }
    QString getResponsePaymentStatusDescription(qlonglong ptId) override { return {}; }
    PaymentAttributeList getAttributesById(qlonglong ptId) override { return {}; }
    ProviderRate getRateById(const QString& providerId) override { return {}; }
    ProviderNotes getProviderNotes(const QString& providerId) override { return {}; }
    qulonglong getNewSession() override { return {}; }
    bool closeSession(qlonglong sessionId, double remains) override { return {}; }
    int getPaymentErrorCount(qlonglong afterId) override { return {}; }
    int getPaymentToPayCount(qlonglong afterId) override { return {}; }
    int getDealerBalanceLimitPaymentsCount() override { return {}; }
    ProviderPins getPinProviderNominal(const QString& requestId) override { return {}; }
    int setPinProviderNominalState(qlonglong requestId, const QString& state) override { return {}; }
    qlonglong insertQueryPinProviderNominal(const QString& providerId) override { return {}; }
    FoundPaymentList findPayment(const QString& text, const int& statusFilter, QDate from, QDate to) override { return {}; }
    int getLastPayment(Payment& out) override { return {}; }
};

#pragma GCC diagnostic pop
