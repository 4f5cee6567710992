#include "cardoffer.h"

#include "cardofferscreens.h"

#include <common/paymentdata.h>
#include <common/paymentstate.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/fullscreen.h>
#include <paymentbase/ipaymentregister.h>

#include <QScrollBar>
#include <QTextEdit>

namespace {
const int CheckTicks = 30;
}

// The images belong to the object's life, not the file's.
static void registerResources(bool on)
{
    if (on)
        Q_INIT_RESOURCE(cardoffer);
    else
        Q_CLEANUP_RESOURCE(cardoffer);
}

Cardoffer::Cardoffer(QObject* parent)
    : PaymentBase(parent), step(STEP_NONE), fieldIndex(0), checkCount(0), laidOutFor(1280, 1024)
{
    registerResources(true);
    // The layout is the file's: a plug-in object made anew starts from the large one.
    CardofferScreens::setDisplaySize(laidOutFor);
    cardForms.init();
    connectScreens();
    connect(&checkTimer, SIGNAL(timeout()), this, SLOT(onCheckPaymentTimeout()));
    checkTimer.setSingleShot(false);
    checkTimer.stop();
}

void Cardoffer::init(QObject* db, AbstractForms* forms, AbstractDevices* devices, bool demo)
{
    PaymentBase::init(db, forms, devices, demo);
    // The screens are drawn for 1280 x 1024; the skin's smaller layout
    // means a smaller display, which gets them scaled.
    const QSize display = forms && forms->skinOption() == AbstractForms::Default1024x768 ? QSize(1024, 768)
                                                                                           : QSize(1280, 1024);
    if (display == laidOutFor)
        return;
    laidOutFor = display;
    CardofferScreens::setDisplaySize(display);
    cardForms.clear();
    cardForms.init();
    connectScreens();
}

void Cardoffer::connectScreens()
{
    connect(cardForms.wgtOffert, SIGNAL(cancelClicked()), this, SLOT(onCancelClicked()));
    connect(cardForms.wgtOffert, SIGNAL(needOffert()), this, SLOT(onNeedOffert()));
    connect(cardForms.wgtOffert, SIGNAL(nextClicked()), this, SLOT(goToNextStep()));
    connect(cardForms.wgtOffert2, SIGNAL(cancelClicked()), this, SLOT(onCancelClicked()));
    connect(cardForms.wgtOffert2, SIGNAL(backClicked()), this, SLOT(goToPrevStep()));
    connect(cardForms.wgtOffert2, SIGNAL(nextClicked()), this, SLOT(goToNextStep()));
    connect(cardForms.wgtOffert2, SIGNAL(needResetTimer()), this, SLOT(offertResetTimer()));
    connect(cardForms.wgtEnterData, SIGNAL(cancelClicked()), this, SLOT(onCancelClicked()));
    connect(cardForms.wgtEnterData, SIGNAL(backClicked()), this, SLOT(goToPrevStep()));
    connect(cardForms.wgtEnterData, SIGNAL(edNextClicked(QString)), this, SLOT(onEdNextClicked(QString)));
    connect(cardForms.wgtEnterData, SIGNAL(needResetTimer(qint32)), this, SIGNAL(resetDeadTimer(qint32)));
    connect(cardForms.wgtCheckData, SIGNAL(cancelClicked()), this, SLOT(onCancelClicked()));
    connect(cardForms.wgtCheckData, SIGNAL(backClicked()), this, SLOT(goToPrevStep()));
    connect(cardForms.wgtCheckData, SIGNAL(nextClicked()), this, SLOT(goToNextStep()));
    connect(cardForms.wgtComplete, SIGNAL(nextClicked()), this, SLOT(goToNextStep()));
}

Cardoffer::~Cardoffer()
{
    checkTimer.stop();
    registerResources(false);
}

QList<PaymentStep> Cardoffer::overlappedSteps()
{
    return {PAYMENT_STEP_OFFERT, PAYMENT_STEP_ENTERDATA, PAYMENT_STEP_RANGECHECK, PAYMENT_STEP_POSTCHECK,
            PAYMENT_STEP_COMPLETE};
}

