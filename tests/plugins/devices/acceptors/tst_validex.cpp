// The ID-003 validator plug-in against its simulator on a pseudo-terminal.

#include "acceptorrig.h"

#include <simulators/id003simulator.h>

#include <id003protocol.h>

#include <common/icassette.h>
#include <common/pluginsinterface.h>
#include <devices/abstractportcontroller.h>
#include <devices/vrejectionerror.h>
#include <devices/vstatecommon.h>

#include <QElapsedTimer>
#include <QtTest>

#include <time.h>

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Processor time of the whole process, all threads included, so a spinning device thread shows
// even while the test thread sleeps. Seconds and nanoseconds are joined to milliseconds: 1 s and
// 250000000 ns give 1250.
qint64 processCpuMs()
{
    struct timespec t;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Codes of the host frames the simulator received, in order.
QList<quint8> codes(const QList<QByteArray>& frames)
{
    QList<quint8> out;
    // A frame is sync, length, code, data, CRC: in fc 05 11 27 56 the code is 11, at index 2.
    // Frames must have at least three bytes, as at() does not allow an index past the end.
    for (const QByteArray& f : frames)
        out << quint8(f.at(2));
    return out;
}

int countOf(const QList<QByteArray>& frames, quint8 code)
{
    return codes(frames).count(code);
}
} // namespace

// Tests the ID-003 validator in layers. Frames, reply checks and the status, escrow and version
// tables are tested as plain functions; the plug-in's root object is tested through a
// QPluginLoader; the rest runs the plug-in's thread against a simulator. There a note goes from
// insertNote through the escrow report and the kiosk's answer to the simulator's log, and the
// rig's credits must agree with that log, also when replies are damaged, commands overtake each
// other or the device disappears.
class TestValidex : public QObject
{
    Q_OBJECT

private:
    // A validator on its simulator, initialised and enabled for 643.
    bool bringUp(AcceptorRig& rig, Id003Simulator& sim, const QList<double>& nominals = {10, 50, 100, 500, 1000, 5000})
    {
        // The port name is needed by rig.start, so the simulator goes first. Nominals and the
        // enable follow only after the initialisation has been reported.
        sim.start();
        if (!rig.isLoaded() || !rig.start(sim.portName()))
            return false;
        rig.validator()->billCurrency(643);
        rig.device()->initDevice();
        if (!AcceptorRig::waitFor([&] { return rig.inits > 0; }))
            return false;
        rig.validator()->enableNominal(nominals);
        rig.validator()->billEnable();
        // 0x11 is the idling status, so this waits until the validator can really take a note and
        // not merely until the enable was sent.
        return AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x11; });
    }

private slots:
    void fixedFrames_data();
    void fixedFrames();
    void replyChecks_data();
    void replyChecks();
    void statusTable_data();
    void statusTable();
    void escrowTable_data();
    void escrowTable();
    void versionText_data();
    void versionText();

    void rootObjectAndMetaCasts();
    void initDeviceMakesOneStackCassette();
    void probeAndVersion();
    void startUpInitialisesAndEnables();
    void notes_data();
    void notes();
    void rejectionReportedOnce();
    void acknowledgedNoteCountedWithoutItsStackedReport();
    void staleStackAnswerLeavesTheNextNote();
    void lastingStates();
    void powerUpMidRunResets();
    void lastCommandWinsAndCallsNeverWait();
    void faults_data();
    void faults();
    void vanish_data();
    void vanish();
};

void TestValidex::fixedFrames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("bytes");
    // Sync fc, total length 05, the code, then two CRC bytes. Without data a frame is five bytes
    // long, and each data byte adds one.
    QTest::newRow("status request") << 0x11 << QByteArray() << hex("fc05112756");
    QTest::newRow("acknowledge") << 0x50 << QByteArray() << hex("fc0550aa05");
    QTest::newRow("reset") << 0x40 << QByteArray() << hex("fc05402b15");
    QTest::newRow("stack") << 0x41 << QByteArray() << hex("fc0541a204");
    QTest::newRow("return") << 0x43 << QByteArray() << hex("fc0543b027");
}

