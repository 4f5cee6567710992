/*
 * Supplies the default behaviour that payment plug-ins inherit: taking cash from the acceptors,
 * wording fees and limits, and saving and printing receipts. Collaborators arrive through init()
 * and the setters as plain pointers, and most uses check them for null. For cash,
 * initAcceptedNominals() fills the nominal lists that enableMoneyReceivers() hands to the devices;
 * a stacked report then passes through onStackedReport(), which decides whose it is, to the
 * virtual onMoneyReceiversStacked(). For receipts, a template is loaded, filled from the sale and
 * settings, written to disk, and printReceipt() reads that file back for the printer. The step
 * methods are defaults that log and agree, for plug-ins to override.
 */
#include "paymentbase.h"

#include "abstractdevices.h"
#include "ipaymentregister.h"
#include "paymentbaseconstants.h"
#include "rejectionerrorstatistics.h"

#include <common/applicationpaths.h>
#include <common/icommisioncalculator.h>
#include <common/currencyutility.h>
#include <common/paymentdata.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/prndevice.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgttarvik.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextCodec>
#include <QVariant>

using namespace PaymentBaseConstants;

namespace {

// Indexed by the numeric value of PaymentStep, so the order here must match the enum: value 0
// gives the first name, 13 the last. A step added to the enum needs its name at the same position.
const char* const StepNames[] = {
    "PAYMENT_STEP_INIT",          "PAYMENT_STEP_PAYNOBILLQUESTION", "PAYMENT_STEP_OFFERT",
    "PAYMENT_STEP_ENTERDATA",     "PAYMENT_STEP_RANGECHECK",        "PAYMENT_STEP_CHECKING",
    "PAYMENT_STEP_CHECKERROR",    "PAYMENT_STEP_CHECKTIMEOUT",      "PAYMENT_STEP_POSTCHECK",
    "PAYMENT_STEP_PAY",           "PAYMENT_STEP_PAYCHECKING",       "PAYMENT_STEP_BILLOUTQUESTION",
    "PAYMENT_STEP_COMPLETE",      "PAYMENT_STEP_ADVERT",
};

// Stands between a caption and its value on receipt lines; fiscal registers and plain printers
// each have their own.
QString separator(bool fiscalRegister)
{
    return QString::fromLatin1(fiscalRegister ? FiscalSeparator : PlainSeparator);
}

// Used for log lines only. Six significant digits keep usual nominals short: 0.5 gives "0.5" and
// 100 gives "100", while 1000000 would turn into "1e+06".
QString nominalsText(const QList<double>& values)
{
    QStringList parts;
    for (double v : values)
        parts << QString::number(v, 'g', 6);
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Dealer texts may come in as UTF-8 bytes read one character per byte; only
// such text is turned back into the characters it encodes. Anything else
// (already proper Unicode, Cyrillic included, or plain Latin-1) stays as it is.
QString PaymentBase::redecoded(const QString& text)
{
    // Pure ASCII reads the same in UTF-8 and Latin-1, so without a character from 0x80 up there is
    // nothing to decode.
    bool highByte = false;
    for (const QChar c : text) {
        // A character above 0xFF cannot stand for a single byte, so the text is proper Unicode
        // already. This early return also guarantees that toLatin1() below loses nothing.
        if (c.unicode() > 0xFF)
            return text;
        if (c.unicode() >= 0x80)
            highByte = true;
    }
    if (!highByte)
        return text;
    // Each character becomes the byte of the same value. For example U+00D0 U+00B6 gives the bytes
    // D0 B6, which decode to the single Cyrillic letter U+0436.
    const QByteArray bytes = text.toLatin1();
    QTextCodec::ConverterState state;
    const QString decoded = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // Both counts matter: invalidChars catches malformed sequences, remainingChars a sequence cut
    // off at the end. A genuine Latin-1 text ending in U+00E9 has a lead byte with nothing after
    // it, so it is returned unchanged.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return text;
    return decoded;
}

// Fills every "%%key%%" of the template in one pass. Values are copied as
// they stand, so a value that itself holds "%%name%%" is never expanded;
// placeholders of the template without a value are dropped when their key is
// a plain name (unless keepUnknown), kept otherwise.
QString PaymentBase::fillTemplate(const QString& text, const QMap<QString, QString>& values, bool keepUnknown)
{
    // Static, so the expression is compiled once. The Unicode option lets \w match Cyrillic and
    // other letters too, and the star also accepts an empty key.
    static const QRegularExpression plainKey(
        QStringLiteral("^[\\w\\s._]*$"), QRegularExpression::UseUnicodePropertiesOption);
    const QString mark = QString::fromLatin1(PlaceholderMark);
    QString out;
    out.reserve(text.size());
    int pos = 0;
    while (pos < text.size()) {
        // pos is the first character not yet handled. Searching always goes on in the template and
        // never in out, which is what keeps inserted values from being expanded.
        const int open = text.indexOf(mark, pos);
        if (open < 0) {
            out += text.midRef(pos);
            break;
        }
        out += text.midRef(pos, open - pos);
        const int close = text.indexOf(mark, open + mark.size());
        // An opening mark without a closing one is ordinary text: the rest is copied, mark
        // included.
        if (close < 0) {
            out += text.midRef(open);
            break;
        }
        // For "Sum: %%amount%%" open is 5 and close is 13, so the key is the 6 characters from
        // position 7, "amount", and pos then moves to 15, the end of the text.
        const QString key = text.mid(open + mark.size(), close - open - mark.size());
        const auto it = values.constFind(key);
        if (it != values.constEnd()) {
            out += it.value();
            pos = close + mark.size();
        } else if (!keepUnknown && plainKey.match(key).hasMatch()) {
            // Skips the placeholder without writing anything, so a value nobody supplied leaves no
            // raw marks on the receipt.
            pos = close + mark.size();
        } else {
            // Not a placeholder: keep the mark's first character and look again
            // from the next one, so "%%%amount%%" still finds "%%amount%%".
            out += text.at(open);
            // Advancing by one character still guarantees progress, so the loop ends for any
            // input.
            pos = open + 1;
        }
    }
    return out;
}


// All collaborators start as null and are neither created nor owned here, except
// rejectionStatistics, which init() creates and this class deletes.
PaymentBase::PaymentBase(QObject* parent)
    : QObject(parent)
    , devices(nullptr)
    , db(nullptr)
    , forms(nullptr)
    , paymentData(nullptr)
    , currentStep(PAYMENT_STEP_INIT)
    , sessionVarManager(nullptr)
    , rejectionStatistics(nullptr)
    , paymentRegister(nullptr)
    , demoMode(false)
    , moneyReceiversEnabled(false)
{
    // The acceptors emit from their own threads: queued delivery needs these.
    qRegisterMetaType<VRejectionError::TypeError>("VRejectionError::TypeError");
    qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
    qRegisterMetaType<PaymentStep>("PaymentStep");
    qRegisterMetaType<QList<PaymentStep>>("QList<PaymentStep>");
    // init() turns this true once it is given forms.
    setProperty(BoundProperty, false);
}

// Saves the rejection counts gathered since the last init() before the object goes. The pointer is
// null if init() never ran.
PaymentBase::~PaymentBase()
{
    if (rejectionStatistics) {
        rejectionStatistics->save();
        rejectionStatistics->clear();
        delete rejectionStatistics;
    }
}

// Gives an empty string for a number outside the table, such as 14, so a bad step value can be
// logged without reading past the array.
QString PaymentBase::paymentStepToStr(PaymentStep step)
{
    const int index = static_cast<int>(step);
    if (index < 0 || index >= int(sizeof(StepNames) / sizeof(StepNames[0])))
        return QString();
    return QString::fromLatin1(StepNames[index]);
}

// ---- logging, preparation and steps

void PaymentBase::log(const QString& text) const
{
    // The schema name comes from a virtual call, so each plug-in's lines carry its own name. Being
    // const, this can be called from const methods such as saveReceipt(); the signal is declared
    // const for the same reason.
    emit logMessage(QStringLiteral("Payment plugin [") + paymentSchemaName() + QStringLiteral("]"), text);
}

// Empty in the base. A plug-in's override names it in the log and also adds a receipt template of
// its own to the search in loadCheckTemplateDefault().
QString PaymentBase::paymentSchemaName() const
{
    return QString();
}

// May be called again: the statistics of the earlier binding are saved and replaced, so counts are
// not lost and the old object does not leak. The database, forms and devices are only pointed to
// and must outlive their use here.
void PaymentBase::init(QObject* database, AbstractForms* formsObject, AbstractDevices* deviceSet, bool demo)
{
    log(QStringLiteral("Init plugin"));
    db = database;
    forms = formsObject;
    devices = deviceSet;
    demoMode = demo;
    if (rejectionStatistics) {
        rejectionStatistics->save();
        delete rejectionStatistics;
    }
    rejectionStatistics = new RejectionErrorStatistics(db, nullptr);
    // Tied to forms because refusedUnbound() tests the same pointer; the property and that check
    // therefore agree after init(), even when it is called with null forms.
    setProperty(BoundProperty, forms != nullptr);
}

// Meant as an early exit at the top of a plug-in method: a true result means the call has been
// logged and should do nothing more.
bool PaymentBase::refusedUnbound(const char* call) const
{
    if (forms)
        return false;
    log(QStringLiteral("%1 refused: no kiosk has bound the plug-in (init has not been called)")
            .arg(QLatin1String(call)));
    return true;
}

// Keeps the pointer, not a copy, so later changes to the data are seen here and the caller must
// keep it alive. Null is allowed: the readers in this class fall back to defaults.
void PaymentBase::setPaymentData(PaymentData* data)
{
    log(QStringLiteral("Set payment data"));
    paymentData = data;
}

// Keeps its own copy, so later changes by the caller need another call. The currency in it chooses
// the accepted nominals, so set it before initAcceptedNominals().
void PaymentBase::setPaymentSettings(PaymentSettings settings)
{
    log(QStringLiteral("Set payment settings"));
    paymentSettings = settings;
}

void PaymentBase::setSessionVarManager(SessionVarManager* manager)
{
    sessionVarManager = manager;
}

void PaymentBase::setRangesCache(QList<ProviderRange> ranges)
{
    log(QStringLiteral("Set ranges cache"));
    rangesCache = ranges;
}

// The register is not owned. With null, stacked money is not journalled, receipts use a default
// Sale and updateTarvikButtons() does nothing.
void PaymentBase::setPaymentRegister(IPaymentRegister* reg)
{
    log(QStringLiteral("Set payment register"));
    paymentRegister = reg;
}

void PaymentBase::prepareToStart()
{
    log(QStringLiteral("Prepare to start"));
}

// The three lists name the steps a plug-in takes over; the base takes none.
QList<PaymentStep> PaymentBase::overlappedPreSteps()
{
    return QList<PaymentStep>();
}

QList<PaymentStep> PaymentBase::overlappedSteps()
{
    return QList<PaymentStep>();
}

QList<PaymentStep> PaymentBase::overlappedPostSteps()
{
    return QList<PaymentStep>();
}

// This and the two step methods below only log and return true. They emit none of the step
// signals, so an override that finishes or cancels a step has to emit them itself.
bool PaymentBase::goToPreStep(PaymentStep step, bool forward)
{
    Q_UNUSED(forward);
    log(QStringLiteral("Go to pre payment step ") + paymentStepToStr(step));
    return true;
}

bool PaymentBase::goToStep(PaymentStep step, bool forward)
{
    Q_UNUSED(forward);
    log(QStringLiteral("Go to payment step ") + paymentStepToStr(step));
    return true;
}

bool PaymentBase::goToPostStep(PaymentStep step, bool forward)
{
    Q_UNUSED(forward);
    log(QStringLiteral("Go to post payment step ") + paymentStepToStr(step));
    return true;
}

bool PaymentBase::timeout()
{
    log(QStringLiteral("Timeout. Do nothing."));
    return true;
}

// Hands the code back unchanged; a plug-in overrides this to interpret or rewrite it.
QString PaymentBase::processBarCode(QString code)
{
    return code;
}

void PaymentBase::setValueForCurrentFieldForm(QString value)
{
    Q_UNUSED(value);
}

// Can run without forms, in which case only the event processing and the timer request remain.
void PaymentBase::showForm(QWidget* widget, int timeoutMs, bool processEvents)
{
    if (forms)
        forms->setAndShowCentralWidget(widget);
    // Runs pending events, such as the repaint of the new form, before returning. Queued slots of
    // this object, a stacked report among them, may run inside this call too, so callers should
    // have their state settled first.
    if (processEvents)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Zero or a negative value leaves the running timer as it is.
    if (timeoutMs > 0)
        emit resetDeadTimer(timeoutMs);
}

// ---- money receivers

void PaymentBase::initAcceptedNominals()
{
    log(QStringLiteral("Init accepted nominals..."));
    QList<double> providerNotes;
    // The database comes as a plain QObject and is asked for the payment interface at run time. If
    // it is missing, the provider's list stays empty and the nominals are worked out from the
    // setting and currency alone.
    if (AbstractDbPay* dbPay = db ? qobject_cast<AbstractDbPay*>(db) : nullptr) {
        const QString providerId = paymentData ? paymentData->provider.id : QString();
        providerNotes = dbPay->getProviderNotes(providerId).notes;
    }
    const QString nominalsSetting =
        Settings::instance()->getValue<Setting::general>(Setting::general::acceptedNominals).toString();
    // The utility appends: start from empty lists, so a second call does not repeat nominals.
    acceptedNotes.clear();
    acceptedCoins.clear();
    CurrencyUtility::acceptedNominals(providerNotes, nominalsSetting, paymentSettings.currencyId, acceptedNotes,
                                      acceptedCoins);
    log(QStringLiteral("Accepted notes: '%1'").arg(nominalsText(acceptedNotes)));
    log(QStringLiteral("Accepted coins: '%1'").arg(nominalsText(acceptedCoins)));
}

// Uses the lists as initAcceptedNominals() left them, so that must run first. A missing validator
// or coin acceptor is skipped, and the rest still works.
void PaymentBase::enableMoneyReceivers()
{
    log(QStringLiteral("Enable money receivers"));
    AbstractBillValidator* validator = devices ? devices->billValidator : nullptr;
    AbstractCoinAcceptor* coins = devices ? devices->coinAcceptor : nullptr;
    if (validator) {
        // The nominals go to the device before it is switched on, so it does not start taking
        // money under an older list.
        validator->enableNominal(acceptedNotes);
        validator->billEnable();
    }
    if (coins) {
        coins->enableNominal(acceptedCoins);
        coins->coinEnable();
    }
    moneyReceiversEnabled = true;

    // Unique connections: enabling twice must not credit a note twice.
    const auto type = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);
    // Done once in the object's life, since the stacked connections outlive
    // disableMoneyReceivers(). The queued lambda runs only when control is back in the event loop;
    // until then takesStacked() answers false.
    if (!m_stackedConnected) {
        m_stackedConnected = true;
        QMetaObject::invokeMethod(this, [this] { m_stackedTaken = true; }, Qt::QueuedConnection);
    }
    // The device interfaces are not QObjects themselves, so asQObject() gives the object that
    // carries the signals, and they are connected by name. The signatures must match the device's
    // exactly: a mismatch shows up only as a run-time warning. Coin acceptors are connected for
    // stacked alone.
    if (QObject* coinObject = coins ? coins->asQObject() : nullptr) {
        connect(coinObject, SIGNAL(stacked(int, BanknoteCountList)), this,
                SLOT(onStackedReport(int, BanknoteCountList)), type);
    }
    if (QObject* validatorObject = validator ? validator->asQObject() : nullptr) {
        connect(validatorObject, SIGNAL(stacked(int, BanknoteCountList)), this,
                SLOT(onStackedReport(int, BanknoteCountList)), type);
        // Escrow and reject go straight to virtual slots, so an override in a plug-in receives
        // them. Unlike stacked, these connections are removed on disabling and made again by the
        // next enabling.
        connect(validatorObject, SIGNAL(billEscrow(double)), this, SLOT(onMoneyReceiversEscrow(double)), type);
        connect(validatorObject, SIGNAL(billReject(VRejectionError::TypeError)), this,
                SLOT(onMoneyReceiversReject(VRejectionError::TypeError)), type);
    }
}

namespace {

// Removes every connection of the device to the plug-in but "stacked": a note
// the device finishes stacking after the plug-in disabled it is still money
// the customer inserted and must reach the plug-in (once, the connection being
// unique).
void disconnectAllButStacked(QObject* device, QObject* receiver)
{
    // Walks the signals of the device's real class, inherited ones included, so a signal a
    // particular device adds is covered without being listed here.
    const QMetaObject* meta = device->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || method.name() == "stacked")
            continue;
        // The empty QMetaMethod is a wildcard: it removes this signal's connections to whichever
        // slot of the receiver they lead to.
        QObject::disconnect(device, method, receiver, QMetaMethod());
    }
}

} // namespace

