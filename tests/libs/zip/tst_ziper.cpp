/*
 * Checks packing, unpacking, splitting and joining of zip archives against independent witnesses:
 * the unzip program, the TestZip helper and a header walk done by hand in layoutOf. Each test
 * works in temporary folders of its own. Archives with unusual names, links or false sizes are
 * built with TestZip, since they test what unzip refuses. The refusal tests also look at the disk
 * afterwards, because a failed call must leave nothing behind.
 */
#include <zip/ziper.h>

#include <support/testzip.h>

#include <QtTest>

namespace {
// Creates missing folders and returns the path, so that a call can stand directly in a list of
// files. On failure it returns an empty string, which then fails in the test that uses it.
QString writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return QString();
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A simple generator in which the same seed gives the same bytes on every run. The multiplication
// wraps at 32 bits, which is well defined for an unsigned type. The output hardly compresses, so a
// packed file stays about as large as its source.
QByteArray someBytes(int size, int seed)
{
    QByteArray data;
    data.reserve(size);
    quint32 x = seed;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        data.append(char(x >> 16));
    }
    return data;
}

// An archive with hand-picked entry names, as a hostile sender might make it.
bool writeRawZip(const QString& path, const QStringList& names)
{
    QList<TestZip::Entry> entries;
    for (const QString& name : names)
        entries.append({name, "x"});
    return TestZip::write(path, entries);
}

// Reads a little-endian number from its highest byte down: the bytes 34 12 give 0x1234. The cast
// to quint8 keeps bytes from 0x80 up from being extended as negative numbers. The caller must make
// sure that the range lies within the array.
quint64 le(const QByteArray& b, qint64 at, int bytes)
{
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(int(at) + i));
    return v;
}

// How an archive is laid out, read by hand: per entry the version needed in
// its local and central header and whether each carries a ZIP64 extra field,
// then whether the ZIP64 end record and its locator are there.
QStringList layoutOf(const QString& zipPath)
{
    const QByteArray b = readFile(zipPath);
    QStringList layout;
    auto zip64Extra = [&](qint64 at, int length) {
        // An extra field is a chain of blocks, each with a 2-byte id, a 2-byte length and that
        // many bytes of data, so the step is 4 plus the length. Id 1 marks the ZIP64 block.
        for (qint64 p = at; p + 4 <= at + length; p += 4 + qint64(le(b, p + 2, 2))) {
            if (le(b, p, 2) == 1)
                return true;
        }
        return false;
    };
    qint64 p = 0;
    // The fixed part of a local header takes 30 bytes; the name, the extra field and the packed
    // data follow. The walk needs the packed size in the header itself, because that is how it
    // finds the next entry.
    while (p + 30 <= b.size() && le(b, p, 4) == 0x04034b50) {
        const int nameLength = int(le(b, p + 26, 2));
        const int extraLength = int(le(b, p + 28, 2));
        quint64 packed = le(b, p + 18, 4);
        const bool extra = zip64Extra(p + 30 + nameLength, extraLength);
        // All ones in the 32-bit field mean that the real size is in the ZIP64 block. The block's
        // 4-byte head and the 8-byte unpacked size are skipped to reach it, which presumes that
        // this block comes first in the extra field.
        if (packed == 0xffffffffu && extra)
            packed = le(b, p + 30 + nameLength + 4 + 8, 8);
        layout << QStringLiteral("local %1%2").arg(le(b, p + 4, 2)).arg(extra ? " zip64" : "");
        p += 30 + nameLength + extraLength + qint64(packed);
    }
    // The local entries end where the signature changes, and the central directory must start
    // right there. Its headers have 46 fixed bytes, followed by name, extra field and comment.
    while (p + 46 <= b.size() && le(b, p, 4) == 0x02014b50) {
        const int nameLength = int(le(b, p + 28, 2));
        const int extraLength = int(le(b, p + 30, 2));
        layout << QStringLiteral("central %1%2").arg(le(b, p + 6, 2)).arg(
            zip64Extra(p + 46 + nameLength, extraLength) ? " zip64" : "");
        p += 46 + nameLength + extraLength + qint64(le(b, p + 32, 2));
    }
    if (p + 56 <= b.size() && le(b, p, 4) == 0x06064b50) {
        layout << QStringLiteral("zip64 end %1").arg(le(b, p + 14, 2));
        // The size stored in this record leaves out its first 12 bytes, the signature and the size
        // field, so they are added back.
        p += 12 + qint64(le(b, p + 4, 8));
    }
    if (p + 20 <= b.size() && le(b, p, 4) == 0x07064b50) {
        layout << QStringLiteral("zip64 locator");
        p += 20;
    }
    // Bytes that fit none of the steps stop the walk, and the missing "end" makes the comparison
    // with the expected layout fail.
    if (p + 22 <= b.size() && le(b, p, 4) == 0x06054b50)
        layout << QStringLiteral("end");
    return layout;
}

