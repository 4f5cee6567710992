// The service zone's screens, the way between them, its questions and the
// menu commands.

#include "adminka.h"

#include "adminhelper.h"
#include "adminkaconstants.h"
#include "cassetteregistry.h"

#include <common/applicationpaths.h>
#include <common/command.h>
#include <common/settinggroups.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/prndevice.h>
#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractpaysearchform.h>
#include <interface/abstractsettingsform.h>
#include <interface/abstractwgtquestion.h>
#include <paymentbase/abstractdevices.h>
#include <qtservice/qtservice.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

using namespace AdminkaConst;

namespace {
// The process manager named by the settings runs as this installation's
// service. A head program that is no service cannot be asked: the command goes.
bool processManagerRuns()
{
    Settings* s = Settings::instance();
    // toInt gives 0 for a value it cannot convert as well, so an unreadable flag counts as "no
    // service" and the answer is true without asking the service controller.
    if (s->getValue<Setting::programms>(Setting::programms::headIsService).toInt() == 0)
        return true;
    return QtServiceController(s->getValue<Setting::programms>(Setting::programms::headProgram).toString()).isRunning();
}
}

Adminka::Adminka(QObject* parent)
    : QObject(parent)
    , m_helper(new AdminHelper(this))
    , m_exit([](int code) { QCoreApplication::exit(code); })
    , m_processManagerRuns(processManagerRuns)
{
    // The helper's signals are passed on through this object, so users of the zone connect to
    // Adminka alone. One connection runs the other way: logInInAdminZone also tells the helper who
    // the active collector is, so emitting it is part of a login and not just a notice.
    connect(m_helper, &AdminHelper::toLog, this, &Adminka::toLog);
    connect(m_helper, &AdminHelper::encashmentCompleted, this, &Adminka::encashmentCompleted);
    connect(m_helper, &AdminHelper::receiptNotPrinted, this, &Adminka::showReceiptNotPrinted);
    connect(m_helper, &AdminHelper::tarvikOperationCompleted, this, &Adminka::tarvikOperationCompleted);
    connect(m_helper, &AdminHelper::collectorsInfoChanged, this, &Adminka::collectorsInfoChanged);
    connect(m_helper, &AdminHelper::changeSoundEnabled, this, &Adminka::changeSoundEnabled);
    connect(m_helper, &AdminHelper::changeDealerData, this, &Adminka::changeDealerData);
    connect(this, &Adminka::logInInAdminZone, m_helper, &AdminHelper::setActiveCollector);
    // Only the default. setPresenterFactory can replace it up to the first visit of the encashment
    // screen, and between visits, since the factory is called only when no presenter exists.
    m_presenterFactory = defaultPresenterFactory();
    m_lockTimer = new QTimer(this);
    // Fires once for each start, so whoever starts the lock must start this timer again for the
    // text to be refreshed at its end.
    m_lockTimer->setSingleShot(true);
    connect(m_lockTimer, &QTimer::timeout, this, &Adminka::showLoginLock);
}

Adminka::~Adminka()
{
    if (m_autoZTimer) {
        m_autoZTimer->stop();
        delete m_autoZTimer;
    }
    // The presenter goes before the helper because the factory handed it the helper's pointer.
    // m_presenter is a QPointer, so one that has already been destroyed reads as null and is not
    // deleted twice.
    if (m_presenter)
        delete m_presenter.data();
    // The helper is a child of this object and would be deleted by ~QObject anyway, but only after
    // Adminka's own members are gone. Deleting it here takes it off the child list, so it is freed
    // once.
    delete m_helper;
}

// The database arrives as a plain QObject, so each accessor casts first to AbstractDbAccess and
// from there across to the interface wanted. A null database, or one without that interface, gives
// null: test the result before calling through it.
AbstractDbEnc* Adminka::enc() const
{
    return dynamic_cast<AbstractDbEnc*>(dynamic_cast<AbstractDbAccess*>(m_database));
}

AbstractDbHW* Adminka::hw() const
{
    return dynamic_cast<AbstractDbHW*>(dynamic_cast<AbstractDbAccess*>(m_database));
}

AbstractDbMon* Adminka::mon() const
{
    return dynamic_cast<AbstractDbMon*>(dynamic_cast<AbstractDbAccess*>(m_database));
}

