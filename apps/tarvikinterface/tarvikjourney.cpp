// The customer journey: the main form, form time-outs, the provider choice by
// screen, group, search or bar code, the payment's start and end, and the
// money left in the register.

#include "tarvik.h"

#include "adminka.h"
#include "devices.h"
#include "paymentinfo.h"
#include "tarvikconstants.h"

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <interface/abstractforms.h>
#include <interface/abstractgroup.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractsplashscreen.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtselect.h>
#include <moduleloader/moduleloader.h>
#include <paymentbase/ipaymentregister.h>

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <QSet>

using namespace TarvikConst;

// --- screens and form time-outs ----------------------------------------------

void Tarvik::resetFormTimeout(qint32 ms)
{
    formTimer.stop();
    formTimer.setSingleShot(true);
    formTimer.start(ms);
    resetTimerRemainsMoney();
}

void Tarvik::onFormTimeout()
{
    log(QStringLiteral("Form timeout!"));
    formTimer.stop();
    if (paymentProcess && !paymentProcess->timeout()) {
        // The payment goes on (a check is awaited, or the plug-in keeps it);
        // it ends itself, so no new timer is set here.
        log(QStringLiteral("Payment process refused the form timeout"));
        return;
    }
    releasePaymentProcess();
    checkWorkStateAndGoToMainForm();
}

void Tarvik::goToMainForm()
{
    resetTimerRemainsMoney();
    formTimer.stop();
    fromGroup = false;
    fromSearch = false;
    groupStack.clear();
    // A free money that is no number (NaN) compares unequal to 0.
    const bool noMoneyLeft = !paymentRegister || paymentRegister->freeMoney() == 0.0;
    if (splash && noMoneyLeft)
        goToSplashScreen();
    else
        goToSelectProviderForm();
}

void Tarvik::goToSelectProviderForm()
{
    log(QStringLiteral("Go to select provider form..."));
    if (!forms || !forms->wgtSelect)
        return;
    forms->wgtSelect->setFavoriteProviders(favouriteProviders());
    const double free = paymentRegister ? paymentRegister->freeMoney() : 0.0;
    if (free > 0) {
        forms->wgtSelect->setDispetcherInfo(
            tr("<center style=\"color: #494949; font-size: 36px; font-weight: bold; font-style: Arial;\">Still due</center>"
               "<center style=\"color: #494949; font-size: 48px; font-weight: bold; font-style: Arial;\">")
            + CurrencyUtility::getCurrencyString(free, 2, currencyId, false) + tr("</center>"));
    } else {
        forms->wgtSelect->setDispetcherInfo(dispLabel);
    }
    forms->wgtSelect->reset();
    forms->setAndShowCentralWidget(forms->wgtSelect);
}

void Tarvik::goToSplashScreen()
{
    log(QStringLiteral("Go to splashscreen..."));
    if (!splash || !forms)
        return;
    splash->start();
    forms->showWidgetFullScreen(splash->widget());
}

bool Tarvik::onSplashScreen() const
{
    return splash && forms && splash->widget() && forms->getCurrentWidget() == splash->widget();
}

void Tarvik::onNeedGoToAdminPass(QString phone, bool showBack)
{
    if (workState == StateAdmin || workState == StateWaitReboot)
        return;
    log(QStringLiteral("Go to admin pass form..."));
    enterAdminZone(phone, showBack);
    workState = StateAdmin;
    checkWorkState();
}

void Tarvik::onNeedGoToAdminPass(QString phone)
{
    onNeedGoToAdminPass(phone, true);
}

void Tarvik::onEnteredInAdminZone(int collectorId, bool isAdmin)
{
    log(isAdmin ? QStringLiteral("Admin %1 entered in admin zone...").arg(collectorId)
                : QStringLiteral("Encasmenter%1 entered in admin zone...").arg(collectorId));
    if (splash)
        splash->stop();
}

void Tarvik::onAdminBackClicked()
{
    onLogMessage(QStringLiteral("Admin form"), QStringLiteral("Back clicked"));
    if (adminka)
        adminka->disconnectDevices();
    updatePrinterState(false);
    workState = StateInit;
    checkWorkStateAndGoToMainForm();
}