// Safe to repeat: signals already disconnected are simply not found again. The stacked connections
// stay, so onStackedReport() can still be called after this returns.
void PaymentBase::disableMoneyReceivers()
{
    log(QStringLiteral("Disable money receivers"));
    AbstractBillValidator* validator = devices ? devices->billValidator : nullptr;
    AbstractCoinAcceptor* coins = devices ? devices->coinAcceptor : nullptr;
    if (validator) {
        validator->billDisable();
        if (QObject* validatorObject = validator->asQObject())
            disconnectAllButStacked(validatorObject, this);
    }
    if (coins) {
        coins->coinDisable();
        if (QObject* coinObject = coins->asQObject())
            disconnectAllButStacked(coinObject, this);
    }
    moneyReceiversEnabled = false;
}

void PaymentBase::testDemoModeAndStack10()
{
    // A real device that takes notes rules out the simulated one, even in demo mode; no device set
    // at all counts as having none.
    if (!demoMode || (devices && devices->takesNotes()))
        return;
    log(QStringLiteral("Setup demo mode: add 10 ..."));
    testBill();
}

// Calls the stacked handler directly, past onStackedReport(), so the simulated note is not
// journalled by the register and uses up no promise made by takesStacked().
void PaymentBase::testBill()
{
    log(QStringLiteral("Test bill activate"));
    const BanknoteCountList notes(Banknote::Note, TestBillNominal, paymentSettings.currencyId, 1);
    onMoneyReceiversStacked(TestBillCassette, notes);
}

