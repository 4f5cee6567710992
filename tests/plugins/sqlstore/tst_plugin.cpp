#include "sqlstorefixture.h"

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbadv.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>

#include <common/applicationpaths.h>
#include <common/pluginsinterface.h>
#include <moduleloader/moduleloader.h>

#include <QDir>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QUrl>
#include <QtTest>

static CcMsgType msgType(const QVariant& v)
{
    return *static_cast<const CcMsgType*>(v.constData());
}

class TestPlugin : public QObject
{
    Q_OBJECT

private slots:
    void loadsAsDatabasePlugin();
    void interfacesByIdAndByCast();
    void instanceIsSharedUntilDeleted();
    void writeToLogEmitsLogMessage();
    void operationsBeforeConnectFail();
    void connectReportsEveryFile();
    void connectWithBadFolderFails();
    void connectUsesAbsoluteFolder();
    void connectOnEmptyFolder_data();
    void connectOnEmptyFolder();
    void destructionRemovesConnections();
    void selectQueryRows_data();
    void selectQueryRows();
    void selectQueryError();
    void execAndDeleteQuery();
    void tableAndColumnLookups();
    void disconnectTwice();
};

void TestPlugin::loadsAsDatabasePlugin()
{
    SqlStoreFixture f;
    QObject* root = f.load();
    QVERIFY(root);
    QCOMPARE(QString(root->metaObject()->className()), QStringLiteral("sqlliteWrkCommon"));
    PluginsInterface* plugin = qobject_cast<PluginsInterface*>(root);
    QVERIFY(plugin);
    QCOMPARE(plugin->pluginType(), 10);
    QCOMPARE(plugin->pluginInfo(), QStringLiteral("NotImplement"));
    bool listed = false;
    for (const PluginInfo& info : ModuleLoader::instance()->getPluginsInfoByType(PluginsInterface::Database))
        listed |= info.fullFileName() == QLatin1String("sqlstore.plugin.dll");
    QVERIFY(listed);
}

template <typename T>
static void checkSameInterface(QObject* root, const char* id, const char* controller)
{
    T* byId = qobject_cast<T*>(root);
    QVERIFY2(byId, id);
    QCOMPARE(static_cast<T*>(root->qt_metacast(id)), byId);
    QCOMPARE(static_cast<T*>(root->qt_metacast(controller)), byId);
    QCOMPARE(dynamic_cast<T*>(root), byId);
}

void TestPlugin::interfacesByIdAndByCast()
{
    SqlStoreFixture f;
    QObject* root = f.load();
    QVERIFY(root);
    checkSameInterface<AbstractDbAdv>(root, AbstractDbAdv_iid, "DbAdvController");
    checkSameInterface<AbstractDbHW>(root, AbstractDbHW_iid, "DbHWController");
    checkSameInterface<AbstractDbMon>(root, AbstractDbMon_iid, "DbMonController");
    checkSameInterface<AbstractDbUtil>(root, AbstractDbUtil_iid, "DbUtils");
    checkSameInterface<AbstractDbPay>(root, AbstractDbPay_iid, "DbPayController");
    checkSameInterface<AbstractDbEnc>(root, AbstractDbEnc_iid, "DbEncController");
    QCOMPARE(static_cast<PluginsInterface*>(root->qt_metacast("PluginsInterface")),
             qobject_cast<PluginsInterface*>(root));

    // All controllers share one AbstractDbAccess.
    AbstractDbAccess* access = dynamic_cast<AbstractDbAccess*>(root);
    QVERIFY(access);
    QCOMPARE(dynamic_cast<AbstractDbAccess*>(qobject_cast<AbstractDbMon*>(root)), access);
    QCOMPARE(dynamic_cast<AbstractDbAccess*>(qobject_cast<AbstractDbHW*>(root)), access);
    QCOMPARE(dynamic_cast<AbstractDbMon*>(access), qobject_cast<AbstractDbMon*>(root));
    QVERIFY(!root->qt_metacast("com.tarvik.NoSuchInterface"));
}

