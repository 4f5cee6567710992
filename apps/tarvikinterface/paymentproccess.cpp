/*
 * Drives one customer payment as a step machine: nextStep() and prevStep() choose the step,
 * goToNextStep() and goToPrevStep() show its screen or hand it to the payment plug-in. Forms,
 * plug-in and cash devices report back into these methods by signals. Money goes through
 * bvEscrow(), bvStacked() and takeStacked() into the payment register, and pay() completes it.
 * Register calls may process events, so handlers that change step or money pass through defer(),
 * which queues them until the register is free. setProvider() has to run before the first step,
 * since it fills paymentData.
 */
#include "paymentproccess.h"

#include "defaultpaymentregister.h"

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/paymentattribute.h>
#include <common/sessionvarmanager.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/abstractbarscanner.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/prndevice.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtadvertform.h>
#include <interface/abstractwgtchangeprovider.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentbuttons.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpaymenttext.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgttarvik.h>
#include <moduleloader/moduleloader.h>
#include <paymentbase/abstractdevices.h>
#include <paymentbase/ipaymentregister.h>
#include <paymentbase/paymentbaseconstants.h>
#include <paymentbase/rejectionerrorstatistics.h>
#include <translator/translator.h>
#include <utils/soundplayer.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

using namespace PaymentBaseConstants;