AbstractDbPay* Adminka::pay() const
{
    return dynamic_cast<AbstractDbPay*>(dynamic_cast<AbstractDbAccess*>(m_database));
}

// Null until setDevices has been given a device set that has a printer. The test receipt does not
// use this one but asks the helper for its receipt printer.
PrnDevice* Adminka::printer() const
{
    return m_devices ? m_devices->printer : nullptr;
}

void Adminka::setLanguage(const QString& language)
{
    // Kept here too because the screens receive the language when they are opened. A settings,
    // search or logs screen already on display is not told by this call.
    m_language = language;
    m_helper->setLanguage(language);
}

void Adminka::setDatabase(QObject* database)
{
    m_database = database;
    m_helper->setDb(database);
    // Comes last, when both this object and the helper already hold the new database.
    checkDefaultCollectors();
}

void Adminka::setDevices(AbstractDevices* devices)
{
    m_devices = devices;
    m_helper->setDevices(devices);
    PrnDevice* p = printer();
    // The daily Z report is set up for a fiscal printer only, so m_autoZTimer can stay null for
    // good. The note signals are not connected here: connectDevices does that.
    if (p && p->isKKM())
        initAutoZReport();
}

QStringList Adminka::keyboardLanguages()
{
    const QStringList fallback = {QStringLiteral("EN"), QStringLiteral("RU")};
    Settings* s = Settings::instance();
    const QString text = s->getValue<Setting::general>(Setting::general::keyboardLanguages).toString();
    const QRegularExpression twoLetters(QStringLiteral("[A-Z]{2}"));
    QStringList languages;
    bool valid = true;
    // Case and blanks are forgiven: "en, ru" becomes EN and RU. An empty setting still splits into
    // one empty piece, which fails the match, so it ends in the fallback like "EN,,RU" does.
    for (const QString& piece : text.toUpper().split(QLatin1Char(','))) {
        const QString language = piece.trimmed();
        valid = valid && twoLetters.match(language).hasMatch();
        languages << language;
    }
    if (valid && !languages.isEmpty())
        return languages;
    // The whole list is replaced, not just the bad piece: "EN,,ET" is stored as "EN,RU" and ET is
    // lost. Saving at once means the next read finds a valid list.
    s->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::keyboardLanguages),
                       fallback.join(QLatin1Char(',')));
    s->save();
    return fallback;
}

void Adminka::setForms(AbstractForms* forms)
{
    m_forms = forms;
    // Read before the null test, so a malformed setting is repaired even when no forms are given.
    const QStringList languages = keyboardLanguages();
    if (!forms)
        return;
    // Each screen is tested by itself, so a set of forms may lack some of them. The goTo methods
    // test again and then stay on the current screen.
    if (forms->newEncashmentForm)
        forms->newEncashmentForm->setAdminHelper(m_helper);
    if (forms->settingsForm) {
        forms->settingsForm->setAdminHelper(m_helper);
        forms->settingsForm->setKeyboards(QLatin1String(KeyboardFile), languages);
    }
    if (forms->paySearchForm)
        forms->paySearchForm->setAdminHelper(m_helper);
    if (forms->logsForm)
        forms->logsForm->setKeyboards(QLatin1String(KeyboardFile), languages);

    // These connections are not unique ones. Calling setForms twice with the same screens would
    // run each slot twice for one click, so call it once for a set of forms.
    if (AbstractAdminPassForm* w = forms->adminPassForm) {
        connect(w, &AbstractAdminPassForm::passwordEntered, this, &Adminka::findCollector);
        connect(w, &AbstractAdminPassForm::backClicked, this, &Adminka::onBackClicked);
    }
    if (AbstractAdminForm* w = forms->adminForm) {
        connect(m_helper, &AdminHelper::currentTimeChanged, w, &AbstractAdminForm::showCurrentTime);
        // The menu has a Back slot of its own because leaving it may need a restart first. The
        // encashment screen's Back is not connected in this method: goToEncashmentForm decides on
        // that at each visit.
        connect(w, &AbstractAdminForm::backClicked, this, &Adminka::onMainBack);
        connect(w, &AbstractAdminForm::encashmentClicked, this, &Adminka::goToEncashmentForm);
        connect(w, &AbstractAdminForm::testBillClicked, this, &Adminka::printTestCheck);
        connect(w, &AbstractAdminForm::settingsClicked, this, &Adminka::goToSettingsForm);
        connect(w, &AbstractAdminForm::searchPaymentClicked, this, &Adminka::goToSearchPaymentForm);
        connect(w, &AbstractAdminForm::sendLogsClicked, this, &Adminka::goToSendLogsForm);
        connect(w, &AbstractAdminForm::restartInterfaceClicked, this, &Adminka::restartInterface);
        connect(w, &AbstractAdminForm::rebootClicked, this, &Adminka::reboot);
        connect(w, &AbstractAdminForm::informationClicked, this, &Adminka::goToInformationForm);
    }
    if (forms->settingsForm)
        connect(forms->settingsForm, &AbstractSettingsForm::backClicked, this, &Adminka::onBackClicked);
    if (forms->paySearchForm)
        connect(forms->paySearchForm, &AbstractPaySearchForm::backClicked, this, &Adminka::onBackClicked);
    if (forms->logsForm)
        connect(forms->logsForm, &AbstractLogsForm::backClicked, this, &Adminka::onBackClicked);
    if (AbstractAdminInfoForm* w = forms->adminInfoForm) {
        connect(w, &AbstractAdminInfoForm::backClicked, this, &Adminka::onBackClicked);
        connect(w, &AbstractAdminInfoForm::refreshClicked, this, &Adminka::onInfoRefreshClicked);
    }
}

