#include <support/fakeforms.h>
#include <support/fakewallet.h>
#include <support/localhttpserver.h>
#include <support/signalwaiter.h>
#include <support/tempapproot.h>

#include "bluredprogress.h"
#include "c6openapi.h"
#include "cashouttimers.h"
#include "enteroptprocess.h"
#include "interview.h"

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QDomDocument>
#include <QSettings>
#include <QTextCodec>
#include <QtTest>

#include <memory>

namespace {
template <class W>
W* lastOf(const QList<QWidget*>& widgets)
{
    for (int i = widgets.size() - 1; i >= 0; --i)
        if (W* w = qobject_cast<W*>(widgets.at(i)))
            return w;
    return nullptr;
}

QByteArray rules(const QString& rulesXml, int questions)
{
    QString q;
    for (int i = 1; i <= questions; ++i)
        q += QStringLiteral("<question id=\"%1\" text=\"Q%1\"><a>yes</a><b>no</b></question>").arg(i);
    return QStringLiteral("<doc><rules>%1</rules><questions>%2</questions></doc>").arg(rulesXml, q).toUtf8();
}
}

class TestCashoutHelpers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<FakeForms> forms;
    QStringList log;

    FakeQuestion* question()
    {
        auto* q = new FakeQuestion;
        forms->addWidget(q);
        return q;
    }

    void tick(BluredProgress* p, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            QMetaObject::invokeMethod(p, "onTick");
    }

