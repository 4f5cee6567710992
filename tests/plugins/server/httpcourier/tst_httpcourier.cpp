/*
 * Checks the HTTP courier plug-in from both ends: what it sends, as recorded by a scripted server,
 * and what it reports through its signals, log and address records. A test queues commands with
 * SendQuery, calls tick() for one send pass, then runs the event loop until the expected replies
 * are in. init() loads the plug-in and connects its signals to lists that the tests read;
 * cleanup() unloads it. The servers share the test's thread, so they answer only while a wait such
 * as waitForReplies() runs the loop.
 */
#include "scriptedhttpserver.h"

#include <common/pluginsinterface.h>
#include <gatecore/abstracthttpcourier.h>

#include <QNetworkProxy>
#include <QPluginLoader>
#include <QTextCodec>
#include <QtTest>

#include <memory>

namespace {

// One queryReplyRecived signal, with the fields in the signal's argument order. The tests expect
// status 0 when no HTTP answer came at all.
struct Reply
{
    Command command;
    QString body;
    qint32 id;
    quint16 status;
};

// The type is kept as an int so that logged() can use -1 for any type.
struct LogLine
{
    QString text;
    int type;
};

// Takes a new id each time, so a reply can be matched to the command it belongs to.
Command makeCommand(Command::CommandId type, const QString& body, const QString& params = QString())
{
    Command c;
    c.id = Command::newId();
    c.type = type;
    c.params = params;
    c.body = body;
    return c;
}

} // namespace

// The transport plug-in as loaded from its file, against local servers on
// 127.0.0.1. Ticks are run by hand (timeToWork) so that no test waits for
// the 1000 ms timer.
class TestHttpCourier : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once, but init() and cleanup() around each test function and each of its
    // data rows.
    void initTestCase();
    void init();
    void cleanup();

    void pluginAnswersItsType();
    void postCarriesBodyAndHeaders();
    void repliesAreDecodedByContentType_data();
    void repliesAreDecodedByContentType();
    void getWithoutUrlFailsAt404();
    void httpErrorIsAFailureWithItsStatus();
    void urlWithBetterRecordComesFirst();
    void failedUrlGivesWayToAnUntriedOne();
    void ownUrlLowersInFlightOfListedEntry();
    void secretsAreMaskedInTheLog();
    void repliesAreLoggedAsABoundedHead_data();
    void repliesAreLoggedAsABoundedHead();
    void customQueryIsLoggedWithoutItsParameters();
    void plainHttpAddressIsWarned();
    void slowReplyIsAbortedAsFailure();
    void waitingRequestsStartTheirTimeOutOnTheirWay();
    void requestDeletedInsideThePass();
    void requestDeletedInFlightGetsNoReply();
    void serverKilledAndRestarted();
    void postIsSentOnceWhenTheConnectionDrops_data();
    void postIsSentOnceWhenTheConnectionDrops();
    void rebuildAbortsOldRepliesBeforeResending();
    void tlsVerifiesAgainstTheCaFile();
    void proxyCarriesRequests_data();
    void proxyCarriesRequests();

private:
    // The call is by name because the slot is reached through the plain QObject. Both live in one
    // thread, so it runs at once: what the pass does directly is visible when tick() returns.
    void tick() { QMetaObject::invokeMethod(m_object, "timeToWork"); }
    bool waitForReplies(int count, int ms = 10000);
    bool logged(const QString& part, int type = -1) const;

    // Holds the certificates for the whole run and deletes them at its end.
    QTemporaryDir m_dir;
    QString m_ca, m_cert, m_key;
    std::unique_ptr<QPluginLoader> m_loader;
    QObject* m_object = nullptr;
    AbstractHttpCourier* m_courier = nullptr;
    QList<Reply> m_replies;
    QList<LogLine> m_log;
    // Pairs of bytes sent and bytes received, in the order they were reported.
    QList<QPair<qulonglong, qulonglong>> m_bytes;
    QStringList m_transportErrors;
};

void TestHttpCourier::initTestCase()
{
    qRegisterMetaType<Command>();
    // Made once, because generating RSA keys is slow. A failure here, such as no openssl on the
    // path, stops the run before any test.
    QVERIFY(makeTestCertificates(m_dir.path(), &m_ca, &m_cert, &m_key));
}

