#include "tarvik.h"

#include "adminhelper.h"
#include "adminka.h"
#include "cassetteregistry.h"
#include "devices.h"
#include "encashmentpresenter.h"
#include "paymentinfo.h"
#include "paymentproccess.h"
#include "tarvikconstants.h"

#include <common/applicationpaths.h>
#include <common/rootaccess.h>
#include <common/sessionvarmanager.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbadv.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <interface/abstractforms.h>
#include <interface/abstractgroup.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractsplashscreen.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtselect.h>
#include <QWebView>
#include <ipclink/splashscreenclient.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <moduleloader/moduleloader.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>

using namespace TarvikConst;

Tarvik::Tarvik(QObject* parent)
    : QObject(parent)
    , noBillValidator(false)
    , demo(false)
    , showCursor(false)
    , splashClient(nullptr)
    , paymentRegister(nullptr)
    , paymentInfo(nullptr)
    , devices(nullptr)
    , currencyId(0)
    , barScannerEnabled(false)
    , paymentProcess(nullptr)
    , forms(nullptr)
    , adminka(nullptr)
    , infoWidget(nullptr)
    , splash(nullptr)
    , secondView(nullptr)
    , groupRoot(nullptr)
    , remainsMoneyInterval(RemainsMoneyMs)
    , startDelay(StartDelayMs)
    , sessionVars(nullptr)
    , dbObject(nullptr)
    , dbPay(nullptr)
    , dbHW(nullptr)
    , dbMon(nullptr)
    , dbEnc(nullptr)
    , dbUtil(nullptr)
    , dbAdv(nullptr)
    , workState(StateInit)
    , fromGroup(false)
    , fromSearch(false)
    , printerReady(false)
    , billValidatorFault(false)
    , databaseReady(false)
    , notSuspended(true)
    , deferredOpenedCassette(0)
    , noWorkIsError(false)
{
    qRegisterMetaType<BanknoteCount>("BanknoteCount");
    qRegisterMetaType<VRejectionError::TypeError>("VRejectionError::TypeError");
    qRegisterMetaType<BanknoteCountList>("BanknoteCountList");

    paymentProcessFactory = [](QObject* db, AbstractDevices* deviceSet, AbstractForms* formsObject) {
        return new PaymentProccess(db, deviceSet, formsObject);
    };
    splashClient = new SplashScreenClient(this);
    devices = new Devices(this);
    sessionVars = new SessionVarManager(this);

    commandTimer.setInterval(CommandPollMs);
    suspendTimer.setSingleShot(true);
    suspendTimer.setInterval(SuspendToNoWorkMs);
    formTimer.setSingleShot(true);
    remainsMoneyTimer.setInterval(RemainsMoneyMs);
    storeTimer.setInterval(StoreCheckMs);
    Q_INIT_RESOURCE(tarvikinterface);
    Q_INIT_RESOURCE(tarvik_languages);

    connect(&commandTimer, &QTimer::timeout, this, &Tarvik::onCommandTimeout);
    connect(&suspendTimer, &QTimer::timeout, this, &Tarvik::onSuspendToNoWorkTimeout);
    connect(&formTimer, &QTimer::timeout, this, &Tarvik::onFormTimeout);
    connect(&remainsMoneyTimer, &QTimer::timeout, this, &Tarvik::onTimerRemainsMoneyTimeout);
    connect(&storeTimer, &QTimer::timeout, this, &Tarvik::onStoreTimeout);
    connect(devices, SIGNAL(logMessage(QString,QString)), this, SLOT(onLogMessage(QString,QString)));
    connect(devices, SIGNAL(deviceMessage(QString,QString)), this, SLOT(onDeviceLogMessage(QString,QString)));
    connect(devices, SIGNAL(correctCassetteContent(int,BanknoteCountList,int)),
            this, SLOT(onCorrectCassetteContent(int,BanknoteCountList,int)));
    connect(devices, SIGNAL(cassetteOpened(int,bool)), this, SLOT(onCassetteOpened(int,bool)));
    connect(devices, SIGNAL(billValidatorError(QString,QString,qint32)), this, SLOT(bvError2(QString,QString,qint32)));
    connect(devices, SIGNAL(dispenserStateChaged()), this, SLOT(dispStateChanged()));
    connect(devices, SIGNAL(barScannerData(QString)), this, SLOT(barScanReceived(QString)));
    connect(devices, SIGNAL(deviceStarted(AbstractDevice*)), this, SLOT(registerDevice(AbstractDevice*)));
    connect(devices, SIGNAL(allDevicesInited()), this, SLOT(onAllDevicesInited()));
    connect(devices, &Devices::deviceInitTimedOut, this, &Tarvik::onDeviceInitTimedOut);
    connect(devices, &Devices::deviceLost, this, &Tarvik::onDeviceLost);
    connect(devices, &Devices::deviceBack, this, &Tarvik::onDeviceBack);

    rejectCounter.setLimits(RejectLimit, RejectPeriodMinutes);
    connect(&rejectCounter, &ValidatorRejectCounter::rejectingLimit, this, &Tarvik::onRejectingLimit);
}