void TestPlugin::instanceIsSharedUntilDeleted()
{
    SqlStoreFixture f;
    QPluginLoader loader(ApplicationPaths::getInstance()->pluginPath() + QStringLiteral("sqlstore.plugin.so"));
    QPointer<QObject> first = loader.instance();
    QVERIFY(first);
    QCOMPARE(loader.instance(), first.data());
    delete first.data();
    QVERIFY(!first);
    QObject* second = loader.instance();
    QVERIFY(second);
    delete second;
    loader.unload();
}

void TestPlugin::writeToLogEmitsLogMessage()
{
    SqlStoreFixture f;
    QObject* root = f.load();
    QVERIFY(root);
    QSignalSpy spy(root, SIGNAL(logMessage(QString, CcMsgType)));
    dynamic_cast<AbstractDbAccess*>(root)->writeToLog(QStringLiteral("some text"), CcFatal);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("some text"));
    QCOMPARE(msgType(spy.at(0).at(1)), CcFatal);

    // The one-argument form is the same signal with type 0.
    QVERIFY(root->metaObject()->indexOfSignal("logMessage(QString)") >= 0);
    QVERIFY(QMetaObject::invokeMethod(root, "logMessage", Q_ARG(QString, QStringLiteral("short"))));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(msgType(spy.at(1).at(1)), CcDebug);
}

void TestPlugin::operationsBeforeConnectFail()
{
    SqlStoreFixture f;
    QObject* root = f.load();
    AdvTran tran;
    tran.state = 1;
    QCOMPARE(qobject_cast<AbstractDbAdv*>(root)->addAdvTran(tran), -1);
    QVERIFY(f.loggedStartingWith(QStringLiteral("addAdvTran error")));
    QCOMPARE(qobject_cast<AbstractDbMon*>(root)->getNextCommand().id, QString());
}

void TestPlugin::connectReportsEveryFile()
{
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    f.load();
    QCOMPARE(f.connectDb(), 1);
    const QStringList files = { "base.dat", "static.dat", "advert.dat", "command.dat", "info.dat" };
    QStringList connected;
    for (const auto& l : f.logs) {
        if (l.first.endsWith(QLatin1String(" Connected"))) {
            QCOMPARE(l.second, int(CcSuccess));
            connected << l.first.section(QLatin1Char(' '), 0, 0);
        }
    }
    QCOMPARE(connected, files);
    for (const QString& file : files) {
        QVERIFY(QSqlDatabase::contains(file));
        QCOMPARE(QDir(QUrl(QSqlDatabase::database(file).databaseName()).toLocalFile()).absolutePath(),
                 QDir(f.dbPath() + file).absolutePath());
    }

    AdvTran tran;
    tran.state = 1;
    tran.data = QStringLiteral("advert 'one' finished");
    QCOMPARE(qobject_cast<AbstractDbAdv*>(f.root())->addAdvTran(tran), 0);
    QCOMPARE(f.scalar("advert.dat", "SELECT data FROM advTran WHERE state=1").toString(), tran.data);
    QVERIFY(f.scalar("advert.dat", "SELECT createDate FROM advTran").toString().length() == 19);

    // A second connect replaces the connections and skips every recorded fix.
    f.logs.clear();
    QCOMPARE(f.connectDb(), 1);
    QVERIFY(!f.loggedStartingWith(QStringLiteral("Starting oneTimeFunction")));
}

void TestPlugin::connectWithBadFolderFails()
{
    SqlStoreFixture f;
    f.load();
    QCOMPARE(f.util()->connectDb(f.dbPath() + QStringLiteral("missing/folder")), 0);
    QVERIFY(f.loggedStartingWith(QStringLiteral("base.dat BD is not Connected: ")));
    bool fatal = false;
    for (const auto& l : f.logs)
        fatal |= l.first.startsWith(QLatin1String("base.dat BD is not Connected: ")) && l.second == CcFatal;
    QVERIFY(fatal);
    QVERIFY(f.loggedStartingWith(QStringLiteral("Driver present ")));
    QVERIFY(f.logs.last().first.contains(QLatin1String("QSQLITE ")));
    QVERIFY(!f.loggedStartingWith(QStringLiteral("static.dat")));
    QVERIFY(!f.loggedStartingWith(QStringLiteral("Starting oneTimeFunction")));
    // Registered all the same.
    QVERIFY(QSqlDatabase::contains(QStringLiteral("info.dat")));
}

