/*
 * Drives the cash collector's screen, turning the form's signals into work on cassettes and
 * devices and showing the resulting counts and button states. start() must run before the screen
 * is of use: it builds the statistics of the open period, lists the cassettes of the devices that
 * answer and hands both to a fresh updater, which reports changes back through
 * updateFormStatistic(). The shared statistic, together with the filling and loading flags,
 * decides whether the visit may be registered or the screen left. A registration goes through the
 * admin helper, and its completion signal leads back into start(), so the screen begins the next
 * period with new figures.
 */
#include "encashmentpresenter.h"

#include "incasatorstatisticupdater.h"

#include <common/currencyutility.h>
#include <common/paymenttransaction.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/abstractrecyclerdevice.h>
#include <interface/abstractadminhelper.h>
#include <paymentbase/abstractdevices.h>

#include <QCoreApplication>

namespace {

QString quoted(ICassette* c)
{
    return QLatin1Char('"') + c->title() + QLatin1Char('"');
}

QString buttonName(int button)
{
    switch (button) {
    case AbstractNewEncashmentForm::Unload: return QStringLiteral("Unload");
    case AbstractNewEncashmentForm::Load: return QStringLiteral("Load");
    case AbstractNewEncashmentForm::EnableFill: return QStringLiteral("EnableFill");
    case AbstractNewEncashmentForm::DisableFill: return QStringLiteral("DisableFill");
    case AbstractNewEncashmentForm::ChangeNominal: return QStringLiteral("ChangeNominal");
    default: return QString::number(button);
    }
}

// Log text only. A cassette titled A without notes gives the line "A": Empty, while one with notes
// has its content starting on the line below the title.
QString cassetteListText(const QList<ICassette*>& list)
{
    QString text;
    for (ICassette* c : list) {
        const BanknoteCountList content = c->banknotes();
        text += quoted(c) + QLatin1Char(':');
        text += content.isEmpty() ? QStringLiteral(" Empty") : QStringLiteral("\n") + content.toText();
        text += QLatin1Char('\n');
    }
    return text;
}

// The device interface is not itself used as a QObject here, so the cast goes across to the
// QObject side of the concrete device. A null device or one that is no QObject gives null, and the
// caller then skips its connection.
QObject* objectOf(AbstractDevice* device)
{
    return device ? dynamic_cast<QObject*>(device) : nullptr;
}

}  // namespace

// Only wires things up; nothing is read from the devices or databases until start(). The form must
// exist, while the admin helper may be null, as may the devices and both databases, which are
// tested where they are used.
EncashmentPresenter::EncashmentPresenter(AbstractNewEncashmentForm* form, AbstractDevices* devices,
                                         AbstractDbPay* dbPay, AbstractDbEnc* dbEnc,
                                         AbstractAdminHelper* adminHelper, QObject* parent)
    : QObject(parent)
    , form(form)
    , devices(devices)
    , dbPay(dbPay)
    , dbEnc(dbEnc)
    , adminHelper(adminHelper)
    , statisticUpdater(nullptr)
    , filling(false)
    , loading(false)
{
    // BanknoteCountList travels in the addBanknotes and removeBanknotes signals, and Qt needs the
    // type registered by name to carry it through a queued connection.
    qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
    m_unloadTimer.setSingleShot(true);
    connect(&m_unloadTimer, &QTimer::timeout, this, &EncashmentPresenter::onUnloadTimeout);

    // A lambda is used because setCurrentCassette() has a second parameter that the signal does
    // not supply, and a default argument is lost when a member pointer is connected directly.
    connect(form, &AbstractNewEncashmentForm::cassetteClicked, this,
            [this](ICassette* c) { setCurrentCassette(c); });
    connect(form, &AbstractNewEncashmentForm::cassetteButtonClicked, this,
            &EncashmentPresenter::onCassetteButtonClicked);
    connect(form, &AbstractNewEncashmentForm::changeBanknoteCanceled, this,
            &EncashmentPresenter::onChangeBanknoteCanceled);
    connect(form, &AbstractNewEncashmentForm::changeBanknoteFinished, this,
            &EncashmentPresenter::onChangeBanknoteFinished);
    connect(form, &AbstractNewEncashmentForm::loadCanceled, this, &EncashmentPresenter::onLoadCanceled);
    connect(form, &AbstractNewEncashmentForm::loadFinished, this, &EncashmentPresenter::onLoadFinished);
    connect(form, &AbstractNewEncashmentForm::backClicked, this, &EncashmentPresenter::onBackClicked);
    connect(form, &AbstractNewEncashmentForm::encashmentClicked, this, &EncashmentPresenter::onEncashmentClicked);
    connect(form, &AbstractNewEncashmentForm::printClicked, this, &EncashmentPresenter::onPrintClicked);
    connect(form, &AbstractNewEncashmentForm::needServiceInfo, this, &EncashmentPresenter::getServiceInfo);
    if (adminHelper)
        connect(adminHelper, &AbstractAdminHelper::encashmentCompleted, this,
                &EncashmentPresenter::onEncashmentCompleted);
    form->setCurrentStateTab(true);
}

