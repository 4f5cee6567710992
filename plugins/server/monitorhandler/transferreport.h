#pragma once

#include "monworker.h"

#include <common/cassettedescription.h>
#include <common/casseteoperation.h>
#include <common/moneytransfer.h>
#include <dbinterfaces/abstractdbenc.h>

#include <QMap>
#include <QMultiHash>
#include <QPair>

// Turns the note operations into money transfers between the boxes, the
// collectors and the customers, stores them and reports the unacknowledged
// ones. Before the first report it asks the server for the last transfer it
// holds and writes a starting mark from it.
class TransferReport : public MonWorker
{
    Q_OBJECT
public:
    TransferReport(QObject* db, AbstractHttpCourier* courier, MonHandler* parent);

    void sendLastTransfer();
    void applyLastTransfer(MoneyTransfer transfer);
    void sendTransfers();
    QList<MoneyTransfer> buildTransfers();
    // Numbers the transfers from the highest stored id + 1 and stores them; false when the write failed.
    bool storeNewTransfers(QList<MoneyTransfer>& transfers);
    void sendTransferReport(const QList<MoneyTransfer>& transfers);

protected:
    void sendReport() override;
    void readAnswer(Command& command, const QString& answer) override;

private:
    typedef QPair<CasseteOperation, CasseteOperation> OperationPair;

    void loadCassettes();
    void loadSessionPayments(const CasseteOperationList& operations);
    QList<MoneyTransfer> cassetteMoveTransfers(const QList<OperationPair>& pairs);
    QList<MoneyTransfer> collectorTransfers(const CasseteOperationList& operations);
    QList<MoneyTransfer> customerTransfers(const CasseteOperationList& operations);
    QList<MoneyTransfer> consecutiveTransfers(const CasseteOperationList& operations, bool customers);
    MoneyTransfer makeTransfer(const CasseteOperation& operation, int target, int other);
    QList<MoneyTransfer> splitByPayments(MoneyTransfer transfer, qlonglong session);
    QList<MoneyTransfer> groupTransfers(QList<MoneyTransfer> transfers, int window);
    AbstractDbEnc* enc() const;

    QMap<int, CassetteDescription> cassettes;
    QMultiHash<int, SessionPaymentData> sessionPayments;
    bool lastTransferKnown;
};