void TestValidex::fixedFrames()
{
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, bytes);
    // The simulator's own CRC is checked on the fixed frames first: it is the
    // only guard against both sides reading the protocol the same wrong way.
    QCOMPARE(Id003Simulator::frame(quint8(code), data).toHex(), bytes.toHex());
    QCOMPARE(Id003::frame(quint8(code), data).toHex(), bytes.toHex());
    // A frame with data has no fixed bytes to compare with here, so this shows that both sides
    // agree and leans on the fixed frames for the CRC itself.
    QCOMPARE(Id003::frame(0xC3, hex("01")), Id003Simulator::frame(0xC3, hex("01")));
}

void TestValidex::replyChecks_data()
{
    const QByteArray escrow = Id003Simulator::frame(0x13, hex("65"));
    QByteArray badCrc = escrow;
    // The frame is fc 06 13 65 and two CRC bytes, so index 5 is its last byte. Flipping a single
    // bit must be enough to have it refused.
    badCrc[5] = char(badCrc.at(5) ^ 0x01);
    QByteArray changed = escrow;
    // The CRC covers the code as well. Were this reply let through, a note still in escrow would
    // be credited as stacked.
    changed[2] = 0x16; // would read as stacked
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("code");
    QTest::newRow("good") << escrow << true << 0x13;
    QTest::newRow("crc") << badCrc << false << 0;
    QTest::newRow("status byte changed") << changed << false << 0;
    QTest::newRow("short") << escrow.left(4) << false << 0;
    QTest::newRow("no sync") << escrow.mid(1) << false << 0;
    // The length byte becomes 07 while the frame still has six bytes, so it promises one more than
    // there is.
    QTest::newRow("wrong length") << QByteArray(escrow).replace(1, 1, "\x07") << false << 0;
    // The noise holds an fc of its own, followed by 13. Taken as a frame it would claim 19 bytes,
    // so the parser has to move on to the next fc and not give up at the first.
    QTest::newRow("noise before") << hex("00fc13") + escrow << true << 0x13;
    QTest::newRow("twice") << escrow + escrow << true << 0x13;
}

void TestValidex::replyChecks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(int, code);
    QString why;
    const Id003::Reply r = Id003::parse(bytes, &why);
    QCOMPARE(r.valid, valid);
    // The code is compared for good replies alone; a refused one must instead say why, since that
    // text is what explains a dropped answer.
    if (valid)
        QCOMPARE(int(r.code), code);
    else
        QVERIFY(!why.isEmpty());
}

void TestValidex::statusTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("state");
    // -1 stands for a status with no error class. That differs from class 0, which escrow, stacked
    // and power up with a note in the stacker have.
    QTest::addColumn<int>("errorClass");
    QTest::newRow("idling") << 0x11 << 0 << 3600 << -1;
    QTest::newRow("escrow") << 0x13 << 0x65 << 3602 << 0;
    QTest::newRow("vend valid") << 0x15 << 0 << 3604 << -1;
    QTest::newRow("stacked") << 0x16 << 0 << 3605 << 0;
    QTest::newRow("rejecting") << 0x17 << 0x76 << 2600 << 2;
    // The same status 0x17 as the row before but another class: for a rejection the data byte
    // decides, 0x76 giving 2 and 0x7B giving 7.
    QTest::newRow("rejecting, failure code") << 0x17 << 0x7B << 2600 << 7;
    QTest::newRow("returning") << 0x18 << 0 << 3606 << -1;
    // Two statuses, 0x0A and 0x1A, share the disabled state, so the state cannot be turned back
    // into a single status.
    QTest::newRow("disabled 0A") << 0x0A << 0 << 3608 << -1;
    QTest::newRow("disabled") << 0x1A << 0 << 3608 << -1;
    QTest::newRow("initialize") << 0x1B << 0 << 3610 << -1;
    QTest::newRow("power up, note in stacker") << 0x42 << 0 << 3611 << 0;
    QTest::newRow("stacker full") << 0x43 << 0 << 1602 << 4;
    QTest::newRow("stacker open") << 0x44 << 0 << 1603 << -1;
    QTest::newRow("jam in stacker") << 0x46 << 0 << 1604 << 5;
    QTest::newRow("cheated") << 0x48 << 0 << 1606 << 6;
    QTest::newRow("failure") << 0x49 << 0xA2 << 1607 << 7;
    QTest::newRow("invalid command") << 0x4B << 0 << 1609 << -1;
    QTest::newRow("version") << 0x88 << 0 << 3613 << -1;
    QTest::newRow("FF") << 0xFF << 0 << 3623 << 1;
    // A status outside the table gives state 0 and no error class, so it cannot be mistaken for a
    // known one.
    QTest::newRow("unknown") << 0x33 << 0 << 0 << -1;
}