namespace {

const char* const Source = "Payment process";
const char* const QuestionSource = "Question form";
const char* const OffertSource = "PAYMENT_STEP_OFFERT";

// Limits in milliseconds handed to the register calls: one for open(), one for addBills() and a
// shared one for creating, completing and closing.
constexpr int OpenTimeoutMs = 5000;
constexpr int AddBillsTimeoutMs = 5000;
constexpr int WriteTimeoutMs = 1000;
// Times in milliseconds sent with needResetFormTimer as a step's screen goes up. The two checks
// get far longer than a plain screen, because they wait for the store's answer.
constexpr int ScreenTimeoutMs = 60000;
constexpr int QuestionTimeoutMs = 20000;
constexpr int ReceiptQuestionTimeoutMs = 30000;
constexpr int CashInTimeoutMs = 120000;
constexpr int CheckingTimeoutMs = 180000;
constexpr int PayCheckingTimeoutMs = 360000;
// Asked for by timeout() when it finds the register busy, so that the time-out can come again half
// a second later.
constexpr int BusyRetryMs = 500;
constexpr int ValidationPauseMs = 1000;

// Names out of the catalogue become file names: only plain ones.
bool isCatalogueName(const QString& name)
{
    // The plus sign refuses an empty name. Capitals fail too, so setProvider() lowers the name
    // first: "pay_2" passes, "../pay" and "pay.2" do not.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
    return plain.match(name).hasMatch();
}

// A sound or offer name is joined to its folder: no path parts.
bool isBareName(const QString& name)
{
    // Both kinds of slash are refused on any platform, and so is a name that starts with two dots.
    // "tarvik.mp3" passes; an empty name, "a/b" and "..x" do not.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String("..") && !name.startsWith(QLatin1String(".."));
}

// Field values are the customer's account data: logs show their tail only.
QString masked(const QString& value)
{
    // Up to four characters come out whole; of a longer value the last four stay, so "1234567890"
    // gives "******7890".
    if (value.size() <= 4)
        return value;
    return QString(value.size() - 4, QLatin1Char('*')) + value.right(4);
}

// Scheme names are trimmed before the comparison, so " default " in the provider's list still
// matches. The caller picks the case rule: the default scheme is sought without regard to case,
// the one in onCheckPaymentTimeout() exactly.
bool hasScheme(const Provider& provider, const QString& scheme, Qt::CaseSensitivity cs)
{
    for (const QString& s : provider.paySchemes) {
        if (s.trimmed().compare(scheme, cs) == 0)
            return true;
    }
    return false;
}

// Gives the shortest text that reads back as the same double, so 0.1 is logged as "0.1" and not as
// a long row of digits.
QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// Marks a register call of this process; the outermost one runs what was
// queued meanwhile when it ends.
class PaymentProccess::RegisterCall
{
public:
    // Create it in a block of its own around the register calls: the count goes up here and comes
    // down when the block is left, by whatever way. Calls may nest, and a count above zero makes
    // defer() queue.
    explicit RegisterCall(PaymentProccess* p) : m_p(p) { ++m_p->registerDepth; }
    ~RegisterCall()
    {
        // Only the fall to zero empties the queue, so an inner call does not run queued work in
        // the middle of an outer one. Code after the block must expect that a queued call has
        // changed the step.
        if (--m_p->registerDepth == 0)
            m_p->runDeferred();
    }

private:
    PaymentProccess* m_p;
};

// ---- object -----------------------------------------------------------------

PaymentProccess::PaymentProccess(QObject* database, AbstractDevices* deviceSet, AbstractForms* formsObject,
                                 QObject* parent)
    : AbstractPaymentProcess(parent)
    , devices(deviceSet)
    , db(database)
    , forms(formsObject)
    , fieldValidationPause(false)
    , preStepPending(false)
    , postStepPending(false)
    , plugin(nullptr)
    , rejectionStatistics(nullptr)
    , paymentRegister(nullptr)
    , remainView(nullptr)
    , soundPlayer(nullptr)
    , translator(nullptr)
    , sessionVars(nullptr)
    , fieldIndex(-1)
    , pausedFieldIndex(0)
    , currentStep(PAYMENT_STEP_INIT)
    , moneyReceiversEnabled(false)
    , pluginInUse(false)
    , pluginHandlesComplete(false)
    , stackedConnected(false)
    , stackedTaken(false)
    , released(false)
    , coreAsks(false)
    , stackedPromised(0)
    , registerDepth(0)
    , draining(false)
    , deletePending(false)
{
    // Types that travel through queued or string-based connections must be known to the
    // meta-object system under these names.
    qRegisterMetaType<VRejectionError::TypeError>("VRejectionError::TypeError");
    qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
    qRegisterMetaType<PaymentStep>("PaymentStep");
    reset();
    // Read once here, so a change of the setting reaches only process objects created later.
    fieldValidationPause =
        Settings::instance()->getValue<Setting::general>(Setting::general::fieldValidationPause).toInt() != 0;

    if (forms) {
        // The three entry pages are handled through their common base QWidget, so their signals
        // are connected by name. A page the skin lacks is left out.
        const QList<QWidget*> entries = {forms->wgtPaymentNumber, forms->wgtPaymentText, forms->wgtPaymentButtons};
        for (QWidget* w : entries) {
            if (!w)
                continue;
            connect(w, SIGNAL(paymentFieldChanged(Field)), this, SLOT(setCurrentField(Field)));
            connect(w, SIGNAL(backClicked()), this, SLOT(goToPrevStep()));
            connect(w, SIGNAL(nextClicked()), this, SLOT(goToNextStep()));
        }
        if (forms->wgtPostCheck) {
            connect(forms->wgtPostCheck, &AbstractWgtPostCheck::backClicked, this, &PaymentProccess::goToPrevStep);
            connect(forms->wgtPostCheck, &AbstractWgtPostCheck::nextClicked, this, &PaymentProccess::goToNextStep);
        }
        if (forms->wgtTarvik) {
            connect(forms->wgtTarvik, &AbstractWgtTarvik::backClicked, this, &PaymentProccess::goToPrevStep);
            // Next on the cash-in page leads to the check of the minimum amount first, not
            // straight to the next step.
            connect(forms->wgtTarvik, &AbstractWgtTarvik::nextClicked, this, &PaymentProccess::checkAmountAfterPay);
            connect(forms->wgtTarvik, &AbstractWgtTarvik::testBill, this, &PaymentProccess::testBill);
        }
        // The pages for changing the provider, for questions and for progress answer into the same
        // yes and no handlers, which tell by currentStep what was asked.
        if (forms->wgtChangeProvider) {
            connect(forms->wgtChangeProvider, &AbstractWgtChangeProvider::backClicked, this,
                    &PaymentProccess::questionNoClicked);
            connect(forms->wgtChangeProvider, &AbstractWgtChangeProvider::leaveClicked, this,
                    &PaymentProccess::questionYesClicked);
            connect(forms->wgtChangeProvider, &AbstractWgtChangeProvider::changeClicked, this,
                    &PaymentProccess::changeProviderClicked);
        }
        if (forms->wgtQuestion) {
            connect(forms->wgtQuestion, &AbstractWgtQuestion::noClicked, this, &PaymentProccess::questionNoClicked);
            connect(forms->wgtQuestion, &AbstractWgtQuestion::yesClicked, this, &PaymentProccess::questionYesClicked);
        }
        if (forms->wgtProgress) {
            connect(forms->wgtProgress, &AbstractWgtProgress::cancelClicked, this, &PaymentProccess::questionNoClicked);
            connect(forms->wgtProgress, &AbstractWgtProgress::timeChanged, this,
                    &PaymentProccess::onCheckPaymentChanged);
            connect(forms->wgtProgress, &AbstractWgtProgress::timeout, this, [this] { onCheckPaymentTimeout(); });
        }
        // Only skins whose advert screen ends by itself give it a finish().
        if (forms->wgtAdvertForm && forms->wgtAdvertForm->metaObject()->indexOfSignal("finish()") >= 0)
            connect(forms->wgtAdvertForm, SIGNAL(finish()), this, SLOT(goToPrevStep()));
        if (forms->wgtOffer) {
            connect(forms->wgtOffer, &AbstractWgtOffer::backClicked, this, &PaymentProccess::goToPrevStep);
            connect(forms->wgtOffer, &AbstractWgtOffer::nextClicked, this, &PaymentProccess::goToNextStep);
        }
    }
    // Created without a condition, so bvReject() and the destructor use the pointer without a null
    // test.
    rejectionStatistics = new RejectionErrorStatistics(db, nullptr);
}

// Saves the reject counts, then lets the plug-in go while paymentData, which it points to, still
// exists. remainView is a page this object made for itself, so it is taken out of the forms and
// deleted here.
PaymentProccess::~PaymentProccess()
{
    rejectionStatistics->save();
    rejectionStatistics->clear();
    releasePaymentPlugin();
    if (remainView) {
        if (forms)
            forms->removeWidget(remainView);
        delete remainView;
    }
    delete rejectionStatistics;
}

bool PaymentProccess::event(QEvent* e)
{
    // The core lets go with deleteLater; a register call's event processing
    // must not delete the object under its own feet.
    if (e->type() == QEvent::DeferredDelete && (registerDepth > 0 || draining)) {
        // Returning true swallows the event. runDeferred() calls deleteLater() again once no
        // register call is open and the queue is empty.
        deletePending = true;
        return true;
    }
    return AbstractPaymentProcess::event(e);
}

void PaymentProccess::log(const QString& text, const QString& source)
{
    emit logMessage(source.isEmpty() ? QString::fromLatin1(Source) : source, text);
}

// Null when no database object was given or when it lacks this interface; callers then take empty
// data or stop.
AbstractDbPay* PaymentProccess::dbPay() const
{
    return db ? qobject_cast<AbstractDbPay*>(db) : nullptr;
}

AbstractDbHW* PaymentProccess::dbHw() const
{
    return db ? qobject_cast<AbstractDbHW*>(db) : nullptr;
}

// Call this before setProvider(), which hands the settings and the session variables to the
// plug-in it loads. printerAvailable later decides whether the payment opens with the no-receipt
// question and whether it ends with the receipt question.
void PaymentProccess::setPaymentSettings(const PaymentSettings& settings, SessionVarManager* vars)
{
    paymentSettings = settings;
    printerAvailable = settings.printerAvailable;
    sessionVars = vars;
}

void PaymentProccess::setLanguage(QString lang) { language = lang; }
// The register is not deleted by this object. Null is allowed: the steps still run, but stacked
// money is then only logged and not booked.
void PaymentProccess::setPaymentRegister(IPaymentRegister* reg) { paymentRegister = reg; }
void PaymentProccess::setSoundPlayer(SoundPlayer* player) { soundPlayer = player; }
void PaymentProccess::setTranslator(Translator* value) { translator = value; }

// Shares its name with the base class's signal, so the signal is emitted by its qualified name;
// the bare name would call this method again without end. The two methods below work alike.
void PaymentProccess::addBanknotes(int toCassetteId, const BanknoteCountList& banknotes, int sessionId)
{
    emit AbstractPaymentProcess::addBanknotes(toCassetteId, banknotes, sessionId);
}

void PaymentProccess::removeBanknotes(int fromCassetteId, const BanknoteCountList& banknotes, int sessionId)
{
    emit AbstractPaymentProcess::removeBanknotes(fromCassetteId, banknotes, sessionId);
}

void PaymentProccess::transferBanknotes(int fromCassetteId, int toCassetteId, const BanknoteCountList& banknotes,
                                        int sessionId)
{
    emit AbstractPaymentProcess::transferBanknotes(fromCassetteId, toCassetteId, banknotes, sessionId);
}

// Puts the step machine back to its start. Provider, calculator, plug-in, queued calls and the
// count of promised stacked reports are left as they are.
void PaymentProccess::reset()
{
    currentStep = PAYMENT_STEP_INIT;
    fieldIndex = -1;
    moneyReceiversEnabled = false;
    paymentData.checkTransactionId = 0;
    receiptFile.clear();
    preStepPending = false;
    postStepPending = false;
}

// The copy kept here feeds rangeCheckNeeded(); a plug-in already in use gets the new list as well.
void PaymentProccess::setRangesCache(QList<ProviderRange> ranges)
{
    log(QStringLiteral("Setting ranges..."));
    rangesCache = ranges;
    if (pluginInUse && plugin)
        plugin->setRangesCache(ranges);
}

// ---- queue around register calls ----------------------------------------------

bool PaymentProccess::registerBusy() const
{
    // Busy while a RegisterCall of this object is open, or while the register itself says so, as
    // when a plug-in has called it.
    if (registerDepth > 0)
        return true;
    // A plug-in's register call processes events too.
    auto* reg = dynamic_cast<DefaultPaymentRegister*>(paymentRegister);
    // A register of another class gives null here, and the count alone decides.
    return reg && reg->isBusy();
}

bool PaymentProccess::defer(const char* what, std::function<void()> call)
{
    // False tells the caller to go on at once; true means the call is stored and the caller must
    // return without doing its work. Handlers pass a lambda that calls themselves again, so the
    // test is made afresh when it runs.
    if (!registerBusy())
        return false;
    log(QStringLiteral("Register busy: %1 queued").arg(QLatin1String(what)));
    // The lambda carries copies of the arguments, because the caller's own are gone by the time it
    // runs.
    deferred.append(qMakePair(QString::fromLatin1(what), std::move(call)));
    // A plug-in's register call has no guard of this object: look again soon.
    if (registerDepth == 0)
        QTimer::singleShot(50, this, [this] {
            if (!registerBusy())
                runDeferred();
        });
    return true;
}

void PaymentProccess::runDeferred()
{
    // A queued call may open a RegisterCall whose end leads back here. draining stops that inner
    // round, so the calls run one after another in the order they came.
    if (draining || registerBusy())
        return;
    draining = true;
    // Busy is tested again before each call; what cannot run now stays in the queue for a later
    // round.
    while (!deferred.isEmpty() && !registerBusy()) {
        // Taken off the list before it runs, so a call that queues something new cannot be run
        // twice.
        const auto next = deferred.takeFirst();
        log(QStringLiteral("Running queued %1").arg(next.first));
        next.second();
    }
    draining = false;
    // Carries out the deletion that event() held back. Queued money and clicks come first, as the
    // list must be empty.
    if (deletePending && registerDepth == 0 && deferred.isEmpty()) {
        deletePending = false;
        deleteLater();
    }
}

// ---- provider and plug-in -------------------------------------------------------

bool PaymentProccess::setProvider(QString providerId)
{
    // Settles what an earlier payment left in the register, drops the old plug-in, loads provider
    // and commission, then looks for a plug-in. False means there is neither a plug-in nor the
    // default scheme; the provider data has been replaced by then all the same.
    log(QStringLiteral("Set provider '%1'").arg(providerId));
    log(QStringLiteral("Checking payment register..."));
    if (paymentRegister) {
        if (paymentRegister->isPaymentCreated()) {
            log(QStringLiteral("Error checking payment register. Closing payment register..."));
            RegisterCall call(this);
            // This runs before the calculator is replaced below, since an open payment must be
            // completed with the commission of its own provider.
            const double m = paymentRegister->paymentMoney();
            if (m > 0 && paymentData.calculator) {
                const ICommisionCalculator& c = *paymentData.calculator;
                paymentRegister->completePayment(m, c.amountToPay(m), c.commission(m), false, WriteTimeoutMs);
            }
            paymentRegister->close(WriteTimeoutMs);
        } else {
            log(QStringLiteral("Success checking payment register"));
            // Money that belongs to no payment is left in the register, where the new payment can
            // use it.
            const double free = paymentRegister->freeMoney();
            if (free > 0)
                log(QStringLiteral("Payment register have remains %1").arg(number(free)));
        }
    }
    // The old plug-in was given the address of paymentData, so it goes before that record is
    // filled for another provider.
    releasePaymentPlugin();

    AbstractDbPay* store = dbPay();
    // Without a store, empty provider and commission records are used.
    paymentData.provider = store ? store->getProvider(providerId) : Provider();
    log(QStringLiteral("Provider have %1 fields").arg(paymentData.provider.fields.size()));
    paymentData.commission = store ? store->getCommission(paymentData.provider.id) : Commission();
    QString message;
    // Runs before the calculator is filled, so that the calculator takes the commission as this
    // check leaves it.
    if (paymentData.commission.testAndReset(message))
        log(message);
    log(QStringLiteral("Initializing lower commission calculator: %1...").arg(paymentData.commission.toString()));
    auto* calculator = new LowerCommissionCalculator;
    calculator->setMinCommission(paymentData.commission.min);
    calculator->setPercent(paymentData.commission.percent);
    calculator->setFix(paymentData.commission.fix);
    paymentData.calculator.reset(calculator);

    // getPluginFileName() is given "%1" in place of a name, which leaves a pattern that the loop
    // fills for each candidate.
    const QString pattern = QStringLiteral("payment/") + Settings::getPluginFileName(QStringLiteral("%1"));
    // The provider's own id is tried first, then its pay schemes in their order, and the first
    // plug-in that loads ends the search. With id "shop" and scheme "default", a plug-in for
    // "shop" wins over one for "default".
    QStringList names{providerId};
    names << paymentData.provider.paySchemes;
    for (const QString& raw : qAsConst(names)) {
        const QString name = raw.trimmed().toLower();
        if (!isCatalogueName(name)) {
            log(QStringLiteral("Payment plugin name '%1' skipped: not a plain name").arg(raw));
            continue;
        }
        const QString path = ApplicationPaths::getInstance()->pluginPath(pattern.arg(name));
        // A file that is not there is passed over without a log line; one that fails to load lets
        // the loop try the next name.
        if (QFile::exists(ModuleLoader::toDiskName(path)) && loadPaymentPlugin(path)) {
            pluginInUse = true;
            break;
        }
    }
    // The default scheme can do without a plug-in: the screens and register calls of this class
    // then serve the payment.
    if (!pluginInUse && !hasScheme(paymentData.provider, QStringLiteral("default"), Qt::CaseInsensitive)) {
        log(QStringLiteral("No payment plugin for provider '%1'").arg(providerId));
        return false;
    }
    preStepPending = false;
    postStepPending = false;

    if (devices && devices->dispenser) {
        devices->dispenser->setPackForDispenseSize(
            Settings::instance()->getValue<Setting::devices>(Setting::devices::dispensePackSize).toInt());
    }
    return true;
}

// Loads the module, checks that its root object is a payment plug-in, connects it and hands it the
// payment's data. On failure the file is unloaded again and false returned. Setting pluginInUse is
// left to setProvider().
bool PaymentProccess::loadPaymentPlugin(const QString& path)
{
    log(QStringLiteral("Loading payment plugin ") + path);
    log(QStringLiteral("Creating payment instance..."));
    ModuleLoader* loader = ModuleLoader::instance();
    const QString key = loader->loadPluginFile(path);
    // An empty key means the file did not load. The cast below gives null for that case and for a
    // root object of another type, so one test covers both.
    QObject* root = key.isEmpty() ? nullptr : loader->rootObject(key);
    auto* instance = dynamic_cast<PaymentBase*>(root);
    if (!instance) {
        log(QStringLiteral("Instance error!"));
        loader->unloadPlugin(path);
        plugin = nullptr;
        return false;
    }
    log(QStringLiteral("Instance created!"));
    plugin = instance;
    log(QStringLiteral("Plugin converted!"));
    pluginFile = path;
    log(QStringLiteral("Plugin loaded."));
    // The translator is refreshed after a plug-in is loaded and again after one is unloaded, so
    // that the texts fit the modules now present.
    if (translator)
        translator->updateTranslate();

    // Connected before init(), so that nothing the plug-in emits while it starts is lost. Added
    // notes pass through onPluginAddBanknotes(), which holds back those without a session; removed
    // and transferred notes are forwarded as they come.
    connect(plugin, &PaymentBase::logMessage, this, &AbstractPaymentProcess::logMessage);
    connect(plugin, &PaymentBase::finished, this, &PaymentProccess::onPluginFinish);
    connect(plugin, &PaymentBase::cancel, this, &PaymentProccess::onPluginCancel);
    connect(plugin, &PaymentBase::resetDeadTimer, this, &AbstractPaymentProcess::needResetFormTimer);
    connect(plugin, &PaymentBase::needGoToAdminZone, this, &AbstractPaymentProcess::needGoToAdminZone);
    connect(plugin, &PaymentBase::preStepComplete, this, &PaymentProccess::onPluginPreStepComplete);
    connect(plugin, &PaymentBase::preStepCanceled, this, &PaymentProccess::onPluginPreStepCanceled);
    connect(plugin, &PaymentBase::stepComplete, this, &PaymentProccess::onPluginStepComplete);
    connect(plugin, &PaymentBase::stepCanceled, this, &PaymentProccess::onPluginStepCanceled);
    connect(plugin, &PaymentBase::postStepComplete, this, &PaymentProccess::onPluginPostStepComplete);
    connect(plugin, &PaymentBase::postStepCanceled, this, &PaymentProccess::onPluginPostStepCanceled);
    connect(plugin, &PaymentBase::addBanknotes, this, &PaymentProccess::onPluginAddBanknotes);
    connect(plugin, &PaymentBase::removeBanknotes, this, &AbstractPaymentProcess::removeBanknotes);
    connect(plugin, &PaymentBase::transferBanknotes, this, &AbstractPaymentProcess::transferBanknotes);

    // init() comes first and prepareToStart() last, when data, register, session variables and
    // settings are in place. The plug-in gets the address of paymentData, so both sides work on
    // the same record.
    plugin->init(db, forms, devices, demo);
    plugin->setPaymentData(&paymentData);
    plugin->setPaymentRegister(paymentRegister);
    plugin->setSessionVarManager(sessionVars);
    plugin->setPaymentSettings(paymentSettings);
    plugin->prepareToStart();
    // Asked once at loading and kept, so enterComplete() needs no call into the plug-in to know
    // that the last step is not its own.
    pluginHandlesComplete = plugin->overlappedSteps().contains(PAYMENT_STEP_COMPLETE);
    return true;
}

// Cuts the signals, unloads the file and forgets the pointer, in this order: once the file is
// unloaded, the plug-in's code must not be called. Called again, it finds no plug-in and just
// clears the flags.
void PaymentProccess::releasePaymentPlugin()
{
    if (plugin) {
        log(QStringLiteral("Release payment plugin..."));
        plugin->disconnect(this);
        if (!pluginFile.isEmpty()) {
            ModuleLoader::instance()->unloadPlugin(pluginFile);
            if (translator)
                translator->updateTranslate();
            pluginFile.clear();
        }
        plugin = nullptr;
    }
    pluginInUse = false;
    pluginHandlesComplete = false;
}

void PaymentProccess::onPluginAddBanknotes(int cassetteId, const BanknoteCountList& notes, int sessionId)
{
    // Session 0 would book a collector's operation: the register books the
    // notes of such a report when it closes.
    if (sessionId == 0) {
        log(QStringLiteral("Plugin reported notes without a session: cassette movement left to the register"));
        return;
    }
    emit AbstractPaymentProcess::addBanknotes(cassetteId, notes, sessionId);
}

bool PaymentProccess::pluginOverlaps(PaymentStep step)
{
    // True when the plug-in takes the whole step over; its screen and its work are then not done
    // by this class.
    return pluginInUse && plugin && plugin->overlappedSteps().contains(step);
}

bool PaymentProccess::pluginHandlesPay()
{
    // Asked before pay() is called, so that money a plug-in books itself is not booked here a
    // second time.
    return pluginOverlaps(PAYMENT_STEP_PAY);
}

// ---- stacked reports and the core -------------------------------------------------

void PaymentProccess::setReleased()
{
    // From here on takesStacked() gives no new promise of its own, yet a report promised before is
    // still booked by bvStacked().
    log(QStringLiteral("Payment process released"));
    released = true;
    if (plugin)
        plugin->setReleased();
}

bool PaymentProccess::takesStacked()
{
    // The first question switches bvStacked() over to counting. A true answer from this process
    // promises that it books one stacked report, and bvStacked() takes one promise off per report:
    // two promises let two reports in, and a third is left to the kiosk. When this process
    // promises nothing, the plug-in's answer counts.
    coreAsks = true;
    if (!released && stackedTaken) {
        ++stackedPromised;
        return true;
    }
    return plugin && plugin->takesStacked();
}

// ---- step tables ------------------------------------------------------------------

bool PaymentProccess::rangeCheckNeeded()
{
    // Looks the single field's number up in the ranges and returns true when it belongs to other
    // providers alone. With 100 to 199 for A and 150 to 250 for B, number 160 under provider C
    // gives B, the last match, and true. Under provider A the result is false, since A is among
    // the matches.
    const Provider& p = paymentData.provider;
    if (rangesCache.isEmpty() || p.fields.size() != 1 || !hasScheme(p, QStringLiteral("default"), Qt::CaseInsensitive)
        || !p.groupIds.contains(1))
        return false;
    rangeProviderId.clear();
    bool ok = false;
    // A value that is not a whole number, or is too large for 64 bits, is looked up as 0.
    quint64 n = p.fields.first().userValue.toULongLong(&ok, 10);
    if (!ok)
        n = 0;
    QStringList matching;
    for (const ProviderRange& r : qAsConst(rangesCache)) {
        if (r.first <= n && n <= r.last) {
            rangeProviderId = r.providerId;
            matching << r.providerId;
        }
    }
    return !rangeProviderId.isEmpty() && rangeProviderId != p.id && !matching.contains(p.id, Qt::CaseSensitive);
}

PaymentStep PaymentProccess::nextStep()
{
    // Moves currentStep one step on and returns it. A step with a plug-in post-step takes two
    // calls to leave: the first stays on the step and sets postStepPending, the second clears the
    // flag and moves on.
    if (pluginInUse && plugin) {
        if (!postStepPending && plugin->overlappedPostSteps().contains(currentStep)) {
            postStepPending = true;
            return currentStep;
        }
        postStepPending = false;
    }
    // The pre-step is over: stay on the step once more, so that goToNextStep() now opens the step
    // itself.
    if (preStepPending) {
        preStepPending = false;
        return currentStep;
    }
    const Provider& p = paymentData.provider;
    switch (currentStep) {
    case PAYMENT_STEP_INIT:
        // Without a printer the customer is asked first whether to pay without a receipt; a yes
        // comes back into this switch and goes on to the data.
        if (!printerAvailable) {
            currentStep = PAYMENT_STEP_PAYNOBILLQUESTION;
            break;
        }
        // fall through: as from the no-receipt question
    case PAYMENT_STEP_PAYNOBILLQUESTION:
        // The first field is opened without passing ++fieldIndex below, so the index starts at 0.
        // pausedFieldIndex starts there too, which is why field 0 has no validation pause.
        fieldIndex = 0;
        pausedFieldIndex = 0;
        currentStep = findOffert() ? PAYMENT_STEP_OFFERT : PAYMENT_STEP_ENTERDATA;
        break;
    case PAYMENT_STEP_OFFERT:
        currentStep = PAYMENT_STEP_ENTERDATA;
        break;
    case PAYMENT_STEP_ENTERDATA:
        // With two fields the index runs 0, 1, 2: at 1 the step stays for the second field, at 2
        // the entry is over. The range question comes before the check, so that the check is made
        // for the provider the customer settles on.
        ++fieldIndex;
        if (fieldIndex < p.fields.size())
            break;
        if (rangeCheckNeeded())
            currentStep = PAYMENT_STEP_RANGECHECK;
        else
            currentStep = p.isCheck(QString()) ? PAYMENT_STEP_CHECKING : PAYMENT_STEP_POSTCHECK;
        break;
    case PAYMENT_STEP_RANGECHECK:
        currentStep = p.isCheck(QString()) ? PAYMENT_STEP_CHECKING : PAYMENT_STEP_POSTCHECK;
        break;
    case PAYMENT_STEP_CHECKING:
    // A yes to the question after a failed or late check arrives here, and the payment goes on
    // without a confirmed check.
    case PAYMENT_STEP_CHECKERROR:
    case PAYMENT_STEP_CHECKTIMEOUT:
        currentStep = PAYMENT_STEP_POSTCHECK;
        break;
    case PAYMENT_STEP_POSTCHECK:
        currentStep = PAYMENT_STEP_PAY;
        break;
    case PAYMENT_STEP_PAY:
        if (p.isWaitForFinal(QString())) {
            currentStep = PAYMENT_STEP_PAYCHECKING;
            break;
        }
        // fall through: as from the final check
    case PAYMENT_STEP_PAYCHECKING:
        currentStep = printerAvailable ? PAYMENT_STEP_BILLOUTQUESTION : PAYMENT_STEP_COMPLETE;
        break;
    default:
        // The receipt question ends here, as does a step not named above.
        currentStep = PAYMENT_STEP_COMPLETE;
        break;
    }
    // Tested after the move, so that the new step opens with the plug-in's pre-step.
    if (pluginInUse && plugin && plugin->overlappedPreSteps().contains(currentStep))
        preStepPending = true;
    return currentStep;
}

PaymentStep PaymentProccess::prevStep()
{
    // The mirror image of nextStep(): going back, a step is entered through its post-step and left
    // through its pre-step, so the two flags change places.
    if (pluginInUse && plugin) {
        if (!preStepPending && plugin->overlappedPreSteps().contains(currentStep)) {
            preStepPending = true;
            return currentStep;
        }
        preStepPending = false;
    }
    if (postStepPending) {
        postStepPending = false;
        return currentStep;
    }
    switch (currentStep) {
    // There is no earlier screen to return to from these steps. INIT makes goToPrevStep() emit
    // paymentCancel().
    case PAYMENT_STEP_INIT:
    case PAYMENT_STEP_PAYNOBILLQUESTION:
    case PAYMENT_STEP_OFFERT:
    case PAYMENT_STEP_COMPLETE:
    case PAYMENT_STEP_ADVERT:
        currentStep = PAYMENT_STEP_INIT;
        break;
    case PAYMENT_STEP_ENTERDATA:
        // From field 1 the index goes to 0 and the step stays; from field 0 it goes to -1 and the
        // payment is given up.
        --fieldIndex;
        if (fieldIndex <= -1) {
            fieldIndex = -1;
            currentStep = PAYMENT_STEP_INIT;
        }
        break;
    case PAYMENT_STEP_RANGECHECK:
    case PAYMENT_STEP_CHECKING:
    case PAYMENT_STEP_CHECKERROR:
    case PAYMENT_STEP_CHECKTIMEOUT:
    case PAYMENT_STEP_POSTCHECK:
        currentStep = PAYMENT_STEP_ENTERDATA;
        // Back to the last field, the one entered just before: with three fields that is index 2.
        fieldIndex = paymentData.provider.fields.size() - 1;
        break;
    case PAYMENT_STEP_PAY:
        currentStep = PAYMENT_STEP_POSTCHECK;
        break;
    // The final check and the receipt question come after the payment was completed, so there is
    // no step back from them.
    default:
        break;
    }
    if (pluginInUse && plugin && plugin->overlappedPostSteps().contains(currentStep))
        postStepPending = true;
    return currentStep;
}

Field PaymentProccess::getCurrentField()
{
    // The index is -1 before data entry and equals the field count after it; an empty field is
    // returned in both cases.
    if (fieldIndex >= 0 && fieldIndex < paymentData.provider.fields.size())
        return paymentData.provider.fields.at(fieldIndex);
    return Field();
}

void PaymentProccess::setCurrentField(Field field)
{
    // Takes over the whole field from the entry page, not just its value, and drops it when no
    // field is current.
    log(QStringLiteral("Setting field \"%1\" value to: %2").arg(field.caption, masked(field.userValue)));
    if (fieldIndex >= 0 && fieldIndex < paymentData.provider.fields.size())
        paymentData.provider.fields[fieldIndex] = field;
}

bool PaymentProccess::findOffert()
{
    offertFile.clear();
    const QString id = paymentData.provider.id;
    // The id becomes part of a name filter, in which * and ? would also match the files of other
    // providers.
    if (!isBareName(id) || id.contains(QLatin1Char('*')) || id.contains(QLatin1Char('?'))) {
        log(QStringLiteral("Offert lookup skipped: provider id is not a bare name"), QLatin1String(OffertSource));
        return false;
    }
    QDir dir(ApplicationPaths::getInstance()->offertsPath());
    // For id 12 the filter is "12.*", which finds 12.html but not 123.html. The list is sorted by
    // name and its first file wins, so the choice does not depend on the folder's own order.
    const QString filter = id + QStringLiteral(".*");
    log(QStringLiteral("Filters set to ") + filter, QLatin1String(OffertSource));
    const QStringList entries = dir.entryList({filter}, QDir::Files, QDir::Name);
    if (!entries.isEmpty())
        offertFile = dir.path() + QLatin1Char('/') + entries.first();
    return !offertFile.isEmpty();
}

// Callers list the names from the most particular to the most general, and the first one that
// plays ends the loop. No separator is put between folder and name, so the folder path has to end
// with one.
bool PaymentProccess::playFirst(const QStringList& names)
{
    if (!soundPlayer)
        return false;
    const QString folder = ApplicationPaths::getInstance()->soundsPath();
    for (const QString& name : names) {
        if (!isBareName(name)) {
            log(QStringLiteral("Sound '%1' skipped: not a bare name").arg(name));
            continue;
        }
        if (soundPlayer->playSound(folder + name))
            return true;
    }
    return false;
}

void PaymentProccess::show(QWidget* widget)
{
    if (forms && widget)
        forms->setAndShowCentralWidget(widget);
}

// ---- navigation ---------------------------------------------------------------------

bool PaymentProccess::goToNextStep()
{
    // False here means queued, not refused: the same call runs again from runDeferred().
    if (defer("next step", [this] { goToNextStep(); }))
        return false;
    // A progress timer left running would report into a step that is no longer current.
    if (forms && forms->wgtProgress)
        forms->wgtProgress->stopTimer(true);
    // Acceptance stops before the step changes; enterPay() switches it on again when the pay step
    // opens.
    disableMoneyReceiver();
    log(QStringLiteral("Current step is %1").arg(stepName(currentStep)));

    // Leaving the pay step completes the payment, unless the plug-in does that itself.
    // preStepPending rules out the call that merely passes from the pre-step into the pay step.
    // With a post-step, pay() runs before it, and postStepPending keeps it from running again
    // afterwards.
    if (currentStep == PAYMENT_STEP_PAY && (!pluginInUse || !pluginHandlesPay()) && !preStepPending
        && !postStepPending && paymentRegister && paymentRegister->money() > 0)
        pay();

    log(QStringLiteral("Go to next step..."));
    // The last step has no successor. onPluginFinish() relies on this to reach enterComplete()
    // directly.
    if (currentStep != PAYMENT_STEP_COMPLETE) {
        nextStep();
        log(QStringLiteral("Next step is %1").arg(stepName(currentStep)));
        // The scanner is on during data entry and off elsewhere, unless the settings leave its
        // state alone.
        if (!paymentSettings.keepBarScannerState && devices && devices->barScanner) {
            if (currentStep == PAYMENT_STEP_ENTERDATA)
                devices->barScanner->enable();
            else
                devices->barScanner->disable();
        }
        // The plug-in is tried in the order pre-step, post-step, step. The argument true tells it
        // that the direction is forward; goToPrevStep() passes false. It reports its end later by
        // signal, so nothing is shown from here.
        if (pluginInUse && plugin) {
            if (preStepPending) {
                plugin->goToPreStep(currentStep, true);
                return true;
            }
            if (postStepPending) {
                plugin->goToPostStep(currentStep, true);
                return true;
            }
            if (plugin->overlappedSteps().contains(currentStep)) {
                plugin->goToStep(currentStep, true);
                return true;
            }
        }
    }

    // Reached when no plug-in took the step. The states after a failed check are absent, because
    // onCheckPaymentTimeout() sets them and shows their question itself.
    switch (currentStep) {
    case PAYMENT_STEP_PAYNOBILLQUESTION:
        log(QStringLiteral("Pay with no bill question!"));
        if (forms && forms->wgtQuestion) {
            forms->wgtQuestion->setQuestion(tr("Unable to print receipt. Do you want to continue without a receipt?"),
                                            tr("No"), true, tr("Yes"), true);
            forms->wgtQuestion->setIcon(2);
            show(forms->wgtQuestion);
        }
        emit needResetFormTimer(QuestionTimeoutMs);
        break;
    case PAYMENT_STEP_OFFERT: {
        log(QStringLiteral("Offert exist. Showing..."));
        QFile file(offertFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // The old screen must not stay: go on with the first field.
            log(QStringLiteral("Open file error ") + file.errorString(), QLatin1String(OffertSource));
            // nextStep() has already set fieldIndex to 0, so enterField() opens the first field.
            currentStep = PAYMENT_STEP_ENTERDATA;
            return enterField();
        }
        const QString text = QString::fromUtf8(file.readAll());
        if (forms && forms->wgtOffer) {
            forms->wgtOffer->setCustomData(QStringLiteral("Pay attention!"), text);
            forms->wgtOffer->setButtonProperty(tr("Back"), true, tr("Agree"), true, QString(), false);
            forms->wgtOffer->setDetailStyleSheet(
                QStringLiteral("background-color: transparent; border-radius: 10px; color: black; font: 75 18pt Arial;"));
            show(forms->wgtOffer);
        }
        emit needResetFormTimer(QuestionTimeoutMs);
        break;
    }
    // The result is false while the pause between two fields is shown, although the payment goes
    // on.
    case PAYMENT_STEP_ENTERDATA:
        return enterField();
    case PAYMENT_STEP_RANGECHECK:
        log(QStringLiteral("Range not valid. Question for user..."));
        if (forms && forms->wgtChangeProvider) {
            forms->wgtChangeProvider->setProvidersInfo(paymentData.provider.id, rangeProviderId);
            show(forms->wgtChangeProvider);
        }
        emit needResetFormTimer(ScreenTimeoutMs);
        break;
    case PAYMENT_STEP_CHECKING:
        enterChecking();
        break;
    case PAYMENT_STEP_POSTCHECK:
        showPostCheck();
        playFirst({QStringLiteral("check_form.mp3")});
        emit needResetFormTimer(ScreenTimeoutMs);
        break;
    case PAYMENT_STEP_PAY:
        enterPay();
        break;
    case PAYMENT_STEP_PAYCHECKING:
        enterPayChecking();
        break;
    case PAYMENT_STEP_BILLOUTQUESTION:
        enterBillOutQuestion();
        break;
    case PAYMENT_STEP_COMPLETE:
        enterComplete();
        break;
    default:
        break;
    }
    return true;
}

bool PaymentProccess::goToPrevStep()
{
    if (defer("previous step", [this] { goToPrevStep(); }))
        return false;
    if (forms && forms->wgtProgress)
        forms->wgtProgress->stopTimer(true);
    disableMoneyReceiver();
    log(QStringLiteral("Go to prev step..."));
    // Inserted money is not given back here. updateTarvikButtons() switches Back off on the
    // cash-in page as soon as the payment holds money.
    prevStep();
    if (!paymentSettings.keepBarScannerState && devices && devices->barScanner) {
        if (currentStep == PAYMENT_STEP_ENTERDATA)
            devices->barScanner->enable();
        else
            devices->barScanner->disable();
    }
    if (pluginInUse && plugin) {
        if (preStepPending) {
            plugin->goToPreStep(currentStep, false);
            return true;
        }
        if (postStepPending) {
            plugin->goToPostStep(currentStep, false);
            return true;
        }
        if (plugin->overlappedSteps().contains(currentStep)) {
            plugin->goToStep(currentStep, false);
            return true;
        }
    }
    switch (currentStep) {
    case PAYMENT_STEP_INIT:
        emit paymentCancel();
        break;
    // The field is shown directly and not through enterField(), which could fill it from a session
    // variable and go straight forward again.
    case PAYMENT_STEP_ENTERDATA: {
        const Field field = getCurrentField();
        log(QStringLiteral("Current field: ") + field.caption);
        if (!field.defaultValue.isEmpty())
            log(QStringLiteral("Default value: ") + masked(field.defaultValue));
        if (!field.userValue.isEmpty())
            log(QStringLiteral("Prevous entered value: ") + masked(field.userValue));
        showField(field);
        emit needResetFormTimer(ScreenTimeoutMs);
        break;
    }
    case PAYMENT_STEP_POSTCHECK:
        showPostCheck();
        emit needResetFormTimer(ScreenTimeoutMs);
        break;
    default:
        break;
    }
    return true;
}

void PaymentProccess::showPostCheck()
{
    if (!forms || !forms->wgtPostCheck)
        return;
    forms->wgtPostCheck->setPaymentData(paymentData.provider, paymentData.attributes);
    forms->wgtPostCheck->setButtonProperty(tr("Correct"), true, tr("Next"), true, QString(), false);
    show(forms->wgtPostCheck);
}

// A list gets buttons, a number the digit keyboard and the rest the full keyboard. The list test
// comes first, so a numeric list still gets buttons. Pages count fields from 1, hence fieldIndex +
// 1.
void PaymentProccess::showField(const Field& field)
{
    if (!forms)
        return;
    const int count = paymentData.provider.fields.size();
    if (field.isList()) {
        log(QStringLiteral("List field. Display buttons widget..."));
        if (forms->wgtPaymentButtons) {
            forms->wgtPaymentButtons->setPaymentField(field, fieldIndex + 1, count, true);
            show(forms->wgtPaymentButtons);
        }
    } else if (field.number) {
        log(QStringLiteral("Numeric field. Display digit keyboard widget..."));
        if (forms->wgtPaymentNumber) {
            forms->wgtPaymentNumber->setPaymentField(field, paymentData.provider.id, paymentData.provider.name,
                                                     fieldIndex + 1, count);
            show(forms->wgtPaymentNumber);
        }
    } else {
        log(QStringLiteral("Custom field. Display full keyboard widget..."));
        if (forms->wgtPaymentText) {
            forms->wgtPaymentText->setCurrentLang(paymentSettings.settingsLanguage);
            forms->wgtPaymentText->setPaymentField(field, fieldIndex + 1, count);
            show(forms->wgtPaymentText);
        }
    }
}

bool PaymentProccess::enterField()
{
    const int count = paymentData.provider.fields.size();
    // Shows a waiting page between two fields. From field 0 to 1: pausedFieldIndex becomes 1 and
    // the index steps back to 0; a second later goToNextStep() raises it to 1, which now equals
    // pausedFieldIndex, so the field opens. Going back to field 0 and on to field 1 again causes
    // no second pause.
    if (fieldValidationPause && fieldIndex > 0 && fieldIndex < count && fieldIndex != pausedFieldIndex) {
        pausedFieldIndex = fieldIndex;
        --fieldIndex;
        if (forms && forms->wgtProgress) {
            forms->wgtProgress->setInformationText(tr("Validating input data.\nPlease, wait"), QString(), tr("Cancel"),
                                                   false, false);
            forms->wgtProgress->setIcon(0);
            forms->wgtProgress->setProgressGoogle();
            show(forms->wgtProgress);
        }
        QTimer::singleShot(ValidationPauseMs, this, &PaymentProccess::stupidProgressTimeOut);
        return false;
    }
    Field field = getCurrentField();
    log(QStringLiteral("Current field: ") + field.caption);
    if (!field.defaultValue.isEmpty())
        log(QStringLiteral("Default value: ") + masked(field.defaultValue));
    if (!field.userValue.isEmpty())
        log(QStringLiteral("Current value: ") + masked(field.userValue));

    // A value known from the session fills the field and skips its screen. goToNextStep() leads
    // back here for the next field, so several fields can be filled in a row. A value that the
    // field's own check refuses is ignored, and the screen is shown.
    if (sessionVars) {
        const SessionVar var = sessionVars->getVariable(field.name, QString());
        if (!var.value().isEmpty() && field.check(var.value())) {
            log(QStringLiteral("For provider field '%1' find value '%2' in session variable...")
                    .arg(field.name, masked(var.value())));
            field.userValue = var.value();
            // A scanned value is used up by the field it fills; values from other sources are not
            // removed here.
            if (var.source() == QLatin1String("barcode"))
                sessionVars->remove(field.name);
            // Stored before moving on, since goToNextStep() changes fieldIndex and the value would
            // land in another field.
            setCurrentField(field);
            goToNextStep();
            return true;
        }
    }
    showField(field);
    const QString id = paymentData.provider.id;
    // For a field named account and provider 12 the order is account_12.mp3, account.mp3, then the
    // sound the field itself names.
    playFirst({field.name + QLatin1Char('_') + id + QStringLiteral(".mp3"), field.name + QStringLiteral(".mp3"),
               field.soundFileName + QStringLiteral(".mp3")});
    emit needResetFormTimer(ScreenTimeoutMs);
    return true;
}

void PaymentProccess::stupidProgressTimeOut()
{
    // Ends the pause that enterField() began. If the register is busy at that moment, the step is
    // queued like a click.
    goToNextStep();
}

// Opens cash acceptance. Cassettes and accepted nominals are set before the receivers are switched
// on, so the first note already meets the right list.
void PaymentProccess::enterPay()
{
    if (devices)
        devices->refreshCassettes();
    initMoneyReceiversEnableNominals();
    enableMoneyReceiver();

    QString description;
    if (pluginInUse && plugin) {
        description = plugin->tarvikText();
    } else {
        description = PaymentBase::commissionTextDefault(paymentData.commission, paymentSettings.currencyId);
        // The minimum shown contains the commission, since the customer has to insert both: the
        // upper calculator starts from the amount to be paid, the lower one from the money put in.
        // With a minimum of 100 and a commission of 5 on it, the page says 105.
        const double m = paymentData.provider.minAmount;
        const UpperCommissionCalculator upper(*paymentData.calculator);
        const double c = upper.commission(m);
        if (m + c > 0) {
            description += QStringLiteral("<br>") + tr("Min amount ") + QStringLiteral("<b>")
                + CurrencyUtility::getCurrencyString(m + c, 2, paymentSettings.currencyId, false)
                + QStringLiteral("</b>");
        }
    }
    if (forms && forms->wgtTarvik) {
        forms->wgtTarvik->setPaymentDescription(description);
        forms->wgtTarvik->setPaymentData(paymentData.provider, paymentData.attributes);
    }
    log(QStringLiteral("Init user amount..."));
    // In demo mode without a device that takes notes, a test bill takes the place of the
    // customer's money, so that the payment can go on.
    if (demo && !(devices && devices->takesNotes())) {
        log(QStringLiteral("Initializing demo mode: add 10 ..."));
        testBill();
    }
    playFirst({QStringLiteral("tarvik_") + paymentData.provider.id + QStringLiteral(".mp3"),
               QStringLiteral("tarvik.mp3")});
    // Comes last, so that the page opens with amounts that already include a test bill.
    showTarvikWidget();
}

void PaymentProccess::enterComplete()
{
    // Drops session values that have no owner and are named like one of this provider's fields, so
    // that the next payment does not start with them filled in. Names are compared in lower case.
    if (sessionVars) {
        QStringList ids;
        for (const Field& f : qAsConst(paymentData.provider.fields))
            ids << f.name.toLower();
        for (const SessionVar& v : sessionVars->variables()) {
            if (v.owner().isEmpty() && ids.contains(v.name().toLower()))
                sessionVars->remove(v.name());
        }
    }
    // The plug-in has its own ending, so the question about change is not asked here.
    if (pluginHandlesComplete) {
        emit paymentComplete();
        return;
    }
    // With change in the register the customer chooses between closing it and keeping it for
    // another payment. paymentComplete() is then emitted by the two handlers below and not here.
    const double free = paymentRegister ? paymentRegister->freeMoney() : 0.0;
    if (free > 0 && forms) {
        // Made when first needed and then kept, so its signals are connected once. The destructor
        // deletes it.
        if (!remainView) {
            remainView = forms->createWgtPostCheck();
            if (remainView) {
                connect(remainView, &AbstractWgtPostCheck::backClicked, this,
                        &PaymentProccess::onRemainViewWidgetBackClicked);
                connect(remainView, &AbstractWgtPostCheck::nextClicked, this,
                        &PaymentProccess::onRemainViewWidgetNextClicked);
            }
        }
        if (remainView) {
            const QString html = QStringLiteral(
                "<div style='color: #727272; font-size: 30px;'><div style='font-weight: bold;'>%1</div>"
                "<div style='margin-top: 20px;'>%2</div><div style='margin-top: 60px;'>%3</div></div>")
                .arg(tr("Your balance: ") + CurrencyUtility::getCurrencyString(free, 2, paymentSettings.currencyId, false),
                     tr("To use the change, press \"Pay else\"."), tr("Otherwise, press \"Reset balance\"."));
            remainView->setCustomData(QString(), QStringLiteral(":/icons/money_remains.png"), html);
            remainView->setButtonProperty(tr("Reset\nbalance"), true, tr("Pay else"), true, QString(), false);
            show(remainView);
            emit needResetFormTimer(ScreenTimeoutMs);
            return;
        }
    }
    emit paymentComplete();
}

// Reset balance: closes the register with the change still in it, then ends the payment. The step
// is tested after defer(), so a click that comes out of the queue when another step is current
// does nothing.
void PaymentProccess::onRemainViewWidgetBackClicked()
{
    if (defer("reset balance", [this] { onRemainViewWidgetBackClicked(); }))
        return;
    if (currentStep != PAYMENT_STEP_COMPLETE)
        return;
    log(QStringLiteral("Back clicked on RemainView form"));
    if (paymentRegister) {
        RegisterCall call(this);
        paymentRegister->close(WriteTimeoutMs);
    }
    emit paymentComplete();
}

// Pay else: ends this payment but leaves the register open, so the change is there for the next
// one.
void PaymentProccess::onRemainViewWidgetNextClicked()
{
    if (defer("pay else", [this] { onRemainViewWidgetNextClicked(); }))
        return;
    if (currentStep != PAYMENT_STEP_COMPLETE)
        return;
    emit paymentComplete();
}

// ---- plug-in callbacks --------------------------------------------------------------

void PaymentProccess::onPluginPreStepComplete(PaymentStep step)
{
    // The step passed in serves just to queue the same call again; the pending flags and
    // currentStep decide what follows. The three handlers below work alike, the cancelling ones
    // going backwards.
    if (!defer("plugin pre-step complete", [this, step] { onPluginPreStepComplete(step); }))
        goToNextStep();
}

void PaymentProccess::onPluginPostStepComplete(PaymentStep step)
{
    if (!defer("plugin post-step complete", [this, step] { onPluginPostStepComplete(step); }))
        goToNextStep();
}

void PaymentProccess::onPluginPreStepCanceled(PaymentStep step)
{
    if (!defer("plugin pre-step cancel", [this, step] { onPluginPreStepCanceled(step); }))
        goToPrevStep();
}

void PaymentProccess::onPluginPostStepCanceled(PaymentStep step)
{
    if (!defer("plugin post-step cancel", [this, step] { onPluginPostStepCanceled(step); }))
        goToPrevStep();
}

void PaymentProccess::onPluginStepComplete(PaymentStep step)
{
    if (defer("plugin step complete", [this, step] { onPluginStepComplete(step); }))
        return;
    // The plug-in has taken the fields in itself, so the index is put on the last one and
    // nextStep() counts past the end: with three fields 2 becomes 3, and the entry is over.
    if (step == PAYMENT_STEP_ENTERDATA)
        fieldIndex = paymentData.provider.fields.size() - 1;
    // The plug-in may have passed through several steps on its own; the one it names becomes the
    // point from which the move is made.
    currentStep = step;
    goToNextStep();
}

void PaymentProccess::onPluginStepCanceled(PaymentStep step)
{
    if (defer("plugin step cancel", [this, step] { onPluginStepCanceled(step); }))
        return;
    // From index 0 prevStep() goes to -1, so cancelling the plug-in's entry leaves the payment and
    // not just one field.
    if (step == PAYMENT_STEP_ENTERDATA)
        fieldIndex = 0;
    currentStep = step;
    goToPrevStep();
}

void PaymentProccess::onPluginFinish()
{
    if (defer("plugin finish", [this] { onPluginFinish(); }))
        return;
    // goToNextStep() makes no move from COMPLETE and goes straight on to enterComplete().
    currentStep = PAYMENT_STEP_COMPLETE;
    goToNextStep();
}

void PaymentProccess::onPluginCancel()
{
    if (defer("plugin cancel", [this] { onPluginCancel(); }))
        return;
    // prevStep() leaves INIT at INIT, and goToPrevStep() then emits paymentCancel(), unless the
    // plug-in has wrapped that step.
    currentStep = PAYMENT_STEP_INIT;
    goToPrevStep();
}

// ---- answers --------------------------------------------------------------------------

void PaymentProccess::questionYesClicked()
{
    if (defer("yes answer", [this] { questionYesClicked(); }))
        return;
    log(QStringLiteral("Yes Clicked!"), QLatin1String(QuestionSource));
    // Several pages answer here, so currentStep tells what was asked. In the pay step it is the
    // question about the minimum, and yes completes the payment with the smaller amount. At the
    // receipt question yes prints, and printReceipt() moves on by itself.
    switch (currentStep) {
    case PAYMENT_STEP_PAYNOBILLQUESTION:
    case PAYMENT_STEP_OFFERT:
    case PAYMENT_STEP_RANGECHECK:
    case PAYMENT_STEP_CHECKERROR:
    case PAYMENT_STEP_CHECKTIMEOUT:
    case PAYMENT_STEP_PAY:
        goToNextStep();
        break;
    case PAYMENT_STEP_BILLOUTQUESTION:
        printReceipt();
        break;
    default:
        break;
    }
}

void PaymentProccess::questionNoClicked()
{
    if (defer("no answer", [this] { questionNoClicked(); }))
        return;
    log(QStringLiteral("No Clicked!"), QLatin1String(QuestionSource));
    switch (currentStep) {
    case PAYMENT_STEP_PAYNOBILLQUESTION:
    case PAYMENT_STEP_RANGECHECK:
    case PAYMENT_STEP_CHECKERROR:
    case PAYMENT_STEP_CHECKTIMEOUT:
        goToPrevStep();
        break;
    // Refusing the offer ends the payment at once, without going through prevStep() or the
    // plug-in.
    case PAYMENT_STEP_OFFERT:
        currentStep = PAYMENT_STEP_INIT;
        emit paymentCancel();
        break;
    // Cancel on the waiting page: the check is abandoned and the last field opens again.
    case PAYMENT_STEP_CHECKING:
        if (forms && forms->wgtProgress)
            forms->wgtProgress->stopTimer(true);
        goToPrevStep();
        break;
    // The customer wants to add money. checkAmountAfterPay() left acceptance switched on, so
    // bringing the page back is enough.
    case PAYMENT_STEP_PAY:
        showTarvikWidget();
        break;
    case PAYMENT_STEP_BILLOUTQUESTION:
        goToNextStep();
        break;
    default:
        break;
    }
}

void PaymentProccess::changeProviderClicked()
{
    if (defer("change provider", [this] { changeProviderClicked(); }))
        return;
    if (currentStep != PAYMENT_STEP_RANGECHECK)
        return;
    // Copied first, because setProvider() replaces the whole provider record, typed values
    // included.
    const QString kept = paymentData.provider.fields.isEmpty() ? QString()
                                                               : paymentData.provider.fields.first().userValue;
    setProvider(rangeProviderId);
    if (!paymentData.provider.fields.isEmpty())
        paymentData.provider.fields[0].userValue = kept;
    currentStep = PAYMENT_STEP_ENTERDATA;
    // Field 0 counts as entered, since the typed number was carried over. goToNextStep() raises
    // the index to 1, which ends the entry for a provider with one field and otherwise leads to
    // the second.
    fieldIndex = 0;
    goToNextStep();
}

void PaymentProccess::processBarcode(QString code)
{
    if (defer("bar code", [this, code] { processBarcode(code); }))
        return;
    // The plug-in may turn the code into another value first. If it runs the entry step itself, it
    // also receives the result, and nothing more is done here.
    if (pluginInUse && plugin) {
        code = plugin->processBarCode(code);
        if (plugin->overlappedSteps().contains(PAYMENT_STEP_ENTERDATA)) {
            plugin->setValueForCurrentFieldForm(code);
            return;
        }
    }
    if (currentStep != PAYMENT_STEP_ENTERDATA)
        return;
    Field field = getCurrentField();
    // A list field takes no scanned value, and a code that the field's check refuses is ignored
    // without a message.
    if (field.isList() || !field.check(code))
        return;
    // The value is stored and shown, but the step does not move: the customer still presses Next.
    field.userValue = code;
    setCurrentField(field);
    const int count = paymentData.provider.fields.size();
    if (field.number) {
        if (forms && forms->wgtPaymentNumber)
            forms->wgtPaymentNumber->setPaymentField(field, paymentData.provider.id, paymentData.provider.name,
                                                     fieldIndex + 1, count);
    } else if (forms && forms->wgtPaymentText) {
        forms->wgtPaymentText->setPaymentField(field, fieldIndex + 1, count);
    }
    emit needResetFormTimer(ScreenTimeoutMs);
}

// ---- checking and paying ------------------------------------------------------------

void PaymentProccess::enterChecking()
{
    log(QStringLiteral("Checking payment data..."));
    playFirst({QStringLiteral("checking_number.mp3")});
    AbstractWgtProgress* progress = forms ? forms->wgtProgress : nullptr;
    if (progress) {
        progress->setInformationText(tr("Please wait while we confirming the transaction..."), QString(), tr("Cancel"),
                                     true, true);
        progress->setIcon(0);
        progress->setProgressGoogle();
        show(progress);
    }
    // Cleared first, so that without a register the id is 0 and not that of an earlier check.
    paymentData.checkTransactionId = 0;
    if (paymentRegister) {
        // The queue may run as this block ends. The id is stored by then, so a queued poll already
        // asks about the new check.
        RegisterCall call(this);
        paymentData.checkTransactionId =
            paymentRegister->createForCheckWithCalculator(paymentData.provider, paymentData.calculator.data());
    }
    log(QStringLiteral("Check transaction ID: %1").arg(paymentData.checkTransactionId));
    emit needResetFormTimer(CheckingTimeoutMs);
    // Leaving the block above may have run a queued Cancel. The timer must not start for a step
    // that has already been left.
    if (progress && currentStep == PAYMENT_STEP_CHECKING)
        progress->startTimer(120, 5, tr("Left %t"));
}

void PaymentProccess::onCheckPaymentChanged()
{
    if (defer("check poll", [this] { onCheckPaymentChanged(); }))
        return;
    // Follows the progress page's timer and asks the store about the check or the payment,
    // whichever step is current. A result not handled below changes nothing, and the page goes on
    // waiting.
    AbstractDbPay* store = dbPay();
    if (!store)
        return;
    if (currentStep == PAYMENT_STEP_CHECKING) {
        // 1 moves on with the attributes the store holds for the check; -1 takes the failure path
        // at once instead of waiting for the time-out.
        const int s = store->getPaymentProcessStatus(paymentData.checkTransactionId);
        if (s == 1) {
            if (forms && forms->wgtProgress)
                forms->wgtProgress->stopTimer(true);
            log(QStringLiteral("Checked!"));
            paymentData.attributes = store->getAttributesById(paymentData.checkTransactionId);
            goToNextStep();
        } else if (s == -1) {
            onCheckPaymentTimeout(true);
        }
    } else if (currentStep == PAYMENT_STEP_PAYCHECKING) {
        // The payment is identified by the register's last sale, which pay() has completed;
        // without a register the id is 0.
        const qint64 t = paymentRegister ? qint64(paymentRegister->lastSale().transactionId()) : 0;
        const int st = store->getPaymentState(t);
        // State 9 ends the wait with success, 2 and 8 end it on the failure path, and other states
        // keep the page waiting.
        if (st == 9) {
            if (forms && forms->wgtProgress)
                forms->wgtProgress->stopTimer(true);
            log(QStringLiteral("Payment finish!"));
            paymentData.attributes = store->getAttributesById(t);
            goToNextStep();
        } else if (st == 2 || st == 8) {
            // The store's reason is added as a printable attribute, so that saveReceipt() puts it
            // on the receipt. Without a reason a general line is added.
            const QString d = store->getResponsePaymentStatusDescription(t);
            if (!d.isEmpty())
                paymentData.attributes << PaymentAttribute::getTextAttributeForPrint(tr("Error of payment"), d);
            else
                paymentData.attributes << PaymentAttribute::getTextAttributeForPrint(
                    QString(), tr("Error of payment") + QStringLiteral("!"));
            onCheckPaymentTimeout(true);
        }
    }
}

void PaymentProccess::onCheckPaymentTimeout(bool failed)
{
    if (defer("check time-out", [this, failed] { onCheckPaymentTimeout(failed); }))
        return;
    if (forms && forms->wgtProgress)
        forms->wgtProgress->stopTimer(true);
    // failed tells a refusal by the store from time running out. Both turn the check into
    // CHECKERROR, where yes leads on to POSTCHECK and no back to the last field.
    if (currentStep == PAYMENT_STEP_CHECKING) {
        log(QStringLiteral("Checking pay error!"));
        currentStep = PAYMENT_STEP_CHECKERROR;
        playFirst({QStringLiteral("checkerror_") + paymentData.provider.id + QStringLiteral(".mp3"),
                   QStringLiteral("checkerror.mp3")});
        AbstractWgtQuestion* question = forms ? forms->wgtQuestion : nullptr;
        if (question) {
            // After a refusal the button for going on is switched off and the store's reason is
            // added to the text. After a time-out the customer may go on without the confirmation.
            if (failed) {
                QString d = dbPay() ? dbPay()->getResponsePaymentStatusDescription(paymentData.checkTransactionId)
                                    : QString();
                if (!d.isEmpty())
                    d.prepend(QStringLiteral(": "));
                question->setQuestion(tr("Unable to confirm data") + d, tr("Cancel"), true, tr("Procceed"), false);
                question->setIcon(0);
            } else {
                question->setQuestion(tr("Unable to confirm data. Do you want to procceed anyway?"), tr("Cancel"), true,
                                      tr("Procceed"), true);
                question->setIcon(2);
            }
            show(question);
        }
        emit needResetFormTimer(ReceiptQuestionTimeoutMs);
    } else if (currentStep == PAYMENT_STEP_PAYCHECKING) {
        log(QStringLiteral("Pay error!"));
        // The payment is already completed in the register, so a late or failed final state does
        // not stop it. Extra lines are added to the receipt for this scheme, and the payment moves
        // on.
        if (hasScheme(paymentData.provider, QStringLiteral("mts"), Qt::CaseSensitive)) {
            paymentData.attributes << PaymentAttribute::getTextAttributeForPrint(
                QString(), tr("Payment is accepted without MTS acceptance"));
            paymentData.attributes << PaymentAttribute::getTextAttributeForPrint(
                QString(), tr("Payment can be credited to the account with a delay"));
        }
        goToNextStep();
    }
}

// Turns the register's money into a completed payment and saves the receipt. It runs when the pay
// step is left and from timeout() in that step, so inserted money is paid even when the customer
// walks away.
void PaymentProccess::pay()
{
    if (!paymentRegister)
        return;
    // The buttons go off and events are processed once, so that the page shows this before the
    // register calls begin.
    if (forms && forms->wgtTarvik)
        forms->wgtTarvik->setButtonsState(false, false);
    QCoreApplication::processEvents();
    {
        RegisterCall call(this);
        // Change from an earlier payment can lie in the register without a payment created for it;
        // it is taken up by creating one now.
        if (!paymentRegister->isPaymentCreated())
            paymentRegister->createPayment(paymentData.provider, WriteTimeoutMs);
        double m = paymentRegister->paymentMoney();
        const ICommisionCalculator& calc = *paymentData.calculator;
        const double maxAmount = paymentData.provider.maxAmount;
        // Coins are taken without a maximum check: what passes the maximum
        // stays in the register as change.
        if (maxAmount > 0 && calc.amountToPay(m) > maxAmount) {
            // With a maximum of 1000, no commission and 1200 in the payment, capped is 1000: 1000
            // is paid and 200 stays as change. With a commission, the cap is the maximum plus the
            // commission on it. When that is not below the money put in, m stays as it is.
            const UpperCommissionCalculator upper(calc);
            const double capped = maxAmount + upper.commission(maxAmount);
            log(QStringLiteral("Amount %1 over max amount: paying %2, the rest stays as change")
                    .arg(number(m), number(capped)));
            if (capped < m)
                m = capped;
        }
        paymentRegister->completePayment(m, calc.amountToPay(m), calc.commission(m), false, WriteTimeoutMs);
        // With change left the register stays open, and enterComplete() asks the customer what to
        // do with it.
        if (paymentRegister->freeMoney() == 0)
            paymentRegister->close(WriteTimeoutMs);
    }
    // Remembered so that printReceipt() uses this file instead of writing a second one. The
    // register block is closed by now, so the sale it reads is complete.
    receiptFile = saveReceipt();
}

void PaymentProccess::enterPayChecking()
{
    log(QStringLiteral("Wait for final payment..."));
    log(QStringLiteral("Payment transaction ID: %1")
            .arg(paymentRegister ? paymentRegister->lastSale().transactionId() : 0));
    playFirst({QStringLiteral("checking_number.mp3")});
    AbstractWgtProgress* progress = forms ? forms->wgtProgress : nullptr;
    if (progress) {
        progress->setInformationText(tr("Payment in progress.\nPlease, wait"), QString(), QString(), false, false);
        progress->setIcon(0);
        progress->setProgressGoogle();
        show(progress);
    }
    // The receipt saved by pay() does not hold the attributes of the final state yet. With the
    // name cleared, saveReceipt() writes a new one when the receipt is printed.
    receiptFile.clear();
    emit needResetFormTimer(PayCheckingTimeoutMs);
    if (progress)
        progress->startTimer(300, 10, tr("Left %t"));
}

void PaymentProccess::enterBillOutQuestion()
{
    log(QStringLiteral("Bill out question!"));
    PrnDevice* printer = devices ? devices->printer : nullptr;
    // On a printer that reports isKKM(), fiscal mode prints without asking. printReceipt() moves
    // on to the next step itself, hence the return.
    if (printer && printer->isKKM() && Settings::instance()->getValue<Setting::kkm>(Setting::kkm::fiscalMode).toInt()) {
        log(QStringLiteral("Immediately print"));
        printReceipt();
        return;
    }
    playFirst({QStringLiteral("print_check.mp3")});
    if (forms && forms->wgtQuestion) {
        forms->wgtQuestion->setQuestion(tr("Do you want a receipt?"), tr("No"), true, tr("Yes"), true);
        forms->wgtQuestion->setIcon(2);
        log(QStringLiteral("Show question form"));
        show(forms->wgtQuestion);
    }
    emit needResetFormTimer(ReceiptQuestionTimeoutMs);
}

void PaymentProccess::printReceipt()
{
    // Both buttons are off while the receipt is printed, and events are processed once so that the
    // page is up before the printer calls begin.
    if (forms && forms->wgtQuestion) {
        forms->wgtQuestion->setQuestion(tr("Wait for print receipt..."), tr("Back"), false, tr("Next"), false);
        forms->wgtQuestion->setIcon(1);
        show(forms->wgtQuestion);
        QCoreApplication::processEvents();
    }
    const bool printAtOnce = Settings::instance()->getValue<Setting::kkm>(Setting::kkm::fiscalMode).toInt() != 0;
    // The plug-in prints its own receipt, so the file, the printer choice and the event below are
    // skipped. It is also told whether fiscal mode is on.
    if (pluginInUse && plugin) {
        plugin->printReceipt(printAtOnce);
        goToNextStep();
        return;
    }
    log(QStringLiteral("Printing bill..."));
    // When no receipt could be saved the path is empty and open() fails, so the fault reaches the
    // log here and the text stays empty.
    const QString path = saveReceipt();
    QString text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        log(QStringLiteral("Error printing check: error open file '%1': %2").arg(path, file.errorString()));
    } else {
        text = QString::fromUtf8(file.readAll());
        file.close();
        if (text.isEmpty())
            log(QStringLiteral("Error printing check: file '%1' is empty").arg(path));
    }
    log(QStringLiteral("Sending bill to printer..."));
    // Providers in this list get a plain receipt even on a printer that reports isKKM(). The
    // setting "12;34" names the providers 12 and 34.
    const QStringList plainProviders =
        Settings::instance()->getValue<Setting::kkm>(Setting::kkm::plainReceiptProviders).toString().split(
            QLatin1Char(';'));
    const Sale sale = paymentRegister ? paymentRegister->lastSale() : Sale();
    PrnDevice* printer = devices ? devices->printer : nullptr;
    bool printed = false;
    QString fault;
    if (printer) {
        if (!printer->isKKM() || plainProviders.contains(sale.provider().id, Qt::CaseSensitive)) {
            if (!text.isEmpty())
                printed = PaymentBase::printPlainReceipt(printer, text, &fault);
        } else {
            // One text serves both for the sale line and for closing the bill, so the two sums
            // agree: 150 gives "150.00".
            const QString sum = QString::number(sale.amount(), 'f', 2);
            printer->openBill();
            printer->printString(text);
            printer->sell(sale.provider().name, sum);
            printer->closeBill(sum);
            printed = true;
        }
    } else {
        log(QStringLiteral("Error printing check: no printer"));
    }
    if (printed) {
        // The event is recorded only for a receipt that came out, so a failed print leaves just a
        // log line.
        if (AbstractDbHW* hw = dbHw())
            hw->addEvent(EventBillPrinted, QLatin1String(EventBillPrintedText), EventSender(0));
        log(QStringLiteral("Print complete."));
    } else if (printer) {
        // The customer waits for a receipt: an empty or cut one is a failure, not a print.
        log(fault.isEmpty() ? QStringLiteral("Error printing check: nothing was printed") : fault);
    }
    // Moves on after a failed print as well: the payment is completed, and a printer fault must
    // not hold the customer at this step.
    goToNextStep();
}