Tarvik::~Tarvik()
{
    // A payment still under way goes now, not later: its process refers to
    // the translator, screens and store that go with the core.
    AbstractPaymentProcess* process = paymentProcess;
    releasePaymentProcess();
    delete process;
    delete secondView;
    secondView = nullptr;
    delete infoWidget;
    infoWidget = nullptr;
    delete splash;
    splash = nullptr;
    delete groupRoot;
    groupRoot = nullptr;
    CassetteRegistry::instance()->clear();
    CassetteRegistry::instance()->setDatabase(nullptr);
    // The zone and its encashment screen's presenter let go of the devices' cassettes first.
    delete adminka;
    adminka = nullptr;
    // The devices stop before the database plug-in that they may still report to.
    delete devices;
    devices = nullptr;
}

QStringList Tarvik::allowedSuspenders()
{
    return {QStringLiteral("tarvikgate"), QStringLiteral("procwarden"), QStringLiteral("settings"),
            QStringLiteral("updater"), QStringLiteral("monitoring")};
}

QString Tarvik::stateName(int state)
{
    switch (state) {
    case StateInit: return QStringLiteral("TARVIK_STATE_INIT");
    case StateAdmin: return QStringLiteral("TARVIK_STATE_ADMIN");
    case StatePayment: return QStringLiteral("TARVIK_STATE_PAYMENT");
    case StateNoWork: return QStringLiteral("TARVIK_STATE_NOWORK");
    case StateSuspended: return QStringLiteral("TARVIK_STATE_SUSPENDED");
    case StateWaitReboot: return QStringLiteral("TARVIK_STATE_WAITREBOOT");
    default: return QStringLiteral("TARVIK_STATE_UNKNOWN");
    }
}

// The SHA-1 of the program file names exactly this build.
QString Tarvik::buildId()
{
    static QString id;
    if (id.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QFile file(QCoreApplication::applicationFilePath());
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
        id = QString::fromLatin1(hash.result().toHex());
    }
    return id;
}

// --- start-up ----------------------------------------------------------------

