/*
 * Drives the update engine through its check, download and replace steps against a local HTTP
 * server and an FTP mirror, and compares what comes out: signals, events, log text, requests made
 * and files on disk. Each test, and each data row, gets a fresh site copied from databases made
 * once at the start. A test first sets the server's handler and saves its settings, then creates
 * the harness and calls loadInfo, loadFiles and, where needed, updateFiles. The harness gathers
 * the engine's signals in lists and the tests wait until a list is no longer empty, so a list must
 * be cleared before a second round. The last four tests mount a small disk over the site's root
 * and are skipped where that is not possible.
 */
#include <updatemanager.h>

#include "engineharness.h"

#include <support/signalwaiter.h>
#include <support/smalldisk.h>
#include <support/sqlitecli.h>
#include <support/testdatabases.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QCryptographicHash>
#include <QStorageInfo>
#include <QtTest>

#include <memory>

namespace {

// What the logs and the events of a check take of a disk.
const qint64 kFewPages = 16 * 4096;

// The digits come out in lower case, which matters: badChecksumNeverLoads shows that the same
// checksum in upper case is refused.
QString md5(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// Serves body, honouring "Range: bytes=N-".
LocalHttpServer::Reply serve(const QByteArray& body, const LocalHttpServer::Request& request)
{
    // Only the start of the range is read; whatever follows the dash is ignored and the reply runs
    // to the end of the body.
    const QByteArray range = request.header("Range");
    if (range.startsWith("bytes=")) {
        // The number lies between the six characters of "bytes=" and the dash. For "bytes=30000-"
        // the dash is at 11, so five characters are taken and from is 30000.
        const qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
        LocalHttpServer::Reply r = LocalHttpServer::Reply::ok(body.mid(int(from)), "application/octet-stream");
        r.status = 206;
        // The last position is inclusive, hence the minus one. A body of 50000 bytes asked from
        // 30000 gives "bytes 30000-49999/50000".
        r.headers.append({"Content-Range", "bytes " + QByteArray::number(from) + "-" + QByteArray::number(body.size() - 1)
                                               + "/" + QByteArray::number(body.size())});
        return r;
    }
    return LocalHttpServer::Reply::ok(body, "application/octet-stream");
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. A slot whose name ends in
// _data supplies the rows for the slot of the same name without that ending, and init and cleanup
// surround each row, so no row sees the files or settings of another.
class TestDownloadCycle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyQueueEndsAtOnce();
    void attemptsGoThroughMirrorThenAsWritten();
    void badChecksumNeverLoads_data();
    void badChecksumNeverLoads();
    void partialCopyResumes();
    void failedGroupBlocksItsFamilyAndProgramsStop();
    void refusedDownloadIsAFailedAttempt();
    void downloadWaitsForAnUpload();
    void presentFilesEndTheCheckAtOnce();
    void failingZipPartGivesWayToTheWholeFile_data();
    void failingZipPartGivesWayToTheWholeFile();
    void failedFilePromotesItsDuplicate();
    void timeoutFormula_data();
    void timeoutFormula();
    void fileThatDoesNotFitIsNotFetched_data();
    void fileThatDoesNotFitIsNotFetched();
    void updateThatDoesNotFitWaitsForRoom();
    void refusedUpdateKeepsTheDiskFlat();
    void copyOnADiskFilledMeanwhileGivesTheRoomBack();

private:
    // A document of the files (name, content, checksum) under /files/ of the
    // own server, one program group each.
    // Without sizes each file's size is 0: the server's length alone tells it.
    QByteArray document(const QList<QPair<QString, QByteArray>>& files, const QString& checkSum = QString(),
                        bool sizes = true) const;
    // Returns once the check's result is in, without downloading anything. It does not clear
    // infoComplete, so a second call on the same harness returns at once with the old result
    // unless the caller clears the list first.
    bool check(EngineHarness& harness);
    // One check as the service runs it, to its end; false when it does not end.
    bool serviceCheck(EngineHarness& harness);
    // The databases anew on a small disk mounted over the root (the mount
    // hides the root's folders), and a reserve of 2 MB.
    bool onSmallDisk();
    // A filler file so that the root's disk has that many bytes free.
    bool leaveFree(qint64 bytes);
    // Measured on the site's root, so it speaks of the small disk only while that is mounted
    // there.
    qint64 available() const;
    // Sets a handler that answers with a document of these files and with each file's content;
    // other paths get a 404.
    void serveFiles(const QList<QPair<QString, QByteArray>>& files);
    // The update logs of all the checks so far.
    QString updateLogs() const;
    // Names of the folders under the backups path. A missing backups folder gives an empty list
    // too, so comparing with an empty list covers both cases.
    QStringList backupSets() const;

    QTemporaryDir m_template;
    std::unique_ptr<EngineSite> m_site;
};

// The databases are created once and only copied afterwards, so that building a site for each row
// does not mean building its databases again.
void TestDownloadCycle::initTestCase()
{
    QVERIFY(createCurrentDatabases(m_template.path()));
}

void TestDownloadCycle::init()
{
    m_site.reset(new EngineSite(m_template.path()));
    QVERIFY(m_site->ok);
}

// Done here and not left to the next init, so that the site is also released after the last test
// and after a failed one.
void TestDownloadCycle::cleanup()
{
    m_site.reset();
}

// Builds the update description. A null checkSum, the default, asks for each file's true MD5; any
// other string, even an empty one, is written for each file as it stands. That is why the test
// below is isNull and not isEmpty.
QByteArray TestDownloadCycle::document(const QList<QPair<QString, QByteArray>>& files, const QString& checkSum,
                                       bool sizes) const
{
    // An XML comment must not contain two dashes in a row, so the 200 dashes of the padding become
    // 100 pairs of dash and space. The padding thus ends in a space, and the closing mark stays
    // valid.
    QString xml = "<update><files>";
    for (const auto& f : files)
        xml += QString("<file name=\"%1\" size=\"%2\" group_id=\"0\"><ftp_path>%3</ftp_path><checksum>%4</checksum>"
                       "<save_as>data/%1</save_as></file>")
                   .arg(f.first)
                   .arg(sizes ? f.second.size() : 0)
                   .arg(m_site->http.url("/files/" + f.first).toString(), checkSum.isNull() ? md5(f.second) : checkSum);
    // Padded: a reply of 199 bytes or less counts as a server's error page.
    return (xml + "</files><!--" + QString(200, '-').replace("--", "- ") + "--></update>").toUtf8();
}

bool TestDownloadCycle::check(EngineHarness& harness)
{
    // Only asks for the work to begin; the result arrives later as a signal, which is why the wait
    // follows.
    harness.call("loadInfo");
    return SignalWaiter::waitFor([&] { return !harness.infoComplete.isEmpty(); }, 60000);
}

// A description with no files completes the update from the check alone. A loadFiles after it must
// still answer and not leave its caller waiting.
void TestDownloadCycle::emptyQueueEndsAtOnce()
{
    const QByteArray doc = document({});
    m_site->http.setHandler([doc](const LocalHttpServer::Request& r) {
        return r.path() == "/update.xml" ? LocalHttpServer::Reply::ok(doc) : LocalHttpServer::Reply::withStatus(404, "none");
    });
    EngineHarness harness;
    QVERIFY(check(harness));
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 10000));
    QCOMPARE(harness.updateComplete, QStringList(""));
    QCOMPARE(m_site->eventsOf(3508), QStringList("<xml><param id='updatedCount'>0</param></xml>"));
    // Cleared so that the next wait sees the completion that loadFiles causes and not the one from
    // the check.
    harness.updateComplete.clear();
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 10000));
    // The four values, as the tests here use them: whether there is something to update, how many
    // files were loaded, how many failed, and which programs have to stop.
    QCOMPARE(harness.filesComplete, QList<QVariantList>({{false, 0, 0, QStringList()}}));
    QCOMPARE(m_site->eventsOf(3506), QStringList("<xml><param id='loadedCount'>0</param><param id='loadedBytes'>0</param></xml>"));
    QCOMPARE(m_site->eventsOf(2502).size(), 1);
    QCOMPARE(harness.workState(), 8);
    // The status text is waited for because it may come after the signals already compared.
    QVERIFY(SignalWaiter::waitFor(
        [&] { return harness.statuses.last() == "UPDATE_STEP_3|Update files complite. Waiting for next command."; }));
}

