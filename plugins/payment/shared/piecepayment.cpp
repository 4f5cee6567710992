/*
 * Pays a sum that may exceed the provider's maximum by cutting it into several register payments,
 * each no larger than one piece. The loops count in whole cents, so repeated subtraction ends
 * exactly at zero. Next runs checkAmountAfterPay(), which may ask about the minimal amount first,
 * then payStepNext() and the inherited pay(), which calls payDebt(). Completed sales and their
 * receipt files sit in two lists matched by index, and payDebt() clears both before it starts.
 */
#include "piecepayment.h"

#include <common/paymentdata.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgttarvik.h>
#include <paymentbase/ipaymentregister.h>

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace {
const int RegisterTimeout = 5000;
const int PayTimeout = 1000;

qint64 cents(double value)
{
    // Rounding matters: 0.29 * 100.0 comes out just below 29 in binary floating point and would be
    // cut to 28.
    return qRound64(value * 100.0);
}

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
}

PiecePayment::PiecePayment(QObject* parent) : CashInPayment(parent)
{
    // A payment created while stacking would already exist when payDebt() creates the one for its
    // first piece.
    createsPaymentOnStack = false;
    receiversOffLine = QStringLiteral("Bill Validator. Stacking was not enabled for now!");
    escrowTimeoutMs = 300000;
    stackedTimeoutMs = 300000;
    tarvikTimeoutMs = 300000;
}

double PiecePayment::pieceSize() const
{
    // A piece is the provider's maximum plus the upper commission on it. With a maximum of 1000
    // and a commission of 50, a piece is 1050. A result of 0 means there is no usable size, and
    // callers then treat the whole sum as one piece.
    const double maximum = paymentData->provider.maxAmount;
    const UpperCommissionCalculator upper(*paymentData->calculator);
    const qint64 size = cents(maximum + upper.commission(maximum));
    return size > 0 ? size / 100.0 : 0;
}

double PiecePayment::commissionInPieces(double sum) const
{
    qint64 rest = cents(sum);
    if (rest <= 0)
        return 0;
    qint64 piece = cents(pieceSize());
    // Without this, a piece of 0 would never reduce the rest and the loop would not end.
    if (piece <= 0)
        piece = rest;
    const ICommisionCalculator& calculator = *paymentData->calculator;
    qint64 result = 0;
    // Cuts the sum as payDebt() does and rounds the commission of each part to cents. A sum of
    // 2500 with pieces of 1050 adds the commissions of 1050, 1050 and 400.
    while (rest > 0) {
        const qint64 part = std::min(rest, piece);
        result += cents(calculator.commission(part / 100.0));
        rest -= part;
    }
    return result / 100.0;
}

bool PiecePayment::payDebt()
{
    if (!paymentRegister->isOpened())
        paymentRegister->open(RegisterTimeout);
    // Results of an earlier run must go, because collectReceiptFiles() fills only an empty list
    // and would otherwise keep the old files.
    sales.clear();
    receiptFiles.clear();

    qint64 rest = cents(amountToPieces());
    qint64 piece = cents(pieceSize());
    if (piece <= 0) {
        log(QStringLiteral("Error. The piece size of provider %1 is not above 0; paying %2 as one payment")
                .arg(paymentData->provider.id, number(rest / 100.0)));
        piece = rest;
    }
    const ICommisionCalculator& calculator = *paymentData->calculator;
    while (rest > 0) {
        // The part is limited by the money held, read again each round, by the piece size and by
        // what is still due. With 2500 held and due and pieces of 1050, the first part is 1050. A
        // part of 0 means the money has run out.
        const qint64 part = std::min({cents(paymentRegister->money()), piece, rest});
        if (part <= 0)
            break;
        const double amount = part / 100.0;
        if (!paymentRegister->createPayment(paymentData->provider, PayTimeout)) {
            log(QStringLiteral("Error. The payment could not be created; %1 stays as balance")
                    .arg(number(paymentRegister->money())));
            break;
        }
        if (!paymentRegister->completePayment(amount, calculator.toPay(amount), calculator.commission(amount), false,
                                              PayTimeout)) {
            log(QStringLiteral("Error. The payment of %1 could not be completed; the money stays as balance")
                    .arg(number(amount)));
            // Pieces completed before this one stay in sales; only the payment that is still open
            // is cancelled.
            if (paymentRegister->isPaymentCreated())
                paymentRegister->cancelPayment();
            break;
        }
        const Sale sale = paymentRegister->lastSale();
        sales << sale;
        log(QStringLiteral("Payment created: %1").arg(sale.toString()));
        rest -= part;
    }
    collectReceiptFiles();
    // One completed piece is enough for success, even if a later one failed. Returning false would
    // make payStepNext() cancel although a payment has been booked.
    return !sales.isEmpty();
}

QString PiecePayment::collectReceiptFiles()
{
    // Saves only while the list is empty, so calls from both payDebt() and printReceipt() do not
    // write the same receipts twice.
    if (receiptFiles.isEmpty())
        for (const Sale& sale : sales)
            receiptFiles << saveReceipt(sale, QMap<QString, QString>());
    return receiptFiles.isEmpty() ? QString() : receiptFiles.last();
}

void PiecePayment::printReceipt(bool fiscal)
{
    emit resetDeadTimer(120000);
    if (receiptFiles.isEmpty())
        collectReceiptFiles();
    if (receiptFiles.isEmpty()) {
        log(QStringLiteral("Error printing check: checks list is empty"));
        return;
    }
    for (int i = 0; i < sales.size() && i < receiptFiles.size(); ++i)
        PaymentBase::printReceipt(receiptFiles.at(i), fiscal, sales.at(i).provider().name, sales.at(i).amount());
}