bool Tarvik::init()
{
    initLogsAndSettings();
    updateSoundEnabled();

    splashClient->registration(Worker(QStringLiteral("tarvik"), tr("Tarvik Interface"),
                                      {WorkerStep(QStringLiteral("init_db"), tr("Initialize databases")),
                                       WorkerStep(QStringLiteral("init_forms"), tr("Initialize forms")),
                                       WorkerStep(QStringLiteral("init_devices"), tr("Initialize devices"))}),
                               SplashTimeoutMs);
    connect(ModuleLoader::instance(), &ModuleLoader::writeToLog, this,
            QOverload<QString, CcMsgType>::of(&Tarvik::onTarvikLogMessage), Qt::UniqueConnection);

    splashClient->setStep(QStringLiteral("init_db"), SplashTimeoutMs);
    const bool dbOk = initDatabase();
    splashClient->completeStep(QStringLiteral("init_db"), dbOk, QString(), SplashTimeoutMs);
    if (!dbOk)
        return false;

    log(QStringLiteral("Initialize payment register"));
    createPaymentRegister();
    log(QStringLiteral("Initialize payment register done"));

    splashClient->setStep(QStringLiteral("init_forms"), SplashTimeoutMs);
    loadProviderRanges();
    if (!loadForms()) {
        splashClient->completeStep(QStringLiteral("init_forms"), false, QString(), SplashTimeoutMs);
        return false;
    }
    setNoWorkMessage(tr("The terminal will start in a few minutes"), false);
    setNoWorkState(tr("Init devices..."));
    if (forms->noWorkForm)
        forms->noWorkForm->setInfo(QLatin1String(ProgramVersion), QLatin1String(ProgramBuild), dealerPerson, dealerInn,
                                   dealerTpin, dealerOffice, pointId, dealerPhone);
    showNoWorkForm();
    QCoreApplication::processEvents();
    splashClient->completeStep(QStringLiteral("init_forms"), true, QString(), SplashTimeoutMs);
    splashClient->setStep(QStringLiteral("init_devices"), SplashTimeoutMs);

    initDevices();

    log(QStringLiteral("\tInitialize admin forms..."));
    initAdminZone();
    return true;
}

void Tarvik::initAdminZone()
{
    adminka = new Adminka(this);
    connect(adminka, &Adminka::toLog, this, &Tarvik::onLogMessage);
    connect(adminka, &Adminka::collectorsInfoChanged, this, &Tarvik::updateCollectorsInfo);
    connect(adminka, &Adminka::addBanknotes, &cassetteChanges, &CassetteChangeRegister::onAddBanknotes);
    connect(adminka, &Adminka::removeBanknotes, &cassetteChanges, &CassetteChangeRegister::onRemoveBanknotes);
    connect(adminka, &Adminka::transferBanknotes, &cassetteChanges, &CassetteChangeRegister::onTransferBanknotes);
    connect(adminka, &Adminka::changeSoundEnabled, this, &Tarvik::updateSoundEnabled);
    connect(adminka, &Adminka::changeDealerData, this, &Tarvik::updateDealerData);
    adminka->setLanguage(language);
    adminka->setDatabase(dbObject);
    adminka->setDevices(devices);
    adminka->setForms(forms);
    adminka->adminHelper()->setPendingBookings([this] { return cassetteChanges.bookAllPending(); });
    // The encashment screen shows the dispenses a restart cut short until
    // the collector registers the count.
    adminka->setPresenterFactory([this, base = Adminka::defaultPresenterFactory()](
                                     AbstractNewEncashmentForm* form, AbstractDevices* devs, AbstractDbPay* pay,
                                     AbstractDbEnc* enc, AbstractAdminHelper* helper) -> QObject* {
        QObject* made = base(form, devs, pay, enc, helper);
        if (auto* p = qobject_cast<EncashmentPresenter*>(made))
            p->setUnconfirmedDispenses(
                [this](const QSet<int>& listed) { return cassetteChanges.unconfirmedDispenses(listed); },
                [this](const QSet<int>& listed) { cassetteChanges.clearUnconfirmedDispenses(listed); });
        return made;
    });
    adminka->adminHelper()->setPrinterCheck([this] { return updatePrinterState(false); });
    connect(adminka, &Adminka::logInInAdminZone, this, &Tarvik::onEnteredInAdminZone);
    connect(adminka, &Adminka::logOutFromAdminZone, this, &Tarvik::onAdminBackClicked);
    connect(adminka, &Adminka::needReboot, this, &Tarvik::onAdminRebootClicked);
}

