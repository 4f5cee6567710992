#include <common/logtext.h>
#include <common/settings.h>

#include <QtTest>

class TestLogText : public QObject
{
    Q_OBJECT
private slots:
    void xmlHead_data();
    void xmlHead();
    void headsAreBounded_data();
    void headsAreBounded();
    void hexHead();
    void withoutCredentials_data();
    void withoutCredentials();
    void secretKeys_data();
    void secretKeys();
};

void TestLogText::xmlHead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("logged");
    QTest::newRow("short text as it is") << "<r><code>0</code></r>" << 300 << "<r><code>0</code></r>";
    QTest::newRow("secret elements in any case")
        << "<r><Password>a</Password><signature type=\"1\">b</signature><PWD>c</PWD><pwd></pwd></r>" << 300
        << "<r><Password>********</Password><signature type=\"1\">********</signature><PWD>********</PWD><pwd></pwd></r>";
    QTest::newRow("a command's parameters")
        << "<Command Id=\"1\" Type=\"Sql\"><Value><![CDATA[SELECT basePassword FROM collectors]]></Value></Command>"
        << 300 << "<Command Id=\"1\" Type=\"Sql\"><Value><![CDATA[********]]></Value></Command>";
    QTest::newRow("a password cut by the head")
        << "<r><password>topsecret</password></r>" << 16 << "<r><password>******** ... (37 characters)";
    QTest::newRow("parameters cut by the head")
        << "<Value><![CDATA[DELETE FROM x]]></Value>" << 20 << "<Value><![CDATA[******** ... (40 characters)";
    QTest::newRow("the head ends in the opening tag")
        << "<r><passw>x</passw><password>s</password></r>" << 8 << "<r><pass ... (45 characters)";
}

void TestLogText::xmlHead()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, logged);
    QCOMPARE(LogText::xmlHead(text, limit), logged);
}

void TestLogText::headsAreBounded_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("at the limit") << LogText::HeadChars;
    QTest::newRow("one above") << LogText::HeadChars + 1;
    QTest::newRow("forty megabytes") << 40 * 1024 * 1024;
}

void TestLogText::headsAreBounded()
{
    QFETCH(int, size);
    const QString text(size, QLatin1Char('x'));
    const QString cut = QStringLiteral(" ... (%1 characters)").arg(size);
    const QString expected = size > LogText::HeadChars ? QString(LogText::HeadChars, QLatin1Char('x')) + cut : text;
    QCOMPARE(LogText::head(text), expected);
    QCOMPARE(LogText::xmlHead(text), expected);
}

void TestLogText::hexHead()
{
    QCOMPARE(LogText::hexHead(QByteArray("\x01\xab", 2)), QStringLiteral("01ab"));
    QCOMPARE(LogText::hexHead(QByteArray("\x01\xab\x02", 3), 2, ' '), QStringLiteral("01 ab ... (3 bytes)"));
    QCOMPARE(LogText::hexHead(QByteArray(1000, 'A')).size(), 2 * LogText::HeadBytes + 17);
}

void TestLogText::withoutCredentials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::newRow("user and password")
        << "Error transferring http://user:secret@127.0.0.1:8080/u/a.xml - server replied: Not Found"
        << "Error transferring http://127.0.0.1:8080/u/a.xml - server replied: Not Found";
    QTest::newRow("an at sign in the password") << "ftp://u:p@ss@host/f" << "ftp://host/f";
    QTest::newRow("user only, two URLs") << "\"https://u@a/x\" = \"ftp://b:c@d\"" << "\"https://a/x\" = \"ftp://d\"";
    QTest::newRow("an address in the path stays") << "http://host/mail@x" << "http://host/mail@x";
    QTest::newRow("no URL") << "mail to a@b" << "mail to a@b";
}

void TestLogText::withoutCredentials()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QCOMPARE(LogText::withoutCredentials(text), logged);
}

void TestLogText::secretKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("secret");
    for (const char* key : {"auth/password", "auth/md5Phrase", "auth/downloadPassword", "auth/uploadPassword",
                            "auth/walletShortSecret", "auth/walletShortToken", "auth/walletSecret", "auth/walletToken",
                            "email/password", "proxy/password", "modemConnection/password", "general/adminPassword",
                            "general/collectorPassword", "kkm/primAccessPassword", "kkm/atolAccessPassword",
                            "kkm/atolRegisterPassword", "kkm/atolReportPassword", "kkm/stripeOperatorPassword"})
        QTest::newRow(key) << QString::fromLatin1(key) << true;
    QTest::newRow("any case, leading slash") << " /AUTH/Password " << true;
    QTest::newRow("a login") << "auth/login" << false;
    QTest::newRow("a group") << "auth" << false;
    QTest::newRow("a setting") << "general/language" << false;
}

void TestLogText::secretKeys()
{
    QFETCH(QString, key);
    QFETCH(bool, secret);
    QCOMPARE(Settings::isSecretKey(key), secret);
}

QTEST_GUILESS_MAIN(TestLogText)
#include "tst_logtext.moc"
