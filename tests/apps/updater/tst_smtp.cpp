/*
 * Drives the SMTP client against a scripted local server and checks the dialogue, the stored
 * message and the outcome. One test goes through LoadManager with recipients and attachments and
 * has Python parse what the server stored; the data-driven ones use Smtp directly and give the
 * server a refusal, a split or silent reply, or an answer without end. A fault is set on the
 * server before the mail is sent, since the dialogue starts with it. The outcome is read from the
 * completion signal as an error flag and a text.
 */
#include "updaterfixture.h"

#include <loadmanager.h>
#include <smtp.h>

#include <support/localsmtpserver.h>
#include <support/signalwaiter.h>

#include <QtTest>

namespace {
// Each part of the stored message as Python's email module reads it.
const char kParse[] = R"PY(
import email, hashlib, sys
msg = email.message_from_binary_file(open(sys.argv[1], 'rb'))
print('subject=' + str(msg['Subject']))
print('to=' + str(msg['To']))
for part in msg.walk():
    if part.is_multipart():
        continue
    data = part.get_payload(decode=True)
    print('%s|%s|%s' % (part.get_content_type(), part.get_filename(), hashlib.md5(data).hexdigest()))
)PY";

// Lower-case hex, the form Python's hexdigest prints, so the sums of both sides compare as plain
// strings.
QString md5(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}
}

class TestSmtp : public QObject
{
    Q_OBJECT
private slots:
    void normalDialogueThroughTheLoadManager();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row.
    void injected_data();
    void injected();
    void answerTooLong_data();
    void answerTooLong();
};

void TestSmtp::normalDialogueThroughTheLoadManager()
{
    UpdaterFixture fx;
    LocalSmtpServer server;
    QVERIFY(server.listen());
    const QByteArray tar = UpdaterFixture::bytes(50000, 3);
    const QByteArray text = "line one\nline two\n";
    const QString report = fx.write("logs/report.tar.gz", tar);
    // The name holds a CR and an LF. The parsed attachment must be called update.log, so the
    // breaks are dropped and cannot begin a header line of their own.
    const QString log = fx.write("logs/upd\r\nate.log", text);

    LoadManager manager;
    QStringList events;
    // The three signals write into one list, so their order among each other can be compared.
    connect(&manager, &LoadManager::message, this, [&](const QString& t) { events << "message " + t; });
    connect(&manager, &LoadManager::loadProgress, this,
            [&](int id, const QString& f, qint64 d, qint64 t) { events << QString("progress %1 '%2' %3 %4").arg(id).arg(f).arg(d).arg(t); });
    connect(&manager, &LoadManager::uploadingComplite, this,
            [&](int id, bool e, const QString& t) { events << QString("complete %1 %2 '%3'").arg(id).arg(e).arg(t); });
    AuthInfo auth;
    auth.login = "kiosk@example.com";
    auth.password = "pw-secret";
    // Left out without an error are the empty recipient, the file that does not exist and the
    // empty path: two RCPT lines and two attachments remain. The 9 is the id that the completion
    // event carries back.
    QVERIFY(manager.sendEmail(auth, {"a@example.com", "", "b@example.com"}, "Logs\r\nBcc: evil@example.com",
                              QString::fromUtf8("Журналы киоска"), {report, log, fx.path("logs/missing.txt"), ""},
                              10000, 9, "127.0.0.1", server.port()));
    QVERIFY(QTest::qWaitFor([&]() { return events.join('\n').contains("complete 9"); }, 10000));

    // Taken first because its size is part of the expected dialogue, where the server notes the
    // body as a byte count.
    const QByteArray message = server.message();
    const QByteArray expected = "S: 220 localhost ESMTP test\r\nC: HELO there\r\nS: 250 localhost\r\nC: AUTH LOGIN\r\n"
                                "S: 334 VXNlcm5hbWU6\r\nC: " + QByteArray("kiosk@example.com").toBase64() + "\r\n"
                                "S: 334 UGFzc3dvcmQ6\r\nC: " + QByteArray("pw-secret").toBase64() + "\r\n"
                                "S: 235 Authentication successful\r\nC: MAIL FROM: kiosk@example.com\r\nS: 250 OK\r\n"
                                "C: RCPT TO: a@example.com\r\nS: 250 OK\r\nC: RCPT TO: b@example.com\r\nS: 250 OK\r\n"
                                "C: DATA\r\nS: 354 End data with <CR><LF>.<CR><LF>\r\nC: <message of "
                                + QByteArray::number(message.size()) + " bytes>\r\nC: .\r\nS: 250 OK queued\r\n"
                                "C: QUIT\r\nS: 221 Bye\r\n";
    QCOMPARE(server.dialogue(), expected);
    // Splitting at the line feed leaves a carriage return in the line, so it counts towards the 78
    // too.
    for (const QByteArray& line : message.split('\n'))
        QVERIFY2(line.size() <= 78, line.constData());

    const QString stored = fx.write("stored.eml", message);
    const QString script = fx.write("parse.py", kParse);
    const QStringList parts = QString::fromUtf8(UpdaterFixture::run("/usr/bin/python3", {script, stored})).split('\n', Qt::SkipEmptyParts);
    // The attachment's type ends in the last suffix of its name: report.tar.gz gives
    // application/gz.
    QCOMPARE(parts, QStringList({"subject=LogsBcc: evil@example.com", "to=a@example.com,b@example.com",
                                 "text/plain|None|" + md5(QString::fromUtf8("Журналы киоска").toUtf8()),
                                 "application/gz|report.tar.gz|" + md5(tar),
                                 "application/log|update.log|" + md5(text)}));

    const int done = events.indexOf("message [Loader] Send email complite.");
    QVERIFY(done > 0);
    // Compared to the end of the list, so nothing may follow the completion and the progress reset
    // comes before it.
    QCOMPARE(events.mid(done), QStringList({"message [Loader] Send email complite.", "progress 0 '' 0 1",
                                            "complete 9 0 ''"}));
    QVERIFY(events.contains("message Start send mail"));
    QVERIFY(events.contains("message << HELO there\r\n"));
    QVERIFY(events.contains("message << "));   // the password line, without the password
    for (const QString& e : events)
        QVERIFY2(!e.contains(QByteArray("pw-secret").toBase64()) && !e.contains("pw-secret"), qPrintable(e));
}