bool unzipTestPasses(const QString& zipPath)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-t"), QStringLiteral("-q"), zipPath});
    // With -t the program unpacks in memory and compares checksums, so exit code 0 covers the
    // content as well as the structure.
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}

class TestZiper : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void zipFailsWithoutTouchingTheTarget();
    void filesOfSeveralFoldersKeepTheirPaths();
    void unzipRefusesEntriesOutsideTheFolder_data();
    void unzipRefusesEntriesOutsideTheFolder();
    void unzipKeepsSubfolders();
    void unzipOfBrokenFileFails();
    void unzipRefusesLinksAndOversizedArchives_data();
    void unzipRefusesLinksAndOversizedArchives();
    void unzipIntoAnotherFolder();
    void divideAndMerge_data();
    void divideAndMerge();
    void mergeOfMissingPartFails();
};

void TestZiper::roundTrip_data()
{
    QTest::addColumn<bool>("zip64Always");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("layout");
    // Small archives keep the classic form; forced, their local headers show
    // the ZIP64 one that a log past 4 GB takes (its directory entry and end
    // records take it too where its sizes need them: bench_gatherer).
    const QStringList classic{"local 20", "local 20", "local 20", "central 20", "central 20", "central 20", "end"};
    QTest::newRow("classic") << false << -1 << classic;
    QTest::newRow("fastest level") << false << 1 << classic;
    // The central entries need version 45 too but carry no ZIP64 field, since these small sizes
    // fit the 32-bit ones.
    QTest::newRow("zip64") << true << -1
                           << QStringList({"local 45 zip64", "local 45 zip64", "local 45 zip64", "central 45",
                                           "central 45", "central 45", "end"});
}

void TestZiper::roundTrip()
{
    QFETCH(bool, zip64Always);
    QFETCH(int, level);
    QFETCH(QStringList, layout);
    QTemporaryDir dir;
    const QByteArray big = someBytes(300000, 7);
    const QByteArray cyrillic = QStringLiteral("Платёж принят\n").toUtf8();
    // The three files cover data that hardly compresses, a Cyrillic name with Cyrillic content,
    // and an empty file.
    const QStringList files = {writeFile(dir.filePath("src/base.dat"), big),
                               writeFile(dir.filePath("src/other/журнал.log"), cyrillic),
                               writeFile(dir.filePath("src/empty.txt"), QByteArray())};
    const QString zipPath = dir.filePath("out/pack.zip");
    QDir().mkpath(dir.filePath("out"));

    Ziper ziper;
    ziper.setZip64Always(zip64Always);
    ziper.setCompressionLevel(level);
    QVERIFY2(ziper.zipFiles(files, zipPath), qPrintable(ziper.lastError()));
    QCOMPARE(layoutOf(zipPath).join(", "), layout.join(", "));
    // The system's unzip reads it, sizes and all.
    QVERIFY(unzipTestPasses(zipPath));
    QProcess list;
    list.start("unzip", {"-Z", "-l", zipPath});
    QVERIFY(list.waitForFinished(30000));
    // The listing must show the true size of the large entry, which a reader takes from the
    // archive's headers.
    QVERIFY2(list.readAllStandardOutput().contains(" 300000 "), "the big entry's size");
    // No partial file may remain next to the finished archive.
    QVERIFY(!QFile::exists(zipPath + ".part"));

    const QStringList out = ziper.unzip(zipPath);
    // Without a base folder the entries carry bare file names: src/other/журнал.log comes out
    // directly in "out". Without a target, unzip writes next to the archive, and the result keeps
    // the order of the entries.
    QCOMPARE(out, QStringList({dir.filePath("out/base.dat"), dir.filePath("out/журнал.log"),
                               dir.filePath("out/empty.txt")}));
    QCOMPARE(readFile(out[0]), big);
    QCOMPARE(readFile(out[1]), cyrillic);
    QCOMPARE(QFileInfo(out[2]).size(), 0);

    // An existing archive is replaced.
    QVERIFY(ziper.zipFiles({files[1]}, zipPath));
    // Only the new entry is listed, so the old archive was replaced and not added to.
    QCOMPARE(TestZip::names(zipPath), QStringList({"журнал.log"}));
}