// Returns the path of the receipt file, or an empty string when the template is empty or the file
// could not be written. It reuses the file named in receiptFile but does not set that name itself;
// pay() does.
QString PaymentProccess::saveReceipt()
{
    if (pluginInUse && plugin)
        return plugin->saveReceipt();
    if (!receiptFile.isEmpty())
        return receiptFile;
    log(QStringLiteral("Saving bill with custom template..."));
    const Sale sale = paymentRegister ? paymentRegister->lastSale() : Sale();
    PrnDevice* printer = devices ? devices->printer : nullptr;
    // The printer kind chooses the template and the layout of the field lines, so k goes to those
    // helpers too.
    const bool k = printer && printer->isKKM();
    const QString receiptTemplate = PaymentBase::loadCheckTemplateDefault(k, sale.provider().id, QString());
    if (receiptTemplate.isEmpty()) {
        log(QStringLiteral("Error save receipt for payment id %1: template is empty").arg(sale.transactionId()));
        return QString();
    }
    const auto money = [this](double v) {
        return CurrencyUtility::getCurrencyString(v, 2, paymentSettings.currencyId, false);
    };
    QString toPay = money(sale.toPay());
    // Change is put on a second line below the amount to pay, within the same template value.
    if (sale.remains() > 0)
        toPay += QStringLiteral("\r\n")
            + QStringLiteral("%1%2%3").arg(tr("The rest of means"), k ? QStringLiteral(": ") : QStringLiteral(" [jb]"),
                                            money(sale.remains()));
    QMap<QString, QString> values;
    values.insert(QStringLiteral("providerName"), sale.provider().name);
    // The attributes come from paymentData and not from the sale, so results of the checks must be
    // stored there before the receipt is made.
    values.insert(QStringLiteral("fieldList"), PaymentBase::fieldsCheckDefault(k, sale.provider().fields)
                                                    + PaymentBase::attributesCheckDefault(k, paymentData.attributes));
    // Shows the money put in, change included: a sale of 100 with 20 left over gives 120 here, and
    // the 20 appears again under toPay.
    values.insert(QStringLiteral("amount"), money(sale.amount() + sale.remains()));
    values.insert(QStringLiteral("commission"), money(sale.commission()));
    values.insert(QStringLiteral("toPay"), toPay);
    values.insert(QStringLiteral("pointID"), paymentSettings.pointId);
    values.insert(QStringLiteral("userID"), paymentSettings.userId);
    values.insert(QStringLiteral("transactionID"), QString::number(sale.transactionId()));
    values.insert(QStringLiteral("sessionID"), QString::number(sale.sessionId()));
    values.insert(QStringLiteral("dateTime"), sale.dateTimeStr(true, QString()));
    values.insert(QStringLiteral("paySystem"), PaymentBase::redecoded(paymentSettings.paySystem));
    values.insert(QStringLiteral("person"), PaymentBase::redecoded(paymentSettings.person));
    values.insert(QStringLiteral("INN"), PaymentBase::redecoded(paymentSettings.inn));
    values.insert(QStringLiteral("tpin"), PaymentBase::redecoded(paymentSettings.tpin));
    values.insert(QStringLiteral("officeAddress"), PaymentBase::redecoded(paymentSettings.officeAddress));
    values.insert(QStringLiteral("address"), PaymentBase::redecoded(paymentSettings.address));
    values.insert(QStringLiteral("phone"), PaymentBase::redecoded(paymentSettings.phone));
    const QString text = PaymentBase::fillTemplate(receiptTemplate, values);
    QString error;
    const QString path = PaymentBase::writeCheckToFile(sale, text, &error);
    if (path.isEmpty()) {
        log(QStringLiteral("Error save receipt for payment id %1: %2").arg(sale.transactionId()).arg(error));
        return QString();
    }
    log(QStringLiteral("Receipt saved to ") + path);
    return path;
}