// One file, tried twice on the mirror and then on the address written in the description. The
// mirror does not have it and the own server refuses it once, so the third failure is followed by
// a success and the cycle reports no failed file.
void TestDownloadCycle::attemptsGoThroughMirrorThenAsWritten()
{
    const QByteArray content = UpdaterFixture::bytes(5000, 3);
    const QByteArray doc = document({{"a.bin", content}});
    // Counts requests to the own server only; tries on the FTP mirror do not pass through this
    // handler.
    int fileRequests = 0;
    m_site->http.setHandler([&, doc](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        // The order of the conditions matters: the counter grows only for a.bin. The first request
        // makes it 1 and falls through to the 404, the second makes it 2 and is served.
        if (r.path() == "/files/a.bin" && ++fileRequests > 1)
            return serve(content, r);
        // A body of 300 bytes lies above the 199-byte limit that document pads for, so the reply
        // is not short enough to count as an error page by its length.
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    EngineHarness harness;
    QVERIFY(check(harness));
    // One file to update, one to fetch, 5000 bytes to fetch. When the copy is already there the
    // last two are 0, as presentFilesEndTheCheckAtOnce shows.
    QCOMPARE(harness.infoComplete.first(), QVariantList({1, 1, qint64(5000)}));
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.filesComplete.first(), QVariantList({true, 1, 0, QStringList()}));
    QCOMPARE(harness.workState(), 4);

    // Two tries on the mirror, where the file is missing, then the own server twice.
    QCOMPARE(fileRequests, 2);
    QVERIFY(!m_site->ftp.commands().filter("CWD files").isEmpty());
    const QString ftpUrl = m_site->ftp.url("/files/a.bin");
    const QString httpUrl = m_site->http.url("/files/a.bin").toString();
    // One event for each address, not for each try: four tries give two events. The timeout is the
    // floor of timeoutFormula, as 5000 + 60000 is below 240000.
    QCOMPARE(m_site->eventsOf(3503),
             QStringList({QString("<xml><param id='url'>%1</param><param id='size'>5000</param><param id='timeout'>240000</param></xml>").arg(ftpUrl),
                          QString("<xml><param id='url'>%1</param><param id='size'>5000</param><param id='timeout'>240000</param></xml>").arg(httpUrl)}));
    // Both tries on the mirror fail, and one of the two on the own server.
    QCOMPARE(m_site->eventsOf(2501).filter(ftpUrl).size(), 2);
    QCOMPARE(m_site->eventsOf(2501).filter(httpUrl).size(), 1);
    QCOMPARE(m_site->eventsOf(3504).filter(httpUrl).size(), 1);
    QCOMPARE(m_site->eventsOf(3506), QStringList("<xml><param id='loadedCount'>1</param><param id='loadedBytes'>5000</param>"
                                                 "<param id='file'>a.bin</param></xml>"));
    QStringList local;
    // The engine's data is read through inEngine and copied into a local. The lambda has to be
    // finished when inEngine returns, as the next line uses the result.
    harness.inEngine([&] { local << harness.engine->files().first().uploadName; });
    QFile copy(local.first());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
    QVERIFY(SignalWaiter::waitFor(
        [&] { return harness.statuses.last() == "UPDATE_STEP_2|Loading files complite. Waiting for next command."; }));
    QVERIFY(harness.statuses.contains("UPDATE_STEP_2|Loading files. 100% complite (1/1)"));
}

// "UPPER" is only a marker: the test replaces it with the content's MD5 in upper case, since the
// row cannot know the content.
void TestDownloadCycle::badChecksumNeverLoads_data()
{
    QTest::addColumn<QString>("checkSum");
    QTest::newRow("upper case") << "UPPER";
    QTest::newRow("empty") << "";
}

// The server would deliver the file without trouble, so nothing but the checksum in the
// description can be the reason for its refusal. It is refused during the check, before any
// request for it.
void TestDownloadCycle::badChecksumNeverLoads()
{
    QFETCH(QString, checkSum);
    const QByteArray content = UpdaterFixture::bytes(4000, 9);
    const QByteArray doc = document({{"b.bin", content}}, checkSum == "UPPER" ? md5(content).toUpper() : QString(""));
    m_site->http.setHandler([&, doc](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        if (r.path() == "/files/b.bin")
            return serve(content, r);
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    EngineHarness harness;
    QVERIFY(check(harness));
    // Refused at once and out of the queue: nothing to fetch, nothing to update.
    QCOMPARE(harness.infoComplete.first(), QVariantList({0, 0, qint64(0)}));
    // The refusal is reported once, under the name the file was to be saved as.
    QCOMPARE(m_site->eventsOf(2503).filter("data/b.bin").filter("No valid checksum").size(), 1);
    // Asking for downloads with an emptied queue must still end the cycle, with nothing loaded and
    // no file counted as failed.
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.filesComplete.first(), QVariantList({false, 0, 0, QStringList()}));
    QCOMPARE(harness.workState(), 8);
    QVERIFY(m_site->httpPaths().filter("b.bin").isEmpty());
    QVERIFY(m_site->eventsOf(3504).filter("b.bin").isEmpty());
    QVERIFY(m_site->eventsOf(3506).first().startsWith("<xml><param id='loadedCount'>0</param>"));
}

// The first reply breaks off after 30000 of 50000 bytes. The next try must ask for the rest and
// not for the whole, and the joined copy must pass its checksum, otherwise the file would not
// count as loaded.
void TestDownloadCycle::partialCopyResumes()
{
    const QByteArray content = UpdaterFixture::bytes(50000, 4);
    const QByteArray doc = document({{"c.bin", content}});
    int served = 0;
    m_site->http.setHandler([&, doc](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        if (r.path() == "/files/c.bin") {
            // Only the first request is cut short; later ones go through serve, which answers a
            // Range header with the remaining bytes.
            if (++served == 1)
                return LocalHttpServer::Reply::truncated(content, 30000);
            return serve(content, r);
        }
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    // No mirror for this one: every try goes to the own server.
    m_site->fixture.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "");
    // Settings are changed and saved before the harness is created, here and in the other tests
    // that change them.
    Settings::instance()->save();
    EngineHarness harness;
    QVERIFY(check(harness));
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.filesComplete.first(), QVariantList({true, 1, 0, QStringList()}));
    const auto requests = m_site->http.requests();
    QStringList ranges;
    for (const auto& r : requests)
        if (r.path() == "/files/c.bin")
            ranges << QString::fromLatin1(r.header("Range"));
    QCOMPARE(ranges.size(), 2);
    // The exact offset is left open: it depends on how much of the cut reply was kept. It only
    // must not be 0, which would mean a fresh start. The joined ranges are printed if the check
    // fails.
    QVERIFY2(ranges.last().startsWith("bytes=") && ranges.last() != "bytes=0-", qPrintable(ranges.join(',')));
    // The broken reply counts as one failed attempt, and the resumed one succeeds.
    QCOMPARE(m_site->eventsOf(2501).filter("c.bin").size(), 1);
}

// A group whose file fails is left out of the update, and so is its parent, although the parent's
// own file was loaded. Groups outside that family go on.
void TestDownloadCycle::failedGroupBlocksItsFamilyAndProgramsStop()
{
    // Groups 1 (top), 2 (below 1), 3 (top); the file of group 2 never passes
    // its checksum, the file of group 3 belongs to the kiosk program.
    const QByteArray a = UpdaterFixture::bytes(2100, 1), b = UpdaterFixture::bytes(2200, 2), c = UpdaterFixture::bytes(2300, 3),
                     d = UpdaterFixture::bytes(2400, 4);
    // Like one entry of document, but with a group, a checksum and extra elements of its own,
    // which document cannot express.
    auto file = [this](const QString& name, const QByteArray& content, int group, const QString& sum, const QString& extra) {
        return QString("<file name=\"%1\" size=\"%2\" group_id=\"%3\"><ftp_path>%4</ftp_path><checksum>%5</checksum>"
                       "<save_as>data/%1</save_as>%6</file>")
            .arg(name).arg(content.size()).arg(group)
            .arg(m_site->http.url("/files/" + name).toString(), sum, extra);
    };
    // g2.bin carries the MD5 of another text, so it arrives whole each time and still fails. The
    // name in the programs section ties g3.bin to a program through id 1.
    const QByteArray doc = ("<update><programs><program id=\"1\">TarvikInterface.exe</program></programs>"
                            "<groups><group id=\"1\" name=\"top\"/><group id=\"2\" parent=\"1\" name=\"below\"/>"
                            "<group id=\"3\" name=\"apart\"/></groups><files>"
                            + file("g1.bin", a, 1, md5(a), "") + file("g2.bin", b, 2, md5("not its content"), "")
                            + file("g3.bin", c, 3, md5(c), "<programs><pr id=\"1\"/></programs>")
                            + file("g0.bin", d, 0, md5(d), "") + "</files><!--" + QString(200, 'p') + "--></update>")
                               .toUtf8();
    const QMap<QString, QByteArray> contents {{"/files/g1.bin", a}, {"/files/g2.bin", b}, {"/files/g3.bin", c}, {"/files/g0.bin", d}};
    m_site->http.setHandler([=](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        if (contents.contains(r.path()))
            return serve(contents.value(r.path()), r);
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    m_site->fixture.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "");
    m_site->fixture.setSetting(Settings::keyPath<Setting::programms>(Setting::programms::headProgram), "Tarvik Warden");
    Settings::instance()->save();
    EngineHarness harness;
    QVERIFY(check(harness));
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000));
    // Three files loaded (g1, g3 and g0) and one failed. The programs come from g3.bin, whose
    // group is to be updated; the last name is the head program set above.
    QCOMPARE(harness.filesComplete.first(),
             QVariantList({true, 3, 1,
                           QStringList({"TarvikInterface.exe", "tarvik gate daemon", "tarvik monitoring daemon",
                                        "tarvikinterface.exe", "Tarvik Warden"})}));
    QMap<QString, int> byName;
    QList<int> updateGroups;
    harness.inEngine([&] {
        // Groups are looked up by name because the test does not assume that the engine keeps the
        // ids of the description.
        for (const FileGroup& g : harness.engine->groups())
            byName[g.name] = g.id;
        updateGroups = harness.engine->updateGroups();
    });
    // Group 2 failed and takes group 1 with it. What remains is the group named apart and group 0,
    // that of files without a group.
    QCOMPARE(updateGroups, QList<int>({byName.value("apart"), 0}));
    // Four tries of the bad file, each with the checksum error; the log says
    // what was expected and what came.
    QCOMPARE(m_site->eventsOf(2501).filter("g2.bin").filter("Error checksumm").size(), 4);
    QString logName;
    harness.inEngine([&] { logName = harness.engine->logFileName(); });
    QFile log(logName);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString told = QString::fromLatin1(log.readAll());
    // The address, the expected checksum and the real one must all stand in the same line, once
    // for each try.
    QCOMPARE(told.count(QString(" - Error loading file \"g2.bin\" from \"%1\": Error checksumm: expected %2, got %3\n")
                            .arg(m_site->http.url("/files/g2.bin").toString(), md5("not its content"), md5(b))),
             4);
    // Requests other than for the description: one each for the three good files and four for the
    // bad one, 7 in all. More would mean that a loaded file was fetched again.
    QCOMPARE(m_site->http.requests().size() - m_site->httpPaths().filter("update").size(), 3 + 4);
}

// A download that cannot even start must count like one that failed; otherwise the cycle would
// wait for an end that never comes.
void TestDownloadCycle::refusedDownloadIsAFailedAttempt()
{
    // No loader speaks the scheme: four failed attempts, and the cycle ends.
    const QByteArray content = UpdaterFixture::bytes(1000, 6);
    QByteArray doc = document({{"r.bin", content}});
    // The description is built with the usual address, which is then exchanged in the finished
    // bytes. Checksum and size stay right, so the scheme is the only obstacle.
    doc.replace(m_site->http.url("/files/r.bin").toString().toUtf8(), "gopher://127.0.0.1/files/r.bin");
    m_site->http.setHandler([doc](const LocalHttpServer::Request& r) {
        return r.path() == "/update.xml" ? LocalHttpServer::Reply::ok(doc) : LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    EngineHarness harness;
    QVERIFY(check(harness));
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 30000));
    // Nothing loaded: no update to begin.
    QCOMPARE(harness.filesComplete.first(), QVariantList({false, 0, 1, QStringList()}));
    // The mirror setting is left as it was, and still four failures name the written address.
    QCOMPARE(m_site->eventsOf(2501).filter("gopher://").filter("Error: download refused").size(), 4);
    QCOMPARE(harness.workState(), 8);
}

void TestDownloadCycle::downloadWaitsForAnUpload()
{
    // An upload of logs to a slow server holds the one loader when the
    // update's downloads begin: they wait for it and each file loads once.
    m_site->fixture.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "");
    Settings::instance()->save();
    const QList<QPair<QString, QByteArray>> files{{"f1.txt", UpdaterFixture::bytes(5000, 1)},
                                                  {"f2.txt", UpdaterFixture::bytes(5000, 2)},
                                                  {"f3.txt", UpdaterFixture::bytes(5000, 3)}};
    const QByteArray doc = document(files);
    m_site->http.setHandler([doc, files](const LocalHttpServer::Request& r) {
        // The upload gets its answer only after two seconds, which keeps it running while the
        // downloads are asked for.
        if (r.method == "PUT") {
            LocalHttpServer::Reply reply = LocalHttpServer::Reply::withStatus(201);
            reply.delayMs = 2000;
            return reply;
        }
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        for (const auto& f : files)
            if (r.path() == "/files/" + f.first)
                return serve(f.second, r);
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    const QString logs = m_site->fixture.write("logs/a.log", UpdaterFixture::bytes(20000, 9));
    EngineHarness harness;
    QVERIFY(check(harness));
    QList<QVariantList> uploads;
    // With the test object as context the lambda runs in the test's own thread, so the list needs
    // no lock although the engine emits the signal.
    connect(harness.engine, &UpdateManager::uploadingComplite, this,
            [&](bool error, QStringList sent, QString) { uploads << QVariantList{error, sent}; });
    // Both calls are made in one go inside the engine, so the downloads are asked for straight
    // after the upload, well within the two seconds of the slow reply.
    harness.inEngine([&] {
        harness.engine->uploadFile({logs}, "logs");
        harness.engine->loadFiles();
    });
    QVERIFY(SignalWaiter::waitFor([&] { return !uploads.isEmpty() && !harness.filesComplete.isEmpty(); }, 60000));
    QCOMPARE(uploads.first(), QVariantList({false, QStringList(logs)}));
    const QVariantList loaded = harness.filesComplete.first();
    // The list of programs to stop is left out of the comparison, as it is not what this test is
    // about.
    QCOMPARE(loaded.mid(0, 3), QVariantList({true, 3, 0}));
    const QStringList paths = m_site->httpPaths();
    for (const auto& f : files)
        QCOMPARE(paths.count("/files/" + f.first), 1);
    QVERIFY2(m_site->eventsOf(2501).filter("/files/").isEmpty(), qPrintable(m_site->eventsOf(2501).join('\n')));
}

// Two checks on one harness. The first fetches the file, the second finds it downloaded and
// reports the download as done without loadFiles being called.
void TestDownloadCycle::presentFilesEndTheCheckAtOnce()
{
    const QByteArray content = UpdaterFixture::bytes(3000, 8);
    const QByteArray doc = document({{"p.bin", content}});
    m_site->http.setHandler([=](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        if (r.path() == "/files/p.bin")
            return serve(content, r);
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    EngineHarness harness;
    QVERIFY(check(harness));
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.filesComplete.first().at(1).toInt(), 1);

    // The next check finds the copy: nothing to fetch, the download reported done.
    harness.infoComplete.clear();
    harness.filesComplete.clear();
    const int fileRequests = m_site->httpPaths().count("/files/p.bin");
    QVERIFY(check(harness));
    // Still one file to update, as the copy has not been put in place, but none to fetch.
    QCOMPARE(harness.infoComplete.first(), QVariantList({1, 0, qint64(0)}));
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 10000));
    QCOMPARE(harness.filesComplete.first(), QVariantList({true, 0, 0, QStringList()}));
    QCOMPARE(harness.workState(), 4);
    QCOMPARE(m_site->httpPaths().count("/files/p.bin"), fileRequests);
    // The event of the first download is in the list as well, so only the last one is compared.
    QCOMPARE(m_site->eventsOf(3506).last(), QString("<xml><param id='loadedCount'>0</param><param id='loadedBytes'>0</param></xml>"));
}

void TestDownloadCycle::failingZipPartGivesWayToTheWholeFile_data()
{
    QTest::addColumn<int>("failingPart");
    QTest::newRow("first part") << 1;
    QTest::newRow("second part, after the first loaded") << 2;
}

// A file offered in parts is first fetched part by part. When one part fails for good the parts
// are given up, even those already loaded, and the file is fetched from its whole address.
void TestDownloadCycle::failingZipPartGivesWayToTheWholeFile()
{
    QFETCH(int, failingPart);
    const QByteArray content = UpdaterFixture::bytes(6000, 5);
    const QByteArray partOne = UpdaterFixture::bytes(1500, 6), partTwo = UpdaterFixture::bytes(1600, 7);
    const QString parts = QString("<parts><part checksum=\"%1\" size=\"%2\">%3</part>"
                                  "<part checksum=\"%4\" size=\"%5\">%6</part></parts>")
                              .arg(md5(partOne)).arg(partOne.size()).arg(m_site->http.url("/parts/z.zip.001").toString())
                              .arg(md5(partTwo)).arg(partTwo.size()).arg(m_site->http.url("/parts/z.zip.002").toString());
    QByteArray doc = document({{"z.bin", content}});
    // The parts element goes inside the file element, behind save_as; document writes only one
    // such place for a single file.
    doc.replace("</save_as></file>", "</save_as>" + parts.toUtf8() + "</file>");
    const QString failing = QString("/parts/z.zip.00%1").arg(failingPart);
    m_site->http.setHandler([=](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        if (r.path() == "/files/z.bin")
            return serve(content, r);
        // Part one is served only in the row where part two is to fail. Part two is never served;
        // its content is needed just for the checksum and size in the description.
        if (r.path() == "/parts/z.zip.001" && r.path() != failing)
            return serve(partOne, r);
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    m_site->fixture.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "");
    Settings::instance()->save();
    EngineHarness harness;
    QVERIFY(check(harness));
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000));
    // Four tries of the failing part, then the file as a whole, once.
    const QStringList paths = m_site->httpPaths();
    QCOMPARE(paths.count(failing), 4);
    QCOMPARE(paths.count("/files/z.bin"), 1);
    // Parts are fetched in order and a failure ends them: when part one fails, part two is never
    // asked for.
    QCOMPARE(paths.count("/parts/z.zip.002"), failingPart == 2 ? 4 : 0);
    // Giving up the parts does not count as a failed file, since the whole one was loaded.
    QCOMPARE(harness.filesComplete.first().at(2).toInt(), 0);
    QStringList local;
    harness.inEngine([&] { local << harness.engine->files().first().uploadName; });
    QFile copy(local.first());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
}