// Starts each test with empty lists and a newly loaded plug-in. Tests rely on that: the first
// request is expected to get id 1, and the address list holds just what the test added.
void TestHttpCourier::init()
{
    m_replies.clear();
    m_log.clear();
    m_bytes.clear();
    m_transportErrors.clear();
    // TARVIK_PLUGINS must name the directory of the built plug-ins; without it the path starts at
    // the root directory and the load fails with the loader's message.
    m_loader.reset(new QPluginLoader(qEnvironmentVariable("TARVIK_PLUGINS") + "/httpcourier.plugin.so"));
    m_object = m_loader->instance();
    QVERIFY2(m_object, qPrintable(m_loader->errorString()));
    m_courier = qobject_cast<AbstractHttpCourier*>(m_object);
    QVERIFY(m_courier);
    // This recorder is connected first, and Qt calls slots in connection order. A test that adds
    // its own slot can therefore delete a request and still find its reply in m_replies.
    connect(m_courier, &AbstractHttpCourier::queryReplyRecived, this,
            [this](Command c, QString body, qint32 id, quint16 status) { m_replies.append({c, body, id, status}); });
    connect(m_courier, &AbstractHttpCourier::writeToLog, this,
            [this](QString text, CcMsgType type) { m_log.append({text, int(type)}); });
    connect(m_courier, &AbstractHttpCourier::bytesTransferred, this,
            [this](qulonglong s, qulonglong r) { m_bytes.append({s, r}); });
    connect(m_courier, &AbstractHttpCourier::transportLevelError, this,
            [this](QString e) { m_transportErrors.append(e); });
}

void TestHttpCourier::cleanup()
{
    // Keeps a proxy set during one test from carrying the requests of the next.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // Unloading deletes the plug-in's root object, so both pointers to it are cleared afterwards.
    m_loader->unload();
    m_loader.reset();
    m_object = nullptr;
    m_courier = nullptr;
}

// Runs the event loop in steps of 10 ms until count replies are in or the time is up. More replies
// than asked for also pass, so tests that need an exact number compare the size afterwards.
bool TestHttpCourier::waitForReplies(int count, int ms)
{
    QDeadlineTimer deadline(ms);
    while (m_replies.size() < count && !deadline.hasExpired())
        QTest::qWait(10);
    return m_replies.size() >= count;
}

// Looks for part anywhere in a line; a negative type matches lines of any type.
bool TestHttpCourier::logged(const QString& part, int type) const
{
    for (const LogLine& l : m_log) {
        if (l.text.contains(part) && (type < 0 || l.type == type))
            return true;
    }
    return false;
}

void TestHttpCourier::pluginAnswersItsType()
{
    auto* plugin = qobject_cast<PluginsInterface*>(m_object);
    QVERIFY(plugin);
    QCOMPARE(plugin->pluginType(), 18);
    QCOMPARE(m_loader->metaData().value("MetaData").toObject().value("type").toInt(), 18);

    // Callers that go by the meta-object find the slots in this order.
    const QMetaObject* meta = m_object->metaObject();
    QStringList slotList;
    // Starts after the inherited methods. A slot with default arguments appears once for each way
    // to call it, so SendQuery fills the first three places.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Slot && meta->method(i).access() == QMetaMethod::Public)
            slotList << QString::fromLatin1(meta->method(i).methodSignature());
    }
    // Only the first twelve are compared: new slots may follow them, but must not come between
    // them.
    QCOMPARE(slotList.mid(0, 12),
             QStringList({"SendQuery(Command,QString,HttpMethod)", "SendQuery(Command,QString)", "SendQuery(Command)",
                          "deleteReply(qlonglong)", "httpRequestFinished(QNetworkReply*)",
                          "slotAuthenticationRequired(QString,ushort,QAuthenticator*)",
                          "setProxy(QString,int,QString,QString)", "addUrl(QString,int)", "addUrl(QString)",
                          "timeToWork()", "slotError(QNetworkReply::NetworkError)",
                          "SslErrors(QNetworkReply*,QList<QSslError>)"}));
}

