#pragma once

// The credit-token purchase in the kiosk's payment process: the real
// register and store in a temp root, the fake skin, validex.plugin on its
// ID-003 simulator as the bill validator (the plug-in decides each escrow),
// a recording printer; a provider "t1" (minimum 100, maximum 1000) paid by
// quendal_purchase, with its receipt template.

#include "paymentrig.h"
#include "acceptorrig.h"

#include <simulators/id003simulator.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/icassette.h>
#include <paymentbase/paymentbase.h>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace Purchase {
inline QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}
// ID-003 escrow codes of the simulator.
const quint8 Note100 = 0x65, Note500 = 0x66;
}

class PurchaseRig : public PaymentRig
{
public:
    PurchaseRig() : acceptor(QStringLiteral("validex"), 0.2)
    {
        exec("static.dat", "INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                           "VALUES ('t1', 'Credit tokens', 1, 643, 100, 1000)");
        exec("static.dat",
             "INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES ('t1', 'quendal_purchase', 0)");
        QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
        QFile f(ApplicationPaths::getInstance()->templatesPath() + "quendal_purchase_check_payment.tmp");
        f.open(QIODevice::WriteOnly);
        f.write("TOKEN %%amount%% tx=%%transactionID%%|%%quendal_paymentID%%|PIN %%quendal_pin%%|%%quendal_attributes%%\n");
        sim.start();
        acceptor.setAnswerEscrow(false);
        // The core hears the real device's reports first, as it does the fake's.
        QObject::connect(acceptor.root(), SIGNAL(stacked(int,BanknoteCountList)), &core,
                         SLOT(onStacked(int,BanknoteCountList)));
    }
    ~PurchaseRig()
    {
        delete process.data();
        acceptor.shutdown();
    }

    // The validator up on the simulator, stacking into cassette 3.
    bool bringUp()
    {
        if (!sim.isValid() || !acceptor.isLoaded() || !acceptor.start(sim.portName()))
            return false;
        acceptor.validator()->billCurrency(643);
        acceptor.device()->initDevice();
        if (!SignalWaiter::waitFor([&]() { return acceptor.inits > 0; }, 15000))
            return false;
        if (ICassette* box = acceptor.validator()->cassettes().value(0))
            box->init(3, QStringLiteral("stack"), BanknoteCountList());
        devices.billValidator = acceptor.validator();
        return true;
    }
    // The process for t1 with its plug-in, on to the cash-in screen.
    bool begin()
    {
        make();
        if (!process->setProvider("t1") || !(plugin = process->paymentPlugin()))
            return false;
        process->goToNextStep();
        return SignalWaiter::waitFor([&]() { return tarvik() && current() == tarvik(); }, 10000);
    }
    QWidget* tarvik() const
    {
        for (QWidget* w : forms.widgets())
            if (QByteArray(w->metaObject()->className()).startsWith("WgtTarvik"))
                return w;
        return nullptr;
    }
    QString label(const char* name) const { return tarvik()->findChild<QLabel*>(QLatin1String(name))->text(); }
    QPushButton* button(const char* name) const { return tarvik()->findChild<QPushButton*>(QLatin1String(name)); }
    // A note fed in once the device is idle and enabled; true once the
    // simulator stacked or returned it.
    bool feed(quint8 code)
    {
        const int before = sim.stackedLog().size() + sim.returnedLog().size();
        if (!SignalWaiter::waitFor([&]() { return sim.notesWaiting() == 0 && sim.currentStatus() == 0x11; }, 15000))
            return false;
        sim.insertNote(code);
        return SignalWaiter::waitFor([&]() { return sim.stackedLog().size() + sim.returnedLog().size() > before; },
                                     15000);
    }
    QString base() const { return dbPath() + "base.dat"; }
    void moveState(qint64 id, const QString& state, const QString& attributes = QString())
    {
        sqliteCli(base(), QStringLiteral("UPDATE payTransaction SET state_id='%1', attributes='%2' WHERE ptId=%3")
                              .arg(state, attributes)
                              .arg(id));
    }
    QStringList receipts() const
    {
        QStringList out;
        for (const QString& c : printer.calls)
            if (c.startsWith(QLatin1String("printString:")))
                out << c.mid(12);
        return out;
    }

    Id003Simulator sim;
    AcceptorRig acceptor;
    QPointer<PaymentBase> plugin;
};
