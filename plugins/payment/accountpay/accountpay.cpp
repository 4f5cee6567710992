#include "accountpay.h"

#include <common/paymentdata.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtpaymentbuttons.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgttarvik.h>
#include <paymentbase/ipaymentregister.h>
#include <utils/jsonparser.h>

#include <QFile>
#include <QRegularExpression>

namespace {
const char ProductKeyName[] = "ProductKey";

// A logo is named by the product key, and only a plain key names one.
QString logoPath(const QString& key)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plain.match(key).hasMatch())
        return QString();
    const QString path = QStringLiteral(":/productLogo/") + key + QStringLiteral(".png");
    return QFile::exists(path) ? path : QString();
}
}

// The catalogues and logos belong to the object's life, not the file's.
static void registerResources(bool on)
{
    if (on) {
        Q_INIT_RESOURCE(accountpay_languages);
        Q_INIT_RESOURCE(accountpay);
    } else {
        Q_CLEANUP_RESOURCE(accountpay);
        Q_CLEANUP_RESOURCE(accountpay_languages);
    }
}

Accountpay::Accountpay(QObject* parent)
    : PiecePayment(parent), wgtPostCheck(nullptr), wgtPaymentButtons(nullptr), wgtProgress(nullptr),
      wgtQuestion(nullptr), internalStep(Confirm), upgradeCheckId(0), normalOption(true), dueAmount(0), fee(0)
{
    currentStep = PAYMENT_STEP_INIT;
    registerResources(true);
}

Accountpay::~Accountpay()
{
    const QList<QWidget*> screens = {wgtPostCheck, wgtPaymentButtons, wgtProgress, wgtQuestion};
    for (QWidget* w : screens) {
        if (!w)
            continue;
        if (forms)
            forms->removeWidget(w);
        delete w;
    }
    removeTarvik();
    registerResources(false);
}

AbstractDbPay* Accountpay::store() const
{
    AbstractDbPay* pay = db ? static_cast<AbstractDbPay*>(db->qt_metacast(AbstractDbPay_iid)) : nullptr;
    if (!pay)
        log(QStringLiteral("Error. No payment store"));
    return pay;
}

void Accountpay::prepareToStart()
{
    if (refusedUnbound("prepareToStart"))
        return;
    wgtPostCheck = forms->createWgtPostCheck();
    wgtPaymentButtons = forms->createWgtPaymentButtons();
    wgtProgress = forms->createWgtProgress();
    wgtQuestion = forms->createWgtQuestion();
    setUpPieceTarvik();

    connect(wgtPostCheck, SIGNAL(backClicked()), this, SLOT(goToPrevStep()));
    connect(wgtPostCheck, SIGNAL(nextClicked()), this, SLOT(goToNextStep()));
    connect(wgtPaymentButtons, SIGNAL(paymentFieldChanged(Field)), this, SLOT(setCurrentField(Field)));
    connect(wgtPaymentButtons, SIGNAL(backClicked()), this, SLOT(goToPrevStep()));
    connect(wgtPaymentButtons, SIGNAL(nextClicked()), this, SLOT(goToNextStep()));
    connect(wgtProgress, SIGNAL(cancelClicked()), this, SLOT(goToPrevStep()));
    connect(wgtProgress, SIGNAL(timeChanged(int)), this, SLOT(timeFrameChanged()));
    connect(wgtProgress, SIGNAL(timeout()), this, SLOT(checkTimeout()));
    connect(wgtQuestion, SIGNAL(noClicked()), this, SLOT(goToPrevStep()));
    connect(wgtQuestion, SIGNAL(yesClicked()), this, SLOT(goToNextStep()));

    forceOnlineCheck();

    productKeyField = paymentData->provider.fields.takeByName(QLatin1String(ProductKeyName));
    productKeyField.type = QStringLiteral("list");
    productKeyField.caption = tr("New product");
}

