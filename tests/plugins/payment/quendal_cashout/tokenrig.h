#pragma once

// The credit-token cash-out in the kiosk's payment process: the real
// register and store in a temp root, the fake skin, notedrop on its LCDM
// simulator, a recording printer; a provider "q1" with the token field.

#include "paymentrig.h"
#include "dispenserrig.h"

#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <paymentbase/paymentbase.h>

#include <QtTest>

#include <memory>

namespace {
template <class W>
W* lastShown(const QList<QWidget*>& widgets)
{
    for (int i = widgets.size() - 1; i >= 0; --i)
        if (W* w = qobject_cast<W*>(widgets.at(i)))
            return w;
    return nullptr;
}

QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}
}

class TokenRig : public PaymentRig
{
public:
    TokenRig()
    {
        devices.dispenser = disp.disp();
        devices.dispenserIsPlug = false;
        exec("static.dat", "INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                           "VALUES ('q1', 'Tokens', 1, 643, 1, 5000)");
        exec("static.dat",
             "INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES ('q1', 'quendal_cashout', 0)");
        exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                           "min_length, max_length) VALUES ('barcode', 'q1', 'Token', 1, 1, 0, 'text', 12, 12)");
        QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
        QFile f(ApplicationPaths::getInstance()->templatesPath() + "check_cashout.tmp");
        f.open(QIODevice::WriteOnly);
        f.write("CASHOUT %%toDebited%% new=%%new_amount%% tx=%%transactionID%%\n%%fieldList%%"
                "%%second_receipt_start%%TOKEN %%quendal_pin%%\n");
    }
    ~TokenRig() { delete process.data(); }

    QString base() const { return dbPath() + "base.dat"; }
    void moveState(qint64 id, const QString& state, const QString& attributes)
    {
        sqliteCli(base(), QStringLiteral("UPDATE payTransaction SET state_id='%1', attributes='%2' WHERE ptId=%3")
                              .arg(state, attributes)
                              .arg(id));
    }
    QString printed() const { return printer.calls.filter("printString:").join('\n'); }

    // The process for the provider (q1) with its plug-in, up to the token field.
    bool begin(const QString& provider = QStringLiteral("q1"))
    {
        make();
        if (!process->setProvider(provider))
            return false;
        plugin = process->paymentPlugin();
        if (!plugin)
            return false;
        plugin->setProperty("timeScale", 0.05);
        process->goToNextStep();
        return SignalWaiter::waitFor([&]() { return process->getCurrentField().name == "barcode"; });
    }
    template <class W> W* last() const { return lastShown<W>(forms.shown); }
    // Ticks the wait until the dispense screen shows what was paid.
    bool waitDispensed(int ms)
    {
        return SignalWaiter::waitFor([&]() {
            if (auto* w = qobject_cast<FakeProgress*>(current()))
                emit w->timeChanged(100);
            auto* c = last<FakeCashout>();
            return c && c->text.startsWith("Amount dispensed");
        }, ms);
    }

    DispenserRig disp{'T', 0.05};
    QPointer<PaymentBase> plugin;
};

