// The LCDM link: frames, reply checks and codes as pure functions, then the
// handshake against the simulator on a pseudo-terminal.

#include <simulators/lcdmsimulator.h>

#include <notedropdrv.h>

#include <devices/comportcontroller.h>

#include <QSignalSpy>
#include <QtTest>

namespace {
// Checks the note dispenser driver in two ways: its static helpers are called on fixed bytes, and
// its commands run over a serial line whose far end is a simulator that counts frames,
// acknowledgements and paid packs. Tests of the second kind build a Link, usually call identify()
// so the driver knows its model, clear the simulator's log, queue a fault or a status, run one
// command and compare both ends. The log must be cleared after identify(), or the version exchange
// is counted with the command under test. Signal spies are likewise attached just before the step
// whose signals are counted.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// A host frame as the device expects it, with the simulator's own check byte.
QByteArray hostFrame(const QByteArray& body)
{
    // The check byte covers the three header bytes, the body and the closing 0x03, so it can be
    // worked out only once all of these are in place.
    QByteArray f = QByteArray("\x04\x50\x02", 3) + body + '\x03';
    return f + char(LcdmSimulator::checkByte(f));
}
} // namespace


// Qt Test runs the private slots as tests. A slot ending in _data fills the rows for the slot of
// the same name, and the names in QFETCH must match those given to addColumn.
class TestNotedropDrv : public QObject
{
    Q_OBJECT

    struct Link {
        // Members are destroyed in reverse order, so the driver goes first, then the port, and the
        // simulator last. Reordering these fields would take the far end away while the driver
        // still exists.
        LcdmSimulator sim;
        ComPortController port;
        NotedropDrv drv;
        explicit Link(char letter = 'T')
            : sim(letter)
        {
            // The port name is read from the simulator after start(), and the driver is given its
            // serial line only after the port has been opened.
            sim.start();
            port.open(sim.portName());
            drv.setSerialLine(port.serialLine());
            // Shrinks the driver's waits to a twentieth, so that the timeout rows finish quickly.
            // Delays set on the simulator have to be chosen against these shortened waits.
            drv.setTimeScale(0.05);
        }
        // Runs the version exchange that the model-dependent commands rely on. cmd_version leaves
        // its arguments alone for an unknown model, so an empty m means the device was not
        // identified. The wait for the ACK matters too: if it were counted after a later
        // clearLog(), a test expecting one ACK would see two.
        bool identify()
        {
            QString m, r;
            drv.cmd_version(m, r);
            // The simulator has counted the ACK of the version reply.
            return !m.isEmpty() && QTest::qWaitFor([&] { return sim.acksReceived() > 0; }, 2000);
        }
    };

private slots:
    void statusFrameAndBothChecks()
    {
        // The check byte is the XOR of the bytes before it: 04 ^ 50 = 54, ^ 02 = 56, ^ 46 = 10, ^
        // 03 = 13. The literal ties the driver and the simulator to a fixed value, since two equal
        // mistakes would otherwise agree with each other.
        const QByteArray expected = hex("045002460313");
        QCOMPARE(NotedropDrv::buildFrame(0x46), expected);
        QCOMPARE(hostFrame("F"), expected);
        QCOMPARE(LcdmSimulator::checkByte(expected.left(5)), quint8(0x13));
    }

    void framesAtTheDevice_data()
    {
        QTest::addColumn<char>("letter");
        // Selects the case in the switch of framesAtTheDevice(), so the numbers here and there
        // must change together.
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("version") << 'T' << 0 << QByteArray("G");
        QTest::newRow("status") << 'T' << 1 << QByteArray("F");
        QTest::newRow("purge") << 'T' << 2 << QByteArray("D");
        QTest::newRow("test upper") << 'T' << 3 << QByteArray("v");
        QTest::newRow("test lower") << 'T' << 4 << QByteArray("w");
        // Two decimal digits per cassette, upper first: 7 and 12 become 0712. The one-cassette
        // model in the next row uses another command letter and sends only the first count.
        QTest::newRow("dispense 2000") << 'T' << 5 << QByteArray("V0712");
        QTest::newRow("dispense 1000") << 'O' << 5 << QByteArray("E07");
    }

