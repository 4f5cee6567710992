// procwarden's internet link: the connection watcher's checks and reset
// schedule, the operator file, the network probes, the pppd dial-up and the
// internet watcher's choice of connection.
#include "abstractconnection.h"
#include "connectionwatcher.h"
#include "internetwatcher.h"
#include "mobileoperatorxmlreader.h"
#include "pppconnection.h"
#include "pppconnectionmanager.h"

#include <simulators/atmodemsimulator.h>
#include <support/sqlitecli.h>
#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbutil.h>
#include <devices/abstractmodemdevice.h>
#include <moduleloader/moduleloader.h>
#include <platform/netprobe.h>
#include <platform/registryutl.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPluginLoader>
#include <QSettings>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QtTest>

#include <arpa/inet.h>
#include <memory>

namespace {

// A dial-up link whose answers the test sets.
class FakeConnection : public AbstractConnection
{
public:
    // Every field but the name is empty: the watcher gets a link with no phone, login, init string
    // or device, and its answers come from the members below.
    FakeConnection() : AbstractConnection(ConnectionInfo{QStringLiteral("fake"), {}, {}, {}, {}, {}}) {}
    // What isConnected() reports. The checks also write it directly, which mimics a line that
    // drops, or comes back, without close() or open() having been called.
    bool up = false;
    bool dialWorks = false;
    bool dialNeedsReset = false;
    qint64 sent = 0;
    qint64 received = 0;
    int dials = 0;
    int closes = 0;

    // Both results are written on every call, so a failed dial also takes down a link that was up.
    // A false return with needReset true stands for a fault that calls for a modem reset; with
    // needReset false the dial has merely failed.
    bool open(bool& needReset) override
    {
        ++dials;
        needReset = dialNeedsReset;
        up = dialWorks;
        return up;
    }
    bool close() override
    {
        // Counts calls, not drops: closing a link that is already down adds one too.
        // gatewayOutageWithTheLinkUp() uses the count to see how many resets really hung up.
        ++closes;
        up = false;
        return true;
    }
    bool isConnected() override { return up; }
    // Passes on whatever the check has set. Neither open() nor close() zeroes the counters, so a
    // check that needs a new dial to start from low figures sets them itself.
    bool statistics(qint64& s, qint64& r) override
    {
        s = sent;
        r = received;
        return true;
    }
};

// The watcher with a clock and a ping the test sets.
class TestWatcher : public ConnectionWatcher
{
public:
    using ConnectionWatcher::ConnectionWatcher;
    // Time stands still until a check moves this value, so pauses of many minutes cost nothing and
    // a limit can be tried a second before and a second after it.
    QDateTime clock = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    bool pingAnswers = false;
    QStringList pinged;
    QStringList lines;

protected:
    QDateTime now() const override { return clock; }
    // Records the host as the watcher passes it, which is how check() sees that a full URL was cut
    // down to its host. The error is written on failure alone; its text comes back in the log
    // after "Error ping: ".
    bool probe(const QString& host, QString& error) override
    {
        pinged << host;
        if (!pingAnswers)
            error = QStringLiteral("WinApi Error[func: 'IcmpSendEcho', error: '110']");
        return pingAnswers;
    }
};

// Hands out fake connections by name.
class FakeManager : public AbstractConnectionManager
{
public:
    using AbstractConnectionManager::AbstractConnectionManager;
    // A null result means this manager cannot supply a newly written dial-up entry; the connection
    // has to come through loadConnection().
    AbstractConnection* createConnection(const ConnectionInfo&, QObject*) override { return nullptr; }
    // Any name yields a link that is already up, so the first check has nothing to dial. The
    // object belongs to the given parent.
    AbstractConnection* loadConnection(const QString&, QObject* parent) override
    {
        auto* c = new FakeConnection;
        c->setParent(parent);
        c->up = true;
        return c;
    }
    QList<AbstractConnection*> activeConnections(QObject*) override { return {}; }
};

class FakeManagerWatcher : public InternetWatcher
{
public:
    using InternetWatcher::InternetWatcher;

protected:
    // Puts the fake manager in place of the real one, owned by the watcher. Being virtual, it is
    // not reached by a call from the base class constructor, so it takes effect once construction
    // is over.
    AbstractConnectionManager* makeManager() override { return new FakeManager(this); }
};

} // namespace

class TstConnectivity : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void check_data();
    void check();
    void resetSchedule();
    void gatewayOutageWithTheLinkUp();
    void trafficSinceTheLastCheck();

    void operators_data();
    void operators();
    void probes_data();
    void probes();

    void entryFiles();
    void entryPort_data();
    void entryPort();
    void refusedEntries_data();
    void refusedEntries();
    void dialUp_data();
    void dialUp();
    void dialUpSaysWhatIsMissing();
    void closingActiveConnections();

    void internetWatcherInit_data();
    void internetWatcherInit();
    void checksFollowEachOther();

private:
    // Goes to info.dat through the sqlite command line instead of the plugin's own connection, so
    // a figure read here has really reached the file. The printed result is returned, such as
    // 100/1000 for a joined SELECT.
    QString info(const QString& sql) { return sqliteCli(ApplicationPaths::getInstance()->dbPath() + "info.dat", sql); }
    void setGate(int ready);

    // Declared before tools on purpose: tools is built on *root, and members are destroyed in
    // reverse order, so the root outlives it.
    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<SystemToolStandIns> tools;
    // The root object of the storage plugin, set once in initTestCase() and handed to the
    // watchers. Nothing here deletes it.
    QObject* db = nullptr;
};

void TstConnectivity::initTestCase()
{
    // CcMsgType is an argument of the writeToLog signals; Qt can queue a signal only if its
    // argument types are known to the meta-type system.
    qRegisterMetaType<CcMsgType>("CcMsgType");
    // The order matters: the root comes first, the databases are then created under the
    // application's database path, and only after that does the plugin connect to that same
    // directory.
    root.reset(new TempAppRoot);
    QVERIFY(createCurrentDatabases(ApplicationPaths::getInstance()->dbPath()));
    db = ModuleLoader::instance()->rootObject(ModuleLoader::instance()->loadPluginFile("plugins/sqlstore.plugin.dll"));
    // Checked before the cast below, because a null object would give a null interface and the
    // connectDb() call would crash instead of failing.
    QVERIFY(db);
    QCOMPARE(qobject_cast<AbstractDbUtil*>(db)->connectDb(ApplicationPaths::getInstance()->dbPath()), 1);
    tools.reset(new SystemToolStandIns(*root));
    tools->putFirstOnPath();
}