bool Cardoffer::goToStep(PaymentStep kioskStep, bool forward)
{
    log(QStringLiteral("Go to payment step ") + paymentStepToStr(kioskStep));
    switch (kioskStep) {
    case PAYMENT_STEP_OFFERT:
        step = STEP_OFFERT;
        goToCardofferStep();
        break;
    case PAYMENT_STEP_ENTERDATA:
        if (forward) {
            // The offer comes first also when the kiosk enters at the data.
            step = STEP_OFFERT;
        } else {
            fieldIndex = 0;
            step = STEP_ENTER_DATA;
        }
        goToCardofferStep();
        break;
    case PAYMENT_STEP_RANGECHECK:
    case PAYMENT_STEP_POSTCHECK:
        if (forward)
            emit stepComplete(kioskStep);
        else
            emit stepCanceled(kioskStep);
        break;
    case PAYMENT_STEP_COMPLETE:
        step = STEP_COMPLETE;
        goToCardofferStep();
        break;
    default:
        break;
    }
    return true;
}

bool Cardoffer::goToPostStep(PaymentStep kioskStep, bool forward)
{
    Q_UNUSED(forward);
    if (kioskStep != PAYMENT_STEP_PAY)
        return true;
    log(QStringLiteral("Pay post step..."));
    step = STEP_POST_PAY;
    goToCardofferStep();
    return true;
}

bool Cardoffer::timeout()
{
    log(QStringLiteral("Form timeout! Do nothing"));
    return true;
}

QString Cardoffer::firstFieldValue() const
{
    return paymentData && !paymentData->provider.fields.isEmpty() ? paymentData->provider.fields.first().userValue
                                                                   : QString();
}

// Shown over the kiosk's own window. A bare X server keeps a window that is
// mapped again where it lay in the stack: under the kiosk's main window,
// which the kiosk raised for its cash-in since.
static void showInFront(QWidget* window)
{
    FullScreen::show(window);
    window->raise();
    window->activateWindow();
}

void Cardoffer::showInMain(QWidget* screen, const char* line, int timeoutMs)
{
    log(QLatin1String(line));
    cardForms.mainForm->setMainWidget(screen);
    showInFront(cardForms.mainForm);
    cardForms.hideAllWithExcept(cardForms.mainForm);
    screen->setVisible(true);
    emit resetDeadTimer(timeoutMs);
}

void Cardoffer::goToCardofferStep()
{
    switch (step) {
    case STEP_OFFERT:
        showInMain(cardForms.wgtOffert, "Display offert form...", 120000);
        break;
    case STEP_OFFERT2:
        cardForms.wgtOffert2->offerText()->verticalScrollBar()->setValue(0);
        showInMain(cardForms.wgtOffert2, "Display offert2 form...", 120000);
        break;
    case STEP_ENTER_DATA:
        cardForms.wgtEnterData->setNumber(firstFieldValue());
        showInMain(cardForms.wgtEnterData, "Display enter phone form...", 120000);
        break;
    case STEP_CHECK_DATA:
        cardForms.wgtCheckData->setNumber(firstFieldValue());
        showInMain(cardForms.wgtCheckData, "Display check data form...", 60000);
        break;
    case STEP_POST_PAY:
        log(QStringLiteral("Display post pay form..."));
        cardForms.hideAllWithExcept(cardForms.wgtPostPay);
        showInFront(cardForms.mainForm);
        showInFront(cardForms.wgtPostPay);
        checkTimer.start(1000);
        checkCount = 0;
        emit resetDeadTimer(70000);
        break;
    case STEP_COMPLETE:
        showInMain(cardForms.wgtComplete, "Display complete form...", 20000);
        break;
    case STEP_NONE:
        break;
    }
}

