// The payments worker's throughput: N due payments (10 000 by default) in
// base.dat, the gateway service with paygate.plugin against a local gateway
// that answers at once, run for S seconds (60 by default).
//
//   bench_paygate [payments] [seconds]
//
// Reports the payments finished per minute end to end against the limit that
// the 1000 ms work timer and the transport's 1000 ms send timer allow (one
// payment a tick), and the time of one pass (due-payment choice, hash check,
// request document, signature) against each part measured alone.

#include <support/localhttpserver.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include "uauthdata.h"
#include "ucreatequery.h"

#include <common/applicationpaths.h>
#include <common/payment.h>
#include <common/paymentstate.h>
#include <common/settings.h>
#include <cryptwrap/rsakey.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <functional>
#include <signal.h>

#include "../common/benchreport.h"

namespace {
const int Repeats = 300;

Provider provider()
{
    Provider p;
    p.id = QStringLiteral("7");
    Field account;
    account.name = QStringLiteral("account");
    account.required = true;
    account.userValue = QStringLiteral("9001234567");
    p.fields << account;
    return p;
}

bool insertPayments(int count)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + QStringLiteral("base.dat"));
        ok = db.open() && db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, providerId, "
                                 "amount, onlyCheck, commission, sesid, attributes, hash) VALUES (?, 'ServerOk', ?, "
                                 "DATETIME(), DATETIME(), '7', 100, 'false', 0, 1, '', ?)"));
        for (int i = 1; ok && i <= count; ++i) {
            Payment p;
            p.id = i;
            p.provider = provider();
            p.amount = 100;
            p.commission = 0;
            p.data = Payment::makeDataText(p.provider.fields);
            p.fillHash();
            q.addBindValue(p.id);
            q.addBindValue(p.data);
            q.addBindValue(p.hash);
            ok = q.exec();
        }
        ok = ok && db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

int countFinished()
{
    int n = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + QStringLiteral("base.dat"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM payTransaction WHERE state_id='PsOk'")) && q.next())
                n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return n;
}

double perCallUs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < Repeats; ++i)
        f();
    return double(t.nsecsElapsed()) / Repeats / 1000.0;
}

LocalHttpServer::Reply answer(const LocalHttpServer::Request& r)
{
    static const QRegularExpression paymentId(QStringLiteral("<payment id=\"(\\d+)\""));
    const QString body = QString::fromUtf8(r.body);
    const QRegularExpressionMatch m = paymentId.match(body);
    QString reply = QStringLiteral("<response><result code=\"Success\"/></response>");
    if (m.hasMatch())
        reply = QStringLiteral("<response><result code=\"Success\"/><payment id=\"%1\"><result code=\"Success\"/>"
                               "<pt_id>1</pt_id><state code=\"PsOk\"/></payment></response>")
                    .arg(m.captured(1));
    return LocalHttpServer::Reply::ok(reply.toUtf8(), "text/xml; charset=utf-8");
}
}

