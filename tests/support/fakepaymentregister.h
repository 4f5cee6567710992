#pragma once

#include <paymentbase/ipaymentregister.h>

#include <common/banknotecount.h>
#include <common/banknotecountlist.h>
#include <common/provider.h>

#include <QDateTime>
#include <QStringList>

#include <optional>

// A payment register that keeps money as the real one does (free money until
// a payment is created, the payment's money after), records every call and
// can be told to fail creating or completing payments. Set amounts override
// what paymentMoney() and freeMoney() report, for code that reads both at once.
class FakePaymentRegister : public IPaymentRegister
{
public:
    QStringList calls;
    QList<Provider> created;        // the provider of every createPayment, as passed
    QList<QList<double>> completed; // amount, toPay, commission of every completed payment
    double held = 0;
    qint64 session = 7;
    bool opened = false;
    bool paymentCreated = false;
    bool failCreate = false;
    bool failComplete = false;
    int failCompleteAt = 0;         // when above 0, only that completePayment (counted from 1) fails
    QList<Provider> checks;         // the provider of every check transaction
    Sale last;
    int closeTimeout = -1;          // the time-out of the last close
    std::optional<double> fixedPayment;
    std::optional<double> fixedFree;

    bool addBills(const BanknoteCount& notes, int) override
    {
        calls << QStringLiteral("addBills %1").arg(notes.toText());
        if (!opened)
            return false;
        held += notes.summ();
        return true;
    }
    double paymentMoney() override { return fixedPayment ? *fixedPayment : paymentCreated ? held : 0; }
    double freeMoney() override { return fixedFree ? *fixedFree : paymentCreated ? 0 : held; }
    double money() override { return held; }
    bool open(int) override
    {
        calls << QStringLiteral("open");
        opened = true;
        return true;
    }
    void recordStacked(int cassetteId, const BanknoteCountList& notes) override
    {
        calls << QStringLiteral("recordStacked %1|%2").arg(cassetteId).arg(notes.toText());
    }
    void close(int timeout) override
    {
        calls << QStringLiteral("close");
        closeTimeout = timeout;
        opened = false;
        held = 0;
        paymentCreated = false;
    }
    bool isOpened() override { return opened; }
    qint64 sessionId() override { return opened ? session : 0; }
    qint64 createForCheckWithCalculator(const Provider& provider, ICommisionCalculator*) override
    {
        calls << QStringLiteral("createForCheck");
        checks << provider;
        return 100 + checks.size();
    }
    qint64 createForCheck(const Provider&, double, double) override { return 0; }
    bool createPayment(const Provider& provider, int) override
    {
        calls << QStringLiteral("createPayment");
        if (failCreate || !opened || paymentCreated)
            return false;
        created << provider;
        paymentCreated = true;
        return true;
    }
    bool completePayment(double amount, double toPay, double commission, bool keepMoney, int) override
    {
        calls << QStringLiteral("completePayment %1").arg(amount);
        const bool failsNow = failComplete || (failCompleteAt > 0 && count("completePayment") == failCompleteAt);
        if (failsNow || !opened || !paymentCreated || (!keepMoney && held + 1e-9 < amount))
            return false;
        completed << QList<double>{amount, toPay, commission};
        last = Sale(quint64(completed.size()), quint64(session), amount, toPay, commission, 0, created.last(),
                    QDateTime::currentDateTime());
        if (!keepMoney)
            held -= amount;
        paymentCreated = false;
        return true;
    }
    bool cancelPayment() override
    {
        calls << QStringLiteral("cancelPayment");
        paymentCreated = false;
        return true;
    }
    bool isPaymentCreated() override { return paymentCreated; }
    qint64 transactionId() override { return created.size(); }
    Sale lastSale() override { return last; }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& c : calls)
            n += c.startsWith(prefix) ? 1 : 0;
        return n;
    }
};
