// The GSM modem plug-ins against the AT modem simulator on a
// pseudo-terminal: every dialogue byte for byte, and each variant's column.
#include <simulators/atmodemsimulator.h>

#include <common/pluginsinterface.h>
#include <devices/abstractmodemdevice.h>
#include <devices/comportcontroller.h>

#include <QDir>
#include <QPluginLoader>
#include <QPointer>
#include <QtTest>

#include <functional>

using Commands = QList<QByteArray>;
// The smsFailures and variants tables use this list as a column type, and QTest stores table cells
// by meta type.
Q_DECLARE_METATYPE(Commands)

namespace {

// Holds one loaded plug-in, its root object and the lines it logged. The tests declare the
// simulator before the Modem, so the modem goes first and its port still has a peer while it is
// being destroyed.
class Modem
{
public:
    // Loads the plug-in from the directory in TARVIK_PLUGINS and opens it on the simulator's port.
    // Answers are set on the simulator before this runs, so they are in place from the first
    // command.
    Modem(const QString& plugin, AtModemSimulator& sim)
    {
        m_loader.setFileName(QDir(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"))).filePath(plugin + ".plugin.so"));
        m_root = m_loader.instance();
        // Leaves started false when the library does not load or its root is no modem. identity()
        // therefore checks device() before anything else.
        if (!device())
            return;
        // Connected ahead of startDevice(), so lines logged while the port opens are kept as well.
        // The device is also the context object, so the connection ends with it and the captured
        // this is not used afterwards.
        QObject::connect(device(), &AbstractModemDevice::toLog, device(), [this](QString line) {
            // The base's tag, "(Debug) ", in front of every line.
            log << line.mid(8);
        });
        device()->setConfiguredPort(sim.portName());
        started = device()->startDevice();
    }
    // Deletes the root while the log member still exists, so a line logged during destruction has
    // somewhere to go. The QPointer turns null if the object has already gone, and deleting null
    // does nothing. With the old root deleted, the next load of the same plug-in makes a new one.
    ~Modem() { delete m_root.data(); }
    // Casts on each call and gives null for a missing root as well as for one of another type.
    AbstractModemDevice* device() const { return qobject_cast<AbstractModemDevice*>(m_root.data()); }

    QStringList log;
    bool started = false;

private:
    QPluginLoader m_loader;
    QPointer<QObject> m_root;
};

// The final result line as it appears on the wire, with CR LF on both sides. Rows append it to
// their own information line, or leave it out to test an answer without it.
const QByteArray Ok("\r\nOK\r\n");

} // namespace

class TstGsmModems : public QObject
{
    Q_OBJECT
private slots:
    void identity_data();
    void identity();
    void isItYou_data();
    void isItYou();
    void dialogues_data();
    void dialogues();
    void smsFailures_data();
    void smsFailures();
    void cellScan();
    void variants_data();
    void variants();
};

void TstGsmModems::identity_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("settings");   // serial settings the port offers
    // The one row whose model differs from the plug-in's file name, and the one with a second
    // serial setting.
    QTest::newRow("gsmlink") << "gsmlink" << "siemens" << 2;
    QTest::newRow("kestrel") << "kestrel" << "kestrel" << 1;
    QTest::newRow("ravenlink") << "ravenlink" << "ravenlink" << 1;
    QTest::newRow("sparrowlink") << "sparrowlink" << "sparrowlink" << 1;
    QTest::newRow("wavelink") << "wavelink" << "wavelink" << 1;
}

// Checks what a plug-in says about itself: its model, type, interface names and serial settings.
// No AT dialogue is compared here.
void TstGsmModems::identity()
{
    QFETCH(QString, plugin);
    QFETCH(QString, model);
    QFETCH(int, settings);
    AtModemSimulator sim;
    Modem modem(plugin, sim);
    QVERIFY(modem.device());
    QVERIFY(modem.started);
    QCOMPARE(modem.device()->model(), model);
    QCOMPARE(modem.device()->type(), AbstractDevice::Modem);
    PluginsInterface* p = qobject_cast<PluginsInterface*>(modem.device());
    QCOMPARE(p->pluginType(), 13);
    QCOMPARE(p->pluginInfo(), QStringLiteral("NotImplement"));
    // The class name is the file name with a capital first letter, so "gsmlink" must answer to
    // "Gsmlink". qt_metacast() returns null for a name it does not know.
    const QByteArray cls = plugin.left(1).toUpper().toLatin1() + plugin.mid(1).toLatin1();
    QVERIFY(modem.device()->qt_metacast(cls.constData()));
    // The interface id has to match to the letter, version included, because Qt compares it as a
    // plain string.
    QVERIFY(modem.device()->qt_metacast("Vorny.PluginsInterface/2.0"));
    auto* port = qobject_cast<ComPortController*>(modem.device()->port());
    QVERIFY(port);
    QCOMPARE(port->settingVariantCount(), settings);
    // Index 1 exists only where two settings are offered, so the second baud rate is checked under
    // this condition.
    if (settings == 2)
        QCOMPARE(port->settingVariants().at(1).baud, 115200);
    // The slots answer by name.
    float level = 0;
    // invokeMethod() returns false if there is no invokable method of that name or the return type
    // differs. Only the success of the call is checked; the level itself is left to the dialogue
    // tables.
    QVERIFY(QMetaObject::invokeMethod(modem.device(), "signalQuality", Q_RETURN_ARG(float, level)));
}

void TstGsmModems::isItYou_data()
{
    QTest::addColumn<QString>("plugin");
    // The model text the simulated modem reports, not anything about the plug-in.
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("it");
    QTest::newRow("mc55 in capitals") << "gsmlink" << QByteArray("MC55i") << true;
    QTest::newRow("Cinterion") << "gsmlink" << QByteArray("Cinterion BGS2") << true;
    QTest::newRow("xt65") << "gsmlink" << QByteArray("XT65 v1") << true;
    QTest::newRow("other") << "gsmlink" << QByteArray("WAVECOM WISMO") << false;
    // A modem that reports an empty model is not claimed.
    QTest::newRow("empty") << "gsmlink" << QByteArray("") << false;
    QTest::newRow("kestrel") << "kestrel" << QByteArray("KESTREL K1") << true;
    QTest::newRow("kestrel on siemens") << "kestrel" << QByteArray("MC55") << false;
    QTest::newRow("ravenlink") << "ravenlink" << QByteArray("RavenLink 2") << true;
    QTest::newRow("sparrowlink") << "sparrowlink" << QByteArray("SPARROWLINK") << true;
    QTest::newRow("wavecom") << "wavelink" << QByteArray("WAVECOM MODEM") << true;
    // This plug-in calls itself "wavelink" but looks for the text a Wavecom modem reports, so its
    // own model name is not accepted.
    QTest::newRow("its own model") << "wavelink" << QByteArray("wavelink") << false;
}

void TstGsmModems::isItYou()
{
    QFETCH(QString, plugin);
    QFETCH(QByteArray, type);
    QFETCH(bool, it);
    AtModemSimulator sim;
    sim.setModel(type);
    Modem modem(plugin, sim);
    QCOMPARE(modem.device()->IsItYou(), it);
    // The list covers everything since the simulator was made, so this also proves that opening
    // the port sends no command of its own. Detection costs exactly one request.
    QCOMPARE(sim.commands(), Commands({"AT+CGMM"}));
}

void TstGsmModems::dialogues_data()
{
    // The operation's name, with its arguments after colons, as in "sms:number:text"; dialogues()
    // takes it apart.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("command");   // answer set for it
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QByteArray>("wire");      // everything the modem received
    QTest::addColumn<QStringList>("log");

    QTest::newRow("signal level") << "signalLevel" << QByteArray() << QByteArray() << "71" << QByteArray("AT^SMONC\r")
                                  << QStringList{"Signal level is 71"};
    // The level is the seventh field, scaled so that 63 becomes 100. An eighth field after it
    // changes nothing.
    QTest::newRow("signal level 63") << "signalLevel" << QByteArray("AT^SMONC")
                                     << QByteArray("\r\n^SMONC: 1,2,3,4,5,6,63,8\r\n" + Ok) << "100"
                                     << QByteArray("AT^SMONC\r") << QStringList{"Signal level is 100"};
    // Here the seventh field is the last one. 31 of 63 is 49.2 percent, reported as 49.
    QTest::newRow("signal level 31") << "signalLevel" << QByteArray("AT^SMONC")
                                     << QByteArray("\r\n^SMONC: 1,2,3,4,5,6,31\r\n" + Ok) << "49"
                                     << QByteArray("AT^SMONC\r") << QStringList{"Signal level is 49"};
    // A field that is not a number counts as level 0; it is not reported as an error.
    QTest::newRow("signal level no number") << "signalLevel" << QByteArray("AT^SMONC")
                                            << QByteArray("\r\n^SMONC: 1,2,3,4,5,6,x\r\n" + Ok) << "0"
                                            << QByteArray("AT^SMONC\r") << QStringList{"Signal level is 0"};
    QTest::newRow("quality with a comma") << "signalQuality" << QByteArray() << QByteArray() << "100"
                                          << QByteArray("AT+CSQ\r")
                                          << QStringList{"SignalQuality \r\n+CSQ: 17,99\r\n" + QString::fromLatin1(Ok),
                                                         "Modem Signal Quality = 100"};
    // The result is 100 minus the reading: 17.5 gives 82.5. The simulator's default "17,99" in the
    // row above does not read as such a number and gives 100. The log carries the raw answer, line
    // ends included, before the computed value.
    QTest::newRow("quality number") << "signalQuality" << QByteArray("AT+CSQ") << QByteArray("\r\n+CSQ: 17.5\r\n" + Ok)
                                    << "82.5" << QByteArray("AT+CSQ\r")
                                    << QStringList{"SignalQuality \r\n+CSQ: 17.5\r\n" + QString::fromLatin1(Ok),
                                                   "Modem Signal Quality = 82.5"};
    QTest::newRow("operators") << "operators" << QByteArray() << QByteArray()
                               << "2|MegaFon|MegaFon|25002;3|MTS RUS|MTS|25001" << QByteArray("AT+COPS=?\r")
                               << QStringList();
    // The stray quote inside "Be"e" is dropped and the name becomes Bee. The groups after the
    // double comma list supported modes and formats, and they must not turn into operators.
    QTest::newRow("quotes inside names")
        << "operators" << QByteArray("AT+COPS=?")
        << QByteArray("\r\n+COPS: (1,\"Be\"e\",\"B\",\"25099\"),,(0-4),(0-2)\r\n" + Ok) << "1|Bee|B|25099"
        << QByteArray("AT+COPS=?\r") << QStringList();
    QTest::newRow("cells") << "cells" << QByteArray() << QByteArray()
                           << "57|29|-80|250|02|3|24|24;|522|25|-84|250|02|1|20" << QByteArray("AT^MONP\r")
                           << QStringList{">>> cellsSignalLevel..."};
    // The run of four spaces leaves one empty field, so rs is empty, 29 goes to dBm and -80 to
    // col4. A cell has eight fields, so the last value, e, is not kept.
    QTest::newRow("cells four spaces") << "cells" << QByteArray("AT^MONP")
                                       << QByteArray("\r\nchann rs dBm C1 C2\r\n57    29 -80 a b c d e\r\n" + Ok)
                                       << "57||29|-80|a|b|c|d" << QByteArray("AT^MONP\r")
                                       << QStringList{">>> cellsSignalLevel..."};
    // A heading with no rows under it gives -1, not success with an empty list.
    QTest::newRow("no cells") << "cells" << QByteArray("AT^MONP") << QByteArray("\r\nchann rs dBm C1 C2\r\n" + Ok)
                              << "-1" << QByteArray("AT^MONP\r") << QStringList{">>> cellsSignalLevel..."};
    // In AT+COPS the 1 asks for manual selection and the 2 says that the operator is given by its
    // numeric code.
    QTest::newRow("change operator") << "change:25001" << QByteArray() << QByteArray() << "1"
                                     << QByteArray("AT+COPS=1,2,25001\r") << QStringList();
    // An id with anything besides the code in it is refused before the port is used: the wire
    // column is empty, so not even the valid part 25001 is sent.
    QTest::newRow("operator id refused") << "change:25001;ATD" << QByteArray() << QByteArray() << "-1" << QByteArray()
                                         << QStringList{"changeOperator: operator id refused"};
    // Stray result lines after the character set change do not shift the reply.
    QTest::newRow("balance") << "balance:*100#" << QByteArray("AT+CSCS=*") << QByteArray(Ok + Ok)
                             << QString::fromUtf8("Баланс: 100.50 р.")
                             << QByteArray("AT+CSCS=\"UCS2\"\rAT+CUSD=1,*100#,15\rAT+CSCS=\"GSM\"\r")
                             << QStringList{"04110430043B0430043D0441003A0020003100300030002E0035003000200440002E0020",
                                            QString::fromUtf8("Balance output: Баланс: 100.50 р. ")};
    // UCS2 text comes as four hex digits per character. "004100" holds 0041, which is A, and one
    // byte left over, 00, which still yields a character of its own. The character set goes back
    // to GSM afterwards here too.
    QTest::newRow("balance odd bytes") << "balance:#102#" << QByteArray("AT+CUSD=*")
                                       << QByteArray(Ok + "\r\n+CUSD: 2,\"004100\",15\r\n") << QString("A") + QChar(0)
                                       << QByteArray("AT+CSCS=\"UCS2\"\rAT+CUSD=1,#102#,15\rAT+CSCS=\"GSM\"\r")
                                       << QStringList{"004100", QString("Balance output: A") + QChar(0)};
    // A quote or a carriage return could end the command early and start another one, so the
    // request is refused whole. The modem receives nothing, and the result is an empty string.
    QTest::newRow("balance request refused") << "balance:*100#\"\rATH" << QByteArray() << QByteArray() << ""
                                             << QByteArray() << QStringList{"getBalance: request refused",
                                                                            "Balance output: "};
    // The byte 0x1A ends a message in AT+CMGS, so one inside the text would cut it short; it is
    // removed along with CR and LF. The logged length is that of the cleaned text in characters,
    // 11, not its 20 UTF-8 bytes. Of the number's 12 characters the log shows the last four.
    QTest::newRow("sms") << "sms:+79161234567:" + QString::fromUtf8("Привет,\r\nмир\x1a!") << QByteArray()
                         << QByteArray() << "true"
                         << QByteArray("AT+CSMS=0\rAT+CMGF=1\rAT+CNMI=0,0,0,0,1\rAT+CMGS=?\rAT+CMGS=\"+79161234567\"\r"
                                       + QString::fromUtf8("Привет,мир!").toUtf8() + "\x1a\r")
                         << QStringList{">>> SendSMS Number:********4567; Text length:11"};
}

// Sets the answer, opens the Siemens plug-in, runs the operation the row names and turns its
// outcome into one string. Lists become fields joined with "|" and rows joined with ";", so a
// whole reply fits in a single result column.
void TstGsmModems::dialogues()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, answer);
    QFETCH(QString, result);
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, log);
    AtModemSimulator sim;
    if (!command.isEmpty())
        sim.setAnswer(command, answer);
    // The balance text comes 300 ms after the request, apart from its OK, so getBalance() has to
    // go on waiting. The odd-bytes row brings its own reply and is left out. The text ends in a
    // space (0020), which the log keeps and the returned string does not.
    if (operation.startsWith("balance") && command != "AT+CUSD=*")
        sim.setLateAnswer(
            "AT+CUSD=1,*100#,15",
            "\r\n+CUSD: 0,\"04110430043B0430043D0441003A0020003100300030002E0035003000200440002E0020\",15\r\n", 300);
    Modem modem("gsmlink", sim);
    QVERIFY(modem.started);
    AbstractModemDevice* m = modem.device();
    // Takes the part between the first and second colon. The message text below is everything from
    // the second colon on, so it may contain colons itself.
    const QString arg = operation.section(':', 1, 1);
    QString got;
    if (operation == "signalLevel") {
        got = QString::number(m->signalLevel());
    } else if (operation == "signalQuality") {
        got = QString::number(m->signalQuality());
    } else if (operation == "operators") {
        QList<OperatorItem> items;
        QCOMPARE(m->getOperatorsOnLine(items), 1);
        QStringList rows;
        for (const OperatorItem& i : items)
            rows << QStringList{i.stat, i.longName, i.shortName, i.numeric}.join('|');
        got = rows.join(';');
    } else if (operation == "cells") {
        QList<CellParam> cells;
        const int r = m->cellsSignalLevel(cells);
        QStringList rows;
        for (const CellParam& c : cells)
            rows << QStringList{c.chann, c.rs, c.dBm, c.col4, c.col5, c.col6, c.col7, c.col8}.join('|');
        // On success the cells are compared; otherwise the return code itself becomes the result,
        // as in the "no cells" row.
        got = r == 1 ? rows.join(';') : QString::number(r);
    } else if (operation.startsWith("change:")) {
        got = QString::number(m->changeOperator(arg));
    } else if (operation.startsWith("balance:")) {
        got = m->getBalance(arg);
    } else if (operation.startsWith("sms:")) {
        got = m->sendSMS(arg, operation.section(':', 2)) ? "true" : "false";
    }
    QCOMPARE(got, result);
    // Compares the raw bytes, so carriage returns and the closing 0x1A count too, which a list of
    // commands would not show.
    QCOMPARE(sim.received(), wire);
    QCOMPARE(modem.log, log);
}