// The base only logs; crediting the money is left to the plug-in's override. It is reached only
// for reports that onStackedReport() accepted, and from testBill().
void PaymentBase::onMoneyReceiversStacked(int toCassetteId, const BanknoteCountList& banknotes)
{
    log(QStringLiteral("Stack signal received. Cassette %1, Nominal: %2")
            .arg(QString::number(toCassetteId), banknotes.toText()));
}

// Never undone within this class. Without a kiosk core, stacked reports are declined from here on;
// with one, those already promised are still taken.
void PaymentBase::setReleased()
{
    log(QStringLiteral("Payment plugin released"));
    m_released = true;
}

// Not a plain query: every true answer adds a promise that one report must use up, so call it
// exactly once per report. The first call also switches onStackedReport() for good from the
// release flag to counting promises.
bool PaymentBase::takesStacked()
{
    m_coreAsks = true;
    if (m_released || !m_stackedTaken)
        return false;
    ++m_stackedPromised;
    return true;
}

// Example with a core asking: two true answers make the count 2. After setReleased() the next
// question gets false, yet the two promised reports are still handled, bringing the count to 0,
// and a third is left to the kiosk.
void PaymentBase::onStackedReport(int toCassetteId, const BanknoteCountList& banknotes)
{
    // With the kiosk core in front, only the reports it left to the plug-in;
    // without one (a plug-in on its own), every report until the release.
    const bool mine = m_coreAsks ? m_stackedPromised > 0 : !m_released;
    if (!mine) {
        log(QStringLiteral("Stack signal received. Cassette %1, Nominal: %2: left to the kiosk")
                .arg(QString::number(toCassetteId), banknotes.toText()));
        return;
    }
    // Taken off before the handler runs, so a handler that spins the event loop cannot have the
    // same promise used for a second report.
    if (m_coreAsks)
        --m_stackedPromised;
    // The journal comes first so that a record of the money exists even if the plug-in's handler
    // does not get to finish.
    if (paymentRegister)
        paymentRegister->recordStacked(toCassetteId, banknotes);
    onMoneyReceiversStacked(toCassetteId, banknotes);
}