void Tarvik::updateCollectorsInfo()
{
    if (forms && forms->wgtPaymentNumber && dbEnc)
        forms->wgtPaymentNumber->setAdminNumber(dbEnc->getCollectorPhoneList());
    if (paymentInfo)
        paymentInfo->updateAdminNumbers();
}

// --- provider choice ---------------------------------------------------------

void Tarvik::onProviderSelected(QString providerId, bool fromGroupScreen, bool fromSearchForm)
{
    log(QStringLiteral("Provider selected: ") + providerId);
    releasePaymentProcess();
    // A store that stopped taking writes since the last look takes no new customer.
    if (storeWritable && registerMoney() <= 0 && !storeTakesWrites()) {
        checkWorkState();
        return;
    }
    paymentProcess = createPaymentProcess();
    if (!paymentProcess || !paymentProcess->setProvider(providerId)) {
        releasePaymentProcess();
        return;
    }
    if (!fromSearchForm)
        fromGroup = fromGroupScreen;
    fromSearch = fromSearchForm;
    paymentProcess->setRangesCache(rangesCache);
    paymentProcess->printerAvailable = printerReady;
    paymentProcess->goToNextStep();
}

AbstractPaymentProcess* Tarvik::createPaymentProcess()
{
    log(QStringLiteral("Creating payment process..."));
    AbstractPaymentProcess* process = paymentProcessFactory ? paymentProcessFactory(dbObject, devices, forms) : nullptr;
    if (!process) {
        log(QStringLiteral("No payment process available"));
        return nullptr;
    }
    process->demo = demo;
    PaymentSettings settings;
    settings.pointId = pointId;
    settings.userId = userId;
    settings.person = dealerPerson;
    settings.inn = dealerInn;
    settings.tpin = dealerTpin;
    settings.officeAddress = dealerOffice;
    settings.address = dealerAddress;
    settings.phone = dealerPhone;
    settings.paySystem = paySystem;
    settings.printerAvailable = printerReady;
    settings.settingsLanguage = language;
    settings.currencyId = currencyId;
    settings.keepBarScannerState = barScannerEnabled;
    process->setPaymentSettings(settings, sessionVars);
    process->setLanguage(language);
    process->setPaymentRegister(paymentRegister);
    process->setSoundPlayer(&soundPlayer);
    process->setTranslator(&translator);

    connect(process, &AbstractPaymentProcess::logMessage, this, &Tarvik::onLogMessage);
    connect(process, &AbstractPaymentProcess::paymentCancel, this, &Tarvik::onPaymentCancel);
    connect(process, &AbstractPaymentProcess::paymentComplete, this, &Tarvik::onPaymentComplete);
    connect(process, &AbstractPaymentProcess::needResetFormTimer, this, &Tarvik::resetFormTimeout);
    connect(process, &AbstractPaymentProcess::needGoToAdminZone, this,
            QOverload<QString>::of(&Tarvik::onNeedGoToAdminPass));
    connectCassetteChanges(process);
    return process;
}

void Tarvik::releasePaymentProcess()
{
    if (!paymentProcess)
        return;
    log(QStringLiteral("Release payment process..."));
    // Marked first: a report still on its way is then the core's to book.
    paymentProcess->setReleased();
    paymentProcess->disconnect(this);
    paymentProcess->deleteLater();
    paymentProcess = nullptr;
    if (devices->billValidator)
        devices->billValidator->billDisable();
    if (devices->coinAcceptor)
        devices->coinAcceptor->coinDisable();
    onPaymentFinished();
}

// --- provider groups ---------------------------------------------------------

