/*
 * Shows the customer which vouchers can be bought before the payment goes on, and turns voucher
 * attributes into receipt text. Entering the init step starts a count-down and inserts a request
 * row into the database; ticks then poll that row until it is ready, and a question form offers
 * the way on or back. The request's id and the current step are the shared state: handlers on
 * other steps pass the call to VendPayment. A failed payment leaves its support text in two
 * members, by which the receipt code later recognises it.
 */
#include "pin.h"

#include <common/paymentdata.h>
#include <common/providerpins.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtquestion.h>
#include <paymentbase/abstractdevices.h>

namespace {
const int ListWaitSeconds = 180;
const int CountDownStep = 10;
// Added to the form's own time limit so that the visible count-down runs out first: 180 seconds
// give 180000 + 30000 = 210000 ms.
const int DeadTimerMarginMs = 30000;
const int RequestRetryMs = 200;
const int QuestionMs = 30000;
// The first state is the one waited for in the row; the other two are written to it when the wait
// is given up.
const char StateOk[] = "ok";
const char StateTimeout[] = "timeout";
const char StateCancel[] = "cancel";
const char VoucherName[] = "voucher";
const char InstructionKey[] = "instruction";

// The text of a voucher piece without its quote character: the first
// character is taken as the quote and every copy of it, in either case, goes.
QString unquoted(const QString& text)
{
    QString t = text.trimmed();
    // An empty piece has no first character to read, hence the check.
    if (!t.isEmpty())
        t.remove(t.at(0), Qt::CaseInsensitive);
    return t;
}
}

// Kept outside the unnamed namespace because the Qt macros declare an external function, which
// would not be found at link time from inside a namespace.
static void registerResources(bool on)
{
    if (on)
        Q_INIT_RESOURCE(pin_languages);
    else
        Q_CLEANUP_RESOURCE(pin_languages);
}

Pin::Pin(QObject* parent) : VendPayment(parent)
{
    currentStep = PAYMENT_STEP_INIT;
    registerResources(true);
    retryTimer.setInterval(RequestRetryMs);
    // The timer repeats until it is stopped, and only requestList starts it, after an insert that
    // failed.
    connect(&retryTimer, &QTimer::timeout, this, &Pin::requestList);
}

Pin::~Pin()
{
    retryTimer.stop();
    registerResources(false);
}

void Pin::prepareToStart()
{
    // The forms are created before the check for payment data, so they exist even when the rest is
    // skipped.
    createForms();
    ppnId = 0;
    // Clears what an earlier payment left, or its failure text could be matched again on the next
    // receipt.
    failureValue.clear();
    failureText.clear();
    if (!paymentData)
        return;
    FieldList required;
    for (const Field& f : qAsConst(paymentData->provider.fields))
        if (f.required)
            required << f;
    // Optional fields are dropped from the payment data itself, so later code that reads the
    // provider sees just the required ones.
    paymentData->provider.fields = required;
    addWaitForFinalTag();
}

QString Pin::tarvikText() const
{
    return commissionText();
}

QList<PaymentStep> Pin::overlappedPostSteps()
{
    return {PAYMENT_STEP_INIT};
}

// ---- voucher list ----

bool Pin::goToPostStep(PaymentStep step, bool forward)
{
    log(QStringLiteral("Go to post ") + paymentStepToStr(step));
    // Going back starts no request and leaves currentStep alone; it only reports the step as
    // cancelled.
    if (!forward) {
        emit postStepCanceled(step);
        return true;
    }
    // Set before the early return because the timer, button and timeout handlers choose between
    // this class and VendPayment by it.
    currentStep = step;
    if (step != PAYMENT_STEP_INIT)
        return true;
    progress->setInformationText(tr("Check available vouchers.\nPlease, wait"), QString(), tr("Cancel"), true, true);
    progress->setIcon(0);
    progress->setProgressGoogle();
    log(QStringLiteral("Show progress form"));
    showForm(progress, ListWaitSeconds * 1000 + DeadTimerMarginMs, false);
    // The old id must go before the count-down starts, or a tick could read the row of the
    // previous request.
    ppnId = 0;
    progress->startTimer(ListWaitSeconds, CountDownStep, tr("Left %t"));
    // Comes after startTimer because requestList uses the seconds left on the count-down.
    requestList();
    return true;
}

