// Money taken before a kill pays the customer's payment. The kiosk core on
// the default skin, billnet.plugin on the validatorsim program as the demo
// runs it, is walked by touch to the cash-in in a process of its own; the
// simulator's note of 10 and a note of 100 typed to it go in, and the
// process is killed (SIGKILL) before "Pay". The kiosk program is started
// again as procwarden starts it: the payment left open is completed with the
// 110 by the provider's commission, the session closed with nothing left,
// and the gateway service sends the payment once; a further restart pays
// nothing again.

#include "corefixture.h"
#include "demopayment.h"
#include "kioskprogram.h"

#include <support/gateway/fakegateway.h>
#include <support/movableclock.h>
#include <support/sqlitecli.h>

#include <common/applicationpaths.h>
#include <common/paymentstate.h>
#include <common/settinggroups.h>
#include <common/settings.h>

#include <QApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>
#include <signal.h>

namespace {

const int LongWaitMs = 60000;

bool openssl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(LongWaitMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString sql(const QString& query)
{
    return sqliteCli(ApplicationPaths::getInstance()->dbPath() + QStringLiteral("base.dat"), query);
}

// The line the process prints that starts with prefix; empty when it ends
// first. Every line read lands in seen.
QString waitLine(QProcess& p, const QByteArray& prefix, QString& seen, int ms = 2 * LongWaitMs)
{
    QString found;
    SignalWaiter::waitFor([&] {
        while (found.isEmpty() && p.canReadLine()) {
            const QByteArray line = p.readLine().trimmed();
            seen += QString::fromLocal8Bit(line) + QLatin1Char('\n');
            if (line.startsWith(prefix))
                found = QString::fromLatin1(line);
        }
        return !found.isEmpty() || p.state() != QProcess::Running;
    }, ms);
    if (found.isEmpty())
        seen += QString::fromLocal8Bit(p.readAll());
    return found;
}

// The customer's process: the payment walked by touch to the cash-in, where
// it waits for the notes and then for its end.
class Customer : public QObject
{
    Q_OBJECT

private slots:
    void toTheCashIn()
    {
        ApplicationPaths::Create(QCoreApplication::applicationDirPath());
        Tarvik core;
        DemoPayment::startCore(core, LongWaitMs);
        QVERIFY(!QTest::currentTestFailed());
        DemoPayment::walk(&core, [](DemoPayment::Step, QWidget*) { return true; }, DemoPayment::CashIn);
        QVERIFY(!QTest::currentTestFailed());
        std::printf("cash-in\n");
        std::fflush(stdout);
        QVERIFY(SignalWaiter::waitFor([&] { return core.paymentRegister->money() >= 110; }, 2 * LongWaitMs));
        QVERIFY(core.paymentRegister->isPaymentCreated());
        std::printf("money %.2f\n", core.paymentRegister->money());
        std::fflush(stdout);
        for (;;)
            QTest::qWait(1000);
    }
};

} // namespace

class PaymentRestartTest : public QObject
{
    Q_OBJECT

    QProcess m_validator;
    QProcess m_customer;
    QProcess m_service;
    QTemporaryDir m_keys;