// Called when the time of a step has run out. True means the payment is wound up, with register
// closed and plug-in released; false means it goes on, either in the same step or in the one just
// opened.
bool PaymentProccess::timeout()
{
    log(QStringLiteral("Timeout on step %1").arg(stepName(currentStep)));
    if (registerBusy()) {
        // The register is writing; ask again once it is done.
        log(QStringLiteral("Register busy: timeout postponed"));
        emit needResetFormTimer(BusyRetryMs);
        return false;
    }
    bool ending = false;
    // A plug-in that owns the step decides: false keeps the payment going, true ends it and passes
    // over the check branch below.
    if (pluginOverlaps(currentStep)) {
        log(QStringLiteral("Call payment plugin timeout method"));
        if (!plugin->timeout())
            return false;
        ending = true;
    }
    if (!ending) {
        if (currentStep == PAYMENT_STEP_CHECKING || currentStep == PAYMENT_STEP_PAYCHECKING) {
            // Moves on once; the step after the final check is shown, not skipped.
            onCheckPaymentTimeout(false);
            return false;
        }
    }
    disableMoneyReceiver();
    // Money put in before the customer left is paid and not dropped. Where the plug-in handles the
    // pay step, that is left to it.
    if (currentStep == PAYMENT_STEP_PAY) {
        if (pluginHandlesPay())
            log(QStringLiteral("Using payment plugin, pay ignored"));
        else if (paymentRegister && paymentRegister->money() > 0)
            pay();
    }
    // Closed whether or not change is left, since the customer is no longer there to answer the
    // question of enterComplete().
    if (paymentRegister && paymentRegister->isOpened()) {
        log(QStringLiteral("Closing payment register..."));
        RegisterCall call(this);
        paymentRegister->close(WriteTimeoutMs);
    }
    if (pluginInUse) {
        log(QStringLiteral("Release payment plugin..."));
        releasePaymentPlugin();
    }
    return true;
}