int main(int argc, char** argv)
{
    benchLineBuffered();
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? atoi(argv[1]) : 10000;
    const int seconds = argc > 2 ? atoi(argv[2]) : 60;
    qputenv("TARVIK_PLUGINS", TARVIK_PLUGIN_DIR);
    TempAppRoot root;
    if (!root.isValid() || !createCurrentDatabases(ApplicationPaths::getInstance()->dbPath())) {
        fprintf(stderr, "no databases\n");
        return 2;
    }
    QElapsedTimer fill;
    fill.start();
    if (!insertPayments(count)) {
        fprintf(stderr, "payments not stored\n");
        return 2;
    }
    printf("%d due payments stored in %lld ms\n", count, fill.elapsed());

    const QString keyPath = root.filePath(QStringLiteral("private.pem"));
    {
        std::unique_ptr<CryptWrap::RsaKey> key(CryptWrap::RsaKey::generate(CryptWrap::RsaKey::Size1024));
        if (!key || !key->savePrivateKey(CryptWrap::RsaKey::Pem, keyPath)) {
            fprintf(stderr, "no key\n");
            return 2;
        }
    }
    Settings* s = Settings::instance();
    s->setStorageValue(QStringLiteral("auth/privateKeyPath"), keyPath);
    s->setStorageValue(QStringLiteral("auth/signatureType"), QStringLiteral("rsa_sha512_base64"));
    s->setStorageValue(QStringLiteral("auth/password"), QStringLiteral("secret"));
    s->save();

    BenchReport report("bench_paygate");
    // One pass and its parts, in this process through the database plug-in.
    {
        QObject* db = ModuleLoader::instance()->rootObject(
            ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll")));
        AbstractDbUtil* util = db ? qobject_cast<AbstractDbUtil*>(db) : nullptr;
        if (!util || util->connectDb(ApplicationPaths::getInstance()->dbPath()) != 1) {
            fprintf(stderr, "no database plug-in\n");
            return 2;
        }
        AbstractDbPay* pay = qobject_cast<AbstractDbPay*>(db);
        QScopedPointer<UAuthData> auth(UAuthData::fromSettings(s));
        UCreateQuery builder(auth.data());
        Payment payment;
        pay->getPaymentsToCheck(payment);
        const double choice = perCallUs([&] {
            Payment p;
            pay->getPaymentsToCheck(p);
        });
        const double hash = perCallUs([&] { payment.verifyHash(); });
        auth->setSignatureType(2);   // "pwd": the document without a signature
        const double document = perCallUs([&] { builder.paymentQuery(payment, 0); });
        const QString text = QStringLiteral("Tarvik1710.002017-06-30T06:43:13account9001234567"
                                            "0f6b1a6e-3f0e-4a39-9bd7-8f1b2c3d4e5f");
        auth->setSignatureType(4);
        const double signature = perCallUs([&] {
            QString sig, type;
            auth->sign(text, sig, type);
        });
        const double pass = perCallUs([&] {
            Payment p;
            pay->getPaymentsToCheck(p);
            p.verifyHash();
            builder.paymentQuery(p, 0);
        });
        printf("one pass: %.1f us (choice %.1f + hash %.1f + document %.1f + signature %.1f = %.1f us measured alone)\n",
               pass, choice, hash, document, signature, choice + hash + document + signature);
        report.note("one pass " + BenchReport::figure(pass, "us") + " against its parts alone "
                    + BenchReport::figure(choice + hash + document + signature, "us"));
    }

    // End to end through the service program.
    LocalHttpServer gateway;
    gateway.setHandler(answer);
    if (!gateway.listen()) {
        fprintf(stderr, "no local gateway\n");
        return 2;
    }
    QSettings* storage = s->getStorage();
    storage->beginWriteArray(QStringLiteral("gateUrls"), 1);
    storage->setArrayIndex(0);
    storage->setValue(QStringLiteral("url"), gateway.url(QStringLiteral("/gate")).toString());
    storage->setValue(QStringLiteral("priority"), 0);
    storage->endArray();
    s->save();

    QProcess service;
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.setStandardOutputFile(QProcess::nullDevice());
    service.start(QStringLiteral(TARVIK_BIN_DIR) + QStringLiteral("/tarvikservice"), {QStringLiteral("-e")});
    if (!service.waitForStarted(10000)) {
        fprintf(stderr, "service did not start\n");
        return 2;
    }
    QElapsedTimer run;
    run.start();
    const int before = countFinished();
    while (run.elapsed() < qint64(seconds) * 1000) {
        QThread::msleep(200);
        app.processEvents();
    }
    const int finished = countFinished() - before;
    const double elapsedMin = double(run.elapsed()) / 60000.0;
    ::kill(pid_t(service.processId()), SIGTERM);
    service.waitForFinished(20000);
    const double rate = finished / elapsedMin;
    printf("end to end: %d payments finished in %.1f s: %.1f payments per minute; the 1000 ms work timer and the "
           "1000 ms send timer allow 60 per minute (%.0f %%)\n",
           finished, elapsedMin * 60.0, rate, rate / 60.0 * 100.0);
    printf("the %d payments would take %.0f minutes at that rate\n", count, rate > 0 ? count / rate : 0.0);
    report.note("end to end " + BenchReport::figure(rate, "per minute") + " of the timers' 60 (no goal set)");
    report.finish();
    return 0;
}