// The updater goes with the presenter as its child, and with it its
// connections to the cassettes; nothing is logged on the way out.
EncashmentPresenter::~EncashmentPresenter() = default;

// Depends on nothing but its arguments, so it can be applied to any range of operation ids. A null
// database leaves its share of the result at the defaults instead of failing the whole statistic.
EncashmentStatistic EncashmentPresenter::buildStatistic(const ServiceOperation& range, AbstractDbEnc* dbEnc,
                                                        AbstractDbPay* dbPay)
{
    EncashmentStatistic s;
    if (dbEnc) {
        for (const CasseteOperation& op : dbEnc->getCasseteOperationList(range.startOpId, range.endOpId, -1))
            s.cassetteStatistic.add(op.casseteId(), op.user().type(), op.type(), op.banknoteCount());
    }
    if (dbPay) {
        for (const PaymentTransaction& t : dbPay->getPaymentTransactonList(range.startOpId, range.endOpId))
            if (!t.onlyCheck())
                s.transactionStatistic.add(t.type(), t.amount(), t.commission());
        s.notCompletedPayments = dbPay->getNotComplitePaymentTransactonList(range.startOpId, range.endOpId);
        s.remainsSumm = dbPay->getSessionRemainsSum(range.startOpId, range.endOpId);
    }
    if (dbEnc)
        s.correctedOperations = dbEnc->getCorrectedOperationsReport(range.startOpId, range.endOpId);
    return s;
}