void PaymentBase::onMoneyReceiversEscrow(double nominal)
{
    log(QStringLiteral("EscRow signal received. Nominal: %1").arg(nominal, 0, 'g', QLocale::FloatingPointShortest));
}

void PaymentBase::onMoneyReceiversReject(VRejectionError::TypeError error)
{
    log(QStringLiteral("Reject signal received '%1'").arg(VRejectionError::errorName(error)));
    // Null until init() has run; a rejection before that is only logged.
    if (rejectionStatistics)
        rejectionStatistics->addError(error);
}

// ---- texts

QString PaymentBase::currency(double amount, int precision) const
{
    return CurrencyUtility::getCurrencyString(amount, precision, paymentSettings.currencyId, false);
}

// The text is HTML, as the line break shows. With 2.5 percent, a minimum of 10 and no fixed part
// it reads "Fee of 2.5%. Minimum " followed by the formatted 10; a minimum or fixed part of zero
// is left out.
QString PaymentBase::commissionTextDefault(const Commission& commission, int currencyId)
{
    if (commission.isEmpty())
        return tr("No fee!");
    QString text = tr("Fee of ") + QString::number(commission.percent, 'g', 6) + QStringLiteral("%.");
    if (commission.min > 0)
        text += QStringLiteral(" ") + tr("Minimum ")
                + CurrencyUtility::getCurrencyString(commission.min, 2, currencyId, false);
    if (commission.fix > 0)
        text += QStringLiteral("<br>") + tr("Fix ")
                + CurrencyUtility::getCurrencyString(commission.fix, 2, currencyId, false);
    return text;
}

