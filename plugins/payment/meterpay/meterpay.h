#pragma once

#include <common/paymentattribute.h>
#include <common/pluginsinterface.h>
#include <paymentbase/paymentbase.h>

#include <QMap>
#include <QTimer>

class AbstractDbPay;
class AbstractWgtPaymentNumber;
class AbstractWgtPaymentText;
class AbstractWgtPostCheck;
class AbstractWgtProgress;
class AbstractWgtQuestion;

// Prepaid electricity and water: the customer enters the meter number (and
// is offered the reprint of that meter's last receipt), the gateway checks
// it, the customer pays and the receipt carries the token and the vend data
// of the reply. A failed or late vend prints what happens to the money.
class Meterpay : public PaymentBase, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "meterpay.json")
    Q_INTERFACES(PluginsInterface)

public:
    explicit Meterpay(QObject* parent = nullptr);
    ~Meterpay() override;

    QString paymentSchemaName() const override { return QStringLiteral("meterpay"); }
    int pluginType() override { return Payment; }
    void prepareToStart() override;
    QString commissionText() const override;
    QString loadCheckTemplate() const override;

    // The template values of a reply, as the receipt receives them.
    static QMap<QString, QString> receiptValues(const PaymentAttributeList& reply);
    // One structured attribute's JSON as entries named after it.
    static PaymentAttributeList parseJsonAttribute(const QString& value, const QString& name);
    // The template name part for the utility of the reply.
    static QString templatePart(const PaymentAttributeList& reply);
    // The confirmation rows made of the check's answer.
    static PaymentAttributeList postCheckRows(PaymentAttributeList attributes);

    // Saves the token receipt of the last sale; the file's path.
    Q_INVOKABLE QString saveTokenReceipt() const;

public slots:
    QList<PaymentStep> overlappedSteps() override;
    bool goToStep(PaymentStep step, bool forward) override;
    bool timeout() override;
    virtual bool goToPrevStep();
    virtual bool goToNextStep();
    void setCurrentField(Field field);

private slots:
    void questionNoClicked();
    void timeFrameChanged();
    void checkTimeout(bool isTimeOut);
    void checkTimeout();
    void completeFailedPayment();

private:
    AbstractDbPay* dbPay() const;
    qint64 lastTransactionId() const;
    void showStep();
    void showField();
    void showCheck();
    void showPostCheck();
    void showPayCheck();
    void showCheckError();
    void printTokenReceipt();
    void addFailureInstruction();
    void finishFailedPayment();
    bool offerLastReceiptReprint();
    void printReceiptCopy(const QString& path);

    AbstractWgtQuestion* question = nullptr;
    AbstractWgtProgress* progress = nullptr;
    AbstractWgtPostCheck* postCheck = nullptr;
    AbstractWgtPaymentNumber* number = nullptr;
    AbstractWgtPaymentText* text = nullptr;
    PaymentAttributeList replyAttributes;
    bool checking = false;
    bool meterBlocked = false;
    bool printed = false;
    bool failedFinish = false;
    QString reprintFile;
    int fieldIndex = 0;
    QTimer finishTimer;
};
