#include "adminhelper.h"

#include <common/currencyutility.h>
#include <common/payment.h>
#include <common/settinggroups.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/abstractrecyclerdevice.h>
#include <devices/prndevice.h>
#include <devices/vrejectionerror.h>
#include <moduleloader/moduleloader.h>
#include <paymentbase/abstractdevices.h>

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

#include <ctime>

namespace {

QVariant general(Setting::general::key k)
{
    return Settings::instance()->getValue<Setting::general>(k);
}

void setGeneral(Setting::general::key k, const QVariant& value)
{
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(k), value);
}

}  // namespace

AdminHelper::AdminHelper(QObject* parent) : AbstractAdminHelper(parent), m_clockSetter(&AdminHelper::setOsClock)
{
    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, &AdminHelper::onCurrentTimeChanged);
    m_clockTimer.start();
}

AdminHelper::~AdminHelper() = default;

void AdminHelper::onCurrentTimeChanged()
{
    emit currentTimeChanged(QDateTime::currentDateTime());
}

AbstractDbEnc* AdminHelper::enc() const
{
    return dynamic_cast<AbstractDbEnc*>(dynamic_cast<AbstractDbAccess*>(m_db));
}

AbstractDbPay* AdminHelper::pay() const
{
    return dynamic_cast<AbstractDbPay*>(dynamic_cast<AbstractDbAccess*>(m_db));
}

AbstractDbHW* AdminHelper::hw() const
{
    return dynamic_cast<AbstractDbHW*>(dynamic_cast<AbstractDbAccess*>(m_db));
}

AbstractDbMon* AdminHelper::mon() const
{
    return dynamic_cast<AbstractDbMon*>(dynamic_cast<AbstractDbAccess*>(m_db));
}

PrnDevice* AdminHelper::printer() const
{
    return m_devices ? m_devices->printer : nullptr;
}

QDateTime AdminHelper::getKKMDateTime()
{
    QDateTime t;
    if (PrnDevice* p = printer())
        p->getKKMDateTime(t);
    return t;
}

int AdminHelper::getCurrencyId()
{
    return general(Setting::general::currencyId).toInt();
}

bool AdminHelper::addCollector(Collector& c)
{
    log(QStringLiteral("Add new %1 collector '%2' with phone %3")
            .arg(c.isAdmin ? QStringLiteral("admin") : QStringLiteral("encashment"), c.name, c.phone));
    AbstractDbEnc* e = enc();
    const bool ok = e && e->newCollector(c) >= 0;
    emit collectorsInfoChanged();
    return ok;
}

bool AdminHelper::editCollector(const Collector& collector)
{
    return changeCollector(collector);
}

bool AdminHelper::changeCollector(const Collector& c)
{
    log(QStringLiteral("Edit phone/password collector with id=") + QString::number(c.id));
    AbstractDbEnc* e = enc();
    const bool ok = e && e->editCollector(c.id, c) >= 0;
    // The built-in collectors live in the settings as well; they follow the
    // table only when the table kept the edit, and are saved at once so a
    // restart does not bring the old password back.
    if (ok && (c.id == Collector::DefaultAdminId || c.id == Collector::DefaultCollectorId)) {
        setGeneral(Setting::general::collectorPhone, c.phone);
        setGeneral(c.id == Collector::DefaultAdminId ? Setting::general::adminPassword
                                                     : Setting::general::collectorPassword,
                   c.password);
        Settings::instance()->save();
    }
    emit collectorsInfoChanged();
    return ok;
}

void AdminHelper::removeCollector(int id)
{
    log(QStringLiteral("Remove collector with id=") + QString::number(id));
    if (AbstractDbEnc* e = enc())
        e->deleteCollector(id);
    emit collectorsInfoChanged();
}

void AdminHelper::setActiveCollector(int id)
{
    AbstractDbEnc* e = enc();
    m_activeCollector = e ? e->getCollector(id) : Collector();
}

int AdminHelper::dispenserCassetteCount()
{
    if (!m_devices || !m_devices->dispenser || m_devices->dispenserIsPlug || m_devices->dispenser->isPlug())
        return 0;
    return m_devices->dispenser->cassetteCount();
}

QList<PluginChoice> AdminHelper::getPluginsByType(PluginsInterface::_PluginType type)
{
    QList<PluginChoice> out;
    for (const PluginInfo& info : ModuleLoader::instance()->getPluginsInfoByType(type)) {
        PluginChoice c;
        c.path = QStringLiteral("plugins/") + info.fullFileName();
        c.name = info.caption;
        c.preferred = info.preferred;
        out << c;
    }
    return out;
}

