// The CCNET plug-in's state handling over a scripted driver: each row gives
// the status bytes the unit answers, step by step, and what the plug-in does
// in reply, in the order it does it.

#include <billnet.h>

#include <devices/vrejectionerror.h>

#include <QElapsedTimer>
#include <QtTest>

#include <functional>

namespace {

// A driver that answers POLL from a script and records the commands sent.
// "--" in a script is a step with the port closed; "81:04*200" is status
// 0x81, data 0x04, two hundred times. The script ends the loop once used up.
class ScriptedValidator : public BillnetBillValidator
{
public:
    // One scripted step. With open false the step is used up by isOpen() and its two bytes go
    // unused; otherwise pool() hands the bytes out as the reply to one poll.
    struct Answer { bool open; quint8 status; quint8 data; };

    // Expands the script into one Answer per step up front, so that polling only has to move an
    // index. The two lists belong to the test, which adds its own entries to them, and must
    // outlive the driver.
    ScriptedValidator(const QString& script, QStringList* events, QList<qint64>* times)
        : m_events(events), m_times(times)
    {
        for (const QString& token : script.split(' ', Qt::SkipEmptyParts)) {
            const QStringList rep = token.split('*');
            const QStringList bytes = rep.first().split(':');
            // A token without a colon leaves data at 0, because the missing part converts to 0.
            const Answer a{bytes.first() != "--", quint8(bytes.first().toUInt(nullptr, 16)),
                           quint8(bytes.value(1).toUInt(nullptr, 16))};
            // A missing count means one step: "14" adds one Answer, "05*13" adds thirteen.
            for (int i = 0, n = rep.value(1, "1").toInt(); i < n; ++i)
                m_script << a;
        }
        m_clock.start();
    }

    // Called at the step that uses up the script, on whichever thread is calling the driver, so it
    // has to be set before the device thread starts.
    std::function<void()> onEnd;
    int polls = 0;

    // Uses up a step when the port is closed in it and leaves an open step for pool(). A script of
    // "-- -- 14" thus answers false, false, then true.
    bool isOpen() const override
    {
        if (m_next < m_script.size() && !m_script.at(m_next).open) {
            ++m_next;
            atEnd();
            return false;
        }
        return true;
    }
    bool linkDown() const override { return false; }
    void lastResponse(quint8& status, quint8& data, QByteArray& answer) const override
    {
        status = m_last.status;
        data = m_last.data;
        answer.clear();
    }
    // Once the script is used up the last reply is repeated, so a poll made before the loop stops
    // sees no new state. The open flag is not looked at here: closed steps must have been taken by
    // isOpen() first.
    bool pool(quint8& status, quint8& data) override
    {
        ++polls;
        if (m_next < m_script.size()) {
            m_last = m_script.at(m_next++);
            atEnd();
        }
        status = m_last.status;
        data = m_last.data;
        return true;
    }
    bool reset() override { return record("reset"); }
    bool enable() override { return record("enable"); }
    bool disable() override { return record("disable"); }
    bool billStack() override { return record("stack"); }
    bool billReturn() override { return record("return"); }
    bool identification(QString& model, QString& part, QString& serial, QString& asset) override
    {
        model = part = serial = asset = QStringLiteral("X");
        return true;
    }
    bool loadBillTable(int) override { return true; }
    // Codes 2 to 5 give 10, 50, 100 and 500, so data byte 04 in a script is nominals[4 - 2], a 100
    // note. The nominals expected in the rows depend on this table.
    BillTable getBanknoteTable() const override
    {
        BillTable t;
        const double nominals[] = {10, 50, 100, 500};
        for (int code = 2; code < 6; ++code)
            t.insert(code, Banknote(Banknote::Note, nominals[code - 2], 643));
        return t;
    }
    bool enableBillTypes(const BillTable&, bool) override { return true; }
    Banknote getBanknoteByCode(int code) const override { return getBanknoteTable().value(code); }

private:
    // Appends to both lists together, so that an index found in the events also finds its time.
    bool record(const char* event)
    {
        *m_events << QString::fromLatin1(event);
        *m_times << m_clock.elapsed();
        return true;
    }
    // Both callers advance m_next only while it is below the size, so the end is met once per
    // script. An empty script would not meet it, and the loop would not be told to stop.
    void atEnd() const
    {
        if (m_next == m_script.size() && onEnd)
            onEnd();
    }