void TestHttpCourier::postCarriesBodyAndHeaders()
{
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply reply;
    // Cyrillic in both directions shows that text is carried as UTF-8 and that sizes are counted
    // in bytes.
    reply.body = QString::fromUtf8("<response><result code=\"0\" desc=\"Платёж принят\"/></response>").toUtf8();
    server.setReply(reply);
    m_courier->addUrl(server.url("/gate"));

    const QString body = QString::fromUtf8("<request><account>Иванов</account></request>");
    const Command command = makeCommand(Command::Payment, body, "p=1");
    m_courier->SendQuery(command);
    QVERIFY(m_replies.isEmpty());
    QCOMPARE(server.requestCount(), 0);   // nothing goes out before the tick
    tick();
    QVERIFY(waitForReplies(1));

    const ReceivedRequest got = server.requests().value(0);
    QCOMPARE(got.method, QByteArray("POST"));
    QCOMPARE(got.target, QByteArray("/gate"));
    QCOMPARE(got.body, body.toUtf8());
    QCOMPARE(got.headers.value("accept"), QByteArray("text/xml"));
    QCOMPARE(got.headers.value("content-type"), QByteArray("text/xml; charset=utf-8"));
    QCOMPARE(got.headers.value("accept-language"), QByteArray("en"));
    QCOMPARE(got.headers.value("content-language"), QByteArray("en-US"));
    QVERIFY(!got.headers.contains("content-encoding"));

    const Reply r = m_replies.first();
    QCOMPARE(r.id, 1);
    QCOMPARE(r.status, quint16(200));
    QCOMPARE(r.body, QString::fromUtf8(reply.body));
    QCOMPARE(r.command.id, command.id);
    QCOMPARE(r.command.type, Command::Payment);
    QCOMPARE(r.command.body, body);
    QVERIFY(logged("commandId=Payment", CcDebug));
    // The parameters "p=1" appear in the log by their length alone.
    QVERIFY(logged("param=(3 characters)", CcDebug));
    QVERIFY(m_transportErrors.isEmpty());

    // Sent: the header names and the body; received: the reply body.
    const qulonglong headerNames = 15 + 6 + 16 + 12;
    QCOMPARE(m_bytes.value(0).first, headerNames + qulonglong(body.toUtf8().size()));
    // The first report belongs to the sending, the second to the reply.
    QCOMPARE(m_bytes.value(1).second, qulonglong(reply.body.size()));
    QCOMPARE(m_courier->urlList().first().okCount, 1);
    QCOMPARE(m_courier->urlList().first().inFlight, 0);

    // Queued until deleteReply, which finds nothing the second time.
    QCOMPARE(m_object->property("queuedCount").toInt(), 1);
    m_courier->deleteReply(r.id);
    m_courier->deleteReply(r.id);
    QCOMPARE(m_object->property("queuedCount").toInt(), 0);
}

void TestHttpCourier::repliesAreDecodedByContentType_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("loggedAsText");
    const QString cyr = QString::fromUtf8("Оплата принята");
    QTest::newRow("text/xml utf-8") << QByteArray("text/xml; charset=utf-8") << cyr.toUtf8() << cyr << true;
    QTest::newRow("TEXT/XML in capitals") << QByteArray("TEXT/XML") << cyr.toUtf8() << cyr << true;
    QTest::newRow("application/xml without charset")
        << QByteArray("application/xml") << cyr.toUtf8() << cyr << true;
    QTest::newRow("+xml type") << QByteArray("application/soap+xml; charset=UTF-8") << cyr.toUtf8() << cyr << true;
    // One byte per letter here, and not valid UTF-8, so this row passes only if the declared
    // charset is used.
    QTest::newRow("declared windows-1251")
        << QByteArray("text/plain; charset=windows-1251")
        << QTextCodec::codecForName("Windows-1251")->fromUnicode(cyr) << cyr << true;
    // Holds each byte value once. It begins with a zero byte, so fromLatin1 is given the length;
    // it would otherwise stop at once and expect an empty string.
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    QTest::newRow("octet stream keeps its bytes")
        << QByteArray("application/octet-stream") << binary << QString::fromLatin1(binary.constData(), binary.size())
        << false;
    QTest::newRow("zip keeps its bytes") << QByteArray("application/zip") << QByteArray("PK\x03\x04\xff\x80", 6)
                                         << QString::fromLatin1(QByteArray("PK\x03\x04\xff\x80", 6)) << false;
}

void TestHttpCourier::repliesAreDecodedByContentType()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, loggedAsText);
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply reply;
    reply.contentType = contentType;
    reply.body = bytes;
    server.setReply(reply);
    // The address goes with the request, so no list entry is needed.
    m_courier->SendQuery(makeCommand(Command::LogoFile, QString()), server.url("/logo"), Get);
    tick();
    QVERIFY(waitForReplies(1));
    QCOMPARE(m_replies.first().body, text);
    QCOMPARE(logged("Reply:", CcSuccess), loggedAsText);
    // Latin-1 maps each byte to one character, so a binary body survives the trip through QString
    // and back unchanged.
    if (!loggedAsText)
        QCOMPARE(m_replies.first().body.toLatin1(), bytes);
}

// With no address given and none listed there is nowhere to send, and the same holds for a method
// value made by a cast. Both must come back as failures inside tick() itself, which is why nothing
// is waited for.
void TestHttpCourier::getWithoutUrlFailsAt404()
{
    m_courier->SendQuery(makeCommand(Command::LogoPacket, QString()), QString(), Get);
    m_courier->SendQuery(makeCommand(Command::LogoPacket, QString()), QString(), HttpMethod(7));
    tick();
    QCOMPARE(m_replies.size(), 2);
    QCOMPARE(m_replies[0].id, 1);
    QCOMPARE(m_replies[1].id, 2);
    QCOMPARE(m_replies[0].status, quint16(404));
    QVERIFY(m_replies[0].body.isEmpty());
    m_courier->deleteReply(1);
    m_courier->deleteReply(1);
    m_courier->deleteReply(2);
    // Deleted requests must not be reported again by a later pass.
    tick();
    QCOMPARE(m_replies.size(), 2);
}