void TestZiper::zipFailsWithoutTouchingTheTarget()
{
    QTemporaryDir dir;
    const QString zipPath = writeFile(dir.filePath("old.zip"), "old");
    const QString a = writeFile(dir.filePath("a/x.txt"), "1");
    const QString b = writeFile(dir.filePath("b/x.txt"), "2");

    Ziper ziper;
    // The first file exists and only the second is missing, so packing may already have begun when
    // it fails.
    QVERIFY(!ziper.zipFiles({a, dir.filePath("missing.txt")}, zipPath));
    QVERIFY(!ziper.lastError().isEmpty());
    // Both files would be stored as x.txt, since no base folder is given, and two entries of one
    // name are refused.
    QVERIFY(!ziper.zipFiles({a, b}, zipPath));
    QVERIFY(!ziper.zipFiles({}, zipPath));
    // After three failures the old content is still there: the target may only be replaced once a
    // new archive is complete.
    QCOMPARE(readFile(zipPath), QByteArray("old"));
    // A missing target folder is an error; zipFiles does not create it.
    QVERIFY(!ziper.zipFiles({a}, dir.filePath("no/such/folder/x.zip")));
}

void TestZiper::filesOfSeveralFoldersKeepTheirPaths()
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString a = writeFile(dir.filePath("logs/pm/x.log"), "1");
    const QString b = writeFile(dir.filePath("logs/mon/x.log"), "2");
    const QString outside = writeFile(elsewhere.filePath("note.txt"), "3");
    const QString zipPath = dir.filePath("pack.zip");
    Ziper ziper;
    // Files below the base folder are stored relative to it, so two files named x.log can share an
    // archive. A file from elsewhere gets its bare name.
    QVERIFY(ziper.zipFiles({a, b, outside}, zipPath, dir.filePath("logs")));
    QVERIFY(unzipTestPasses(zipPath));
    QCOMPARE(TestZip::names(zipPath), QStringList({"pm/x.log", "mon/x.log", "note.txt"}));
}

void TestZiper::unzipRefusesEntriesOutsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../evil.txt";
    // This name first goes down one folder and then up two, so looking only at its beginning would
    // not reveal that it leaves the target.
    QTest::newRow("deep parent") << "sub/../../evil.txt";
    QTest::newRow("absolute") << "/tmp/evil.txt";
    // The backslash is an ordinary character in Linux file names but a separator on Windows, so
    // such a name is refused as well.
    QTest::newRow("backslash") << "..\\evil.txt";
    QTest::newRow("drive") << "C:/evil.txt";
}