bool Accountpay::goToStep(PaymentStep step, bool forward)
{
    log(QStringLiteral("Go to %1").arg(paymentStepToStr(step)));
    currentStep = step;
    if (step == PAYMENT_STEP_POSTCHECK) {
        normalOption = true;
        const int option = paymentData->provider.fields.indexOfName(QStringLiteral("Option"));
        if (option >= 0)
            normalOption = paymentData->provider.fields.at(option).userValue == QLatin1String("Normal");
        internalStep = forward || normalOption ? Confirm : ConfirmUpgrade;
        showInternalStep();
    } else if (step == PAYMENT_STEP_PAY) {
        enterPay();
    }
    return true;
}

void Accountpay::moveTo(int step)
{
    // The product check's countdown belongs to its screen only.
    if (internalStep == CheckProduct && step != CheckProduct)
        wgtProgress->stopTimer(true);
    internalStep = step;
    showInternalStep();
}

void Accountpay::showInternalStep()
{
    switch (internalStep) {
    case Confirm: {
        processCheckResult();
        PaymentAttributeList shown = paymentData->attributes;
        const bool offers = !productKeyField.values.isEmpty();
        if (!normalOption) {
            const QString text = tr("Your current product is <b>%1</b>").arg(productName.toHtmlEscaped()) +
                                 QStringLiteral(", ") +
                                 (offers ? tr("You can only upgrade to the product below")
                                         : tr("there are no products for upgrade"));
            shown << PaymentAttribute::getTextAttributeForShow(QString(), text);
        }
        wgtPostCheck->setPaymentData(paymentData->provider, shown);
        wgtPostCheck->setButtonProperty(tr("Correct"), true, tr("Next"), normalOption || offers, QString(), false);
        showForm(wgtPostCheck, 60000, false);
        break;
    }
    case SelectProduct: {
        log(QStringLiteral("Current field: ") + productKeyField.caption);
        if (!productKeyField.userValue.isEmpty())
            log(QStringLiteral("Current value: ") + productKeyField.userValue);
        log(QStringLiteral("List field. Display buttons widget..."));
        Field choice = productKeyField;
        for (VarValue& variant : choice.values) {
            const QString logo = logoPath(variant.key);
            if (!logo.isEmpty())
                variant.value = QStringLiteral("<img src='%1'/><br>").arg(logo) + variant.value.toHtmlEscaped();
        }
        choice.caption = tr("Select your new product");
        wgtPaymentButtons->setPaymentField(choice, 0, 0, true);
        showForm(wgtPaymentButtons, 60000, false);
        break;
    }
    case CheckProduct: {
        wgtProgress->setInformationText(tr("Checking data.\nPlease, wait"), QString(), tr("Cancel"), true, true);
        wgtProgress->setIcon(AbstractWgtProgress::Find);
        wgtProgress->setProgressGoogle();
        showForm(wgtProgress, 180000, false);
        log(QStringLiteral("Creating check transaction ..."));
        FieldList& fields = paymentData->provider.fields;
        fields.removeByNames({QLatin1String(ProductKeyName)});
        fields.append(productKeyField);
        upgradeCheckId =
            paymentRegister->createForCheckWithCalculator(paymentData->provider, paymentData->calculator.data());
        log(QStringLiteral("Check transaction ID: ") + QString::number(upgradeCheckId));
        wgtProgress->startTimer(180, 10, tr("Left %t"));
        break;
    }
    case CheckError: {
        AbstractDbPay* pay = store();
        QString description = pay && upgradeCheckId ? pay->getResponsePaymentStatusDescription(upgradeCheckId)
                                                    : QString();
        if (!description.isEmpty())
            description.prepend(QStringLiteral(": "));
        wgtQuestion->setQuestion(tr("Unable to confirm data") + description, tr("Back"), true, QString(), false);
        wgtQuestion->setIcon(AbstractWgtQuestion::Error);
        showForm(wgtQuestion, 30000, false);
        break;
    }
    case ConfirmUpgrade:
        processCheckResult();
        wgtPostCheck->setCustomData(tr("Confirm data"), QString(), upgradePage());
        wgtPostCheck->setButtonProperty(tr("Correct"), true, tr("Next"), true, QString(), false);
        showForm(wgtPostCheck, 60000, false);
        break;
    }
}

