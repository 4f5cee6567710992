/*
 * Puts a DefaultPaymentRegister on the database plug-in and lets a test fail chosen store calls.
 * RegisterFixture loads the plug-in, connects it to the temp root's databases and hands out
 * registers; one made with viaFlaky talks to FlakyStore, which notes a call's time and then fails
 * or forwards it. Check ready() before using the store, as a failed load leaves its pointers null.
 * Registers hold pointers to the store and log into the fixture, so they must be gone before the
 * fixture is.
 */
#pragma once

// The payment register against the real database plug-in on current
// databases in a temp root, with a store in front of it that fails the
// register's writes on demand.

#include "kioskfixture.h"

#include <support/nulldbpay.h>

#include "defaultpaymentregister.h"

#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

// Forwards what the register calls to the real store; an operation named in
// failing fails its next failCount[name] calls (-1: every call). Each call's
// start is kept, in ms since the store was made.
class FlakyStore : public NullDbPay
{
public:
    explicit FlakyStore(AbstractDbPay* real) : m_real(real) { clock.start(); }

    QHash<QString, int> failCount;
    QHash<QString, QList<qint64>> calls;
    QElapsedTimer clock;

    // Replaces the whole table, so counts set before are lost; failCount.clear() lets the calls
    // through again.
    void failAll() { failCount = {{"getNewSession", -1}, {"addPayment", -1}, {"changePaymentStateAndAmount", -1},
                                  {"closeSession", -1}, {"registerInsertedNotes", -1}, {"getSessionState", -1},
                                  {"getSessionInsertedNotes", -1}, {"getSessionPayments", -1}}; }

    // A failure answers without touching the real store, in the form each method's result has: 0
    // for a new id, false for closeSession, -1 for the int results, with out parameters left as
    // they were.
    qulonglong getNewSession() override { return fails("getNewSession") ? 0 : m_real->getNewSession(); }
    bool closeSession(qlonglong id, double remains) override
    {
        return !fails("closeSession") && m_real->closeSession(id, remains);
    }
    qulonglong addPayment(const Provider& p, double amount, double commission, qulonglong session, bool check) override
    {
        return fails("addPayment") ? 0 : m_real->addPayment(p, amount, commission, session, check);
    }
    int changePaymentStateAndAmount(qlonglong id, int state, double amount, double commission) override
    {
        return fails("changePaymentStateAndAmount") ? -1 : m_real->changePaymentStateAndAmount(id, state, amount, commission);
    }
    int registerInsertedNotes(int box, const BanknoteCountList& notes, qlonglong session) override
    {
        return fails("registerInsertedNotes") ? -1 : m_real->registerInsertedNotes(box, notes, session);
    }
    int getSessionState(qlonglong id, QString& state) override
    {
        return fails("getSessionState") ? -1 : m_real->getSessionState(id, state);
    }
    int getSessionInsertedNotes(qlonglong id, QMap<int, BanknoteCountList>& out) override
    {
        return fails("getSessionInsertedNotes") ? -1 : m_real->getSessionInsertedNotes(id, out);
    }
    int getSessionPayments(qlonglong id, QList<SessionPayment>& out) override
    {
        return fails("getSessionPayments") ? -1 : m_real->getSessionPayments(id, out);
    }
    // These three pass straight through, neither timed nor failed; without them the register would
    // get the answers of NullDbPay.
    Provider getProvider(const QString& id) override { return m_real->getProvider(id); }
    void setDemoMode(bool on) override { m_real->setDemoMode(on); }
    bool demoMode() override { return m_real->demoMode(); }

private:
    // With a count of 2 the first call leaves 1 and fails, the second leaves 0 and fails, the
    // third is forwarded. -1 is never counted down, and a name not in the table is inserted as 0,
    // which lets the call through.
    bool fails(const QString& name)
    {
        // Noted before the decision, so failed tries are in the list too and the gaps between
        // retries can be measured.
        calls[name] << clock.elapsed();
        int& left = failCount[name];
        if (left == 0)
            return false;
        if (left > 0)
            --left;
        return true;
    }

    AbstractDbPay* m_real;
};