void TestPlugin::connectUsesAbsoluteFolder()
{
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    f.load();
    const QString old = QDir::currentPath();
    QDir::setCurrent(f.dbPath() + QStringLiteral(".."));
    const int result = f.util()->connectDb(QDir(f.dbPath()).dirName());
    QDir::setCurrent(old);
    QCOMPARE(result, 1);
    QCOMPARE(QUrl(QSqlDatabase::database(QStringLiteral("command.dat")).databaseName()).toLocalFile(),
             QDir(f.dbPath()).absolutePath() + QStringLiteral("/command.dat"));
}

void TestPlugin::connectOnEmptyFolder_data()
{
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("empty folder") << QStringList{"base.dat", "static.dat", "advert.dat", "command.dat", "info.dat"};
    QTest::newRow("info.dat deleted") << QStringList{"info.dat"};
    QTest::newRow("command.dat deleted") << QStringList{"command.dat"};
}

// Only the schema scripts make database files: a missing one is named and
// not connected, and no empty file takes its place.
void TestPlugin::connectOnEmptyFolder()
{
    QFETCH(QStringList, missing);
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    for (const QString& file : missing)
        QVERIFY(QFile::remove(f.dbPath() + file));
    f.load();
    QCOMPARE(f.connectDb(), 0);
    const QString first = missing.first();
    const QString path = QDir(f.dbPath()).absoluteFilePath(first);
    QVERIFY2(f.logged(QStringLiteral("Database file %1 is missing: not connected (the schema update makes it)").arg(path)),
             qPrintable(f.logs.value(0).first));
    QVERIFY(f.loggedStartingWith(first + QStringLiteral(" BD is not Connected: ")));
    for (const QString& file : missing)
        QVERIFY2(!QFile::exists(f.dbPath() + file), qPrintable(file));
    // Asked again by a later statement, the connection still makes nothing.
    QCOMPARE(f.util()->tableExists(QStringLiteral("events"), first), -1);
    QVERIFY(!QFile::exists(f.dbPath() + first));
    f.util()->compressAllDB(f.dbPath());
    QVERIFY(!QFile::exists(f.dbPath() + first));
}

void TestPlugin::destructionRemovesConnections()
{
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    QObject* root = f.load();
    QCOMPARE(f.connectDb(), 1);
    delete root;
    for (const char* file : { "base.dat", "static.dat", "advert.dat", "command.dat", "info.dat" })
        QVERIFY2(!QSqlDatabase::contains(QLatin1String(file)), file);
}

void TestPlugin::selectQueryRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("rows");
    QTest::newRow("no rows") << "SELECT 1 AS id WHERE 0" << "";
    QTest::newRow("null value") << "SELECT 1 AS id, NULL AS name" << "<row id=\"1\" name=\"\"  />\n";
    QTest::newRow("two rows") << "SELECT 1 AS a UNION SELECT 2 ORDER BY 1"
                              << "<row a=\"1\"  />\n<row a=\"2\"  />\n";
    // Stored text cannot add elements or attributes to the report.
    QTest::newRow("markup escaped") << "SELECT 'a\"/><evil x=\"1' AS v, '<b>&</b>' AS w"
                                    << "<row v=\"a&quot;/&gt;&lt;evil x=&quot;1\" w=\"&lt;b&gt;&amp;&lt;/b&gt;\"  />\n";
    QTest::newRow("line break kept") << "SELECT 'a' || char(10) || 'b' AS v" << "<row v=\"a&#10;b\"  />\n";
    QTest::newRow("cyrillic") << QString::fromUtf8("SELECT 'Россия' AS name")
                              << QString::fromUtf8("<row name=\"Россия\"  />\n");
}

void TestPlugin::selectQueryRows()
{
    QFETCH(QString, sql);
    QFETCH(QString, rows);
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    f.load();
    QCOMPARE(f.connectDb(), 1);
    QString out = QStringLiteral("old text");
    QCOMPARE(f.util()->selectQuery(sql, out, QStringLiteral("info.dat")), QStringLiteral("Ok"));
    QCOMPARE(out, rows);
    if (!rows.isEmpty()) {
        // A conforming reader gets the stored values back.
        QXmlStreamReader xml(QStringLiteral("<r>") + out + QStringLiteral("</r>"));
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }
}