void TestSmtp::injected_data()
{
    QTest::addColumn<QString>("inject");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("dialogueHas");
    const QStringList three = {"a@x", "b@x", "c@x"};
    // The expected text is the server's reply without its code: "535 Authentication failed" gives
    // "Authentication failed".
    QTest::newRow("refused log-in") << "login" << three << true << "Authentication failed"
                                    << QByteArray("S: 535 Authentication failed\r\n");
    QTest::newRow("4xx on one recipient") << "rcpt" << three << false << ""
                                          << QByteArray("C: RCPT TO: b@x\r\nS: 450 try later\r\nC: RCPT TO: b@x\r\nS: 250 OK\r\n");
    // DATA must follow the second try directly, so a retry at the end of the list neither skips
    // nor repeats a recipient.
    QTest::newRow("4xx on the last recipient") << "last" << three << false << ""
                                               << QByteArray("C: RCPT TO: c@x\r\nS: 450 try later\r\nC: RCPT TO: c@x\r\nS: 250 OK\r\nC: DATA");
    QTest::newRow("4xx for good on a recipient") << "rcptAlways" << three << true << "try later"
                                                 << QByteArray("C: RCPT TO: b@x\r\nS: 450 try later\r\n");
    QTest::newRow("reply in two segments") << "split" << three << false << "" << QByteArray("C: HELO there\r\nS: 250 localhost\r\n");
    QTest::newRow("silence until the time limit") << "silent" << three << true << "TIMEOUT! Send email stopped"
                                                  << QByteArray("C: DATA\r\n");
    QTest::newRow("no recipient") << "" << QStringList({"", " "}) << true << "No recipient" << QByteArray();
}

