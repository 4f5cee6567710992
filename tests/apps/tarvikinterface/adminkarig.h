/*
 * Wires an Adminka to a store, screens, fake devices and a booking register, and keeps what comes
 * out of it in lists a test can read. The ZoneRig constructor prepares the settings, devices,
 * screens and process manager first and calls makeZone last, which creates the Adminka and
 * connects it. A test then acts through typePassword and click, or by making a TestPresenter
 * signal, and looks at screen, questionText, texts and exits. Calling makeZone again puts a new
 * Adminka on the same store, screens and devices.
 */
#pragma once

// The service zone on the real store in a temp root, the default skin's
// service screens and question, fake devices signalling from their own
// threads and a recording printer.

#include "registerfixture.h"

#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakedispenser.h>
#include <support/fakeforms.h>
#include <support/recordingprinter.h>
#include <support/runningservice.h>

#include "adminhelper.h"
#include "adminka.h"
#include "cassettechangeregister.h"
#include "cassetteregistry.h"

#include <service/admininfoform.h>
#include <service/adminpassform.h>
#include <service/paysearchform.h>
#include <servicescreens/encashment/newencashmentform.h>
#include <settings/settingsform.h>
#include <servicescreens/adminform.h>
#include <servicescreens/logsform.h>
#include <wgtquestion.h>

#include <common/settinggroups.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbenc.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

// The information screen, recording the order of what fills it.
class RecordingInfoForm : public AdminInfoForm
{
    Q_OBJECT
public:
    // Each override adds its entry before it calls the real screen, so the list keeps the order of
    // the calls.
    QStringList calls;
    void setHwStates(HWStateList states) override
    {
        // Only the number of states is kept: three devices give "setHwStates:3".
        calls << QStringLiteral("setHwStates:%1").arg(states.size());
        AdminInfoForm::setHwStates(states);
    }
    void setVersions(QString a, QString b, QString c, QString d) override
    {
        // The four-argument arg replaces all places in one pass, so a "%1" inside a version string
        // stays as it is.
        calls << QStringLiteral("setVersions:%1|%2|%3|%4").arg(a, b, c, d);
        AdminInfoForm::setVersions(a, b, c, d);
    }
    void setPaymentCount(int inError, int pending) override
    {
        calls << QStringLiteral("setPaymentCount:%1|%2").arg(inError).arg(pending);
        AdminInfoForm::setPaymentCount(inError, pending);
    }
};

// The test skin with the default skin's service screens and question.
class ZoneForms : public FakeForms
{
public:
    AbstractWgtQuestion* createWgtQuestion() override { return add(new WgtQuestion); }
    AbstractAdminForm* createAdminForm() override { return add(new AdminForm); }
    AbstractAdminInfoForm* createAdminInfoForm() override { return add(new RecordingInfoForm); }
    AbstractPaySearchForm* createPaySearchForm() override { return add(new PaySearchForm); }
    AbstractAdminPassForm* createAdminPassForm() override { return add(new AdminPassForm); }
    AbstractNewEncashmentForm* createNewEncashmentForm() override { return add(new NewEncashmentForm); }
    AbstractSettingsForm* createSettingsForm() override { return add(new SettingsForm); }
    AbstractLogsForm* createLogsForm() override { return add(new LogsForm); }
};

// Stands for the encashment screen's presenter; the test makes it signal.
class TestPresenter : public QObject
{
    Q_OBJECT
public:
    // start only counts; nothing else happens until the test emits one of the signals.
    int starts = 0;
public slots:
    void start() { ++starts; }
signals:
    void toLog(QString source, QString text);
    void stoped();
    void addBanknotes(int cassette, BanknoteCountList notes, int session);
    void removeBanknotes(int cassette, BanknoteCountList notes, int session);
    void transferBanknotes(int source, int target, BanknoteCountList notes, int session);
    void cassetteOpened(int cassette);
    void cassetteNotEmpty(int cassette);
    void registrationRefused();
};

// A fiscal register whose error state after each report the test sets.
class FiscalPrinter : public RecordingPrinter
{
    Q_OBJECT
public:
    // Holds for a printer made on its own; ZoneRig's constructor overwrites it with its fiscal
    // argument, false by default.
    FiscalPrinter() { fiscal = true; }
    PrinterErrorState state = NoError;
    PrinterErrorState getPrinterErrorState() override { return state; }
    void openShift() override { calls << QStringLiteral("openShift"); }
};

// Members are destroyed in reverse order, so zone goes before the store, screens, devices and
// bookings it was given pointers or connections to. Keep those declared above it.
struct ZoneRig
{
    RegisterFixture fx;
    ZoneForms forms;
    FakeDevices devices;
    FakeBillValidator bv;
    FakeCoinAcceptor coins;
    FakeDispenser dispenser;
    FiscalPrinter printer;
    CassetteChangeRegister bookings;
    std::unique_ptr<Adminka> zone;
    QStringList log;
    // One entry for each call of the factory. The rig does not own the presenters; a QPointer
    // turns null once its presenter is deleted, so a test can see that.
    QList<QPointer<TestPresenter>> presenters;
    QList<int> exits;
    // Invalid until a test sets it, and the zone gets the current time as long as it is.
    QDateTime clock;
    // procwarden runs unless a test lets it go.
    std::unique_ptr<RunningService> processManager;

