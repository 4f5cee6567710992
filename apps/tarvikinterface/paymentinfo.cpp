/*
 * Leads a customer through three number entries to a page with the payment's state. m_step says
 * where the dialogue stands: onFormNext() and onFormBack() read it and call showStep(), which
 * fills the one entry page for steps 0 to 2 and the result page for step 3. What is typed arrives
 * through fieldChanged() and is kept in three strings, so going back shows it again. resultPage()
 * turns them into HTML.
 */
#include "paymentinfo.h"

#include <common/paymentstate.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>

namespace {

const int StepPoint = 0;
const int StepUser = 1;
const int StepId = 2;
const int StepResult = 3;
// The result page is not counted: the entry pages are numbered step + 1 out of 3.
const int StepCount = 3;
const int EntryMaxLength = 20;
const int KeyboardWideZero = 2;
const int NavigationTimeoutMs = 60000;
// Shown for another terminal's numbers, without asking the store.
const int ForeignTerminalState = 13;

const char* const RowTemplate =
    "<tr><td width=\"40%\">%1: </td><td width=\"1%\"></td><td width=\"60%\">%2</td></tr>";
const char* const PageHead =
    "<html><head><style type=\"text/css\"> th, td { font-family: Arial; font-weight: normal; font-size: 28px;} "
    "</style></head><body style=\"-moz-user-select: none; -khtml-user-select: none; user-select: none; "
    "-webkit-user-select: none;\" ondragstart=\"return false\"><center><table width=\"80%\" align=\"center\">";
const char* const PageTail = "</table></center></body></html>";

QString shownValue(const QString& value)
{
    // A lone "0" is shown as an empty entry; "10" stays as it is.
    return value == QLatin1String("0") ? QString() : value;
}

QString row(const QString& label, const QString& value)
{
    // Both texts go into one arg() call, so a %1 inside a typed value is not filled in a second
    // time.
    return QString::fromLatin1(RowTemplate).arg(label, value);
}

} // namespace

PaymentInfo::PaymentInfo(AbstractForms* forms, QObject* db, QObject* parent)
    : QObject(parent)
    , m_forms(forms)
    , m_db(db)
    , m_number(forms ? forms->createWgtPaymentNumber() : nullptr)
    , m_result(forms ? forms->createWgtPostCheck() : nullptr)
    , m_step(StepPoint)
{
    // Without forms, or with a skin that makes no such page, the pointers are null and the steps
    // show nothing.
    if (m_number) {
        m_number->setKeyboardType(KeyboardWideZero);
        updateAdminNumbers();
        connect(m_number, &AbstractWgtPaymentText::backClicked, this, &PaymentInfo::onFormBack);
        connect(m_number, &AbstractWgtPaymentText::nextClicked, this, &PaymentInfo::onFormNext);
        connect(m_number, &AbstractWgtPaymentNumber::needGoToAdmin, this, &PaymentInfo::gotoAdminForm);
        connect(m_number, &AbstractWgtPaymentText::paymentFieldChanged, this, &PaymentInfo::fieldChanged);
        connect(m_number, &AbstractWgtPaymentText::resetFormTimeout, this, &PaymentInfo::resetFormTimeout);
    }
    if (m_result) {
        connect(m_result, &AbstractWgtPostCheck::backClicked, this, &PaymentInfo::onFormBack);
        connect(m_result, &AbstractWgtPostCheck::nextClicked, this, &PaymentInfo::onFormNext);
    }
}

PaymentInfo::~PaymentInfo()
{
    // A page may be gone already, hence the null test; a living one is taken out of the forms
    // before it is deleted.
    for (QWidget* w : {static_cast<QWidget*>(m_number.data()), static_cast<QWidget*>(m_result.data())}) {
        if (!w)
            continue;
        if (m_forms)
            m_forms->removeWidget(w);
        delete w;
    }
}

void PaymentInfo::start()
{
    clearEntries();
    showStep(StepPoint);
}

void PaymentInfo::retranslate()
{
    if (m_number)
        m_number->updateTranslation();
    if (m_result)
        m_result->updateTranslation();
}

void PaymentInfo::updateAdminNumbers()
{
    // The cast gives null for a missing database or one without this interface; the page then
    // keeps the numbers it has.
    AbstractDbEnc* enc = qobject_cast<AbstractDbEnc*>(m_db);
    if (m_number && enc)
        m_number->setAdminNumber(enc->getCollectorPhoneList());
}