// ---- cash acceptance ---------------------------------------------------------------

void PaymentProccess::initMoneyReceiversEnableNominals()
{
    log(QStringLiteral("Get accepted bills..."));
    AbstractDbPay* store = dbPay();
    // acceptedNominals() gets the provider's notes and the kiosk's setting and fills the two
    // lists. Without a store the provider's list is empty.
    const QList<double> providerNotes = store ? store->getProviderNotes(paymentData.provider.id).notes : QList<double>();
    const QString setting =
        Settings::instance()->getValue<Setting::general>(Setting::general::acceptedNominals).toString();
    QList<double> notes;
    QList<double> coins;
    CurrencyUtility::acceptedNominals(providerNotes, setting, paymentSettings.currencyId, notes, coins);
    const auto text = [](const QList<double>& values) {
        QStringList parts;
        for (double v : values)
            parts << QString::number(v, 'g', 6);
        return parts.join(QStringLiteral(", "));
    };
    log(QStringLiteral("Accepted notes: '%1'").arg(text(notes)));
    log(QStringLiteral("Accepted coins: '%1'").arg(text(coins)));
    if (devices && devices->billValidator)
        devices->billValidator->enableNominal(notes);
    if (devices && devices->coinAcceptor)
        devices->coinAcceptor->enableNominal(coins);
}

