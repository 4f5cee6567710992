/*
 * Declares the cash accounting calls of a database access object: box contents, encashments,
 * service operations, collectors, provider statistics and money transfers. The public overrides
 * answer to the interfaces, so a signature here can change only together with its base, while the
 * private part splits the work into steps, checked reads and row readers. AbstractDbAccess is a
 * virtual base, so a store that joins this class with others deriving from it the same way holds
 * one shared copy of it.
 */
#pragma once

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbenc.h>

// The forward declaration is enough here because the signatures take QSqlQuery only by reference.
// Code that reads values from the query needs the full Qt header.
class QSqlQuery;

// Cash accounting over base.dat (and the provider names of static.dat). It
// keeps no data: every operation runs its statements on the caller's thread
// and builds its result fresh from the tables.
class DbEncController : public virtual AbstractDbAccess, public AbstractDbEnc
{
public:
    CasseteOperationList getCasseteOperationList(qlonglong fromOpId, qlonglong toOpId, int sesId) override;
    QList<QPair<double, int> > getSessionRemains(qlonglong fromPtId, qlonglong toPtId) override;
    BanknoteCountList getBanknoteBoxState(const QString& boxType, int number, qlonglong serviceId) override;
    BanknoteCountList getBanknoteBoxState(int boxId, qlonglong serviceId) override;
    BanknoteCountList getBanknoteBoxState(const QStringList& boxTypes, qlonglong serviceId) override;
    BanknoteCountList getBanknoteBoxStateByGroup(const QString& group) override;
    QHash<int, BanknoteCountList> getBanknoteBoxStateForOperation(qlonglong opId) override;
    // A call with a single integer lands on this overload, since the other forms need two or three
    // arguments. An int box id passed alone would widen to qlonglong without a warning and be
    // taken as an encId.
    BanknoteCountList getBanknoteBoxState(qlonglong encId) override;
    QHash<QString, BanknoteCountList> getBanknoteBoxStateForServiceOperation(qlonglong serviceId) override;
    int findLastNoteOperation(int boxId, const BanknoteCount& note, bool toBox) override;
    StatisticOnCassetteId getStatisticOnCassette(qlonglong serviceId) override;
    StatisticOnSession getCorrectedOperationsReport(qlonglong fromOpId, qlonglong toOpId) override;
    BanknoteCountList getTarvikReportNotes(bool removed, bool byCollector, qlonglong crId) override;
    int updateMaxLastEncashmentId(const QString& ecId, const QString& serverEcId, qlonglong minPtId,
                                  qlonglong maxPtId) override;
    ServiceOperation getServiceLimits(qlonglong serviceId) override;
    void getEncashmentLimits(qlonglong& startPtId, qlonglong& endPtId, qlonglong ecId) override;
    Encashment getEncashment(qlonglong ecId) override;
    TarvikOperation getTarvikOperation(qlonglong crId) override;
    int getTarvikOperationLimits(qlonglong& startOpId, qlonglong& endOpId) override;
    int updateServerEnc(qlonglong ecId, qlonglong serverEcId) override;
    int updateServerTarvikId(qlonglong crId, qlonglong serverCrId) override;
    qlonglong getMaxEncashmentId() override;
    qlonglong getFirstUnsyncTarvikReportId() override;
    qlonglong getFirstUnsyncEncashmentId() override;
    QList<Encashment> getEncashmentList(int count, int offset) override;
    QList<TarvikOperation> getTarvikList(int count, int offset) override;
    QList<ServiceOperation> getServiceList(int count, int offset) override;
    // The three records are taken by non-const reference, so a caller must expect them to be
    // changed and should not pass objects whose old contents it still needs.
    int writeLastEncashment(int collectorId, ServiceOperation& service, Encashment& encashment,
                            TarvikOperation& report) override;
    int newCollector(Collector& collector) override;
    Collector getCollector(int collectorId) override;
    QList<Collector> getCollectorList() override;
    QStringList getCollectorPhoneList() override;
    int editCollector(int collectorId, const Collector& collector) override;
    int deleteCollector(int collectorId) override;
    ProviderStatistic getProviderStatisticReport(const QString& providerId, const QDateTime& from,
                                                 const QDateTime& to) override;
    ProviderStatistic getProviderStatisticReport(const QString& providerId, qlonglong fromPtId,
                                                 qlonglong toPtId) override;
    QList<ProviderStatistic> getProviderStatisticReportList(const QDateTime& from, const QDateTime& to) override;
    QList<ProviderStatistic> getProviderStatisticReportList(qlonglong fromPtId, qlonglong toPtId) override;
    int getMoneyTransferOperationLimits(qlonglong& startOpId, qlonglong& endOpId) override;
    NoteTransferList getNoteTransfers(qlonglong fromOpId, qlonglong toOpId) override;
    // One session id may hold several entries in a QMultiHash. Read them with values(id), because
    // value(id) gives just one of them.
    QMultiHash<int, SessionPaymentData> getPaymentDataForSessionList(const QList<int>& sessionIds) override;
    int writeMoneyTransfers(const QList<MoneyTransfer>& transfers) override;
    QList<MoneyTransfer> getUnsyncMoneyTransfers() override;
    int updateMoneyTransferIds(const QList<qlonglong>& ids, const QList<qlonglong>& serverIds) override;
    qlonglong getMaxMoneyTransferId() override;
    qlonglong maxNoteOperationIdForPostDate(const QDateTime& moment) override;
    qlonglong getHeldBackSessionId() override;