// An HTTP error is a failure in the records and the log, yet the handler still receives the
// server's status and body.
void TestHttpCourier::httpErrorIsAFailureWithItsStatus()
{
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply reply;
    reply.status = 500;
    reply.body = "<error>down</error>";
    server.setReply(reply);
    m_courier->addUrl(server.url());
    m_courier->SendQuery(makeCommand(Command::Check, "<check/>"));
    tick();
    QVERIFY(waitForReplies(1));
    QCOMPARE(m_replies.first().status, quint16(500));
    QCOMPARE(m_replies.first().body, QString("<error>down</error>"));
    QCOMPARE(m_transportErrors.size(), 1);
    QVERIFY(m_transportErrors.first().startsWith("Download failed: "));
    QVERIFY(logged("HTTP Download failed: ", CcFatal));
    QCOMPARE(m_courier->urlList().first().failCount, 1);
}

void TestHttpCourier::urlWithBetterRecordComesFirst()
{
    ScriptedHttpServer a, b;
    QVERIFY(a.start());
    QVERIFY(b.start());
    m_courier->addUrl(a.url("/a"), 0);
    m_courier->addUrl(b.url("/b"), 1);
    // Equal records: the later entry comes first, and stays first while it
    // has requests in flight.
    ScriptedReply slow;
    // The delay keeps the first request unanswered while the second is sent, so the choice is made
    // with one in flight.
    slow.delayMs = 100;
    b.setReply(slow);
    m_courier->SendQuery(makeCommand(Command::Payment, "<one/>"));
    m_courier->SendQuery(makeCommand(Command::Payment, "<two/>"));
    tick();
    QVERIFY(waitForReplies(2));
    QCOMPARE(b.requestCount(), 2);
    QCOMPARE(a.requestCount(), 0);
    // Two successes can only belong to B's entry, as A received nothing.
    QCOMPARE(m_courier->urlList().first().okCount, 2);
}

void TestHttpCourier::failedUrlGivesWayToAnUntriedOne()
{
    ScriptedHttpServer a, b;
    QVERIFY(a.start());
    QVERIFY(b.start());
    m_courier->addUrl(a.url("/a"));
    m_courier->addUrl(b.url("/b"));
    // B's first reply is a network error while A has none yet: A comes first.
    b.kill();
    m_courier->SendQuery(makeCommand(Command::Payment, "<one/>"));
    tick();
    QVERIFY(waitForReplies(1));
    QCOMPARE(m_replies[0].status, quint16(0));
    m_courier->SendQuery(makeCommand(Command::Payment, "<two/>"));
    tick();
    QVERIFY(waitForReplies(2));
    QCOMPARE(m_replies[1].status, quint16(200));
    QCOMPARE(a.requests().value(0).body, QByteArray("<two/>"));
    // The list itself is expected to be reordered, with the address now preferred at its head.
    QCOMPARE(m_courier->urlList().first().url, a.url("/a"));
}

void TestHttpCourier::ownUrlLowersInFlightOfListedEntry()
{
    ScriptedHttpServer server;
    QVERIFY(server.start());
    m_courier->addUrl(server.url());
    m_courier->SendQuery(makeCommand(Command::Payment, "<own/>"), server.url());
    tick();
    QVERIFY(waitForReplies(1));
    // The reply is booked on the listed entry with the same address, though a request sent with
    // its own address had not raised the count there: 0 - 1 = -1. The success is counted all the
    // same.
    QCOMPARE(m_courier->urlList().first().inFlight, -1);
    QCOMPARE(m_courier->urlList().first().okCount, 1);
}

void TestHttpCourier::secretsAreMaskedInTheLog()
{
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply reply;
    reply.body = "<response><Password>replysecret</Password></response>";
    server.setReply(reply);
    m_courier->addUrl(server.url());
    // Covers elements in different letter case, one with an attribute, one nested and one empty,
    // plus a password inside CDATA in the parameters.
    m_courier->SendQuery(makeCommand(
        Command::EncashmentReport,
        "<r><password>s3cret</password><signature type=\"1\">c2lnbg==</signature>"
        "<Collector><Login>ivan</Login><Pwd>1234</Pwd></Collector><PASSWORD></PASSWORD></r>",
        "<c><request><![CDATA[<password>relayed</password>]]></request></c>"));
    tick();
    QVERIFY(waitForReplies(1));
    // The mask has eight stars whatever the length of the value. An empty element stays empty, and
    // the login stays readable.
    QVERIFY(logged("body=<r><password>********</password><signature type=\"1\">********</signature>"
                   "<Collector><Login>ivan</Login><Pwd>********</Pwd></Collector><PASSWORD></PASSWORD></r>",
                   CcSuccess));
    QVERIFY(logged("Reply:<response><Password>********</Password></response>", CcSuccess));
    // The parameters are 66 characters long; their text must not appear, masked or not.
    QVERIFY(logged("param=(66 characters)", CcDebug));
    // Goes through the lines of every type, so a value shown only at debug level fails too.
    for (const LogLine& l : m_log) {
        for (const char* secret : {"s3cret", "c2lnbg==", "1234", "replysecret", "relayed"})
            QVERIFY2(!l.text.contains(secret), qPrintable(l.text));
    }
    // The server still got the whole body and the handler the whole reply.
    QVERIFY(server.requests().first().body.contains("<password>s3cret</password>"));
    QVERIFY(m_replies.first().body.contains("replysecret"));
}