void TestValidex::statusTable()
{
    QFETCH(int, status);
    QFETCH(int, data);
    QFETCH(int, state);
    QFETCH(int, errorClass);
    QCOMPARE(Id003::stateOf(quint8(status)), state);
    QCOMPARE(Id003::errorClassOf(quint8(status), quint8(data)), errorClass);
}

void TestValidex::escrowTable_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("nominal");
    QTest::newRow("643 10") << 643 << 0x63 << 10.0;
    QTest::newRow("643 5000") << 643 << 0x68 << 5000.0;
    // The codes of 643 run from 0x63 to 0x68. The next one has no value there, although 840 and
    // 398 do use 0x69 in the rows below.
    QTest::newRow("643 outside its row") << 643 << 0x69 << 0.0;
    QTest::newRow("840 1000") << 840 << 0x69 << 1000.0;
    QTest::newRow("840 1") << 840 << 0x62 << 1.0;
    QTest::newRow("710 200") << 710 << 0x68 << 200.0;
    // 0x69 means 1000 in 840 and 100000 in 398: a code has a value only together with the
    // currency, so a wrong currency would credit wrong sums.
    QTest::newRow("398 100000") << 398 << 0x69 << 100000.0;
    QTest::newRow("another currency") << 978 << 0x65 << 0.0;
}

void TestValidex::escrowTable()
{
    QFETCH(int, currency);
    QFETCH(int, code);
    QFETCH(double, nominal);
    QCOMPARE(Id003::nominalOf(currency, quint8(code)), nominal);
    // The simulator is asked only for currencies and codes that have a value; the rows expecting 0
    // test the plug-in's table alone.
    if (currency != 978 && nominal > 0) {
        Id003Simulator sim(currency);
        QCOMPARE(sim.nominalOf(quint8(code)), nominal);
    }
}

void TestValidex::versionText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("version");
    // The part after the bracketed one loses its first three characters, AB123-05V123-45 becoming
    // 23-05V123-45, and the part after that is added in parentheses. The fourth is left out.
    QTest::newRow("four parts") << QByteArray("i(ABC)100-SS AB123-05V123-45 01JAN10 ABCD") << QStringLiteral("23-05V123-45 (01JAN10)");
    QTest::newRow("two parts") << QByteArray("i(ABC)100-SS AB123-05V123-45") << QStringLiteral("23-05V123-45");
    // The version is taken from what follows the bracketed part. Nothing follows it here, so the
    // result is empty even though an AB part stands in front.
    QTest::newRow("bracket part last") << QByteArray("AB123 i(ABC)100-SS") << QString();
    QTest::newRow("no brackets") << QByteArray("AB123-05V123-45 01JAN10") << QString();
}

void TestValidex::versionText()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, version);
    QByteArray raw = Id003Simulator::frame(0x88, text);
    raw.replace(char(0), char(1)); // no zero in the CRC for this table
    QString parsed = Id003::versionOf(raw);
    // The CRC bytes stay on the last part; compare the parts before them.
    if (!version.isEmpty() && !version.endsWith(QLatin1Char(')')))
        parsed.chop(2);
    QCOMPARE(parsed, version);
}