void Adminka::show(QWidget* screen)
{
    if (m_forms && screen)
        m_forms->showWidgetFullScreen(screen);
}

// --- navigation ----------------------------------------------------------------

void Adminka::goToMainForm()
{
    log(QStringLiteral("Go to admin main form..."));
    if (!m_forms || !m_forms->adminForm)
        return;
    // Set at each visit, since the screen object outlives a login and would otherwise show the
    // name of an earlier collector.
    m_forms->adminForm->setAdminName(m_currentCollector.name);
    show(m_forms->adminForm);
}

void Adminka::goToSettingsForm()
{
    log(QStringLiteral("Go to settings form..."));
    AbstractSettingsForm* w = m_forms ? m_forms->settingsForm : nullptr;
    if (!w)
        return;
    w->setCurrentLang(m_language);
    w->setSettings(QLatin1String(KeyboardFile));
    w->setCollectorList(collectorList());
    show(w);
}

void Adminka::goToSearchPaymentForm()
{
    log(QStringLiteral("Go to search payment form..."));
    AbstractPaySearchForm* w = m_forms ? m_forms->paySearchForm : nullptr;
    if (!w)
        return;
    w->setCurrentLang(m_language);
    show(w);
}

void Adminka::goToSendLogsForm()
{
    log(QStringLiteral("Go to send logs form..."));
    AbstractLogsForm* w = m_forms ? m_forms->logsForm : nullptr;
    if (!w)
        return;
    w->setCurrentLang(m_language);
    w->prepare();
    show(w);
}

void Adminka::goToInformationForm()
{
    log(QStringLiteral("Go to information form..."));
    if (!m_forms || !m_forms->adminInfoForm)
        return;
    // Filled before it is shown, so the screen does not open with the figures of the last visit.
    onInfoRefreshClicked();
    show(m_forms->adminInfoForm);
}