void PaymentInfo::clearEntries()
{
    m_point.clear();
    m_user.clear();
    m_id.clear();
}

void PaymentInfo::fieldChanged(Field field)
{
    // The names are those showStep() gives the field; another name is ignored.
    if (field.name == QLatin1String("point"))
        m_point = field.userValue;
    else if (field.name == QLatin1String("user"))
        m_user = field.userValue;
    else if (field.name == QLatin1String("id"))
        m_id = field.userValue;
}

void PaymentInfo::onFormNext()
{
    emit resetFormTimeout(NavigationTimeoutMs);
    switch (m_step) {
    case StepPoint: showStep(StepUser); break;
    case StepUser: showStep(StepId); break;
    case StepId: showStep(StepResult); break;
    case StepResult:
        // Finish wipes the entries, so the next customer does not see them.
        clearEntries();
        emit gotoMain();
        break;
    default: break;
    }
}

void PaymentInfo::onFormBack()
{
    emit resetFormTimeout(NavigationTimeoutMs);
    switch (m_step) {
    case StepPoint:
        clearEntries();
        emit gotoMain();
        break;
    case StepUser: showStep(StepPoint); break;
    case StepId: showStep(StepUser); break;
    case StepResult:
        // Back on the result page means a new lookup, hence the emptied entries.
        clearEntries();
        showStep(StepPoint);
        break;
    default: break;
    }
}

void PaymentInfo::showStep(int step)
{
    // Steps outside 0 to 3 leave the page as it is.
    if (step < StepPoint || step > StepResult)
        return;
    // Set before the pages are tested, so step() moves on even where a page is missing.
    m_step = step;
    if (step == StepResult) {
        if (!m_result)
            return;
        m_result->setCustomData(tr("Payment info"), QString(), resultPage());
        m_result->setButtonProperty(tr("New payment info"), true, tr("Finish"), true, QString(), false);
        if (m_forms)
            m_forms->setAndShowCentralWidget(m_result.data());
        return;
    }
    if (!m_number)
        return;
    Field field;
    field.type = QStringLiteral("text");
    field.required = true;
    field.minLength = 1;
    field.maxLength = EntryMaxLength;
    field.number = true;
    QString heading;
    if (step == StepPoint) {
        field.name = QStringLiteral("point");
        field.caption = tr("Point ID");
        field.userValue = shownValue(m_point);
        heading = tr("Terminal number (<b><span style=\"color:blue;\">XXXX</span></b>:xxxxx)");
    } else if (step == StepUser) {
        field.name = QStringLiteral("user");
        field.caption = tr("User ID");
        field.userValue = shownValue(m_user);
        heading = tr("Terminal number (xxxx:<b><span style=\"color:blue;\">XXXXX</span></b>)");
    } else {
        field.name = QStringLiteral("id");
        field.caption = tr("Transaction ID");
        field.userValue = shownValue(m_id);
    }
    m_number->setPaymentField(field, QString(), heading, step + 1, StepCount);
    if (m_forms)
        m_forms->setAndShowCentralWidget(m_number.data());
}

QString PaymentInfo::resultPage() const
{
    Settings* settings = Settings::instance();
    const QString point = settings->getValue<Setting::auth>(Setting::auth::pointId).toString();
    const QString user = settings->getValue<Setting::auth>(Setting::auth::userId).toString();
    int state = ForeignTerminalState;
    // Both numbers must equal this kiosk's settings as text, so "07" does not match "7".
    if (m_point == point && m_user == user) {
        bool ok = false;
        // An id that is no number, or too large for 64 bits, is looked up as 0.
        const qlonglong id = m_id.toLongLong(&ok, 10);
        AbstractDbPay* pay = qobject_cast<AbstractDbPay*>(m_db);
        state = pay ? pay->getPaymentState(ok ? id : 0) : PaymentState::Unknown;
    }
    QString rows;
    rows += row(tr("Terminal number"), m_point + QLatin1Char(':') + m_user);
    rows += row(tr("Transaction ID"), m_id);
    rows += row(tr("Status"), PaymentState::getStateTitle(state));
    rows += row(tr("Details"), PaymentState::getStateDescription(state));
    return QLatin1String(PageHead) + rows + QLatin1String(PageTail);
}