void TestSmtp::injected()
{
    QFETCH(QString, inject);
    QFETCH(QStringList, to);
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(QByteArray, dialogueHas);
    LocalSmtpServer server;
    QVERIFY(server.listen());
    // The number is the occurrence of the command: among a, b and c the second RCPT is b@x, the
    // third c@x. The retry is a further occurrence and gets the normal reply.
    if (inject == "login")
        server.replaceReply("PASS", 1, "535 Authentication failed\r\n");
    else if (inject == "rcpt")
        server.replaceReply("RCPT", 2, "450 try later\r\n");
    else if (inject == "last")
        server.replaceReply("RCPT", 3, "450 try later\r\n");
    else if (inject == "rcptAlways")
        for (int i = 2; i <= 6; ++i)
            server.replaceReply("RCPT", i, "450 try later\r\n");
    else if (inject == "split")
        server.splitReply("HELO", 1, 2);
    else if (inject == "silent")
        server.silenceFrom("DATA", 1);

    Smtp smtp("127.0.0.1", server.port(), false, QString(), 0, QString(), QString());
    // Made before sendMail, so a completion sent during that call is counted as well.
    SignalWaiter done(&smtp, &Smtp::complite);
    // The limit of 1500 lies well under the wait of 5000, so the silent row ends by the client's
    // own time limit.
    smtp.sendMail("k@x", "pw", to, "s", "b", {}, 1500);
    QVERIFY(done.wait(1, 5000));
    QCOMPARE(done.last(), QList<QVariant>({error, text}));
    QVERIFY2(server.dialogue().contains(dialogueHas), server.dialogue().constData());
    // Four tries are occurrences 2 to 5, inside the refused range 2 to 6: the client gave up while
    // the server was still refusing.
    if (inject == "rcptAlways")
        QCOMPARE(server.dialogue().count("C: RCPT TO: b@x"), 4);
    if (to.first().isEmpty())
        QCOMPARE(server.connections(), 0);
    // A second completion would arrive late, hence the pause before the count.
    QTest::qWait(50);
    QCOMPARE(done.count(), 1);
}

void TestSmtp::answerTooLong_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("endless");
    QTest::addColumn<QByteArray>("dialogueEnd");
    QTest::newRow("endless greeting") << "GREETING" << true << QByteArray("S: <endless answer>\r\n");
    QTest::newRow("endless answer to MAIL FROM")
        << "MAIL" << true << QByteArray("C: MAIL FROM: k@x\r\nS: <endless answer>\r\n");
    QTest::newRow("a line without end") << "HELO" << false << QByteArray("C: HELO there\r\nS: 250 ");
}

void TestSmtp::answerTooLong()
{
    QFETCH(QString, kind);
    QFETCH(bool, endless);
    QFETCH(QByteArray, dialogueEnd);
    LocalSmtpServer server;
    QVERIFY(server.listen());
    // 64 << 20 is 67108864 bytes, the most the server would send.
    const qint64 limit = qint64(64) << 20;
    if (endless)
        server.endlessReply(kind, 1, limit);
    else
        server.replaceReply(kind, 1, "250 " + QByteArray(200 * 1024, 'x'));
    Smtp smtp("127.0.0.1", server.port(), false, QString(), 0, QString(), QString());
    QStringList statuses;
    connect(&smtp, &Smtp::status, this, [&](const QString& t) { statuses << t; });
    SignalWaiter done(&smtp, &Smtp::complite);
    smtp.sendMail("k@x", "pw", {"a@x"}, "s", "b", {}, 120000);
    QVERIFY(done.wait(1, 120000));
    // The text tells that the size ended the mail, not the time limit, which has the same length
    // as the wait.
    QCOMPARE(done.last(), QList<QVariant>({true, QString("SMTP answer too long")}));
    // The client hung up long before the server ran out of answer.
    QVERIFY(server.endlessBytes() < limit);
    QVERIFY2(server.dialogue().contains(dialogueEnd), server.dialogue().right(300).constData());
    // The oversized answer must not be passed on whole in a status line.
    for (const QString& t : statuses)
        QVERIFY(t.size() < 1000);
}

QTEST_GUILESS_MAIN(TestSmtp)
#include "tst_smtp.moc"