void TstConnectivity::init()
{
    // Empties both tables before every row. Without a gate row the watcher takes the gate as
    // ready, and the traffic totals start from nothing, so later comparisons can use exact
    // figures.
    info("DELETE FROM hwstatus; DELETE FROM trafficCounter;");
}

void TstConnectivity::setGate(int ready)
{
    // Clears the whole table first, so exactly one row is left however often this is called:
    // setGate(0) leaves the gate as not ready, setGate(1) as ready.
    info(QStringLiteral("DELETE FROM hwstatus; INSERT INTO hwstatus (hwid, error, ready, description, version, "
                        "state_update) VALUES ('gate', '', %1, '', '', DATETIME());")
             .arg(ready));
}

void TstConnectivity::check_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("pingOk");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("dialWorks");
    QTest::addColumn<bool>("dialNeedsReset");
    QTest::addColumn<int>("gate");        // -1: no row
    QTest::addColumn<int>("dials");
    QTest::addColumn<int>("resets");      // resetCount after the check
    QTest::addColumn<bool>("state");
    QTest::addColumn<QStringList>("lines");

    const QString url = "http://mon.example.test/ping";
    // An answered ping settles the matter: no dial, no reset, state up. The two log lines are what
    // stands between the start and stop lines.
    QTest::newRow("up, gate ready") << url << true << true << false << false << 1 << 0 << 0 << true
                                    << QStringList{"Ping[url: " + url + "]...", "Success ping"};
    // The same outcome with the link down: if the host answers, the internet is reachable some
    // other way and dialling would be pointless.
    QTest::newRow("ping works, link down: no dial") << url << true << false << false << false << 1 << 0 << 0 << true
                                                    << QStringList{"Ping[url: " + url + "]...", "Success ping"};
    // Without a URL no ping line appears and the link itself decides the state, so it stays up.
    // The gate alone causes the reset. The log shows factor 0 while resetCount() is 1 afterwards,
    // because the line carries the count from before this reset.
    QTest::newRow("no url, up, gate down: reset, state up")
        << "" << false << true << false << false << 0 << 0 << 1 << true
        << QStringList{"Gate is not ready", "Need reset modem connection[timeFactor: '0']", "Watchdog not found"};
    // Ping fails, the link is down, so one dial is made and the host is pinged a second time. That
    // ping fails as well, yet the state is up and no reset follows: after a successful dial the
    // link counts, not the ping.
    QTest::newRow("down, dial works") << url << false << false << true << false << 1 << 1 << 0 << true
                                      << QStringList{"Ping[url: " + url + "]...",
                                                     "Error ping: WinApi Error[func: 'IcmpSendEcho', error: '110']",
                                                     "Ping[url: " + url + "]...",
                                                     "Error ping: WinApi Error[func: 'IcmpSendEcho', error: '110']"};
    // The gate is ready here, so the reset can come only from the dial's needReset. A failed dial
    // gets no second ping, hence a single pair of ping lines.
    QTest::newRow("port or device fault, gate ready: reset")
        << url << false << false << false << true << 1 << 1 << 1 << false
        << QStringList{"Ping[url: " + url + "]...", "Error ping: WinApi Error[func: 'IcmpSendEcho', error: '110']",
                       "Need reset modem connection[timeFactor: '0']", "Watchdog not found"};
    QTest::newRow("no gate row counts as ready") << "" << false << true << false << false << -1 << 0 << 0 << true
                                                 << QStringList();
}

void TstConnectivity::check()
{
    QFETCH(QString, url);
    QFETCH(bool, pingOk);
    QFETCH(bool, connected);
    QFETCH(bool, dialWorks);
    QFETCH(bool, dialNeedsReset);
    QFETCH(int, gate);
    QFETCH(int, dials);
    QFETCH(int, resets);
    QFETCH(bool, state);
    QFETCH(QStringList, lines);
    // With -1 nothing is written and the table stays as init() left it, empty.
    if (gate >= 0)
        setGate(gate);
    FakeConnection link;
    link.up = connected;
    link.dialWorks = dialWorks;
    link.dialNeedsReset = dialNeedsReset;
    // The watcher works on a pointer to link, so link is declared first and outlives it.
    TestWatcher w(&link);
    w.setDatabase(db);
    w.setPingUrl(url);
    w.pingAnswers = pingOk;
    QStringList log;
    // writeToLog is overloaded; QOverload picks the form that carries text and message type. A
    // plain member pointer would be ambiguous and would not compile.
    connect(&w, QOverload<QString, CcMsgType>::of(&ConnectionWatcher::writeToLog), this,
            [&log](QString t, CcMsgType) { log << t; });
    QSignalSpy states(&w, &ConnectionWatcher::stateChanged);
    w.check();
    QCOMPARE(link.dials, dials);
    QCOMPARE(w.resetCount(), resets);
    // The first check reports its state whichever it is: the row that ends with the link down also
    // expects exactly one signal.
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.at(0).at(0).toBool(), state);
    QCOMPARE(log.first(), QStringLiteral("***Start watch gprs connection***"));
    QCOMPARE(log.last(), QStringLiteral("***Stop watch gprs connection***"));
    // Drops the first and last entry, the start and stop lines compared above. With nothing in
    // between, mid(1, 0) gives the empty list of the last row.
    QCOMPARE(log.mid(1, log.size() - 2), lines);
    // value(0) yields an empty string if no ping was made, so the comparison fails cleanly where
    // at(0) would assert.
    if (!url.isEmpty())
        QCOMPARE(w.pinged.value(0), QStringLiteral("mon.example.test"));
    // The same state again is not reported; a change is.
    if (resets == 0 && dials == 0) {
        // Reached by the three rows that neither dial nor reset. Nothing has changed since the
        // first check, so the signal count stays at one.
        w.check();
        QCOMPARE(states.size(), 1);
        // Now the ping and the link both fail, and dialWorks is false in these rows, so the dial
        // cannot save the state and the change to down is reported.
        link.up = false;
        w.pingAnswers = false;
        w.check();
        QCOMPARE(states.size(), 2);
        QCOMPARE(states.at(1).at(0).toBool(), false);
    }
}