// Files with the same checksum are fetched once, the later ones waiting as duplicates of the
// first. If that first one fails, a duplicate has to take over with its own address, or its
// content would never arrive.
void TestDownloadCycle::failedFilePromotesItsDuplicate()
{
    // Two targets of one content: the first address is dead, the second serves.
    const QByteArray content = UpdaterFixture::bytes(3500, 2);
    QByteArray doc = document({{"first.bin", content}, {"second.bin", content}});
    m_site->http.setHandler([=](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        if (r.path() == "/files/second.bin")
            return serve(content, r);
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    m_site->fixture.setSetting(Settings::keyPath<Setting::uri>(Setting::uri::updateMirror), "");
    Settings::instance()->save();
    EngineHarness harness;
    QVERIFY(check(harness));
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000));
    const QStringList paths = m_site->httpPaths();
    // All four tries of the first address are spent before the second is asked.
    QCOMPARE(paths.count("/files/first.bin"), 4);
    QCOMPARE(paths.count("/files/second.bin"), 1);
    // The dead target stays counted as not loaded; the cycle may still update.
    QCOMPARE(harness.filesComplete.first(), QVariantList({true, 1, 1, QStringList()}));
    QList<QueueFile> files;
    harness.inEngine([&] { files = harness.engine->files().values(); });
    QCOMPARE(files.size(), 2);
    // The promoted file is no longer tied to the first one and holds a loaded copy under its own
    // name.
    QCOMPARE(files.at(1).duplicateOf, 0);
    QCOMPARE(files.at(1).state, fsLoaded);
    QFile copy(files.at(1).uploadName);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
    // The failures name the address, never the download password.
    QVERIFY(!m_site->eventsOf(2501).isEmpty());
    for (const QString& event : m_site->eventsOf(2501))
        QVERIFY2(!event.contains(QLatin1String("secret")), qPrintable(event));
}

