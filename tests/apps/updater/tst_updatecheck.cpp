#include <dbmanager.h>
#include <updatemanager.h>

#include "engineharness.h"
#include "updaterfixture.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <support/localftpserver.h>
#include <support/localhttpserver.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>
#include <support/testdatabases.h>
#include <zip/ziper.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <memory>

class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyDocumentInFourTriesThenFailed();
    void emptyDescriptionSettingMeansUpdateXml();
    void generalDocumentBuildsTheQueue_data();
    void generalDocumentBuildsTheQueue();
    void listedDocumentJoinsTheCheck();

private:
    QStringList events() const { return m_site->events(); }
    QStringList httpPaths() const { return m_site->httpPaths(); }

    QTemporaryDir m_template;
    std::unique_ptr<EngineSite> m_site;
    LocalHttpServer* m_http = nullptr;
    LocalFtpServer* m_ftp = nullptr;
    QTemporaryDir* m_ftpRoot = nullptr;
    UpdaterFixture* m_fixture = nullptr;
};

void TestUpdateCheck::initTestCase()
{
    QVERIFY(createCurrentDatabases(m_template.path()));
}

void TestUpdateCheck::init()
{
    m_site.reset(new EngineSite(m_template.path()));
    QVERIFY(m_site->ok);
    m_http = &m_site->http;
    m_ftp = &m_site->ftp;
    m_ftpRoot = &m_site->ftpRoot;
    m_fixture = &m_site->fixture;
}

void TestUpdateCheck::cleanup()
{
    m_site.reset();
}

void TestUpdateCheck::everyDocumentInFourTriesThenFailed()
{
    m_fixture->setSetting(Settings::keyPath<Setting::auth>(Setting::auth::dealerId), "7");
    m_fixture->setSetting(Settings::keyPath<Setting::auth>(Setting::auth::pointId), "12");
    m_fixture->setSetting(Settings::keyPath<Setting::auth>(Setting::auth::userId), "3");
    Settings::instance()->save();
    m_http->setHandler([](const LocalHttpServer::Request&) { return LocalHttpServer::Reply::withStatus(404, "missing"); });

    EngineHarness harness;
    harness.call("loadInfo");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 60000));

    // Own server: the zipped then the plain form; the mirror tried between.
    QCOMPARE(httpPaths(), QStringList({"/dealer_7/update.zip", "/dealer_7/update.xml", "/dealer_7/point_12/update.zip",
                                       "/dealer_7/point_12/update.xml", "/dealer_7/point_12/user_3/update.zip",
                                       "/dealer_7/point_12/user_3/update.xml", "/update.zip", "/update.xml"}));
    const QString ftp = m_ftp->commands().join('\n');
    QVERIFY2(ftp.contains("CWD dealer_7") && ftp.contains("update.zip") && ftp.contains("update.xml"), qPrintable(ftp));

    QStringList attempts;
    for (const QString& s : harness.statuses)
        if (s.contains("update.") && s.startsWith("UPDATE_STEP_1|Start load description file - "))
            attempts << s.section(" - ", 1);
    QCOMPARE(attempts.mid(0, 4), QStringList({"dealer_update.zip (attempt 0/2)", "dealer_update.zip (attempt 1/2)",
                                              "dealer_update.xml (attempt 0/2)", "dealer_update.xml (attempt 1/2)"}));
    QCOMPARE(attempts.size(), 16);
    QCOMPARE(attempts.last(), QString("update.xml (attempt 1/2)"));

    // Only the general document reports its failures; nothing read is no update.
    const QStringList ev = events();
    QCOMPARE(ev.filter(QRegularExpression("^2501\\|")).size(), 4);
    QVERIFY(ev.filter("2501|").first().contains("<param id='url'>" + m_http->url("/update.zip").toString()));
    QCOMPARE(ev.filter(QRegularExpression("^3505\\|")),
             QStringList("3505|<xml><param id='needLoadFiles'>0</param><param id='size'>0</param></xml>"));
    QVERIFY(ev.filter(QRegularExpression("^3508\\|")).isEmpty());
    QCOMPARE(harness.statuses.last(), QString("UPDATE_STEP_1|Loading description files failed. Waiting for next command."));
    QCOMPARE(harness.infoComplete, QList<QVariantList>({{0, 0, qint64(0)}}));
    QCOMPARE(harness.updateComplete, QStringList(""));
    QCOMPARE(harness.workState(), 8);
}

void TestUpdateCheck::emptyDescriptionSettingMeansUpdateXml()
{
    // As dbsetup --demo stores it.
    m_fixture->setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateDescription), "");
    m_fixture->setSetting(Settings::keyPath<Setting::auth>(Setting::auth::pointId), "12");
    Settings::instance()->save();
    m_http->setHandler([](const LocalHttpServer::Request&) { return LocalHttpServer::Reply::withStatus(404, "missing"); });
    EngineHarness harness;
    harness.call("loadInfo");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 60000));
    QCOMPARE(httpPaths(), QStringList({"/point_12/update.zip", "/point_12/update.xml", "/update.zip", "/update.xml"}));
}