void Tarvik::initLogsAndSettings()
{
    saveDefaultSettings();
    Settings* s = Settings::instance();
    if (s->getValue<Setting::devices>(Setting::devices::showCursor).toBool())
        showCursor = true;
    if (s->getValue<Setting::devices>(Setting::devices::noBillValidator).toBool())
        noBillValidator = true;
    if (showCursor && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::PointingHandCursor);

    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    interfaceLogs.setLogPath(paths->logsPath() + QLatin1String(InterfaceLogFolder));
    deviceLogs.setLogPath(paths->logsPath() + QLatin1String(DeviceLogFolder));

    const QString version = QStringLiteral("%1.%2 (%3)").arg(QLatin1String(ProgramVersion), QLatin1String(ProgramBuild), buildId());
    const QString stars(78, QLatin1Char('*'));
    interfaceLogs.addStringToLog(Logs::interfaceFileName(QDate::currentDate()), QString(),
                                 stars + QLatin1Char('\n') + QStringLiteral("*Tarvik interface ") + version
                                     + QString(26, QLatin1Char(' ')) + QLatin1Char('*') + QLatin1Char('\n') + stars,
                                 false);
    log(QStringLiteral("Init..."));
    onDeviceLogMessage(QLatin1String(LogSource), QStringLiteral("Init..."));
    log(QStringLiteral("Load settings..."));
    const QString unreadable = s->readProblemLine();
    if (!unreadable.isEmpty())
        log(QStringLiteral("\t") + unreadable);
    const QString owner = RootAccess::ownerProblem(*paths);
    if (!owner.isEmpty())
        log(QStringLiteral("\t") + owner);
    log(QStringLiteral("\tSetting intervace version..."));
    s->setStorageValue(Settings::keyPath<Setting::version>(Setting::version::interface),
                       QStringLiteral("%1.%2").arg(QLatin1String(ProgramVersion), QLatin1String(ProgramBuild)));
    s->save();

    log(QStringLiteral("\tLoading dealer data..."));
    updateDealerData();
    log(QStringLiteral("\tLoading custom data..."));
    onLanguageChanged();

    barScannerEnabled = s->getValue<Setting::devices>(Setting::devices::barScannerUsed).toBool();
    currencyId = s->getValue<Setting::general>(Setting::general::currencyId).toInt();
    log(QStringLiteral("\tLoaded!"));
    log(QStringLiteral("Done."));
}

void Tarvik::saveDefaultSettings()
{
    Settings* s = Settings::instance();
    s->saveDefaultValues<Setting::auth>();
    s->saveDefaultValues<Setting::devices>();
    s->saveDefaultValues<Setting::email>();
    s->saveDefaultValues<Setting::general>();
    s->saveDefaultValues<Setting::modemConnection>();
    s->saveDefaultValues<Setting::plugins>();
    s->saveDefaultValues<Setting::proxy>();
    s->saveDefaultValues<Setting::uri>();
    s->saveDefaultValues<Setting::kkm>();
}

