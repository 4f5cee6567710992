/*
 * Runs the cash-in step: a note in escrow is stacked or returned, a stacked note is booked in the
 * payment register, and Next turns the held money into a completed payment. setUpTarvik() has to
 * make the screen before enterPay() shows it and enables the receivers. Derived plug-ins steer the
 * flow through virtual methods such as debt(), takesNote() and payDebt(). The register holds the
 * money throughout, so after a failed payment it remains there as balance.
 */
#include "cashinpayment.h"

#include <common/paymentdata.h>
#include <devices/abstractbillvalidator.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgttarvik.h>
#include <paymentbase/abstractdevices.h>
#include <paymentbase/ipaymentregister.h>

#include <QCoreApplication>
#include <QLocale>

namespace {
const int RegisterTimeout = 5000;
const int PayTimeout = 1000;

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
}

CashInPayment::CashInPayment(QObject* parent)
    : PaymentBase(parent), wgtTarvik(nullptr), escrowTimeoutMs(120000), stackedTimeoutMs(60000),
      tarvikTimeoutMs(60000), createsPaymentOnStack(true),
      receiversOffLine(QStringLiteral("Stacking was not enabled for now!"))
{
}

CashInPayment::~CashInPayment()
{
    removeTarvik();
}

void CashInPayment::setUpTarvik(AbstractWgtTarvik* screen)
{
    // Ownership of a screen handed in passes to this class: removeTarvik() deletes it just like
    // one made by forms.
    wgtTarvik = screen ? screen : forms->createWgtTarvik();
    wgtTarvik->setCurrencyId(paymentSettings.currencyId);
    wgtTarvik->setPaymentDescription(commissionText());
    connect(wgtTarvik, SIGNAL(nextClicked()), this, SLOT(onTarvikFormNextClicked()));
    connect(wgtTarvik, SIGNAL(backClicked()), this, SLOT(onTarvikFormBackClicked()));
    connect(wgtTarvik, SIGNAL(testBill()), this, SLOT(testBill()));
}

void CashInPayment::removeTarvik()
{
    if (!wgtTarvik)
        return;
    if (forms)
        forms->removeWidget(wgtTarvik);
    delete wgtTarvik;
    // Reset so that a later call, such as the one from the destructor, returns early instead of
    // deleting the screen twice.
    wgtTarvik = nullptr;
}

void CashInPayment::dropScreens(const QList<QWidget*>& screens)
{
    for (QWidget* w : screens) {
        // Null entries are skipped, so a plug-in can pass screens it has not created.
        if (!w)
            continue;
        if (forms)
            forms->removeWidget(w);
        delete w;
    }
}

void CashInPayment::showTarvik()
{
    wgtTarvik->setPaymentData(paymentData->provider, cashInAttributes());
    updateTarvikAmounts();
    updateCashInButtons();
    log(QStringLiteral("Show tarvik form"));
    showForm(wgtTarvik, tarvikTimeoutMs, true);
}

void CashInPayment::enterPay()
{
    showTarvik();
    if (devices)
        devices->refreshCassettes();
    initAcceptedNominals();
    enableMoneyReceivers();
    testDemoModeAndStack10();
}

void CashInPayment::onMoneyReceiversEscrow(double nominal)
{
    log(QStringLiteral("EscRow signal received. Nominal: %1").arg(number(nominal)));
    // Neither button may be pressed while a note is undecided. A returned note restores them at
    // the end of this method, a stacked one in onMoneyReceiversStacked().
    wgtTarvik->setButtonsState(false, false);
    AbstractBillValidator* validator = devices ? devices->billValidator : nullptr;
    if (moneyReceiversEnabled) {
        emit resetDeadTimer(escrowTimeoutMs);
        if (takesNote(nominal)) {
            log(QStringLiteral("Sending stack signal..."));
            if (validator)
                validator->billStack();
            return;
        }
        log(QStringLiteral("Inserted bills over max amount. Rejecting last bill..."));
    } else {
        log(receiversOffLine);
    }
    if (validator)
        validator->billReturn();
    updateCashInButtons();
}

bool CashInPayment::takesNote(double) const
{
    // The note itself is not counted. With a debt of 100 and 90 held, a note of 50 is taken and
    // 140 is held; with 100 held, the next note is returned.
    return paymentRegister->money() < debt();
}