    void framesAtTheDevice()
    {
        QFETCH(char, letter);
        QFETCH(int, op);
        QFETCH(QByteArray, body);
        Link link(letter);
        QVERIFY(link.identify());
        // Both cassettes hold more than the 7 and 12 notes requested, so the dispense rows cannot
        // fail for lack of notes.
        link.sim.setNotes(0, 50);
        link.sim.setNotes(1, 50);
        link.sim.clearLog();
        int rejected = 0;
        QList<int> ex{0, 0}, rj{0, 0}, tk{0, 0};
        switch (op) {
        case 0: {
            // The version is asked once for the life of the driver.
            QString m, r;
            link.drv.cmd_version(m, r);
            // identify() has already fetched the version, so this second call is answered from
            // what the driver remembers. A frame for the row can therefore come only from a new
            // driver on the same line.
            QCOMPARE(link.sim.hostFrames().size(), 0);
            NotedropDrv fresh;
            fresh.setSerialLine(link.port.serialLine());
            fresh.cmd_version(m, r);
            break;
        }
        case 1: QVERIFY(link.drv.cmd_status()); break;
        case 2: QVERIFY(link.drv.cmd_purge()); break;
        case 3: QVERIFY(link.drv.cmd_test_dispense(0, rejected)); break;
        case 4: QVERIFY(link.drv.cmd_test_dispense(1, rejected)); break;
        case 5: QVERIFY(link.drv.cmd_dispense({7, 12}, ex, rj, tk)); break;
        }
        // Comparing the whole list also proves that the command went out exactly once, with no
        // repeat and no extra query before it.
        QCOMPARE(link.sim.hostFrames(), QList<QByteArray>{hostFrame(body)});
        // The one good reply is acknowledged.
        QTRY_COMPARE(link.sim.acksReceived(), 1);
        QCOMPARE(link.sim.naksReceived(), 0);
    }