// The rows describe size plus 60000, held between 240000 and 3600000. For 1000000 that is 1060000;
// for 179999 it would be 239999, so the floor applies; 3540000 reaches the cap exactly.
void TestDownloadCycle::timeoutFormula_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("timeout");
    QTest::newRow("empty") << qint64(0) << 240000;
    QTest::newRow("below the floor") << qint64(179999) << 240000;
    QTest::newRow("between") << qint64(1000000) << 1060000;
    QTest::newRow("at the cap") << qint64(3540000) << 3600000;
    QTest::newRow("above the cap") << qint64(4000000) << 3600000;
    // Cut to 32 bits this size would be 0 and give the floor of 240000, so the row fails if the
    // size is narrowed before the limit is applied.
    QTest::newRow("beyond 32 bits") << (qint64(1) << 32) << 3600000;
}

void TestDownloadCycle::timeoutFormula()
{
    QFETCH(qint64, size);
    QFETCH(int, timeout);
    EngineHarness harness;
    int got = 0;
    harness.inEngine([&] { got = harness.engine->downloadTimeout(size); });
    QCOMPARE(got, timeout);
}

// Starts only the check; the later steps follow by themselves because the callers have called
// chainAsTheService on the harness before. The end is updateComplete, which also comes when
// nothing was replaced.
bool TestDownloadCycle::serviceCheck(EngineHarness& harness)
{
    // All three lists are cleared, so after the wait they hold the results of this check alone.
    harness.infoComplete.clear();
    harness.filesComplete.clear();
    harness.updateComplete.clear();
    harness.call("loadInfo");
    return SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 120000);
}