bool Tarvik::initDatabase()
{
    log(QStringLiteral("Initialize database..."));
    dbObject = nullptr;
    m_databaseFile = Settings::instance()->getValue<Setting::plugins>(Setting::plugins::database).toString();
    ModuleLoader* loader = ModuleLoader::instance();
    QObject* root = loader->rootObject(loader->loadPluginFile(m_databaseFile));
    AbstractDbAccess* access = root ? dynamic_cast<AbstractDbAccess*>(root) : nullptr;
    if (!access) {
        log(QStringLiteral("Plugin not valid"));
    } else {
        dbPay = dynamic_cast<AbstractDbPay*>(access);
        dbHW = dynamic_cast<AbstractDbHW*>(access);
        dbMon = dynamic_cast<AbstractDbMon*>(access);
        dbEnc = dynamic_cast<AbstractDbEnc*>(access);
        dbUtil = dynamic_cast<AbstractDbUtil*>(access);
        dbAdv = dynamic_cast<AbstractDbAdv*>(access);
        if (!dbPay || !dbHW || !dbMon || !dbEnc || !dbUtil || !dbAdv) {
            log(QStringLiteral("Plugin not converted to DB object"));
        } else {
            const QString dir = ApplicationPaths::getInstance()->dbPath();
            log(QStringLiteral("\tdir: ") + dir);
            connect(root, SIGNAL(logMessage(QString,CcMsgType)), this, SLOT(onDBLogMessage(QString,CcMsgType)),
                    Qt::UniqueConnection);
            if (dbUtil->connectDb(dir) == 1)
                dbObject = root;
            else
                log(QStringLiteral("Error during opening database"));
        }
    }
    if (dbObject) {
        dbPay->setDemoMode(demo);
        log(QStringLiteral("Success initialize database"));
        return true;
    }
    loader->unloadPlugin(m_databaseFile);
    return false;
}

bool Tarvik::initDevices()
{
    log(QStringLiteral("\tInitialize devices..."));
    CassetteRegistry::instance()->setDatabase(dbObject ? dynamic_cast<AbstractDbAccess*>(dbObject) : nullptr);
    devices->readSettings();
    devices->setCurrencyId(currencyId);
    // A device tried again takes its plug's place only while no customer or
    // collector uses the devices.
    devices->setIdleCheck([this] { return !paymentProcess && workState != StateAdmin; });
    devices->loadDevice(AbstractDevice::Recycler);
    if (!devices->recycler) {
        devices->loadDevice(AbstractDevice::BillValidator);
        devices->loadDevice(AbstractDevice::Dispenser);
    }
    devices->loadDevice(AbstractDevice::CoinAcceptor);
    devices->loadDevice(AbstractDevice::Printer);
    devices->loadDevice(AbstractDevice::BarScanner);
    rejectCounter.setValidator(devices->billValidator);
    connectStacked();
    return true;
}

// The core hears every stacked report before any payment does, so that it
// can tell whether a payment takes it.
void Tarvik::connectStacked()
{
    if (devices->billValidator && devices->billValidator->asQObject())
        connect(devices->billValidator->asQObject(), SIGNAL(stacked(int,BanknoteCountList)), this,
                SLOT(onMoneyStacked(int,BanknoteCountList)), Qt::UniqueConnection);
    if (devices->coinAcceptor && devices->coinAcceptor->asQObject())
        connect(devices->coinAcceptor->asQObject(), SIGNAL(stacked(int,BanknoteCountList)), this,
                SLOT(onMoneyStacked(int,BanknoteCountList)), Qt::UniqueConnection);
}

void Tarvik::onAllDevicesInited()
{
    log(QStringLiteral("Init device complete!"));
    splashClient->completeStep(QStringLiteral("init_devices"), true, QString(), SplashTimeoutMs);
    splashClient->finish(SplashTimeoutMs);
    QTimer::singleShot(startDelay, this, &Tarvik::start);
}

void Tarvik::start()
{
    if (m_started)
        return;
    m_started = true;
    log(QStringLiteral("Starting..."));
    const QString version = Settings::instance()->getValue<Setting::version>(Setting::version::interface).toString();
    addEvent(EventInterfaceStarted, QStringLiteral("Interface started %1").arg(version));
    workState = StateInit;
    fromGroup = false;
    fromSearch = false;

    // A suspend taken (status 2) by a run that died before it finished is
    // read again: the kiosk's own read never retakes a taken row.
    takeBackOwnCommands();
    const QString marker = dbMon->getWaitRebootCommandId();
    if (!marker.isEmpty()) {
        suspenders = dbMon->getCommandSender(marker);
        if (suspenders.isEmpty())
            dbMon->changeCommandState(marker, CommandDone);
    }
    notSuspended = suspenders.isEmpty();

    onCommandTimeout();
    commandTimer.start(CommandPollMs);
    storeTimer.start();

    billValidatorFault = false;
    updatePrinterState(true);
    databaseReady = dbPay->getActiveProviderCount() > 0;
    checkWorkStateAndGoToMainForm();
}