// Opens the screen in a fixed order: find or build the presenter, settle who answers Back, set the
// options, show, start. The fallback connection for Back is unique, so repeated visits without a
// presenter do not log out several times for one click.
void Adminka::goToEncashmentForm()
{
    log(QStringLiteral("Go to encashment form..."));
    AbstractNewEncashmentForm* form = m_forms ? m_forms->newEncashmentForm : nullptr;
    if (!form)
        return;
    // A presenter that is still alive is used again and not connected a second time.
    // onEncashmentPresenterStoped clears the pointer, which is what makes the next visit build a
    // new one.
    if (!m_presenter && m_presenterFactory) {
        QObject* p = m_presenterFactory(form, m_devices, pay(), enc(), m_helper);
        if (p) {
            m_presenter = p;
            // The factory returns a bare QObject, so its signals can only be named as text. A
            // wrong name or signature still compiles; connect then fails at run time with a
            // warning, and that signal is lost.
            connect(p, SIGNAL(toLog(QString,QString)), this, SIGNAL(toLog(QString,QString)));
            connect(p, SIGNAL(stoped()), this, SLOT(onEncashmentPresenterStoped()));
            // Signal to signal: the note movements leave through this object's own signals with
            // the presenter's arguments unchanged. Text signatures are compared without const and
            // reference, so BanknoteCountList matches the header's const BanknoteCountList&.
            connect(p, SIGNAL(addBanknotes(int,BanknoteCountList,int)), this,
                    SIGNAL(addBanknotes(int,BanknoteCountList,int)));
            connect(p, SIGNAL(removeBanknotes(int,BanknoteCountList,int)), this,
                    SIGNAL(removeBanknotes(int,BanknoteCountList,int)));
            connect(p, SIGNAL(transferBanknotes(int,int,BanknoteCountList,int)), this,
                    SIGNAL(transferBanknotes(int,int,BanknoteCountList,int)));
            // SLOT finds these methods by name through the meta-object, so they must stay in a
            // slots section of the header.
            connect(p, SIGNAL(cassetteOpened(int)), this, SLOT(showCassetteOpenedAlert(int)));
            connect(p, SIGNAL(cassetteNotEmpty(int)), this, SLOT(showCassetteNotEmptyAlert(int)));
            connect(p, SIGNAL(registrationRefused()), this, SLOT(showRegistrationRefusedAlert()));
        }
    }
    // Without a presenter the screen's own Back still leads out of it.
    if (m_presenter)
        disconnect(form, &AbstractNewEncashmentForm::backClicked, this, &Adminka::onEncashmentPresenterStoped);
    else
        connect(form, &AbstractNewEncashmentForm::backClicked, this, &Adminka::onEncashmentPresenterStoped,
                Qt::UniqueConnection);
    form->setAdditionalOptions(m_helper->isKKM(), m_helper->isProviderReportEnabled()
                                                      ? AbstractNewEncashmentForm::PrintProviderReport
                                                      : 0);
    form->setCurrentStateTab(true);
    show(form);
    // Started last, when the form is set up and on display: an alert raised during the start then
    // covers this screen and returns to it. The call goes by name, so start has to be a slot or
    // otherwise invokable.
    if (m_presenter)
        QMetaObject::invokeMethod(m_presenter, "start");
}

void Adminka::onBackClicked()
{
    // sender() is set only while a signal is being handled. A direct call of this slot finds null
    // and does nothing.
    QObject* s = sender();
    if (!m_forms || !s)
        return;
    if (s == m_forms->adminPassForm) {
        // An id above 0 names an opened cassette and keeps the collector in the zone: 3 brings up
        // the alert for cassette 3. 0 or less means none, and the zone is left.
        const int opened = m_helper->openedCassette();
        if (opened > 0)
            showCassetteOpenedAlert(opened);
        else
            emit logOutFromAdminZone();
        return;
    }
    if (s == m_forms->settingsForm || s == m_forms->paySearchForm || s == m_forms->logsForm
        || s == m_forms->adminInfoForm)
        goToMainForm();
}

void Adminka::onMainBack()
{
    // The flags are bits and may be set together. The reboot is tested first, so with both set
    // only the reboot question appears. Nothing here clears them, so going Back from the question
    // and leaving again asks again.
    const int flags = m_helper->settingsChangeActions();
    if (flags & AbstractAdminHelper::NeedRestartAll) {
        showRestartAllConfirm();
        return;
    }
    if (flags & AbstractAdminHelper::NeedRestartInterface) {
        showRestartInterfaceConfirm();
        return;
    }
    // Reached only when no restart is due, by the same rule as on the password screen: an opened
    // cassette keeps the collector in.
    const int opened = m_helper->openedCassette();
    if (opened > 0) {
        showCassetteOpenedAlert(opened);
        return;
    }
    emit logOutFromAdminZone();
}

void Adminka::onEncashmentPresenterStoped()
{
    // Also called by the form's own Back when there is no presenter. Then there is nothing to take
    // down and only the way out below applies.
    if (m_presenter) {
        QObject* p = m_presenter;
        // Cuts every signal of the presenter, to whatever receiver, so nothing it emits before its
        // deletion reaches the zone. This slot usually runs inside the presenter's own stoped(),
        // hence deleteLater: a plain delete would destroy the object in the middle of its emit.
        disconnect(p, nullptr, nullptr, nullptr);
        p->deleteLater();
        m_presenter = nullptr;
    }
    // Only an administrator goes back to the menu. For other collectors the end of the encashment
    // is the end of their stay in the zone.
    if (m_currentCollector.isAdmin)
        goToMainForm();
    else
        emit logOutFromAdminZone();
}