QString PiecePayment::translated(const char* source) const
{
    // The class name is that of the actual object, so a derived plug-in's texts are looked up in
    // its own translation context.
    return QCoreApplication::translate(metaObject()->className(), source);
}

void PiecePayment::setUpPieceTarvik()
{
    setUpTarvik();
    // The screen's standard commission and to-pay rows give way to the custom rows below.
    // updateTarvikAmounts() fills those by the same names and repeats the commission test, so
    // names and condition must match in both methods.
    wgtTarvik->setCommission(QString(), QString(), false);
    wgtTarvik->setToPay(QString(), QString(), false);
    wgtTarvik->addCustomAmount(QStringLiteral("Left"), translated("Left"));
    if (!paymentData->commission.isEmpty()) {
        wgtTarvik->addCustomAmount(QStringLiteral("Fee"),
                                   QStringLiteral("<b>") + translated("Cash Handling Fee") + QStringLiteral("</b>"));
        wgtTarvik->addCustomAmount(QStringLiteral("ToPay"), translated("To pay"));
    }
    wgtTarvik->addCustomAmount(QStringLiteral("Required"), translated("Required"));
}

void PiecePayment::forceOnlineCheck()
{
    Provider& provider = paymentData->provider;
    // Returns early only if both checks are present; with just one of them, both tags are
    // appended.
    if (provider.isCheck(paymentSchemaName()) && provider.isCheck(QStringLiteral("default")))
        return;
    provider.tags << ProviderTag(paymentSchemaName(), QLatin1String(Provider::checkFlag))
                  << ProviderTag(QStringLiteral("default"), QLatin1String(Provider::checkFlag));
}

void PiecePayment::updateTarvikAmounts()
{
    const double money = paymentRegister->money();
    const double commission = commissionInPieces(money);
    // With 100 held, a commission of 5 and 80 required, 95 is credited, 80 is to pay and nothing
    // is left. With 200 required, 95 is to pay and 105 is left.
    const double credited = money - commission;
    const double required = debt();
    const double toPay = qMin(credited, required);
    wgtTarvik->setAmounts(money, commission, toPay);
    wgtTarvik->setCustomAmount(QStringLiteral("Required"), required);
    if (!paymentData->commission.isEmpty()) {
        wgtTarvik->setCustomAmount(QStringLiteral("Fee"), commission);
        wgtTarvik->setCustomAmount(QStringLiteral("ToPay"), toPay);
    }
    wgtTarvik->setCustomAmount(QStringLiteral("Left"), qMax(0.0, required - credited));
}

void PiecePayment::updateCashInButtons()
{
    // Back works only while no money is held and Next only once there is some, so the two are not
    // enabled together.
    const bool held = paymentRegister->money() > 0;
    wgtTarvik->setButtonsState(!held, held);
}

void PiecePayment::showTarvikForm()
{
    updateTarvikAmounts();
    updateCashInButtons();
    log(QStringLiteral("Show tarvik form"));
    showForm(wgtTarvik, tarvikTimeoutMs, true);
}

void PiecePayment::checkAmountAfterPay()
{
    const double money = paymentRegister->money();
    const double minimum = paymentData->provider.minAmount;
    // Compares the calculator's toPay() result, not the inserted money, with the minimum. If 10
    // inserted yields 9, a minimum of 10 brings up the question. Blocking the receivers is left to
    // payStepNext().
    if (paymentData->calculator->toPay(money) < minimum) {
        log(QStringLiteral("Amount < minAmount. Show question widget..."));
        AbstractWgtQuestion* question = minimumQuestion();
        question->setQuestion(translated("Attention!\nThe minimal amount value is %1").arg(currency(minimum, 2)),
                              translated("< Add money"), true, translated("Force proceed >"), true);
        question->setIcon(AbstractWgtQuestion::Information);
        showForm(question, 60000, false);
        return;
    }
    payStepNext();
}

void PiecePayment::payStepNext()
{
    emit resetDeadTimer(120000);
    blockPayInteraction();
    if (pay()) {
        emit stepComplete(PAYMENT_STEP_PAY);
    } else {
        // Nothing reached the gateway: the money stays the customer's balance.
        log(QStringLiteral("Error. No payment was completed; leaving the payment"));
        emit cancel();
    }
}

void PiecePayment::payStepBack()
{
    // While money has to be kept, Back returns to the cash-in screen instead of leaving the step.
    if (moneyKeptOnBack() > 0) {
        showTarvikForm();
        return;
    }
    blockPayInteraction();
    emit stepCanceled(PAYMENT_STEP_PAY);
}

void PiecePayment::onTarvikFormNextClicked()
{
    checkAmountAfterPay();
}

void PiecePayment::onTarvikFormBackClicked()
{
    payStepBack();
}

bool PiecePayment::timeout()
{
    log(QStringLiteral("Timeout on step %1").arg(paymentStepToStr(currentStep)));
    if (paysOnTimeout()) {
        // Input is blocked before paying, so that no further note changes the sum. The result of
        // pay() is not used: the register is closed and the screens are hidden either way.
        blockPayInteraction();
        if (paymentRegister->money() > 0)
            pay();
    }
    // The check is needed because pay() closes the register itself when no free money remains.
    if (paymentRegister->isOpened())
        paymentRegister->close(PayTimeout);
    forms->hideAllWithExcept(nullptr);
    return true;
}