    QStringList* m_events;
    QList<qint64>* m_times;
    QElapsedTimer m_clock;
    QList<Answer> m_script;
    // Mutable because isOpen() is const and yet uses up closed steps.
    mutable int m_next = 0;
    Answer m_last{true, 0, 0};
};

class Probe : public Billnet
{
public:
    using Billnet::Billnet;
    int lastErrorClass() const { return errorClass; }
};

// Factor for the plug-in's pauses: 1000 ms become 50 ms.
const double kScale = 0.05;

} // namespace

class TestBillnetStates : public QObject
{
    Q_OBJECT

private slots:
    void stateTable_data();
    void stateTable();
};

// The events are compared as one string, so a repeated, missing or misplaced entry fails the row.
void TestBillnetStates::stateTable_data()
{
    QTest::addColumn<QString>("kiosk");    // commands queued before the start
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("events");   // driver commands, signals, log lines
    QTest::addColumn<int>("errorClass");   // at the end
    QTest::addColumn<QString>("text");     // found in one state report

    // Every run: the loop disables the unit, the first step carries out the
    // reset of initDevice, the loop disables the unit on its way out.
    const QString reject = QStringLiteral("reject:%1");
    QTest::newRow("escrow once while it holds")
        << "" << "13 14 80:04 80:04 80:04 14"
        << "disable reset shut init err:0x13 err:0x14 ESCROW escrow:100 err:0x80 err:0x14 disable" << 0
        << "State is 'BILL IN ESCROW', nominal is 100";
    QTest::newRow("initComplete at the first initialising only")
        << "" << "13 13 13 14" << "disable reset shut init err:0x13 err:0x14 disable" << 0 << "";
    // The stacked state itself is not reported here: the plug-in keeps polling until the unit
    // leaves it, and err: then carries 0x14.
    QTest::newRow("stacked once, report of the state reached")
        << "" << "80:04 81:04 81:04 14"
        << "disable reset ESCROW escrow:100 err:0x80 STACKED stacked:100 err:0x14 disable" << 0 << "";
    QTest::newRow("next escrow straight after stacked")
        << "" << "81:04 80:05"
        << "disable reset STACKED stacked:100 ESCROW escrow:500 err:0x80 disable" << 0 << "";
    // The first 0x81 belongs to the ordinary step and 199 more follow it back to back; the 0x14 is
    // the 200th of those polls, just in time to avoid the reset.
    QTest::newRow("stacked freed at the 200th back-to-back poll")
        << "" << "81:04*200 14" << "disable reset STACKED stacked:100 err:0x14 disable" << 0 << "";
    QTest::newRow("stacked after 200 polls: reset, pause, enable")
        << "" << "81:04*201" << "disable reset STACKED stacked:100 reset enable err:0x81 disable" << 0
        << "State is 'BILL STACKED', nominal is 100";
    // Data 0x66 straight after 0x65 is still the same rejection and signals nothing. Only after
    // 0x14 has come between does 0x1c signal again, now with the reason for 0x60.
    QTest::newRow("rejection once, none for one right after")
        << "" << "1c:65 1c:65 1c:66 14 1c:60"
        << "disable reset " + reject.arg(VRejectionError::Identification) + " err:0x1c err:0x14 "
               + reject.arg(VRejectionError::Insertion) + " err:0x1c disable"
        << 2 << "', description is '" + VRejectionError::errorDescription(VRejectionError::Insertion) + "'";
    QTest::newRow("returned, with its nominal")
        << "" << "82:03 82:03 14" << "disable reset RETURNED err:0x82 err:0x14 disable" << 0
        << "State is 'BILL RETURNED', nominal is 50";
    // The opened signal is repeated at each step the cassette is out, while the error is reported
    // once, on the change of state.
    QTest::newRow("cassette out three steps, then in")
        << "" << "42 42 42 14" << "disable reset open err:0x42 open open shut err:0x14 disable" << 0 << "";
    QTest::newRow("cassette in with the disabled state")
        << "" << "42 19" << "disable reset open err:0x42 shut err:0x19 disable" << 0 << "";
    // An unrecognised byte still ends the cassette-out state, but it is not reported, so the error
    // class stays at the 3 set by 0x42.
    QTest::newRow("cassette in with an unrecognised state")
        << "" << "42 05" << "disable reset open err:0x42 shut disable" << 3 << "";
    QTest::newRow("power-up resets at every step it holds")
        << "" << "10 10 14" << "disable reset reset err:0x10 reset err:0x14 disable" << 0 << "";
    // One queued command goes out per step, before the poll: first the enable, then the reset of
    // initDevice. The reset after 0x11 is the plug-in's own; the first 0x19 after it brings the
    // enable back, the second does not.
    QTest::newRow("own reset: the disabled state brings the kiosk's enable back")
        << "enable" << "11 19 19" << "disable enable reset err:0x11 reset enable err:0x19 disable" << 0 << "";
    QTest::newRow("own reset: no enable when the kiosk disabled")
        << "disable" << "12 19" << "disable disable reset err:0x12 reset err:0x19 disable" << 0 << "";
    // The reset here is the one queued by initDevice, which does not count as the plug-in's own,
    // so the second 0x19 enables nothing.
    QTest::newRow("disabled without an own reset: no enable")
        << "enable" << "19 19" << "disable enable err:0x19 reset disable" << 0 << "";
    QTest::newRow("cassette full: one reset per occurrence")
        << "" << "41 41 14 41" << "disable reset reset err:0x41 err:0x14 reset err:0x41 disable" << 4 << "";
    QTest::newRow("jams, cheat, unknown status")
        << "" << "43 44 45 30" << "disable reset err:0x43 err:0x44 err:0x45 err:0x30 disable" << 255 << "";
    QTest::newRow("failure with its description")
        << "" << "47:50" << "disable reset err:0x47 disable" << 7 << "description is 'Stack motor failure'";
    QTest::newRow("25 unrecognised states: no reset")
        << "" << "05*25" << "disable reset disable" << 0 << "";
    // The 26th state resets and starts the count again; the 25 left of the 51 are one too few for
    // a second reset.
    QTest::newRow("the 26th unrecognised state resets, once")
        << "" << "05*51" << "disable reset Send reset disable" << 0 << "";
    // 13 + 13 = 26: a recognised state in between does not clear the count.
    QTest::newRow("the 26th need not be in a row")
        << "" << "05*13 14 05*13" << "disable reset err:0x14 Send reset disable" << 0 << "";
    QTest::newRow("each byte counts on its own")
        << "" << "05*25 a7*25" << "disable reset disable" << 0 << "";
    QTest::newRow("returning is a state, not counted")
        << "" << "18*30" << "disable reset err:0x18 disable" << 0 << "";
    // A closed step sends no command, so "stack" waits for the one open step. The reset of
    // initDevice is behind it in the queue and is not reached before the script ends.
    QTest::newRow("closed port: 255 once, the queue kept")
        << "stack" << "-- -- 14" << "disable err:255 stack err:0x14 disable" << 0
        << "Port not open";
    QTest::newRow("commands one per step in call order")
        << "stack return" << "80:04 80:04 80:04 14"
        << "disable stack ESCROW escrow:100 err:0x80 return reset err:0x14 disable" << 0 << "";
}