    void modelLetters_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("cassettes");
        QTest::newRow("T") << 'T' << "Notedrop LCDM-2000" << 2;
        QTest::newRow("O") << 'O' << "Notedrop LCDM-1000" << 1;
        // A letter the driver does not know: the name stays empty and the cassette count is 0.
        QTest::newRow("X") << 'X' << "" << 0;
    }

    void modelLetters()
    {
        QFETCH(char, letter);
        QFETCH(QString, model);
        QFETCH(int, cassettes);
        Link link(letter);
        // Marker values that show whether cmd_version wrote to its arguments; empty strings could
        // not tell "not written" from "written as empty".
        QString m = "untouched", r = "untouched";
        link.drv.cmd_version(m, r);
        link.drv.cmd_version(m, r);
        // Two calls but one frame, for the unknown letter as well: a reply that names no known
        // model is also remembered and not asked for again.
        QCOMPARE(link.sim.hostFrames().size(), 1);
        QCOMPARE(link.drv.modelName(), model);
        QCOMPARE(link.drv.modelCassetteCount(), cassettes);
        if (model.isEmpty()) {
            QCOMPARE(m, QString("untouched"));
            QCOMPARE(r, QString("untouched"));
            int rejected = 0;
            QVERIFY(!link.drv.cmd_status());
            QVERIFY(!link.drv.cmd_purge());
            QVERIFY(!link.drv.cmd_test_dispense(0, rejected));
            // Still only the version frame: without a known model, the three commands above fail
            // before anything is sent.
            QCOMPARE(link.sim.hostFrames().size(), 1);
        } else {
            QCOMPARE(m, model);
            QCOMPARE(r, QString("12 (abcd)"));
        }
    }

    void modelTable()
    {
        // Indexed by the driver's model number. 0 and 4 lie outside the known models 1 to 3 and
        // must give an empty name and no cassettes.
        const QStringList names{"", "Notedrop LCDM-1000", "Notedrop LCDM-2000", "Notedrop LCDM-4000", ""};
        const QList<int> counts{0, 1, 2, 4, 0};
        for (int m = 0; m < 5; ++m) {
            QCOMPARE(NotedropDrv::nameOfModel(m), names.at(m));
            QCOMPARE(NotedropDrv::cassettesOfModel(m), counts.at(m));
        }
    }

    void errorTable_data()
    {
        QTest::addColumn<int>("code");
        // The driver's own error number, which many device codes share; 2, for instance, covers
        // most of the jams. 0 stands for success, and both '0' and '1' map to it.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        // True for codes that count only on the two-cassette model; the one-cassette model must
        // ignore them.
        QTest::addColumn<bool>("only2000");
        struct R { int c; int n; const char* t; bool o; };
        const R rows[] = {
            {0x00, 10, "Empty reply for command", false}, {'0', 0, "Good", false}, {'1', 0, "Normal stop", false},
            {'2', 2, "Pickup error", false}, {'3', 2, "JAM at CHK1,2 Sensor", false}, {'4', 2, "Overflow bill", false},
            {'5', 2, "JAM at EXIT Sensor or EJT Sensor", false}, {'6', 2, "JAM at DIV Sensor", false},
            {'7', 11, "Undefined command", false}, {'8', 7, "Upper Bill- End", false},
            {':', 1, "Counting Error(between CHK3,4 Sensor and DIV Sensor)", true},
            {';', 11, "Note request error", false},
            {'<', 2, "Counting Error(between DIV Sensor and EJT Sensor)", false},
            {'=', 2, "Counting Error(between EJT Sensor and EXIT Sensor)", false},
            {'?', 3, "Reject Tray is not recognized", false}, {'@', 7, "Lower Bill-End", true},
            {'A', 8, "Motor Stop", false}, {'B', 2, "JAM at Div Sensor", false},
            {'C', 2, "Timeout (From DIV Sensor to EJT Sensor)", false}, {'D', 8, "Over Reject", false},
            {'E', 5, "Upper Cassette is not recognized", false}, {'F', 5, "Lower Cassette is not recognized", true},
            {'G', 11, "Dispensing timeout", false}, {'H', 2, "JAM at EJT Sensor", true},
            {'I', 1, "Diverter solenoid or SOL Sensor error", false}, {'J', 1, "SOL Sensor error", false},
            {'L', 2, "JAM at CHK3,4 Sensor", true}, {'N', 2, "Purge error(Jam at Div Sensor) ", false},
            {0x99, 11, "Unknown error. Error code=99", false}, {'K', 11, "Unknown error. Error code=4b", false},
            {0x05, 11, "Unknown error. Error code=05", false},
        };
        // Rows are named by the code in hex, so a failure on ':' shows up as 3a.
        for (const R& r : rows)
            QTest::addRow("%02x", r.c) << r.c << r.n << QString(r.t) << r.o;
    }

    void errorTable()
    {
        QFETCH(int, code);
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(bool, only2000);
        // The cast keeps codes above 0x7f, such as 0x99, positive whether or not plain char is
        // signed.
        const NotedropDrv::ErrorEntry e = NotedropDrv::decodeError(uchar(code));
        QCOMPARE(e.number, number);
        QCOMPARE(e.text, text);
        QCOMPARE(e.lcdm2000Only, only2000);

        // Through a purge reply on each model: a code of the other model changes nothing.
        for (char letter : {'T', 'O'}) {
            Link link(letter);
            QVERIFY(link.identify());
            link.sim.setPurgeError('8'); // error 7 first
            link.drv.cmd_purge();
            link.sim.setPurgeError(char(code));
            // Attached after the first purge, so the change to error 7 is not counted.
            QSignalSpy changed(&link.drv, &NotedropDrv::errorChanged);
            const bool ok = link.drv.cmd_purge();
            if (code == 0x00) // a zero byte is what the device sends, not an empty reply
                continue;
            // Example with '@', number 7, 2000 only: on 'T' the text becomes "Lower Bill-End", on
            // 'O' it stays "Upper Bill- End".
            const bool applies = !only2000 || letter == 'T';
            QCOMPARE(link.drv.errorCode(), applies ? number : 7);
            QCOMPARE(link.drv.errorText(), applies ? text : QString("Upper Bill- End"));
            // The signal follows the number, not the text. '8' and '@' both give 7, which is
            // already set, so no signal is expected even where the text changes.
            QCOMPARE(changed.count(), applies && number != 7 ? 1 : 0);
            // An ignored code does not make the purge succeed: the result is false although the
            // stored error was left as it was.
            QCOMPARE(ok, applies ? number == 0 : false);
        }
    }

    void sensorBits_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("s1");
        QTest::addColumn<int>("s2");
        QTest::addColumn<QString>("found"); // E sensor, U upper low, L lower low, u upper out, l lower out, r reject out
        for (int n = 0; n <= 5; ++n) {
            // Bits 0 to 5 of the first byte, 0x01 to 0x20, are sensor errors on both models.
            QTest::addRow("1000 s1 bit %d", n) << 1 << (1 << n) << 0 << "E";
            QTest::addRow("2000 s1 bit %d", n) << 2 << (1 << n) << 0 << "E";
        }
        QTest::newRow("s1 bit 6") << 1 << 0x40 << 0 << "U";
        // Sets the top bit in both bytes at once; neither may produce a finding.
        QTest::newRow("s1 bit 7 ignored") << 2 << 0x80 << 0x80 << "";
        // The second byte is read differently per model: bit 0 is the reject tray on the 1000 but
        // a sensor error on the 2000, where the tray is bit 6.
        QTest::newRow("1000 s2 bit 0") << 1 << 0 << 0x01 << "r";
        QTest::newRow("1000 s2 bit 1") << 1 << 0 << 0x02 << "u";
        QTest::newRow("1000 s2 bit 2") << 1 << 0 << 0x04 << "E";
        // 0x78 is 0x08 + 0x10 + 0x20 + 0x40, four bits that mean something on the 2000 and nothing
        // on the 1000.
        QTest::newRow("1000 s2 bits 3-6") << 1 << 0 << 0x78 << "";
        QTest::newRow("2000 s2 bit 0") << 2 << 0 << 0x01 << "E";
        QTest::newRow("2000 s2 bit 1") << 2 << 0 << 0x02 << "u";
        QTest::newRow("2000 s2 bit 2") << 2 << 0 << 0x04 << "l";
        QTest::newRow("2000 s2 bit 3") << 2 << 0 << 0x08 << "E";
        QTest::newRow("2000 s2 bit 4") << 2 << 0 << 0x10 << "E";
        QTest::newRow("2000 s2 bit 5") << 2 << 0 << 0x20 << "L";
        QTest::newRow("2000 s2 bit 6") << 2 << 0 << 0x40 << "r";
    }

    void sensorBits()
    {
        QFETCH(int, model);
        QFETCH(int, s1);
        QFETCH(int, s2);
        QFETCH(QString, found);
        const NotedropDrv::Sensors s = NotedropDrv::decodeSensors(model, uchar(s1), uchar(s2));
        // Collects all the flags into one string, so a flag raised in addition to the expected one
        // fails the comparison too. A row with several findings would have to list its letters in
        // the order used here.
        QString got;
        if (s.sensorError) got += 'E';
        if (s.upperLow) got += 'U';
        if (s.lowerLow) got += 'L';
        if (s.upperOut) got += 'u';
        if (s.lowerOut) got += 'l';
        if (s.rejectOut) got += 'r';
        QCOMPARE(got, found);
    }

    void replyChecks_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<QByteArray>("first");
        const QByteArray f = LcdmSimulator::replyFrame("F0000");
        QTest::newRow("one frame") << f << f;
        QTest::newRow("sent twice") << f + f << f;
        // 0x15 is the ASCII NAK; here it sits between the two copies and must be dropped along
        // with the second one.
        QTest::newRow("twice with NAK") << f + QByteArray(1, 0x15) + f << f;
        // A buffer cut off in the middle of a frame has to come back unchanged, so that bytes
        // still to arrive can complete it.
        QTest::newRow("short buffer kept") << f.left(6) << f.left(6);
    }

    void replyChecks()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(QByteArray, first);
        QCOMPARE(NotedropDrv::cutRepeatedFrame(buffer), first);
    }

    void replyFits_data()
    {
        QTest::addColumn<char>("code");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("fits");
        QTest::newRow("status") << 'F' << QByteArray("F0000") << true;
        QTest::newRow("status short") << 'F' << QByteArray("F000") << false;
        QTest::newRow("other code") << 'F' << QByteArray("D0000") << false;
        // Eleven bytes fit, while the fault text for this command speaks of 9 expected: the length
        // is a minimum, and longer replies are accepted.
        QTest::newRow("dispense 1000") << 'E' << QByteArray("E0202000000") << true;
        QTest::newRow("dispense 1000 short") << 'E' << QByteArray("E02020") << false;
        QTest::newRow("dispense 2000 short") << 'V' << QByteArray("V020200000000000") .left(15) << false;
        QTest::newRow("dispense 2000") << 'V' << QByteArray("V020200000000000") << true;
        QTest::newRow("purge") << 'D' << QByteArray("D0") << true;
        QTest::newRow("version short") << 'G' << QByteArray("GT12") << false;
        // With no data there is not even a command byte to compare, and the reply must be refused.
        QTest::newRow("empty") << 'D' << QByteArray() << false;
    }

    void replyFits()
    {
        QFETCH(char, code);
        QFETCH(QByteArray, data);
        QFETCH(bool, fits);
        QCOMPARE(NotedropDrv::replyFits(code, data), fits);
        // Done for the rows that do not fit as well: a reply of the wrong length or code can carry
        // a correct check byte, so bccGood alone does not make it acceptable.
        const QByteArray frame = LcdmSimulator::replyFrame(data);
        QCOMPARE(NotedropDrv::replyData(frame), data);
        QVERIFY(NotedropDrv::bccGood(frame));
    }

    // What the log names for each reply frame that is not taken.
    void replyFault_data()
    {
        QTest::addColumn<char>("code");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("fault");
        QByteArray badCheck = LcdmSimulator::replyFrame("F0000");
        // Flipping one bit of the last byte is certain to make the check byte wrong while leaving
        // the data intact.
        badCheck[badCheck.size() - 1] = char(badCheck.at(badCheck.size() - 1) ^ 0x01);
        QTest::newRow("good status") << 'F' << LcdmSimulator::replyFrame("F0000") << QString();
        QTest::newRow("good dispense") << 'E' << LcdmSimulator::replyFrame("E0202000000") << QString();
        QTest::newRow("bad check byte") << 'F' << badCheck << "reply crc error";
        QTest::newRow("3-byte dispense reply")
            << 'E' << LcdmSimulator::replyFrame("E02") << "reply length error: 3 bytes, 9 expected";
        QTest::newRow("short dispense 2000")
            << 'V' << LcdmSimulator::replyFrame("V02020000") << "reply length error: 9 bytes, 16 expected";
        // Empty data is reported as a length error, as there is no code to name.
        QTest::newRow("no data") << 'D' << LcdmSimulator::replyFrame("") << "reply length error: 0 bytes, 2 expected";
        // "D0" is also shorter than a status reply, yet the code is what gets reported, so the
        // code is compared before the length. 44 and 46 are 'D' and 'F' in hex.
        QTest::newRow("another command's reply")
            << 'F' << LcdmSimulator::replyFrame("D0") << "reply code error: 44 for command 46";
    }

    void replyFault()
    {
        QFETCH(char, code);
        QFETCH(QByteArray, frame);
        QFETCH(QString, fault);
        QCOMPARE(NotedropDrv::replyFault(code, frame), fault);
        const bool taken = NotedropDrv::bccGood(frame) && NotedropDrv::replyFits(code, NotedropDrv::replyData(frame));
        // Keeps the two judgements in step: a frame has a fault text exactly when the check byte
        // or the fit test refuses it.
        QCOMPARE(fault.isEmpty(), taken);
    }

    void counts()
    {
        // Counts travel as two ASCII decimal digits, padded with a zero.
        QCOMPARE(NotedropDrv::encodeCount(0), QByteArray("00"));
        QCOMPARE(NotedropDrv::encodeCount(7), QByteArray("07"));
        QCOMPARE(NotedropDrv::encodeCount(20), QByteArray("20"));
        QCOMPARE(NotedropDrv::decodeCount("x12", 1), 12);
        // A character that is not a digit counts as 0 in its place, so "1?" gives 10. An offset
        // past the end gives 0, as the next check shows.
        QCOMPARE(NotedropDrv::decodeCount("x1?", 1), 10);
        QCOMPARE(NotedropDrv::decodeCount("x", 1), 0);
    }

    // Each try's answer to a status frame, then to a dispense frame.
    void handshake_data()
    {
        QTest::addColumn<LcdmSimulator::AckFault>("fault");
        // Number of status frames expected. The fault hits only the first one, so 2 means that the
        // repeat went through.
        QTest::addColumn<int>("tries");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("dispenseFrames");
        QTest::addColumn<int>("packs");
        QTest::addColumn<bool>("counted");
        QTest::newRow("NAK") << LcdmSimulator::AckNak << 2 << "repeat command" << 2 << 1 << true;
        // The reply itself proves that the command arrived, so a missing ACK causes neither a
        // repeat nor a log line.
        QTest::newRow("ACK lost, reply sent") << LcdmSimulator::AckLost << 1 << "" << 1 << 1 << true;
        QTest::newRow("unknown byte") << LcdmSimulator::AckUnknown << 1 << "unknown reply: 7F" << 1 << 1 << true;
        // The two commands part here: after the timeout the status frame is sent again, but the
        // dispense frame is not, and its reply is awaited instead. The pack is paid once and
        // counted.
        QTest::newRow("late ACK") << LcdmSimulator::AckLate << 2 << "waiting ACK for command timeout" << 1 << 1 << true;
        // No answer to the single dispense frame: nothing is paid, but the driver cannot know that
        // and must report the pack as unconfirmed.
        QTest::newRow("dead") << LcdmSimulator::AckDead << 2 << "waiting ACK for command timeout" << 1 << 0 << false;
    }

    void handshake()
    {
        QFETCH(LcdmSimulator::AckFault, fault);
        QFETCH(int, tries);
        QFETCH(QString, line);
        QFETCH(int, dispenseFrames);
        QFETCH(int, packs);
        QFETCH(bool, counted);
        Link link('T');
        QVERIFY(link.identify());
        link.sim.setAckLateMs(1000); // well past the scaled ACK wait
        QSignalSpy msgs(&link.drv, &NotedropDrv::msg);

        link.sim.clearLog();
        link.sim.queueAckFault(fault);
        QVERIFY(link.drv.cmd_status());
        QCOMPARE(link.sim.hostFrames().size(), tries);
        // Rows with an empty line expect no particular message, so they pass from the start.
        bool logged = line.isEmpty();
        for (const QList<QVariant>& m : msgs)
            logged = logged || m.at(0).toString() == line;
        QVERIFY2(logged, qPrintable(line));

        // Three bad tries: nothing comes back, error 10.
        link.sim.clearLog();
        link.sim.queueAckFault(LcdmSimulator::AckNak, 3);
        QVERIFY(!link.drv.cmd_status());
        // Three is the limit on tries: three queued NAKs use them all up, and no fourth frame may
        // follow.
        QCOMPARE(link.sim.hostFrames().size(), 3);
        QCOMPARE(link.drv.errorCode(), 10);

        // A dispense frame goes again only after a NAK: no pack is paid twice.
        link.sim.setNotes(0, 40);
        link.sim.clearLog();
        link.sim.queueAckFault(fault);
        QList<int> ex{0, 0}, rj{0, 0}, tk{0, 0};
        const bool ok = link.drv.cmd_dispense({5, 0}, ex, rj, tk);
        QCOMPARE(link.sim.hostFrames().size(), dispenseFrames);
        QCOMPARE(link.sim.packsPaid(), packs);
        QCOMPARE(ok, counted);
        QCOMPARE(ex.at(0), counted ? 5 : 0);
        // The driver's count is compared with the notes that left the simulated cassette, not just
        // with the request.
        QCOMPARE(link.sim.notesOut(0), ex.at(0));
        QCOMPARE(link.drv.lastPackUnconfirmed(), !counted);
    }

    void replyFaults_data()
    {
        QTest::addColumn<LcdmSimulator::ReplyFault>("fault");
        QTest::addColumn<bool>("good");
        // Also the number of refused copies. Each NAK asks the device to send its reply again, and
        // the driver gives up after the third.
        QTest::addColumn<int>("naks");
        QTest::addColumn<QString>("line");  // logged once per refused copy
        QTest::newRow("corrupt once") << LcdmSimulator::ReplyCorrupt << true << 1 << "reply crc error";
        QTest::newRow("corrupt always") << LcdmSimulator::ReplyCorruptAlways << false << 3 << "reply crc error";
        QTest::newRow("twice") << LcdmSimulator::ReplyTwice << true << 0 << "";
        QTest::newRow("twice with NAK") << LcdmSimulator::ReplyTwiceNak << true << 0 << "";
        QTest::newRow("noise first") << LcdmSimulator::ReplyNoise << true << 0 << "";
        // Nothing arrives, so there is nothing to refuse: the command fails without a NAK.
        QTest::newRow("lost") << LcdmSimulator::ReplyLost << false << 0 << "";
        QTest::newRow("3 bytes, good check byte")
            << LcdmSimulator::ReplyShort << false << 3 << "reply length error: 3 bytes, 16 expected";
    }

    void replyFaults()
    {
        QFETCH(LcdmSimulator::ReplyFault, fault);
        QFETCH(bool, good);
        QFETCH(int, naks);
        QFETCH(QString, line);
        Link link('T');
        QVERIFY(link.identify());
        link.sim.setNotes(0, 40);
        link.sim.setNotes(1, 40);
        link.sim.clearLog();
        QSignalSpy msgs(&link.drv, &NotedropDrv::msg);
        link.sim.queueReplyFault(fault);
        QList<int> ex{0, 0}, rj{0, 0}, tk{0, 0};
        const bool ok = link.drv.cmd_dispense({3, 4}, ex, rj, tk);
        QCOMPARE(ok, good);
        // Holds for the failing rows too. The notes are out even though the reply could not be
        // used, which is why those rows expect the unconfirmed flag.
        QCOMPARE(link.sim.packsPaid(), 1);
        if (good) {
            QCOMPARE(ex, (QList<int>{3, 4}));
            QCOMPARE(tk, (QList<int>{3, 4}));
            QCOMPARE(link.drv.errorCode(), 0);
        } else {
            QCOMPARE(link.drv.errorCode(), 10);
            QVERIFY(link.drv.lastPackUnconfirmed());
        }
        QTRY_COMPARE(link.sim.naksReceived(), naks);
        // A bad reply is asked for again with a NAK and not by repeating the command, since a
        // second dispense frame could pay a second pack.
        QCOMPARE(link.sim.hostFrames().size(), 1);
        // Only messages that begin with "reply " and a space are collected, so other log lines do
        // not disturb the comparison. The expected list is the row's text repeated once per NAK.
        QStringList faults;
        for (const QList<QVariant>& m : msgs)
            if (m.at(0).toString().startsWith(QLatin1String("reply ")))
                faults << m.at(0).toString();
        QCOMPARE(faults, line.isEmpty() ? QStringList() : QStringList(QVector<QString>(naks, line).toList()));
    }

    void statusPoll()
    {
        Link link('T');
        QVERIFY(link.identify());
        QSignalSpy msgs(&link.drv, &NotedropDrv::msg);
        QSignalSpy changed(&link.drv, &NotedropDrv::errorChanged);
        QSignalSpy opened(&link.drv, &NotedropDrv::cassetteOpen);
        QSignalSpy rejector(&link.drv, &NotedropDrv::rejectorOpen);
        // Counts how often the poll was logged; the comparison yields 1 or 0 for each message.
        auto execLines = [&] {
            int n = 0;
            for (const QList<QVariant>& m : msgs)
                n += m.at(0).toString() == "\tEXEC: cmd_status()";
            return n;
        };
        QVERIFY(link.drv.cmd_status());
        QVERIFY(link.drv.cmd_status());
        // Two polls with the same result leave one log line; the changed status further down adds
        // the second.
        QCOMPARE(execLines(), 1);

        // Upper cassette out and near end on the upper one: the list of findings.
        link.sim.setStatus('0', 0x40, 0x02);
        QVERIFY(link.drv.cmd_status());
        QCOMPARE(execLines(), 2);
        // The device code is still '0', so the number comes from the sensor bytes. Of the two
        // findings, the missing cassette sets it and the low level appears only in the text.
        QCOMPARE(link.drv.errorCode(), 5);
        QCOMPARE(link.drv.errorText(), QString("'Upper Cassette have low banknotes', 'Upper cassette is not recognized'"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0), (QList<QVariant>{0, true}));
        // The signal numbers the cassette from 0, while its flag is at index 1: the flag list has
        // one entry more than there are cassettes, and cassette 0 uses the second.
        QVERIFY(link.drv.openFlag(1));

        // Same number again with other texts: the text stays.
        link.sim.setStatus('0', 0x00, 0x42);
        QVERIFY(link.drv.cmd_status());
        // 0x42 is 0x02 for the upper cassette plus 0x40 for the reject tray. The cassette alone
        // gave 5, so the tray takes precedence with 3.
        QCOMPARE(link.drv.errorCode(), 3);
        QCOMPARE(link.drv.errorText(), QString("'Upper cassette is not recognized', 'Reject Tray is not recognized'"));
        link.sim.setStatus('0', 0x00, 0x40);
        QVERIFY(link.drv.cmd_status());
        QCOMPARE(link.drv.errorCode(), 3);
        QCOMPARE(link.drv.errorText(), QString("'Upper cassette is not recognized', 'Reject Tray is not recognized'"));
        // The cassette's return is signalled although number and text stay the same, so open and
        // close signals do not depend on an error change.
        QCOMPARE(opened.count(), 2);
        QCOMPARE(opened.at(1), (QList<QVariant>{0, false}));
        QCOMPARE(rejector.count(), 1);

        // Everything back: the code's number and an empty list.
        link.sim.setStatus('0', 0, 0);
        QVERIFY(link.drv.cmd_status());
        QCOMPARE(link.drv.errorCode(), 0);
        // The quotes surround the joined list as a whole, so an empty list still leaves a pair of
        // them.
        QCOMPARE(link.drv.errorText(), QString("''"));
        QCOMPARE(rejector.count(), 2);
        QCOMPARE(rejector.at(1), (QList<QVariant>{false}));
    }

    void openFlagsSizedBeforeReset()
    {
        NotedropDrv drv;
        // A new driver starts with three flags, enough for two cassettes, before any model is
        // known. Indexes outside the list read as false.
        QCOMPARE(drv.openFlagCount(), 3);
        QVERIFY(!drv.openFlag(2));
        QVERIFY(!drv.openFlag(7));
        QVERIFY(!drv.openFlag(-1));
        QVERIFY(drv.resetOpenFlags());
        // A reset sizes the list to the cassette count plus one: 1 with no model known, 2 for the
        // one-cassette model below.
        QCOMPARE(drv.openFlagCount(), 1);
        Link link('O');
        QVERIFY(link.identify());
        link.drv.resetOpenFlags();
        QCOMPARE(link.drv.openFlagCount(), 2);
        // A code that raises a flag the list lacks neither crashes nor asks again.
        link.sim.setPurgeError('E');
        QSignalSpy opened(&link.drv, &NotedropDrv::cassetteOpen);
        link.drv.cmd_purge();
        link.drv.cmd_purge();
        // The second purge returns the same code while the flag is already up, so the signal is
        // not repeated.
        QCOMPARE(opened.count(), 1);
    }

    void testDispenseLimits()
    {
        Link link('O');
        QVERIFY(link.identify());
        link.sim.clearLog();
        // Starts at a value other than the expected 2, so the later check proves that the command
        // wrote it.
        int rejected = 5;
        QVERIFY(!link.drv.cmd_test_dispense(1, rejected));
        QVERIFY(!link.drv.cmd_test_dispense(-1, rejected));
        // This model has only cassette 0, so 1 and -1 are refused before a frame is sent.
        QCOMPARE(link.sim.hostFrames().size(), 0);
        link.sim.setNotes(0, 10);
        link.sim.setTestRejects(2);
        QVERIFY(link.drv.cmd_test_dispense(0, rejected));
        QCOMPARE(rejected, 2);
        QCOMPARE(link.sim.notesRejected(), 2);
    }
};

// Supplies a main() with a QCoreApplication: the event loop needed by the timed waits is there,
// but no display is. The .moc include below is required because the Q_OBJECT class is defined in
// this source file.
QTEST_GUILESS_MAIN(TestNotedropDrv)
#include "tst_notedropdrv.moc"