    // The store's own steps of a visit's registration: the new id, or 0 when
    // there was nothing to write or the write failed.
    qlonglong writeTarvik(int collectorId, TarvikOperation& report);
    qlonglong writeEncashment(int collectorId, Encashment& encashment);
    // The Bill lines of a cash-in report's rest text.
    static QString billsToXml(const BanknoteCountList& notes);

private:
    // The steps tell "nothing to write" (0) from a failed statement (-1).
    qlonglong writeTarvikStep(int collectorId, TarvikOperation& report);
    // endedAtStart: set when now lay before the period's start (a clock set
    // back), so the period ends at its start instead.
    qlonglong writeEncashmentStep(int collectorId, Encashment& encashment, bool* endedAtStart = nullptr);
    // endedAtStart may be left out and is then null, so it has to be tested before anything is
    // written through it. The same holds for the other steps that take it.
    bool readOpenService(ServiceOperation& service, bool* endedAtStart = nullptr);
    bool readOpenEncashment(Encashment& encashment, bool* endedAtStart = nullptr);
    void logEndedAtStart(const QDateTime& start);
    bool readBoxStateByGroup(const QString& group, BanknoteCountList& out);
    bool writeServiceNotes(const ServiceOperation& service, QString& error);
    // Takes the same arguments as getEncashmentLimits, which returns nothing. The bool gives
    // internal callers a result to test before they use the two limits.
    bool getEncashmentLimitsChecked(qlonglong& startPtId, qlonglong& endPtId, qlonglong ecId);

    // ok is optional. A caller that needs more than the returned list to judge the outcome has to
    // pass it.
    BanknoteCountList _getBanknoteBoxState(const QList<int>& boxIds, qlonglong serviceId, bool* ok = nullptr);
    // The condition is SQL text and its values travel beside it for binding, so one body can serve
    // a period given by dates as well as one given by ids.
    ProviderStatistic _getProviderStatisticReport(const QString& providerId, const QString& condition,
                                                  const QVariantList& values);
    QList<ProviderStatistic> _getProviderStatisticReportList(const QString& condition, const QVariantList& values);

    // T is deduced from the reader passed in, so handing over &DbEncController::readEncashment
    // yields a QList<Encashment>. The statement and the row reader must agree on the column order,
    // as the reader gets nothing but the query.
    template <typename T>
    QList<T> readPage(const char* operation, const QString& statement, int count, int offset,
                      T (DbEncController::*read)(const QSqlQuery&));
    // The row readers get the query as const and therefore cannot advance it. The caller must have
    // placed it on a valid row with next() first.
    Encashment readEncashment(const QSqlQuery& q);
    TarvikOperation readTarvik(const QSqlQuery& q);
    ServiceOperation readService(const QSqlQuery& q);
};