void PaymentProccess::enableMoneyReceiver()
{
    log(QStringLiteral("Enable validators"));
    // Either device may be missing. The two interfaces are not QObject types, so the casts below
    // reach the object behind them that carries the signals.
    AbstractBillValidator* validator = devices ? devices->billValidator : nullptr;
    AbstractCoinAcceptor* coins = devices ? devices->coinAcceptor : nullptr;
    // Set before the units are switched on, because bvEscrow() returns a note while this flag is
    // off.
    moneyReceiversEnabled = true;

    // Connected before the units are enabled: a note the validator reports
    // at once would otherwise find no receiver and stay held in its escrow.
    QObject* coinObject = coins ? dynamic_cast<QObject*>(coins) : nullptr;
    QObject* validatorObject = validator ? dynamic_cast<QObject*>(validator) : nullptr;
    // takeStacked() switches acceptance off and on again with the signals still connected. The
    // unique flag keeps such a repeat from connecting twice and reporting a note twice.
    const auto unique = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);
    // Stacked reports are connected once, at this process's own pay step,
    // and stay: a note on its way when acceptance goes off is still money.
    if (!stackedConnected) {
        stackedConnected = true;
        if (coinObject)
            connect(coinObject, SIGNAL(stacked(int, BanknoteCountList)), this,
                    SLOT(bvStacked(int, BanknoteCountList)), unique);
        if (validatorObject)
            connect(validatorObject, SIGNAL(stacked(int, BanknoteCountList)), this,
                    SLOT(bvStacked(int, BanknoteCountList)), unique);
        // Reports posted before the connection stay the core's.
        QMetaObject::invokeMethod(this, [this] { stackedTaken = true; }, Qt::QueuedConnection);
    }
    // Unlike the stacked signals, these two are cut by a full disableMoneyReceiver() and have to
    // be connected again whenever acceptance starts.
    if (validatorObject) {
        connect(validatorObject, SIGNAL(billEscrow(double)), this, SLOT(bvEscrow(double)), unique);
        connect(validatorObject, SIGNAL(billReject(VRejectionError::TypeError)), this,
                SLOT(bvReject(VRejectionError::TypeError)), unique);
    }
    if (validator)
        validator->billEnable();
    if (coins)
        coins->coinEnable();
}