QString PaymentBase::commissionText() const
{
    return commissionTextDefault(paymentData ? paymentData->commission : Commission(), paymentSettings.currencyId);
}

// Shows the least the customer has to insert, not the provider's bare minimum: with a minimum of
// 100 and a fee of 5 on it, the text says 105. The line is omitted when the total is zero.
QString PaymentBase::tarvikText() const
{
    const double minimum = paymentData ? paymentData->provider.minAmount : 0;
    double commissionOnMinimum = 0;
    if (paymentData && paymentData->calculator)
        commissionOnMinimum = UpperCommissionCalculator(*paymentData->calculator).commission(minimum);
    QString text = commissionText();
    if (minimum + commissionOnMinimum > 0)
        text += QStringLiteral("<br>") + tr("Min amount ") + QStringLiteral("<b>")
                + currency(minimum + commissionOnMinimum, 2) + QStringLiteral("</b>");
    return text;
}

// The first flag given to the widget is true only while no payment money is in; the second tells
// whether the customer may go on.
void PaymentBase::updateTarvikButtons(AbstractWgtTarvik* widget, bool checkMinAmount, bool checkCommission)
{
    if (!widget || !paymentRegister)
        return;
    const double a = paymentRegister->paymentMoney();
    const double b = paymentRegister->freeMoney();
    bool next = false;
    if (a > 0) {
        const double sum = a + b;
        // The checks look at what remains for the provider after the fee. With 50 paid, 20 free
        // and a calculator that leaves 66 of the 70, a minimum of 70 refuses and one of 60 allows.
        // Without a calculator the whole sum counts.
        const double toPay = paymentData && paymentData->calculator ? paymentData->calculator->amountToPay(sum) : sum;
        if (checkMinAmount)
            next = toPay >= (paymentData ? paymentData->provider.minAmount : 0);
        else if (checkCommission)
            next = toPay > 0;
        else
            next = sum > 0;
    } else {
        // With nothing paid in yet, free money alone is enough to go on, and neither check
        // applies.
        next = b > 0;
    }
    widget->setButtonsState(a == 0, next);
}