QString Accountpay::feeText() const
{
    return fee > 0 ? QStringLiteral("<span style='color:red;'>+ %1 %2</span>").arg(currency(fee, 2), tr("fee"))
                   : QString();
}

QString Accountpay::upgradePage() const
{
    const QString row = QStringLiteral("<tr><td width='25%'></td><td width='25%'><b>%1: </b></td><td width='1%'></td>"
                                       "<td width='25%'>%2</td><td width='25%'></td></tr>");
    QString page = QStringLiteral("<html><head><style type='text/css'> th, td { font-weight: normal; font-size: "
                                  "20px;} </style></head><body>");
    const QString logo = logoPath(productKeyField.userValue);
    if (!logo.isEmpty())
        page += QStringLiteral("<center><img src='%1'/></center>").arg(logo);
    page += QStringLiteral("<table cellpadding='4'>");
    page += row.arg(tr("Your new product"), productName.toHtmlEscaped());
    page += row.arg(tr("Total amount"), currency(dueAmount, 2) + QLatin1Char(' ') + feeText());
    page += QStringLiteral("</table></body></html>");
    return page;
}

void Accountpay::mergeAttributes(PaymentAttributeList& attributes)
{
    QList<bool> marked;
    for (int i = 0; i < attributes.size(); ++i)
        marked << false;
    for (int i = 0; i < attributes.size(); ++i) {
        if (marked.at(i))
            continue;
        for (int j = i + 1; j < attributes.size(); ++j) {
            const PaymentAttribute& a = attributes.at(i);
            const PaymentAttribute& b = attributes.at(j);
            if (a.name() != b.name() || a.value() != b.value() || a.type() != b.type())
                continue;
            for (PaymentAttribute::AttributeAction action : b.actions())
                attributes[i].addAction(action);
            marked[j] = true;
        }
    }
    for (int i = attributes.size() - 1; i >= 0; --i)
        if (marked.at(i))
            attributes.removeAt(i);
}

void Accountpay::processCheckResult()
{
    const qint64 id = internalStep == ConfirmUpgrade ? upgradeCheckId : paymentData->checkTransactionId;
    if (AbstractDbPay* pay = store())
        paymentData->attributes = pay->getAttributesById(id);
    PaymentAttributeList& attributes = paymentData->attributes;
    mergeAttributes(attributes);

    productName.clear();
    accountHolder.clear();
    fee = 0;
    dueAmount = 0;
    if (internalStep == Confirm)
        productKeyField.values.clear();

    bool amountSeen = false;
    for (int i = 0; i < attributes.size(); ++i) {
        PaymentAttribute attribute = attributes.at(i);
        if (attribute.actions().isEmpty())
            continue;
        const QString name = attribute.name().toLower();
        if (name == QLatin1String("productkey")) {
            if (attribute.type() == PaymentAttribute::Text) {
                attribute.clearActions();
                productKeyField.userValue = attribute.value();
            } else if (attribute.type() == PaymentAttribute::Object) {
                QList<PaymentAttributeList> products;
                if (!JsonParser::parseList(attribute.value(), products, false))
                    log(QStringLiteral("Error. The offered products are no JSON list"));
                for (const PaymentAttributeList& product : products) {
                    QString key;
                    QString text;
                    for (const PaymentAttribute& entry : product) {
                        const QString entryName = entry.name().toLower();
                        if (entryName == QLatin1String("productkey"))
                            key = entry.value();
                        else if (entryName == QLatin1String("productname"))
                            text = entry.value();
                    }
                    productKeyField.values << VarValue(key, text);
                }
            }
        } else if (name == QLatin1String("amount") && !amountSeen) {
            amountSeen = true;
            attribute.clearActions();
            attribute.setName(tr("Due amount"));
            dueAmount = attribute.value().toDouble();
            fee = commissionInPieces(dueAmount);
            PaymentAttribute shown = attribute;
            shown.setValue(QStringLiteral("<b>%1 %2</b>").arg(currency(dueAmount, 2), feeText()));
            shown.addAction(PaymentAttribute::Show);
            attributes.append(shown);
            attribute.addAction(PaymentAttribute::Print);
        } else if (name == QLatin1String("initials")) {
            accountHolder = accountHolder.isEmpty() ? attribute.value() : attribute.value() + QLatin1Char(' ') +
                                                                              accountHolder;
            attribute.clearActions();
        } else if (name == QLatin1String("surname")) {
            if (!accountHolder.isEmpty())
                accountHolder += QLatin1Char(' ');
            accountHolder += attribute.value();
            attribute.clearActions();
        } else if (name == QLatin1String("productname")) {
            productName = attribute.value();
            if (internalStep == ConfirmUpgrade) {
                attribute.setName(tr("New product"));
                attribute.clearActions();
            } else {
                attribute.setName(tr("Current product"));
            }
        } else {
            continue;
        }
        attributes[i] = attribute;
    }
    attributes.prepend(PaymentAttribute::getTextAttributeForShowAndPrint(tr("Account holder"), accountHolder));
}