void TestHttpCourier::repliesAreLoggedAsABoundedHead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("logged");
    // The head kept in the log is 300 characters, here "<r>" and 297 of the x's. The full length,
    // 8388615, is given after it.
    const QByteArray big = "<r>" + QByteArray(8 * 1024 * 1024, 'x') + "</r>";
    QTest::newRow("eight megabytes") << big
                                     << "Reply:<r>" + QString(297, 'x') + QStringLiteral(" ... (%1 characters), status 200").arg(big.size());
    const char query[] = "<query db=\"base.dat\">SELECT basePassword FROM collectors</query>";
    // The query ends at character 167, well inside the head, so it has to be masked and is not
    // merely cut off. The 400 spaces bring the reply to 599 characters, so the head is cut as
    // well.
    const QByteArray ping = "<Response><PingResult><SessionId>5</SessionId></PingResult><Command Id=\"q1\" Type=\"Sql\">"
                            "<Value><![CDATA[" + QByteArray(query) + "]]></Value></Command>" + QByteArray(400, ' ')
                            + "</Response>";
    // The cut comes before the masking: 300 characters are taken first, then the 64 of the query
    // shrink to 8, so the logged head is shorter than 300.
    QTest::newRow("a command's parameters")
        << ping
        << "Reply:" + QString::fromLatin1(ping.left(300)).replace(QLatin1String(query), QLatin1String("********"))
               + QStringLiteral(" ... (%1 characters), status 200").arg(ping.size());
}

void TestHttpCourier::repliesAreLoggedAsABoundedHead()
{
    QFETCH(QByteArray, body);
    // This local hides the logged() method for the rest of the function.
    QFETCH(QString, logged);
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply reply;
    reply.body = body;
    server.setReply(reply);
    m_courier->addUrl(server.url());
    m_courier->SendQuery(makeCommand(Command::Ping, QStringLiteral("<ping/>")));
    tick();
    // Eight megabytes take longer than the default ten seconds may allow on a slow machine.
    QVERIFY(waitForReplies(1, 60000));
    QCOMPARE(m_replies.first().body.size(), body.size());
    QStringList replies;
    for (const LogLine& l : m_log) {
        QVERIFY2(l.text.size() < 1000, qPrintable(l.text.left(1000)));
        QVERIFY(!l.text.contains("basePassword"));
        if (l.text.startsWith("Reply:"))
            replies << l.text;
    }
    // Comparing whole lists also shows that the reply was logged exactly once.
    QCOMPARE(replies, QStringList{logged});
}

void TestHttpCourier::customQueryIsLoggedWithoutItsParameters()
{
    ScriptedHttpServer server;
    QVERIFY(server.start());
    const QString url = server.url("/relay?account=4711");
    const QString body = QStringLiteral("<q><ask>relayed-text</ask></q>");
    m_courier->SendQuery(makeCommand(Command::CustomQuery, body, "<c/>"), url, Post);
    tick();
    QVERIFY(waitForReplies(1));
    QCOMPARE(server.requests().first().body, body.toUtf8());
    // Leaves the scheme, host and port, which is as much of the address as the log may show for
    // this command type.
    const QString host = QUrl(url).adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
    // The body is 30 characters long, so the line ends in "body=(30 characters)".
    QVERIFY(logged(QStringLiteral("reqId=1 url=%1 body=(%2 characters)").arg(host).arg(body.size()), CcSuccess));
    for (const LogLine& l : m_log)
        QVERIFY2(!l.text.contains("relayed-text") && !l.text.contains("account=4711"), qPrintable(l.text));
}

void TestHttpCourier::plainHttpAddressIsWarned()
{
    // Adding an address sends nothing, so no server has to listen on this port.
    m_courier->addUrl("http://127.0.0.1:9/");
    QVERIFY(logged("add Url to list http://127.0.0.1:9/", CcDebug));
    QVERIFY(logged("Plain http address", CcWarning));
    // Drops the first warning, so the next check sees only what the https address caused.
    m_log.clear();
    m_courier->addUrl("https://127.0.0.1:9/");
    QVERIFY(!logged("Plain http address"));
    QCOMPARE(m_courier->urlList().size(), 2);
    QCOMPARE(m_courier->urlList().last().priority, 0);
}