private slots:
    void initTestCase()
    {
        CashoutTimers::tickMs = 20;
        CashoutTimers::otpAttemptMs = 300;
    }

    void init()
    {
        root.reset(new TempAppRoot);
        forms.reset(new FakeForms);
        log.clear();
    }

    void cleanup()
    {
        forms.reset();
        root.reset();
    }

    // ---- wait screen driver ----

    void progressUses_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("minLimit");
        QTest::addColumn<int>("maxLimit");
        QTest::addColumn<bool>("hide");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("counting");
        QTest::addColumn<bool>("visible");

        QTest::newRow("request wait") << 120 << 1 << 0 << false << 3 << "t1 min t2 t3" << true << true;
        QTest::newRow("password wait never finishes") << 3 << 1 << 3 << false << 4 << "t1 min t2 t3 max t4" << true
                                                      << true;
        QTest::newRow("interstitial") << 1 << 0 << 0 << false << 1 << "t1 finish" << false << true;
        QTest::newRow("hidden on finish") << 2 << 0 << 0 << true << 2 << "t1 t2 finish closed" << false << false;
        QTest::newRow("question form: no count") << 0 << 0 << 0 << true << 0 << "" << false << true;
    }

    void progressUses()
    {
        QFETCH(int, duration);
        QFETCH(int, minLimit);
        QFETCH(int, maxLimit);
        QFETCH(bool, hide);
        QFETCH(int, ticks);
        QFETCH(QString, events);
        QFETCH(bool, counting);
        QFETCH(bool, visible);

        FakeQuestion* form = question();
        BluredProgress p;
        p.setForms(forms.get(), form);
        QStringList seen;
        connect(&p, &BluredProgress::timeChanged, [&](int s) { seen << QString("t%1").arg(s); });
        connect(&p, &BluredProgress::minLimitFinished, [&]() { seen << "min"; });
        connect(&p, &BluredProgress::maxLimitFinished, [&]() { seen << "max"; });
        connect(&p, &BluredProgress::finish, [&]() { seen << "finish"; });
        connect(&p, &BluredProgress::closed, [&]() { seen << "closed"; });

        p.showWait(QStringLiteral("Please wait."), 3, duration, minLimit, maxLimit, hide);
        QCOMPARE(forms->shown.last(), static_cast<QWidget*>(form));
        QCOMPARE(form->buttons, QStringLiteral("no:0 yes:0"));
        QCOMPARE(form->icon, 3);
        QCOMPARE(form->question, QStringLiteral("Please wait.|:0|:0"));
        QCOMPARE(p.isCounting(), duration > 0);
        tick(&p, ticks);
        QCOMPARE(seen.join(' '), events);
        QCOMPARE(p.isCounting(), counting);
        QCOMPARE(form->isVisible(), visible);
    }

    void progressTicksOnItsTimer()
    {
        FakeQuestion* form = question();
        BluredProgress p;
        p.setForms(forms.get(), form);
        SignalWaiter finished(&p, &BluredProgress::finish);
        SignalWaiter ticks(&p, &BluredProgress::timeChanged);
        p.showWait(QString(), 3, 3, 0, 0, false);
        QVERIFY(finished.wait());
        QCOMPARE(ticks.count(), 3);
        // A new start counts from 0 again.
        p.startAndShow(false);
        QVERIFY(ticks.wait(4));
        QCOMPARE(ticks.last().at(0).toInt(), 1);
    }

    void progressWithoutForm()
    {
        BluredProgress p;
        QSignalSpy closed(&p, &BluredProgress::closed);
        p.stopCheck();
        p.showWait(QStringLiteral("x"), 3, 5, 1, 0, false);
        QVERIFY(!p.isCounting());
        QVERIFY(forms->shown.isEmpty());

        FakeQuestion* form = question();
        p.setForms(forms.get(), form);
        p.hide();   // not visible: nothing
        QCOMPARE(closed.count(), 0);
        p.initForm(QStringLiteral("Q"), 2, QStringLiteral("No"), QStringLiteral("Yes"), true, true, true, false);
        p.startAndShow(false);
        QCOMPARE(form->question, QStringLiteral("Q|No:1|Yes:0"));
        QCOMPARE(form->buttons, QStringLiteral("no:1 yes:1"));
        p.stopAndHide();
        p.hide();
        QCOMPARE(closed.count(), 1);
    }

    // ---- one-time password dialogue ----

    void otpSteps_data()
    {
        QTest::addColumn<bool>("shortScheme");
        QTest::addColumn<QString>("step");
        QTest::newRow("short scheme") << true << "1/1";
        QTest::newRow("full scheme") << false << "2/3";
    }

    void otpSteps()
    {
        QFETCH(bool, shortScheme);
        QFETCH(QString, step);
        FakeWallet wallet;
        QVERIFY(wallet.start());
        C6OpenApi api;
        EnterOPTProcess otp;
        otp.init(forms.get(), &api);
        connect(&otp, &EnterOPTProcess::logMessage, [this](QString, QString t) { log << t; });
        connect(&api, &C6OpenApi::toLog, [this](QString t) { log << t; });
        SignalWaiter done(&otp, &EnterOPTProcess::complite);
        SignalWaiter timer(&otp, &EnterOPTProcess::resetDeadTimer);

        otp.start(QStringLiteral("79001234567"), shortScheme);
        FakeQuestion* wait = lastOf<FakeQuestion>(forms->shown);
        QVERIFY(wait);
        QVERIFY(wait->question.startsWith("One-time password being sent\nto the entered phone number.\nPlease wait"));
        QCOMPARE(timer.last().at(0).toInt(), 120000);
        // The answer is taken at the first tick, never before.
        QVERIFY(SignalWaiter::waitFor([&]() { return otp.step() == 1; }));
        QVERIFY(otp.progress()->counter() >= 1);
        FakePaymentNumber* number = lastOf<FakePaymentNumber>(forms->shown);
        QVERIFY(number);
        QCOMPARE(number->step, step);
        QCOMPARE(number->caption, QStringLiteral("Enter one time password"));
        QCOMPARE(number->buttonsText, QStringLiteral("Request password again|Next"));
        QCOMPARE(number->buttonsState, QStringLiteral("back:00 next:10"));
        QCOMPARE(timer.last().at(0).toInt(), 300000);

        number->edit->setText(QStringLiteral("4711"));
        number->onNextClick();
        QVERIFY(done.wait());
        QCOMPARE(done.last().at(0).toString(), wallet.sessionToken);
        QCOMPARE(wallet.seen().last().body,
                 QByteArray("{'Login':'79001234567', 'Password':'4711', 'Scope':'All'}"));
        const QString all = log.join('\n');
        QVERIFY(all.contains("Session open reguest finish"));
        for (const QString& secret : {wallet.sessionToken, QStringLiteral("4711")})
            QVERIFY2(!all.contains(secret), qPrintable(secret));
    }

    void otpResendThreeTimes()
    {
        FakeWallet wallet;
        QVERIFY(wallet.start());
        C6OpenApi api;
        EnterOPTProcess otp;
        otp.init(forms.get(), &api);
        otp.start(QStringLiteral("79001234567"), false);
        for (int send = 1; send <= 3; ++send) {
            QVERIFY(SignalWaiter::waitFor([&]() { return otp.step() == 1; }));
            FakePaymentNumber* number = lastOf<FakePaymentNumber>(forms->shown);
            QCOMPARE(number->buttonsState, QStringLiteral("back:00 next:10"));
            QCOMPARE(otp.attemptsLeft(), 3 - send);
            QVERIFY(number->edit->text().isEmpty());
            // After the attempt timer the back button asks again, while sends are left.
            QTest::qWait(CashoutTimers::otpAttemptMs + 100);
            QCOMPARE(number->buttonsState, send < 3 ? QStringLiteral("back:11 next:10") : QStringLiteral("back:00 next:10"));
            if (send < 3) {
                emit number->backClicked();
                QCOMPARE(otp.step(), 0);
                QVERIFY(wallet.waitFor("POST OpenApi/password/otp", send + 1));
            }
        }
        SignalWaiter cancelled(&otp, &EnterOPTProcess::cancel);
        emit lastOf<FakePaymentNumber>(forms->shown)->backClicked();
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(wallet.count("POST OpenApi/password/otp"), 3);
    }

    void otpErrorForm_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("password request") << "POST OpenApi/password/otp";
        QTest::newRow("session request") << "POST OpenApi/sessions";
    }

    void otpErrorForm()
    {
        QFETCH(QString, failing);
        FakeWallet wallet;
        QVERIFY(wallet.start());
        wallet.script(failing, {LocalHttpServer::Reply::withStatus(403, "{\"Error\":\"Wrong\"}")});
        C6OpenApi api;
        EnterOPTProcess otp;
        otp.init(forms.get(), &api);
        connect(&otp, &EnterOPTProcess::logMessage, [this](QString, QString t) { log << t; });
        otp.start(QStringLiteral("79001234567"), true);
        if (failing.endsWith("sessions")) {
            QVERIFY(SignalWaiter::waitFor([&]() { return otp.step() == 1; }));
            FakePaymentNumber* number = lastOf<FakePaymentNumber>(forms->shown);
            number->edit->setText(QStringLiteral("0000"));
            number->onNextClick();
        }
        QVERIFY(SignalWaiter::waitFor([&]() { return log.contains("Timeout wait result of request"); }));
        FakeQuestion* error = lastOf<FakeQuestion>(forms->shown);
        QCOMPARE(error->question,
                 QStringLiteral("The request can not be  processed. Please try again later.|< Back:1|Next >:0"));
        QCOMPARE(error->icon, 0);
        QCOMPARE(error->buttons, QStringLiteral("no:1 yes:0"));
        QVERIFY(log.join('\n').contains(" with error: Wrong ()"));
        SignalWaiter cancelled(&otp, &EnterOPTProcess::cancel);
        emit error->noClicked();
        QCOMPARE(cancelled.count(), 1);
    }

    // ---- questionnaire ----

    void questionCounts_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("count");
        const QString two = "<rule from=\"0\" to=\"100\">1</rule><rule from=\"100.01\" to=\"1000\">2</rule>";
        QTest::newRow("inside the second") << two << 150.0 << 2;
        QTest::newRow("above every rule: the largest") << two << 5000.0 << 2;
        QTest::newRow("between rules: the largest") << two << 100.005 << 2;
        QTest::newRow("zero: the smallest") << two << 0.0 << 1;
        QTest::newRow("overlap: the first wins") << "<rule from=\"0\" to=\"500\">3</rule><rule from=\"100\" to=\"200\">1</rule>"
                                                 << 150.0 << 3;
        QTest::newRow("no rules, zero") << "" << 0.0 << 1;
        QTest::newRow("no rules") << "" << 10.0 << 10;
        QTest::newRow("missing bounds are 0") << "<rule>4</rule>" << 0.0 << 4;
    }

    void questionCounts()
    {
        QFETCH(QString, rules);
        QFETCH(double, amount);
        QFETCH(int, count);
        Interview::QuestionRules set;
        QDomDocument doc;
        QVERIFY(doc.setContent("<r>" + rules + "</r>"));
        const QDomNodeList list = doc.elementsByTagName("rule");
        for (int i = 0; i < list.size(); ++i) {
            const QDomElement e = list.at(i).toElement();
            set.add({e.attribute("from", "0").toDouble(), e.attribute("to", "0").toDouble(), e.text().toInt()});
        }
        QCOMPARE(set.countFor(amount), count);
    }

    void documentEncoding_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        const QString word = QString::fromUtf8("Привет");
        QTextCodec* cp1251 = QTextCodec::codecForName("Windows-1251");
        QTest::newRow("declared windows-1251") << "<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>"
                                                      + cp1251->fromUnicode(word) + "</a>"
                                               << word;
        QTest::newRow("declared utf-8") << "<?xml version='1.0' encoding='UTF-8'?><a>" + word.toUtf8() + "</a>"
                                        << word;
        QTest::newRow("undeclared: latin-1") << QByteArray("<a>\xe9</a>") << QString::fromLatin1("\xe9");
        QTest::newRow("up to the zero byte") << QByteArray("<a>x</a>\0junk", 13) << "x";
    }

    void documentEncoding()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QDomDocument doc;
        QVERIFY(doc.setContent(Interview::documentText(body)));
        QCOMPARE(doc.documentElement().text(), text);
    }

    void questionChoice_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("inDocument");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QString>("saved");
        QTest::newRow("other questions the same day") << "L1" << "1,2" << 3 << 50.0 << QList<int>({3, 1}) << "1,2,3";
        QTest::newRow("too few: from the start again") << "L2" << "" << 2 << 2500.0 << QList<int>({1, 2, 1}) << "1,2";
        QTest::newRow("new login") << "L3" << "" << 3 << 50.0 << QList<int>({1, 2}) << "1,2";
    }

    void questionChoice()
    {
        QFETCH(QString, login);
        QFETCH(QString, given);
        QFETCH(int, inDocument);
        QFETCH(double, amount);
        QFETCH(QList<int>, asked);
        QFETCH(QString, saved);

        LocalHttpServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const LocalHttpServer::Request&) {
            return LocalHttpServer::Reply::ok(
                rules("<rule from=\"1\" to=\"1000\">2</rule><rule from=\"2000\" to=\"3000\">3</rule>", inDocument),
                "text/xml");
        });
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::cashoutQuestionsServer),
                                              server.url("/").toString());
        Interview interview;
        interview.setForms(forms.get());
        {
            QSettings file(interview.usersFile(), QSettings::IniFormat);
            file.beginWriteArray("users");
            file.setArrayIndex(0);
            file.setValue("user", "L1");
            file.setValue("numbers", login == "L1" ? given : QString("9"));
            file.endArray();
        }
        SignalWaiter done(&interview, &Interview::complite);
        interview.start(login, amount);
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(server.requests().first().target, QByteArray("/vorny/docs/CashoutQuestionsRule.xml"));
        QList<int> ids;
        QVERIFY(SignalWaiter::waitFor([&]() { return interview.current() == 1; }));
        for (const Interview::Question& q : interview.questions())
            ids << q.id;
        QCOMPARE(ids, asked);
        QCOMPARE(interview.usedQuestions(login).join(','), saved);
        // One entry a login: the other login's entry stays as it was.
        QCOMPARE(interview.usedQuestions("L1").join(','), login == "L1" ? saved : QString("9"));

        FakePaymentButtons* choice = lastOf<FakePaymentButtons>(forms->shown);
        QVERIFY(choice);
        QCOMPARE(choice->currentField().caption, QStringLiteral("Q%1").arg(asked.first()));
        QCOMPARE(choice->currentField().values.size(), 2);
        for (int i = 1; i < asked.size(); ++i) {
            emit choice->nextClicked();
            QCOMPARE(lastOf<FakeQuestion>(forms->shown)->question.section('|', 0, 0), QStringLiteral("Next question"));
            QVERIFY(SignalWaiter::waitFor([&]() { return forms->shown.last() == choice; }));
        }
        emit choice->nextClicked();
        QCOMPARE(done.count(), 1);
    }

    void questionnaireBack()
    {
        LocalHttpServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const LocalHttpServer::Request&) {
            return LocalHttpServer::Reply::ok(rules("<rule from=\"1\" to=\"10\">2</rule>", 2));
        });
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::cashoutQuestionsServer),
                                              QStringLiteral("127.0.0.1:%1").arg(server.port()));
        Interview interview;
        interview.setForms(forms.get());
        SignalWaiter cancelled(&interview, &Interview::cancel);
        interview.start("L", 5);
        QVERIFY(SignalWaiter::waitFor([&]() { return interview.current() == 1; }));
        FakePaymentButtons* choice = lastOf<FakePaymentButtons>(forms->shown);
        emit choice->nextClicked();
        QVERIFY(SignalWaiter::waitFor([&]() { return forms->shown.last() == choice; }));
        QCOMPARE(interview.current(), 2);
        emit choice->backClicked();
        QCOMPARE(lastOf<FakeQuestion>(forms->shown)->question.section('|', 0, 0), QStringLiteral("Previous question"));
        QVERIFY(SignalWaiter::waitFor([&]() { return forms->shown.last() == choice; }));
        QCOMPARE(interview.current(), 1);
        QCOMPARE(choice->currentField().caption, QStringLiteral("Q1"));
        emit choice->backClicked();
        QCOMPARE(cancelled.count(), 1);
    }

    void questionnaireFailures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("no xml") << 0;
        QTest::newRow("no reply in time, parsed late") << 1;
        QTest::newRow("count 0 for the amount") << 2;
    }

    void questionnaireFailures()
    {
        QFETCH(int, kind);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Reply reply = LocalHttpServer::Reply::ok(rules("<rule from=\"1\" to=\"10\">0</rule>", 2));
        if (kind == 0)
            reply = LocalHttpServer::Reply::withStatus(500, "<html><body>Error");
        if (kind == 1) {
            reply = LocalHttpServer::Reply::ok(rules("", 2));
            reply.delayMs = 120 * CashoutTimers::tickMs + 800;
        }
        server.enqueueReply(reply);
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::cashoutQuestionsServer),
                                              server.url("/").toString());
        Interview interview;
        interview.setForms(forms.get());
        connect(&interview, &Interview::logMessage, [this](QString, QString t) { log << t; });
        SignalWaiter cancelled(&interview, &Interview::cancel);
        interview.start("L9", 5);
        QVERIFY(cancelled.wait(1, 8000));
        if (kind != 1)
            QVERIFY(log.contains("Questions is empty. Exit from interview."));
        if (kind == 1) {
            // The late reply is still parsed and its questions recorded.
            QVERIFY(SignalWaiter::waitFor([&]() { return !interview.usedQuestions("L9").isEmpty(); }, 5000));
            QCOMPARE(interview.usedQuestions("L9").join(','), QStringLiteral("1,2"));
            QCOMPARE(cancelled.count(), 1);
        }
    }

    void oldUsersFilesGo()
    {
        const QString folder = ApplicationPaths::getInstance()->sharedPath() + "interview/";
        QDir().mkpath(folder);
        for (const QString& name : {"users_2001-01-01.conf", "other.conf", "notes.txt"}) {
            QFile f(folder + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Interview interview;
        QStringList left = QDir(folder).entryList(QDir::Files);
        QCOMPARE(left, QStringList({"notes.txt"}));
        QVERIFY(interview.usersFile().endsWith("users_" + QDate::currentDate().toString("yyyy-MM-dd") + ".conf"));
    }
};

QTEST_MAIN(TestCashoutHelpers)
#include "tst_cashouthelpers.moc"
