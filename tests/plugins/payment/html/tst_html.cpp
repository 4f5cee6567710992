// The HTML page plug-in in the kiosk's payment process: the provider's page
// of the payment-help folder in a real web view (offscreen), its bridge, the
// wait screen, links to pages of local servers and the load failures.

#include "paymentrig.h"

#include <support/localhttpserver.h>

#include <common/settings.h>
#include <paymentbase/paymentbase.h>
#include <translator/translator.h>

#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

#include <memory>

// Opens provider pages in a real web view and follows them from the wait screen to the shown page,
// out through the page's bridge, or into a failed load. Each test writes its pages to the
// payment-help folder, and begin() stores a provider whose id names the page: 1234 opens
// 1234.html. Loading is asynchronous, so after begin() the tests wait with waitFor() before they
// read the view or run script in it. The plug-in's widgets are fetched by method name through the
// meta-object, and a local server plays remote pages, failing hosts and the proxy.
class TestHtml : public QObject
{
    Q_OBJECT

    std::unique_ptr<PaymentRig> rig;
    PaymentBase* plugin = nullptr;
    // Used by plain concatenation, so it is expected to end with a separator. init() sets it after
    // the rig exists.
    QString folder;

    void addProvider(const QString& id)
    {
        rig->exec(QStringLiteral("static.dat"),
                  QStringLiteral("INSERT INTO provider (provider_id, name, active, currency_id, min_amount, max_amount) "
                                 "VALUES (?, 'Page', 1, 643, 1, 1000)"),
                  {id});
        rig->exec(QStringLiteral("static.dat"),
                  QStringLiteral("INSERT INTO providerPaySchemas (provider_id, paySchema, tab_order) VALUES (?, 'html', 0)"), {id});
    }
    // Writes below the payment-help folder unless dir is given, and dir then needs its own
    // trailing slash. The page must be on disk before begin(), which starts loading it.
    void writePage(const QString& name, const QByteArray& html, const QString& dir = QString())
    {
        const QString path = (dir.isEmpty() ? folder : dir) + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(html);
    }
    // True says only that the plug-in started. The page may still be loading, or may never appear,
    // as in failures().
    bool begin(const QString& id = QStringLiteral("1234"))
    {
        addProvider(id);
        plugin = rig->startPlugin(id);
        return plugin != nullptr;
    }
    // Stays null if the plug-in has no such method, and js() uses the result unchecked, so it is
    // called once the plug-in is running.
    QWebView* view() const
    {
        QWebView* v = nullptr;
        QMetaObject::invokeMethod(plugin, "view", Q_RETURN_ARG(QWebView*, v));
        return v;
    }
    QWidget* pageWindow() const
    {
        QWidget* w = nullptr;
        QMetaObject::invokeMethod(plugin, "pageWindow", Q_RETURN_ARG(QWidget*, w));
        return w;
    }
    FakeQuestion* wait() const
    {
        QWidget* w = nullptr;
        QMetaObject::invokeMethod(plugin, "waitScreen", Q_RETURN_ARG(QWidget*, w));
        return qobject_cast<FakeQuestion*>(w);
    }
    // Runs in the main frame as if the page had done it and returns the script's result, so
    // "typeof formExtractor" tells whether the page has the bridge.
    QVariant js(const QString& script) const { return view()->page()->mainFrame()->evaluateJavaScript(script); }
    bool pageShown() const { return !pageWindow()->isHidden(); }
    // Keeps the event loop turning until the condition holds, which page loads and the local
    // server depend on; a blocking sleep would stall them. False means the time ran out.
    bool waitFor(const std::function<bool()>& done, int ms = 10000) const { return QTest::qWaitFor(done, ms); }
    QString message() const { return wait() ? wait()->question.section('|', 0, 0) : QString(); }

private slots:
    void init()
    {
        rig.reset(new PaymentRig);
        plugin = nullptr;
        folder = ApplicationPaths::getInstance()->payHelpPath();
        QDir().mkpath(folder);
    }
    // The application proxy is global to the process and outlives the rig. Clearing it keeps a
    // proxy set for one row from catching the requests of the next.
    void cleanup()
    {
        rig.reset();
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }

    void pageShownAfterTheWaitScreen()
    {
        // The image does not exist. A missing part of the page must not count as a failed load, so
        // the page is still expected to appear.
        writePage("1234.html", "<html><body><img src='none.png'><script>var x = 1;</script>Pay here</body></html>");
        QSignalSpy timer(rig->process.data(), &AbstractPaymentProcess::needResetFormTimer);
        QVERIFY(begin());
        QVERIFY(plugin->qt_metacast("Html"));
        QCOMPARE(qobject_cast<PluginsInterface*>(plugin)->pluginType(), 19);
        QCOMPARE(plugin->paymentSchemaName(), QStringLiteral("html"));
        QCOMPARE(plugin->overlappedSteps(), QList<PaymentStep>({PAYMENT_STEP_ENTERDATA}));
        QVERIFY(wait());
        // After the text come the buttons as label and flag: "Close" is switched on and the second
        // one, without a label, is off.
        QCOMPARE(wait()->question.section('|', 1), QStringLiteral("Close:1|:0"));
        QCOMPARE(wait()->icon, int(AbstractWgtQuestion::Information));
        QVERIFY(waitFor([&] { return pageShown(); }));
        QCOMPARE(view()->url(), QUrl::fromLocalFile(folder + "1234.html"));
        QVERIFY(wait()->isHidden());
        QCOMPARE(js("typeof formExtractor").toString(), QStringLiteral("object"));
        QVERIFY(!view()->settings()->testAttribute(QWebSettings::PluginsEnabled));
        QCOMPARE(pageWindow()->findChild<QPushButton*>()->text(), QStringLiteral("Close"));
    }