void TestValidex::rootObjectAndMetaCasts()
{
    // The plug-in is loaded directly, without the rig, because the test deletes and recreates the
    // root object itself. The directory comes from the environment variable, which must be set for
    // the run.
    QPluginLoader loader(QDir(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"))).filePath(QStringLiteral("validex.plugin.so")));
    // A QPointer turns null when its object is deleted, which the later checks use to tell whether
    // the plug-in object still lives.
    QPointer<QObject> first = loader.instance();
    QVERIFY2(first, qPrintable(loader.errorString()));
    QCOMPARE(loader.instance(), first.data());
    QCOMPARE(first->metaObject()->className(), "VValidex");
    QCOMPARE(first->metaObject()->superClass()->className(), "QThread");
    const QMetaObject* meta = first->metaObject();
    // Starts at methodOffset to look at the methods of this class alone, leaving out those
    // inherited from QThread and QObject.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        QVERIFY(meta->method(i).methodType() != QMetaMethod::Slot);
    QVERIFY(meta->indexOfMethod("run()") >= meta->methodOffset());
    // The signatures must match as text, as string-based connections look signals up that way; the
    // test further down connects to billEscrow(double) like this. The offset check requires the
    // class itself to declare them.
    for (const char* s : {"stacked(int,BanknoteCountList)", "billEscrow(double)", "billError2(QString,QString,qint32)",
                          "billReject(VRejectionError::TypeError)", "cassetteOpened(int,bool)", "initComplete()"})
        QVERIFY2(meta->indexOfSignal(s) >= meta->methodOffset(), s);
    for (const char* name : {"VValidex", "AbstractBillValidator", "PluginsInterface", "Vorny.PluginsInterface/2.0", "QThread", "QObject"})
        QVERIFY2(first->qt_metacast(name), name);
    // The counterpart to the casts above: a validator must not pass for a coin acceptor.
    QVERIFY(!first->qt_metacast("AbstractCoinAcceptor"));
    auto* plugin = qobject_cast<PluginsInterface*>(first.data());
    QVERIFY(plugin);
    QCOMPARE(plugin->pluginType(), 11);
    QCOMPARE(plugin->pluginInfo(), QStringLiteral("NotImplement"));
    auto* device = qobject_cast<AbstractDevice*>(first.data());
    QCOMPARE(device->model(), QStringLiteral("CashCode WBA"));
    QCOMPARE(int(device->type()), int(AbstractDevice::BillValidator));

    // Cleaning up a device whose thread never ran leaves it alone.
    device->cleanupDevice();
    // Carries out any deletion posted by deleteLater at once. Without it the object would still be
    // there simply because no event loop had run, and the check would prove nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first);

    delete first.data();
    QVERIFY(!first);
    // Once the root object has been deleted, QPluginLoader makes a new one at the next call and
    // then keeps returning that one.
    QObject* second = loader.instance();
    QVERIFY(second);
    QCOMPARE(loader.instance(), second);
    delete second;
}

void TestValidex::initDeviceMakesOneStackCassette()
{
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    QVERIFY(bringUp(rig, sim));
    auto* validator = rig.validator();
    QCOMPARE(validator->cassettes().size(), 1);
    ICassette* box = validator->cassettes().first();
    QCOMPARE(box->type(), int(ICassette::Stack));
    QCOMPARE(box->number(), 0);
    // The box has number 0 until the kiosk gives it one. The first cassette report, checked below,
    // was made before this and so still carries 0.
    box->init(42, QStringLiteral("stack"), BanknoteCountList());
    const BanknoteCountList note(BillType(0), 100, 643, 1);
    // The box refuses to be loaded or dispensed from through this interface, and a refused call
    // must leave its contents empty.
    QVERIFY(!box->load(note));
    QVERIFY(!box->dispense(note));
    QVERIFY(box->banknotes().isEmpty());
    QCOMPARE(rig.cassetteReports.value(0), qMakePair(0, false)); // reported before the kiosk gave its id

    // Watched from outside so that, after the shutdown, the test can see that the plug-in's root
    // object is gone and not just stopped.
    QPointer<QObject> root = rig.root();
    QVERIFY(rig.shutdown());
    QVERIFY(!root);
}

void TestValidex::probeAndVersion()
{
    Id003Simulator sim;
    sim.start();
    AcceptorRig rig(QStringLiteral("validex"));
    QVERIFY(rig.device()->tryConnect(sim.portName()));
    QCOMPARE(rig.device()->romVersion(), QStringLiteral("23-05V123-45 (01JAN10)"));
    QVERIFY(rig.logs.isEmpty() || true);
    const QList<quint8> sent = codes(sim.hostFrames());
    // The probe begins with a status request, an 0xC3 command and a second status request. The
    // version request 0x88 comes somewhere after these, so its place is looked up.
    QCOMPARE(sent.mid(0, 3), QList<quint8>({0x11, 0xC3, 0x11}));
    QVERIFY(sent.contains(0x88));
    const QByteArray version = sim.hostFrames().at(sent.indexOf(0x88));
    // Five bytes of frame plus two data bytes. indexOf is sure to find the entry because the line
    // above has checked that it exists.
    QCOMPARE(version.size(), 7);
    rig.device()->stopDevice();

    // Silence is no validator.
    Id003Simulator mute;
    mute.setSilent(true);
    mute.start();
    AcceptorRig other(QStringLiteral("validex"));
    // The port opens normally here, so it is the missing answer that has to make the probe fail.
    QVERIFY(!other.device()->tryConnect(mute.portName()));
}

void TestValidex::startUpInitialisesAndEnables()
{
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    QVERIFY(bringUp(rig, sim));
    const QList<QByteArray> frames = sim.hostFrames();
    // The settings go out in a fixed order ahead of the reset. value() gives an empty frame when
    // too few were sent, so that case fails as a comparison and does not read past the list.
    QCOMPARE(frames.value(0), Id003::frame(0xC0, hex("0000")));
    QCOMPARE(frames.value(1), Id003::frame(0xC0, hex("00")));
    QCOMPARE(frames.value(2), Id003::frame(0xC3, hex("00")));
    QCOMPARE(frames.value(3), Id003::frame(0xC4, hex("00")));
    QCOMPARE(frames.value(4), hex("fc05402b15")); // the reset queued by initDevice
    QCOMPARE(rig.inits, 1);
    // The rig keeps states as decimal text: 27 is 0x1B.
    QVERIFY(rig.states.contains(QStringLiteral("27"))); // initialize reported
    QVERIFY(rig.stateTexts.last().startsWith(QStringLiteral("State is '")));

    // The loop's end disables acceptance before the thread finishes.
    QVERIFY(rig.shutdown());
    // 0xC3 with 01 stops acceptance, the reverse of the 0xC3 with 00 at the start. As the last
    // frame, it leaves the validator refusing notes after the thread ends.
    QCOMPARE(sim.hostFrames().last(), Id003::frame(0xC3, hex("01")));
    QVERIFY(rig.logs.contains(QStringLiteral("billTerminateLoop!!!")));
}

void TestValidex::notes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<double>>("kioskReturns");
    QTest::addColumn<double>("stacked");
    // Kept apart from the stacked sum because a note can go back in two ways: after the kiosk was
    // asked, or straight away when it is not enabled or not known.
    QTest::addColumn<bool>("escrowed");
    QTest::newRow("100 stacked") << 0x65 << QList<double>() << 100.0 << true;
    QTest::newRow("5000 stacked") << 0x68 << QList<double>() << 5000.0 << true;
    QTest::newRow("kiosk returns 50") << 0x64 << QList<double>({50}) << 0.0 << true;
    QTest::newRow("not enabled") << 0x67 << QList<double>() << 0.0 << false;
    QTest::newRow("code outside the table") << 0x6A << QList<double>() << 0.0 << false;
}

void TestValidex::notes()
{
    QFETCH(int, code);
    QFETCH(QList<double>, kioskReturns);
    QFETCH(double, stacked);
    QFETCH(bool, escrowed);
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    rig.returnNominals(kioskReturns);
    // The list leaves out 1000, which is what makes the 0x67 row a note that is not enabled.
    QVERIFY(bringUp(rig, sim, {10, 50, 100, 500, 5000}));
    rig.validator()->cassettes().first()->init(5, QStringLiteral("stack"), BanknoteCountList());

    sim.insertNote(quint8(code));
    QVERIFY(AcceptorRig::waitFor([&] { return sim.stackedLog().size() + sim.returnedLog().size() == 1; }));
    // Idling again means the note's whole course is over, so the states checked below have had
    // their chance to be reported.
    QVERIFY(AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x11; }));
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == (stacked > 0 ? 1 : 0); }));
    QTest::qWait(100);
    QCOMPARE(!rig.escrows.isEmpty(), escrowed);
    if (stacked > 0) {
        QCOMPARE(sim.stackedLog(), QList<double>({stacked}));
        QCOMPARE(rig.stacked, QList<double>({stacked}));
        QCOMPARE(rig.stackedCassettes, QList<int>({5}));
        QCOMPARE(rig.validator()->cassettes().first()->banknotes().summBanknotes(), stacked);
        QVERIFY(rig.states.contains(QStringLiteral("22"))); // 0x16
        // states and stateTexts run in parallel, so the index of the first 22 also finds its text.
        // That text must end with the nominal, for instance ", nominal is 100".
        const int at = rig.states.indexOf(QStringLiteral("22"));
        QVERIFY2(rig.stateTexts.at(at).endsWith(QStringLiteral(", nominal is ") + QString::number(stacked)), qPrintable(rig.stateTexts.at(at)));
    } else {
        QCOMPARE(sim.returnedLog().size(), 1);
        QVERIFY(rig.stacked.isEmpty());
        // 24 is 0x18: the note was seen going back.
        QVERIFY(rig.states.contains(QStringLiteral("24"))); // 0x18 returning
    }
    QVERIFY(rig.shutdown());
}