// Runs when the screen opens and again after each completed registration, so it has to replace
// what an earlier run left behind. The order matters: statistics first, then the updater that
// works on them, then the cassettes, and the button states last because they are derived from all
// of these.
void EncashmentPresenter::start()
{
    log(QStringLiteral("Start work"));
    const ServiceOperation open = dbEnc ? dbEnc->getServiceLimits(OpenRecordId) : ServiceOperation();
    statistic = buildStatistic(open, dbEnc, dbPay);
    log(QStringLiteral("Statistic created:"));
    log(QStringLiteral("Statistic on cassettes: \n") + statistic.cassetteStatistic.toText());
    log(QStringLiteral("Statistic on payments: ") + statistic.transactionStatistic.toText());

    if (statisticUpdater) {
        // deleteLater() keeps the old updater alive until the event loop gets to it. Its signals
        // are cut before that, or a late one could reach this presenter alongside those of the new
        // updater.
        statisticUpdater->stop();
        statisticUpdater->disconnect();
        disconnect(statisticUpdater, nullptr, this, nullptr);
        statisticUpdater->deleteLater();
    }
    // The updater receives the address of the member, not a copy, so the figures it changes are
    // the ones that ruleA(), ruleB() and the form updates read.
    statisticUpdater = new IncasatorStatisticUpdater(&statistic.cassetteStatistic, dbEnc, this);
    connect(statisticUpdater, &IncasatorStatisticUpdater::toLog, this, &EncashmentPresenter::toLog);
    connect(statisticUpdater, &IncasatorStatisticUpdater::updated, this, &EncashmentPresenter::updateFormStatistic);
    log(QStringLiteral("Statistic updater created"));

    QList<CassetteGroup> groups;
    QStringList notices;
    // Emptied before the devices are gone through, so that a device which has stopped answering
    // since the last run does not keep its cassette ids in the set.
    m_listed.clear();
    // Adds one device as a group of its own. A missing device or one without cassettes leaves no
    // trace on the form, so a group that does get in has at least one cassette; the selection of
    // the first cassette further down relies on this.
    auto append = [&](AbstractCassetteDevice* device, const QString& title, const char* logName) {
        if (!device)
            return;
        // Counts of a device that does not answer would pass for what it holds.
        if (devices->isLost(device)) {
            log(QStringLiteral("%1 does not answer: its cassettes are not listed").arg(QLatin1String(logName)));
            notices << tr("%1: the device does not answer").arg(title);
            return;
        }
        const CassetteList list = device->cassettes();
        if (list.isEmpty())
            return;
        log(QStringLiteral("Append %1 cassetteList\n").arg(QLatin1String(logName)) + cassetteListText(list));
        CassetteGroup group;
        group.setTitle(title);
        group.append(list);
        groups << group;
        for (const ICassette* c : list)
            m_listed.insert(c->id());
        statisticUpdater->addCassettes(list);
    };
    if (devices) {
        append(devices->coinAcceptor, tr("Coin acceptor"), "CoinAcceptor");
        // A recycler takes the place of both the validator and the dispenser in the list, so these
        // two are shown only when there is none.
        if (devices->recycler) {
            append(devices->recycler, tr("Recycler"), "Recycler");
        } else {
            append(devices->billValidator, tr("Bill validator"), "Bill validator");
            append(devices->dispenser, tr("Dispenser"), "Dispenser");
        }
        // start() runs repeatedly with the same devices. Without this flag a second run would
        // connect the signals again, and a single escrowed note would then call the slot twice.
        if (!m_deviceSignalsConnected) {
            m_deviceSignalsConnected = true;
            if (QObject* r = objectOf(devices->recycler))
                connect(r, SIGNAL(unloadComplete(double)), this, SLOT(onRecycleUnloadComplete(double)));
            if (QObject* v = objectOf(devices->billValidator))
                connect(v, SIGNAL(billEscrow(double)), this, SLOT(onBillValidatorEscrow(double)));
        }
    }

    if (!groups.isEmpty()) {
        log(QStringLiteral("CassetteGroupList have %1 device").arg(groups.size()));
        form->setCassetteGroups(groups);
        statisticUpdater->start();
        // Forced, because the form may still have this very cassette selected from the previous
        // run, and the unforced call would return without showing the new statistics.
        setCurrentCassette(groups.first().first(), true);
    }

    log(QStringLiteral("Update statistics info on form"));
    form->setTransactionStatistics(statistic.transactionStatistic);
    form->setUserTypeStatistics(statistic.cassetteStatistic);
    // A dispense of a device the screen does not list is not the collector's to count here.
    const QStringList unconfirmed = m_unconfirmedList ? m_unconfirmedList(m_listed) : QStringList();
    for (const QString& line : unconfirmed)
        log(QStringLiteral("Unconfirmed dispense: ") + line);
    form->setDeviceNotices(notices);
    form->setUnconfirmedDispenses(unconfirmed);

    log(QStringLiteral("Update encashment history on form"));
    QList<ServiceOperation> history;
    if (adminHelper)
        adminHelper->getServiceList(history);
    form->setServiceOperationList(history);

    log(QStringLiteral("Update button state on form"));
    updateScreenButtons();
}

// Registration needs something to register, that is, notes the collector took out or put in, and
// it waits until a running fill or load has ended.
bool EncashmentPresenter::ruleA() const
{
    const StatisticOnCassetteId& s = statistic.cassetteStatistic;
    return (!s.totalIncasatorDispensed().isEmpty() || !s.totalIncasatorStacked().isEmpty()) && !filling && !loading;
}

