#pragma once

// A payment process whose answers a test scripts, and a register that
// records what the core asks of it.

#include "abstractpaymentprocess.h"

#include <common/banknotecount.h>
#include <paymentbase/ipaymentregister.h>

#include <QList>
#include <QPointer>
#include <QStringList>

class ScriptedProcess : public AbstractPaymentProcess
{
    Q_OBJECT

public:
    // What the next processes answer.
    struct Script
    {
        bool acceptProvider = true;
        bool giveUpAtTimeout = true;
    };
    static Script& script()
    {
        static Script s;
        return s;
    }
    static QList<QPointer<ScriptedProcess>>& made()
    {
        static QList<QPointer<ScriptedProcess>> list;
        return list;
    }
    static PaymentProcessFactory factory()
    {
        return [](QObject* db, AbstractDevices* devices, AbstractForms* forms) {
            auto* p = new ScriptedProcess;
            p->calls << QStringLiteral("create(%1|%2|%3)").arg(db != nullptr).arg(devices != nullptr).arg(forms != nullptr);
            made() << p;
            return p;
        };
    }

    QStringList calls;
    PaymentSettings settings;
    QList<ProviderRange> ranges;
    QStringList barcodes;
    QString provider;
    bool released = false;
    bool atPay = false;
    // Reports this process booked itself.
    int booked = 0;

    void setPaymentSettings(const PaymentSettings& s, SessionVarManager*) override
    {
        settings = s;
        calls << QStringLiteral("setPaymentSettings");
    }
    void setLanguage(QString language) override { calls << QStringLiteral("setLanguage(%1)").arg(language); }
    void setPaymentRegister(IPaymentRegister*) override { calls << QStringLiteral("setPaymentRegister"); }
    void setSoundPlayer(SoundPlayer* p) override { calls << QStringLiteral("setSoundPlayer(%1)").arg(p != nullptr); }
    void setTranslator(Translator* t) override { calls << QStringLiteral("setTranslator(%1)").arg(t != nullptr); }
    bool setProvider(QString id) override
    {
        provider = id;
        calls << QStringLiteral("setProvider(%1)").arg(id);
        return script().acceptProvider;
    }
    void setRangesCache(QList<ProviderRange> r) override
    {
        ranges = r;
        calls << QStringLiteral("setRangesCache");
    }
    bool goToNextStep() override
    {
        calls << QStringLiteral("goToNextStep(printer %1)").arg(printerAvailable);
        return true;
    }
    void processBarcode(QString code) override { barcodes << code; }
    bool timeout() override
    {
        calls << QStringLiteral("timeout");
        return script().giveUpAtTimeout;
    }
    void setReleased() override
    {
        released = true;
        calls << QStringLiteral("setReleased");
    }
    bool takesStacked() override { return atPay && !released; }

    // The payment reaches PAY: it connects the acceptor and takes the reports
    // that come after (a queued call, so that reports already on their way
    // stay the core's).
    void reachPay(QObject* acceptor)
    {
        connect(acceptor, SIGNAL(stacked(int,BanknoteCountList)), this, SLOT(onStacked(int,BanknoteCountList)),
                Qt::UniqueConnection);
        QMetaObject::invokeMethod(this, [this] { atPay = true; }, Qt::QueuedConnection);
    }

public slots:
    void onStacked(int, BanknoteCountList)
    {
        if (takesStacked())
            ++booked;
    }
};

class RecordingRegister : public IPaymentRegister
{
public:
    double free = 0;
    qint64 session = 0;
    bool opened = false;
    QStringList calls;

    bool addBills(const BanknoteCount& notes, int) override
    {
        calls << QStringLiteral("addBills(%1)").arg(notes.toText());
        free += notes.banknote().nominal() * notes.count();
        return true;
    }
    double paymentMoney() override { return 0; }
    double freeMoney() override { return free; }
    double money() override { return free; }
    void recordStacked(int cassetteId, const BanknoteCountList& notes) override
    {
        calls << QStringLiteral("recordStacked(%1|%2)").arg(cassetteId).arg(notes.toText());
    }
    bool open(int) override
    {
        calls << QStringLiteral("open");
        opened = true;
        return true;
    }
    void close(int timeout) override
    {
        calls << QStringLiteral("close(%1)").arg(timeout);
        free = 0;
        opened = false;
    }
    bool isOpened() override { return opened; }
    qint64 sessionId() override { return session; }
    qint64 createForCheckWithCalculator(const Provider&, ICommisionCalculator*) override { return 0; }
    qint64 createForCheck(const Provider&, double, double) override { return 0; }
    bool createPayment(const Provider&, int) override { return false; }
    bool completePayment(double, double, double, bool, int) override { return false; }
    bool cancelPayment() override { return false; }
    bool isPaymentCreated() override { return false; }
    qint64 transactionId() override { return 0; }
    Sale lastSale() override { return Sale(); }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& c : calls)
            n += c.startsWith(prefix) ? 1 : 0;
        return n;
    }
};