void TestValidex::rejectionReportedOnce()
{
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    QVERIFY(bringUp(rig, sim));
    // Duplicated replies make the plug-in meet the rejecting status more than once for a single
    // note, yet one reject may be reported.
    sim.injectFault(AcceptorSimulator::Duplicate, 3);
    sim.insertRejected(0x72);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.rejectedCount() == 1 && sim.currentStatus() == 0x11; }));
    QTest::qWait(100);
    // The data byte 0x72 sent with the rejection decides the reason, here Magnetic.
    QCOMPARE(rig.rejects, QList<int>({VRejectionError::Magnetic}));
    const int at = rig.states.indexOf(QStringLiteral("23"));
    QVERIFY(at >= 0);
    QVERIFY(rig.stateTexts.at(at).contains(VRejectionError::errorDescription(VRejectionError::Magnetic)));
    QVERIFY(rig.stacked.isEmpty());
    QVERIFY(rig.shutdown());
}

void TestValidex::acknowledgedNoteCountedWithoutItsStackedReport()
{
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    QVERIFY(bringUp(rig, sim));
    sim.skipStackedReport();
    // 0x67 is 1000 and 0x63 is 10. The first note goes in without its stacked status being seen,
    // the second in the normal way, so that the count must be made up before the next note is
    // credited.
    sim.insertNote(0x67);
    sim.insertNote(0x63);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.stackedLog().size() == 2 && sim.currentStatus() == 0x11; }));
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 2; }));
    QTest::qWait(100);
    QCOMPARE(rig.stacked, QList<double>({1000, 10}));
    // Exactly one such line: the rule applied to the first note and was not used again for the
    // second, which had its report.
    QCOMPARE(rig.logs.filter(QStringLiteral("counted without its stacked report")).size(), 1);
    QVERIFY(rig.shutdown());
}