QList<QPair<QString, bool>> AdminHelper::getAvalaibleNominals()
{
    const int currency = getCurrencyId();
    QList<double> all = CurrencyUtility::getDefaultAvailableNotes(currency);
    all += CurrencyUtility::getDefaultAvailableCoins(currency);
    QList<double> seen;
    QList<QPair<QString, bool>> out;
    for (double v : all) {
        if (seen.contains(v))
            continue;
        seen << v;
        out << qMakePair(QString::number(v, 'g', 6), false);
    }
    const QStringList enabled = general(Setting::general::acceptedNominals).toString().split(QLatin1Char(';'));
    for (const QString& part : enabled) {
        for (auto& pair : out) {
            if (pair.first == part) {
                pair.second = true;
                break;
            }
        }
    }
    return out;
}

void AdminHelper::setAvalaibleNominals(QList<QPair<QString, bool>> nominals)
{
    QStringList on;
    for (const auto& pair : nominals)
        if (pair.second)
            on << pair.first;
    setGeneral(Setting::general::acceptedNominals, on.join(QLatin1Char(';')));
    Settings::instance()->save();
}

void AdminHelper::getAcceptedNominals(QList<double>& notes, QList<double>& coins)
{
    CurrencyUtility::acceptedNominals(QList<double>(), general(Setting::general::acceptedNominals).toString(),
                                      getCurrencyId(), notes, coins);
}

bool AdminHelper::isProviderReportEnabled()
{
    return general(Setting::general::printProvidersReport).toInt() != 0;
}

void AdminHelper::setProviderReportEnabled(bool enabled)
{
    setGeneral(Setting::general::printProvidersReport, enabled ? 1 : 0);
    Settings::instance()->save();
}

bool AdminHelper::isKKM()
{
    PrnDevice* p = printer();
    return p && p->isKKM();
}

void AdminHelper::getEncashmentStatistic(ServiceOperation& operation, StatisticOnCassetteId& cassettes,
                                         StatisticOnTransactionType& payments, BanknoteCountList& cassettesAfter,
                                         qlonglong serviceId)
{
    AbstractDbEnc* e = enc();
    if (!e)
        return;
    operation = e->getServiceLimits(serviceId);
    cassettes = e->getStatisticOnCassette(serviceId);
    if (AbstractDbPay* p = pay()) {
        for (const PaymentTransaction& t : p->getPaymentTransactonList(operation.startOpId, operation.endOpId))
            if (!t.onlyCheck())
                payments.add(t.type(), t.amount(), t.commission());
    }
    const QHash<QString, BanknoteCountList> boxes = e->getBanknoteBoxStateForServiceOperation(serviceId);
    for (auto it = boxes.constBegin(); it != boxes.constEnd(); ++it)
        for (const BanknoteCount& entry : it.value())
            cassettesAfter.addBanknotes(entry);
    cassettesAfter = cassettesAfter.sortedByNominal();
}

void AdminHelper::getEncashmentList(QList<Encashment>& list)
{
    if (AbstractDbEnc* e = enc())
        list = e->getEncashmentList(50, 0);
}

void AdminHelper::getTarvikList(QList<TarvikOperation>& list)
{
    if (AbstractDbEnc* e = enc())
        list = e->getTarvikList(50, 0);
}

void AdminHelper::getServiceList(QList<ServiceOperation>& list)
{
    if (AbstractDbEnc* e = enc())
        list = e->getServiceList(50, 0);
}

QList<FoundPayment> AdminHelper::findPayment(const QString& text, int statusFilter, QDate from, QDate to)
{
    AbstractDbPay* p = pay();
    return p ? p->findPayment(text, statusFilter, from, to) : QList<FoundPayment>();
}

QList<EventRecord> AdminHelper::getEventList()
{
    AbstractDbHW* h = hw();
    return h ? h->getEventList(200, m_language) : QList<EventRecord>();
}

PaymentTransactionAdditional AdminHelper::getPayment(qlonglong ptId)
{
    Payment payment;
    AbstractDbPay* p = pay();
    if (!p || p->getPaymentTransaction(payment, ptId, false) < 0)
        return PaymentTransactionAdditional();
    PaymentTransactionAdditional out(PaymentTransaction(payment.id, payment.sessionId, PaymentTransaction::In,
                                                        payment.amount, payment.commission, payment.onlyCheck));
    out.setProviderId(payment.provider.id);
    out.setProviderName(payment.provider.name);
    out.setFields(payment.provider.fields);
    out.setState(payment.state);
    out.setPostDate(payment.postDate);
    out.setResponseStatus(payment.responseStatus);
    return out;
}

PaymentAttributeList AdminHelper::getFavoriteProviders(bool byPriority)
{
    AbstractDbPay* p = pay();
    return p ? p->getFavoriteProvider(byPriority) : PaymentAttributeList();
}

void AdminHelper::setFavoriteProviders(const PaymentAttributeList& providers)
{
    AbstractDbPay* p = pay();
    if (!p)
        return;
    QStringList ids;
    for (const auto& attribute : providers)
        ids << attribute.name();
    p->setFavoriteProvider(ids);
}