void Accountpay::goToNextStep()
{
    log(QStringLiteral("Go to next step..."));
    if (currentStep == PAYMENT_STEP_POSTCHECK) {
        switch (internalStep) {
        case Confirm:
            if (normalOption)
                emit stepComplete(PAYMENT_STEP_POSTCHECK);
            else
                moveTo(SelectProduct);
            break;
        case SelectProduct:
            moveTo(CheckProduct);
            break;
        case CheckProduct:
            moveTo(ConfirmUpgrade);
            break;
        case CheckError:
            moveTo(CheckError);
            break;
        case ConfirmUpgrade:
            emit stepComplete(PAYMENT_STEP_POSTCHECK);
            break;
        }
    } else if (isPayStep()) {
        payStepNext();
    }
}

void Accountpay::goToPrevStep()
{
    log(QStringLiteral("Go to internal prev step ") + paymentStepToStr(currentStep));
    if (currentStep == PAYMENT_STEP_POSTCHECK) {
        switch (internalStep) {
        case Confirm:
            paymentData->provider.fields.removeByNames({QLatin1String(ProductKeyName)});
            emit stepCanceled(PAYMENT_STEP_POSTCHECK);
            break;
        case SelectProduct:
            moveTo(Confirm);
            break;
        default:
            moveTo(SelectProduct);
            break;
        }
    } else if (isPayStep()) {
        payStepBack();
    }
}

void Accountpay::timeFrameChanged()
{
    if (internalStep != CheckProduct || upgradeCheckId == 0)
        return;
    AbstractDbPay* pay = store();
    const int status = pay ? pay->getPaymentProcessStatus(upgradeCheckId) : 0;
    if (status == 0)
        return;
    wgtProgress->stopTimer(true);
    if (status == 1)
        goToNextStep();
    else
        checkTimeout(false);
}

void Accountpay::checkTimeout()
{
    checkTimeout(true);
}

void Accountpay::checkTimeout(bool timedOut)
{
    if (internalStep != CheckProduct)
        return;
    wgtProgress->stopTimer(true);
    emit resetDeadTimer(20000);
    log(timedOut ? QStringLiteral("Check timeout") : QStringLiteral("On-line check error"));
    if (timedOut)
        upgradeCheckId = 0;
    internalStep = CheckError;
    showInternalStep();
}

void Accountpay::setCurrentField(Field field)
{
    log(QStringLiteral("Setting field \"%1\" value to: %2").arg(field.caption, field.userValue));
    productKeyField.userValue = field.userValue;
}

PaymentAttributeList Accountpay::cashInAttributes() const
{
    return paymentData->attributes;
}

double Accountpay::amountToPieces() const
{
    return paymentRegister->money();
}

double Accountpay::moneyKeptOnBack() const
{
    return paymentRegister->paymentMoney();
}
