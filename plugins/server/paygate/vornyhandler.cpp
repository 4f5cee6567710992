#include "vornyhandler.h"

#include "customquery.h"
#include "logodownloader.h"
#include "necessarydata.h"
#include "paygateconstants.h"
#include "paymentsworker.h"
#include "pinnominal.h"
#include "uauthdata.h"
#include "ucreatequery.h"

#include <common/applicationpaths.h>
#include <common/interfaceblocker.h>
#include <common/logtext.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <gatecore/abstracthttpcourier.h>
#include <ipclink/splashscreenclient.h>
#include <ipclink/worker.h>

#include <QCoreApplication>
#include <QTimer>

using namespace PaygateConstants;

namespace {
const struct {
    const char* code;
    qlonglong event;
} EventCodes[] = {
    {"EdsError", 1400},       {"UserLock", 1405},     {"AuthError", 1406},
    {"ServerCancel", 1402},   {"XmlSchemaError", 1401}, {"NotPostRequest", 1407},
    {"XmlParseError", 1408},  {"Denied", 1409},       {"InternalError", 1410},
};
}

VornyHandler::VornyHandler(QObject* parent)
    : AbstractGateHandler(parent), db(nullptr), courier(nullptr), timer(nullptr), necessaryData(nullptr),
      pinNominal(nullptr), paymentsWorker(nullptr), customQuery(nullptr), logoDownloader(nullptr),
      splash(nullptr), blocker(nullptr), authData(nullptr), queryBuilder(nullptr), xmlParser(nullptr),
      authSuspended(false), storeWritable(-1)
{
    disabled = false;
    splash = new SplashScreenClient(this);
    emit writeToLog(QStringLiteral("Constructing VornyHandler"), CcDebug);
    initUserData();
    emit writeToLog(QStringLiteral("Constructing VornyHandler - done"), CcSuccess);
    emit writeToLog(QStringLiteral("tuning timer"), CcDebug);
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &VornyHandler::timerMainFunc);
    emit writeToLog(QStringLiteral("tuning timer - done"), CcSuccess);
    connect(this, &AbstractGateHandler::addEvent, this, &VornyHandler::onAddEvent);
}

VornyHandler::~VornyHandler()
{
    delete timer;
    timer = nullptr;
    delete necessaryData;
    necessaryData = nullptr;
    delete pinNominal;
    pinNominal = nullptr;
    delete paymentsWorker;
    paymentsWorker = nullptr;
    delete customQuery;
    customQuery = nullptr;
    delete logoDownloader;
    logoDownloader = nullptr;
    delete queryBuilder;
    queryBuilder = nullptr;
    delete authData;
    authData = nullptr;
    delete xmlParser;
    xmlParser = nullptr;
    delete blocker;
    blocker = nullptr;
}

QString VornyHandler::versionText()
{
    return Settings::instance()->getValue<Setting::version>(Setting::version::gate).toString();
}

qlonglong VornyHandler::eventCodeOf(const QString& code)
{
    for (const auto& e : EventCodes)
        if (code == QLatin1String(e.code))
            return e.event;
    return EventOtherCode;
}

int VornyHandler::voucherTimeout() const
{
    return pinNominal ? pinNominal->timeout() : VoucherTimeoutMs;
}

void VornyHandler::setVoucherTimeout(int ms)
{
    if (pinNominal)
        pinNominal->setTimeout(ms);
}

int VornyHandler::startupRetryBase() const
{
    return necessaryData ? necessaryData->retryBase() : RetryBaseMs;
}

void VornyHandler::setStartupRetryBase(int ms)
{
    if (necessaryData)
        necessaryData->setRetryBase(ms);
}

void VornyHandler::initUserData()
{
    emit writeToLog(tr("Initializing user data in VornyHandler"), CcDebug);
    authData = UAuthData::fromSettings(Settings::instance());
    queryBuilder = new UCreateQuery(authData);
    connect(queryBuilder, QOverload<QString, CcMsgType>::of(&UCreateQuery::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&AbstractHandler::writeToLog));
    emit writeToLog(tr("Initializing user data in VornyHandler - done"), CcSuccess);
}

void VornyHandler::setDbPlugin(QObject* database)
{
    emit writeToLog(tr("Initializing db in VornyHandler"), CcDebug);
    db = database;
    planStartupUpdates();
    emit writeToLog(tr("Initializing db in VornyHandler - done"), CcSuccess);
}

void VornyHandler::setHttpCourier(AbstractHttpCourier* c)
{
    emit writeToLog(tr("Initializing httpCourier in VornyHandler"), CcDebug);
    courier = c;
    emit writeToLog(tr("Initializing httpCourier in VornyHandler - done"), CcSuccess);
}

