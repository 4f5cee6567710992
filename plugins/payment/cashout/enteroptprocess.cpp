/*
 * Runs the one-time password dialogue in three numbered steps: 0 has a password sent, 1 takes what
 * the customer types, 2 opens the session with it. runStep enters a step, and onNext moves on,
 * called by the form's Next button or by a tick of the wait screen. A good reply only sets
 * m_answerReady, which onProgressChanged picks up at a tick; a failed reply or a wait that runs
 * out leads to the error screen, whose Back emits cancel. init has to come before start, since the
 * steps use the forms and the service it stores.
 */
#include "enteroptprocess.h"
#include "bluredprogress.h"
#include "c6openapi.h"
#include "cashouttimers.h"

#include <interface/abstractforms.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtquestion.h>

#include <QTimer>

namespace {
const char Source[] = "Cashout payment plugin (OTP)";
const int Attempts = 3;
}

EnterOPTProcess::EnterOPTProcess(QObject* parent)
    : QObject(parent)
{
    m_passwordField.name = QStringLiteral("password");
    m_passwordField.type = QStringLiteral("text");
    m_passwordField.required = true;
    m_passwordField.minLength = 4;
    m_passwordField.maxLength = 10;
    m_passwordField.number = true;
    m_passwordField.order = 1;
}

EnterOPTProcess::~EnterOPTProcess()
{
    // Both widgets are still null if init was never called. Each is taken out of m_forms before it
    // is deleted.
    for (QWidget* w : {static_cast<QWidget*>(m_numberForm), static_cast<QWidget*>(m_questionForm)}) {
        if (!w)
            continue;
        if (m_forms)
            m_forms->removeWidget(w);
        delete w;
    }
}

// Meant for one call per object: a second one with the same api would connect the slots again, so
// that each reply were handled twice, and would replace the widgets the destructor deletes.
void EnterOPTProcess::init(AbstractForms* forms, C6OpenApi* api)
{
    m_forms = forms;
    m_api = api;
    connect(api, &C6OpenApi::otpComplite, this, &EnterOPTProcess::onOtpComplite);
    connect(api, &C6OpenApi::sessionOpened, this, &EnterOPTProcess::onSessionOpened);
    m_numberForm = forms->createWgtPaymentNumber();
    m_questionForm = forms->createWgtQuestion();
    m_progress = new BluredProgress(this);
    m_progress->setForms(forms, m_questionForm);
    connect(m_questionForm, &AbstractWgtQuestion::noClicked, this, &EnterOPTProcess::onTimeoutBack);
    connect(m_progress, &BluredProgress::timeChanged, this, &EnterOPTProcess::onProgressChanged);
    connect(m_progress, &BluredProgress::finish, this, &EnterOPTProcess::onProgressTimeout);
    connect(m_numberForm, &AbstractWgtPaymentText::paymentFieldChanged, this, &EnterOPTProcess::onOTPChanged);
    connect(m_numberForm, &AbstractWgtPaymentText::backClicked, this, &EnterOPTProcess::onNewAttemptOPT);
    connect(m_numberForm, &AbstractWgtPaymentText::nextClicked, this, &EnterOPTProcess::onNext);
    m_attemptTimer = new QTimer(this);
    m_attemptTimer->setInterval(CashoutTimers::otpAttemptMs);
    connect(m_attemptTimer, &QTimer::timeout, this, &EnterOPTProcess::showAttemptButton);
}

void EnterOPTProcess::log(const QString& text)
{
    emit logMessage(QLatin1String(Source), text);
}

void EnterOPTProcess::start(QString login, bool shortScheme)
{
    m_login = login;
    m_shortScheme = shortScheme;
    m_attemptsLeft = Attempts;
    runStep(0);
}

void EnterOPTProcess::runStep(int step)
{
    // Set before a request goes out, because the reply slots drop answers that do not belong to
    // the current step.
    m_step = step;
    switch (step) {
    case 0:
        // Both flags are cleared ahead of the request, since its reply may come within the call: a
        // success then leaves m_answerReady set for the ticks to find, a failure sets m_errorShown
        // through onProgressTimeout. Clearing them afterwards would lose that reply.
        m_answerReady = false;
        m_errorShown = false;
        m_api->getOTP(m_login);
        // A failure reported within the call keeps its error screen.
        if (m_errorShown)
            return;
        showProgressForm(tr("One-time password being sent\nto the entered phone number.\nPlease wait"), 120);
        break;
    case 1: {
        log(QStringLiteral("Show password form"));
        // What was typed in an earlier attempt is dropped, so the last argument of setButtonsState
        // below is false whenever the form opens.
        m_password.clear();
        m_passwordField.userValue.clear();
        // Taken at each showing: the kiosk's language may have changed since.
        m_passwordField.caption = tr("Enter one time password");
        m_numberForm->setPaymentField(m_passwordField, QString(), QString(), m_shortScheme ? 1 : 2,
                                      m_shortScheme ? 1 : 3);
        m_numberForm->setButtonsText(tr("Request password again"), tr("Next"));
        m_numberForm->setButtonsState(false, false, true, !m_password.isEmpty());
        m_progress->stopAndHide();
        m_forms->setAndShowCentralWidget(m_numberForm);
        // Read again so that a change to CashoutTimers after init takes effect. start() restarts a
        // running timer, so the wait begins anew with each showing.
        m_attemptTimer->setInterval(CashoutTimers::otpAttemptMs);
        m_attemptTimer->start();
        emit resetDeadTimer(300000);
        break;
    }
    case 2:
        log(QStringLiteral("Send C6 get session request"));
        m_answerReady = false;
        m_errorShown = false;
        m_api->sessionOpen(m_login, m_password);
        if (m_errorShown)
            return;
        showProgressForm(tr("The request is being processed. Please wait."), 120);
        break;
    }
}