void Tarvik::onGroupSelected(qint32 groupId)
{
    log(QStringLiteral("Group selected: ") + QString::number(groupId));
    const QString path = ApplicationPaths::getInstance()->pluginPath() + QLatin1String(GroupFolder)
        + Settings::getPluginFileName(QString::number(groupId));
    if (groupRoot) {
        delete groupRoot;
        groupRoot = nullptr;
    }
    if (QFileInfo::exists(ModuleLoader::toDiskName(path)) && loadProviderGroup(path)) {
        connect(groupRoot, &AbstractGroup::providerSelected, this, &Tarvik::onProviderSelected);
        connect(groupRoot, &AbstractGroup::backClicked, this, &Tarvik::goToPrevStep);
        connect(groupRoot, &AbstractGroup::toMainClicked, this, &Tarvik::checkWorkStateAndGoToMainForm);
        connect(groupRoot, &AbstractGroup::logMessage, this, &Tarvik::onLogMessage);
        connect(groupRoot, &AbstractGroup::resetTimer, this, &Tarvik::resetFormTimeout);
    }
    QList<OnePrvGrp> content = dbPay->getGroupContent(QString::number(groupId), QString());
    const QString name = dbPay->getGroupName(groupId);
    if (groupRoot) {
        groupRoot->setProviderList(content);
        groupRoot->setGroupName(name);
        groupRoot->showGroup(true);
        return;
    }
    if (!forms || !forms->wgtProviderGroup)
        return;
    forms->wgtProviderGroup->setProviders(groupId, content, name, 1);
    forms->setAndShowCentralWidget(forms->wgtProviderGroup);
    resetFormTimeout(ScreenTimeoutMs);
    soundPlayer.playSound(ApplicationPaths::getInstance()->soundsPath() + QLatin1String(SoundSelectProvider));
}

void Tarvik::onGroupSelected2(qint32 groupId, qint32 lastGroupId, qint32 currentPage)
{
    groupStack.append(qMakePair(int(lastGroupId), int(currentPage)));
    onGroupSelected(groupId);
}

void Tarvik::onSelectProviderInSplashScreen(QString providerId)
{
    if (!providerId.isEmpty())
        onProviderSelected(providerId, false, false);
}

void Tarvik::onSelectGroupInSplashScreen(QString groupId)
{
    if (!groupId.isEmpty())
        onGroupSelected(groupId.toInt());
}

bool Tarvik::loadProviderGroup(const QString& path)
{
    log(QStringLiteral("Loading payment plugin ") + path);
    ModuleLoader* loader = ModuleLoader::instance();
    groupRoot = qobject_cast<AbstractGroup*>(loader->rootObject(loader->loadPluginFile(path)));
    if (!groupRoot) {
        log(QStringLiteral("Instance error!"));
        loader->unloadPlugin(path);
        return false;
    }
    log(QStringLiteral("Instance created!"));
    translator.updateTranslate();
    groupRoot->setForms(forms);
    log(QStringLiteral("Plugin converted!"));
    log(QStringLiteral("Plugin loaded."));
    return true;
}

void Tarvik::showProviderGroup(int groupId, int page)
{
    if (!forms || !forms->wgtProviderGroup)
        return;
    forms->wgtProviderGroup->setProviders(groupId, dbPay->getGroupContent(QString::number(groupId), QString()),
                                          dbPay->getGroupName(groupId), page);
    forms->setAndShowCentralWidget(forms->wgtProviderGroup);
}

void Tarvik::goToPrevStep()
{
    if (fromSearch) {
        log(QStringLiteral("Go back to provider search..."));
        fromSearch = false;
        if (forms && forms->providerSearchForm)
            forms->showWidgetFullScreen(forms->providerSearchForm);
        resetFormTimeout(ScreenTimeoutMs);
    } else if (fromGroup) {
        log(QStringLiteral("Go back to provider group (selected from group)..."));
        fromGroup = false;
        if (forms && forms->wgtProviderGroup)
            forms->setAndShowCentralWidget(forms->wgtProviderGroup);
        resetFormTimeout(ScreenTimeoutMs);
    } else if (groupStack.isEmpty()) {
        checkWorkStateAndGoToMainForm();
    } else {
        log(QStringLiteral("Go back to provider group..."));
        const QPair<int, int> last = groupStack.takeLast();
        showProviderGroup(last.first, last.second);
        resetFormTimeout(ScreenTimeoutMs);
    }
}

