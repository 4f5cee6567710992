#pragma once

// One payment process on the real store and register in a temp root, the
// fake skin, fake acceptors that report from their threads, a recording
// printer and a sound player that writes down what it plays. A stand-in for
// the kiosk core hears every stacked report first, as the core does, and
// books those the process does not take.

#include "registerfixture.h"

#include <support/fakebarscanner.h>
#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakeforms.h>
#include <support/recordingprinter.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include "paymentproccess.h"

#include <common/applicationpaths.h>
#include <common/sessionvarmanager.h>
#include <utils/soundplayer.h>

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// Books the reports no payment takes, the way the core's late-note slot does.
class CoreStandIn : public QObject
{
    Q_OBJECT
public:
    QPointer<PaymentProccess> process;
    IPaymentRegister* reg = nullptr;
    int booked = 0;

public slots:
    void onStacked(int cassette, BanknoteCountList notes)
    {
        // The QPointer is null once the process is deleted, so reports that come after
        // cleanupProcess() are booked here.
        if (process && process->takesStacked())
            return;
        ++booked;
        reg->recordStacked(cassette, notes);
        // Opened only when nothing has done so yet: further late notes add to what is already
        // open.
        if (!reg->isOpened())
            reg->open(5000);
        for (const BanknoteCount& c : notes)
            reg->addBills(c, 5000);
    }
};

struct ProviderRow
{
    QString id = QStringLiteral("p1");
    int fields = 1;
    QStringList schemes = {QStringLiteral("default")};
    QStringList tags;
    double minAmount = 0;
    double maxAmount = 15000;
    QList<int> groups;
    bool numeric = true;
};

class PaymentRig : public RegisterFixture
{
public:
    explicit PaymentRig(bool flakyStore = false)
    {
        forms.init();
        devices.billValidator = &validator;
        devices.coinAcceptor = &coins;
        devices.printer = &printer;
        devices.barScanner = &scanner;
        reg = makeRegister(flakyStore);
        core.reg = reg.get();
        // The core's slot comes first, before any payment's.
        QObject::connect(&validator, SIGNAL(stacked(int,BanknoteCountList)), &core,
                         SLOT(onStacked(int,BanknoteCountList)));
        QObject::connect(&coins, SIGNAL(stacked(int,BanknoteCountList)), &core,
                         SLOT(onStacked(int,BanknoteCountList)));
        QDir().mkpath(ApplicationPaths::getInstance()->soundsPath());
        playedFile = KioskFixture::root() + QStringLiteral("played.txt");
        // sh -c hands the first argument after the script to it as $0, so each file played adds
        // its bare name as a line to played.txt, which played() reads.
        sounds.setPlayer(QStringLiteral("sh"), {QStringLiteral("-c"),
                                                QStringLiteral("basename \"$0\" >> '%1'").arg(playedFile)});
    }
    // Runs before the members and the base go: the process was given raw pointers to the forms,
    // devices, register and sounds, and its log lambdas write to this rig.
    ~PaymentRig() { delete process.data(); }