// Stricter than ruleA() in one respect: once the collector has taken notes out, the screen cannot
// be left until the visit is registered. Notes only put in do not hold him; after loading 100
// notes and unloading none, both registration and the way back are open.
bool EncashmentPresenter::ruleB() const
{
    return statistic.cassetteStatistic.totalIncasatorDispensed().isEmpty() && !filling && !loading;
}

void EncashmentPresenter::updateScreenButtons()
{
    form->setEncashmentAllowed(ruleA());
    form->setBackButtonEnabled(ruleB());
}

// Besides a change of selection, this serves as a full refresh when force is set. The banknote has
// to be looked up before the buttons are set, since updateFormButtons() chooses by whether it is
// known.
void EncashmentPresenter::setCurrentCassette(ICassette* cassette, bool force)
{
    if (!cassette)
        return;
    if (!force && form->currentCassette() == cassette)
        return;
    log(QStringLiteral("Current cassete is ") + quoted(cassette));
    form->setCurrentCassette(cassette);
    updateBanknoteHash(cassette);
    updateFormStatistic(cassette);
    updateFormButtons(cassette);
}

// Remembers which banknote a cassette that pays out is meant for, taking the first type the
// cassette reports. An existing entry is left alone, so a nominal chosen by the collector outlives
// later selections and restarts of the screen. If the cassette reports no type, it stays unknown.
void EncashmentPresenter::updateBanknoteHash(ICassette* cassette)
{
    if (!cassette)
        return;
    log(QStringLiteral("Update Banknote Hash for cassette ") + quoted(cassette));
    const int kind = cassette->type();
    if (kind != ICassette::Dispense && kind != ICassette::Recycle)
        return;
    if (banknoteHash.contains(cassette->id()))
        return;
    const QList<Banknote> kinds = cassette->banknoteTypes();
    if (!kinds.isEmpty())
        banknoteHash.insert(cassette->id(), kinds.first());
}

// Also the slot for the updater's signal, so it runs for cassettes other than the selected one.
// The totals by user type cover all cassettes and are therefore sent along each time.
void EncashmentPresenter::updateFormStatistic(ICassette* cassette)
{
    if (!cassette)
        return;
    log(QStringLiteral("Update statistic for cassette ") + quoted(cassette));
    form->setCassetteStatistic(cassette, statistic.cassetteStatistic.statisticOnUserType(cassette->id()));
    form->setUserTypeStatistics(statistic.cassetteStatistic);
}

// Derives the buttons from the cassette type, its sum, whether its banknote is known and whether a
// fill is running. It ends with the screen buttons, so a caller that changes filling or loading
// must do so before calling it.
void EncashmentPresenter::updateFormButtons(ICassette* cassette)
{
    if (!cassette)
        return;
    const double sum = cassette->banknotes().summBanknotes();
    // Six significant digits are for the log only: a sum of 1234567 is written as 1.23457e+06,
    // while the comparisons below use the full value.
    log(QStringLiteral("UpdateFormButtons for cassete ") + quoted(cassette) + QStringLiteral(". Summ=") +
        QString::number(sum, 'g', 6));
    const bool known = banknoteHash.contains(cassette->id());
    int visible = 0;
    int enabled = 0;
    switch (cassette->type()) {
    case ICassette::Stack:
    case ICassette::Reject:
        visible = 1;
        enabled = sum > 0 ? 1 : 0;
        break;
    case ICassette::Dispense:
        visible = 19;
        // The enabled value stays within the bits of the visible one: 18 is 16 + 2 and 19 is 16 +
        // 2 + 1. An unknown banknote leaves 16 alone, whatever the sum. A known one gives 1 for a
        // cassette with money and 18 for an empty one. New values must keep to this, in the
        // recycler branch too.
        enabled = !known ? 16 : (sum > 0 ? 1 : 18);
        break;
    case ICassette::Recycle:
        if (filling) {
            visible = 25;
            enabled = !known ? 16 : 8;
        } else {
            visible = 21;
            enabled = !known ? 16 : (sum > 0 ? 5 : 20);
        }
        break;
    default:
        break;
    }
    form->setCassetteButtonsVisible(cassette, visible);
    form->setCassetteButtonsEnabled(cassette, enabled);
    updateScreenButtons();
}