// The link stays bad: resets at once, then after 120, 240, 360 and 480 s;
// from then on a reboot is asked for at every check. A ping starts over.
void TstConnectivity::resetSchedule()
{
    // A ready gate leaves the failing dial as the sole cause of the resets counted below.
    setGate(1);
    FakeConnection link;
    link.dialNeedsReset = true;
    TestWatcher w(&link);
    w.setDatabase(db);
    w.setPingUrl("http://mon.example.test/");
    QSignalSpy reboots(&w, &ConnectionWatcher::needReboot);
    const QDateTime start = w.clock;
    struct Step {
        int atSecs;
        int resets;
        int reboots;
    };
    // Times are seconds from the start, and each pause is 120 s times the resets so far, counted
    // from the last one. Reset 1 falls at 0, so 60 is too early and 121 gives reset 2. The next
    // needs 240 s: 360 is too early, 362 gives reset 3. Then 360 s lead to 723 for reset 4, and
    // 480 s to 1204 for reset 5, with 1202 still too early. At 1205 and 6204 the count stays at
    // five and each check asks for a reboot.
    for (const Step& s : {Step{0, 1, 0}, Step{60, 1, 0}, Step{121, 2, 0}, Step{121 + 239, 2, 0},
                          Step{121 + 241, 3, 0}, Step{362 + 361, 4, 0}, Step{723 + 479, 4, 0},
                          Step{723 + 481, 5, 0}, Step{1204 + 1, 5, 1}, Step{1204 + 5000, 5, 2}}) {
        // Set from the fixed start and not by adding to the current clock, so the numbers in the
        // table are absolute.
        w.clock = start.addSecs(s.atSecs);
        w.check();
        QCOMPARE(w.resetCount(), s.resets);
        QCOMPARE(reboots.size(), s.reboots);
    }
    // One answered ping takes the count back to 0. The failure a second later therefore meets no
    // pause and resets at once, which makes the count 1, and no further reboot is asked for.
    w.pingAnswers = true;
    w.check();
    QCOMPARE(w.resetCount(), 0);
    w.pingAnswers = false;
    w.clock = w.clock.addSecs(1);
    w.check();
    QCOMPARE(w.resetCount(), 1);
    QCOMPARE(reboots.size(), 2);

    // The clock set back years after a reset: the pause runs from the new
    // time, not from the later one.
    QStringList log;
    // Connected this late so that the log holds only what happens after the clock is set back.
    connect(&w, QOverload<QString, CcMsgType>::of(&ConnectionWatcher::writeToLog), this,
            [&log](QString t, CcMsgType) { log << t; });
    // The last reset now lies about twenty years ahead. Measured from there the pause would not
    // end for twenty years; instead this check resets at once, raises the count to 2 and notes the
    // clock change in the log.
    w.clock = w.clock.addYears(-20);
    w.check();
    QCOMPARE(w.resetCount(), 2);
    QCOMPARE(log.filter(QStringLiteral("clock set back: the modem was last reset at ")).size(), 1);
    // With two resets made the pause is 240 s from the new time, so 60 s is too early.
    w.clock = w.clock.addSecs(60);
    w.check();
    QCOMPARE(w.resetCount(), 2);
    // 60 + 181 = 241 s after the reset, just past the pause, so the third one comes. The note
    // about the clock is not repeated.
    w.clock = w.clock.addSecs(181);
    w.check();
    QCOMPARE(w.resetCount(), 3);
    QCOMPARE(log.filter(QStringLiteral("clock set back: ")).size(), 1);
    QCOMPARE(reboots.size(), 2);
}

// With the link up and no ping host, a gateway outage keeps asking for
// resets but never reboots.
void TstConnectivity::gatewayOutageWithTheLinkUp()
{
    setGate(0);
    FakeConnection link;
    link.up = true;
    TestWatcher w(&link);
    w.setDatabase(db);
    QSignalSpy reboots(&w, &ConnectionWatcher::needReboot);
    QStringList log;
    connect(&w, QOverload<QString, CcMsgType>::of(&ConnectionWatcher::writeToLog), this,
            [&log](QString t, CcMsgType) { log << t; });
    // An hour per round is longer than the longest pause of 480 s, so the schedule never holds a
    // reset back: rounds one to five reset, and rounds six to eight are past the last reset, where
    // the reboot would be due.
    for (int i = 0; i < 8; ++i) {
        // A reset closes the fake link, so it is raised again before each check; otherwise the
        // watcher would find it down and dial.
        link.up = true;
        w.clock = w.clock.addSecs(3600);
        w.check();
    }
    QCOMPARE(w.resetCount(), 5);
    QCOMPARE(reboots.size(), 0);
    // One close per reset. The last three rounds leave the working link alone.
    QCOMPARE(link.closes, 5);
    QVERIFY(log.contains("No reboot: the connection is up"));
    // With a ping host that does not answer, the reboot comes.
    w.setPingUrl("http://mon.example.test/");
    // Neither the clock nor the gate has changed since the eighth round. The unanswered ping is
    // the one difference, and it is enough to turn the refused reboot into a request.
    w.check();
    QCOMPARE(reboots.size(), 1);
}

void TstConnectivity::trafficSinceTheLastCheck()
{
    // Keeps the gate from causing a reset, which would close the link between the readings.
    setGate(1);
    FakeConnection link;
    link.up = true;
    TestWatcher w(&link);
    w.setDatabase(db);
    // Reads the stored total as sent/received, so both figures are compared in one go.
    const auto total = [this] { return info("SELECT send||'/'||receive FROM trafficCounter WHERE program='System';"); };
    // The link reports running totals, the table must grow by the difference. The first check adds
    // 100/1000 in full, the second adds 150/500 to reach 250/1500, and the third finds no change
    // and adds nothing.
    link.sent = 100;
    link.received = 1000;
    w.check();
    QCOMPARE(total(), QStringLiteral("100/1000"));
    link.sent = 250;
    link.received = 1500;
    w.check();
    QCOMPARE(total(), QStringLiteral("250/1500"));
    w.check();
    QCOMPARE(total(), QStringLiteral("250/1500"));
    // A new dial counts from zero again.
    link.up = false;
    // The dial has to succeed for a new count to begin. The fake still shows 250/1500 during this
    // check, so the final total also proves that those figures are not added twice.
    link.dialWorks = true;
    w.pingAnswers = true;
    // With no URL there is no ping, and the link being down leads to a dial. An answered ping
    // would have made the dial unnecessary.
    w.setPingUrl(QString());
    w.check();
    // Both figures are below the last ones seen, so a plain difference would be negative. They
    // count in full instead: 250 + 40 = 290 and 1500 + 60 = 1560.
    link.sent = 40;
    link.received = 60;
    w.check();
    QCOMPARE(total(), QStringLiteral("290/1560"));
}