void TestPlugin::selectQueryError()
{
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    f.load();
    QCOMPARE(f.connectDb(), 1);
    QString out = QStringLiteral("old text");
    const QString result = f.util()->selectQuery(QStringLiteral("SELECT * FROM noSuchTable"), out,
                                                 QStringLiteral("info.dat"));
    QVERIFY(result.contains(QLatin1String("no such table")));
    QVERIFY(out.isEmpty());
    f.logs.clear();
    QVERIFY(f.util()->execQuery(QStringLiteral("UPDATE noSuchTable SET a=1"), QStringLiteral("info.dat"))
                .contains(QLatin1String("no such table")));
    QVERIFY(f.logs.isEmpty());
}

void TestPlugin::execAndDeleteQuery()
{
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    f.load();
    QCOMPARE(f.connectDb(), 1);
    AbstractDbUtil* u = f.util();
    QCOMPARE(u->execQuery(QStringLiteral("SELECT 1"), QStringLiteral("info.dat")), QStringLiteral("Ok"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(u->execQuery(QStringLiteral("INSERT INTO hwInformation (hwid,info,stateUpdate,hash) "
                                             "VALUES ('d%1','x',DATETIME(),'h')").arg(i),
                              QStringLiteral("info.dat")),
                 QStringLiteral("Ok"));
    QCOMPARE(u->deleteQuery(QStringLiteral("hwInformation"), QStringLiteral("info.dat"), QStringLiteral("hwid='d0'")), 0);
    QCOMPARE(f.scalar("info.dat", "SELECT count(*) FROM hwInformation").toInt(), 2);
    QCOMPARE(u->deleteQuery(QStringLiteral("hwInformation"), QStringLiteral("info.dat"), QString()), 0);
    QCOMPARE(f.scalar("info.dat", "SELECT count(*) FROM hwInformation").toInt(), 0);
    QCOMPARE(u->deleteQuery(QStringLiteral("noSuchTable"), QStringLiteral("info.dat"), QString()), -1);
    QVERIFY(f.loggedStartingWith(QStringLiteral("Delete error: ")));
    QCOMPARE(u->execBaseQuery(QStringLiteral("UPDATE notes SET name=name")), 1);
    QCOMPARE(u->execBaseQuery(QStringLiteral("UPDATE noSuchTable SET a=1")), -1);
}

void TestPlugin::tableAndColumnLookups()
{
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    f.load();
    QCOMPARE(f.connectDb(), 1);
    AbstractDbUtil* u = f.util();
    const QString base = QStringLiteral("base.dat");
    QCOMPARE(u->tableExists(QStringLiteral("PAYTRANSACTION"), base), 1);
    QCOMPARE(u->tableExists(QStringLiteral("pay'Transaction"), base), -1);
    QCOMPARE(u->tableExists(QStringLiteral("noSuchTable"), base), -1);
    QCOMPARE(u->tableSqlContains(QStringLiteral("noteBox"), QStringLiteral("ISSTACK"), base), 1);
    QCOMPARE(u->tableSqlContains(QStringLiteral("noteBox"), QStringLiteral("nothing"), base), -1);
    QCOMPARE(u->tableSqlContains(QStringLiteral("noSuchTable"), QStringLiteral("a"), base), -1);
    QCOMPARE(u->columnExists(QStringLiteral("payTransaction"), QStringLiteral("PTID")), 1);
    QCOMPARE(u->columnExists(QStringLiteral("payTransaction"), QStringLiteral("nothing")), -1);
    QCOMPARE(u->columnExists(QStringLiteral("noSuchTable"), QStringLiteral("a")), -1);
    QCOMPARE(u->columnExists(QStringLiteral("x\"); DROP TABLE notes; --"), QStringLiteral("a")), -1);
    QCOMPARE(u->tableExists(QStringLiteral("notes"), base), 1);
    const QStringList tables = u->getTables(QStringLiteral("command.dat"));
    QVERIFY(tables.contains(QStringLiteral("commandQueue")));
}

void TestPlugin::disconnectTwice()
{
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    f.load();
    QCOMPARE(f.connectDb(), 1);
    QCOMPARE(f.util()->disconnectDb(), 1);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("base.dat")));
    QCOMPARE(f.util()->disconnectDb(), 1);
}

QTEST_GUILESS_MAIN(TestPlugin)
#include "tst_plugin.moc"