// The state changes happen inside the switch and the buttons are refreshed once at the end, so a
// branch need not do it itself. For a recycler that refresh comes while the unload may still be
// going on; finishRecyclerUnload() repeats it with the final content.
void EncashmentPresenter::onCassetteButtonClicked(ICassette* cassette, AbstractNewEncashmentForm::CassetteButton button)
{
    if (!cassette)
        return;
    log(QStringLiteral("Click [%1] button for cassette \"%2\"").arg(buttonName(button), cassette->title()));
    switch (button) {
    case AbstractNewEncashmentForm::Unload:
        if (cassette->type() == ICassette::Recycle && devices && devices->recycler) {
            // Read before the unload begins, because the count serves both as the order to the
            // recycler and as the measure of the time allowed. A full cassette thus gets a longer
            // wait than a nearly empty one.
            const int count = cassette->banknotes().countBanknotes();
            form->setEnabled(false);
            // A recycler that never reports the end would leave the screen dead.
            m_unloadTimer.start(m_unloadTimeoutBase + m_unloadTimeoutPerNote * count);
            devices->recycler->unload(cassette->number(), count);
        } else {
            // Kept as a copy, since the signal below has to tell what was taken out after the
            // cassette has already been emptied.
            const BanknoteCountList content = cassette->banknotes();
            cassette->unload(content);
            emit removeBanknotes(cassette->id(), content, 0);
            contentChanged(cassette);
        }
        break;
    case AbstractNewEncashmentForm::Load:
        // While this is set both ruleA() and ruleB() fail, so the visit can be neither registered
        // nor left until onLoadFinished() or onLoadCanceled() clears it.
        loading = true;
        form->setCassetteListEnabled(false);
        form->showLoadDialog(0);
        break;
    case AbstractNewEncashmentForm::EnableFill:
        form->setCassetteListEnabled(false);
        if (devices && devices->billValidator) {
            // The validator is narrowed to the cassette's own nominal before it starts taking
            // notes; the other way round it could accept a different note in between.
            devices->billValidator->enableNominal(QList<double>() << banknoteHash.value(cassette->id()).nominal());
            devices->billValidator->billEnable();
        }
        filling = true;
        break;
    case AbstractNewEncashmentForm::DisableFill:
        if (devices && devices->billValidator)
            devices->billValidator->billDisable();
        filling = false;
        form->setCassetteListEnabled(true);
        break;
    case AbstractNewEncashmentForm::ChangeNominal: {
        const bool known = banknoteHash.contains(cassette->id());
        // A dispenser cassette may be given any currency. A recycler cassette with a known
        // banknote is offered only that banknote's currency, so just the nominal can change; other
        // cassette types get an empty choice.
        QList<int> currencies;
        if (cassette->type() == ICassette::Dispense)
            currencies = CurrencyUtility::currencyIdList();
        else if (cassette->type() == ICassette::Recycle)
            currencies = known ? QList<int>() << banknoteHash.value(cassette->id()).currencyId()
                               : CurrencyUtility::currencyIdList();
        QHash<int, QList<double>> nominals;
        for (int id : currencies)
            nominals.insert(id, CurrencyUtility::getDefaultAvailableNotes(id));
        // Without a known banknote the dialog opens at nominal 0 in the kiosk's currency, or
        // currency 0 when there is no helper to ask.
        const Banknote preset = known ? banknoteHash.value(cassette->id())
                                      : Banknote(Banknote::Note, 0, adminHelper ? adminHelper->getCurrencyId() : 0);
        form->showChangeBanknoteDialog(nominals, preset.currencyId(), preset.nominal());
        break;
    }
    default:
        break;
    }
    updateFormButtons(cassette);
}