void TstGsmModems::smsFailures_data()
{
    // Selects the failure: a command to be answered with ERROR, the word "prompt" for a refused
    // message, or empty for a number that is not accepted.
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<Commands>("sent");
    QTest::addColumn<QStringList>("log");
    // Sending stops at the first step that fails, so each row's command list ends with the failing
    // command. A four-character number is masked completely in the log.
    QTest::newRow("message service") << QByteArray("AT+CSMS=0") << Commands{"AT+CSMS=0"}
                                     << QStringList{">>> SendSMS Number:****; Text length:2",
                                                    ">>> Error: AT+CSMS - Answer: \r\nERROR\r\n"};
    QTest::newRow("text mode") << QByteArray("AT+CMGF=1") << Commands{"AT+CSMS=0", "AT+CMGF=1"}
                               << QStringList{">>> SendSMS Number:****; Text length:2",
                                              ">>> Error: AT+CMGF - Answer: \r\nERROR\r\n"};
    // All the set-up commands pass and the modem then refuses the message itself. sendSMS()
    // returns false, but this case adds no error line to the log.
    QTest::newRow("no prompt") << QByteArray("prompt") << Commands{"AT+CSMS=0", "AT+CMGF=1", "AT+CNMI=0,0,0,0,1",
                                                                  "AT+CMGS=?", "AT+CMGS=\"1234\""}
                               << QStringList{">>> SendSMS Number:****; Text length:2"};
    // The quote in 12"3 would close the number's own quotes in AT+CMGS, so the call fails before
    // the first command.
    QTest::newRow("number refused") << QByteArray() << Commands()
                                    << QStringList{">>> SendSMS Number:****; Text length:2",
                                                   ">>> Error: number refused"};
}