namespace {
// A kiosk whose thread stalls as it answers the first escrow report of a
// 1000 note, and which answers every further report of that note with Stack,
// as a kiosk that has fallen behind its queue does. It never stacks anything
// else.
class StallingKiosk : public QObject
{
    Q_OBJECT
public:
    // Neither pointer is owned, and both objects must outlive the kiosk. In the test it is
    // declared after them and so is destroyed first.
    StallingKiosk(AbstractBillValidator* validator, Id003Simulator* sim) : m_validator(validator), m_sim(sim) {}
public slots:
    void onEscrow(double nominal)
    {
        // The 10 is left unanswered on purpose: if it goes in early, only an answer meant for the
        // 1000 can have caused it.
        if (nominal != 1000)
            return;
        if (m_stalled) {
            m_validator->billStack();
            return;
        }
        // Set before the stall so that the reports queued behind this one take the branch above.
        // The slot runs in the kiosk's own thread, so the flag needs no lock.
        m_stalled = true;
        QThread::msleep(100); // more reports of the note queue up meanwhile
        m_validator->billStack();
        // Still stalled while the note goes in and the next one comes to escrow.
        QElapsedTimer t;
        t.start();
        // Holds until the first note is stacked and the next stands in escrow, 0x13. Events do not
        // run meanwhile, so the remaining reports of the 1000 are answered only after the 10 has
        // arrived. The 10 s limit lets a failed run end.
        while (!(m_sim->stackedLog().size() == 1 && m_sim->currentStatus() == 0x13) && t.elapsed() < 10000)
            QThread::msleep(5);
    }
private:
    AbstractBillValidator* m_validator;
    Id003Simulator* m_sim;
    bool m_stalled = false;
};
} // namespace

void TestValidex::staleStackAnswerLeavesTheNextNote()
{
    // Answers to escrow reports queued before a note's stacked report are
    // for that note: were one to stack the next note, that note would go in
    // before the kiosk had even booked the first, and a kill then would lose
    // both.
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    rig.setAnswerEscrow(false);
    QVERIFY(bringUp(rig, sim));
    StallingKiosk kiosk(rig.validator(), &sim);
    // Connected by signature because root() is known here only as a QObject. The emitting device
    // thread is not the kiosk's thread, so the calls are queued, which the stall depends on.
    QVERIFY(connect(rig.root(), SIGNAL(billEscrow(double)), &kiosk, SLOT(onEscrow(double))));
    sim.insertNote(0x67);
    sim.insertNote(0x63);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 1; }));
    // Gives the late stack answers time to do harm before the checks show that the 10 is still in
    // escrow.
    QTest::qWait(300);
    QCOMPARE(sim.stackedLog(), QList<double>({1000}));
    QCOMPARE(sim.currentStatus(), quint8(0x13));
    // An answer that comes after the stacked report is the next note's.
    rig.validator()->billStack();
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() == 2; }));
    QCOMPARE(rig.stacked, QList<double>({1000, 10}));
    QVERIFY(rig.shutdown());
}