    static QString generalKey(Setting::general::key k) { return Settings::keyPath<Setting::general>(k); }

    // The passwords an installation sets; the built-in ones open nothing.
    static void storePasswords(const QString& admin = QStringLiteral("7001"),
                               const QString& collector = QStringLiteral("7002"))
    {
        KioskFixture::setSetting(generalKey(Setting::general::adminPassword), admin);
        KioskFixture::setSetting(generalKey(Setting::general::collectorPassword), collector);
    }

    // settings runs in the rig's root before the zone is made.
    explicit ZoneRig(bool fiscal = false, bool passwords = true, const std::function<void()>& settings = {})
    {
        // The passwords are stored before settings runs, so settings can replace them; with
        // passwords false the rig stores none.
        if (passwords)
            storePasswords();
        if (settings)
            settings();
        printer.fiscal = fiscal;
        devices.billValidator = &bv;
        devices.coinAcceptor = &coins;
        devices.dispenser = &dispenser;
        devices.printer = &printer;
        forms.init();
        // The bookings work on the same store as the zone, so a test finds there what the zone's
        // banknote signals caused.
        bookings.setDb(dynamic_cast<AbstractDbAccess*>(fx.root));
        processManager.reset(new RunningService(RunningService::processManager()));
        makeZone();
    }

    // Can be called again for a zone that starts anew: the old Adminka is deleted and its
    // connections go with it, so messages are not logged twice. log, exits and presenters keep
    // their earlier entries.
    void makeZone()
    {
        zone.reset(new Adminka);
        // The lambda reads clock at each call, so a test can move the time of a zone already made.
        zone->setClock([this] { return clock.isValid() ? clock : QDateTime::currentDateTime(); });
        // The code is only noted, so the test program runs on after the zone asks for an exit.
        zone->setExit([this](int code) { exits << code; });
        zone->setPresenterFactory([this](AbstractNewEncashmentForm*, AbstractDevices*, AbstractDbPay*, AbstractDbEnc*,
                                         AbstractAdminHelper*) {
            auto* p = new TestPresenter;
            presenters << p;
            return p;
        });
        // Connected before the setters below, so messages sent while they run are logged too.
        QObject::connect(zone.get(), &Adminka::toLog,
                         [this](const QString& source, const QString& text) { log << source + QStringLiteral(": ") + text; });
        QObject::connect(zone.get(), &Adminka::addBanknotes, &bookings, &CassetteChangeRegister::onAddBanknotes);
        QObject::connect(zone.get(), &Adminka::removeBanknotes, &bookings, &CassetteChangeRegister::onRemoveBanknotes);
        QObject::connect(zone.get(), &Adminka::transferBanknotes, &bookings,
                         &CassetteChangeRegister::onTransferBanknotes);
        zone->setLanguage(QStringLiteral("en"));
        zone->setDatabase(fx.root);
        zone->setDevices(&devices);
        zone->setForms(&forms);
        // As the core does once the zone is left.
        QObject::connect(zone.get(), &Adminka::logOutFromAdminZone, zone.get(), &Adminka::disconnectDevices);
    }

    // Goes from the root object to AbstractDbAccess and from there across to AbstractDbEnc; the
    // result is null if either interface is not implemented.
    AbstractDbEnc* enc() { return dynamic_cast<AbstractDbEnc*>(dynamic_cast<AbstractDbAccess*>(fx.root)); }

    QString screen()
    {
        QWidget* w = forms.getCurrentWidget();
        const QList<QPair<QWidget*, const char*>> names = {
            {forms.adminPassForm, "password"}, {forms.adminForm, "menu"},   {forms.settingsForm, "settings"},
            {forms.paySearchForm, "search"},   {forms.logsForm, "logs"},    {forms.adminInfoForm, "information"},
            {forms.newEncashmentForm, "encashment"}, {forms.wgtQuestion, "question"}};
        // The test of w matters when no screen is shown: a null w would otherwise match the first
        // form pointer that is null too.
        for (const auto& n : names)
            if (w && w == n.first)
                return QLatin1String(n.second);
        // A screen outside the list is reported by its object name, and "none" means there is no
        // current widget.
        return w ? w->objectName() : QStringLiteral("none");
    }

    // False means the screen is null or has no button of that name. True does not prove that
    // anything happened, as click does nothing on a disabled button.
    static bool click(QWidget* screen, const char* name)
    {
        auto* b = screen ? screen->findChild<QAbstractButton*>(QLatin1String(name)) : nullptr;
        if (!b) {
            qWarning("no button %s", name);
            return false;
        }
        b->click();
        return true;
    }

    void typePassword(const QString& text)
    {
        // The password screen must exist and have its leField. setText sends textChanged but not
        // textEdited, unlike real typing.
        forms.adminPassForm->findChild<QLineEdit*>(QStringLiteral("leField"))->setText(text);
        click(forms.adminPassForm, "pbNext");
    }

    QString questionText()
    {
        auto* l = forms.wgtQuestion->findChild<QLabel*>(QStringLiteral("lText"));
        // An empty result can mean a missing label as well as an empty question.
        return l ? l->text() : QString();
    }

    QStringList texts() const
    {
        QStringList out;
        for (const QString& l : log)
            out << l.mid(l.indexOf(QStringLiteral(": ")) + 2);
        return out;
    }
};