void TestHttpCourier::slowReplyIsAbortedAsFailure()
{
    QCOMPARE(m_object->property("requestTimeout").toInt(), 60000);
    // Shortened from the 60 s checked above, so that the test need not wait that long.
    m_object->setProperty("requestTimeout", 200);
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply reply;
    reply.hang = true;
    server.setReply(reply);
    m_courier->addUrl(server.url());
    m_courier->SendQuery(makeCommand(Command::Payment, "<pay id=\"1\"/>"));
    tick();
    QTRY_COMPARE(server.requestCount(), 1);
    // 250 ms outlasts the 200 ms limit; the tick that follows gives the courier a pass in which to
    // act on it.
    QTest::qWait(250);
    tick();
    QVERIFY(waitForReplies(1));
    QCOMPARE(m_replies.first().status, quint16(0));
    QCOMPARE(m_transportErrors.size(), 1);
    QVERIFY(m_transportErrors.first().contains("no reply within"));
    // Never sent again by the transport itself.
    m_courier->deleteReply(m_replies.first().id);
    tick();
    QTest::qWait(100);
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(m_replies.size(), 1);
}

void TestHttpCourier::waitingRequestsStartTheirTimeOutOnTheirWay()
{
    QCOMPARE(m_object->property("maxPerServer").toInt(), 6);
    // Three batches of 150 ms end after about 450 ms. A limit of 400 ms counted from queueing
    // would fail the last batch, while one counted from sending leaves each request 250 ms to
    // spare.
    m_object->setProperty("requestTimeout", 400);
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply slow;
    slow.delayMs = 150;
    server.setReply(slow);
    m_courier->addUrl(server.url());
    // 18 requests, six at a time at 150 ms each: the last wait about 300 ms
    // in the queue and still get their replies within 400 ms of leaving.
    for (int i = 0; i < 18; ++i)
        m_courier->SendQuery(makeCommand(Command::Payment, QStringLiteral("<n>%1</n>").arg(i)));
    tick();
    // The first replies take 150 ms, so for that time the server must have seen six requests and
    // no more.
    QTRY_COMPARE(server.requestCount(), 6);
    QVERIFY(waitForReplies(18));
    for (const Reply& r : m_replies)
        QCOMPARE(r.status, quint16(200));
    QVERIFY(m_transportErrors.isEmpty());
    // Sent in the order they were queued, six at a time (the six of a batch
    // race each other to the server).
    for (int batch = 0; batch < 3; ++batch) {
        // Sets, because the order within a batch is open: the second batch must be requests 6 to
        // 11 in any order.
        QSet<QByteArray> expected, got;
        for (int i = batch * 6; i < batch * 6 + 6; ++i) {
            expected.insert(QStringLiteral("<n>%1</n>").arg(i).toUtf8());
            got.insert(server.requests().at(i).body);
        }
        QCOMPARE(got, expected);
    }
}

void TestHttpCourier::requestDeletedInsideThePass()
{
    // Each failure arrives inside the send pass and is deleted at once.
    connect(m_courier, &AbstractHttpCourier::queryReplyRecived, this,
            [this](Command, QString, qint32 id, quint16) { m_courier->deleteReply(id); });
    for (int i = 0; i < 50; ++i)
        m_courier->SendQuery(makeCommand(Command::LogoFile, QString()), QString(), Get);
    tick();
    QCOMPARE(m_replies.size(), 50);
    QCOMPARE(m_object->property("queuedCount").toInt(), 0);
    // The queue is empty, so a further pass must report nothing.
    tick();
    QCOMPARE(m_replies.size(), 50);
}

void TestHttpCourier::requestDeletedInFlightGetsNoReply()
{
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply reply;
    reply.delayMs = 200;
    server.setReply(reply);
    m_courier->addUrl(server.url());
    m_courier->SendQuery(makeCommand(Command::Payment, "<a/>"));
    m_courier->SendQuery(makeCommand(Command::Payment, "<b/>"));
    tick();
    QTRY_COMPARE(server.requestCount(), 2);
    // Both requests have reached the server but neither is answered, so this one is deleted on its
    // way.
    m_courier->deleteReply(1);
    QVERIFY(waitForReplies(1));
    // Longer than the 200 ms delay, so a late reply to the deleted request would have arrived by
    // now.
    QTest::qWait(300);
    QCOMPARE(m_replies.size(), 1);
    QCOMPARE(m_replies.first().id, 2);
    QVERIFY(!logged("foundInd==-1"));
}