void TestBillnetStates::stateTable()
{
    QFETCH(QString, kiosk);
    QFETCH(QString, script);
    QFETCH(QString, events);
    QFETCH(int, errorClass);
    QFETCH(QString, text);

    QStringList log;
    QList<qint64> times;
    QStringList reports;
    // The pointer is kept to set onEnd and to read the poll count while the plug-in still exists.
    auto* driver = new ScriptedValidator(script, &log, &times);
    Probe plugin(driver);
    plugin.setProperty("timeScale", kScale);
    // The loop is told to stop from inside the call that uses up the script, so the last step is
    // still handled and its events belong in the expected string.
    driver->onEnd = [&] { plugin.billTerminateLoop(); };

    // All of it happens on the device thread; read after it ended.
    const auto add = [&](const QString& e) {
        // Signals get the time -1, which keeps the indices of the two lists in step with those of
        // record().
        log << e;
        times << -1;
    };
    // Connected without a receiver object, the lambdas run directly on the emitting thread. The
    // signals therefore fall between the driver commands in the order they really happened.
    connect(&plugin, &Billnet::billEscrow, [&](double n) { add("escrow:" + QString::number(n)); });
    connect(&plugin, &Billnet::stacked, [&](int, BanknoteCountList list) {
        for (const BanknoteCount& n : list)
            add("stacked:" + QString::number(n.banknote().nominal()));
    });
    connect(&plugin, &Billnet::billReject, [&](VRejectionError::TypeError t) { add("reject:" + QString::number(t)); });
    connect(&plugin, &Billnet::cassetteOpened, [&](int, bool out) { add(out ? "open" : "shut"); });
    connect(&plugin, &Billnet::initComplete, [&] { add("init"); });
    connect(&plugin, &Billnet::billError2, [&](const QString& err, const QString& desc, qint32) {
        add("err:" + err);
        reports << desc;
    });
    connect(&plugin, &Billnet::toLog, [&](const QString& line) {
        // Log lines that start with one of these four words count as events, reduced to that word;
        // other lines are ignored.
        static const QRegularExpression marks("^(ESCROW|STACKED|RETURNED|Send) ");
        const QRegularExpressionMatch m = marks.match(line);
        if (m.hasMatch())
            add(m.captured(1));
    });

    // These calls come before initDevice so that they are queued ahead of its reset.
    for (const QString& c : kiosk.split(' ', Qt::SkipEmptyParts)) {
        if (c == "enable") plugin.billEnable();
        else if (c == "disable") plugin.billDisable();
        else if (c == "stack") plugin.billStack();
        else if (c == "return") plugin.billReturn();
    }
    plugin.initDevice();
    // The lists are filled without a lock, so nothing below may read them until the thread has
    // ended.
    QVERIFY(plugin.wait(30000));

    QCOMPARE(log.join(' '), events);
    QCOMPARE(plugin.lastErrorClass(), errorClass);
    // The text has to appear within a single report.
    if (!text.isEmpty())
        QVERIFY2(!reports.filter(text).isEmpty(), qPrintable(reports.join(" | ")));
    // The row is recognised by its script, so a change to that script has to be made here too. One
    // ordinary poll and 200 back-to-back ones make 201.
    if (script == "81:04*201") {
        QCOMPARE(driver->polls, 201);
        // The pause between the reset and the enable (scaled like every pause).
        const int reset = log.lastIndexOf("reset"), enable = log.indexOf("enable");
        // lastIndexOf skips the reset of initDevice and finds the one before the enable. The gap
        // must be at least 1000 * 0.05 = 50 ms.
        QVERIFY(times.at(enable) - times.at(reset) >= qint64(1000 * kScale));
    }
}

QTEST_GUILESS_MAIN(TestBillnetStates)
#include "tst_billnetstates.moc"