void TstConnectivity::operators_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");     // "#n" by id, else by name
    QTest::addColumn<QString>("found");   // id|name|apn|phone|user|password, empty: none

    // Each entry holds a special case. The first has two phone elements, of which the later one
    // wins, and a balance element that must not disturb the rest. The second repeats the first
    // name in another case. The third has no id, read as 0, and an apn with a nested element,
    // whose text is joined to xyz. The fourth has no name.
    const QByteArray airtime =
        "<operators>"
        "<operator id=\"25002\" name=\"MegaFon\"><apn>AT+CGDCONT=1,\"IP\",\"internet\"</apn><phone>*99#</phone>"
        "<user>gdata</user><password>gdata</password><balance>*100#</balance><phone>*99***1#</phone></operator>"
        "<operator id=\"25001\" name=\"megafon\"><apn>second</apn></operator>"
        "<operator name=\"NoId\"><apn>x<b>y</b>z</apn></operator>"
        "<operator id=\"7\"><apn>nameless</apn></operator>"
        "<operator id=\"8\" name=\"Билайн\"><apn>beeline</apn></operator>"
        "</operators>";
    QTest::newRow("by id") << airtime << "#25002" << "25002|MegaFon|AT+CGDCONT=1,\"IP\",\"internet\"|*99***1#|gdata|gdata";
    QTest::newRow("by name, first of two") << airtime << "MEGAFON"
                                           << "25002|MegaFon|AT+CGDCONT=1,\"IP\",\"internet\"|*99***1#|gdata|gdata";
    QTest::newRow("no id: by name") << airtime << "noid" << "0|NoId|xyz|||";
    QTest::newRow("no id: by id 0") << airtime << "#0" << "0|NoId|xyz|||";
    QTest::newRow("no name") << airtime << "#7" << "7||nameless|||";
    // Name matching has to ignore case beyond ASCII as well: a key in Cyrillic capitals finds the
    // mixed-case name.
    QTest::newRow("unicode name") << airtime << QString::fromUtf8("БИЛАЙН") << QString::fromUtf8("8|Билайн|beeline|||");
    QTest::newRow("unknown") << airtime << "Tele2" << "";
    // The entry itself would match id 1; the wrong root element alone makes the lookup return
    // nothing.
    QTest::newRow("other root") << QByteArray("<list><operator id=\"1\" name=\"A\"/></list>") << "#1" << "";
    QTest::newRow("not xml") << QByteArray("<operators><operator") << "#1" << "";
}

void TstConnectivity::operators()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, found);
    const QString path = root->filePath("airtime-test.xml");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(file);
    // Closing flushes the text to disk before the reader opens the same path.
    f.close();
    MobileOperatorXmlReader reader(path);
    // A key such as #25002 loses its first character and is looked up as the number 25002;
    // anything else goes to the name lookup unchanged.
    const QSharedPointer<MobileOperator> op = key.startsWith('#') ? reader.findById(key.mid(1).toInt())
                                                                  : reader.findByName(key);
    // An operator that was found gives at least five bars, even with all its fields empty, so the
    // empty string can only mean that there was none.
    const QString got = op ? QStringList{QString::number(op->id), op->name, op->apn, op->phone, op->user,
                                         op->password}.join('|')
                           : QString();
    QCOMPARE(got, found);
    QVERIFY(!MobileOperatorXmlReader(root->filePath("missing.xml")).findById(1));
}

void TstConnectivity::probes_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<quint32>("address");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("error");
    // The address is expected in network byte order, hence htonl(). Failed lookups are expected to
    // give 0.
    QTest::newRow("loopback") << "127.0.0.1" << quint32(htonl(0x7f000001)) << true << QString();
    QTest::newRow("localhost") << "localhost" << quint32(htonl(0x7f000001)) << true << QString();
    QTest::newRow("IPv6 only") << "::1" << quint32(0) << false << "Remotehost is an IPv6 address";
    // The .invalid domain is reserved and is not meant to resolve on any network.
    QTest::newRow("unknown name") << "no-such-host.invalid" << quint32(0) << false << "Host not found";
    QTest::newRow("unanswered") << "192.0.2.1" << quint32(htonl(0xc0000201)) << false
                                << "WinApi Error[func: 'IcmpSendEcho', error: '110']";
}

void TstConnectivity::probes()
{
    QFETCH(QString, host);
    QFETCH(quint32, address);
    QFETCH(bool, answers);
    QFETCH(QString, error);
    // Starts with text no probe produces. If a call leaves it untouched, the comparison at the end
    // shows it.
    QString reason = QStringLiteral("stale");
    const quint32 resolved = NetProbe::resolveHost(host, reason);
    QCOMPARE(resolved, address);
    reason = QStringLiteral("stale");
    const bool answered = NetProbe::icmpPing(host, reason);
    // Some networks reply for this range or refuse to send at all. That says nothing about the
    // probe, so this one row is skipped; the resolved address has been compared by then.
    if (QTest::currentDataTag() == QByteArray("unanswered") && (answered || reason.startsWith("Ping failed")))
        QSKIP("this network answers for the documentation range");
    QCOMPARE(answered, answers);
    if (answers)
        QVERIFY(reason.isNull());
    else
        QCOMPARE(reason, error);
}