void VornyHandler::setInterfaceBlocker(InterfaceBlocker* b)
{
    blocker = b;
}

void VornyHandler::planStartupUpdates()
{
    AbstractDbMon* mon = db ? static_cast<AbstractDbMon*>(db->qt_metacast(AbstractDbMon_iid)) : nullptr;
    if (!mon)
        return;
    mon->setOldCommandToError();
    const QList<int> plan = {Command::GetProviders, Command::GetCommissions, Command::GetRates, Command::GetInit};
    const QStringList names = {tr("Update Provider List"), tr("Update Commission"), tr("Update Change Rate"),
                               tr("Update Init")};
    WorkerStepList steps;
    for (int i = 0; i < plan.size(); ++i) {
        Command cmd;
        cmd.type = Command::CommandId(plan.at(i));
        cmd.who = QLatin1String(SettingsSender);
        cmd.whom = QLatin1String(HandlerName);
        mon->addCommand(cmd);
        const QString key = Command::typeName(plan.at(i));
        steps.append(WorkerStep(key, i < names.size() ? names.at(i) : key));
        if (blocker)
            blocker->suspend(key);
    }
    splash->registration(Worker(QStringLiteral("gate"), tr("Gate"), steps), SplashTimeoutMs);
}

void VornyHandler::initWorkers()
{
    // The keys were loaded with the handler, before the service heard its log.
    if (authData)
        for (const QString& error : qAsConst(authData->keyErrors))
            emit writeToLog(QStringLiteral("Error key file: ") + error, CcWarning);
    xmlParser = new XmlParseResponse;
    connect(xmlParser, QOverload<QString, CcMsgType>::of(&XmlParseResponse::writeToLog), this,
            QOverload<QString, CcMsgType>::of(&AbstractHandler::writeToLog));
    emit writeToLog(tr("Initializing VornyHandler workers"), CcDebug);

    auto join = [this](HandlerWork* w) {
        connect(w, QOverload<QString>::of(&HandlerWork::writeToLog), this,
                [this](QString text) { emit writeToLog(text, CcDebug); });
        connect(w, &HandlerWork::addEvent, this, &AbstractGateHandler::addEvent);
    };
    necessaryData = new NecessaryData(this);
    join(necessaryData);
    connect(necessaryData, &NecessaryData::commandStateChanged, this, &VornyHandler::onCommandStateChanged);
    connect(necessaryData, &HandlerWork::logToSplash, this, &VornyHandler::onLogToSplash);
    pinNominal = new PinNominal(this);
    join(pinNominal);
    paymentsWorker = new PaymentsWorker(this);
    join(paymentsWorker);
    customQuery = new CustomQuery(this);
    join(customQuery);
    logoDownloader = new LogoDownloader(this);
    logoDownloader->setLogosPath(ApplicationPaths::getInstance()->logosPath());
    join(logoDownloader);

    authSuspended = blocker && blocker->haveReason(Command::typeName(Command::GateAuthError));
    emit writeToLog(tr("Initializing VornyHandler workers - done"), CcSuccess);
    splash->log(tr("Started succecfully"), SplashTimeoutMs);
}

void VornyHandler::startWork()
{
    emit writeToLog(QStringLiteral("run timer"), CcDebug);
    if (!timer->isActive())
        timer->start(WorkIntervalMs);
}

void VornyHandler::timerMainFunc()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!disabled)
        doWork();
}

void VornyHandler::doWork()
{
    if (paymentsWorker)
        paymentsWorker->work();
    if (pinNominal)
        pinNominal->work();
    if (necessaryData)
        necessaryData->work();
    AbstractDbMon* mon = db ? static_cast<AbstractDbMon*>(db->qt_metacast(AbstractDbMon_iid)) : nullptr;
    if (!mon)
        return;
    Command command;
    command.whom = QLatin1String(HandlerName);
    if (mon->getCommandForWhom(command) != 1)
        return;
    if (customQuery && customQuery->doCommand(command) == 1)
        return;
    if (necessaryData && necessaryData->doCommand(command) == 1)
        return;
    if (logoDownloader && logoDownloader->doCommand(command) == 1)
        return;
    command.report = QLatin1String(UnknownCommandReport);
    mon->setCommandReport(command, CommandError);
}