QString PaymentBase::fieldsCheckDefault(bool fiscalRegister, const FieldList& fields)
{
    const QString sep = separator(fiscalRegister);
    QString text;
    for (const Field& field : fields) {
        text += field.caption + sep;
        // A list field stores the key of the choice, so the receipt needs the matching display
        // text instead. A key that matches no choice leaves the value blank after its caption.
        if (field.type == QLatin1String(ListFieldType)) {
            for (const VarValue& choice : field.values) {
                if (choice.key == field.userValue)
                    text += choice.value;
            }
        } else {
            text += field.userValue;
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString PaymentBase::fieldsCheck(const FieldList& fields) const
{
    return fieldsCheckDefault(isFiscalPrinter(), fields);
}

QString PaymentBase::attributesCheckDefault(bool fiscalRegister, const PaymentAttributeList& attributes)
{
    const QString sep = separator(fiscalRegister);
    QString text;
    const PaymentAttributeList printed = attributes.filterByAction(PaymentAttribute::Print);
    for (const PaymentAttribute& attribute : printed) {
        // An attribute without a name prints as a bare value, with no separator in front.
        if (!attribute.name().isEmpty())
            text += attribute.name() + sep;
        text += attribute.value() + QStringLiteral("\r\n");
    }
    return text;
}

QString PaymentBase::attributesCheck(const PaymentAttributeList& attributes) const
{
    return attributesCheckDefault(isFiscalPrinter(), attributes);
}

// False when there is no device set or no printer, so the text helpers then use the plain
// separator and template.
bool PaymentBase::isFiscalPrinter() const
{
    return devices && devices->printer && devices->printer->isKKM();
}

// ---- receipts

QString PaymentBase::loadCheckTemplateDefault(bool fiscalRegister, const QString& providerId,
                                              const QString& schemaName)
{
    // The first arg() fills the lowest-numbered place marker with the fiscal suffix and leaves the
    // other for the candidates below. The call binds to the pattern alone, before the path is put
    // in front.
    const QString pattern = ApplicationPaths::getInstance()->templatesPath()
                            + QString::fromLatin1(TemplatePattern)
                                  .arg(fiscalRegister ? QString::fromLatin1(FiscalTemplateSuffix) : QString());
    // From the most specific to the most general. Provider "42" with schema "abc" tries the names
    // made with "42_", then "abc_", then with no prefix.
    QStringList candidates;
    candidates << pattern.arg(providerId.trimmed() + QStringLiteral("_"));
    if (!schemaName.isEmpty())
        candidates << pattern.arg(schemaName + QStringLiteral("_"));
    candidates << pattern.arg(QString());

    for (const QString& name : qAsConst(candidates)) {
        // The first file that exists decides. If it cannot be opened the result is empty, with no
        // fall back to a more general template.
        if (!QFileInfo::exists(name))
            continue;
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }
    return QString();
}

QString PaymentBase::loadCheckTemplate() const
{
    const QString providerId = paymentData ? paymentData->provider.id : QString();
    return loadCheckTemplateDefault(isFiscalPrinter(), providerId, paymentSchemaName());
}

QString PaymentBase::writeCheckToFile(const Sale& sale, const QString& text, QString* errorText)
{
    const QString folder = ApplicationPaths::getInstance()->checksPath() + QString::fromLatin1(ChecksSubFolder)
                           + QDate::currentDate().toString(QString::fromLatin1(MonthFolderFormat))
                           + QStringLiteral("/");
    // Colons of the time become dashes because Windows does not allow them in file names. The
    // transaction number keeps receipts of the same second apart.
    const QString fileName =
        QString::fromLatin1(CheckFileName)
            .arg(sale.dateTimeStr(true, QString()).replace(QLatin1Char(':'), QLatin1Char('-')),
                 QString::number(sale.transactionId()));
    const QString path = folder + fileName;

    QString error;
    // mkpath() also succeeds when the folder is already there, so only the first receipt of a
    // month really creates it.
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create folder '%1'").arg(folder);
    } else {
        // Unbuffered: a buffered write that fails only at the close would let
        // commit put an empty or cut file in place (a full disk).
        QSaveFile file(path);
        const QByteArray data = text.toUtf8();
        // The written count is compared with the UTF-8 bytes, which can outnumber the characters.
        // QSaveFile writes to a temporary file, and only commit() puts it under the real name, so
        // a failure on the way leaves no partial receipt at path.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(data) != data.size()
            || !file.commit())
            error = QStringLiteral("cannot write '%1': %2").arg(path, file.errorString());
    }
    if (!error.isEmpty()) {
        qWarning("writeCheckToFile: %s", qPrintable(error));
        if (errorText)
            *errorText = error;
        return QString();
    }
    return path;
}

// Returns the path of the written receipt, or an empty string after logging why there is none.
// Nothing is printed here.
QString PaymentBase::saveReceipt(const Sale& sale, const QMap<QString, QString>& values) const
{
    log(QStringLiteral("Saving bill with custom template..."));
    const QString receiptTemplate = loadCheckTemplate();
    if (receiptTemplate.isEmpty()) {
        log(QStringLiteral("Error save receipt for payment id %1: template is empty")
                .arg(QString::number(sale.transactionId())));
        return QString();
    }

    QString fieldsText;
    QString attributesText;
    // A caller that supplies the whole field list replaces the composed one further down, so
    // composing is skipped. Otherwise each half may come from the caller or be built here, from
    // the sale's fields and the payment's attributes.
    if (!values.contains(QLatin1String(KeyFieldList))) {
        const auto fields = values.constFind(QLatin1String(KeyPayFields));
        fieldsText = fields != values.constEnd() ? fields.value() : fieldsCheck(sale.provider().fields);
        const auto attributes = values.constFind(QLatin1String(KeyPayAttributes));
        attributesText = attributes != values.constEnd()
                             ? attributes.value()
                             : attributesCheck(paymentData ? paymentData->attributes : PaymentAttributeList());
    }

    const bool fiscal = isFiscalPrinter();
    QString restText;
    if (sale.remains() > 0)
        restText = QStringLiteral("\r\n") + tr("The rest of means") + separator(fiscal) + currency(sale.remains(), 2);

    QMap<QString, QString> filled;
    filled.insert(QStringLiteral("providerName"), sale.provider().name);
    // The amount shown is everything paid in: a sale of 95 with 5 remaining prints 100, and the 5
    // is named again in the rest text.
    filled.insert(QStringLiteral("amount"), currency(sale.amount() + sale.remains(), 2));
    filled.insert(QStringLiteral("commission"), currency(sale.commission(), 2));
    filled.insert(QLatin1String(KeyFieldList), fieldsText + attributesText);
    filled.insert(QLatin1String(KeyToPay), currency(sale.toPay(), 2));
    filled.insert(QStringLiteral("pointID"), paymentSettings.pointId);
    filled.insert(QStringLiteral("userID"), paymentSettings.userId);
    filled.insert(QStringLiteral("transactionID"), QString::number(sale.transactionId()));
    filled.insert(QStringLiteral("sessionID"), QString::number(sale.sessionId()));
    filled.insert(QStringLiteral("dateTime"), sale.dateTimeStr(true, QString()));
    // The dealer texts go through redecoded(), since they may be stored as raw UTF-8 bytes.
    filled.insert(QStringLiteral("paySystem"), redecoded(paymentSettings.paySystem));
    filled.insert(QStringLiteral("person"), redecoded(paymentSettings.person));
    filled.insert(QStringLiteral("INN"), redecoded(paymentSettings.inn));
    filled.insert(QStringLiteral("tpin"), redecoded(paymentSettings.tpin));
    filled.insert(QStringLiteral("officeAddress"), redecoded(paymentSettings.officeAddress));
    filled.insert(QStringLiteral("address"), redecoded(paymentSettings.address));
    filled.insert(QStringLiteral("phone"), redecoded(paymentSettings.phone));

    // Caller values win over computed ones; the two text keys only feed "fieldList".
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key() == QLatin1String(KeyPayFields) || it.key() == QLatin1String(KeyPayAttributes))
            continue;
        filled.insert(it.key(), it.value());
    }
    // Added after the caller's values are merged, so the rest line also follows a to-pay text the
    // caller supplied.
    filled[QLatin1String(KeyToPay)] += restText;

    const QString receipt = fillTemplate(receiptTemplate, filled);
    QString error;
    const QString path = writeCheckToFile(sale, receipt, &error);
    if (path.isEmpty()) {
        log(QStringLiteral("Error save receipt for payment id %1: %2")
                .arg(QString::number(sale.transactionId()), error));
        return QString();
    }
    log(QStringLiteral("Receipt saved to ") + path);
    return path;
}

