#pragma once

#include <common/banknotecount.h>
#include <common/banknotecountlist.h>
#include <common/casseteoperation.h>
#include <common/collector.h>
#include <common/encashment.h>
#include <common/moneytransfer.h>
#include <common/serviceoperation.h>
#include <common/statisticoncassetteid.h>
#include <common/statisticonsession.h>
#include <common/tarvikoperation.h>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QMultiHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtPlugin>

// One provider's payments over a period or a range of payment ids.
struct ProviderStatistic
{
    QString providerId;
    QString name;
    int count = 0;
    int currencyId = 0;
    double amount = 0.0;
    double commission = 0.0;
    bool toBox = false;
    QDateTime first;
    QDateTime last;
};

// One payment of a closed customer session.
struct SessionPaymentData
{
    qlonglong ptId = 0;
    double sum = 0.0;      // amount plus commission
    int sesid = 0;
};

typedef QList<QPair<qlonglong, qlonglong> > NoteTransferList;   // (rejectOpId, insertOpId)

// Cash accounting of base.dat: box contents and note operations, collectors,
// money transfers, encashments, cash-in reports, service visits and payment
// statistics. The order of the operations is the contract with the callers:
// add nothing in between.
//
// The id -1 asks for the open record (encashment, report, visit) or, for a
// service id of the box contents, the current contents. Every failure is
// logged through writeToLog with type 0; status results are negative on
// failure, one-id queries 0, lists and records empty.
class AbstractDbEnc
{
public:
    // Operations of one session (sesId >= 0), else of the id range (both ends included).
    virtual CasseteOperationList getCasseteOperationList(qlonglong fromOpId, qlonglong toOpId, int sesId) = 0;
    // (remains, ptId) of the sessions of the payments in the range that left money.
    virtual QList<QPair<double, int> > getSessionRemains(qlonglong fromPtId, qlonglong toPtId) = 0;
    virtual BanknoteCountList getBanknoteBoxState(const QString& boxType, int number, qlonglong serviceId) = 0;
    virtual BanknoteCountList getBanknoteBoxState(int boxId, qlonglong serviceId) = 0;
    // Boxes whose type equals one of the types exactly.
    virtual BanknoteCountList getBanknoteBoxState(const QStringList& boxTypes, qlonglong serviceId) = 0;
    virtual BanknoteCountList getBanknoteBoxStateByGroup(const QString& group) = 0;
    // Every box as it stood right after the operation, by box id.
    virtual QHash<int, BanknoteCountList> getBanknoteBoxStateForOperation(qlonglong opId) = 0;
    // The notes collectors took out of the stacker in the visits of the encashment.
    virtual BanknoteCountList getBanknoteBoxState(qlonglong encId) = 0;
    // By box type.
    virtual QHash<QString, BanknoteCountList> getBanknoteBoxStateForServiceOperation(qlonglong serviceId) = 0;
    // CasseteOperation::Type of the latest operation that booked this movement.
    virtual int findLastNoteOperation(int boxId, const BanknoteCount& note, bool toBox) = 0;
    virtual StatisticOnCassetteId getStatisticOnCassette(qlonglong serviceId) = 0;
    virtual StatisticOnSession getCorrectedOperationsReport(qlonglong fromOpId, qlonglong toOpId) = 0;
    virtual BanknoteCountList getTarvikReportNotes(bool removed, bool byCollector, qlonglong crId) = 0;
    // A starting encashment from the server's numbers (ids as decimal texts). 0 done, -1 failed.
    virtual int updateMaxLastEncashmentId(const QString& ecId, const QString& serverEcId, qlonglong minPtId,
                                          qlonglong maxPtId) = 0;
    virtual ServiceOperation getServiceLimits(qlonglong serviceId) = 0;
    virtual void getEncashmentLimits(qlonglong& startPtId, qlonglong& endPtId, qlonglong ecId) = 0;
    virtual Encashment getEncashment(qlonglong ecId) = 0;
    virtual TarvikOperation getTarvikOperation(qlonglong crId) = 0;
    // 1 found, -2 nothing to report, -1 failed.
    virtual int getTarvikOperationLimits(qlonglong& startOpId, qlonglong& endOpId) = 0;
    // 0 done, -1 failed.
    virtual int updateServerEnc(qlonglong ecId, qlonglong serverEcId) = 0;
    virtual int updateServerTarvikId(qlonglong crId, qlonglong serverCrId) = 0;
    virtual qlonglong getMaxEncashmentId() = 0;
    virtual qlonglong getFirstUnsyncTarvikReportId() = 0;
    virtual qlonglong getFirstUnsyncEncashmentId() = 0;
    // Newest first; count and offset 0: all.
    virtual QList<Encashment> getEncashmentList(int count, int offset) = 0;
    virtual QList<TarvikOperation> getTarvikList(int count, int offset) = 0;
    virtual QList<ServiceOperation> getServiceList(int count, int offset) = 0;
    // Registers the visit (report, encashment, service and its note counts)
    // all or nothing: the new service id, -1 failed.
    virtual int writeLastEncashment(int collectorId, ServiceOperation& service, Encashment& encashment,
                                    TarvikOperation& report) = 0;
    // 1 stored (the new id written back), -1 failed.
    virtual int newCollector(Collector& collector) = 0;
    // Id -2 when there is none.
    virtual Collector getCollector(int collectorId) = 0;
    virtual QList<Collector> getCollectorList() = 0;
    virtual QStringList getCollectorPhoneList() = 0;
    // 1 stored, -1 failed or no such collector.
    virtual int editCollector(int collectorId, const Collector& collector) = 0;
    virtual int deleteCollector(int collectorId) = 0;
    virtual ProviderStatistic getProviderStatisticReport(const QString& providerId, const QDateTime& from,
                                                         const QDateTime& to) = 0;
    virtual ProviderStatistic getProviderStatisticReport(const QString& providerId, qlonglong fromPtId,
                                                         qlonglong toPtId) = 0;
    virtual QList<ProviderStatistic> getProviderStatisticReportList(const QDateTime& from, const QDateTime& to) = 0;
    virtual QList<ProviderStatistic> getProviderStatisticReportList(qlonglong fromPtId, qlonglong toPtId) = 0;
    // 1 both set, -1 failed.
    virtual int getMoneyTransferOperationLimits(qlonglong& startOpId, qlonglong& endOpId) = 0;
    virtual NoteTransferList getNoteTransfers(qlonglong fromOpId, qlonglong toOpId) = 0;
    // One entry per payment under its session id.
    virtual QMultiHash<int, SessionPaymentData> getPaymentDataForSessionList(const QList<int>& sessionIds) = 0;
    // All or none: 1 stored, -1 failed.
    virtual int writeMoneyTransfers(const QList<MoneyTransfer>& transfers) = 0;
    virtual QList<MoneyTransfer> getUnsyncMoneyTransfers() = 0;
    virtual int updateMoneyTransferIds(const QList<qlonglong>& ids, const QList<qlonglong>& serverIds) = 0;
    virtual qlonglong getMaxMoneyTransferId() = 0;
    virtual qlonglong maxNoteOperationIdForPostDate(const QDateTime& moment) = 0;
    // The newest note operation's id: every later one is younger than now.
    qlonglong lastNoteOperationId() { return maxNoteOperationIdForPostDate(QDateTime::currentDateTimeUtc().addYears(100)); }

    virtual ~AbstractDbEnc() {}

    // The newest session while its payments are held back from the money
    // transfers (still open and started within the last 30 minutes), else 0.
    virtual qlonglong getHeldBackSessionId() { return 0; }
};

Q_DECLARE_METATYPE(ProviderStatistic)
Q_DECLARE_METATYPE(SessionPaymentData)

#define AbstractDbEnc_iid "com.tarvik.AbstractDbEnc"
Q_DECLARE_INTERFACE(AbstractDbEnc, AbstractDbEnc_iid)