// keepReports switches the units off but leaves the escrow and reject signals connected, for the
// short pause in takeStacked(). The stacked signals stay connected in both cases.
void PaymentProccess::disableMoneyReceiver(bool keepReports)
{
    log(QStringLiteral("Disable validators"));
    AbstractBillValidator* validator = devices ? devices->billValidator : nullptr;
    AbstractCoinAcceptor* coins = devices ? devices->coinAcceptor : nullptr;
    if (validator) {
        validator->billDisable();
        if (QObject* o = keepReports ? nullptr : dynamic_cast<QObject*>(validator)) {
            disconnect(o, SIGNAL(billEscrow(double)), this, SLOT(bvEscrow(double)));
            disconnect(o, SIGNAL(billReject(VRejectionError::TypeError)), this,
                       SLOT(bvReject(VRejectionError::TypeError)));
        }
    }
    if (coins)
        coins->coinDisable();
    // From here on bvEscrow() gives a note back instead of stacking it.
    moneyReceiversEnabled = false;
}

// The validator holds a note and waits to be told to stack or return it; the branches below give
// one of the two answers. While the register is busy, this call waits in the queue and the note in
// the escrow.
void PaymentProccess::bvEscrow(double nominal)
{
    log(QStringLiteral("EscRow signal received. Nominal: %1").arg(number(nominal)));
    if (defer("escrow", [this, nominal] { bvEscrow(nominal); }))
        return;
    AbstractBillValidator* validator = devices ? devices->billValidator : nullptr;
    // Off until the fate of the note is known. After a return they come back at once, after
    // billStack() with the stacked report or a reject.
    if (forms && forms->wgtTarvik)
        forms->wgtTarvik->setButtonsState(false, false);
    if (!moneyReceiversEnabled) {
        log(QStringLiteral("Stacking was not enabled for now!"));
        if (validator)
            validator->billReturn();
        updateTarvikButtons();
        return;
    }
    emit needResetFormTimer(CashInTimeoutMs);
    // Tests the amount as if the note were already in. With 400 held, a maximum of 1000 and no
    // commission, a note of 500 makes 900 and is stacked, while one of 1000 makes 1400 and is
    // returned.
    const double held = paymentRegister ? paymentRegister->money() : 0.0;
    if (paymentData.calculator->amountToPay(held + nominal) < paymentData.provider.maxAmount) {
        log(QStringLiteral("Sending stack signal..."));
        if (validator)
            validator->billStack();
    } else {
        log(QStringLiteral("Inserted bills over max amount. Rejecting last bill..."));
        if (validator)
            validator->billReturn();
        updateTarvikButtons();
    }
}

