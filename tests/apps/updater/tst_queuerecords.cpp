#include <programfiles.h>
#include <queuefile.h>
#include <updatemanager.h>

#include <QtTest>

class TestQueueRecords : public QObject
{
    Q_OBJECT
private slots:
    void stateNames_data();
    void stateNames();
    void setStateReachesEveryPart();
    void fileTexts();
    void setAction_data();
    void setAction();
    void processName_data();
    void processName();
    void applyMirror_data();
    void applyMirror();
};

void TestQueueRecords::stateNames_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "fsNone";
    QTest::newRow("1") << 1 << "fsPartLoaded";
    QTest::newRow("2") << 2 << "fsToThread";
    QTest::newRow("3") << 3 << "fsLoaded";
    QTest::newRow("4") << 4 << "fsMoved";
    QTest::newRow("7") << 7 << "fsMoved";
    QTest::newRow("-1") << -1 << "fsMoved";
}

void TestQueueRecords::stateNames()
{
    QFETCH(int, state);
    QFETCH(QString, name);
    QCOMPARE(fileStateName(state), name);
}

void TestQueueRecords::setStateReachesEveryPart()
{
    QueueFile file;
    for (int i = 1; i <= 3; ++i) {
        ZipPart p;
        p.id = i;
        file.parts.insert(i, p);
    }
    file.setState(fsLoaded);
    QCOMPARE(file.state, fsLoaded);
    for (const ZipPart& p : file.parts)
        QCOMPARE(p.state, fsLoaded);
}

void TestQueueRecords::fileTexts()
{
    QueueFile file;
    file.id = 4;
    file.url = "ftp://u/a.exe";
    file.saveAs = "/k/a.exe";
    file.uploadName = "/k/update/a.exe.1a2b3";
    file.checkSum = "00ff";
    file.size = 5000000000LL;
    file.countError = 2;
    file.groupId = 3;
    file.state = fsPartLoaded;

    QCOMPARE(file.toString(">", true),
             QString(">4) 'ftp://u/a.exe'(5000000000 byte) --> '/k/update/a.exe.1a2b3'. State=[fsPartLoaded] zip=0\n"));
    QCOMPARE(file.toString("  ", false),
             QString("  id=4, url='ftp://u/a.exe', saveAs='/k/a.exe', uploadName='/k/update/a.exe.1a2b3', "
                     "checkSum='00ff', size=5000000000 byte,\n"
                     "     state=fsPartLoaded, countError=2, groupId=3, programms=[]\n"));

    file.programms = {2, 5};
    ZipPart part;
    part.id = 1;
    part.fileId = 4;
    part.url = "http://u/a.zip";
    part.saveAs = "/k/update/zip_parts/a.zip";
    part.checkSum = "77";
    part.size = 300;
    part.countError = 1;
    part.state = fsLoaded;
    QCOMPARE(part.toString("-"),
             QString("-id=1, url='http://u/a.zip', saveAs='/k/update/zip_parts/a.zip', checkSum='77', size=300 byte, "
                     "state=fsLoaded, countError=1\n"));
    file.parts.insert(1, part);
    file.parts.insert(2, part);
    file.parts[2].id = 2;
    QCOMPARE(file.toString("#", false),
             QString("#id=4, url='ftp://u/a.exe', saveAs='/k/a.exe', uploadName='/k/update/a.exe.1a2b3', "
                     "checkSum='00ff', size=5000000000 byte,\n"
                     "#   state=fsPartLoaded, countError=2, groupId=3, programms=[2,5]\n"
                     "#   Zip parts:\n")
                 + "#" + part.toString("#") + "#" + file.parts[2].toString("#"));
    QVERIFY(file.toString("", true).endsWith("zip=2\n"));
}

void TestQueueRecords::setAction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("action");
    QTest::newRow("run") << "run" << int(ProgramFiles::Start);
    QTest::newRow("RUN") << "RUN" << int(ProgramFiles::Start);
    QTest::newRow("stop") << "Stop" << int(ProgramFiles::Stop);
    QTest::newRow("start is nothing") << "start" << int(ProgramFiles::NoAction);
    QTest::newRow("none") << "none" << int(ProgramFiles::NoAction);
    QTest::newRow("empty") << "" << int(ProgramFiles::NoAction);
}

void TestQueueRecords::setAction()
{
    QFETCH(QString, text);
    QFETCH(int, action);
    ProgramFiles p;
    QCOMPARE(p.id, 0);
    QVERIFY(!p.isService);
    p.setAction(text, true);
    QCOMPARE(int(p.beforeUpdate), action);
    QCOMPARE(int(p.afterUpdate), int(ProgramFiles::NoAction));
    p.setAction(text, false);
    QCOMPARE(int(p.afterUpdate), action);
}

void TestQueueRecords::processName_data()
{
    QTest::addColumn<bool>("service");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("process");
    QTest::newRow("service keeps slashes") << true << "a/b/svc" << "a/b/svc";
    QTest::newRow("full path") << false << "C:/Tarvik/gui/tarvikinterface.exe" << "tarvikinterface.exe";
    QTest::newRow("unreplaced macro") << false << "%dirgui%/tarvik.exe" << "tarvik.exe";
    QTest::newRow("macro and folder") << false << "%DirGUI%/bin/x.exe" << "x.exe";
    QTest::newRow("single slash") << false << "/" << "/";
    QTest::newRow("plain name") << false << "cap.exe" << "cap.exe";
}

void TestQueueRecords::processName()
{
    QFETCH(bool, service);
    QFETCH(QString, name);
    QFETCH(QString, process);
    ProgramFiles p;
    p.isService = service;
    p.name = name;
    QCOMPARE(p.processName(), process);
}

void TestQueueRecords::applyMirror_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("result");
    QTest::newRow("first to second, any case")
        << "ftp://Upd.example/" << "http://mirror.example/" << "FTP://upd.EXAMPLE/a/b.zip" << "http://mirror.example/a/b.zip";
    QTest::newRow("second to first")
        << "ftp://upd/" << "http://mirror/" << "http://mirror/x.xml" << "ftp://upd/x.xml";
    QTest::newRow("neither") << "ftp://upd/" << "http://mirror/" << "http://other/x" << "http://other/x";
    QTest::newRow("both: only first")
        << "a" << "b" << "xaxb" << "xbxb";
    QTest::newRow("empty side changes nothing") << "ftp://upd/" << "" << "ftp://upd/x" << "ftp://upd/x";
    QTest::newRow("empty first changes nothing") << "" << "http://m/" << "http://m/x" << "http://m/x";
}

void TestQueueRecords::applyMirror()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, url);
    QFETCH(QString, result);
    QCOMPARE(UpdateManager::applyMirror({first, second}, url), result);
}

QTEST_GUILESS_MAIN(TestQueueRecords)
#include "tst_queuerecords.moc"