// Books the entered count as notes of the remembered banknote: with a nominal of 100 and a count
// of 50 the cassette gains 5000. The flag is cleared before the buttons are refreshed, or they
// would still be blocked by the load.
void EncashmentPresenter::onLoadFinished(int count)
{
    form->closeLoadDialog();
    loading = false;
    ICassette* cassette = form->currentCassette();
    if (!cassette) {
        form->setCassetteListEnabled(true);
        return;
    }
    const BanknoteCountList list(BanknoteCount(banknoteHash.value(cassette->id()), count));
    log(QStringLiteral("Load finished banknote=%1 for cassette \"%2\"").arg(list.first().toText(), cassette->title()));
    cassette->load(list);
    emit addBanknotes(cassette->id(), list, 0);
    contentChanged(cassette);
    updateFormButtons(cassette);
    form->setCassetteListEnabled(true);
}

// The dispenser checks its notes when it starts and after a dispense; a
// collector's change must reach it at once, or the next cash-out still
// finds the cassettes as they were.
void EncashmentPresenter::contentChanged(ICassette* cassette)
{
    // Only a plain dispenser is told. With a recycler present the dispenser's cassettes are not on
    // this screen, and a stacker or reject cassette has no bearing on what can be paid out.
    if (!devices || !devices->dispenser || devices->recycler || !cassette || cassette->type() != ICassette::Dispense)
        return;
    devices->dispenser->checkCassettesContent();
}

void EncashmentPresenter::onLoadCanceled()
{
    log(QStringLiteral("Load canceled"));
    form->closeLoadDialog();
    loading = false;
    updateFormButtons(form->currentCassette());
    form->setCassetteListEnabled(true);
}

// Replaces the remembered banknote, unlike updateBanknoteHash(), which keeps it. A recycler is
// told the new banknote with a count of 0, as this sets the kind of note and adds none.
void EncashmentPresenter::onChangeBanknoteFinished(int currency, double nominal)
{
    log(QStringLiteral("ChangeBanknoteFinished currency=%1 nominal=%2").arg(currency).arg(nominal));
    ICassette* cassette = form->currentCassette();
    if (cassette) {
        const Banknote banknote(Banknote::Note, nominal, currency);
        banknoteHash.insert(cassette->id(), banknote);
        if (devices && devices->recycler)
            devices->recycler->setCassetteBanknote(cassette->number(), BanknoteCount(banknote, 0));
        contentChanged(cassette);
        updateFormButtons(cassette);
    }
    form->closeChangeBanknoteDialog();
}

void EncashmentPresenter::onChangeBanknoteCanceled()
{
    log(QStringLiteral("Change banknote canceled"));
    form->closeChangeBanknoteDialog();
}

// The validator holds the note until it is told what to do. The choice of nominal was made when
// the fill was enabled, so the value is only logged here.
void EncashmentPresenter::onBillValidatorEscrow(double nominal)
{
    log(QStringLiteral("onBillValidatorEscrow nominal=") + QString::number(nominal, 'g', 6));
    if (devices && devices->billValidator)
        devices->billValidator->billStack();
}

void EncashmentPresenter::onRecycleUnloadComplete(double summ)
{
    log(QStringLiteral("onRecycleUnloadComplete summ=") + QString::number(summ, 'g', 6));
    // Stopped first, so that the timeout does not fire later and log a missing report for an
    // unload that did end.
    m_unloadTimer.stop();
    finishRecyclerUnload();
}

void EncashmentPresenter::onUnloadTimeout()
{
    log(QStringLiteral("Recycler did not report the end of the unload: the screen is enabled again"));
    finishRecyclerUnload();
}

// Common end for a reported unload and a timed out one. Should the report arrive after the
// timeout, this runs twice, which merely refreshes the buttons and enables the form again.
void EncashmentPresenter::finishRecyclerUnload()
{
    updateFormButtons(form->currentCassette());
    form->setEnabled(true);
}