void CashInPayment::addToRegister(int toCassetteId, const BanknoteCountList& banknotes)
{
    // Needed for a note that arrives after the receivers went off, since that path does not open
    // the register beforehand.
    if (!paymentRegister->isOpened())
        paymentRegister->open(RegisterTimeout);
    for (const BanknoteCount& count : banknotes)
        paymentRegister->addBills(count, RegisterTimeout);
    // The cassette journal needs a session: money held in temporary memory is not booked.
    if (toCassetteId > 0 && paymentRegister->sessionId() > 0)
        emit addBanknotes(toCassetteId, banknotes, int(paymentRegister->sessionId()));
}

void CashInPayment::onMoneyReceiversStacked(int toCassetteId, const BanknoteCountList& banknotes)
{
    log(QStringLiteral("Stack signal received. Cassette %1, Nominal: %2").arg(toCassetteId).arg(banknotes.toText()));
    if (moneyReceiversEnabled) {
        emit resetDeadTimer(stackedTimeoutMs);
        disableMoneyReceivers();
        if (!paymentRegister->isOpened())
            paymentRegister->open(RegisterTimeout);
        // Only the first note creates the payment. A failure here does not stop the note from
        // being booked, and completeOne() tries to create the payment again.
        if (createsPaymentOnStack && !paymentRegister->isPaymentCreated())
            createPaymentForChoice();
        addToRegister(toCassetteId, banknotes);
        enableMoneyReceivers();
    } else {
        // A note the device finished stacking after the receivers went off is
        // still the customer's money: it is held as balance, and the receivers stay off.
        log(receiversOffLine);
        addToRegister(toCassetteId, banknotes);
    }
    updateTarvikAmounts();
    updateCashInButtons();
}

void CashInPayment::updateCashInButtons()
{
    updateTarvikButtons(wgtTarvik, false, true);
}

PaymentAttributeList CashInPayment::cashInAttributes() const
{
    return PaymentAttributeList();
}

void CashInPayment::blockPayInteraction()
{
    log(QStringLiteral("Block pay interaction"));
    disableMoneyReceivers();
    wgtTarvik->setButtonsState(false, false);
    // Lets the disabled buttons repaint before the caller goes on. Other pending events and queued
    // signals are also delivered inside this call.
    QCoreApplication::processEvents();
}

void CashInPayment::onTarvikFormNextClicked()
{
    blockPayInteraction();
    if (paymentRegister->money() < debt()) {
        // The receivers and both buttons are already off here, so the override has to bring them
        // back if the customer is to add money.
        onInsufficientMoney();
        return;
    }
    if (pay())
        emit stepComplete(PAYMENT_STEP_PAY);
    else
        emit cancel();
}

void CashInPayment::onTarvikFormBackClicked()
{
    blockPayInteraction();
    emit stepCanceled(PAYMENT_STEP_PAY);
}

bool CashInPayment::timeout()
{
    if (isPayStep())
        blockPayInteraction();
    return true;
}

bool CashInPayment::createPaymentForChoice()
{
    return paymentRegister->createPayment(paymentData->provider, PayTimeout);
}

bool CashInPayment::completeOne(double amount)
{
    // Covers the cases in which stacking left no payment: createsPaymentOnStack is false, or the
    // attempt made then failed.
    if (!paymentRegister->isPaymentCreated() && !createPaymentForChoice()) {
        log(QStringLiteral("Error. The payment could not be created; the money stays as balance"));
        return false;
    }
    const ICommisionCalculator& calculator = *paymentData->calculator;
    if (!paymentRegister->completePayment(amount, calculator.amountToPay(amount), calculator.commission(amount), false,
                                          PayTimeout)) {
        log(QStringLiteral("Error. The payment could not be completed; the money stays as balance"));
        return false;
    }
    saveReceipt();
    return true;
}

bool CashInPayment::payDebt()
{
    return completeOne(debt());
}

bool CashInPayment::pay()
{
    log(QStringLiteral("Paying [sessionId: %1, amount: %2]...")
            .arg(paymentRegister->sessionId())
            .arg(number(paymentRegister->money())));
    const bool paid = payDebt();
    // The register is closed only after a completed payment with nothing left over. Free money,
    // such as the excess from a large note, keeps it open.
    if (paid && paymentRegister->freeMoney() == 0)
        paymentRegister->close(PayTimeout);
    return paid;
}
