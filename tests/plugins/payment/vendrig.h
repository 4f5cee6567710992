#pragma once

// A voucher or token vend in the kiosk's payment process: the real register
// and store in a temp root, the fake skin and devices, a recording printer;
// the gateway's answers written into base.dat with the sqlite3 tool.

#include "paymentrig.h"

#include <support/signalwaiter.h>
#include <support/sqlitecli.h>

#include <common/applicationpaths.h>
#include <paymentbase/paymentbase.h>

#include <QDirIterator>
#include <QtTest>

struct VendField
{
    QString name;
    bool required = true;
    bool number = true;
    QString type = QStringLiteral("text");
};

class VendRig : public PaymentRig
{
public:
    VendRig()
    {
        phone = QStringLiteral("0800 11 22");
        writeTemplate("check_payment.tmp", "RECEIPT %%providerName%% %%amount%% #%%transactionID%%\n%%fieldList%%END\n");
    }

    void writeTemplate(const QString& name, const QByteArray& text)
    {
        QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
        QFile f(ApplicationPaths::getInstance()->templatesPath() + name);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    void addVendProvider(const QString& id, const QString& scheme, const QList<VendField>& fields,
                         const QStringList& tags = QStringList(), double fixCommission = 0)
    {
        exec("static.dat", "INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                           "VALUES (?, ?, 1, 643, 1, 5000)", {id, "Vend " + id});
        exec("static.dat", "INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES (?, ?, 0)",
             {id, scheme});
        for (int i = 0; i < fields.size(); ++i)
            exec("static.dat", "INSERT INTO payField (pf_id, provider_id, caption, required, is_number, tab_order, type, "
                               "min_length, max_length) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 20)",
                 {fields[i].name, id, "Caption " + fields[i].name, fields[i].required ? 1 : 0, fields[i].number ? 1 : 0,
                  i, fields[i].type});
        for (const QString& t : tags)
            exec("static.dat", "INSERT INTO providerTags (provider_id, flag) VALUES (?, ?)", {id, t});
        if (fixCommission > 0)
            exec("static.dat", "INSERT INTO commission (provider_id, min, percent, fix) VALUES (?, 0, 0, ?)",
                 {id, fixCommission});
    }
    QString base() const { return dbPath() + "base.dat"; }
    QString cli(const QString& sql) const { return sqliteCli(base(), sql); }
    // The gateway's answer for a payment row, as the gateway handler writes it.
    void answer(qint64 id, const QString& state, const QString& parameters = QString(), const QString& error = QString())
    {
        QString attributes = parameters;
        attributes.replace("'", "''");
        cli(QStringLiteral("UPDATE payTransaction SET state_id='%1', attributes='<parameters>%2</parameters>'%3 "
                           "WHERE ptId=%4")
                .arg(state, attributes, error.isEmpty() ? QString() : QStringLiteral(", errorMsg='%1'").arg(error))
                .arg(id));
    }
    // The process started for the provider; the plug-in, or null.
    PaymentBase* begin(const QString& provider)
    {
        plugin = startPlugin(provider);
        return plugin;
    }
    // At the process's own field entry: the value, the confirmation, on to PAY.
    bool enterToPay(const QString& value)
    {
        enter(value);
        process->goToNextStep();
        return process->currentPaymentStep() == PAYMENT_STEP_PAY;
    }
    // At PAY: coins in, Pay pressed; the process then runs the final check.
    bool payCoins(double amount)
    {
        coins.sendStacked(1, amount);
        if (!SignalWaiter::waitFor([&]() { return reg->money() >= amount; }))
            return false;
        process->goToNextStep();
        return reg->lastSale().transactionId() > 0;
    }
    qint64 paid() { return qint64(reg->lastSale().transactionId()); }
    FakeProgress* shownProgress() { return qobject_cast<FakeProgress*>(current()); }
    FakeQuestion* shownQuestion() { return qobject_cast<FakeQuestion*>(current()); }
    void tick()
    {
        if (FakeProgress* p = shownProgress())
            emit p->timeChanged(100);
    }
    // Every saved receipt, oldest first by name, as text.
    QStringList saved() const
    {
        QStringList files;
        QDirIterator it(ApplicationPaths::getInstance()->checksPath(), {"*.check.txt"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        QStringList texts;
        for (const QString& f : files) {
            QFile file(f);
            file.open(QIODevice::ReadOnly);
            texts << QString::fromUtf8(file.readAll());
        }
        return texts;
    }
    QString printed() const { return printer.calls.filter("printString:").join('\n'); }

    QPointer<PaymentBase> plugin;
};