// Half of the payments are queued before the server dies and half while it is down. Each must be
// reported exactly once, as success or failure, and none may be delivered twice.
void TestHttpCourier::serverKilledAndRestarted()
{
    ScriptedHttpServer server;
    QVERIFY(server.start());
    const quint16 port = server.port();
    ScriptedReply slow;
    // Keeps the first requests unanswered long enough for kill() to catch them in flight.
    slow.delayMs = 300;
    server.setReply(slow);
    m_courier->addUrl(server.url());

    QHash<qint32, int> repliesPerId;
    QSet<QString> answered;
    // Deletes each request as soon as it is reported, as a handler without retries would. The
    // lambda refers to locals of this function, so the replies have to be in before it returns.
    connect(m_courier, &AbstractHttpCourier::queryReplyRecived, this,
            [&](Command c, QString, qint32 id, quint16 status) {
                ++repliesPerId[id];
                if (status == 200)
                    answered.insert(c.body);
                m_courier->deleteReply(id);
            });
    const int total = 40;
    for (int i = 0; i < total / 2; ++i)
        m_courier->SendQuery(makeCommand(Command::Payment, QStringLiteral("<pay n=\"%1\"/>").arg(i)));
    tick();
    QTRY_VERIFY(server.requestCount() > 0);
    server.kill();
    for (int i = total / 2; i < total; ++i)
        m_courier->SendQuery(makeCommand(Command::Payment, QStringLiteral("<pay n=\"%1\"/>").arg(i)));
    tick();
    QTest::qWait(200);
    ScriptedHttpServer again;
    // Must be the same port, because the courier keeps the address of the first server.
    QVERIFY(again.start(port));
    tick();
    QVERIFY(waitForReplies(total, 15000));
    // Time for a surplus reply to turn up before the exact counts are compared.
    QTest::qWait(400);

    QCOMPARE(m_replies.size(), total);
    QCOMPARE(repliesPerId.size(), total);
    for (int n : repliesPerId)
        QCOMPARE(n, 1);
    QCOMPARE(m_object->property("queuedCount").toInt(), 0);
    // No body reached a server twice, and every answered one reached one.
    QHash<QByteArray, int> seen;
    // The first server keeps its recorded requests after kill(), so both lists can be joined and a
    // body seen by each of them counts as two.
    for (const ReceivedRequest& r : server.requests() + again.requests())
        ++seen[r.body];
    for (auto it = seen.begin(); it != seen.end(); ++it)
        QVERIFY2(it.value() == 1, it.key().constData());
    // Status 200 may only be reported for a body that a server has really read.
    for (const QString& body : answered)
        QVERIFY(seen.contains(body.toUtf8()));
}

void TestHttpCourier::postIsSentOnceWhenTheConnectionDrops_data()
{
    QTest::addColumn<bool>("reused");
    QTest::newRow("fresh connection") << false;
    // The second row matters because an HTTP client may resend on its own when a connection it
    // reused breaks, and a payment must not be doubled that way.
    QTest::newRow("kept-alive connection") << true;
}

// The server reads the whole POST and resets the connection: one failure,
// answered once, and the body reached the server once; only the handler's
// own retry may send it again.
void TestHttpCourier::postIsSentOnceWhenTheConnectionDrops()
{
    QFETCH(bool, reused);
    ScriptedHttpServer server;
    QVERIFY(server.start());
    server.setResponder([](const ReceivedRequest& r) {
        ScriptedReply reply;
        // Only the second payment is cut off; the first gets a normal answer that leaves its
        // connection open for reuse.
        reply.reset = r.body == "<pay id=\"2\"/>";
        return reply;
    });
    m_courier->addUrl(server.url());
    if (reused) {
        m_courier->SendQuery(makeCommand(Command::Payment, "<pay id=\"1\"/>"));
        tick();
        QVERIFY(waitForReplies(1));
        QCOMPARE(m_replies.last().status, quint16(200));
        m_courier->deleteReply(m_replies.last().id);
    }
    // 1 with the kept-alive connection and 0 with a fresh one, so the checks below fit both rows.
    const int before = m_replies.size();
    m_courier->SendQuery(makeCommand(Command::Payment, "<pay id=\"2\"/>"));
    tick();
    QVERIFY(waitForReplies(before + 1));
    // Five more passes over half a second give the courier the chance to send again if it were
    // going to.
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(100);
        tick();
    }
    QCOMPARE(m_replies.size(), before + 1);
    QCOMPARE(m_replies.last().status, quint16(0));
    QCOMPARE(m_transportErrors.size(), 1);
    int arrived = 0;
    for (const ReceivedRequest& r : server.requests())
        arrived += r.body == "<pay id=\"2\"/>" ? 1 : 0;
    QCOMPARE(arrived, 1);
    // Still queued for the handler to decide; deleted, nothing more goes out.
    QCOMPARE(m_object->property("queuedCount").toInt(), 1);
    m_courier->deleteReply(m_replies.last().id);
    tick();
    QTest::qWait(100);
    QCOMPARE(server.requestCount(), reused ? 2 : 1);
}

