#pragma once

// The cash-out plug-in in the kiosk's payment process: the real register and
// store in a temp root, the fake skin, the notedrop plug-in on its LCDM
// simulator, the wallet on a local HTTPS server, a recording printer.

#include "paymentrig.h"
#include "dispenserrig.h"

#include <support/fakewallet.h>
#include <support/sqlitecli.h>

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/paymentstate.h>
#include <paymentbase/paymentbase.h>

#include <QtTest>

namespace {
const double Scale = 0.02;   // one tick = 20 ms

QString money(double amount)
{
    return CurrencyUtility::getCurrencyString(amount, 2, 643, false);
}

template <class W>
W* lastShown(const QList<QWidget*>& widgets)
{
    for (int i = widgets.size() - 1; i >= 0; --i)
        if (W* w = qobject_cast<W*>(widgets.at(i)))
            return w;
    return nullptr;
}
}

class CashoutRig : public PaymentRig
{
public:
    CashoutRig()
    {
        wallet.balances = "[{\"CurrencyId\":840,\"AvailableAmount\":9},{\"CurrencyId\":643,\"AvailableAmount\":5000}]";
        wallet.start();
        devices.dispenser = disp.disp();
        devices.dispenserIsPlug = false;
        addProvider("c1");
        QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
        writeTemplate("check_cashout.tmp",
                      "%%providerName%%\n%%fieldList%%amount=%%amount%% fee=%%commission%% total=%%toDebited%%\n"
                      "point=%%pointID%% user=%%userID%% tx=%%transactionID%% session=%%sessionID%% at=%%dateTime%%\n"
                      "pay=%%paySystem%% person=%%person%% inn=%%INN%% tpin=%%tpin%% office=%%officeAddress%% "
                      "address=%%address%% phone=%%phone%% %%unknown%%%%a b%%end");
        // A dealer text stored as UTF-8 bytes read one a character.
        person = QString::fromLatin1(QString::fromUtf8("Иван").toUtf8());
    }

    // The payment before the dispenser it uses.
    ~CashoutRig() { delete process.data(); }

    // A wallet provider with the cash-out's fields.
    void addProvider(const QString& id)
    {
        exec("static.dat", "INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                           "VALUES (?, 'Wallet', 1, 643, 100, 5000)", {id});
        exec("static.dat", "INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES (?, 'cashout', 0)",
             {id});
        const QStringList names = {"login", "token", "holdid", "amount", "commission", "checkptid", "dealeruserid"};
        for (int i = 0; i < names.size(); ++i)
            exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                               "min_length, max_length) VALUES (?, ?, ?, 0, ?, ?, 'text', 0, 20)",
                 {names.at(i), id, names.at(i) == "login" ? "Phone" : names.at(i), names.at(i) == "amount" ? 1 : 0, i});
    }

    void writeTemplate(const QString& name, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(ApplicationPaths::getInstance()->templatesPath() + name).path());
        QFile f(ApplicationPaths::getInstance()->templatesPath() + name);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }

    // The process for the provider up to ENTERDATA, with the plug-in's waits scaled.
    PaymentBase* begin()
    {
        make();
        if (!process->setProvider(provider))
            return nullptr;
        plugin = process->paymentPlugin();
        if (!plugin)
            return nullptr;
        plugin->setProperty("timeScale", Scale);
        QObject::connect(plugin, &PaymentBase::finished, [this]() { ++finished; });
        QObject::connect(plugin, &PaymentBase::cancel, [this]() { ++cancelled; });
        QObject::connect(plugin, &PaymentBase::removeBanknotes,
                         [this](int box, BanknoteCountList notes, int session) {
                             removed << qMakePair(box, notes.summBanknotes());
                             sessions << session;
                         });
        process->goToNextStep();
        return plugin;
    }
    int state() const { return plugin ? plugin->property("state").toInt() : -1; }

    FakeQuestion* question() { return lastShown<FakeQuestion>(forms.shown); }
    QWidget* current() { return forms.shown.isEmpty() ? nullptr : forms.shown.last(); }
    bool waitShown(const std::function<bool(QWidget*)>& test, int ms = 30000)
    {
        return SignalWaiter::waitFor([&]() { return current() && test(current()); }, ms);
    }
    bool waitQuestion(const QString& start, int ms = 30000)
    {
        return waitShown([&](QWidget* w) {
            auto* q = qobject_cast<FakeQuestion*>(w);
            return q && q->question.startsWith(start);
        }, ms);
    }
    // Types into the entry widget on the screen and presses its Next.
    bool type(const QString& caption, const QString& value)
    {
        if (!waitShown([&](QWidget* w) {
                auto* t = qobject_cast<AbstractWgtPaymentText*>(w);
                return t && t->currentField().caption == caption;
            }))
            return false;
        auto* edit = current()->findChild<QLineEdit*>();
        edit->setText(value);
        qobject_cast<AbstractWgtPaymentText*>(current())->onNextClick();
        return true;
    }
    // Login, one-time password and balance: up to the amount entry.
    bool toAmount()
    {
        return begin() && type("Phone", "79001234567") && type("Enter one time password", "4711")
               && waitShown([](QWidget* w) {
                      auto* t = qobject_cast<AbstractWgtPaymentText*>(w);
                      return t && t->currentField().caption == "amount";
                  });
    }
    qint64 checkId() const { return process ? process->data().checkTransactionId : 0; }
    QString base() const { return dbPath() + "base.dat"; }
    void moveState(qint64 id, const QString& state, const QString& attributes = QString())
    {
        sqliteCli(base(), QStringLiteral("UPDATE payTransaction SET state_id='%1'%2 WHERE ptId=%3")
                              .arg(state,
                                   attributes.isEmpty() ? QString() : QStringLiteral(", attributes='%1'").arg(attributes))
                              .arg(id));
    }
    // The amount accepted and the hold placed: the check transaction is registered.
    bool confirm(double amount)
    {
        if (!type("amount", QString::number(amount)) || !waitQuestion(" Do you want to continue?"))
            return false;
        emit question()->yesClicked();
        return SignalWaiter::waitFor([&]() { return checkId() > 0; });
    }
    // Hold to check transaction done: the dispense screen.
    bool toDispense(double amount)
    {
        if (!confirm(amount))
            return false;
        moveState(checkId(), "PsChecked",
                  "<parameters><parameter name=\"externalid\">E-77</parameter>"
                  "<parameter name=\"ExternalId\">second</parameter></parameters>");
        return waitDispenseScreen();
    }
    bool waitDispenseScreen(int ms = 30000)
    {
        return waitShown([](QWidget* w) { return qobject_cast<FakeCashout*>(w); }, ms);
    }
    FakeCashout* cashout() { return lastShown<FakeCashout>(forms.shown); }
    bool waitMessage(const QString& text, int ms = 30000)
    {
        return SignalWaiter::waitFor([&]() { return cashout() && cashout()->text == text; }, ms);
    }

    DispenserRig disp{'T', 0.05};
    FakeWallet wallet;
    QPointer<PaymentBase> plugin;
    int finished = 0;
    int cancelled = 0;
    int startNotes = 0;
    QString provider = QStringLiteral("c1");
    QList<QPair<int, double>> removed;
    QList<int> sessions;
};