void Tarvik::onSearchProviderClicked()
{
    log(QStringLiteral("Search Provider clicked"));
    if (!forms || !forms->providerSearchForm)
        return;
    AbstractProviderSearchForm* search = forms->providerSearchForm;
    search->setSearchLanguage(language);
    search->clearSearch();
    QList<Provider> providers;
    if (forms->wgtProviderGroup && sender() == forms->wgtProviderGroup) {
        fromGroup = true;
        providers = dbPay->getProviderList(QString::number(forms->wgtProviderGroup->groupId()), QString());
    } else {
        fromGroup = false;
        providers = dbPay->getProviderList(QString(), QString());
    }
    search->setProviders(providers, favouriteProviders());
    forms->showWidgetFullScreen(search);
    resetFormTimeout(ScreenTimeoutMs);
}

PaymentAttributeList Tarvik::favouriteProviders()
{
    if (!dbPay)
        return PaymentAttributeList();
    return dbPay->getFavoriteProvider(
        Settings::instance()->getValue<Setting::general>(Setting::general::favouriteProviders).toInt() != 0);
}

// --- bar codes ---------------------------------------------------------------

void Tarvik::barScanReceived(QString code)
{
    const QByteArray bytes = code.toUtf8();
    // The code may carry an account: only its length and head are logged,
    // unless the devices debug log is on.
    const bool full = Settings::instance()->getValue<Setting::devices>(Setting::devices::devicesDebugLog).toBool();
    onDeviceLogMessage(QLatin1String(LogSource),
                       full ? QStringLiteral("Bar scanner receive code: ") + QString::fromLatin1(bytes.toHex())
                            : QStringLiteral("Bar scanner receive code: length %1, begins '%2'")
                                  .arg(code.size())
                                  .arg(code.left(4)));
    if (paymentProcess) {
        paymentProcess->processBarcode(code);
        return;
    }
    QString providerId;
    QList<SessionVar> values;
    if (!splitProviderCode(code, providerId, values))
        return;
    if (!dbPay || !dbPay->isProviderActive(providerId))
        return;
    for (SessionVar& var : values) {
        var.setSource(QLatin1String(BarcodeSource));
        sessionVars->add(var);
    }
    onProviderSelected(providerId, false, false);
}

bool Tarvik::splitProviderCode(QString code, QString& providerId, QList<SessionVar>& fieldValues)
{
    if (code.size() < BarcodeMinLength || !code.startsWith(QLatin1String("--")))
        return false;
    const QStringList pieces = code.mid(2).split(QLatin1Char('#'));
    if (pieces.size() < 2)
        return false;
    int last = pieces.size();
    if (pieces.last().size() == 2) {
        onDeviceLogMessage(QLatin1String(LogSource), QStringLiteral("Checking chechsum..."));
        quint8 sum = 0;
        for (const QChar c : code.left(code.size() - 2))
            sum ^= quint8(QString(c).toUtf8().at(0));
        const QString real = QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0'));
        if (real != pieces.last()) {
            onDeviceLogMessage(QLatin1String(LogSource),
                               QStringLiteral("Checksum incorrect! Code sum: ") + pieces.last()
                                   + QStringLiteral(". Real sum: ") + real);
            return false;
        }
        onDeviceLogMessage(QLatin1String(LogSource), QStringLiteral("Checksum correct."));
        --last;
    }
    providerId = pieces.first();
    for (int i = 1; i < last; ++i) {
        const QStringList parts = pieces.at(i).split(QLatin1Char('='));
        if (parts.size() >= 2)
            fieldValues.append(SessionVar(parts.at(0), parts.at(1)));
    }
    return true;
}

// --- provider ranges ---------------------------------------------------------

void Tarvik::loadProviderRanges()
{
    log(QStringLiteral("\tLoading provider ranges..."));
    rangesCache.clear();
    QFile file(ApplicationPaths::getInstance()->sharedPath() + QLatin1String(RangesFile));
    QDomDocument doc;
    if (file.open(QIODevice::ReadOnly) && doc.setContent(&file) && dbPay) {
        QSet<QString> ids;
        for (const Provider& p : dbPay->getProviderList(QLatin1String(RangesGroup), QString()))
            ids.insert(p.id);
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString id = e.attribute(QStringLiteral("provider_id"));
            if (ids.contains(id))
                rangesCache.append(ProviderRange(id, e.attribute(QStringLiteral("start")).toULongLong(),
                                                 e.attribute(QStringLiteral("end")).toULongLong()));
        }
    }
    file.close();
    log(QStringLiteral("\tDone."));
}