// Without a register a default Sale is used, so the receipt is filled from its default values.
QString PaymentBase::saveReceipt() const
{
    return saveReceipt(paymentRegister ? paymentRegister->lastSale() : Sale(), QMap<QString, QString>());
}

// The printer must not be null; printReceipt() checks that before calling.
bool PaymentBase::printPlainReceipt(PrnDevice* printer, const QString& text, QString* fault)
{
    printer->printString(text);
    for (int i = 0; i < PaperFeedLines; ++i)
        printer->feed();
    printer->cut();
    printer->dispense();
    // Asked last, after the cut and the presenter, so that paper running out anywhere along the
    // way is noticed.
    const PrnDevice::Readiness readiness = printer->readiness();
    if (readiness.ready())
        return true;
    if (fault)
        *fault = QStringLiteral("Error printing check: receipt not finished, printer ") + printer->readinessText(readiness);
    return false;
}

// Saves the last sale's receipt first, then prints from the file just written. If saving failed
// the path is empty, and the overload below logs that it cannot be opened.
void PaymentBase::printReceipt(bool fiscal)
{
    const Sale sale = paymentRegister ? paymentRegister->lastSale() : Sale();
    const QString path = saveReceipt();
    printReceipt(path, fiscal, sale.provider().name, sale.amount());
}