void TstGsmModems::smsFailures()
{
    QFETCH(QByteArray, failing);
    QFETCH(Commands, sent);
    QFETCH(QStringList, log);
    AtModemSimulator sim;
    // "prompt" is not a command, so it must not reach setAnswer(); the simulator gets a CMS error
    // to give in place of the prompt.
    if (failing == "prompt")
        sim.refuseMessages("\r\n+CMS ERROR: 302\r\n");
    else if (!failing.isEmpty())
        sim.setAnswer(failing, "\r\nERROR\r\n");
    Modem modem("gsmlink", sim);
    QVERIFY(!modem.device()->sendSMS(failing.isEmpty() ? "12\"3" : "1234", "hi"));
    QCOMPARE(sim.commands(), sent);
    QCOMPARE(modem.log, log);
}

// Every operator selected in turn and its cells read; the modem chooses its
// network itself again at the end.
void TstGsmModems::cellScan()
{
    AtModemSimulator sim;
    Modem modem("gsmlink", sim);
    QList<OperatorItem> items;
    QCOMPARE(modem.device()->getCSLForOper(items), 1);
    // The operators are fetched once, then each is selected and read in the order of the reply.
    // AT+COPS=0 puts the modem back to automatic selection; without it the modem would stay on the
    // last operator tried.
    QCOMPARE(sim.commands(), Commands({"AT+COPS=?", "AT+COPS=1,2,25002", "AT^MONP", "AT+COPS=1,2,25001", "AT^MONP",
                                       "AT+COPS=0"}));
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].cells.size(), 2);
    QCOMPARE(modem.log.filter("Operator:"), QStringList({"Operator: MegaFon", "Operator: MTS RUS"}));
    QVERIFY(modem.log.contains("chann=57, rs=29, dBm=-80"));
}