// --- questions and alerts ------------------------------------------------------

void Adminka::showQuestion(const QString& text, const QString& yesText, const char* yesSlot)
{
    AbstractWgtQuestion* q = m_forms ? m_forms->wgtQuestion : nullptr;
    if (!q)
        return;
    // One question at a time: the answers of an earlier one go.
    disconnect(q, nullptr, this, nullptr);
    // An empty yesText turns the last flag off, which is how showCassetteAlert gets a message that
    // has Back as its only answer.
    q->setQuestion(text, tr("Back"), true, yesText, !yesText.isEmpty());
    q->setIcon(AbstractWgtQuestion::Information);
    // Connected as text because yesSlot arrives as the string made by SLOT().
    connect(q, SIGNAL(noClicked()), this, SLOT(onQuestionBack()));
    if (yesSlot)
        connect(q, SIGNAL(yesClicked()), this, yesSlot);
    // An alert over a question returns to the screen under the question.
    QWidget* current = m_forms->getCurrentWidget();
    // Example: the reboot question opened over the menu stores the menu. If reboot() then raises
    // its alert, the current widget is q itself, the stored one stays the menu, and Back leads
    // there instead of to the question.
    if (current != q)
        m_widgetBeforeQuestion = current;
    // The question is a page of the main window, smaller than the screen: as
    // a window of its own it would leave the rest of a bare X screen empty.
    m_forms->setAndShowCentralWidget(q);
}

void Adminka::showRestartInterfaceConfirm()
{
    log(QStringLiteral("Show restart interface confirm"));
    showQuestion(tr("Settings were changed.\nNeed to restart interface for applying"), tr("Restart"),
                 SLOT(restartInterface()));
}

void Adminka::showRestartAllConfirm()
{
    log(QStringLiteral("Show restart all confirm"));
    showQuestion(tr("Settings were changed.\nNeed to reboot terminal for applying"), tr("Reboot"), SLOT(reboot()));
}

void Adminka::showCassetteAlert(const QString& text)
{
    // No text and no slot for yes: nothing but onQuestionBack is connected.
    showQuestion(text, QString(), nullptr);
}

void Adminka::showCassetteOpenedAlert(int cassetteId)
{
    showCassetteAlert(tr("%1 is disconnected!\nCheck connection and try again")
                          .arg(CassetteRegistry::cassetteName(cassetteId)));
}

void Adminka::showCassetteNotEmptyAlert(int cassetteId)
{
    showCassetteAlert(tr("%1 is not empty!\nUnload it and try again").arg(CassetteRegistry::cassetteName(cassetteId)));
}

void Adminka::showRegistrationRefusedAlert()
{
    showCassetteAlert(tr("The collection was not registered!\nTry again"));
}

void Adminka::showReceiptNotPrinted()
{
    showCassetteAlert(tr("No receipt was printed!\nThe kiosk has no printer ready to print"));
}

void Adminka::onQuestionBack()
{
    // The question widget is shared, so both its answers are dropped here and a later click cannot
    // run the slot of a question already closed.
    if (m_forms && m_forms->wgtQuestion)
        disconnect(m_forms->wgtQuestion, nullptr, this, nullptr);
    // A QPointer: a screen destroyed while the question was up reads as null and is not shown.
    if (m_widgetBeforeQuestion)
        show(m_widgetBeforeQuestion);
}

// --- menu commands -------------------------------------------------------------

void Adminka::restartInterface()
{
    log(QStringLiteral("Restarting interface..."));
    // Recorded before the exit is asked for. Without a database the event is skipped, but the
    // restart still goes on.
    if (AbstractDbHW* h = hw())
        h->addEvent(EventRestart, QStringLiteral("Interface go to reboot"), esInterface);
    // The default calls QCoreApplication::exit, which only tells the event loop to end. It
    // returns, so the code after this call and the callers still run on.
    if (m_exit)
        m_exit(0);
}