    // Each way out tears the view down first, then says so.
    void waysOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("finishes");
        // Only finish() completes the step; the other three ways end in cancel.
        QTest::newRow("finish") << "formExtractor.finish()" << true;
        QTest::newRow("back") << "formExtractor.backClicked()" << false;
        QTest::newRow("question no") << "formExtractor.questionNoClicked()" << false;
        QTest::newRow("close button") << "" << false;
    }
    void waysOut()
    {
        QFETCH(QString, how);
        QFETCH(bool, finishes);
        writePage("1234.html", "<html><body>Pay</body></html>");
        QVERIFY(begin());
        QVERIFY(waitFor([&] { return pageShown(); }));
        QSignalSpy finished(plugin, &PaymentBase::finished);
        QSignalSpy cancelled(plugin, &PaymentBase::cancel);
        bool tornDownFirst = false;
        // Runs inside the emission, so it records the state at the moment the signal goes out.
        // Looking after the wait would not tell whether the page was hidden and the view emptied
        // before the signal or after it.
        auto check = [&] { tornDownFirst = !pageShown() && view()->url().isEmpty(); };
        connect(plugin, &PaymentBase::finished, this, check);
        connect(plugin, &PaymentBase::cancel, this, check);
        // The empty string stands for the plug-in's own button beside the page, which works
        // without any script.
        if (how.isEmpty())
            pageWindow()->findChild<QPushButton*>()->click();
        else
            js(how);
        // Waits for either signal, so a wrong one shows up in the counts below at once and not as
        // a time-out.
        QVERIFY(waitFor([&] { return finished.count() + cancelled.count() > 0; }));
        QCOMPARE(finished.count(), finishes ? 1 : 0);
        QCOMPARE(cancelled.count(), finishes ? 0 : 1);
        QVERIFY(tornDownFirst);
    }

    void progressTextPerLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << "default" << "Wait! Loading data (37%)";
        QTest::newRow("ru") << "ru" << QString::fromUtf8("Подождите! Идёт загрузка данных (37%)");
        // The space before the closing bracket is in the translation itself and has to be kept
        // here.
        QTest::newRow("pt") << "pt" << QString::fromUtf8("Aguarde! Carregamento de dados (37% )");
    }
    void progressTextPerLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        writePage("1234.html", "<html><body>Pay</body></html>");
        QVERIFY(begin());
        Translator translator;
        translator.setLanguage(language);
        QSignalSpy timer(plugin, &PaymentBase::resetDeadTimer);
        // The progress report is made by hand, so the text is checked with a known 37 and does not
        // depend on how fast the real page loads.
        QVERIFY(QMetaObject::invokeMethod(plugin, "onLoadProgress", Q_ARG(int, 37)));
        QCOMPARE(message(), text);
        // Progress gives the customer another 60 seconds, against the 10 seconds left after an
        // error.
        QCOMPARE(timer.last().first().toInt(), 60000);
    }

    // A link to a remote page: the wait screen, then that page, without the
    // bridge; a link back to a page of the folder has it again.
    void linksBetweenPages()
    {
        LocalHttpServer server;
        server.setHandler([](const LocalHttpServer::Request&) {
            return LocalHttpServer::Reply::ok("<html><body>Remote</body></html>", "text/html");
        });
        QVERIFY(server.listen());
        // Both pages are written before the start, and the link can be built only after listen(),
        // when the server has its port.
        writePage("second.html", "<html><body>Second</body></html>");
        writePage("1234.html", "<html><body><a id='remote' href='" + server.url("/remote.html").toString().toUtf8() + "'>r</a></body></html>");
        QVERIFY(begin());
        QVERIFY(waitFor([&] { return pageShown(); }));
        // Right after the click the old page is still shown, so pageShown() alone would be true
        // too early. The start of the new load is awaited first.
        QSignalSpy started(view(), &QWebView::loadStarted);
        js("document.getElementById('remote').click()");
        QVERIFY(waitFor([&] { return started.count() > 0; }));
        QVERIFY(waitFor([&] { return pageShown() && view()->url().toString().contains("remote.html"); }));
        QVERIFY(rig->logged("Web page loading started!"));
        // The bridge can finish or cancel a payment, so a page from elsewhere must not find it.
        QCOMPARE(js("typeof formExtractor").toString(), QStringLiteral("undefined"));
        view()->load(QUrl::fromLocalFile(folder + "second.html"));
        QVERIFY(waitFor([&] { return view()->url().toString().endsWith("second.html") && pageShown(); }));
        QCOMPARE(js("typeof formExtractor").toString(), QStringLiteral("object"));
    }

    void aPageDeletingTheBridge()
    {
        writePage("1234.html", "<html><body>Pay</body></html>");
        QVERIFY(begin());
        QVERIFY(waitFor([&] { return pageShown(); }));
        // Script can reach the bridge's slots, deleteLater() among them. The object goes only when
        // the event loop runs, hence the short wait before it is touched again.
        js("formExtractor.deleteLater()");
        QTest::qWait(50);
        // The script first asks whether the bridge is still there, so either outcome is accepted.
        // What counts is that the plug-in survives the call.
        js("if (typeof formExtractor == 'object' && formExtractor.resetTimer) formExtractor.resetTimer()");
        // The next page has a bridge of its own.
        view()->reload();
        QVERIFY(waitFor([&] { return pageShown() && js("typeof formExtractor").toString() == "object"; }));
        QSignalSpy finished(plugin, &PaymentBase::finished);
        js("formExtractor.finish()");
        // Exactly one signal shows that the new bridge is connected, and connected once.
        QVERIFY(waitFor([&] { return finished.count() == 1; }));
    }

    void fileOutsideTheFolderRefused()
    {
        QTemporaryDir outside;
        writePage("outside.html", "<html><body>Outside</body></html>", outside.path() + "/");
        writePage("1234.html", "<html><body>Pay</body></html>");
        QVERIFY(begin());
        QVERIFY(waitFor([&] { return pageShown(); }));
        js("location.href = '" + QUrl::fromLocalFile(outside.path() + "/outside.html").toString() + "'");
        // A refused link starts no load, so there is no signal to wait for. The pause gives a load
        // that was wrongly let through time to show.
        QTest::qWait(300);
        QVERIFY(rig->logged("Page refused: "));
        // A refusal leaves the customer on the page they were on, without the error screen.
        QVERIFY(view()->url().toString().endsWith("1234.html"));
        QVERIFY(pageShown());
    }

    // Loads that fail: the wait screen with the error and a 10 s time-out.
    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("logged");
        QTest::newRow("missing file") << "missing" << "Web page loading NOT finished!";
        QTest::newRow("dropped connection") << "drop" << "Web page loading NOT finished!";
        QTest::newRow("untrusted certificate") << "tls" << "Ssl errors!";
        QTest::newRow("server asks for credentials") << "401" << "Auth request!";
        QTest::newRow("proxy asks for credentials") << "407" << "Proxy auth request!";
        // The dot makes the id unfit as a file name, so no page is loaded for it, and the id is
        // repeated in the log.
        QTest::newRow("id that names no file") << "id" << "Provider id does not name a page: a.b";
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, logged);
        LocalHttpServer server;
        server.setHandler([kind](const LocalHttpServer::Request&) {
            if (kind == "drop") {
                LocalHttpServer::Reply reply;
                reply.dropConnection = true;
                return reply;
            }
            if (kind == "401") {
                LocalHttpServer::Reply reply = LocalHttpServer::Reply::withStatus(401, "no");
                reply.headers << qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"kiosk\""));
                return reply;
            }
            if (kind == "407") {
                LocalHttpServer::Reply reply = LocalHttpServer::Reply::withStatus(407, "no");
                reply.headers << qMakePair(QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"proxy\""));
                return reply;
            }
            return LocalHttpServer::Reply::ok("<html><body>Remote</body></html>", "text/html");
        });
        QVERIFY(kind == "tls" ? server.listenTls() : server.listen());
        // The top-level name "invalid" is reserved and never resolves, so this request can arrive
        // only by way of the proxy, whose part the local server plays.
        const QString target = kind == "407" ? QStringLiteral("http://pages.invalid/pay.html") : server.url("/pay.html").toString();
        if (kind == "407") {
            using namespace Setting;
            // The settings are written before begin(), so the plug-in finds the proxy when it
            // starts.
            KioskFixture::setSetting(Settings::keyPath<proxy>(proxy::useProxy), 1);
            KioskFixture::setSetting(Settings::keyPath<proxy>(proxy::host), QStringLiteral("127.0.0.1"));
            KioskFixture::setSetting(Settings::keyPath<proxy>(proxy::port), server.port());
            KioskFixture::setSetting(Settings::keyPath<proxy>(proxy::user), QStringLiteral("proxyuser"));
            KioskFixture::setSetting(Settings::keyPath<proxy>(proxy::password), QStringLiteral("proxysecret"));
        }
        if (kind != "missing")
            writePage("1234.html", "<html><body>Pay</body></html>");
        QVERIFY(begin(kind == "id" ? QStringLiteral("a.b") : QStringLiteral("1234")));
        // In these rows the first page has to load well, and the failure comes with the page
        // opened after it. The "missing" and "id" rows fail on the first page already.
        if (kind != "missing" && kind != "id") {
            QVERIFY(waitFor([&] { return pageShown(); }));
            view()->load(QUrl(target));
        }
        QVERIFY2(waitFor([&] { return rig->logged(logged); }), qPrintable(rig->log.join('\n')));
        QVERIFY(waitFor([&] { return message() == QLatin1String("Error while loading data!"); }));
        QCOMPARE(wait()->icon, int(AbstractWgtQuestion::Error));
        // The last timer request counts, since earlier ones come from loading: the error screen
        // stays for 10000 ms.
        QVERIFY(waitFor([&] { return !rig->timers.isEmpty() && rig->timers.last() == 10000; }));
        QVERIFY(!pageShown());
        const QList<LocalHttpServer::Request> requests = server.requests();
        // The handlers give no credentials; only the proxy's own from the settings travel.
        const QByteArray proxyLogin = "Basic " + QByteArray("proxyuser:proxysecret").toBase64();
        // A page that asks for a login gets none, whichever row runs. Towards the proxy both a
        // bare request and one with the configured login are allowed, as a client may wait to be
        // asked first.
        for (const auto& r : requests) {
            QVERIFY(r.header("Authorization").isEmpty());
            QVERIFY(r.header("Proxy-Authorization").isEmpty() || r.header("Proxy-Authorization") == proxyLogin);
        }
        if (kind == "407") {
            QVERIFY(!requests.isEmpty());
            // A client puts the full address in the request line only when it talks to a proxy, so
            // this shows the way the request took.
            QCOMPARE(requests.first().target, QByteArray("http://pages.invalid/pay.html"));
            QVERIFY(rig->logged("Setting proxy 127.0.0.1:" + QString::number(server.port())));
            // The log names the proxy's host and port, but neither the user nor the password may
            // turn up in any of its lines.
            for (const QString& line : qAsConst(rig->log))
                QVERIFY2(!line.contains("proxysecret") && !line.contains("proxyuser"), qPrintable(line));
        }
    }
};

// Starts the widgets application that the web view needs, then runs the tests.
QTEST_MAIN(TestHtml)
#include "tst_html.moc"