void EnterOPTProcess::showProgressForm(QString text, int seconds)
{
    log(QStringLiteral("Show process form"));
    m_progress->showWait(text, AbstractWgtQuestion::Wait, seconds, 1, seconds, false);
    // The dead timer gets the length of the wait itself, in milliseconds: 120 seconds give 120000.
    emit resetDeadTimer(seconds * 1000);
}

void EnterOPTProcess::showQuestionForm(QString text, QString noText, QString yesText, bool yesOn)
{
    log(QStringLiteral("Show question form"));
    m_progress->initForm(text, yesOn ? AbstractWgtQuestion::Question : AbstractWgtQuestion::Error, noText, yesText,
                         true, true, yesOn, yesOn);
    m_progress->setIntervals(0, 0, 0);
    m_progress->startAndShow(false);
    emit resetDeadTimer(120000);
}

void EnterOPTProcess::showAttemptButton()
{
    // The timer repeats and is not stopped when step 1 is left, so its ticks during the other
    // steps are ignored here. With no attempts left the buttons stay as runStep set them.
    if (m_step == 1 && m_attemptsLeft > 0)
        m_numberForm->setButtonsState(true, true, true, !m_password.isEmpty());
}

void EnterOPTProcess::onOTPChanged(Field field)
{
    m_password = field.userValue;
}

void EnterOPTProcess::onNext()
{
    // Steps 0 and 2 get here from onProgressChanged once their answer is in, step 1 from the
    // password form's Next.
    switch (m_step) {
    case 0:
        runStep(1);
        break;
    case 1:
        runStep(2);
        break;
    case 2:
        m_progress->stopAndHide();
        emit complite(m_sessionToken);
        break;
    }
}

void EnterOPTProcess::onNewAttemptOPT()
{
    // The password form's back button serves as the request for another send. Three answered sends
    // take m_attemptsLeft from 3 to 0, after which the click leaves the dialogue.
    if (m_attemptsLeft > 0)
        runStep(0);
    else
        emit cancel();
}

void EnterOPTProcess::onTimeoutBack()
{
    log(QStringLiteral("Back clicked from error timeout form"));
    m_progress->stopAndHide();
    emit cancel();
}

void EnterOPTProcess::onProgressChanged(int seconds)
{
    // An answer that comes early waits until the screen has been up for its minimum time.
    if (seconds >= m_progress->minLimit() && m_answerReady) {
        m_progress->stopCheck();
        onNext();
    }
}

void EnterOPTProcess::onProgressTimeout()
{
    log(QStringLiteral("Timeout wait result of request"));
    // Tells runStep, if it is still inside the request call, not to cover the error screen with a
    // wait screen.
    m_errorShown = true;
    showQuestionForm(tr("The request can not be  processed. Please try again later."), QStringLiteral("< ") + tr("Back"),
                     tr("Next") + QStringLiteral(" >"), false);
}

void EnterOPTProcess::onOtpComplite(bool ok, QString error)
{
    if (m_step != 0)
        return;   // a late answer of an attempt already given up
    log(QStringLiteral("OTP reguest finish%1").arg(ok ? QString() : QStringLiteral(" with error: ") + error));
    // A failed send uses up an attempt just as a successful one does.
    --m_attemptsLeft;
    if (ok)
        m_answerReady = true;
    else
        onProgressTimeout();
}

void EnterOPTProcess::onSessionOpened(QString token, QString userId, bool ok, QString error)
{
    Q_UNUSED(userId)
    if (m_step != 2)
        return;
    if (ok) {
        log(QStringLiteral("Session open reguest finish"));
        // Kept until the next suitable tick, when onNext hands it on with complite.
        m_sessionToken = token;
        m_answerReady = true;
    } else {
        log(QStringLiteral("Session open reguest finish with error: ") + error);
        m_progress->stopAndHide();
        onProgressTimeout();
    }
}