void TestZiper::unzipRefusesEntriesOutsideTheFolder()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    // The archive lies one level down, so a "../evil.txt" that got through would land in the
    // temporary folder, where the check below finds it.
    QDir().mkpath(dir.filePath("inner"));
    const QString zipPath = dir.filePath("inner/bad.zip");
    QVERIFY(writeRawZip(zipPath, {"good.txt", name}));

    Ziper ziper;
    QVERIFY(ziper.unzip(zipPath).isEmpty());
    QVERIFY(!ziper.lastError().isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("evil.txt")));
    // The good entry comes first in the archive and must still not appear: one bad name refuses
    // the whole archive, before anything of it stays on disk.
    QVERIFY(!QFile::exists(dir.filePath("inner/good.txt")));
}

void TestZiper::unzipKeepsSubfolders()
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath("logos.zip");
    // The entry "a/" is a folder and yields no file in the result, and "a/./2.png" is reduced to
    // a/2.png.
    QVERIFY(writeRawZip(zipPath, {"a/", "a/1.png", "a/./2.png", "b/c/3.png"}));
    Ziper ziper;
    const QStringList out = ziper.unzip(zipPath);
    QCOMPARE(out, QStringList({dir.filePath("a/1.png"), dir.filePath("a/2.png"),
                               dir.filePath("b/c/3.png")}));
    for (const QString& f : out)
        QCOMPARE(readFile(f), QByteArray("x"));
}

void TestZiper::unzipOfBrokenFileFails()
{
    QTemporaryDir dir;
    Ziper ziper;
    QVERIFY(ziper.unzip(dir.filePath("missing.zip")).isEmpty());
    // Random bytes have no zip structure, so this fails when the archive is opened, not for lack
    // of a file.
    QVERIFY(ziper.unzip(writeFile(dir.filePath("junk.zip"), someBytes(5000, 3))).isEmpty());
}

// Sets the uncompressed size of every central directory entry, as a zip bomb
// declares it.
bool declareSize(const QString& path, quint32 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = f.readAll();
    int found = 0;
    for (int at = data.indexOf("PK\x01\x02"); at >= 0; at = data.indexOf("PK\x01\x02", at + 4), ++found)
        qToLittleEndian<quint32>(size, data.data() + at + 24);
    f.seek(0);
    return found > 0 && f.write(data) == data.size();
}

void TestZiper::unzipRefusesLinksAndOversizedArchives_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link entry") << "link";
    QTest::newRow("one entry over the limit") << "one";
    QTest::newRow("entries over the limit in all") << "sum";
}

void TestZiper::unzipRefusesLinksAndOversizedArchives()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString zipPath = dir.filePath("bad.zip");
    if (kind == "link") {
        // The mode is octal: 0120000 is the file type of a symbolic link and 0777 its permissions.
        // The entry's content is the target of the link.
        QVERIFY(TestZip::write(zipPath, {{"passwd", "/etc/passwd", 0120777}}));
    } else {
        QVERIFY(writeRawZip(zipPath, {"a.bin", "b.bin"}));
        // 0x80000000 declares 2 GiB for each entry. 0x40000000 declares 1 GiB for each, so it is
        // the two together that reach 2 GiB.
        QVERIFY(declareSize(zipPath, kind == "one" ? 0x80000000u : 0x40000000u));
    }
    Ziper ziper;
    QVERIFY(ziper.unzip(zipPath).isEmpty());
    QVERIFY(!ziper.lastError().isEmpty());
    // The listing asks for hidden files and for system ones, which on Unix include dangling links,
    // so a leftover of either kind would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList({"bad.zip"}));
}

void TestZiper::unzipIntoAnotherFolder()
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath("in.zip");
    QVERIFY(writeRawZip(zipPath, {"x.txt", "sub/y.txt"}));
    Ziper ziper;
    // The target does not exist and has two levels; unzip creates it, and the subfolders of the
    // entries below it.
    const QStringList out = ziper.unzip(zipPath, dir.filePath("fresh/one"));
    QCOMPARE(out, QStringList({dir.filePath("fresh/one/x.txt"), dir.filePath("fresh/one/sub/y.txt")}));
    QVERIFY(!QFile::exists(dir.filePath("x.txt")));
}