QList<RejectionErrorEntry> AdminHelper::getRejectionErrorList()
{
    AbstractDbHW* h = hw();
    QList<RejectionErrorEntry> list = h ? h->getRejectionErrorList() : QList<RejectionErrorEntry>();
    for (RejectionErrorEntry& entry : list)
        entry.description = VRejectionError::errorDescriptionByName(entry.errorName);
    return list;
}

bool AdminHelper::setOsClock(const QDateTime& localTime)
{
    const qint64 ms = localTime.toMSecsSinceEpoch();
    timespec ts;
    ts.tv_sec = time_t(ms / 1000);
    ts.tv_nsec = 0;
    if (clock_settime(CLOCK_REALTIME, &ts) == 0)
        return true;
    // Without the right to set the clock, ask systemd-timedated (polkit decides).
    QDBusInterface timedate(QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
                            QStringLiteral("org.freedesktop.timedate1"), QDBusConnection::systemBus());
    if (!timedate.isValid())
        return false;
    const QDBusMessage reply = timedate.call(QStringLiteral("SetTime"), qlonglong(ms) * 1000, false, false);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool AdminHelper::setSystemTime(const QDateTime& time)
{
    // Minutes only: the seconds start from 0 as the screen shows them.
    const QDateTime t(time.date(), QTime(time.time().hour(), time.time().minute()), Qt::LocalTime);
    return m_clockSetter && m_clockSetter(t);
}

CassetteList AdminHelper::getDispenserCassettes()
{
    if (!m_devices || !m_devices->dispenser)
        return CassetteList();
    return CassetteList(m_devices->dispenser->cassettes()).filterByType({2, 1, 3});
}

bool AdminHelper::hasRecycler()
{
    return m_devices && m_devices->recycler;
}

void AdminHelper::changePaymentState(qlonglong ptId)
{
    if (AbstractDbPay* p = pay())
        p->changePaymentState(ptId, 2);
}

void AdminHelper::resetPaymentRepeat(qlonglong ptId)
{
    if (AbstractDbPay* p = pay())
        p->resetPaymentRepeat(ptId);
}

BanknoteCountList AdminHelper::getCassetteOperations(int sessionId)
{
    BanknoteCountList out;
    AbstractDbEnc* e = enc();
    if (!e)
        return out;
    for (const CasseteOperation& op : e->getCasseteOperationList(0, 0, sessionId)) {
        BanknoteCount note = op.banknoteCount();
        if (op.type() == 2 || op.type() == 4)
            note.setCount(-note.count());
        out.addBanknotes(note);
    }
    for (BanknoteCount& entry : out)
        entry.setCount(qAbs(entry.count()));
    return out;
}

int AdminHelper::defaultBigCharCount()
{
    PrnDevice* p = printer();
    return p ? p->defaultBigCharCount() : 0;
}

int AdminHelper::defaultSmallCharCount()
{
    PrnDevice* p = printer();
    return p ? p->defaultSmallCharCount() : 0;
}

bool AdminHelper::havePrinterCustomSettings()
{
    PrnDevice* p = printer();
    return p && p->haveCustomSettings();
}

void AdminHelper::showPrinterCustomSettings()
{
    PrnDevice* p = printer();
    if (p && p->haveCustomSettings())
        p->showCustomSettings();
}

void AdminHelper::setSettingsChangeAction(SettingsChangeAction action, bool on)
{
    if (on)
        m_pendingActions |= action;
    else if ((m_pendingActions & action) == int(action))
        m_pendingActions ^= action;
}

void AdminHelper::applySettingsChanges()
{
    if (m_pendingActions & UpdatePrinterSettings) {
        setSettingsChangeAction(UpdatePrinterSettings, false);
        if (m_devices)
            m_devices->updatePrinterSettings();
    }
    if (m_pendingActions & ReadDeviceSettings) {
        setSettingsChangeAction(ReadDeviceSettings, false);
        if (m_devices)
            m_devices->readSettings();
    }
    if (m_pendingActions & ChangeDealerData) {
        setSettingsChangeAction(ChangeDealerData, false);
        emit changeDealerData();
    }
    if (m_pendingActions & ChangeSoundEnabled) {
        setSettingsChangeAction(ChangeSoundEnabled, false);
        emit changeSoundEnabled();
    }
}

int AdminHelper::openedCassette()
{
    return m_devices ? m_devices->openedCassette() : 0;
}

void AdminHelper::makeXReport()
{
    PrnDevice* p = printer();
    if (p && p->isKKM())
        p->xReport();
}

void AdminHelper::makeZReport()
{
    PrnDevice* p = printer();
    if (p && p->isKKM()) {
        p->zReport();
        p->printBufferizeZReport();
    }
}