// The temp root, the loaded store and a register's log.
class RegisterFixture : public KioskFixture
{
public:
    RegisterFixture()
    {
        m_plugin = ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll"));
        root = ModuleLoader::instance()->rootObject(m_plugin);
        // A dynamic_cast of null gives null, so without a root object all three interfaces end up
        // null and ready() is false.
        pay = dynamic_cast<AbstractDbPay*>(root ? dynamic_cast<AbstractDbAccess*>(root) : nullptr);
        hw = dynamic_cast<AbstractDbHW*>(pay);
        util = dynamic_cast<AbstractDbUtil*>(pay);
        m_ready = isValid() && util && util->connectDb(dbPath()) == 1 && util->setBusyTimeout(QStringLiteral("base.dat"), 200);
        flaky.reset(new FlakyStore(pay));
    }
    ~RegisterFixture()
    {
        // Disconnects while the plug-in's code is still loaded. flaky is destroyed only after
        // this, which is fine as it does not own the store.
        if (util)
            util->disconnectDb();
        ModuleLoader::instance()->unloadPlugin(m_plugin);
    }

    bool ready() const { return m_ready; }

    // A register on the real store (or the flaky one) whose log lines land in lines.
    std::unique_ptr<DefaultPaymentRegister> makeRegister(bool viaFlaky = false)
    {
        // hw is the real store in both cases: failures cover only calls made through
        // AbstractDbPay.
        std::unique_ptr<DefaultPaymentRegister> r(
            new DefaultPaymentRegister(viaFlaky ? static_cast<AbstractDbPay*>(flaky.get()) : pay, hw));
        // Before a failing store, one try per synchronised write keeps the cases short.
        if (viaFlaky)
            r->setSyncTimeout(200);
        QObject::connect(r.get(), &DefaultPaymentRegister::logMessage,
                         [this](const QString& source, const QString& text) { lines << source + QStringLiteral(": ") + text; });
        return r;
    }

    QStringList texts() const
    {
        QStringList out;
        for (const QString& l : lines)
            out << l.mid(l.indexOf(QStringLiteral(": ")) + 2);
        return out;
    }

    int rows(const QString& sql, const QVariantList& values = QVariantList())
    {
        return count(QStringLiteral("base.dat"), sql, values);
    }
    QVariant value(const QString& sql, const QVariantList& values = QVariantList())
    {
        return scalar(QStringLiteral("base.dat"), sql, values);
    }
    // The notes booked into a box for a session, counted.
    int booked(int box, qint64 session)
    {
        // A sum over no rows is NULL; coalesce turns that into 0.
        return rows(QStringLiteral("SELECT coalesce(sum(count), 0) FROM noteOperations WHERE boxid=? AND sesid=? AND toBox=1"),
                    {box, session});
    }
    QString eventData(int code)
    {
        // Data in rowid order, such as "a|b" for two events; without one, group_concat gives NULL
        // and the result is an empty string.
        return scalar(QStringLiteral("info.dat"),
                      QStringLiteral("SELECT group_concat(data, '|') FROM (SELECT data FROM events WHERE eventCode=? ORDER BY rowid)"),
                      {code}).toString();
    }

    QObject* root = nullptr;
    AbstractDbPay* pay = nullptr;
    AbstractDbHW* hw = nullptr;
    AbstractDbUtil* util = nullptr;
    std::unique_ptr<FlakyStore> flaky;
    QStringList lines;

private:
    QString m_plugin;
    bool m_ready = false;
};

// Its one field is already filled in. Nothing is written to the database; the id is the one
// addProvider() uses by default.
inline Provider testProvider(const QString& account = QStringLiteral("9161234567"))
{
    Provider p;
    p.id = QStringLiteral("p1");
    p.name = QStringLiteral("Provider p1");
    p.minAmount = 10;
    Field f;
    f.name = QStringLiteral("account");
    f.required = true;
    f.userValue = account;
    p.fields << f;
    return p;
}

// notes(100, 3) is three notes of 100, in the same currency PaymentRig sets for its process.
inline BanknoteCountList notes(double nominal, int count = 1)
{
    return BanknoteCountList(Banknote::Note, nominal, 643, count);
}