void Adminka::reboot()
{
    // Only the process manager carries the command out: without one the kiosk
    // would wait on its restart screen for good. The saved changes apply at
    // the next start, and the zone can be left.
    if (m_processManagerRuns && !m_processManagerRuns()) {
        log(QStringLiteral("No process manager runs: the reboot command is not sent"));
        // Both flags must go. With either left set, onMainBack would ask its restart question at
        // each attempt to leave, and the collector could not get out of the zone.
        m_helper->setSettingsChangeAction(AbstractAdminHelper::NeedRestartAll, false);
        m_helper->setSettingsChangeAction(AbstractAdminHelper::NeedRestartInterface, false);
        showCassetteAlert(tr("No process manager runs to restart the terminal!\n"
                             "The changes apply when the kiosk is started again"));
        return;
    }
    log(QStringLiteral("Sending REBOOT command..."));
    Command cmd;
    cmd.type = Command::RebootComputer;
    cmd.runOrder = 0;
    cmd.who = QLatin1String(SenderName);
    cmd.whom = QLatin1String(RebootReceiver);
    AbstractDbMon* m = mon();
    // Waiting for a reboot nobody was asked for would hold the kiosk for good.
    if (!m || m->addCommand(cmd) != 0) {
        // Unlike the branch above, this one leaves the change flags set, so a reboot that was due
        // is asked for again on leaving the menu.
        log(QStringLiteral("Error: the reboot command was not queued"));
        showCassetteAlert(tr("The reboot command could not be sent!\nTry again later"));
        return;
    }
    // Emitted only once addCommand has returned 0, that is, when the command is in the queue.
    emit needReboot();
}

void Adminka::printTestCheck()
{
    log(QStringLiteral("Printing test bill..."));
    PrnDevice* p = m_helper->receiptPrinter();
    if (!p)
        return;
    // Path and file name are joined as they are, and the constant has no leading separator, so
    // templatesPath() has to end with one.
    QFile file(ApplicationPaths::getInstance()->templatesPath() + QLatin1String(TestCheckTemplate));
    // An empty receipt would pass for a working template: print nothing instead.
    if (!file.exists()) {
        log(QStringLiteral("Error: the test receipt template %1 is missing, nothing printed").arg(file.fileName()));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // Both texts go into one arg call, which fills the places in a single pass. A "%2" inside
        // the file name is therefore not taken for a place.
        log(QStringLiteral("Error: the test receipt template %1 cannot be read (%2), nothing printed")
                .arg(file.fileName(), file.errorString()));
        return;
    }
    QTextStream in(&file);
    // Has to come before readAll: without it the stream decodes by the system's locale, and
    // letters beyond ASCII could print wrongly.
    in.setCodec("UTF-8");
    const QString text = in.readAll();
    p->setAjust(0);
    p->printString(text);
    // The feeds move the last printed lines past the cutter. Cutting earlier could go through the
    // text, and the receipt is dispensed only after the cut.
    for (int i = 0; i < TestCheckFeeds; ++i)
        p->feed();
    p->cut();
    p->dispense();
}

void Adminka::onInfoRefreshClicked()
{
    AbstractAdminInfoForm* w = m_forms ? m_forms->adminInfoForm : nullptr;
    if (!w)
        return;
    AbstractDbHW* h = hw();
    // Without a database an empty list is set, which replaces the states of an earlier refresh.
    w->setHwStates(h ? h->getHwsStaus() : HWStateList());
    Settings* s = Settings::instance();
    w->setVersions(s->getValue<Setting::version>(Setting::version::interface).toString(),
                   s->getValue<Setting::version>(Setting::version::gate).toString(),
                   s->getValue<Setting::version>(Setting::version::monitoring).toString(),
                   s->getValue<Setting::version>(Setting::version::updater).toString());
    // The payment counts start from the endPtId of the latest encashment. Without a database, or
    // with no encashment yet, it stays 0.
    qlonglong lastPtId = 0;
    if (AbstractDbEnc* e = enc()) {
        const qlonglong last = e->getMaxEncashmentId();
        if (last > 0)
            lastPtId = e->getEncashment(last).endPtId;
    }
    AbstractDbPay* p = pay();
    // Both counts show 0 when the payment interface is not there.
    w->setPaymentCount(p ? p->getPaymentErrorCount(int(lastPtId)) : 0, p ? p->getPaymentToPayCount(int(lastPtId)) : 0);
}