void TestUpdateCheck::generalDocumentBuildsTheQueue_data()
{
    QTest::addColumn<bool>("zipped");
    QTest::addColumn<bool>("tinyFirst");   // the first answer a 150-byte page
    QTest::newRow("plain") << false << false;
    QTest::newRow("zipped") << true << false;
    QTest::newRow("error page then mirror") << false << true;
}

void TestUpdateCheck::generalDocumentBuildsTheQueue()
{
    QFETCH(bool, zipped);
    QFETCH(bool, tinyFirst);
    const QByteArray content = UpdaterFixture::bytes(3000, 7);
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
    const QByteArray document = QString("<update><files><file name=\"a.bin\" size=\"3000\" group_id=\"0\">"
                                        "<ftp_path>%1</ftp_path><checksum>%2</checksum><save_as>data/a.bin</save_as>"
                                        "</file></files></update>")
                                    .arg(m_http->url("/files/a.bin").toString(), md5)
                                    .toUtf8();
    QByteArray zip;
    if (zipped) {
        QTemporaryDir packing;
        QFile doc(packing.filePath("inner.xml"));
        QVERIFY(doc.open(QIODevice::WriteOnly) && doc.write(document) == document.size());
        doc.close();
        QVERIFY(Ziper().zipFiles({doc.fileName()}, packing.filePath("u.zip")));
        QFile z(packing.filePath("u.zip"));
        QVERIFY(z.open(QIODevice::ReadOnly));
        zip = z.readAll();
    }
    if (tinyFirst) {
        // Only the mirror holds the plain form: the third try.
        QFile z(m_ftpRoot->filePath("update.xml"));
        QVERIFY(z.open(QIODevice::WriteOnly) && z.write(document) == document.size());
    }
    m_http->setHandler([=](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.zip" && tinyFirst)
            return LocalHttpServer::Reply::ok(QByteArray(150, 'x'));
        if (r.path() == "/update.zip" && zipped)
            return LocalHttpServer::Reply::ok(zip, "application/zip");
        if (r.path() == "/update.xml" && !tinyFirst)
            return LocalHttpServer::Reply::ok(document, "text/xml");
        return LocalHttpServer::Reply::withStatus(404, "missing");
    });

    EngineHarness harness;
    harness.call("loadInfo");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.infoComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.infoComplete.first(), QVariantList({1, 1, qint64(3000)}));
    QCOMPARE(harness.workState(), 2);
    QVERIFY(harness.updateComplete.isEmpty());
    QVERIFY(harness.filesComplete.isEmpty());
    QCOMPARE(harness.statuses.last(),
             QString("UPDATE_STEP_1|Loading description files complite. Waiting for next command."));

    const QString folder = QDir(ApplicationPaths::getInstance()->updatePath()).filePath("description");
    // A failed form may leave its copy; the next check empties the folder.
    QVERIFY(UpdaterFixture::ls(folder).contains("update.xml"));
    QFile copy(folder + "/update.xml");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), document);

    const QStringList ev = events();
    QCOMPARE(ev.filter(QRegularExpression("^3505\\|")),
             QStringList("3505|<xml><param id='needLoadFiles'>1</param><param id='size'>3000</param></xml>"));
    QCOMPARE(ev.filter(QRegularExpression("^3504\\|")).size(), 1);
    QCOMPARE(ev.filter(QRegularExpression("^2501\\|")).size(), tinyFirst ? 2 : zipped ? 0 : 3);
    if (tinyFirst)
        QVERIFY(ev.filter("2501|").first().contains("<param id='error'>Error: 404 not found</param>"));
}

void TestUpdateCheck::listedDocumentJoinsTheCheck()
{
    const QByteArray a = UpdaterFixture::bytes(2000, 1), b = UpdaterFixture::bytes(2500, 2);
    auto file = [this](const QString& name, const QByteArray& content) {
        return QString("<file name=\"%1\" size=\"%2\" group_id=\"0\"><ftp_path>%3</ftp_path><checksum>%4</checksum>"
                       "<save_as>data/%1</save_as></file>")
            .arg(name).arg(content.size()).arg(m_http->url("/files/" + name).toString(),
                                               QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()));
    };
    const QByteArray general = ("<update><descriptions><description>" + m_http->url("/more/extra.xml").toString()
                                + "</description></descriptions><files>" + file("a.bin", a) + "</files></update>")
                                   .toUtf8();
    const QByteArray extra = ("<update><files>" + file("b.bin", b) + "</files></update>").toUtf8();
    m_http->setHandler([=](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(general, "text/xml");
        if (r.path() == "/more/extra.xml")
            return LocalHttpServer::Reply::ok(extra, "text/xml");
        return LocalHttpServer::Reply::withStatus(404, "missing");
    });

    EngineHarness harness;
    harness.call("loadInfo");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.infoComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.infoComplete.first(), QVariantList({2, 2, qint64(4500)}));
    // The listed document is fetched as the general one: zipped form first.
    const QStringList paths = httpPaths();
    QVERIFY2(paths.indexOf("/more/extra.zip") < paths.indexOf("/more/extra.xml") && paths.contains("/more/extra.zip"),
             qPrintable(paths.join(',')));
    QCOMPARE(paths.count("/more/extra.xml"), 1);
}

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