void PaymentBase::printReceipt(QString fileName, bool fiscal, QString providerName, double amount)
{
    log(QStringLiteral("Printing bill..."));
    QString text;
    QFile file(fileName);
    // Text mode turns the "\r\n" line ends written by the text helpers into "\n" before the text
    // goes to the printer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        log(QStringLiteral("Error printing check: error open file '%1': %2").arg(fileName, file.errorString()));
    } else {
        text = QString::fromUtf8(file.readAll());
        if (text.isEmpty())
            log(QStringLiteral("Error printing check: file '%1' is empty").arg(fileName));
    }

    log(QStringLiteral("Sending bill to printer..."));
    // Providers listed here get a plain receipt even on a fiscal register. Ids are compared whole
    // and case-sensitively, so "12" does not match "123", and a space around an id in the setting
    // would keep it from matching.
    const QStringList plainProviders =
        Settings::instance()->getValue<Setting::kkm>(Setting::kkm::plainReceiptProviders).toString().split(
            QLatin1Char(';'));
    const Sale sale = paymentRegister ? paymentRegister->lastSale() : Sale();
    PrnDevice* printer = devices ? devices->printer : nullptr;
    if (!printer) {
        log(QStringLiteral("Error printing check: no printer"));
        return;
    }

    bool printed = false;
    QString fault;
    // A fiscal sale needs all three: a fiscal printer, a caller asking for one and a provider not
    // on the plain list. Otherwise the text is printed with no sale registered.
    if (printer->isKKM() && fiscal && !plainProviders.contains(sale.provider().id, Qt::CaseSensitive)) {
        // A bare number without currency or padding: 12.5 becomes "12.5". The same string goes to
        // the sale and to the closing, so the two totals agree.
        const QString sum = QVariant(amount).toString();
        // The bill must be open before text and sale are sent, and closing it with the sum
        // completes it.
        printer->openBill();
        printer->printString(text);
        printer->sell(providerName, sum);
        printer->closeBill(sum);
        printed = true;
    } else if (!text.isEmpty()) {
        log(QStringLiteral("Ignore sell"));
        printed = printPlainReceipt(printer, text, &fault);
    }

    if (!printed) {
        // The customer waits for a receipt: an empty or cut one is a failure, not a print.
        log(fault.isEmpty() ? QStringLiteral("Error printing check: nothing was printed") : fault);
        return;
    }
    // Reached only after a print counted as done, so the event log holds no entry for a failed
    // receipt. A database without the hardware interface just skips the event.
    if (AbstractDbHW* dbHw = db ? qobject_cast<AbstractDbHW*>(db) : nullptr)
        dbHw->addEvent(EventBillPrinted, QString::fromLatin1(EventBillPrintedText), esInterface);
    log(QStringLiteral("Print complete."));
}