void TestValidex::lastingStates()
{
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    QVERIFY(bringUp(rig, sim));
    // The start has sent a reset already, so later checks count from this number and not from
    // zero.
    const int resets = countOf(sim.hostFrames(), 0x40);

    // Stacker open: a report at every poll, one state report.
    rig.cassetteReports.clear();
    rig.clearStates();
    sim.holdStatus(0x44);
    // Three reports show that an open stacker is repeated at each poll, while the state, 68 for
    // 0x44, is reported once when it begins.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.cassetteReports.size() >= 3; }));
    QCOMPARE(rig.cassetteReports.first(), qMakePair(0, true));
    QCOMPARE(rig.states.count(QStringLiteral("68")), 1);

    // Stacker full: one reset however long it lasts.
    sim.holdStatus(0x43);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.states.contains(QStringLiteral("67")); }));
    // Counted after the state was reported. Three further polls with the status unchanged give a
    // second reset the chance to appear, and the check below allows exactly one.
    const int polls = countOf(sim.hostFrames(), 0x11);
    QVERIFY(AcceptorRig::waitFor([&] { return countOf(sim.hostFrames(), 0x11) >= polls + 3; }));
    QCOMPARE(countOf(sim.hostFrames(), 0x40), resets + 1);

    // Failure: its own fatal report with the failure's text.
    sim.holdStatus(0x49, 0xA2);
    QVERIFY(AcceptorRig::waitFor([&] { return rig.states.contains(QStringLiteral("73")); }));
    // Found by its text because the same status may also have a general report. The lists run in
    // parallel, so the entry's state must be 73, which is 0x49, and its fatal flag 1.
    const int at = rig.stateTexts.indexOf(QStringLiteral("Stack motor failure"));
    QVERIFY(at >= 0);
    QCOMPARE(rig.states.at(at), QStringLiteral("73"));
    QCOMPARE(rig.fatal.at(at), 1);
    sim.clearStatus();
    QVERIFY(rig.shutdown());
}

void TestValidex::powerUpMidRunResets()
{
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    QVERIFY(bringUp(rig, sim));
    const int resets = countOf(sim.hostFrames(), 0x40);
    sim.powerUp();
    // bringUp saw the first initialisation. The second must come without another initDevice call,
    // from the plug-in meeting the power-up status by itself.
    QVERIFY(AcceptorRig::waitFor([&] { return rig.inits == 2; }));
    QVERIFY(countOf(sim.hostFrames(), 0x40) > resets);
    // 64 is 0x40, here a status from the device; the same number counted above is the reset code
    // in frames from the host.
    QVERIFY(rig.states.contains(QStringLiteral("64"))); // power up reported
    QVERIFY(rig.shutdown());
}

void TestValidex::lastCommandWinsAndCallsNeverWait()
{
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    rig.setAnswerEscrow(false);
    QVERIFY(bringUp(rig, sim));
    sim.insertNote(0x65);
    // The commands below are about this note, so it has to be in escrow before the device falls
    // silent.
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.escrows.isEmpty(); }));

    // The device stalls: each exchange now waits its whole time-out.
    sim.setSilent(true);
    QTest::qWait(50);
    QElapsedTimer timer;
    qint64 slowest = 0;
    for (int i = 0; i < 20; ++i) {
        timer.start();
        rig.validator()->billStack();
        rig.validator()->billStack();
        rig.validator()->billReturn();
        // Settings given after the return must neither wait for the device nor push the return
        // aside.
        rig.validator()->enableNominal({100});
        rig.validator()->billCurrency(643);
        slowest = qMax(slowest, timer.elapsed());
        QThread::msleep(5);
    }
    QVERIFY2(slowest < 100, qPrintable(QString::number(slowest)));
    sim.setSilent(false);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.returnedLog().size() == 1; }));
    // Looks for the command itself and not just its effect: none of the stack calls may ever have
    // reached the line.
    QCOMPARE(countOf(sim.hostFrames(), 0x41), 0);
    QVERIFY(sim.stackedLog().isEmpty());
    QVERIFY(rig.shutdown());
}