void VornyHandler::parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status)
{
    if (command.type == Command::LogoPacket || command.type == Command::LogoFile) {
        if (logoDownloader)
            logoDownloader->parseAnswer(command, reply, requestId, status);
        return;
    }
    Command copy = command;
    if (necessaryData)
        necessaryData->parseAnswer(copy, reply, requestId, status);
    if (pinNominal)
        pinNominal->parseAnswer(copy, reply, requestId, status);
    if (paymentsWorker)
        paymentsWorker->parseAnswer(copy, reply, requestId, status);
    // A custom query's reply is the monitoring server's business, not a gateway answer.
    if (command.type == Command::CustomQuery) {
        if (customQuery)
            customQuery->parseAnswer(copy, reply, requestId, status);
        return;
    }
    checkResult(reply);
}

void VornyHandler::checkResult(const QString& reply)
{
    ReplyResult result;
    if (!xmlParser || !xmlParser->parseResponseResult(reply, result)) {
        emit writeToLog(QStringLiteral("Error parse response: ") + LogText::xmlHead(reply), CcWarning);
        return;
    }
    const QString authReason = Command::typeName(Command::GateAuthError);
    if (result.code == QLatin1String(Success)) {
        if (authSuspended) {
            authSuspended = false;
            if (blocker)
                blocker->wakeup(authReason);
        }
        return;
    }
    emit addEvent(eventCodeOf(result.code), result.code, esGate);
    if (result.code == QLatin1String(EdsError) || result.code == QLatin1String(AuthError)
        || result.code == QLatin1String(UserLock)) {
        setGateStatus(QLatin1String(HardwareError), false, result.code);
        authSuspended = true;
        if (blocker)
            blocker->suspend(authReason);
    }
}

void VornyHandler::writeGateStatus(const QString& error, bool ready, const QString& description)
{
    if (AbstractDbHW* hw = db ? static_cast<AbstractDbHW*>(db->qt_metacast(AbstractDbHW_iid)) : nullptr)
        hw->setHwsStatus(QLatin1String(HardwareId), error, ready, description, versionText(), true);
}

void VornyHandler::setGateStatus(const QString& error, bool ready, const QString& description)
{
    if (storeWritable == 0) {
        keptGateRow.reset(new GateRow{error, ready, description});
        return;
    }
    writeGateStatus(error, ready, description);
}

void VornyHandler::setStoreWritable(bool writable)
{
    const bool first = storeWritable < 0;
    if (!first && writable == bool(storeWritable))
        return;
    storeWritable = writable ? 1 : 0;
    AbstractDbHW* hw = db ? static_cast<AbstractDbHW*>(db->qt_metacast(AbstractDbHW_iid)) : nullptr;
    const HWState now = hw ? hw->getHwsStaus(QLatin1String(HardwareId)) : HWState();
    // A refusal an earlier run left in the row is no state to come back to.
    const bool rowIsRefusal = now.hwid == QLatin1String(HardwareId)
                              && now.description == QLatin1String(StoreRefusesWrites);
    if (!writable) {
        if (!now.hwid.isEmpty() && !rowIsRefusal)
            keptGateRow.reset(new GateRow{now.error, now.ready != 0, now.description});
        writeGateStatus(QLatin1String(HardwareError), false, QLatin1String(StoreRefusesWrites));
        return;
    }
    if (paymentsWorker)
        paymentsWorker->retryHeldNow();
    if (keptGateRow) {
        writeGateStatus(keptGateRow->error, keptGateRow->ready, keptGateRow->description);
        keptGateRow.reset();
    } else if (!first || rowIsRefusal) {
        writeGateStatus(QLatin1String(HardwareOk), true, QLatin1String(StoreTakesWrites));
    }
}

void VornyHandler::onLogToSplash(QString text)
{
    splash->log(text, SplashTimeoutMs);
}

void VornyHandler::onAddEvent(qlonglong eventCode, QString data, EventSender source)
{
    Q_UNUSED(source)
    splash->log(QStringLiteral("%1 - %2").arg(eventCode).arg(data), EventSplashTimeoutMs);
}

void VornyHandler::onCommandStateChanged(Command command, CommandStates state)
{
    const QString step = Command::typeName(command.type);
    switch (state) {
    case CommandNew:
    case CommandTaken:
        splash->setStep(step, SplashTimeoutMs);
        break;
    case CommandDone:
        splash->completeStep(step, true, QString(), SplashTimeoutMs);
        break;
    case CommandError:
    case CommandParked:
        splash->completeStep(step, false, QString(), SplashTimeoutMs);
        break;
    }
}

void VornyHandler::onWakeupSended()
{
    splash->log(tr("Send wakeup command to interface"), SplashTimeoutMs);
    splash->finish(SplashTimeoutMs);
}

void VornyHandler::onSuspendSended()
{
    splash->log(tr("Send suspend command to interface"), SplashTimeoutMs);
}