// Registers the visit unless the stackers are only partly emptied, then waits inside the helper's
// call for the outcome. The completion signal normally arrives during that call, which is how
// success and refusal are told apart afterwards.
void EncashmentPresenter::onEncashmentClicked()
{
    log(QStringLiteral("Encashment clicked"));
    const CassetteList stacks =
        statisticUpdater ? statisticUpdater->cassettes().filterByType(QList<int>() << ICassette::Stack) : CassetteList();
    double unloaded = 0;
    QList<int> holding;
    for (ICassette* c : stacks) {
        unloaded += statistic.cassetteStatistic.incasatorDispensed(c->id()).summBanknotes();
        if (c->banknotes().summBanknotes() > 0)
            holding << c->id();
    }
    // If 5000 was taken from one stacker and another still holds 300, the visit is refused and the
    // second one's id reported. If nothing was taken from the stackers, full ones do not stand in
    // the way, so a visit that only loads notes can be registered.
    if (unloaded > 0 && !holding.isEmpty()) {
        log(QStringLiteral("Stacker cassette with id = %1 is not empty").arg(holding.first()));
        emit cassetteNotEmpty(holding.first());
        return;
    }
    form->setEncashmentAllowed(false);
    form->setBackButtonEnabled(false);
    // Lets the form show the disabled buttons before the helper's call takes over the thread. They
    // are disabled first, so a press waiting in the queue does not start a second registration.
    QCoreApplication::processEvents();
    if (!adminHelper) {
        updateScreenButtons();
        return;
    }
    const int options = form->additionalOptions();
    const bool fiscal = adminHelper->isKKM();
    const bool report = options & AbstractNewEncashmentForm::PrintProviderReport;
    adminHelper->setProviderReportEnabled(report);
    m_registering = true;
    // Events may be handled during the helper's call, and the presenter may be destroyed by them.
    // The guarded pointer becomes null in that case, and no member may be touched after that.
    QPointer<EncashmentPresenter> self(this);
    adminHelper->makeServiceOperation(statistic, report,
                                      fiscal && (options & AbstractNewEncashmentForm::PrintWithZReport));
    if (!self)
        return;
    if (m_registering) {
        // The helper gave up before announcing the visit: nothing was
        // registered, so the buttons follow the rules again and the
        // collector may press once more.
        m_registering = false;
        log(QStringLiteral("Registration was not completed"));
        updateScreenButtons();
        emit registrationRefused();
    }
}

void EncashmentPresenter::onEncashmentCompleted()
{
    m_registering = false;
    // Must come before start(), which clears m_listed and asks for the unconfirmed dispenses
    // again. The callback has to receive the cassettes that were on the screen during the visit
    // just registered.
    if (m_unconfirmedCounted)
        m_unconfirmedCounted(m_listed);
    start();
}

// An open cassette stops the exit before anything is changed, so a running fill or load simply
// goes on. Otherwise both are ended first, so the validator does not go on taking notes once the
// screen is gone.
void EncashmentPresenter::onBackClicked()
{
    log(QStringLiteral("Back clicked"));
    const int opened = adminHelper ? adminHelper->openedCassette() : 0;
    if (opened >= 1) {
        log(QStringLiteral("Cassette with id = %1 is not empty").arg(opened));
        emit cassetteOpened(opened);
        return;
    }
    if (filling) {
        if (devices && devices->billValidator)
            devices->billValidator->billDisable();
        filling = false;
    }
    if (loading)
        onLoadCanceled();
    if (statisticUpdater)
        statisticUpdater->stop();
    emit stoped();
}

void EncashmentPresenter::onPrintClicked(qlonglong serviceId)
{
    if (adminHelper)
        adminHelper->printServiceOperationCheck(
            serviceId, form->additionalOptions() & AbstractNewEncashmentForm::PrintProviderReport);
}

// Shows a visit from the history. The helper fills the four local objects, so the statistic of the
// open period is not disturbed by looking at an old one.
void EncashmentPresenter::getServiceInfo(qlonglong serviceId)
{
    if (!adminHelper)
        return;
    ServiceOperation service;
    StatisticOnCassetteId cassettes;
    StatisticOnTransactionType payments;
    BanknoteCountList after;
    adminHelper->getEncashmentStatistic(service, cassettes, payments, after, serviceId);
    form->setServiceOperationStatistic(service, cassettes, payments, after);
}