// --- payment end and money left ----------------------------------------------

void Tarvik::resetTimerRemainsMoney()
{
    if (remainsMoneyTimer.isActive()) {
        log(QStringLiteral("Timer remains money stoped"));
        remainsMoneyTimer.stop();
    }
    if (paymentProcess)
        return;
    if (paymentRegister && paymentRegister->freeMoney() > 0) {
        remainsMoneyTimer.setInterval(remainsMoneyInterval);
        remainsMoneyTimer.start();
        log(QStringLiteral("Timer remains money started. interval: %1").arg(remainsMoneyInterval));
    }
}

void Tarvik::onTimerRemainsMoneyTimeout()
{
    log(QStringLiteral("Timer remains money timeout!"));
    if (remainsMoneyTimer.isActive()) {
        remainsMoneyTimer.stop();
        log(QStringLiteral("Timer remains money stoped"));
    }
    if (paymentRegister && paymentRegister->freeMoney() > 0) {
        log(QStringLiteral("Closing payment register..."));
        paymentRegister->close(RegisterCloseTimeoutMs);
        checkWorkStateAndGoToMainForm();
    }
}

void Tarvik::onPaymentComplete()
{
    log(QStringLiteral("Pay complete!"));
    soundPlayer.playSound(ApplicationPaths::getInstance()->soundsPath() + QLatin1String(SoundThankYou));
    releasePaymentProcess();
    updatePrinterState(false);
    if (paymentRegister && paymentRegister->freeMoney() != 0) {
        checkWorkStateAndGoToMainForm();
        return;
    }
    if (!forms || !forms->wgtComplete)
        return;
    forms->wgtComplete->setThankYouText(paySystem.isEmpty()
                                            ? tr("Thank you")
                                            : tr("Thank you for using \"%1\"\npayment service").arg(paySystem));
    forms->setAndShowCentralWidget(forms->wgtComplete);
    resetFormTimeout(CompleteTimeoutMs);
}

void Tarvik::onPaymentCancel()
{
    releasePaymentProcess();
    goToPrevStep();
}

// --- notes no payment takes --------------------------------------------------

void Tarvik::onMoneyStacked(int cassette, BanknoteCountList banknotes)
{
    // This slot was connected before any payment's, so a payment that takes
    // the report has not seen it yet and will book it itself.
    if (paymentProcess && paymentProcess->takesStacked())
        return;
    // In the service zone the zone books it as the collector's.
    if (adminka && adminka->devicesConnected())
        return;
    bookStacked(cassette, banknotes);
}

void Tarvik::bookStacked(int cassette, const BanknoteCountList& banknotes)
{
    log(QStringLiteral("Stacked outside a payment: cassette %1, %2").arg(cassette).arg(banknotes.toText()));
    if (!paymentRegister) {
        log(QStringLiteral("No payment register: stacked money not booked"));
        return;
    }
    // Journalled before anything acts on it, so a crash cannot lose it.
    paymentRegister->recordStacked(cassette, banknotes);
    if (!paymentRegister->isOpened())
        paymentRegister->open(RegisterBookTimeoutMs);
    for (const BanknoteCount& entry : banknotes) {
        if (!paymentRegister->addBills(entry, RegisterBookTimeoutMs))
            log(QStringLiteral("Stacked money not added to the register: ") + entry.toText());
    }
    if (cassette != 0) {
        const qint64 session = paymentRegister->sessionId();
        if (session != 0)
            cassetteChanges.onAddBanknotes(cassette, banknotes, int(session));
        else
            log(QStringLiteral("No session for the stacked money: cassette movement not booked"));
    }
    resetTimerRemainsMoney();
    if (onSplashScreen())
        goToMainForm();
}