    static void end(QProcess& p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(p.processId()), SIGTERM);
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(5000);
        }
    }

    // The gateway the installation sends its payments to.
    void useGateway(FakeGateway& gateway)
    {
        QVERIFY(m_keys.isValid());
        QVERIFY(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out", m_keys.filePath("private.pem")}));
        QVERIFY(openssl({"pkey", "-in", m_keys.filePath("private.pem"), "-pubout", "-out", m_keys.filePath("public.pem")}));
        QVERIFY(gateway.start(m_keys.filePath("public.pem"), "secret"));
        for (const auto& kv : QList<QPair<QString, QVariant>>{{"auth/pointId", "4711"}, {"auth/login", "kiosk"},
                                                              {"auth/password", "secret"},
                                                              {"auth/signatureType", "rsa_sha512_base64"},
                                                              {"auth/privateKeyPath", m_keys.filePath("private.pem")},
                                                              {"auth/publicKeyPath", m_keys.filePath("public.pem")},
                                                              {"gateUrls/size", 1}, {"gateUrls/1/url", gateway.url()},
                                                              {"gateUrls/1/priority", 0}})
            KioskFixture::setSetting(kv.first, kv.second);
    }

private slots:
    void cleanup()
    {
        end(m_service);
        m_customer.kill();
        m_customer.waitForFinished(10000);
        m_validator.kill();
        m_validator.waitForFinished(10000);
    }

    void moneyBeforePayPaysThePaymentAfterTheRestart()
    {
        KioskFixture fx;
        QVERIFY(fx.isValid());
        const auto stopService = qScopeGuard([this] { end(m_service); });
        QByteArray setupOutput;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput), setupOutput.constData());
        const QString port = KioskFixture::startDemoValidator(m_validator);
        QVERIFY2(port.startsWith(QStringLiteral("/dev/")), qPrintable(port));

        using namespace Setting;
        KioskFixture::useDemoDevices(port);
        FakeGateway gateway;
        useGateway(gateway);
        if (QTest::currentTestFailed())
            return;

        // The customer: provider, number, the notes of 10 and 100; killed before Pay.
        m_customer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_customer.start(QCoreApplication::applicationFilePath(), {QLatin1String(DemoPayment::customerArgument)});
        QVERIFY(m_customer.waitForStarted(LongWaitMs));
        QString seen;
        QVERIFY2(!waitLine(m_customer, "cash-in", seen).isEmpty(), qPrintable(seen + readLog(fx.root()).right(5000)));
        m_validator.write("100\n");
        QVERIFY2(waitLine(m_customer, "money", seen) == QLatin1String("money 110.00"), qPrintable(seen));
        m_customer.kill();
        QVERIFY(m_customer.waitForFinished(10000));
        const QString zero = PaymentState::getStateName(PaymentState::PsZeroAmount);
        const QString session = sql(QStringLiteral("SELECT sesid FROM payTransaction WHERE onlyCheck='false'"));
        QVERIFY2(sql(QStringLiteral("SELECT state_id FROM payTransaction WHERE onlyCheck='false'")) == zero,
                 "the payment is open at the kill");
        QCOMPARE(sql("SELECT state FROM session WHERE sesid=" + session), QStringLiteral("SActive"));

        // Started again as procwarden starts it.
        KioskProgram kiosk;
        kiosk.start();
        QVERIFY(kiosk.waitStarted());
        QVERIFY2(SignalWaiter::waitFor([&] { return sql("SELECT state FROM session WHERE sesid=" + session) == "SClosed"; },
                                       2 * LongWaitMs),
                 qPrintable(KioskProgram::lastRun(fx.root())));
        const QString serverOk = PaymentState::getStateName(PaymentState::ServerOk);
        const QString row = QStringLiteral("SELECT ptId || ' ' || sesid || ' ' || state_id || ' ' || printf('%.2f', amount + commission) "
                                           "FROM payTransaction WHERE onlyCheck='false'");
        const QString id = sql(QStringLiteral("SELECT ptId FROM payTransaction WHERE onlyCheck='false'"));
        QCOMPARE(sql(row), QStringLiteral("%1 %2 %3 110.00").arg(id, session, serverOk));
        QVERIFY(sql("SELECT data FROM payTransaction WHERE ptId=" + id).contains(QLatin1String(DemoPayment::typed)));
        QCOMPARE(sql("SELECT remains FROM session WHERE sesid=" + session), QStringLiteral("0.0"));
        QCOMPARE(sql("SELECT group_concat(note, ' ') FROM (SELECT n.nominal || 'x' || o.count AS note FROM noteOperations o "
                     "JOIN notes n ON n.noteid = o.noteId WHERE o.toBox = 1 AND o.sesid = " + session + " ORDER BY n.nominal)"),
                 QStringLiteral("10.0x1 100.0x1"));

        // The gateway service sends it once.
        gateway.script(id.toLongLong(), {FakeGateway::paymentReply(id.toLongLong(), "Success", "PsOk")});
        m_service.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/tarvikservice"), {QStringLiteral("-e")});
        QVERIFY(m_service.waitForStarted(10000));
        const QString psOk = PaymentState::getStateName(PaymentState::PsOk);
        QVERIFY2(SignalWaiter::waitFor([&] { return sql("SELECT state_id FROM payTransaction WHERE ptId=" + id) == psOk; },
                                       2 * LongWaitMs),
                 qPrintable(sql(row)));
        QCOMPARE(gateway.countOf(QStringLiteral("tarvik")), 1);

        // A further restart finds nothing left to pay.
        const auto decisions = [&] { return KioskProgram::interfaceLog(fx.root()).count(QLatin1String("Now state ")); };
        const int decided = decisions();
        kiosk.kill();
        kiosk.start();
        QVERIFY(kiosk.waitStarted());
        QVERIFY(SignalWaiter::waitFor([&] { return decisions() > decided; }, 2 * LongWaitMs));
        QCOMPARE(sql(row), QStringLiteral("%1 %2 %3 110.00").arg(id, session, psOk));
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM session WHERE state <> 'SClosed'")), QStringLiteral("0"));
        end(m_service);
        QCOMPARE(gateway.countOf(QStringLiteral("tarvik")), 1);
        QCOMPARE(gateway.faults(), QStringList());
    }

    // The gateway service's wall clock, read by libfaketime from a file the
    // test rewrites, is set back years after a start-up request went
    // unanswered: the request is sent again at once, not years later, and
    // the kiosk's suspension for it ends.
    void clockSetBackStartupAnsweredAgain()
    {
        if (!MovableClock::available())
            QSKIP("libfaketime is not installed");
        KioskFixture fx;
        QVERIFY(fx.isValid());
        // A failed check leaves the service running: it ends before its root goes.
        const auto stopService = qScopeGuard([this] { end(m_service); });
        QByteArray setupOutput;
        QVERIFY2(KioskFixture::writeSampleCatalogue(&setupOutput), setupOutput.constData());
        FakeGateway gateway;
        useGateway(gateway);
        if (QTest::currentTestFailed())
            return;
        gateway.scriptKind(QStringLiteral("rates"), LocalHttpServer::Reply::withStatus(500));

        const MovableClock clock(fx.root() + QStringLiteral("/faketime"));
        QVERIFY(clock.set("@2026-06-15 12:00:00"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        clock.apply(env);
        m_service.setProcessEnvironment(env);
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/tarvikservice"), {QStringLiteral("-e")});
        QVERIFY(m_service.waitForStarted(10000));

        const auto rates = [] {
            return sqliteCli(ApplicationPaths::getInstance()->dbPath() + QStringLiteral("command.dat"),
                             QStringLiteral("SELECT group_concat(status) FROM commandQueue WHERE type='GetRates'"));
        };
        const auto gateLog = [] {
            return KioskFixture::dayFiles(ApplicationPaths::getInstance()->logsPath() + QStringLiteral("gate"),
                                          QStringLiteral("*.log"));
        };
        // Unanswered: taken, to be taken again after its 2 minutes. The clock
        // goes back only once the failed answer is stored (the row's second
        // "taken" write): the row then bears a time the set-back clock has
        // not reached. Set back while the answer is still on its way, the
        // failure is stored at the new time and waits its 2 minutes.
        const auto failureStored = [&] {
            const QString id = sqliteCli(ApplicationPaths::getInstance()->dbPath() + QStringLiteral("command.dat"),
                                         QStringLiteral("SELECT id FROM commandQueue WHERE type='GetRates'"));
            return !id.isEmpty() && gateLog().count(QStringLiteral("status=2 commandId=") + id) >= 2;
        };
        QVERIFY2(SignalWaiter::waitFor([&] { return gateway.countOf(QStringLiteral("rates")) == 1 && rates() == "2"
                                                    && failureStored(); },
                                       LongWaitMs),
                 qPrintable(rates()));
        // Read as the programs read the store: Qt's own INI reader cannot
        // decode its list values once another program has rewritten the file.
        const auto suspended = [] {
            return Settings::instance()->getStorageValue(QStringLiteral("blocker/tarvikgate")).toStringList();
        };
        QVERIFY(SignalWaiter::waitFor([&] { return suspended().contains(QStringLiteral("GetRates")); }, LongWaitMs));

        gateway.scriptKind(QStringLiteral("rates"), FakeGateway::xml("<response><result code=\"Success\"/><rates/></response>"));
        QVERIFY(clock.set("@2001-03-10 01:40:00"));
        QVERIFY2(SignalWaiter::waitFor([&] { return rates() == "3"; }, LongWaitMs), qPrintable(rates()));
        QCOMPARE(gateway.countOf(QStringLiteral("rates")), 2);
        QVERIFY(SignalWaiter::waitFor([&] { return !suspended().contains(QStringLiteral("GetRates")); }, LongWaitMs));
        end(m_service);
        QCOMPARE(gateLog().count(QLatin1String("clock set back: command GetRates {")), 1);
        QCOMPARE(gateway.faults(), QStringList());
    }
};

int main(int argc, char** argv)
{
    return DemoPayment::mainWithCustomer<PaymentRestartTest, Customer>(argc, argv);
}

#include "tst_paymentrestart.moc"