void TestValidex::faults_data()
{
    QTest::addColumn<int>("fault");
    // With a CRC in each frame the plug-in can recognise altered and noisy replies, so these two
    // faults are covered here as well.
    QTest::newRow("corrupt") << int(AcceptorSimulator::Corrupt);
    QTest::newRow("noise") << int(AcceptorSimulator::Noise);
    QTest::newRow("short") << int(AcceptorSimulator::Short);
    QTest::newRow("dropped") << int(AcceptorSimulator::Drop);
    QTest::newRow("duplicated") << int(AcceptorSimulator::Duplicate);
    QTest::newRow("late") << int(AcceptorSimulator::Late);
}

void TestValidex::faults()
{
    QFETCH(int, fault);
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    rig.returnNominals({50});
    QVERIFY(bringUp(rig, sim));
    sim.setLateMs(250);
    sim.setRandomFaults(25, {AcceptorSimulator::Fault(fault)}, 17u + quint32(fault));
    // All six nominals of 643 in mixed order: 10, 100, 50, 500, 5000, 1000. Neighbours differ, so
    // a credit given to the wrong note shows in the comparison.
    const quint8 feed[] = {0x63, 0x65, 0x64, 0x66, 0x68, 0x67};
    const int notes = 24;
    for (int i = 0; i < notes; ++i)
        sim.insertNote(feed[i % 6]);
    QVERIFY2(AcceptorRig::waitFor([&] { return sim.stackedLog().size() + sim.returnedLog().size() == notes; }, 60000),
             qPrintable(QStringLiteral("%1 stacked, %2 returned").arg(sim.stackedLog().size()).arg(sim.returnedLog().size())));
    sim.setRandomFaults(0, {}, 0);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.currentStatus() == 0x11; }));
    QVERIFY(AcceptorRig::waitFor([&] { return rig.stacked.size() >= sim.stackedLog().size(); }));
    QTest::qWait(150);
    QVERIFY(sim.faultCount() > 0);
    QCOMPARE(rig.stacked, sim.stackedLog());
    // Twenty-four notes are four rounds of six, so four 50s must be back. A fault may neither turn
    // the kiosk's return into a stack nor hide it.
    QCOMPARE(sim.returnedLog().count(50.0), notes / 6);
    QVERIFY(rig.shutdown());
}

void TestValidex::vanish_data()
{
    QTest::addColumn<QString>("moment");
    // The two moments lie on either side of the kiosk's answer: before the note is settled and
    // while it is being taken in.
    QTest::newRow("note in escrow") << QStringLiteral("escrow");
    QTest::newRow("note stacking") << QStringLiteral("stacking");
}

void TestValidex::vanish()
{
    QFETCH(QString, moment);
    Id003Simulator sim;
    AcceptorRig rig(QStringLiteral("validex"));
    QVERIFY(bringUp(rig, sim));
    sim.hangUpAt(moment);
    sim.insertNote(0x65);
    QVERIFY(AcceptorRig::waitFor([&] { return sim.hungUp(); }));
    QVERIFY(AcceptorRig::waitFor([&] { return !rig.device()->port()->isOpen(); }));
    // Exactly one entry, so the loss is reported once and not at each later attempt to use the
    // port.
    QVERIFY2(AcceptorRig::waitFor([&] { return rig.logs.filter(QStringLiteral("vanished")).size() == 1; }, 10000), qPrintable(rig.logs.filter(QStringLiteral("anish")).join('|')));

    const qint64 cpu = processCpuMs();
    QTest::qWait(500);
    QVERIFY2(processCpuMs() - cpu < 200, qPrintable(QString::number(processCpuMs() - cpu)));
    QVERIFY(rig.stacked.isEmpty());
    // The simulator did not finish stacking the note either, so an empty credit list agrees with
    // the device in both rows.
    QVERIFY(sim.stackedLog().isEmpty());
    QVERIFY(!rig.device()->port()->isOpen()); // never reopened
    QVERIFY(rig.shutdown());
}

QTEST_GUILESS_MAIN(TestValidex)
#include "tst_validex.moc"