void TstConnectivity::entryFiles()
{
    PppConnectionManager manager;
    QStringList log;
    connect(&manager, QOverload<QString, CcMsgType>::of(&AbstractConnectionManager::writeToLog), this,
            [&log](QString t, CcMsgType) { log << t; });
    // The fields are name, phone, user, password, init string and device. The password holds a
    // double quote, and so does the init string, because the two files treat that character
    // differently.
    ConnectionInfo i{"Tarvik GPRS", "*99#", "gdata", "s3cr\"et", "AT+CGDCONT=1,\"IP\",\"internet\"", "/dev/null"};
    std::unique_ptr<AbstractConnection> c(manager.createConnection(i, nullptr));
    QVERIFY(c);
    QCOMPARE(c->name(), QStringLiteral("Tarvik GPRS"));
    const QString options = PppConnectionManager::optionsFile("Tarvik GPRS");
    const QString chat = PppConnectionManager::chatFile("Tarvik GPRS");
    QFile o(options);
    QVERIFY(o.open(QIODevice::ReadOnly));
    const QByteArray text = o.readAll();
    // The port has to be the first line. The quote in the password is escaped with a backslash,
    // and the chat command sits in double quotes with the script's path in single quotes inside
    // them.
    QCOMPARE(text, QByteArray("/dev/null\nnoauth\ndefaultroute\nusepeerdns\nnoipdefault\nuser \"gdata\"\n"
                              "password \"s3cr\\\"et\"\nconnect \"chat -v -f '") + chat.toUtf8() + "'\"\n");
    QFile ch(chat);
    QVERIFY(ch.open(QIODevice::ReadOnly));
    // Chat reads pairs of what to wait for and what to send: nothing then AT, OK then the init
    // string, OK then the dial command. The init string is in single quotes because it contains
    // double quotes itself, which is also why refusedEntries() expects one with a single quote to
    // be turned down.
    QCOMPARE(ch.readAll(), QByteArray("ABORT \"NO CARRIER\"\nABORT \"NO DIALTONE\"\nABORT \"ERROR\"\nABORT \"BUSY\"\n"
                                      "TIMEOUT 30\n\"\" \"AT\"\nOK 'AT+CGDCONT=1,\"IP\",\"internet\"'\n"
                                      "OK \"ATD*99#\"\nCONNECT \"\"\n"));
    // The options file holds the password in plain text, so both files must be readable and
    // writable by the owner alone. The mask keeps Qt's owner, group and other bits and leaves out
    // 0x0700, the bits for the current user, which Qt reports in addition.
    for (const QString& f : {options, chat})
        QCOMPARE(QFile::permissions(f) & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(RegistryUtl::value(QLatin1String(PppConnectionManager::ModemClassKey), "UserInit").toString(),
             QStringLiteral("AT+CGDCONT=1,\"IP\",\"internet\""));
    QCOMPARE(log.first(), QStringLiteral("Creating connection[name: '[name: 'Tarvik GPRS', phone: '*99#', login: "
                                         "'gdata', pass: '******', init: 'AT+CGDCONT=1,\"IP\",\"internet\"', device: "
                                         "'/dev/null']']..."));
    QVERIFY(log.contains("Success creating connection"));
    // Looks for the part before the quote, so the password is caught whether or not the quote was
    // escaped on the way to the log.
    QVERIFY(!log.join('\n').contains("s3cr"));
    // A never-dialled connection closes as success.
    QVERIFY(c->close());
    QVERIFY(!c->isConnected());
    // An existing peers entry is loaded by name; a missing one is not.
    QDir().mkpath(root->filePath("peers"));
    // Points the manager at a peers directory of our own. An empty file there is enough for the
    // entry to exist.
    qputenv("TARVIK_PPP_PEERS", root->filePath("peers").toLocal8Bit());
    QFile peer(root->filePath("peers/office"));
    QVERIFY(peer.open(QIODevice::WriteOnly));
    peer.close();
    std::unique_ptr<AbstractConnection> loaded(manager.loadConnection("office", nullptr));
    QVERIFY(loaded);
    QVERIFY(!manager.loadConnection("missing", nullptr));
    QVERIFY(!manager.loadConnection("../office", nullptr));
    qunsetenv("TARVIK_PPP_PEERS");
}

void TstConnectivity::entryPort_data()
{
    QTest::addColumn<QString>("modemPort");
    QTest::addColumn<QString>("ports");   // the serial ports the system lists
    QTest::addColumn<QString>("written"); // the options file's port line, empty for none
    QTest::addColumn<QString>("note");    // what the log says of it, empty for nothing
    // The configured port is taken as it stands when it exists, though the system's list names
    // another.
    QTest::newRow("the port set") << "/dev/null" << "/dev/zero" << "/dev/null" << "";
    // A bare name is matched against the list and written with its /dev/ path. The match is second
    // in the list, so taking the first port would show up here.
    QTest::newRow("the port set, listed by its name") << "ttyTARVIK0" << "ttyTARVIK9,ttyTARVIK0"
                                                      << "/dev/ttyTARVIK0" << "";
    // A configured port that is not there gives way to the first one listed, and the log names
    // both.
    QTest::newRow("set port not there") << "/dev/ttyTARVIK0" << "/dev/zero" << "/dev/zero"
                                        << "Dial-up entry 'Tarvik GPRS' is written for port /dev/zero: "
                                           "devices/modemPort names /dev/ttyTARVIK0";
    QTest::newRow("no port set") << "" << "/dev/zero,/dev/null" << "/dev/zero"
                                 << "Dial-up entry 'Tarvik GPRS' is written for port /dev/zero: "
                                    "devices/modemPort names no port";
    // The lone comma stands for a list without any names. The entry is still written, just without
    // a port line, and the log says so.
    QTest::newRow("no port at all") << "/dev/ttyTARVIK0" << "," << ""
                                    << "Dial-up entry 'Tarvik GPRS' is written without a port: devices/modemPort "
                                       "names /dev/ttyTARVIK0, and no serial port was found";
}

void TstConnectivity::entryPort()
{
    QFETCH(QString, modemPort);
    QFETCH(QString, ports);
    QFETCH(QString, written);
    QFETCH(QString, note);
    qputenv("TARVIK_COM_PORTS", ports.toUtf8());
    // QVERIFY and QCOMPARE return from the function when they fail, so the variable is cleared by
    // a guard and not by a last statement that might not be reached.
    auto restore = qScopeGuard([] { qunsetenv("TARVIK_COM_PORTS"); });
    PppConnectionManager manager;
    QStringList log;
    connect(&manager, QOverload<QString, CcMsgType>::of(&AbstractConnectionManager::writeToLog), this,
            [&log](QString t, CcMsgType) { log << t; });
    std::unique_ptr<AbstractConnection> c(
        manager.createConnection(ConnectionInfo{"Tarvik GPRS", "*99#", "", "", "", modemPort}, nullptr));
    QVERIFY(c);
    QFile o(PppConnectionManager::optionsFile("Tarvik GPRS"));
    QVERIFY(o.open(QIODevice::ReadOnly));
    // The port line, if there is one, stands at the very top; without it the file opens with
    // noauth. One line is thus enough to tell the cases apart.
    const QString first = QString::fromUtf8(o.readLine()).trimmed();
    QCOMPARE(first, written.isEmpty() ? QString("noauth") : written);
    const QStringList notes = log.filter("Dial-up entry");
    QCOMPARE(notes, note.isEmpty() ? QStringList() : QStringList{note});
}

void TstConnectivity::refusedEntries_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("init");
    // Each value here would break the layout of the generated files: a line end would begin a new
    // line, and a quote would close the value early. Phone and user are written in double quotes,
    // the init string in single quotes, so the quote that is refused differs.
    QTest::newRow("phone line end") << "*99#\nATH" << "u" << "AT";
    QTest::newRow("phone quote") << "*99#\"" << "u" << "AT";
    QTest::newRow("user line end") << "*99#" << "u\r\nconnect /bin/sh" << "AT";
    QTest::newRow("user quote") << "*99#" << "u\" plugin x.so \"" << "AT";
    QTest::newRow("init quote") << "*99#" << "u" << "AT' ABORT 'x";
    QTest::newRow("init line end") << "*99#" << "u" << "AT\nOK ATH";
}

