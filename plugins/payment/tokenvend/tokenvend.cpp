#include "tokenvend.h"

#include <common/paymentdata.h>
#include <dbinterfaces/abstractdbpay.h>
#include <paymentbase/ipaymentregister.h>
#include <paymentbase/textgrouping.h>

namespace {
const char KeyPrefix[] = "attr_";
const char TokenName[] = "token";
}

static void registerResources(bool on)
{
    if (on)
        Q_INIT_RESOURCE(tokenvend_languages);
    else
        Q_CLEANUP_RESOURCE(tokenvend_languages);
}

Tokenvend::Tokenvend(QObject* parent) : VendPayment(parent)
{
    currentStep = PAYMENT_STEP_INIT;
    registerResources(true);
}

Tokenvend::~Tokenvend()
{
    registerResources(false);
}

void Tokenvend::prepareToStart()
{
    createForms();
    addWaitForFinalTag();
}

QString Tokenvend::attributesCheck(const PaymentAttributeList& attributes) const
{
    Q_UNUSED(attributes)
    return QString();
}

QString Tokenvend::groupToken(const QString& token)
{
    QString grouped = groupByFour(token);
    if (!token.isEmpty() && token.size() % 4 == 0)
        grouped.chop(1);
    return grouped;
}

QString Tokenvend::saveReceipt() const
{
    QMap<QString, QString> keys;
    const PaymentAttributeList attributes = paymentData ? paymentData->attributes : PaymentAttributeList();
    for (const PaymentAttribute& a : attributes.filterByAction(PaymentAttribute::Print)) {
        const QString value = a.name().toLower() == QLatin1String(TokenName) ? groupToken(a.value()) : a.value();
        keys.insert(QLatin1String(KeyPrefix) + a.name(), value);
    }
    return PaymentBase::saveReceipt(paymentRegister ? paymentRegister->lastSale() : Sale(), keys);
}

void Tokenvend::questionNoClicked()
{
    // The only question is the failure's, and the customer goes on from it.
    log(QStringLiteral("No clicked on step ") + paymentStepToStr(currentStep));
    emit stepComplete(currentStep);
}

QString Tokenvend::supportText(bool failed) const
{
    AbstractDbPay* store = dbPay();
    const QString description = failed && store ? store->getResponsePaymentStatusDescription(lastTransactionId())
                                                : QString();
    return tr("At this time payment can not be paid.\n%2 Please take a receipt and call to technical support %1\n We "
              "apologize for the inconvenience.\n")
        .arg(paymentSettings.phone, description.isEmpty() ? QString() : description + QLatin1Char('\n'));
}
