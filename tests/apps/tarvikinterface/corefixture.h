#pragma once

// The kiosk core in process, against real databases in a temp root, with the
// real database plug-in and a fake validator that reports from its thread.

#include "kioskfixture.h"

#include <support/signalwaiter.h>

#include "devices.h"
#include "logs.h"
#include "tarvik.h"

#include <common/settings.h>
#include <devices/abstractbillvalidator.h>
#include <paymentbase/ipaymentregister.h>

#include <QtTest>

#include <memory>

// A register that holds some money and nothing else.
class MoneyRegister : public IPaymentRegister
{
public:
    double held = 0;
    bool addBills(const BanknoteCount&, int) override { return false; }
    double paymentMoney() override { return 0; }
    double freeMoney() override { return held; }
    double money() override { return held; }
    bool open(int) override { return true; }
    void close(int) override {}
    bool isOpened() override { return true; }
    qint64 sessionId() override { return 0; }
    qint64 createForCheckWithCalculator(const Provider&, ICommisionCalculator*) override { return 0; }
    qint64 createForCheck(const Provider&, double, double) override { return 0; }
    bool createPayment(const Provider&, int) override { return false; }
    bool completePayment(double, double, double, bool, int) override { return false; }
    bool cancelPayment() override { return false; }
    bool isPaymentCreated() override { return false; }
    qint64 transactionId() override { return 0; }
    Sale lastSale() override { return Sale(); }
};

inline QString readLog(const QString& root)
{
    QFile f(root + QStringLiteral("logs/interface/") + Logs::interfaceFileName(QDate::currentDate()));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// The core made and started per test case, with the helpers the cases share.
class CoreFixture : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<KioskFixture> fx;
    std::unique_ptr<Tarvik> core;

    void useFakeValidator(const QString& mode = QStringLiteral("ok"))
    {
        KioskFixture::setSetting(Settings::keyPath<Setting::plugins>(Setting::plugins::billValidator),
                                 KioskFixture::testPlugin(QStringLiteral("fakevalidator")));
        KioskFixture::setSetting(Settings::keyPath<Setting::devices>(Setting::devices::validatorPort),
                                 QStringLiteral("fake:") + mode);
    }
    bool startCore(bool noBv = false, int initTimeoutMs = 0)
    {
        core.reset(new Tarvik);
        core->startDelay = 10;
        core->noBillValidator = noBv;
        if (initTimeoutMs > 0)
            core->devices->setInitTimeout(initTimeoutMs);
        const bool ok = core->init() && SignalWaiter::waitFor([this] { return core->started(); }, 10000);
        if (!ok) {
            QFile f(fx->root() + QStringLiteral("logs/interface/") + Logs::interfaceFileName(QDate::currentDate()));
            f.open(QIODevice::ReadOnly);
            qWarning("%s", f.readAll().constData());
        }
        return ok;
    }
    QObject* validator() { return core->devices->billValidator->asQObject(); }
    void restart()
    {
        core.reset();
        QVERIFY(startCore());
    }

protected slots:
    void init()
    {
        fx.reset(new KioskFixture);
        QVERIFY(fx->isValid());
    }
    void cleanup()
    {
        core.reset();
        fx.reset();
    }
};