void TstConnectivity::refusedEntries()
{
    QFETCH(QString, phone);
    QFETCH(QString, user);
    QFETCH(QString, init);
    // Removed beforehand, so that a missing file afterwards is due to the refusal:
    // createConnection() must return null and write nothing.
    QFile::remove(PppConnectionManager::optionsFile("Refused"));
    PppConnectionManager manager;
    QVERIFY(!manager.createConnection(ConnectionInfo{"Refused", phone, user, "p", init, ""}, nullptr));
    QVERIFY(!QFile::exists(PppConnectionManager::optionsFile("Refused")));
}

void TstConnectivity::dialUp_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exit");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("needReset");
    QTest::addColumn<QString>("error");
    // Names the loopback interface, which exists on the machine, so the connection has a real
    // interface to look at after the dial.
    const QString up = "Serial connection established.\nUsing interface lo\nConnect: lo <--> /dev/null\n"
                       "local  IP address 10.64.64.64\nremote IP address 10.112.112.112\n";
    QTest::newRow("up") << up << 0 << true << false << "";
    // The exit code decides both the reported error and the reset. Codes 7, 6, 8 and 16 concern
    // the port, the connect script or the line and ask for a modem reset; 19 and 2, a refused
    // login and bad options, do not.
    QTest::newRow("port") << "" << 7 << false << true << "RasApi Error[func: 'RasDial', error: 'ERROR_PORT_OR_DEVICE'(692)]";
    QTest::newRow("locked") << "" << 6 << false << true
                            << "RasApi Error[func: 'RasDial', error: 'ERROR_DIAL_ALREADY_IN_PROGRESS'(756)]";
    QTest::newRow("connect script") << "" << 8 << false << true
                                    << "RasApi Error[func: 'RasDial', error: 'ERROR_CONNECTING_DEVICE_NOT_FOUND'(797)]";
    QTest::newRow("hang-up") << "" << 16 << false << true
                             << "RasApi Error[func: 'RasDial', error: 'ERROR_PPP_LCP_TERMINATED'(734)]";
    QTest::newRow("authentication") << "" << 19 << false << false
                                    << "RasApi Error[func: 'RasDial', error: 'ERROR_AUTHENTICATION_FAILURE'(691)]";
    QTest::newRow("options") << "" << 2 << false << false
                             << "RasApi Error[func: 'RasDial', error: 'ERROR_PORT_DISCONNECTED'(629)]";
}

void TstConnectivity::dialUp()
{
    QFETCH(QString, output);
    QFETCH(int, exit);
    QFETCH(bool, connected);
    QFETCH(bool, needReset);
    QFETCH(QString, error);
    tools->clearCalls();
    tools->setAnswer("pppd", "file", output, exit);
    tools->setLinger("pppd", connected ? 30 : 0);
    PppConnectionManager manager;
    std::unique_ptr<AbstractConnection> c(
        manager.createConnection(ConnectionInfo{"Tarvik GPRS", "*99#", "", "", "", ""}, nullptr));
    QVERIFY(c);
    QStringList log;
    connect(c.get(), QOverload<QString, CcMsgType>::of(&AbstractConnection::writeToLog), this,
            [&log](QString t, CcMsgType) { log << t; });
    // Starts as the opposite of the expected answer, so open() has to write it in every row.
    bool reset = !needReset;
    QCOMPARE(c->open(reset), connected);
    QCOMPARE(reset, needReset);
    // nodetach keeps pppd in the foreground and logfd 1 sends its messages to standard output,
    // where they can be read. The single recorded call also shows that one open() dials once.
    QCOMPARE(tools->calls("pppd"),
             QStringList{"file " + PppConnectionManager::optionsFile("Tarvik GPRS") + " nodetach logfd 1"});
    QCOMPARE(log.first(), QStringLiteral("Opening[name: 'Tarvik GPRS']..."));
    if (!connected) {
        QCOMPARE(log.last(), error);
        QVERIFY(!c->isConnected());
        return;
    }
    QCOMPARE(log.last(), QStringLiteral("Success open"));
    // The name is the one taken from the "Using interface lo" line of the output.
    QCOMPARE(static_cast<PppConnection*>(c.get())->interfaceName(), QStringLiteral("lo"));
    QVERIFY(c->isConnected());
    // A negative start shows that both counters were really filled in.
    qint64 sent = -1;
    qint64 received = -1;
    QVERIFY(c->statistics(sent, received));
    QVERIFY(sent > 0 && received > 0);
    log.clear();
    QVERIFY(c->close());
    QCOMPARE(log, QStringList({"Closing[name: 'Tarvik GPRS']...", "Success close"}));
    QVERIFY(!c->isConnected());
    tools->setLinger("pppd", 0);
}