// Each variant's column: the result and what went to the modem.
void TstGsmModems::variants_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("result");
    QTest::addColumn<Commands>("sent");
    const Commands none;
    // Builds the same six rows for each variant. An operation that a variant does not have gives a
    // fixed result and sends nothing, which the empty command list proves.
    for (const char* p : {"kestrel", "ravenlink", "sparrowlink", "wavelink"}) {
        const QString n = QLatin1String(p);
        const bool wave = n == "wavelink";
        // These two share a column throughout: operators and balance requests, but no level or
        // cell commands.
        const bool raven = n == "ravenlink" || n == "sparrowlink";
        QTest::newRow(qPrintable(n + " quality")) << n << "signalQuality" << "100" << Commands{"AT+CSQ"};
        QTest::newRow(qPrintable(n + " level")) << n << "signalLevel" << (n == "kestrel" ? "71" : "0")
                                                << (n == "kestrel" ? Commands{"AT^SMONC"} : none);
        QTest::newRow(qPrintable(n + " cells")) << n << "cells" << (n == "kestrel" ? "2" : "-1")
                                                << (n == "kestrel" ? Commands{"AT^MONP"} : none);
        QTest::newRow(qPrintable(n + " operators")) << n << "operators" << (wave ? "-1" : "2")
                                                    << (wave ? none : Commands{"AT+COPS=?"});
        QTest::newRow(qPrintable(n + " change")) << n << "change" << (wave ? "-1" : "1")
                                                 << (wave ? none : Commands{"AT+COPS=1,2,25001"});
        // The result is empty for all four, even for the two that carry out the whole dialogue.
        // For those two, variants() finds the decoded text in the log instead.
        QTest::newRow(qPrintable(n + " balance"))
            << n << "balance" << ""
            << (raven ? Commands{"AT+CSCS=\"UCS2\"", "AT+CUSD=1,*100#,15", "AT+CSCS=\"GSM\""} : none);
    }
    // The answer has no closing OK, and the level is still read from it: 31 gives 49, as on
    // gsmlink.
    QTest::newRow("kestrel level without OK") << "kestrel" << "levelNoOk" << "49" << Commands{"AT^SMONC"};
    // An answer without the +CSQ mark gives -1, even though it has a number and an OK.
    QTest::newRow("ravenlink quality without mark") << "ravenlink" << "qualityNoMark" << "-1" << Commands{"AT+CSQ"};
    // The scan reports success here although nothing is sent.
    QTest::newRow("wavelink cell scan") << "wavelink" << "scan" << "1" << none;
    // Each operator is selected in turn, but no AT^MONP follows, so the operators come back
    // without cells.
    QTest::newRow("ravenlink cell scan") << "ravenlink" << "scan" << "1"
                                         << Commands{"AT+COPS=?", "AT+COPS=1,2,25002", "AT+COPS=1,2,25001", "AT+COPS=0"};
}

