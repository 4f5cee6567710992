#include "updaterfixture.h"

#include <fileinfoparser.h>

#include <common/settings.h>

#include <QtTest>

namespace {
struct Entry
{
    QString name;
    QString saveAs;
    QByteArray content;
    qint64 size = -1;              // -1: the content's size
    int group = 0;
    QStringList parts;             // part files to describe (checksums by md5sum)
};

QString fileXml(const Entry& e)
{
    QString parts;
    for (const QString& p : e.parts)
        parts += QString("<part checksum=\"%1\" size=\"%2\">http://u/parts/%3</part>")
                     .arg(UpdaterFixture::md5sum(p))
                     .arg(QFileInfo(p).size())
                     .arg(QFileInfo(p).fileName());
    if (!parts.isEmpty())
        parts = "<parts>" + parts + "</parts>";
    return QString("<file name=\"%1\" size=\"%2\" group_id=\"%3\"><ftp_path>http://u/%1</ftp_path>"
                   "<checksum>%4</checksum><save_as>%5</save_as>%6</file>")
        .arg(e.name)
        .arg(e.size >= 0 ? e.size : e.content.size())
        .arg(e.group)
        .arg(QString::fromLatin1(QCryptographicHash::hash(e.content, QCryptographicHash::Md5).toHex()), e.saveAs, parts);
}

QString parse(FileInfoParser& parser, const UpdaterFixture& fx, const QList<Entry>& entries, const QString& groups = QString())
{
    QString body = groups + "<files>";
    for (const Entry& e : entries)
        body += fileXml(e);
    body += "</files>";
    const QString doc = fx.write("update/description/general.xml", ("<update>" + body + "</update>").toUtf8());
    parser.parseInfoFile(doc, nullptr);
    return doc;
}

QString tagOf(const QString& saveAs)
{
    return QString::fromLatin1(QCryptographicHash::hash(saveAs.toLatin1(), QCryptographicHash::Md5).toHex().left(5));
}

QStringList texts(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& args : spy)
        list << args.at(0).toString();
    return list;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Packs the content as the first entry of a zip (with one more entry behind
// it) and splits it by `split` into pieces of the given size in dir.
QStringList zipParts(const QString& dir, const QString& name, const QByteArray& content, int pieceSize)
{
    QDir().mkpath(dir + "/src");
    QFile f(dir + "/src/" + name);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(content);
    f.close();
    QFile other(dir + "/src/other.txt");
    other.open(QIODevice::WriteOnly);
    other.write("second entry");
    other.close();
    UpdaterFixture::run("zip", {"-q", "-0", "../whole.zip", name, "other.txt"}, dir + "/src");
    UpdaterFixture::run("split", {"-b", QString::number(pieceSize), "-d", "-a", "3", "--numeric-suffixes=1",
                                  "whole.zip", "piece."},
                        dir);
    QStringList pieces;
    for (const QString& p : QDir(dir).entryList({"piece.*"}, QDir::Files, QDir::Name))
        pieces << dir + "/" + p;
    return pieces;
}
}

class TestDownloadQueue : public QObject
{
    Q_OBJECT
private slots:
    void copiesInTheUpdateFolder();
    void emptyQueueDeletesNothing();
    void strayFilesKeptWhenTheUpdateFolderHoldsTheInstallation();
    void localNames();
    void zipPartsFound();
    void completePartsAreJoined();
    void failedCopyKeepsTheParts();
    void sizeLimit_data();
    void sizeLimit();
};

void TestDownloadQueue::copiesInTheUpdateFolder()
{
    UpdaterFixture fx;
    const QString update = FileInfoParser::updateFolder();
    const QByteArray a = UpdaterFixture::bytes(1000, 1), b = UpdaterFixture::bytes(2000, 2),
                     c = UpdaterFixture::bytes(2000, 3), d = UpdaterFixture::bytes(1000, 4),
                     e = UpdaterFixture::bytes(1000, 5), g = UpdaterFixture::bytes(800, 6);
    fx.write("update/anything.bin", a);                                  // a's complete copy, any name
    fx.write("update/b.dll." + tagOf("bin/b.dll"), b.left(500));          // partial by name and tag
    fx.write("update/C.DLL", c.left(300));                                // partial by plain name, any case
    fx.write("update/d.dll." + tagOf("bin/d.dll"), UpdaterFixture::bytes(1500, 9));   // larger: stray
    fx.write("update/e.dll", e);                                         // right MD5, declared size larger
    fx.write("update/g.dll." + tagOf("bin/g.dll"), g);                    // right MD5, declared size smaller
    fx.write("update/empty.txt", QByteArray());
    fx.write("update/stray.tmp", "junk");
    fx.write("update/description/general.zip", "kept");
    QCOMPARE(UpdaterFixture::ls(update),
             QStringList({"C.DLL", "anything.bin", "b.dll." + tagOf("bin/b.dll"), "d.dll." + tagOf("bin/d.dll"),
                          "description", "e.dll", "empty.txt", "g.dll." + tagOf("bin/g.dll"), "stray.tmp"}));

    FileInfoParser parser;
    DebugCapture debug;
    parse(parser, fx,
          {{"a.dll", "bin/a.dll", a}, {"b.dll", "bin/b.dll", b}, {"c.dll", "bin/c.dll", c}, {"d.dll", "bin/d.dll", d},
           {"e.dll", "bin/e.dll", e, 1200}, {"g.dll", "bin/g.dll", g, 700}, {"a2.dll", "bin2/a.dll", a},
           {"b2.dll", "bin2/b.dll", b}});
    QDateTime date;
    parser.totalQueue(date);

    const FileQueue& files = *parser.getFiles();
    QCOMPARE(files.size(), 8);
    QCOMPARE(files[1].state, fsLoaded);
    QCOMPARE(files[1].uploadName, update + "/anything.bin");
    QCOMPARE(files[2].state, fsPartLoaded);
    QCOMPARE(files[2].uploadName, update + "/b.dll." + tagOf("bin/b.dll"));
    QCOMPARE(files[3].state, fsPartLoaded);
    QCOMPARE(files[3].uploadName, update + "/C.DLL");
    QCOMPARE(files[4].state, fsNone);
    QCOMPARE(files[4].uploadName, update + "/d.dll." + tagOf("bin/d.dll"));
    QCOMPARE(files[5].state, fsPartLoaded);
    QCOMPARE(files[6].state, fsNone);
    QCOMPARE(files[6].uploadName, update + "/g.dll." + tagOf("bin/g.dll"));
    // Duplicates take their file's copy and state.
    QCOMPARE(files[7].duplicateOf, 1);
    QCOMPARE(files[7].state, fsLoaded);
    QCOMPARE(files[7].uploadName, files[1].uploadName);
    QCOMPARE(files[8].duplicateOf, 2);
    QCOMPARE(files[8].state, fsPartLoaded);
    QCOMPARE(files[8].uploadName, files[2].uploadName);

    QCOMPARE(UpdaterFixture::ls(update),
             QStringList({"C.DLL", "anything.bin", "b.dll." + tagOf("bin/b.dll"), "description", "e.dll"}));
    QCOMPARE(UpdaterFixture::ls(update + "/description"), QStringList({"general.xml", "general.zip"}));

    QCOMPARE(parser.getFilesBytes(), qint64(2000 + 2000 + 1000 + 1200 + 700));
    QCOMPARE(parser.getFilesBytesPresent(), qint64(500 + 300 + 0 + 1000 + 0));
    QCOMPARE(parser.getPartsBytes(), qint64(0));

    const QStringList lines = debug.lines();
    const int at = lines.indexOf("Total queue:");
    QVERIFY(at >= 0);
    QCOMPARE(lines.at(at + 1), files[1].toString("   ", true) + "   ");
    QCOMPARE(lines.at(at + 7), files[7].toString("   ", true) + "    (dublicate a.dll)");
}

void TestDownloadQueue::emptyQueueDeletesNothing()
{
    UpdaterFixture fx;
    fx.write("update/stray.tmp", "junk");
    fx.write("update/empty", "");
    fx.write("update/zip_parts/x.zip.0001", "junk");
    fx.write("bin/a.dll", "a");
    FileInfoParser parser;
    parse(parser, fx, {{"a.dll", "bin/a.dll", "a"}});   // installed already
    QVERIFY(parser.getFiles()->isEmpty());
    QDateTime date;
    parser.totalQueue(date);
    QCOMPARE(UpdaterFixture::ls(FileInfoParser::updateFolder()), QStringList({"description", "empty", "stray.tmp", "zip_parts"}));
    QCOMPARE(UpdaterFixture::ls(FileInfoParser::zipPartsFolder()), QStringList({"x.zip.0001"}));
}

void TestDownloadQueue::strayFilesKeptWhenTheUpdateFolderHoldsTheInstallation()
{
    UpdaterFixture fx;
    fx.setSetting(Settings::keyName<Setting::programms>(Setting::programms::dirGui), fx.path("update/gui"));
    fx.write("update/gui/tarvikinterface.exe", "program");
    fx.write("update/stray.tmp", "junk");
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    parse(parser, fx, {{"a.dll", "bin/a.dll", "a"}});
    QDateTime date;
    parser.totalQueue(date);
    QCOMPARE(UpdaterFixture::ls(FileInfoParser::updateFolder()), QStringList({"description", "gui", "stray.tmp"}));
    bool logged = false;
    for (const QString& t : texts(work))
        logged = logged || t.startsWith("Stray files kept: the update folder");
    QVERIFY(logged);
}

void TestDownloadQueue::localNames()
{
    UpdaterFixture fx;
    const QString update = FileInfoParser::updateFolder();
    const QByteArray two = UpdaterFixture::bytes(100, 2);
    const QString oneTag = tagOf("a/one.tar.gz");
    // The plain name of the first file is already the complete copy of the second.
    fx.write("update/one.tar.gz." + oneTag, two);
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << fx.write(QString("src/p%1").arg(i, 2, 10, QChar('0')), UpdaterFixture::bytes(10, i));

    FileInfoParser parser;
    parse(parser, fx,
          {{"one", "a/one.tar.gz", UpdaterFixture::bytes(100, 1)}, {"two", "b/two", two},
           {"three", "c\\three.exe", UpdaterFixture::bytes(10, 3)}, {"single", "s.dat", "s", -1, 0, {twelve[0]}},
           {"many", "m.dat", "m", -1, 0, twelve}});
    QDateTime date;
    parser.totalQueue(date);
    const FileQueue& files = *parser.getFiles();
    QCOMPARE(files[2].uploadName, update + "/one.tar.gz." + oneTag);
    QCOMPARE(files[1].uploadName, update + "/one_(1).tar.gz." + oneTag);
    QCOMPARE(files[3].uploadName, update + "/three.exe." + tagOf("c\\three.exe"));
    const QString parts = FileInfoParser::zipPartsFolder();
    QCOMPARE(files[4].parts[1].saveAs, parts + "/s.dat." + tagOf("s.dat") + ".zip");
    for (int i = 1; i <= 12; ++i)
        QCOMPARE(files[5].parts[i].saveAs, parts + "/m.dat." + tagOf("m.dat") + QString(".zip.%1").arg(i, 4, 10, QChar('0')));
    QCOMPARE(files[5].state, fsNone);
}

void TestDownloadQueue::zipPartsFound()
{
    UpdaterFixture fx;
    const QByteArray content = UpdaterFixture::bytes(5000, 7);
    const QStringList pieces = zipParts(fx.path("src"), "payload.bin", content, 1500);
    QVERIFY(pieces.size() >= 4);
    const QString tag = tagOf("bin/payload.bin");
    const QString base = "payload.bin." + tag;
    // As an earlier run left them: the first complete, the second cut short,
    // a number that names no part, the others missing.
    const QString partsDir = fx.path("update/zip_parts");
    fx.write(partsDir + "/" + base + ".001", readAll(pieces[0]));
    fx.write(partsDir + "/PAYLOAD.BIN." + tag.toUpper() + ".zip.0002", readAll(pieces[1]).left(700));
    fx.write(partsDir + "/" + base + ".zip.0009", "x");
    fx.write(partsDir + "/" + base + ".zip.0003", QByteArray());
    fx.write(partsDir + "/unrelated.zip.0001", "y");
    FileInfoParser parser;
    parse(parser, fx, {{"payload.bin", "bin/payload.bin", content, -1, 0, pieces}});
    QDateTime date;
    parser.totalQueue(date);

    const QueueFile& f = parser.getFiles()->value(1);
    QCOMPARE(f.state, fsPartLoaded);
    QCOMPARE(f.parts[1].state, fsLoaded);
    QCOMPARE(f.parts[2].state, fsPartLoaded);
    QCOMPARE(f.parts[3].state, fsNone);
    QCOMPARE(UpdaterFixture::ls(partsDir), QStringList({base + ".zip.0001", base + ".zip.0002"}));
    qint64 total = 0;
    for (const QString& p : pieces)
        total += QFileInfo(p).size();
    const qint64 first = QFileInfo(pieces[0]).size();
    QCOMPARE(parser.getPartsBytes(), total - first);
    QCOMPARE(parser.getPartsBytesPresent(), qint64(700));
    QCOMPARE(f.bytesToLoad, total - first - 700);
    QCOMPARE(parser.getFilesBytes(), qint64(content.size()));
}

void TestDownloadQueue::completePartsAreJoined()
{
    UpdaterFixture fx;
    const QByteArray content = UpdaterFixture::bytes(5000, 8);
    const QByteArray single = UpdaterFixture::bytes(900, 9);
    const QStringList pieces = zipParts(fx.path("src"), "payload.bin", content, 2000);
    const QStringList one = zipParts(fx.path("src1"), "single.bin", single, 100000);
    QCOMPARE(one.size(), 1);
    const QString base = "payload.bin." + tagOf("bin/payload.bin");
    for (int i = 0; i < pieces.size(); ++i)
        fx.write(QString("update/zip_parts/%1.%2").arg(base).arg(i + 1, 3, 10, QChar('0')), readAll(pieces[i]));
    fx.write("update/zip_parts/single.bin." + tagOf("bin/single.bin") + ".zip", readAll(one[0]));

    FileInfoParser parser;
    parse(parser, fx, {{"payload.bin", "bin/payload.bin", content, -1, 0, pieces},
                       {"single.bin", "bin/single.bin", single, -1, 0, one}});
    QDateTime date;
    parser.totalQueue(date);
    const FileQueue& files = *parser.getFiles();
    QCOMPARE(files[1].state, fsLoaded);
    QCOMPARE(files[2].state, fsLoaded);
    QCOMPARE(readAll(files[1].uploadName), content);
    QCOMPARE(readAll(files[2].uploadName), single);
    QCOMPARE(UpdaterFixture::ls(FileInfoParser::zipPartsFolder()), QStringList());
    QCOMPARE(UpdaterFixture::ls(FileInfoParser::updateFolder()),
             QStringList({"description", "payload.bin." + tagOf("bin/payload.bin"), "single.bin." + tagOf("bin/single.bin"),
                          "zip_parts"}));
    QCOMPARE(parser.getPartsBytes(), qint64(0));
}

void TestDownloadQueue::failedCopyKeepsTheParts()
{
    UpdaterFixture fx;
    const QByteArray content = UpdaterFixture::bytes(3000, 4);
    const QStringList pieces = zipParts(fx.path("src"), "payload.bin", content, 1000);
    const QString base = "payload.bin." + tagOf("bin/payload.bin");
    for (int i = 0; i < pieces.size(); ++i)
        fx.write(QString("update/zip_parts/%1.zip.%2").arg(base).arg(i + 1, 4, 10, QChar('0')), readAll(pieces[i]));
    // A folder where the copy must go.
    QDir().mkpath(fx.path("update/" + base + "/inside"));
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    parse(parser, fx, {{"payload.bin", "bin/payload.bin", content, -1, 0, pieces}});
    QueueFile f = parser.getFiles()->value(1);
    QDateTime date;
    parser.totalQueue(date);
    f = parser.getFiles()->value(1);
    QCOMPARE(f.uploadName, fx.path("update/" + base));
    QVERIFY(!parser.mergeParts(f));
    QCOMPARE(UpdaterFixture::ls(FileInfoParser::zipPartsFolder()).size(), pieces.size());
    bool logged = false;
    for (const QString& t : texts(work))
        logged = logged || t.startsWith("Unpacked bin/payload.bin not copied");
    QVERIFY(logged);
}

void TestDownloadQueue::sizeLimit_data()
{
    QTest::addColumn<int>("limitKb");
    QTest::addColumn<qint64>("bigSize");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QList<int>>("groupsLeft");
    const QStringList all = {"big", "top", "other", "free", "parted", "loaded"};
    QTest::newRow("no limit") << 0 << qint64(102401) << all << QList<int>({1, 2, 3, 4});
    QTest::newRow("at the limit") << 100 << qint64(102400) << all << QList<int>({1, 2, 3, 4});
    QTest::newRow("over the limit: the whole tree")
        << 100 << qint64(102401) << QStringList({"other", "free", "parted", "loaded"}) << QList<int>({4});
}

void TestDownloadQueue::sizeLimit()
{
    QFETCH(int, limitKb);
    QFETCH(qint64, bigSize);
    QFETCH(QStringList, left);
    QFETCH(QList<int>, groupsLeft);
    UpdaterFixture fx;
    fx.setSetting(Settings::keyName<Setting::updater>(Setting::updater::sizeLimit), limitKb);
    const QByteArray loaded = UpdaterFixture::bytes(150000, 3);
    fx.write("update/loaded.copy", loaded);
    const QString piece = fx.write("src/piece", "p");
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    const QString groups = "<groups><group id=\"10\" name=\"top\"/><group id=\"20\" parent=\"10\" name=\"mid\"/>"
                           "<group id=\"30\" parent=\"20\" name=\"leaf\"/><group id=\"40\" name=\"apart\"/></groups>";
    parse(parser, fx,
          {{"big", "big.bin", "big", bigSize, 30}, {"top", "top.bin", "top", 10, 10}, {"other", "other.bin", "o", 10, 40},
           {"free", "free.bin", "free", 900000000, 0}, {"parted", "parted.bin", "pa", 200000, 40, {piece}},
           {"loaded", "loaded.bin", loaded, -1, 40}},
          groups);
    QDateTime date;
    parser.totalQueue(date);
    QStringList names;
    for (const QueueFile& f : *parser.getFiles())
        names << f.name;
    QCOMPARE(names, left);
    QCOMPARE(parser.getGroups()->keys(), groupsLeft);
    if (left.size() < 6) {
        const QStringList log = texts(work);
        QVERIFY(log.contains("big.bin (100 Kb.) Size limit!"));
        QVERIFY(log.contains("big.bin Deleted from queue. Size limit (or in a group with a large file)"));
        QVERIFY(log.contains("top.bin Deleted from queue. Size limit (or in a group with a large file)"));
        // The totals were taken before the limit.
        QVERIFY(parser.getFilesBytes() >= bigSize);
    }
}

QTEST_GUILESS_MAIN(TestDownloadQueue)
#include "tst_downloadqueue.moc"