    // Hides KioskFixture::addProvider(id). With fields = 2 the provider gets f0 and f1, captioned
    // Field 0 and Field 1, in that tab order; schemes keep their list order the same way.
    void addProvider(const ProviderRow& s)
    {
        exec(QStringLiteral("static.dat"),
             QStringLiteral("INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                            "VALUES (?, ?, 1, 643, ?, ?)"),
             {s.id, QStringLiteral("Provider ") + s.id, s.minAmount, s.maxAmount});
        for (int i = 0; i < s.fields; ++i) {
            exec(QStringLiteral("static.dat"),
                 QStringLiteral("INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                                "min_length, max_length) VALUES (?, ?, ?, 1, ?, ?, 'text', 1, 20)"),
                 {QStringLiteral("f%1").arg(i), s.id, QStringLiteral("Field %1").arg(i), s.numeric ? 1 : 0, i});
        }
        for (int i = 0; i < s.schemes.size(); ++i)
            exec(QStringLiteral("static.dat"),
                 QStringLiteral("INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES (?, ?, ?)"),
                 {s.id, s.schemes.at(i), i});
        for (const QString& t : s.tags)
            exec(QStringLiteral("static.dat"), QStringLiteral("INSERT INTO providerTags (provider_id, flag) VALUES (?, ?)"),
                 {s.id, t});
        for (int g : s.groups)
            exec(QStringLiteral("static.dat"), QStringLiteral("INSERT INTO prvGrp (providerId, groupId) VALUES (?, ?)"),
                 {s.id, g});
    }

    // person and phone are read here, so set them before. A process still in place must go through
    // cleanupProcess() first, as the pointer is overwritten.
    PaymentProccess* make(bool printerOn = true, bool demo = false)
    {
        process = new PaymentProccess(root_(), &devices, &forms);
        process->setDemoMode(demo);
        PaymentSettings settings;
        settings.printerAvailable = printerOn;
        settings.currencyId = 643;
        settings.person = person;
        settings.phone = phone;
        process->setPaymentSettings(settings, &vars);
        process->setPaymentRegister(reg.get());
        process->setSoundPlayer(&sounds);
        QObject::connect(process.data(), &AbstractPaymentProcess::logMessage,
                         [this](const QString& source, const QString& text) { log << source + ": " + text; });
        QObject::connect(process.data(), &AbstractPaymentProcess::needResetFormTimer,
                         [this](qint32 ms) { timers << ms; });
        core.process = process;
        return process;
    }
    // A process for the provider, started as the core starts one.
    PaymentProccess* start(const QString& provider = QStringLiteral("p1"), bool printerOn = true)
    {
        make(printerOn);
        if (!process->setProvider(provider))
            return nullptr;
        process->goToNextStep();
        return process;
    }
    // A process for a provider of a payment plug-in, moved on to its first
    // step as the core starts it; the plug-in, or null.
    PaymentBase* startPlugin(const QString& provider)
    {
        make();
        if (!process->setProvider(provider))
            return nullptr;
        PaymentBase* plugin = process->paymentPlugin();
        // Null also when the provider has no plug-in; the process is then left where setProvider()
        // put it, as no step is made.
        if (plugin)
            process->goToNextStep();
        return plugin;
    }
    // Fills the current field and presses Next.
    void enter(const QString& value)
    {
        // Works on a copy: the value counts only once setCurrentField() has given it back, so that
        // comes before the step.
        Field f = process->getCurrentField();
        f.userValue = value;
        process->setCurrentField(f);
        process->goToNextStep();
    }
    QObject* root_() { return root; }
    void cleanupProcess()
    {
        delete process.data();
        forms.shown.clear();
        log.clear();
        timers.clear();
    }
    QStringList played() const
    {
        QFile f(playedFile);
        // Before the first sound there is no file; the open fails, the read gives nothing and the
        // list is empty.
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool logged(const QString& text) const
    {
        for (const QString& l : log)
            if (l.contains(text))
                return true;
        return false;
    }
    QWidget* current() { return forms.shown.isEmpty() ? nullptr : forms.shown.last(); }
    FakeQuestion* question() { return static_cast<FakeQuestion*>(forms.wgtQuestion); }
    FakeTarvik* tarvik() { return static_cast<FakeTarvik*>(forms.wgtTarvik); }
    FakeProgress* progress() { return static_cast<FakeProgress*>(forms.wgtProgress); }
    // Lets queued reports of the device threads arrive.
    void settle(int ms = 50) { QTest::qWait(ms); }

    FakeForms forms;
    FakeDevices devices;
    FakeBillValidator validator;
    FakeCoinAcceptor coins;
    RecordingPrinter printer;
    FakeBarScanner scanner;
    SessionVarManager vars;
    SoundPlayer sounds;
    // Declared before core and so destroyed after it, which keeps core's raw pointer valid.
    std::unique_ptr<DefaultPaymentRegister> reg;
    CoreStandIn core;
    QPointer<PaymentProccess> process;
    QStringList log;
    QList<qint32> timers;
    QString playedFile;
    QString person;
    QString phone;
};
