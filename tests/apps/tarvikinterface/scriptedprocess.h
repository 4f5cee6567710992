/*
 * Does no payment work: it writes down what it is told and answers from a shared script. The code
 * under test makes processes through factory(); the test finds them in made(), reads calls for the
 * order of events and uses reachPay() to move one into the paying state. From then until
 * setReleased() it counts stacked reports itself, and takesStacked() tells the caller so.
 */
#pragma once

// A payment process whose answers a test scripts.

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
        // One script for the whole program, read at each call: a change also reaches processes
        // already made and lasts until it is set back.
        static Script s;
        return s;
    }
    static QList<QPointer<ScriptedProcess>>& made()
    {
        // An entry stays when its process is deleted and only its pointer turns null, so check it
        // before use.
        static QList<QPointer<ScriptedProcess>> list;
        return list;
    }
    static PaymentProcessFactory factory()
    {
        return [](QObject* db, AbstractDevices* devices, AbstractForms* forms) {
            // No parent is set here, so whoever called the factory has to see to the process's
            // end.
            auto* p = new ScriptedProcess;
            // Each argument is logged as 1 when given and 0 when null: create(1|1|0) means no
            // forms.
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
    // A release wins over atPay, even when the queued call of reachPay() arrives after it.
    bool takesStacked() override { return atPay && !released; }

    // The payment reaches PAY: it connects the acceptor and takes the reports
    // that come after (a queued call, so that reports already on their way
    // stay the core's).
    void reachPay(QObject* acceptor)
    {
        // Unique, so that a second reachPay() on the same acceptor does not count each report
        // twice.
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