void TstConnectivity::dialUpSaysWhatIsMissing()
{
    PppConnectionManager manager;
    const ConnectionInfo info{"Tarvik GPRS", "*99#", "gdata", "Sekr3t-Pass", "", ""};
    // Builds a new connection for each dial, so a message given once is remembered beyond the
    // single object. A refused entry also returns false, but then the log stays empty and the
    // comparisons below fail.
    auto dial = [&](QStringList& log) {
        std::unique_ptr<AbstractConnection> c(manager.createConnection(info, nullptr));
        if (!c)
            return false;
        connect(c.get(), QOverload<QString, CcMsgType>::of(&AbstractConnection::writeToLog), this,
                [&log](QString t, CcMsgType) { log << t; });
        bool reset = false;
        return c->open(reset);
    };

    // No pppd anywhere on PATH: the cause is named once, the error each time.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", QFile::encodeName(empty.path()));
    QStringList first;
    QStringList second;
    // The second dial runs only if the first one failed, which is the expected course. The result
    // is kept and checked after PATH is restored, since a failing QVERIFY would leave the function
    // with PATH still changed.
    const bool dialled = dial(first) || dial(second);
    qputenv("PATH", path);
    QVERIFY(!dialled);
    const QString missing = "RasApi Error[func: 'RasDial', error: 'ERROR_PORT_NOT_AVAILABLE'(633)]";
    const QString note = "pppd is not installed (not found on PATH): dial-up by modem needs it, Debian's package ppp";
    QCOMPARE(first, QStringList({"Opening[name: 'Tarvik GPRS']...", note, missing}));
    QCOMPARE(second, QStringList({"Opening[name: 'Tarvik GPRS']...", missing}));

    // pppd runs and fails: what it said stands beside the error, the password
    // never, however it came to be printed.
    tools->clearCalls();
    // The password appears in two shapes, as a quoted password field and as a bare word, and there
    // is an empty line as well.
    tools->setAnswer("pppd", "file",
                     "Serial connection established.\n\nrcvd [PAP AuthReq id=0x1 user=\"gdata\" password=\"Sekr3t-Pass\"]\n"
                     "echo Sekr3t-Pass\nPAP authentication failed\n",
                     19);
    tools->setLinger("pppd", 0);
    QStringList failed;
    QVERIFY(!dial(failed));
    QCOMPARE(failed.size(), 3);
    // The lines are joined with bars and the empty one is left out. The quoted field becomes
    // password=***, the bare word ***, and the user name stays readable.
    QCOMPARE(failed.at(1), QStringLiteral("pppd output: Serial connection established. | rcvd [PAP AuthReq id=0x1 "
                                          "user=\"gdata\" password=***] | echo *** | PAP authentication failed"));
    QCOMPARE(failed.at(2), QStringLiteral("RasApi Error[func: 'RasDial', error: 'ERROR_AUTHENTICATION_FAILURE'(691)]"));
    // Neither the command line nor the log carries it.
    QCOMPARE(tools->calls("pppd"),
             QStringList{"file " + PppConnectionManager::optionsFile("Tarvik GPRS") + " nodetach logfd 1"});
    QVERIFY(!failed.join('\n').contains("Sekr3t"));
}

void TstConnectivity::closingActiveConnections()
{
    tools->setAnswer("pppd", "file", "Using interface lo\nlocal  IP address 10.0.0.1\n", 0);
    tools->setLinger("pppd", 30);
    PppConnectionManager manager;
    // Makes sure no earlier dial is still running; the count of one further down would otherwise
    // prove nothing.
    QList<AbstractConnection*> none = manager.activeConnections(nullptr);
    QVERIFY(none.isEmpty());
    AbstractConnection* c = manager.createConnection(ConnectionInfo{"Tarvik GPRS", "*99#", "", "", "", ""}, nullptr);
    bool reset = false;
    QVERIFY(c->open(reset));
    delete c; // the link outlives its object
    // Nothing but the manager is left to ask now, so the running link and its entry's name are
    // found without the object that dialled it.
    QList<AbstractConnection*> active = manager.activeConnections(nullptr);
    QCOMPARE(active.size(), 1);
    QCOMPARE(active.first()->name(), QStringLiteral("Tarvik GPRS"));
    // The list was requested without a parent, so the caller owns the objects. Deleting them
    // leaves the link up, as it did above, and closeActiveConnections() still finds something to
    // close.
    qDeleteAll(active);
    QStringList log;
    connect(&manager, QOverload<QString, CcMsgType>::of(&AbstractConnectionManager::writeToLog), this,
            [&log](QString t, CcMsgType) { log << t; });
    manager.closeActiveConnections();
    QVERIFY(log.contains("Success close"));
    QVERIFY(manager.activeConnections(nullptr).isEmpty());
    tools->setLinger("pppd", 0);
}

void TstConnectivity::internetWatcherInit_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<bool>("modem");
    QTest::addColumn<QByteArray>("operatorAnswer");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QString>("entry");   // the phone and init written, "" none
    QTest::addColumn<QStringList>("lines");

    const QByteArray megafon = "\r\n+COPS: 0,0,\"MegaFon\"\r\n\r\nOK\r\n";
    // Mode 0 and no custom entry: the modem is present but not used, and init() returns false.
    QTest::newRow("no dial-up") << 0 << "" << true << megafon << false << ""
                                << QStringList{"Initializing internet watcher...", "Internet w/o custom connection"};
    QTest::newRow("mode 1 without a modem") << 1 << "" << false << megafon << false << ""
                                            << QStringList{"Initializing internet watcher...",
                                                           "Internet w/o custom connection"};
    // The name in the modem's answer is looked up in the operator file, and phone and init string
    // both come from the entry found there.
    QTest::newRow("operator by name") << 1 << "" << true << megafon << true << "*99***1#|apn-megafon"
                                      << QStringList{"Using GPRS modem to connect", "Tuning APN for MegaFon"};
    // Here the answer carries the operator as a number, 25001, so the lookup goes by id and the
    // log shows the number in place of a name.
    QTest::newRow("operator by code") << 1 << "" << true << QByteArray("\r\n+COPS: 0,2,\"25001\"\r\n\r\nOK\r\n")
                                      << true << "*99#|apn-mts" << QStringList{"Tuning APN for 25001"};
    // Not in the operator file, so the phone #777 and the APN from the settings are used.
    QTest::newRow("unknown operator") << 1 << "" << true << QByteArray("\r\n+COPS: 0,0,\"Tele2\"\r\n\r\nOK\r\n") << true
                                      << "#777|settings-apn"
                                      << QStringList{"Can't find information of mobile operator Tele2.",
                                                     "Load APN from settings"};
    QTest::newRow("no operator") << 1 << "" << true << QByteArray("\r\n+COPS: 0\r\n\r\nOK\r\n") << true
                                 << "#777|settings-apn" << QStringList{"Load APN from settings"};
    // Mode 0 with a custom entry loads that entry and writes no files of its own, hence the empty
    // entry column.
    QTest::newRow("custom entry") << 0 << "office" << true << megafon << true << ""
                                  << QStringList{"Using custom connection office"};
    // When both are configured the modem wins: the custom entry is taken first and then replaced
    // by the one written for the operator.
    QTest::newRow("custom replaced") << 1 << "office" << true << megafon << true << "*99***1#|apn-megafon"
                                     << QStringList{"Using custom connection office",
                                                    "Custom connection office replaced by Tarvik GPRS"};
}