// To be called after the disk is mounted and before the harness is created. The mount starts
// empty, so the database folder has to be made again.
bool TestDownloadCycle::onSmallDisk()
{
    QDir().mkpath(ApplicationPaths::getInstance()->dbPath());
    for (const char* name : {"info.dat", "command.dat", "static.dat"})
        if (!QFile::copy(QDir(m_template.path()).filePath(name), m_site->db(name)))
            return false;
    m_site->fixture.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::diskReserve), 2);
    Settings::instance()->save();
    return true;
}

qint64 TestDownloadCycle::available() const
{
    return QStorageInfo(m_site->fixture.root()).bytesAvailable();
}

// Can be called again to raise or lower the free space, as the filler grows or shrinks by the
// difference. It counts what is free at the moment of the call; whatever the engine writes later
// comes out of that.
bool TestDownloadCycle::leaveFree(qint64 bytes)
{
    QFile filler(m_site->fixture.path("filler.bin"));
    // Append keeps what an earlier call wrote and puts new blocks behind it.
    if (!filler.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    const qint64 more = available() - bytes;
    // Too little is free, so the filler gives some back. With 5 MB free and 12 MB wanted, more is
    // -7 MB and the file shrinks by that much, but never below nothing.
    if (more < 0)
        return filler.resize(qMax<qint64>(0, filler.size() + more));
    // Written, not resized: a hole in a file takes nothing of the disk.
    const QByteArray block(1 << 20, 'f');
    // Blocks of 1 MB, the last one cut to what is left: 2.5 MB are written as 1, 1 and 0.5.
    for (qint64 left = more; left > 0; left -= block.size())
        if (filler.write(block.constData(), qMin<qint64>(left, block.size())) <= 0)
            return false;
    // Pushes out what QFile still buffers, so that a full disk shows up here and the next
    // measurement counts all of the filler.
    return filler.flush();
}

void TestDownloadCycle::serveFiles(const QList<QPair<QString, QByteArray>>& files)
{
    const QByteArray doc = document(files);
    QMap<QString, QByteArray> contents;
    for (const auto& f : files)
        contents.insert("/files/" + f.first, f.second);
    // The handler holds its own copies of the document and the contents, because it is called
    // after this method has returned.
    m_site->http.setHandler([doc, contents](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        if (contents.contains(r.path()))
            return serve(contents.value(r.path()), r);
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
}

QString TestDownloadCycle::updateLogs() const
{
    QString text;
    const QDir folder(UpdateManager::updaterLogDir());
    // In order of name and joined into one text, so a count over it covers all checks so far and
    // grows from check to check.
    for (const QString& name : folder.entryList({"updater_log_*.log"}, QDir::Files, QDir::Name))
        text += QString::fromLatin1(UpdaterFixture::run("cat", {folder.filePath(name)}));
    return text;
}

QStringList TestDownloadCycle::backupSets() const
{
    return QDir(ApplicationPaths::getInstance()->backupsPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

void TestDownloadCycle::fileThatDoesNotFitIsNotFetched_data()
{
    QTest::addColumn<bool>("sizeDeclared");
    QTest::newRow("the description's size") << true;
    QTest::newRow("the server's length") << false;
}

// Five megabytes with about one to spare. In one row the description gives the size away; in the
// other it says 0 and only the length in the server's reply can. The outcome must be the same in
// both.
void TestDownloadCycle::fileThatDoesNotFitIsNotFetched()
{
    QFETCH(bool, sizeDeclared);
    UpdaterFixture& fx = m_site->fixture;
    // Declared before the harness: locals are destroyed in reverse order, so the engine is gone
    // before the disk that holds its databases.
    SmallDisk disk(fx.root(), 24);
    if (!disk.isMounted())
        QSKIP("mounting a tmpfs needs root");
    QVERIFY(onSmallDisk());
    const qint64 megabyte = 1024 * 1024;
    // About a megabyte free beyond the reserve.
    QVERIFY(leaveFree(3 * megabyte));

    const QByteArray big = UpdaterFixture::bytes(int(5 * megabyte), 7);
    const QByteArray doc = document({{"big.bin", big}}, QString(), sizeDeclared);
    m_site->http.setHandler([doc, big](const LocalHttpServer::Request& r) {
        if (r.path() == "/update.xml")
            return LocalHttpServer::Reply::ok(doc);
        if (r.path() == "/files/big.bin")
            return serve(big, r);
        return LocalHttpServer::Reply::withStatus(404, QByteArray(300, 'n'));
    });
    EngineHarness harness;
    QVERIFY(check(harness));
    // Measured after the check, so that what the check itself wrote is not counted against the
    // download.
    const qint64 before = available();
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.filesComplete.first(), QVariantList({false, 0, 1, QStringList()}));
    // Nothing of the file stays; the log and the events took a few pages.
    QVERIFY2(qAbs(available() - before) <= 8 * 4096, qPrintable(QString::number(before - available())));
    QString log;
    harness.inEngine([&] { log = QString::fromLatin1(UpdaterFixture::run("cat", {harness.engine->logFileName()})); });
    const QRegularExpression told("no space for big\\.bin: 5\\.0 MB needed, 1\\.\\d MB free beyond the reserve");
    // Only one line and one event: lack of space is not tried four times as other failures are.
    QCOMPARE(log.count(told), 1);
    QVERIFY2(!log.contains("complite. [") && !log.contains("Error checksumm"), qPrintable(log));
    QCOMPARE(m_site->eventsOf(2501).filter(told).size(), 1);
    // The pattern also finds names that go on after big.bin, so a partial copy under a longer name
    // would be noticed.
    QVERIFY(QDir(fx.path("update")).entryList({"big.bin*"}, QDir::Files).isEmpty());
    // The store goes on writing.
    QCOMPARE(sqliteCli(m_site->db("info.dat"),
                       "CREATE TABLE payments(data BLOB); INSERT INTO payments VALUES (randomblob(200000)); "
                       "SELECT count(*) FROM payments"),
             QString("1"));

    // With space freed the next check fetches the file and puts it in place, once.
    QVERIFY(QFile::remove(fx.path("filler.bin")));
    harness.infoComplete.clear();
    harness.filesComplete.clear();
    harness.updateComplete.clear();
    QVERIFY(check(harness));
    harness.call("loadFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.filesComplete.isEmpty(); }, 60000));
    QCOMPARE(harness.filesComplete.first(), QVariantList({true, 1, 0, QStringList()}));
    // Called by hand, since this harness is not chained and would stop after the download.
    harness.call("updateFiles");
    QVERIFY(SignalWaiter::waitFor([&] { return !harness.updateComplete.isEmpty(); }, 60000));
    QFile placed(fx.path("data/big.bin"));
    QVERIFY(placed.open(QIODevice::ReadOnly));
    QVERIFY(placed.readAll() == big);
    harness.inEngine([&] { log = QString::fromLatin1(UpdaterFixture::run("cat", {harness.engine->logFileName()})); });
    QCOMPARE(log.count(QString("Create file \"%1\" is Ok").arg(fx.path("data/big.bin"))), 1);
}

// One file of 9 MB over one of 9 MB: the download fits, its backup and its
// copy do not. Nothing is backed up or replaced, the disk keeps its reserve,
// and each later check needs no more room than the last.
void TestDownloadCycle::updateThatDoesNotFitWaitsForRoom()
{
    UpdaterFixture& fx = m_site->fixture;
    SmallDisk disk(fx.root(), 48);
    if (!disk.isMounted())
        QSKIP("mounting a tmpfs needs root");
    QVERIFY(onSmallDisk());
    const qint64 megabyte = 1024 * 1024;
    const qint64 reserve = 2 * megabyte;
    const QByteArray old = UpdaterFixture::bytes(9000000, 3);
    const QByteArray big = UpdaterFixture::bytes(9000000, 9);
    fx.write("data/big.bin", old);
    serveFiles({{"big.bin", big}});
    // The download takes 9000000 of these 12 MB, which leaves about 1.4 MB beyond the reserve.
    QVERIFY(leaveFree(12 * megabyte));
    EngineHarness harness;
    harness.chainAsTheService();
    // A megabyte here is 1048576 bytes: backup and copy need 18000000 bytes, which is 17.2 MB. The
    // free part has one digit before the point in both refused checks.
    const QRegularExpression told("^.* - Files not replaced: no space for big\\.bin: 17\\.\\d MB needed, "
                                  "\\d\\.\\d MB free beyond the reserve$",
                                  QRegularExpression::MultilineOption);
    const QRegularExpression event("no space for big\\.bin: 17\\.\\d MB needed");

    QVERIFY(serviceCheck(harness));
    QCOMPARE(harness.updateComplete, QStringList(""));
    QVERIFY2(available() >= reserve, qPrintable(QString::number(available())));
    QCOMPARE(updateLogs().count(told), 1);
    QCOMPARE(m_site->eventsOf(2501).filter(event).size(), 1);
    QVERIFY(m_site->eventsOf(3507).isEmpty());   // nothing stopped
    QCOMPARE(backupSets(), QStringList());
    QVERIFY(UpdaterFixture::run("cat", {fx.path("data/big.bin")}) == old);

    // 7.4 MB more: still short of room; the description and the download
    // already made need nothing more.
    QVERIFY(leaveFree(available() + qint64(7.4 * megabyte)));
    QVERIFY(serviceCheck(harness));
    QVERIFY2(available() >= reserve, qPrintable(QString::number(available())));
    QString log = updateLogs();
    // The logs of both checks are read together, so the count is one from each.
    QCOMPARE(log.count(told), 2);
    QVERIFY2(!log.contains("no space for update.xml"), qPrintable(log));
    QCOMPARE(m_site->httpPaths().count("/files/big.bin"), 1);
    QCOMPARE(backupSets(), QStringList());

    // With room for everything the update is applied whole.
    QVERIFY(QFile::remove(fx.path("filler.bin")));
    QVERIFY(serviceCheck(harness));
    // The result text names each file that was replaced; after a refused update it held none.
    QCOMPARE(harness.updateComplete.first().count("</file>"), 1);
    QVERIFY(UpdaterFixture::run("cat", {fx.path("data/big.bin")}) == big);
    QCOMPARE(backupSets().size(), 1);
    const QDir backups(ApplicationPaths::getInstance()->backupsPath());
    QVERIFY(UpdaterFixture::run("cat", {backups.filePath(backupSets().first() + "/big.bin")}) == old);
    // Still the one download of the first check: its copy outlasted both refusals and was used for
    // the update.
    QCOMPARE(m_site->httpPaths().count("/files/big.bin"), 1);
}

// Thirty files of 10 kB replaced by files of 400 kB on a disk with room for
// the downloads, not for the copies as well: check after check the disk
// stays as the first left it, with no backup set.
void TestDownloadCycle::refusedUpdateKeepsTheDiskFlat()
{
    UpdaterFixture& fx = m_site->fixture;
    SmallDisk disk(fx.root(), 48);
    if (!disk.isMounted())
        QSKIP("mounting a tmpfs needs root");
    QVERIFY(onSmallDisk());
    const qint64 megabyte = 1024 * 1024;
    QList<QPair<QString, QByteArray>> files;
    // Names run from f00.bin to f29.bin. The second argument of bytes differs for each content,
    // since files with equal content would be treated as duplicates and not be fetched one by one.
    for (int i = 0; i < 30; ++i) {
        const QString name = QString("f%1.bin").arg(i, 2, 10, QChar('0'));
        fx.write("data/" + name, UpdaterFixture::bytes(10000, i));
        files << qMakePair(name, UpdaterFixture::bytes(400000, 100 + i));
    }
    serveFiles(files);
    // The reserve, the downloads (11.4 MB) and 6 MB.
    QVERIFY(leaveFree(2 * megabyte + 30 * 400000 + 6 * megabyte));
    EngineHarness harness;
    harness.chainAsTheService();
    QVERIFY(serviceCheck(harness));
    // The level after the first check is the mark for the later ones. That check made the
    // downloads, so any further loss would be something left behind by a refused update.
    const qint64 first = available();
    QVERIFY(first >= 2 * megabyte);
    // One line for the whole update although thirty files wait: the update is refused as one, not
    // file by file.
    QCOMPARE(updateLogs().count(" - Files not replaced: no space for f"), 1);
    for (int check = 2; check <= 3; ++check) {
        QVERIFY(serviceCheck(harness));
        // Compared in both directions, so that downloads thrown away, which would free space, are
        // noticed as well.
        QVERIFY2(qAbs(available() - first) <= kFewPages, qPrintable(QString("check %1: %2 bytes less than after the first")
                                                                       .arg(check).arg(first - available())));
        QCOMPARE(backupSets(), QStringList());
    }
    QCOMPARE(updateLogs().count(" - Files not replaced: no space for f"), 3);
    // Over three checks each file was requested once.
    QCOMPARE(m_site->httpPaths().filter(QRegularExpression("^/files/")).size(), 30);
    for (const auto& f : files)
        QCOMPARE(QFileInfo(fx.path("data/" + f.first)).size(), qint64(10000));

    // With room for everything all thirty are put in place, once.
    QVERIFY(QFile::remove(fx.path("filler.bin")));
    QVERIFY(serviceCheck(harness));
    QCOMPARE(harness.updateComplete.first().count("</file>"), 30);
    for (const auto& f : files)
        QVERIFY2(UpdaterFixture::run("cat", {fx.path("data/" + f.first)}) == f.second, qPrintable(f.first));
    QCOMPARE(backupSets().size(), 1);
    const QDir backups(ApplicationPaths::getInstance()->backupsPath());
    QCOMPARE(QDir(backups.filePath(backupSets().first())).entryList({"*.bin"}).size(), 30);
}

// The disk filled by someone else between the backup and the copy: the copy
// fails with the system's reason, every file stays old, and the backups of
// the files not replaced go, so the disk has its room again.
void TestDownloadCycle::copyOnADiskFilledMeanwhileGivesTheRoomBack()
{
    UpdaterFixture& fx = m_site->fixture;
    SmallDisk disk(fx.root(), 24);
    if (!disk.isMounted())
        QSKIP("mounting a tmpfs needs root");
    QVERIFY(onSmallDisk());
    fx.write("data/a.bin", "old a");
    fx.write("data/b.bin", "old b");
    const QList<QPair<QString, QByteArray>> files{{"a.bin", UpdaterFixture::bytes(400000, 1)},
                                                  {"b.bin", UpdaterFixture::bytes(400000, 2)},
                                                  {"c.bin", UpdaterFixture::bytes(400000, 3)}};
    serveFiles(files);
    EngineHarness harness;
    harness.chainAsTheService();
    qint64 before = -1;
    QStringList backedUp;
    // A direct connection runs the lambda inside the engine's emit, so the engine stands still
    // until it returns. Queued, it would run too late to measure before the backup or to fill the
    // disk before the copy.
    connect(harness.engine, &UpdateManager::myCurrentWork, harness.engine, [&](const QString& text) {
        // At this point the downloads are already on the disk and no backup has been made, so this
        // is the level the disk must come back to.
        if (text == "Start update process")
            before = available();
        // Room for the log and the events, not for a copy.
        if (text == "All operation with program before update complite" && backedUp.isEmpty()) {
            backedUp = backupSets();
            // Leaves 131072 bytes, less than the 400000 of one file. As backedUp is no longer
            // empty after this, the second check does not fill the disk again.
            disk.fill(128 * 1024);
        }
    }, Qt::DirectConnection);
    QVERIFY(serviceCheck(harness));
    // The filling has to go before the free space is compared with the earlier value.
    disk.free();
    QCOMPARE(backedUp.size(), 1);
    QCOMPARE(harness.updateComplete, QStringList(""));
    QCOMPARE(UpdaterFixture::run("cat", {fx.path("data/a.bin")}), QByteArray("old a"));
    QCOMPARE(UpdaterFixture::run("cat", {fx.path("data/b.bin")}), QByteArray("old b"));
    // c.bin had no old version, so undoing the update means that it does not exist.
    QVERIFY(!QFile::exists(fx.path("data/c.bin")));
    const QString log = updateLogs();
    // The first file to be copied is named, with the system's own text for a full disk.
    QVERIFY2(log.contains(QString(" - Files not replaced: %1: No space left on device\n").arg(fx.path("data/a.bin"))),
             qPrintable(log));
    QVERIFY2(!log.contains("Unknown error"), qPrintable(log));
    QCOMPARE(m_site->eventsOf(2503).size(), 1);
    QCOMPARE(backupSets(), QStringList());
    // Hidden files are listed too, so that a half-written copy under a temporary name would not go
    // unnoticed.
    QVERIFY(QDir(fx.path("data")).entryList(QDir::Files | QDir::Hidden) == QStringList({"a.bin", "b.bin"}));
    QVERIFY2(qAbs(available() - before) <= kFewPages, qPrintable(QString::number(before - available())));

    // Once the disk has room the next check puts the files in place.
    QVERIFY(serviceCheck(harness));
    for (const auto& f : files)
        QVERIFY2(UpdaterFixture::run("cat", {fx.path("data/" + f.first)}) == f.second, qPrintable(f.first));
}

// The main function comes without a GUI, so the tests need no display. The moc output is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDownloadCycle)
#include "tst_downloadcycle.moc"