// --- note movements in the zone --------------------------------------------------

namespace {

// Text-based connect needs a QObject, which a device hands out through asQObject. Null goes in and
// comes out as null, so callers skip a device that is not fitted.
QObject* deviceObject(AbstractDevice* device)
{
    return device ? device->asQObject() : nullptr;
}

}  // namespace

void Adminka::connectDevices()
{
    if (!m_devices)
        return;
    // Unique: a second login must not book every note twice.
    if (QObject* bv = deviceObject(m_devices->billValidator))
        connect(bv, SIGNAL(stacked(int,BanknoteCountList)), this, SLOT(onStackBanknotes(int,BanknoteCountList)),
                Qt::UniqueConnection);
    if (QObject* coins = deviceObject(m_devices->coinAcceptor))
        connect(coins, SIGNAL(stacked(int,BanknoteCountList)), this, SLOT(onStackBanknotes(int,BanknoteCountList)),
                Qt::UniqueConnection);
    if (QObject* disp = deviceObject(m_devices->dispenser)) {
        // For a device living in another thread the connection is queued, and the slot runs in
        // this object's thread. Queued arguments are copied, so BanknoteCountList has to be
        // registered as a meta type.
        connect(disp, SIGNAL(dispensed(int,BanknoteCountList)), this,
                SLOT(onDispenseBanknotes(int,BanknoteCountList)), Qt::UniqueConnection);
        connect(disp, SIGNAL(transfered(int,int,BanknoteCountList)), this,
                SLOT(onTransferBanknotes(int,int,BanknoteCountList)), Qt::UniqueConnection);
    }
    // Set even when none of the three devices is present. It stays false only when there is no
    // device set at all.
    m_devicesConnected = true;
}

void Adminka::disconnectDevices()
{
    // Cleared before the test, so the flag goes down even without a device set.
    m_devicesConnected = false;
    if (!m_devices)
        return;
    if (QObject* bv = deviceObject(m_devices->billValidator))
        disconnect(bv, SIGNAL(stacked(int,BanknoteCountList)), this, SLOT(onStackBanknotes(int,BanknoteCountList)));
    if (QObject* coins = deviceObject(m_devices->coinAcceptor))
        disconnect(coins, SIGNAL(stacked(int,BanknoteCountList)), this,
                   SLOT(onStackBanknotes(int,BanknoteCountList)));
    if (QObject* disp = deviceObject(m_devices->dispenser)) {
        // The signatures repeat those in connectDevices. Change them in both places, or a
        // connection outlives the logout and its notes are still reported.
        disconnect(disp, SIGNAL(dispensed(int,BanknoteCountList)), this,
                   SLOT(onDispenseBanknotes(int,BanknoteCountList)));
        disconnect(disp, SIGNAL(transfered(int,int,BanknoteCountList)), this,
                   SLOT(onTransferBanknotes(int,int,BanknoteCountList)));
    }
}

void Adminka::onStackBanknotes(int cassetteId, BanknoteCountList notes)
{
    log(QStringLiteral("Stack banknotes %1 to cassette %2").arg(notes.toText(), QString::number(cassetteId)));
    // The 0 is the sessionId: these slots have no session to name. Notes stacked into cassette 2
    // leave as addBanknotes(2, notes, 0).
    emit addBanknotes(cassetteId, notes, 0);
}

void Adminka::onDispenseBanknotes(int cassetteId, BanknoteCountList notes)
{
    log(QStringLiteral("Dispense banknotes %1 from cassette %2").arg(notes.toText(), QString::number(cassetteId)));
    emit removeBanknotes(cassetteId, notes, 0);
}

void Adminka::onTransferBanknotes(int sourceCassetteId, int targetCassetteId, BanknoteCountList notes)
{
    log(QStringLiteral("Transfer banknotes %1 from cassette %2 to cassette %3")
            .arg(notes.toText(), QString::number(sourceCassetteId), QString::number(targetCassetteId)));
    // A transfer goes out as one signal with both cassettes, not as a removal and an addition, so
    // receivers can book the two sides together.
    emit transferBanknotes(sourceCassetteId, targetCassetteId, notes, 0);
}