void TestHttpCourier::rebuildAbortsOldRepliesBeforeResending()
{
    ScriptedHttpServer server;
    QVERIFY(server.start());
    ScriptedReply hang;
    hang.hang = true;
    server.setReply(hang);
    // The thousands of requests are only counted, since their contents are not checked.
    server.setRecording(false);
    // As many on their way as the old transport had: all of them.
    m_object->setProperty("maxPerServer", 20000);
    // Just one above the limit of 10000 that brings on the rebuild.
    const int total = 10001;
    for (int i = 0; i < total; ++i)
        m_courier->SendQuery(makeCommand(Command::LogoFile, QString()), server.url("/stuck"), Get);
    tick();
    // Waits for some, not for all: Qt opens a few connections per host at a time and the hanging
    // requests hold them.
    QTRY_VERIFY(server.totalRequests() > 0);
    const qint64 before = server.totalRequests();
    // Cleared so that the rebuild message below can only come from the second tick.
    m_log.clear();
    // No reply since the last tick and more than 10000 outstanding: made anew.
    tick();
    QVERIFY(logged("* Initializing QHttp     *", CcWarning));
    // The old requests are aborted, but their handlers must not be told of failures, as the same
    // commands are sent again.
    QVERIFY(m_replies.isEmpty());
    QVERIFY(!logged("foundInd==-1"));
    // Sent again with new ids; now the server answers each once.
    ScriptedReply ok;
    // This takes effect in time because tick() returned without running the event loop, so the
    // server has not yet read a resent request.
    server.setReply(ok);
    QTRY_VERIFY(server.totalRequests() > before);
    QVERIFY(waitForReplies(total, 60000));
    QCOMPARE(m_replies.size(), total);
    QSet<qint32> ids;
    for (const Reply& r : m_replies) {
        QCOMPARE(r.status, quint16(200));
        ids.insert(r.id);
    }
    QCOMPARE(ids.size(), total);
    // The first round used ids 1 to 10001, so the smallest id answered must be 10002 or higher.
    QVERIFY(*std::min_element(ids.begin(), ids.end()) > total);
}

void TestHttpCourier::tlsVerifiesAgainstTheCaFile()
{
    ScriptedHttpServer server;
    QVERIFY(server.startTls(m_cert, m_key));
    m_courier->addUrl(server.url("/secure"));

    // The system store does not know the test CA.
    m_courier->SendQuery(makeCommand(Command::Payment, "<untrusted/>"));
    tick();
    QVERIFY(waitForReplies(1));
    QCOMPARE(m_replies.first().status, quint16(0));
    QVERIFY(logged("SSL error", CcDebug));
    // The handshake failed before any HTTP was sent, so the payment never reached the server.
    QCOMPARE(server.requestCount(), 0);

    // A file that cannot be read must be reported by the return value; the valid one is then
    // accepted by the same courier.
    QVERIFY(!m_courier->setCaCertificatesFile(m_dir.filePath("missing.pem")));
    QVERIFY(m_courier->setCaCertificatesFile(m_ca));
    m_courier->SendQuery(makeCommand(Command::Payment, "<trusted/>"));
    tick();
    QVERIFY(waitForReplies(2));
    QCOMPARE(m_replies[1].status, quint16(200));
    QCOMPARE(server.requests().value(0).body, QByteArray("<trusted/>"));
}

void TestHttpCourier::proxyCarriesRequests_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("http") << false;
    QTest::newRow("https through CONNECT") << true;
}

void TestHttpCourier::proxyCarriesRequests()
{
    QFETCH(bool, tls);
    ScriptedHttpServer server;
    QVERIFY(tls ? server.startTls(m_cert, m_key) : server.start());
    TestHttpProxy proxy;
    QVERIFY(proxy.start());
    // Must match what setProxy() is given below, or the proxy keeps answering 407 and forwards
    // nothing.
    proxy.setCredentials("kiosk", "proxypass");
    // Needed for the https row and without effect on the http one.
    QVERIFY(m_courier->setCaCertificatesFile(m_ca));
    m_courier->setProxy("127.0.0.1", proxy.port(), "kiosk", "proxypass");
    QVERIFY(logged(QStringLiteral("IP 127.0.0.1 port %1").arg(proxy.port()), CcDebug));
    // Qt sends no request for a loopback name through a proxy: the server
    // goes by a name that only the test proxy knows (it connects to 127.0.0.1).
    m_courier->addUrl(server.url("/via").replace("127.0.0.1", "gateway.test"));
    m_courier->SendQuery(makeCommand(Command::Ping, "<ping/>"));
    tick();
    QVERIFY(waitForReplies(1));
    QCOMPARE(m_replies.first().status, quint16(200));
    QCOMPARE(server.requests().value(0).body, QByteArray("<ping/>"));
    // Refusals for missing credentials are counted apart in refused(), so a first try answered
    // with 407 does not disturb this number.
    QCOMPARE(proxy.forwarded(), 1);
}

// Runs on a core application, so no display is needed. The moc include must follow because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestHttpCourier)
#include "tst_httpcourier.moc"