void TestZiper::divideAndMerge_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("partSize");
    QTest::addColumn<int>("parts");
    QTest::newRow("even") << 3000 << 1000 << 3;
    // The last part takes what remains: 3001 bytes make three parts of 1000 and one of a single
    // byte.
    QTest::newRow("remainder") << 3001 << 1000 << 4;
    QTest::newRow("one part") << 500 << 1000 << 1;
    // An empty file still gives one empty part, so the list always has a first part whose name the
    // merge can use.
    QTest::newRow("empty file") << 0 << 1000 << 1;
}

void TestZiper::divideAndMerge()
{
    QFETCH(int, size);
    QFETCH(int, partSize);
    QFETCH(int, parts);
    QTemporaryDir dir;
    // These bytes are no archive: splitting and joining work on plain bytes, whatever the content
    // is.
    const QByteArray data = someBytes(size, size);
    const QString zipPath = writeFile(dir.filePath("upload.zip"), data);

    Ziper ziper;
    const QStringList list = ziper.dividedZip(zipPath, partSize);
    QCOMPARE(list.size(), parts);
    QCOMPARE(list.first(), zipPath + ".001");
    QByteArray joined;
    for (int i = 0; i < list.size(); ++i) {
        const QByteArray part = readFile(list[i]);
        QVERIFY(part.size() <= partSize);
        // Every part but the last has to be full; only the last may be shorter.
        if (i + 1 < list.size())
            QCOMPARE(part.size(), partSize);
        joined += part;
    }
    QCOMPARE(joined, data);

    // The original is removed so that the file found afterwards can only come from the merge.
    QVERIFY(QFile::remove(zipPath));
    const QString merged = ziper.mergeZips(list, false);
    // The merged file takes the name of the first part without ".001", which is the original path.
    QCOMPARE(merged, zipPath);
    QCOMPARE(readFile(merged), data);
    for (const QString& p : list)
        QVERIFY(QFile::exists(p));

    QVERIFY(QFile::remove(zipPath));
    // The second argument decides what happens to the parts: true deletes them after the merge,
    // and false, used above, keeps them.
    QCOMPARE(ziper.mergeZips(list, true), zipPath);
    for (const QString& p : list)
        QVERIFY(!QFile::exists(p));
}

void TestZiper::mergeOfMissingPartFails()
{
    QTemporaryDir dir;
    const QString real = writeFile(dir.filePath("a.zip"), someBytes(2500, 1));
    Ziper ziper;
    // A part size of 0 could never get through the file, so it gives an empty list.
    QVERIFY(ziper.dividedZip(real, 0).isEmpty());
    QStringList list = ziper.dividedZip(real, 1000);
    QCOMPARE(list.size(), 3);
    QVERIFY(QFile::remove(real));
    // The middle part is taken away, so the merge can start with the first one before it meets the
    // gap.
    QVERIFY(QFile::remove(list[1]));
    QVERIFY(ziper.mergeZips(list, true).isEmpty());
    // A failed merge must leave no partly written archive under the final name.
    QVERIFY(!QFile::exists(real));
    // Although deletion was asked for, the remaining parts stay, since they are the only copy of
    // the data.
    QVERIFY(QFile::exists(list[0]));
    QVERIFY(ziper.mergeZips({}, false).isEmpty());

    // Parts of a real archive, joined, pass the zip check.
    const QString src = writeFile(dir.filePath("s/data.bin"), someBytes(200000, 9));
    const QString zipPath = dir.filePath("real.zip");
    QVERIFY(ziper.zipFiles({src}, zipPath));
    list = ziper.dividedZip(zipPath, 65536);
    // 200000 bytes that hardly compress exceed 65536 even when packed, so the archive is sure to
    // be split.
    QVERIFY(list.size() > 1);
    QVERIFY(QFile::remove(zipPath));
    QCOMPARE(ziper.mergeZips(list, false), zipPath);
    QVERIFY(unzipTestPasses(zipPath));
}

QTEST_GUILESS_MAIN(TestZiper)
#include "tst_ziper.moc"