Cardoffer::CardofferPaymentStep Cardoffer::nextStep()
{
    log(QStringLiteral("Go to next step..."));
    switch (step) {
    case STEP_OFFERT:
    case STEP_OFFERT2:
        if (!paymentData || paymentData->provider.fields.isEmpty()) {
            // Nowhere to write the number: the sale cannot go on.
            log(QStringLiteral("Error. The provider has no field for the phone number; leaving the payment"));
            cardForms.hideAllWithExcept(nullptr);
            step = STEP_NONE;
            emit cancel();
            break;
        }
        fieldIndex = 0;
        step = STEP_ENTER_DATA;
        break;
    case STEP_ENTER_DATA:
        // Only the first field is asked: one number, then the confirmation.
        fieldIndex = 1;
        step = STEP_CHECK_DATA;
        break;
    case STEP_CHECK_DATA:
        cardForms.hideAllWithExcept(nullptr);
        step = STEP_NONE;
        emit stepComplete(PAYMENT_STEP_ENTERDATA);
        break;
    case STEP_POST_PAY:
        cardForms.hideAllWithExcept(nullptr);
        step = STEP_NONE;
        emit postStepComplete(PAYMENT_STEP_PAY);
        break;
    case STEP_COMPLETE:
        cardForms.hideAllWithExcept(nullptr);
        step = STEP_NONE;
        emit finished();
        break;
    case STEP_NONE:
        break;
    }
    return step;
}

Cardoffer::CardofferPaymentStep Cardoffer::prevStep()
{
    log(QStringLiteral("Go to prev step..."));
    switch (step) {
    case STEP_OFFERT:
        cardForms.hideAllWithExcept(nullptr);
        emit stepCanceled(PAYMENT_STEP_OFFERT);
        step = STEP_NONE;
        break;
    case STEP_OFFERT2:
        step = STEP_OFFERT;
        break;
    case STEP_ENTER_DATA:
        if (--fieldIndex < 0)
            step = STEP_OFFERT;
        break;
    case STEP_CHECK_DATA:
        step = STEP_ENTER_DATA;
        --fieldIndex;
        break;
    case STEP_POST_PAY:
        cardForms.hideAllWithExcept(nullptr);
        step = STEP_NONE;
        emit postStepCanceled(PAYMENT_STEP_PAY);
        break;
    case STEP_COMPLETE:
        cardForms.hideAllWithExcept(nullptr);
        step = STEP_NONE;
        emit stepCanceled(PAYMENT_STEP_COMPLETE);
        break;
    case STEP_NONE:
        break;
    }
    return step;
}

bool Cardoffer::goToNextStep()
{
    checkTimer.stop();
    disableMoneyReceivers();
    nextStep();
    goToCardofferStep();
    return true;
}

bool Cardoffer::goToPrevStep()
{
    checkTimer.stop();
    disableMoneyReceivers();
    prevStep();
    goToCardofferStep();
    return true;
}

void Cardoffer::onCancelClicked()
{
    emit cancel();
}

void Cardoffer::onNeedOffert()
{
    step = STEP_OFFERT2;
    goToCardofferStep();
}

void Cardoffer::offertResetTimer()
{
    emit resetDeadTimer(120000);
}

void Cardoffer::onEdNextClicked(QString number)
{
    if (paymentData && !paymentData->provider.fields.isEmpty())
        paymentData->provider.fields[0].userValue = number;
    goToNextStep();
}

void Cardoffer::onCheckPaymentTimeout()
{
    if (++checkCount > CheckTicks) {
        checkTimer.stop();
        log(QStringLiteral("No final answer after %1 checks; the payment stays with the gateway service")
                .arg(CheckTicks));
        cardForms.wgtComplete->setOutcome(WgtComplete::InProcess);
        nextStep();
    }
    if (step != STEP_POST_PAY)
        return;
    const qlonglong id = qlonglong(paymentRegister->lastSale().transactionId());
    AbstractDbPay* store = db ? static_cast<AbstractDbPay*>(db->qt_metacast(AbstractDbPay_iid)) : nullptr;
    if (!store) {
        log(QStringLiteral("Error. No payment store to follow payment %1").arg(id));
        return;
    }
    const int status = PaymentState::getProcessStatus(store->getPaymentState(id));
    if (status == PaymentState::Done) {
        checkTimer.stop();
        log(QStringLiteral("Checked!"));
        paymentData->attributes << store->getAttributesById(id);
        cardForms.wgtComplete->setOutcome(WgtComplete::Issued);
        nextStep();
    } else if (status == PaymentState::Error) {
        checkTimer.stop();
        log(QStringLiteral("Payment %1 refused").arg(id));
        cardForms.wgtComplete->setOutcome(WgtComplete::Refused);
        nextStep();
    }
}