// The store may be busy: the request is asked again from a timer while the
// count-down runs, so the screen stays alive and the wait stays bounded.
void Pin::requestList()
{
    AbstractDbPay* store = dbPay();
    // No store or no payment data counts as a failed insert, so it is retried in the same way
    // until the wait ends.
    const qlonglong id = store && paymentData ? store->insertQueryPinProviderNominal(paymentData->provider.id) : -1;
    if (id < 1) {
        if (!retryTimer.isActive())
            retryTimer.start();
        return;
    }
    // One accepted request is enough; a timer left running would insert another row every 200 ms.
    retryTimer.stop();
    ppnId = id;
    // Brings the limit back in line with the time already spent on retries: with 170 seconds left
    // it becomes 200000 ms.
    emit resetDeadTimer(progress->secondsLeft() * 1000 + DeadTimerMarginMs);
}

void Pin::timeFrameChanged()
{
    if (currentStep != PAYMENT_STEP_INIT) {
        VendPayment::timeFrameChanged();
        return;
    }
    AbstractDbPay* store = dbPay();
    // Only ticks of the running list wait read the row.
    if (ppnId < 1 || !store || !progress->isCounting())
        return;
    const ProviderPins row = store->getPinProviderNominal(QString::number(ppnId));
    // Any other state means the answer is not there yet, and the next tick looks again.
    if (row.state.toLower() != QLatin1String(StateOk))
        return;
    // Ends the count-down before the question appears, so that further ticks do not read the row
    // and show the form again.
    progress->stopTimer(true);
    // A row can be ready and still list nothing; the customer then gets an apology and Next is
    // passed as false.
    if (row.vouchers.isEmpty()) {
        log(QStringLiteral("Pins not avaible"));
        question->setQuestion(tr("Sorry, currently there are no available vouchers.") + tr("Please try again later."),
                              tr("Back"), true, tr("Next"), false);
    } else {
        QStringList airtimes;
        for (const auto& v : row.vouchers)
            airtimes << v.first;
        const QString joined = airtimes.join(QStringLiteral(", "));
        log(QStringLiteral("Avaible pins: %1").arg(joined));
        question->setQuestionDetail(tr("The following vouchers are available for purchase"),
                                    QStringLiteral("<h4>%1</h4>").arg(joined), tr("Back"), true, tr("Next"), true);
    }
    question->setIcon(1);
    log(QStringLiteral("Show question form"));
    showForm(question, QuestionMs, false);
}

// Gives up the wait for both the timeout and the cancel button. The retry timer stops first so
// that no new row is inserted, the state is written only if a request was accepted, and clearing
// the id makes a second call write nothing.
void Pin::endListWait(const QString& state)
{
    retryTimer.stop();
    progress->stopTimer(true);
    if (ppnId > 0) {
        if (AbstractDbPay* store = dbPay())
            store->setPinProviderNominalState(ppnId, state);
    }
    ppnId = 0;
}

void Pin::checkTimeout()
{
    if (currentStep != PAYMENT_STEP_INIT) {
        VendPayment::checkTimeout();
        return;
    }
    log(QStringLiteral("Check timeout on step ") + paymentStepToStr(currentStep));
    progress->stopTimer(true);
    // Gives the screen change a fresh limit of 20 seconds before the row is updated and the
    // question is shown.
    emit resetDeadTimer(20000);
    endListWait(QLatin1String(StateTimeout));
    question->setQuestion(tr("Was not successful to get a list of available vouchers.") + tr("Please try again later."),
                          tr("Back"), true, tr("Next"), false);
    question->setIcon(1);
    log(QStringLiteral("Show question form"));
    showForm(question, QuestionMs, false);
}

void Pin::cancelClicked()
{
    // Unlike the other handlers, this one runs the base version on every step and adds its own
    // work on the init step.
    VendPayment::cancelClicked();
    if (currentStep != PAYMENT_STEP_INIT)
        return;
    endListWait(QLatin1String(StateCancel));
    emit postStepCanceled(PAYMENT_STEP_INIT);
}

void Pin::questionYesClicked()
{
    if (currentStep != PAYMENT_STEP_INIT) {
        VendPayment::questionYesClicked();
        return;
    }
    log(QStringLiteral("Yes clicked on step ") + paymentStepToStr(currentStep));
    // Next accepts the list, and the completed step lets the payment move on.
    emit postStepComplete(PAYMENT_STEP_INIT);
}