void TstConnectivity::internetWatcherInit()
{
    QFETCH(int, mode);
    QFETCH(QString, custom);
    QFETCH(bool, modem);
    QFETCH(QByteArray, operatorAnswer);
    QFETCH(bool, ready);
    QFETCH(QString, entry);
    QFETCH(QStringList, lines);
    QFile air(ApplicationPaths::getInstance()->sharedPath() + "airtime.xml");
    QDir().mkpath(ApplicationPaths::getInstance()->sharedPath());
    QVERIFY(air.open(QIODevice::WriteOnly | QIODevice::Truncate));
    air.write("<operators><operator id=\"25002\" name=\"MegaFon\"><apn>apn-megafon</apn><phone>*99***1#</phone>"
              "</operator><operator id=\"25001\" name=\"MTS\"><apn>apn-mts</apn><phone>*99#</phone></operator>"
              "</operators>");
    air.close();
    QDir().mkpath(root->filePath("peers"));
    // The entry has to exist and may be empty. The temporary QFile closes it at the end of the
    // statement.
    QFile(root->filePath("peers/office")).open(QIODevice::WriteOnly);
    qputenv("TARVIK_PPP_PEERS", root->filePath("peers").toLocal8Bit());
    // Other functions and rows write files under this same name. They are removed so that the rows
    // without an entry can check that none appears.
    QFile::remove(PppConnectionManager::optionsFile("Tarvik GPRS"));
    QFile::remove(PppConnectionManager::chatFile("Tarvik GPRS"));

    // The settings outlive a row, so every value the watcher's choice depends on is written again
    // each time.
    QSettings* s = Settings::instance()->getStorage();
    s->setValue(Settings::keyPath<Setting::modemConnection>(Setting::modemConnection::useModem), mode);
    s->setValue(Settings::keyPath<Setting::proxy>(Setting::proxy::connectionName), custom);
    s->setValue(Settings::keyPath<Setting::modemConnection>(Setting::modemConnection::phone), "#777");
    s->setValue(Settings::keyPath<Setting::modemConnection>(Setting::modemConnection::apn), "settings-apn");
    AtModemSimulator sim;
    sim.setAnswer("AT+COPS?", operatorAnswer);
    s->setValue(Settings::keyPath<Setting::devices>(Setting::devices::modemPort), sim.portName());
    QPluginLoader loader(QDir(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"))).filePath("gsmlink.plugin.so"));
    // Without a modem the watcher gets a null pointer. With one, instance() makes a new root
    // object after the previous row has deleted its own, so no port or state is carried over.
    QObject* modemObject = modem ? loader.instance() : nullptr;
    if (modem) {
        QVERIFY(modemObject);
        qobject_cast<AbstractModemDevice*>(modemObject)->setConfiguredPort(sim.portName());
    }
    InternetWatcher w(db, modemObject, nullptr);
    QStringList log;
    connect(&w, QOverload<QString, CcMsgType>::of(&InternetWatcher::writeToLog), this,
            [&log](QString t, CcMsgType) { log << t; });
    QCOMPARE(w.init(), ready);
    for (const QString& line : lines)
        QVERIFY2(log.contains(line), qPrintable(line + "\n" + log.join('\n')));
    if (modem && mode == 1)
        QVERIFY(log.contains("Modem Model: MC55 on port " + sim.portName()));
    if (!ready) {
        // When there is nothing to dial, connections that are already running must be left as they
        // are.
        QVERIFY(!log.contains("Closing active connections..."));
        QVERIFY(!w.connectionWatcher());
    } else {
        QVERIFY(w.connectionWatcher());
        // An empty entry column means that the custom entry stayed in use, so its name is
        // expected; otherwise it is the name of the entry written for the modem.
        QCOMPARE(w.connection()->name(), entry.isEmpty() ? custom : QStringLiteral("Tarvik GPRS"));
    }
    if (!entry.isEmpty()) {
        QFile chat(PppConnectionManager::chatFile("Tarvik GPRS"));
        QVERIFY(chat.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(chat.readAll());
        // The column splits at the bar: *99***1#|apn-megafon has to show up as the init string in
        // single quotes and as the dial command ATD*99***1#.
        QVERIFY2(text.contains("OK '" + entry.section('|', 1) + "'"), qPrintable(text));
        QVERIFY2(text.contains("OK \"ATD" + entry.section('|', 0, 0) + "\""), qPrintable(text));
        QFile options(PppConnectionManager::optionsFile("Tarvik GPRS"));
        QVERIFY(options.open(QIODevice::ReadOnly));
        QVERIFY(options.readAll().startsWith(sim.portName().toUtf8() + '\n'));
    } else {
        QVERIFY(!QFile::exists(PppConnectionManager::optionsFile("Tarvik GPRS")));
    }
    delete modemObject;
    qunsetenv("TARVIK_PPP_PEERS");
}

// The first check inside start(), the next the configured pause after it.
void TstConnectivity::checksFollowEachOther()
{
    // With mode 0 and a custom name the watcher loads its connection by name, the one way in which
    // the fake manager hands out a link.
    QSettings* s = Settings::instance()->getStorage();
    s->setValue(Settings::keyPath<Setting::modemConnection>(Setting::modemConnection::useModem), 0);
    s->setValue(Settings::keyPath<Setting::proxy>(Setting::proxy::connectionName), "office");
    // The pause in milliseconds, short enough to see three checks in about 0.8 s.
    s->setValue(Settings::keyPath<Setting::timeouts>(Setting::timeouts::connectionWatch), 400);
    FakeManagerWatcher w(nullptr, nullptr, nullptr);
    QList<qint64> checks;
    QElapsedTimer clock;
    // The start line is logged once per check, so its arrival times stand for the times of the
    // checks.
    connect(&w, QOverload<QString, CcMsgType>::of(&InternetWatcher::writeToLog), this, [&](QString t, CcMsgType) {
        if (t == QLatin1String("***Start watch gprs connection***"))
            checks << clock.elapsed();
    });
    QSignalSpy states(&w, &InternetWatcher::stateChanged);
    QVERIFY(w.init());
    clock.start();
    w.start();
    // Compared before the event loop has run, so this check can only have been made inside start()
    // itself.
    QCOMPARE(checks.size(), 1);
    QCOMPARE(states.size(), 1);
    // Waits with the event loop running, which the timer behind the later checks needs. The limit
    // is generous for slow machines.
    QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 3, 5000);
    // Ten milliseconds are allowed for a timer that fires early. There is no upper bound, because
    // a busy machine may delay a check by any amount.
    QVERIFY2(checks[1] - checks[0] >= 390, qPrintable(QString::number(checks[1] - checks[0])));
    QVERIFY2(checks[2] - checks[1] >= 390, qPrintable(QString::number(checks[2] - checks[1])));
    // The fake link stays up through all the checks, so the state is reported by the first one and
    // not again.
    QCOMPARE(states.size(), 1);
}

// Sets up a core application without a GUI; the event loop it provides drives the timers and the
// waiting above.
QTEST_GUILESS_MAIN(TstConnectivity)
#include "tst_connectivity.moc"