void TstGsmModems::variants()
{
    QFETCH(QString, plugin);
    QFETCH(QString, operation);
    QFETCH(QString, result);
    QFETCH(Commands, sent);
    AtModemSimulator sim;
    // Set for every row, but it takes effect only when a plug-in sends this request.
    sim.setLateAnswer("AT+CUSD=1,*100#,15", "\r\n+CUSD: 0,\"0041\",15\r\n", 100);
    if (operation == "levelNoOk")
        sim.setAnswer("AT^SMONC", "\r\n^SMONC: 1,2,3,4,5,6,31,8\r\n");
    if (operation == "qualityNoMark")
        sim.setAnswer("AT+CSQ", "\r\n+XSQ: 17\r\n" + Ok);
    Modem modem(plugin, sim);
    AbstractModemDevice* m = modem.device();
    QString got;
    QList<OperatorItem> items;
    QList<CellParam> cells;
    if (operation == "signalQuality" || operation == "qualityNoMark")
        got = QString::number(m->signalQuality());
    else if (operation == "signalLevel" || operation == "levelNoOk")
        got = QString::number(m->signalLevel());
    else if (operation == "cells")
        got = m->cellsSignalLevel(cells) == 1 ? QString::number(cells.size()) : "-1";
    else if (operation == "operators")
        got = m->getOperatorsOnLine(items) == 1 ? QString::number(items.size()) : "-1";
    else if (operation == "change")
        got = QString::number(m->changeOperator("25001"));
    else if (operation == "balance")
        got = m->getBalance("*100#");
    else if (operation == "scan") {
        // The scan is given a list with one blank operator in it, not an empty one as in
        // cellScan(). Whatever the list holds afterwards must have no cells.
        items << OperatorItem();
        got = QString::number(m->getCSLForOper(items));
        for (const OperatorItem& i : items)
            QVERIFY(i.cells.isEmpty());
    }
    QCOMPARE(got, result);
    QCOMPARE(sim.commands(), sent);
    if (operation == "balance" && (plugin == "ravenlink" || plugin == "sparrowlink"))
        QCOMPARE(modem.log, QStringList({"0041", "A"}));
}

// Runs on QCoreApplication, so no display is needed. The test class is declared in a .cpp file,
// which is why its moc output is included below.
QTEST_GUILESS_MAIN(TstGsmModems)
#include "tst_gsmmodems.moc"