void Tarvik::updateDealerData()
{
    Settings* s = Settings::instance();
    using Setting::auth;
    using Setting::general;
    pointId = s->getValue<auth>(auth::pointId).toString();
    userId = s->getValue<auth>(auth::userId).toString();
    dealerPerson = settingText(s->getValue<general>(general::dealerPerson));
    dealerInn = s->getValue<general>(general::dealerInn).toString();
    dealerTpin = s->getValue<general>(general::dealerTpin).toString();
    dealerOffice = settingText(s->getValue<general>(general::dealerOffice));
    dealerAddress = settingText(s->getValue<general>(general::dealerAddress));
    dealerPhone = s->getValue<general>(general::supportPhone).toString();
    paySystem = settingText(s->getValue<general>(general::paySystemName));
}

void Tarvik::onLanguageChanged()
{
    QString code = Settings::instance()->getValue<Setting::general>(Setting::general::language).toString();
    if (code.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
        code = QStringLiteral("en");
    translator.setLanguage(code);
    language = code;
    if (adminka)
        adminka->setLanguage(code);
    if (forms) {
        forms->updateTranslation();
        // The group names of the main menu are translated by the select screen.
        if (forms->wgtSelect && !providerGroups.isEmpty())
            forms->wgtSelect->setProviderGroups(providerGroups);
    }
    if (infoWidget)
        infoWidget->updateTranslation();
    if (paymentInfo)
        paymentInfo->retranslate();
    // The encashment screen shows the cassettes by the names they got when registered.
    CassetteRegistry::instance()->retitle();
    ApplicationPaths::getInstance()->setCurrentLanguage(code);
    updateDispLabel(code);
}

void Tarvik::updateSoundEnabled()
{
    soundPlayer.setSoundEnable(Settings::instance()->getValue<Setting::general>(Setting::general::soundEnabled).toInt() != 0);
}

// The value's text up to its first NUL, as UTF-8 bytes read back.
QString Tarvik::settingText(const QVariant& value) const
{
    const QByteArray bytes = value.toString().toUtf8();
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

// --- logging -----------------------------------------------------------------

void Tarvik::log(const QString& text)
{
    onLogMessage(QLatin1String(LogSource), text);
}

void Tarvik::onLogMessage(QString source, QString text)
{
    const QDateTime now = QDateTime::currentDateTime();
    interfaceLogs.addStampedLine(Logs::interfaceFileName(now.date()), source, text, now);
}

void Tarvik::onDeviceLogMessage(QString source, QString text)
{
    const QDateTime now = QDateTime::currentDateTime();
    deviceLogs.addStampedLine(Logs::deviceFileName(now.date()), source, text, now);
}

void Tarvik::onDBLogMessage(QString text, CcMsgType type)
{
    onDeviceLogMessage(QStringLiteral("DataBase ") + ccMsgTypeTag(type), text);
}

void Tarvik::onDBLogMessage(QString text)
{
    onDBLogMessage(text, CcDebug);
}

void Tarvik::onTarvikLogMessage(QString text, CcMsgType)
{
    log(text);
}

void Tarvik::onTarvikLogMessage(QString text)
{
    log(text);
}

void Tarvik::addEvent(int code, const QString& data)
{
    if (dbHW)
        dbHW->addEvent(code, data, esInterface);
}

void Tarvik::setHws(const QString& hwid, const QString& error, bool ready, const QString& description, bool addIfMissing)
{
    if (dbHW)
        dbHW->setHwsStatus(hwid, error, ready, description, QString(), addIfMissing);
}

void Tarvik::splashLog(const QString& text)
{
    splashClient->log(text, SplashTimeoutMs);
}
