// Commands of the monitoring server end to end: the monitoring service
// queues the SQL and settings commands of its ping answer for procwarden,
// procwarden's executer runs them and the service reports them back.
#include "queuedcommands.h"

#include "fakemonitoringserver.h"
#include "servicerun.h"

#include <common/settings.h>

#include <QDomDocument>
#include <QSettings>
#include <QtTest>

namespace {

// Id -> (Status, Value) of every command of a report body.
QMap<QString, QPair<QString, QString>> reported(const QByteArray& body)
{
    QDomDocument doc;
    doc.setContent(body);
    QMap<QString, QPair<QString, QString>> map;
    const QDomNodeList nodes = doc.elementsByTagName(QStringLiteral("Command"));
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement e = nodes.at(i).toElement();
        map.insert(e.attribute(QStringLiteral("Id")),
                   qMakePair(e.attribute(QStringLiteral("Status")), e.firstChildElement(QStringLiteral("Value")).text()));
    }
    return map;
}

} // namespace

class TstPmRemoteCommands : public QObject
{
    Q_OBJECT
private slots:
    void serverCommandsRunAndComeBack();
};

void TstPmRemoteCommands::serverCommandsRunAndComeBack()
{
    qRegisterMetaType<CcMsgType>("CcMsgType");
    qRegisterMetaType<EventSender>("EventSender");
    ServiceRun run;
    QVERIFY(run.isValid());
    FakeMonitoringServer server;
    QVERIFY(server.start());
    server.setCredentials("4711", "kiosk", "mon-pw");
    run.setSetting("uri/monitoringServer", server.url());
    run.setSetting("auth/pointId", "4711");
    run.setSetting("auth/login", "kiosk");
    run.setSetting("auth/password", "mon-pw");
    server.queueCommands(
        "<Command Id=\"q1\" Type=\"Sql\"><Value><![CDATA[<x><query db=\"info.dat\">SELECT 7 AS seven</query>"
        "<query db=\"base.dat\">UPDATE collectors SET phone='1' WHERE 0</query></x>]]></Value></Command>"
        "<Command Id=\"q2\" Type=\"Sql\"><Value><![CDATA[<query db=\"info.dat\">ATTACH 'x' AS y</query>]]></Value></Command>"
        "<Command Id=\"s1\" Type=\"Settings\"><Value><![CDATA[<p><param name=\"common/remote\" action=\"write\">a&amp;b"
        "</param><param name=\"programms/program1\" action=\"write\">/bin/sh</param></p>]]></Value></Command>");
    QVERIFY(run.start(QStringLiteral("tarvikmonitoring"), 0));
    QTRY_COMPARE_WITH_TIMEOUT(
        run.scalar("command.dat", "SELECT count(*) FROM commandQueue WHERE whom='procwarden' AND status=1").toInt(), 3,
        20000);

    QVERIFY(runQueuedCommands());
    QCOMPARE(run.scalar("command.dat", "SELECT group_concat(id||':'||status, ',') FROM "
                                       "(SELECT id, status FROM commandQueue WHERE whom='procwarden' ORDER BY id)")
                 .toString(),
             QStringLiteral("q1:3,q2:4,s1:3"));
    Settings::instance()->getStorage()->sync();
    QCOMPARE(run.setting("common/remote").toString(), QStringLiteral("a&b"));
    QVERIFY(!run.setting("programms/program1").isValid()
            || run.setting("programms/program1").toString() != QLatin1String("/bin/sh"));

    // The reports go back at the service's next command report.
    QTRY_VERIFY_WITH_TIMEOUT(reported(server.lastBody("CommandReport")).contains("s1"), 30000);
    const auto back = reported(server.lastBody("CommandReport"));
    QCOMPARE(back.value("q1"),
             qMakePair(QStringLiteral("3"), QStringLiteral("<report status=\"ok\"><row seven=\"7\"  />\n</report>"
                                                           "<report status=\"ok\"></report>")));
    QCOMPARE(back.value("q2"),
             qMakePair(QStringLiteral("4"), QStringLiteral("<report status=\"error\">Unknown SQL command</report>")));
    QCOMPARE(back.value("s1").first, QStringLiteral("3"));
    QCOMPARE(back.value("s1").second,
             QStringLiteral("<report status=\"ok\">For parameter with name common/remote set value a&amp;b, now a&amp;b</report>"
                            "<report status=\"error\">Parameter programms/program1 may not be changed remotely</report>"));
    QTRY_COMPARE_WITH_TIMEOUT(
        run.scalar("command.dat", "SELECT count(*) FROM commandQueue WHERE whom='procwarden' AND reported=1").toInt(), 3,
        20000);
    QCOMPARE(run.stop(), 0);
    QCOMPARE(server.faults(), QStringList());
}

QTEST_GUILESS_MAIN(TstPmRemoteCommands)
#include "tst_pmremotecommands.moc"