void Pin::questionNoClicked()
{
    if (currentStep != PAYMENT_STEP_INIT) {
        VendPayment::questionNoClicked();
        return;
    }
    log(QStringLiteral("No clicked on step ") + paymentStepToStr(currentStep));
    // Back ends the step the same way as a cancelled wait, but leaves the request row as it is.
    emit postStepCanceled(PAYMENT_STEP_INIT);
}

// ---- pay check failure ----

QString Pin::supportText(bool failed) const
{
    Q_UNUSED(failed)
    return tr("At this time payment can not be paid.\n Please take a receipt and call to technical support %1\n We "
              "apologize for the inconvenience.\n")
        .arg(paymentSettings.phone);
}

void Pin::setFailureAttributes(const QString& support)
{
    // The base class does its part first; the voucher attribute is then added at the end of the
    // list.
    VendPayment::setFailureAttributes(support);
    failureText = support;
    // Wrapped like a gateway voucher with one Instruction. The exact string is kept because
    // voucherText compares against it to find this attribute again.
    failureValue = QStringLiteral("{\"Instruction\": \"%1\"}").arg(support);
    if (paymentData)
        paymentData->attributes << PaymentAttribute(QStringLiteral("Voucher"), failureValue, PaymentAttribute::Text);
}

// ---- receipt ----

PaymentAttributeList Pin::parseVoucher(const QString& value)
{
    PaymentAttributeList pairs;
    if (!value.startsWith(QLatin1Char('{')) && !value.endsWith(QLatin1Char('}')))
        return pairs;
    // Drops the outer braces. Pieces are then cut at commas and each at its first colon, so
    // {"Pin":"12:34"} gives the name Pin and the text 12:34. A piece without a colon serves as
    // both name and text.
    const QString inner = value.mid(1, value.size() - 2);
    for (const QString& piece : inner.split(QLatin1Char(','))) {
        const int colon = piece.indexOf(QLatin1Char(':'));
        const QString key = unquoted(colon < 0 ? piece : piece.left(colon));
        const QString text = unquoted(colon < 0 ? piece : piece.mid(colon + 1));
        pairs << PaymentAttribute(key, text, PaymentAttribute::Text);
    }
    return pairs;
}

QString Pin::voucherText(const PaymentAttributeList& attributes, bool fiscalRegister, const QString& ownFailureValue,
                         const QString& ownFailureText)
{
    const QString separator = fiscalRegister ? QStringLiteral(": ") : QStringLiteral(": [jb]");
    QString out;
    for (int i = 0; i < attributes.size(); ++i) {
        const PaymentAttribute& a = attributes.at(i);
        if (a.name().toLower() == QLatin1String(VoucherName)) {
            // Our own failure text is printed whole, since parsing would cut it at its commas. The
            // check for empty keeps an empty voucher value from matching when there was no
            // failure.
            if (!ownFailureValue.isEmpty() && a.value() == ownFailureValue) {
                out += QStringLiteral("[c]") + ownFailureText + QStringLiteral("\r\n[l]");
                continue;
            }
            const PaymentAttributeList pairs = parseVoucher(a.value());
            QString block;
            // Tells whether the voucher has anything besides instructions. The block is built
            // first because only after the loop is it known whether a heading is due; a voucher
            // with nothing but an instruction prints without one.
            bool labelled = false;
            for (const PaymentAttribute& p : pairs) {
                if (p.name().toLower() == QLatin1String(InstructionKey)) {
                    block += QStringLiteral("[c]") + p.value() + QStringLiteral("\r\n[l]");
                } else {
                    labelled = true;
                    block += QStringLiteral("   ") + p.name() + separator + p.value() + QStringLiteral("\r\n");
                }
            }
            if (labelled)
                out += QStringLiteral("\r\nVoucher %1:\r\n").arg(i + 1);
            out += block;
        } else if (a.hasAction(PaymentAttribute::Print)) {
            if (!a.name().isEmpty())
                out += a.name() + separator;
            out += a.value() + QStringLiteral("\r\n");
        }
    }
    return out;
}

QString Pin::attributesCheck(const PaymentAttributeList& attributes) const
{
    // Hands over the stored failure pair, which is empty unless setFailureAttributes ran since the
    // last prepareToStart.
    return voucherText(attributes, isFiscalPrinter(), failureValue, failureText);
}