void PaymentProccess::bvStacked(int cassetteId, BanknoteCountList notes)
{
    log(QStringLiteral("Stack signal received. Cassette %1, Nominal: %2").arg(cassetteId).arg(notes.toText()));
    // With the kiosk core in front, only the reports it left to this process;
    // without one, every report until the release.
    const bool mine = coreAsks ? stackedPromised > 0 : !released;
    if (!mine) {
        log(QStringLiteral("Stacked report left to the kiosk"));
        return;
    }
    // Uses up one promise given by takesStacked(), so that the next report needs a promise of its
    // own.
    if (coreAsks)
        --stackedPromised;
    // A register call can retry for seconds under a held database: the
    // report is journalled now and booked once the call is over.
    if (registerBusy() && paymentRegister) {
        paymentRegister->recordStacked(cassetteId, notes);
        // The argument true tells takeStacked() that the journal already has these notes;
        // otherwise they would be recorded twice. If the register has come free since the test
        // above, defer() returns false and the booking follows at once.
        if (defer("stacked notes", [this, cassetteId, notes] { takeStacked(cassetteId, notes, true); }))
            return;
        takeStacked(cassetteId, notes, true);
        return;
    }
    takeStacked(cassetteId, notes);
}

void PaymentProccess::testBill()
{
    if (defer("test bill", [this] { testBill(); }))
        return;
    log(QStringLiteral("Test bill activate"));
    // A test bill takes the same path as a stacked note, journal and register included.
    takeStacked(TestBillCassette, BanknoteCountList(Banknote::Note, TestBillNominal, paymentSettings.currencyId, 1));
}

// Journals the notes, makes sure that the register is open, adds the money, reports the cassette
// movement and refreshes the page. Callers that have recorded the notes themselves pass journalled
// as true.
void PaymentProccess::takeStacked(int cassetteId, const BanknoteCountList& notes, bool journalled)
{
    if (!paymentRegister) {
        log(QStringLiteral("No payment register: stacked money not booked"));
        updateTarvikButtons();
        return;
    }
    // Journalled before anything acts on it, so a kill cannot lose it.
    if (!journalled)
        paymentRegister->recordStacked(cassetteId, notes);
    // Remembered now, because the pause below clears the flag and acceptance must come back only
    // if it was on before.
    const bool wasEnabled = moneyReceiversEnabled;
    if (wasEnabled) {
        log(QStringLiteral("Stacking was enabled for now!"));
        emit needResetFormTimer(CashInTimeoutMs);
    } else {
        log(QStringLiteral("Stacking was not enabled for now!"));
    }
    // An empty report adds no money, but the buttons that bvEscrow() switched off have to come
    // back.
    if (notes.isEmpty()) {
        updateTarvikButtons();
        return;
    }
    // Only paused while the money is booked: a note the validator takes
    // meanwhile still reports its escrow here, where it is stacked once
    // acceptance is back or returned, never left held in the escrow.
    if (wasEnabled)
        disableMoneyReceiver(true);
    {
        RegisterCall call(this);
        // The order matters: the register is opened first, then the payment created, and the notes
        // are added after that, so that they count for this payment.
        if (!paymentRegister->isOpened())
            paymentRegister->open(OpenTimeoutMs);
        // At the pay step the money is this payment's; elsewhere it is change.
        if (currentStep == PAYMENT_STEP_PAY && !paymentRegister->isPaymentCreated())
            paymentRegister->createPayment(paymentData.provider, WriteTimeoutMs);
        // An entry that fails is logged and the remaining ones are still added; the journal
        // already holds the full report.
        for (const BanknoteCount& entry : notes) {
            if (!paymentRegister->addBills(entry, AddBillsTimeoutMs))
                log(QStringLiteral("Stacked money not added to the register: ") + entry.toText());
        }
        // A cassette number of 0 or less reports no cassette movement. The session number is read
        // after the notes were added, when the register has been opened.
        if (cassetteId > 0) {
            const qint64 session = paymentRegister->sessionId();
            if (session != 0)
                emit AbstractPaymentProcess::addBanknotes(cassetteId, notes, int(session));
            else
                log(QStringLiteral("No session for the stacked money: the register books the notes at close"));
        }
    }
    // The step is tested again, because queued clicks may have run when the block above ended.
    // Acceptance must not come back on another step.
    if (wasEnabled && currentStep == PAYMENT_STEP_PAY)
        enableMoneyReceiver();
    if (currentStep == PAYMENT_STEP_PAY)
        showAmounts();
    updateTarvikButtons();
}

void PaymentProccess::bvReject(VRejectionError::TypeError reason)
{
    log(QStringLiteral("Reject signal received '%1'").arg(VRejectionError::errorName(reason)));
    if (defer("reject", [this, reason] { bvReject(reason); }))
        return;
    // The counts are written out by the destructor, not here.
    rejectionStatistics->addError(reason);
    // A reject ends the wait that began in bvEscrow(), so the buttons are brought back.
    updateTarvikButtons();
}

void PaymentProccess::showAmounts()
{
    if (!forms || !forms->wgtTarvik || !paymentRegister)
        return;
    // Uses money(), as bvEscrow() and checkAmountAfterPay() do, so the page shows the sum that
    // their limits are tested with.
    const double m = paymentRegister->money();
    forms->wgtTarvik->setAmounts(m, paymentData.calculator->commission(m), paymentData.calculator->amountToPay(m));
}

void PaymentProccess::updateTarvikButtons()
{
    if (!forms || !forms->wgtTarvik)
        return;
    const double payment = paymentRegister ? paymentRegister->paymentMoney() : 0.0;
    const double free = paymentRegister ? paymentRegister->freeMoney() : 0.0;
    // Next needs something left to pay after the commission: 10 put in with a commission of 10
    // leaves 0 and keeps the button off. When the payment itself holds nothing, change in the
    // register is enough.
    const bool next =
        (payment > 0 && paymentData.calculator->amountToPay(payment + free) > 0) || (payment <= 0 && free > 0);
    // Once the payment holds money there is no way back; the customer can add more or go on.
    const bool back = payment == 0;
    forms->wgtTarvik->setButtonsState(back, next);
}

void PaymentProccess::showTarvikWidget()
{
    log(QStringLiteral("Show tarvik widget..."));
    // Amounts and buttons are set before the page is shown, so that it does not come up with old
    // values.
    showAmounts();
    updateTarvikButtons();
    if (forms && forms->wgtTarvik)
        show(forms->wgtTarvik);
    // Brings the page up at once. Other waiting events run here too, so the step may have changed
    // when this returns.
    QCoreApplication::processEvents();
    emit needResetFormTimer(CashInTimeoutMs);
}

void PaymentProccess::checkAmountAfterPay()
{
    if (defer("next on cash-in", [this] { checkAmountAfterPay(); }))
        return;
    // The minimum applies to what is left after the commission. With a minimum of 50 and 30 left
    // to pay, the question appears: yes goes on through questionYesClicked(), no returns to the
    // cash-in page. Until the answer comes the payment is not completed, and acceptance is left as
    // it is.
    const double toPay = paymentData.calculator->amountToPay(paymentRegister ? paymentRegister->money() : 0.0);
    if (paymentData.provider.minAmount > toPay) {
        log(QStringLiteral("Amount < minAmount. Show question widget..."));
        if (forms && forms->wgtQuestion) {
            const int currency = int(paymentData.provider.currencyId);
            forms->wgtQuestion->setQuestion(
                tr("Attention!\nThe minimal amount value is %1 (your amount is %2)")
                    .arg(CurrencyUtility::getCurrencyString(paymentData.provider.minAmount, 2, currency, true),
                         CurrencyUtility::getCurrencyString(toPay, 2, currency, true)),
                tr("< Add money"), true, tr("Force proceed >"), true);
            forms->wgtQuestion->setIcon(1);
            show(forms->wgtQuestion);
        }
        emit needResetFormTimer(ScreenTimeoutMs);
        return;
    }
    goToNextStep();
}
