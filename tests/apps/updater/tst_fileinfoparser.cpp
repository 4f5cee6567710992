/*
 * Feeds small XML description documents to FileInfoParser and checks the tables, the queue and the
 * log lines it leaves behind. Each test builds a fixture of its own with settings and files, has
 * the helpers write a document there, calls parseInfoFile and reads the result through the
 * getters. Signals are recorded by spies, so the wording and order of the messages are tested
 * along with the data. Several tests parse two or more documents with one parser, because
 * numbering, claimed targets and group translation carry over from one document to the next. Cases
 * that differ only in their input come from data tables.
 */
#include "updaterfixture.h"

#include <fileinfoparser.h>

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QtTest>

#include <memory>

namespace {
// Body goes in unescaped, so a caller must pass well-formed XML. Both values are filled in by one
// arg call, which does not scan inserted text again; a place marker inside the body would stay as
// it is.
QString document(const UpdaterFixture& fx, const QString& name, const QString& body, const QString& root = "update")
{
    return fx.write("description/" + name + ".xml",
                    QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1>%2</%1>\n").arg(root, body).toUtf8());
}

// Takes the first argument of each recorded emission, in the order they were sent, so a whole log
// can be compared or searched as one list.
QStringList texts(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& args : spy)
        list << args.at(0).toString();
    return list;
}

QString fileXml(const QString& name, const QString& saveAs, const QString& checksum, const QString& extra = QString())
{
    return QString("<file name=\"%1\" size=\"10\"><ftp_path>http://u/%1</ftp_path><checksum>%3</checksum>"
                   "<save_as>%2</save_as>%4</file>")
        .arg(name, saveAs, checksum, extra);
}

const QString kSumA = "0cc175b9c0f1b6a831c399e269772661";   // md5 of "a"
const QString kSumB = "92eb5ffee6ae2fec3ad71c777531578f";   // md5 of "b"
}

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once for each row.
class TestFileInfoParser : public QObject
{
    Q_OBJECT
private slots:
    void documentTexts();
    void unreadableDocumentsSayNothing_data();
    void unreadableDocumentsSayNothing();
    void descriptions();
    void mirrors();
    void prefixesAndMacros_data();
    void prefixesAndMacros();
    void programs();
    void groupsAndReferences();
    void fileFields();
    void numbers_data();
    void numbers();
    void firstTargetWinsAndInstalledCopiesBlock();
    void logoFilter_data();
    void logoFilter();
    void duplicatesAndPromotion();
    void invalidChecksumsNeverQueueForDownload_data();
    void invalidChecksumsNeverQueueForDownload();
    void targetsOutsideTheInstallationAreRefused_data();
    void targetsOutsideTheInstallationAreRefused();
    void md5OfFile();
    void resetKeepsMacrosAndSeedsTheMirror();
};

void TestFileInfoParser::documentTexts()
{
    UpdaterFixture fx;
    FileInfoParser parser;
    // A spy records only what is emitted after its creation, so it has to exist before the parse.
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    QSignalSpy status(&parser, &FileInfoParser::setHWStatus);
    // The root element is given an arbitrary name to show that parsing does not depend on it.
    const QString path = document(fx, "general", "<files/>", "AnyRoot");
    parser.parseInfoFile(path, nullptr);
    // The list is compared whole: an empty files section adds no line between the queue heading
    // and the end message. The first line carries the full path, while the status text below has
    // only the file name.
    QCOMPARE(texts(work), QStringList({"Parsing info file \"" + path + "\"", "Files in queue from current file:",
                                       "End parsing."}));
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.at(0), QList<QVariant>({"UPDATE_STEP_1", true, "Parsing description file - general.xml."}));
}

// Empty content marks the row whose file is never written; the other row has a files element that
// is not closed before its parent ends.
void TestFileInfoParser::unreadableDocumentsSayNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not well-formed") << QByteArray("<update><files></update>");
}

void TestFileInfoParser::unreadableDocumentsSayNothing()
{
    QFETCH(QByteArray, content);
    UpdaterFixture fx;
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    QSignalSpy status(&parser, &FileInfoParser::setHWStatus);
    // An empty column selects a path where nothing was written, so the open fails; otherwise the
    // broken text is written and the XML reader is what fails. Neither may leave a start message
    // behind, which is why both spies must stay empty.
    const QString path = content.isEmpty() ? fx.path("none.xml") : fx.write("bad.xml", content);
    parser.parseInfoFile(path, nullptr);
    QCOMPARE(work.size(), 0);
    QCOMPARE(status.size(), 0);
}

void TestFileInfoParser::descriptions()
{
    UpdaterFixture fx;
    FileInfoParser parser;
    QList<DescriptionEntry*> list;
    // The test owns this entry through the unique_ptr, while the list holds only a plain pointer
    // to it. The entries the parser appends are freed at the end of the test.
    auto builtIn = std::make_unique<DescriptionEntry>();
    builtIn->address = "ftp://upd/general.xml";
    list << builtIn.get();
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    // Three of the seven entries are added. Tag case matters for description but not for the
    // enclosing DESCRIPTIONS, and nesting in a block does no harm. The linux entry is dropped for
    // its platform. The last two file addresses are repeats once case is ignored, one of the
    // built-in entry and one of dealer/d.xml, whose backslashes became slashes.
    parser.parseInfoFile(document(fx, "d",
                                  "<DESCRIPTIONS>"
                                  "<description>ftp://upd\\dealer\\d.xml</description>"
                                  "<Description>ftp://upd/capital.xml</Description>"
                                  "<block><description name=\"deep\" platform=\"WINDOWS\">ftp://upd/deep.xml</description></block>"
                                  "<description platform=\"linux\">ftp://upd/linux.xml</description>"
                                  "<description>FTP://UPD/General.XML</description>"
                                  "<description>ftp://upd/DEALER/D.xml</description>"
                                  "<description name=\"\">ftp://upd/folder/</description>"
                                  "</DESCRIPTIONS>"),
                         &list);
    QCOMPARE(list.size(), 4);
    const DescriptionEntry* d = list.at(1);
    QCOMPARE(d->address, QString("ftp://upd/dealer/d.xml"));
    // Without a name attribute the name is the part of the address after the last slash, and a
    // missing platform reads as "all".
    QCOMPARE(d->name, QString("d.xml"));
    QCOMPARE(d->platform, QString("all"));
    QVERIFY(d->reportFailure);
    QVERIFY(d->zipFirst);
    QCOMPARE(d->attempts, 0);
    QCOMPARE(d->state, dsWaiting);
    QVERIFY(d->error.isEmpty());
    QCOMPARE(list.at(2)->name, QString("deep"));
    QCOMPARE(list.at(2)->platform, QString("WINDOWS"));
    QCOMPARE(list.at(3)->address, QString("ftp://upd/folder/"));
    // The address ends in a slash, so nothing is left after it to serve as a name and the entry
    // keeps an empty one.
    QCOMPARE(list.at(3)->name, QString(""));
    const QStringList log = texts(work);
    QVERIFY(log.contains("Add decription file: ftp://upd/dealer/d.xml (all)"));
    QVERIFY(log.contains("Add decription file: ftp://upd/deep.xml (WINDOWS)"));
    // Starts at 1 because entry 0 belongs to the unique_ptr; deleting it here would free it twice.
    for (int i = 1; i < list.size(); ++i)
        delete list.at(i);
}

// The pair from the settings comes first and counts when repeats are looked for. Of the six mirror
// elements two are added: the one with several addresses and the one nested in a group. A capital
// Mirror tag, a mirror without http and two pairs that differ from known ones only in case are
// left out.
void TestFileInfoParser::mirrors()
{
    UpdaterFixture fx;
    fx.setSetting(Settings::keyName<Setting::uri>(Setting::uri::updateServer), "ftp://upd/");
    fx.setSetting(Settings::keyName<Setting::uri>(Setting::uri::updateMirror), "http://mirror/");
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    parser.parseInfoFile(document(fx, "m",
                                  "<pathes_mirror>"
                                  "<mirror><FTP>ftp://a/</FTP><Http>http://old/</Http><http>http://a/</http></mirror>"
                                  "<group><mirror><ftp>ftp://b/</ftp><http>http://b/</http></mirror></group>"
                                  "<Mirror><ftp>ftp://c/</ftp><http>http://c/</http></Mirror>"
                                  "<mirror><ftp>ftp://d/</ftp></mirror>"
                                  "<mirror><ftp>FTP://A/</ftp><http>HTTP://A/</http></mirror>"
                                  "<mirror><ftp>FTP://UPD/</ftp><http>http://MIRROR/</http></mirror>"
                                  "</pathes_mirror>"),
                         nullptr);
    const MirrorList& m = *parser.getMirrors();
    QCOMPARE(m.size(), 3);
    QCOMPARE(m.at(0).first, QString("ftp://upd/"));
    QCOMPARE(m.at(0).second, QString("http://mirror/"));
    QCOMPARE(m.at(1).first, QString("ftp://a/"));
    // The element names two web addresses, Http and then http; the pair must end up with the
    // second.
    QCOMPARE(m.at(1).second, QString("http://a/"));
    QCOMPARE(m.at(2).first, QString("ftp://b/"));
    QVERIFY(texts(work).contains("Add url mirror: ftp://a/ = http://a/"));
}

// The fixture, and with it the root folder, is created only when a row runs, so the table uses a
// placeholder that the test replaces.
void TestFileInfoParser::prefixesAndMacros_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expanded");   // "ROOT" stands for the application root
    QTest::newRow("no macro") << "C:\\x\\y.exe" << "C:\\x\\y.exe";
    // Macro names match in either case. Only the separator right after the macro is turned into a
    // slash; the later backslash in sub\a.dll stays.
    QTest::newRow("built-in in small letters, backslash") << "%dirgui%\\sub\\a.dll" << "/opt/gui/sub\\a.dll";
    QTest::newRow("built-in in capitals") << "%DIRGUI%/a.dll" << "/opt/gui/a.dll";
    // A program folder without a setting falls back to the application root instead of leaving the
    // macro in the path.
    QTest::newRow("unset built-in is the root") << "%DirGate%\\g.exe" << "ROOT/g.exe";
    QTest::newRow("document prefix from its setting") << "%Extra%/e.txt" << "/srv/extra/e.txt";
    QTest::newRow("document prefix without setting") << "%Nowhere%/n.txt" << "ROOT/n.txt";
    QTest::newRow("document prefix naming a built-in keeps its folder") << "%DirGUI%/b.dll" << "/opt/gui/b.dll";
    // A macro is expanded only at the front of a path, so this text comes back unchanged.
    QTest::newRow("macro not at the front") << "x/%DirGUI%/a" << "x/%DirGUI%/a";
}

void TestFileInfoParser::prefixesAndMacros()
{
    QFETCH(QString, path);
    QFETCH(QString, expanded);
    UpdaterFixture fx;
    fx.setSetting(Settings::keyName<Setting::programms>(Setting::programms::dirGui), "/opt/gui/");
    // The value for a document prefix is looked up under programms/ by its name without the
    // percent signs. The trailing backslash is there to show that expansion joins with a single
    // slash whichever separator the setting ends in.
    fx.setSetting("programms/Extra", "/srv/extra\\");
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    // The prefix with the empty name must have no effect: an empty name is found at the front of
    // every path, which the row without a macro would show. PREFIX in capitals is read like
    // prefix.
    parser.parseInfoFile(document(fx, "p",
                                  "<prefixs><prefix name=\"%Extra%\"/><PREFIX name=\"%Nowhere%\"/><prefix name=\"\"/>"
                                  "<prefix name=\"%DirGUI%\"/></prefixs>"),
                         nullptr);
    expanded.replace("ROOT", fx.root());
    QCOMPARE(parser.expandMacros(path), expanded);
    const QStringList log = texts(work);
    // The log shows the folder as the setting has it, with its trailing separator, although
    // expanded paths hold just one slash at the join.
    QVERIFY(log.contains("Add prefix: %Extra% = /srv/extra\\"));
    QVERIFY(log.contains("Add prefix: %Nowhere% = " + fx.root()));
    QVERIFY(log.contains("Add prefix: %DirGUI% = /opt/gui/"));
}

// Programs are numbered across documents, whatever ids the documents use. Path and parameter
// together identify one, so the second document's id 1 finds number 2 again and adds nothing,
// while its id 2 becomes number 5.
void TestFileInfoParser::programs()
{
    UpdaterFixture fx;
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    // Some lines go to the debug output and not through the signal, so they are captured
    // separately, again from before the parse.
    DebugCapture debug;
    parser.parseInfoFile(document(fx, "a",
                                  "<programs>"
                                  "<program id=\"7\">Tarvik Gate Daemon</program>"
                                  "<program id=\"8\" isService=\"0\" priority=\"5\" param=\"-a\" before_update=\"STOP\" "
                                  "after_update=\"run\">%DirGUI%\\gui.exe</program>"
                                  "<Program id=\"9\" isService=\"2\" before_update=\"start\">%DirGUI%\\gui.exe</Program>"
                                  "<program id=\"10\" isService=\"yes\" priority=\"x1\">w.exe</program>"
                                  "</programs>"),
                         nullptr);
    parser.parseInfoFile(document(fx, "b",
                                  "<programs><program id=\"1\" isService=\"0\" param=\"-a\">%DirGUI%\\gui.exe</program>"
                                  "<program id=\"2\">other</program></programs>"
                                  "<files>" + fileXml("f", "f.txt", kSumA, "<programs><pr id=\"1\"/><PR id=\"2\"/><pr id=\"3\"/></programs>")
                                      + "</files>"),
                         nullptr);
    const ProgramTable& programs = *parser.getPrograms();
    QCOMPARE(programs.size(), 5);
    const ProgramFiles& service = programs[1];
    QCOMPARE(service.id, 1);
    // Without a priority attribute the program's own number is used: 1 here, and 5 for the program
    // "other", although that one is second in its document.
    QCOMPARE(service.priority, 1);
    // A missing isService means a service. The values 0, 2 and yes, used by the other three
    // entries, all give an ordinary program.
    QVERIFY(service.isService);
    QCOMPARE(service.name, QString("Tarvik Gate Daemon"));
    QCOMPARE(int(service.beforeUpdate), int(ProgramFiles::NoAction));
    const ProgramFiles& gui = programs[2];
    QVERIFY(!gui.isService);
    QCOMPARE(gui.priority, 5);
    // The macro is expanded before the name is stored, so two documents that spell the same
    // program through a macro are compared by their real path.
    QCOMPARE(gui.name, fx.root() + "/gui.exe");
    QCOMPARE(gui.param, QString("-a"));
    QCOMPARE(int(gui.beforeUpdate), int(ProgramFiles::Stop));
    QCOMPARE(int(gui.afterUpdate), int(ProgramFiles::Start));
    QVERIFY(!programs[3].isService);       // same path, other parameter: a program of its own
    // The entry has before_update="start", which is not taken as an action for that step. The
    // words that do count are read without regard to case, as STOP shows above.
    QCOMPARE(int(programs[3].beforeUpdate), int(ProgramFiles::NoAction));
    QVERIFY(!programs[4].isService);
    // A priority that is present but not a number gives 0, not the default taken from the
    // program's number.
    QCOMPARE(programs[4].priority, 0);
    QCOMPARE(programs[5].name, QString("other"));
    QCOMPARE(programs[5].priority, 5);

    // The second document's program 1 is the first one's number 2.
    QCOMPARE(parser.getFiles()->value(1).programms, QList<int>({2, 5, 0}));
    QVERIFY(debug.lines().contains("Program \"" + fx.root() + "/gui.exe\" exist in programm queue"));
    QVERIFY(debug.lines().contains("Translate program id:"));
    QVERIFY(debug.lines().contains("1 / 2"));
    QVERIFY(debug.lines().contains("Programms in queue:"));
    QVERIFY(texts(work).contains("Add program \"Tarvik Gate Daemon\" (7/1)"));
    QVERIFY(texts(work).contains("Add program \"other\" (2/5)"));
}

// Document ids are translated to table numbers through the groups section read last, and that
// translation survives into the next document. A new section replaces it instead of adding to it.
// The queue numbers f0 to f4 as 1 to 5.
void TestFileInfoParser::groupsAndReferences()
{
    UpdaterFixture fx;
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    DebugCapture debug;
    // A file before any groups section resolves to none.
    parser.parseInfoFile(document(fx, "a",
                                  "<files>" + fileXml("f0", "f0", kSumA, "").replace("<file ", "<file group_id=\"1\" ")
                                      + "</files>"
                                  "<groups><group id=\"1\" name=\"top\"/><group id=\"2\" parent=\"3\" name=\"child\"/>"
                                  "<group id=\"3\" parent=\"1\" name=\"middle\"/><group id=\"4\" parent=\"99\"/>"
                                  "<group id=\"1\" name=\"again\"/></groups>"
                                  "<files>" + QString(fileXml("f1", "f1", kSumA)).replace("<file ", "<file group_id=\"2\" ")
                                      + "</files>"),
                         nullptr);
    parser.parseInfoFile(document(fx, "b",
                                  "<files>" + QString(fileXml("f2", "f2", kSumA)).replace("<file ", "<file group_id=\"3\" ")
                                      + "</files>"
                                  "<groups><group id=\"1\" name=\"second\"/></groups>"
                                  "<GROUPS><group id=\"5\" name=\"third\"/><group id=\"6\" parent=\"5\" name=\"below\"/></GROUPS>"
                                  "<files>" + QString(fileXml("f3", "f3", kSumA)).replace("<file ", "<file group_id=\"1\" ")
                                      + QString(fileXml("f4", "f4", kSumA)).replace("<file ", "<file group_id=\"6\" ")
                                      + "</files>"),
                         nullptr);
    const GroupTable& groups = *parser.getGroups();
    // Five groups come from the first document and three from the second. The repeated id 1,
    // "again", gets a number of its own, 5, so "second", "third" and "below" become 6, 7 and 8.
    QCOMPARE(groups.size(), 8);
    QCOMPARE(groups[1].name, QString("top"));
    // Parents are settled after the section has been read to its end. Child is number 2 and names
    // id 3, which follows it, so its log line still has no parent while the table does.
    QCOMPARE(groups[2].parent, 3);           // its parent came after it
    QCOMPARE(groups[3].parent, 1);
    QCOMPARE(groups[4].parent, 0);           // no such group
    // A group without a name attribute is stored under the default name "group".
    QCOMPARE(groups[4].name, QString("group"));
    QCOMPARE(groups[8].parent, 7);
    const FileQueue& files = *parser.getFiles();
    // f0 names group 1 before any section has been read, so it gets 0, meaning no group, and is
    // not corrected once the groups arrive.
    QCOMPARE(files[1].groupId, 0);
    QCOMPARE(files[2].groupId, 2);
    QCOMPARE(files[3].groupId, 3);           // through the first document's groups
    // By then the section holding id 1 has been replaced by one with only ids 5 and 6. Falling
    // back to the older translation would put the file in a wrong group.
    QCOMPARE(files[4].groupId, 0);           // the second section does not know 1
    QCOMPARE(files[5].groupId, 8);
    const QStringList log = texts(work);
    QVERIFY(log.contains("Add group child"));                       // parent not yet read
    QVERIFY(log.contains("Add group middle(parent - \"top\")"));
    QVERIFY(log.contains("Add group below(parent - \"third\")"));
    QVERIFY(debug.lines().contains("Groups in queue:"));
    QVERIFY(debug.lines().contains("2 \"child\" 3"));
    QVERIFY(debug.lines().contains("Translate groups id:"));
}

// One file with every field filled, under tags in mixed case, with an unknown element inside it
// and another beside it that must not disturb the rest.
void TestFileInfoParser::fileFields()
{
    UpdaterFixture fx;
    fx.setSetting(Settings::keyName<Setting::programms>(Setting::programms::dirGui), fx.path("gui"));
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    parser.parseInfoFile(document(fx, "f",
                                  "<Files><FILE name=\"a.exe\" size=\"300\" group_id=\"0\">"
                                  "<fpt_path>ftp://first</fpt_path><ftp_path>ftp://u/a.exe</ftp_path>"
                                  "<checksum>" + kSumB + "</checksum><save_as>%dirgui%\\bin\\a.exe</save_as>"
                                  "<parts><part checksum=\"" + kSumA + "\" size=\"100\">http://u\\p\\a.zip.001</part>"
                                  "<PART size=\"x\">http://u/p/a.zip.002</PART></parts><parts><part>http://u/p/</part></parts>"
                                  "<unknown/></FILE><note/></Files>"),
                         nullptr);
    const FileQueue& files = *parser.getFiles();
    QCOMPARE(files.size(), 1);
    const QueueFile& f = files[1];
    QCOMPARE(f.id, 1);
    QCOMPARE(f.name, QString("a.exe"));
    // The address has to come from ftp_path, although an fpt_path with another address stands
    // before it.
    QCOMPARE(f.url, QString("ftp://u/a.exe"));
    QCOMPARE(f.saveAs, fx.path("gui") + "/bin\\a.exe");
    // The tag is the first five hexadecimal digits of the MD5 of the expanded target path, not of
    // the path as the document spells it. Changing macro expansion therefore changes the tag as
    // well.
    const QByteArray tag = QCryptographicHash::hash(f.saveAs.toLatin1(), QCryptographicHash::Md5).toHex().left(5);
    QCOMPARE(f.pathTag, QString::fromLatin1(tag));
    QCOMPARE(f.checkSum, kSumB);
    QCOMPARE(f.size, 300);
    QCOMPARE(f.state, fsNone);
    QCOMPARE(f.duplicateOf, 0);
    QVERIFY(f.uploadName.isEmpty());
    // Numbering runs on through both parts sections: two parts in the first and one in the second
    // give 1, 2 and 3.
    QCOMPARE(f.parts.keys(), QList<int>({1, 2, 3}));
    // The part name follows the last separator of either kind, while the address itself keeps its
    // backslashes. For part 3 the address ends in a slash, so its name is empty.
    QCOMPARE(f.parts[1].name, QString("a.zip.001"));
    QCOMPARE(f.parts[1].url, QString("http://u\\p\\a.zip.001"));
    QCOMPARE(f.parts[1].checkSum, kSumA);
    QCOMPARE(f.parts[1].size, 100);
    QCOMPARE(f.parts[1].fileId, 1);
    QCOMPARE(f.parts[2].size, 0);
    QCOMPARE(f.parts[3].name, QString(""));
    const QStringList log = texts(work);
    const int at = log.indexOf("Files in queue from current file:");
    QVERIFY(at > 0);
    // The line right after the heading must be the file's own toString text, indented by three
    // blanks, so log and type cannot drift apart.
    QCOMPARE(log.at(at + 1), f.toString("   ", false));
}

// Sizes are read as signed 32-bit decimal numbers. 2147483647 is the last value accepted and one
// more gives 0, as does text that is not a number from end to end. A negative number passes
// through unchanged.
void TestFileInfoParser::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("size");
    QTest::newRow("plain") << "12" << qint64(12);
    QTest::newRow("largest") << "2147483647" << qint64(2147483647);
    QTest::newRow("beyond 32 bits") << "2147483648" << qint64(0);
    QTest::newRow("letters after digits") << "12abc" << qint64(0);
    QTest::newRow("hexadecimal") << "0x10" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("negative") << "-5" << qint64(-5);
}

void TestFileInfoParser::numbers()
{
    QFETCH(QString, text);
    QFETCH(qint64, size);
    UpdaterFixture fx;
    FileInfoParser parser;
    parser.parseInfoFile(document(fx, "n", "<files>" + fileXml("a", "a", kSumA).replace("size=\"10\"", "size=\"" + text + "\"")
                                               + "</files>"),
                         nullptr);
    QCOMPARE(parser.getFiles()->value(1).size, size);
}

// A target belongs to the first file that names it, compared without case, also across documents.
// A target whose installed copy already matches is claimed too, though its file never enters the
// queue.
void TestFileInfoParser::firstTargetWinsAndInstalledCopiesBlock()
{
    UpdaterFixture fx;
    // The content "a" has the checksum kSumA, so this copy counts as up to date even though the
    // document gives the sum in capitals. The stale copy has another sum, so its file is queued.
    fx.write("present.dll", "a");
    fx.write("stale.dll", "old");
    FileInfoParser parser;
    const QString upper = kSumA.toUpper();
    parser.parseInfoFile(document(fx, "dealer", "<files>" + fileXml("d", "lib/Dealer.dll", kSumA)
                                                    + fileXml("p", "present.dll", upper)
                                                    + fileXml("s", "stale.dll", kSumA) + "</files>"),
                         nullptr);
    parser.parseInfoFile(document(fx, "general", "<files>" + fileXml("g", "LIB/dealer.DLL", kSumB)
                                                     + fileXml("p2", "PRESENT.dll", kSumB)
                                                     + fileXml("n", "new.dll", kSumB) + "</files>"),
                         nullptr);
    const FileQueue& files = *parser.getFiles();
    // Six files are read and three stay: g loses its target to d, p is installed already, and p2
    // is blocked by p although its checksum differs.
    QCOMPARE(files.size(), 3);
    QCOMPARE(files[1].name, QString("d"));
    QCOMPARE(files[2].name, QString("s"));     // took number 2 after the present copy left it
    QCOMPARE(files[3].name, QString("n"));
    // g and p2 carry the same checksum as n, but they never joined the queue, so n has nothing to
    // duplicate.
    QCOMPARE(files[3].duplicateOf, 0);
}

void TestFileInfoParser::logoFilter_data()
{
    QTest::addColumn<QStringList>("known");
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<bool>("queued");
    QTest::newRow("known logo") << QStringList({"17"}) << "logos/17.png" << true;
    QTest::newRow("small known logo") << QStringList({"17"}) << "Logos\\17_sm.png" << true;
    QTest::newRow("unknown logo") << QStringList({"17"}) << "logos/18.png" << false;
    QTest::newRow("_sm not at the end") << QStringList({"17"}) << "logos/17_smx.png" << false;
    QTest::newRow("_SM in capitals is no mark") << QStringList({"17"}) << "logos/17_SM.png" << false;
    QTest::newRow("group logo") << QStringList({"17", "group_4"}) << "logos/group_4.png" << true;
    // An empty list switches the filter off; it does not mean that no logo is known.
    QTest::newRow("empty list takes every logo") << QStringList() << "logos/18.png" << true;
    QTest::newRow("other folder") << QStringList({"17"}) << "pics/18.png" << true;
}

void TestFileInfoParser::logoFilter()
{
    QFETCH(QStringList, known);
    QFETCH(QString, saveAs);
    QFETCH(bool, queued);
    UpdaterFixture fx;
    FileInfoParser parser;
    parser.setKnownIds(known);
    parser.parseInfoFile(document(fx, "l", "<files>" + fileXml("x", saveAs, kSumA) + "</files>"), nullptr);
    QCOMPARE(parser.getFiles()->size(), queued ? 1 : 0);
}

// Files with equal checksums point to the first of them, so 3, 4 and 5 refer to 1, the last from
// another document. The test then passes the result of file 1 on to them and afterwards makes one
// of them take its place.
void TestFileInfoParser::duplicatesAndPromotion()
{
    UpdaterFixture fx;
    FileInfoParser parser;
    parser.parseInfoFile(document(fx, "d", "<files>" + fileXml("1", "1", kSumA) + fileXml("2", "2", kSumB)
                                               + fileXml("3", "3", kSumA) + fileXml("4", "4", kSumA) + "</files>"),
                         nullptr);
    parser.parseInfoFile(document(fx, "e", "<files>" + fileXml("5", "5", kSumA) + "</files>"), nullptr);
    FileQueue& files = *parser.getFiles();
    QCOMPARE(files[1].duplicateOf, 0);
    QCOMPARE(files[2].duplicateOf, 0);
    QCOMPARE(files[3].duplicateOf, 1);
    QCOMPARE(files[4].duplicateOf, 1);
    QCOMPARE(files[5].duplicateOf, 1);

    files[1].countError = 3;
    files[1].uploadName = "/u/1.abc";
    ZipPart part;
    part.id = 1;
    files[3].parts.insert(1, part);
    files[1].state = fsPartLoaded;
    // Error count, upload name and state go to the files whose duplicateOf is 1, and the state
    // also goes to their parts. File 2 has another checksum and must keep its empty upload name.
    FileInfoParser::handToDuplicates(&files, 1);
    QCOMPARE(files[3].countError, 3);
    QCOMPARE(files[3].uploadName, QString("/u/1.abc"));
    QCOMPARE(files[3].state, fsPartLoaded);
    QCOMPARE(files[3].parts[1].state, fsPartLoaded);
    QCOMPARE(files[2].uploadName, QString());

    files[1].state = fsNone;
    // The lowest-numbered duplicate is chosen and its number returned. It starts over with no
    // errors and state fsNone, and the remaining duplicates are redirected from 1 to 3.
    QCOMPARE(FileInfoParser::promoteDuplicate(&files, 1), 3);
    QCOMPARE(files[3].duplicateOf, 0);
    QCOMPARE(files[3].countError, 0);
    QCOMPARE(files[3].state, fsNone);
    QCOMPARE(files[3].parts[1].state, fsPartLoaded);   // the file only
    QCOMPARE(files[4].duplicateOf, 3);
    QCOMPARE(files[5].duplicateOf, 3);
    // File 2 has no duplicates, so there is nothing to promote and the result is 0, which is never
    // a file number because numbering starts at 1.
    QCOMPARE(FileInfoParser::promoteDuplicate(&files, 2), 0);

    // A file read after the promotion duplicates the promoted one.
    parser.parseInfoFile(document(fx, "f", "<files>" + fileXml("6", "6", kSumA) + "</files>"), nullptr);
    QCOMPARE(files[6].duplicateOf, 1);   // file 1 is again no duplicate and first in order
}

// A checksum counts only as exactly 32 hexadecimal digits in small letters. Each row breaks one
// part of that rule: nothing at all, capitals, 31 digits, a g in front, or a leading blank.
void TestFileInfoParser::invalidChecksumsNeverQueueForDownload_data()
{
    QTest::addColumn<QString>("checksum");
    QTest::newRow("empty") << "";
    QTest::newRow("upper case") << kSumA.toUpper();
    QTest::newRow("short") << kSumA.left(31);
    QTest::newRow("not hexadecimal") << QString(kSumA).replace(0, 1, "g");
    QTest::newRow("blank around") << " " + kSumA;
}

void TestFileInfoParser::invalidChecksumsNeverQueueForDownload()
{
    QFETCH(QString, checksum);
    UpdaterFixture fx;
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    parser.parseInfoFile(document(fx, "c", "<files>" + fileXml("1", "one.txt", checksum)
                                               + fileXml("2", "two.txt", checksum) + fileXml("3", "three.txt", kSumA)
                                               + "</files>"),
                         nullptr);
    const FileQueue& files = *parser.getFiles();
    // Refused files stay in the queue and keep their numbers; only the refusal mark sets them
    // apart.
    QCOMPARE(files.size(), 3);
    QVERIFY(files[1].isRefused());
    QVERIFY(files[2].isRefused());
    // Files 1 and 2 carry the same invalid text, yet neither becomes the other's duplicate. In the
    // upper-case row file 3 also has the same sum in small letters and must still stand alone, or
    // it would wait for a file that is refused.
    QCOMPARE(files[2].duplicateOf, 0);
    QVERIFY(!files[3].isRefused());
    QCOMPARE(files[3].duplicateOf, 0);
    // The message names the target from save_as, not the file's name, which is just 1 here.
    QVERIFY(texts(work).contains("No valid checksum: one.txt"));
    QVERIFY(texts(work).contains("No valid checksum: two.txt"));

    // A matching installed copy still keeps the file out, as before.
    fx.write("four.txt", "a");
    FileInfoParser again;
    // In capitals this sum would be refused for download, but the comparison with the installed
    // copy ignores case, so the file is left out before refusal matters.
    again.parseInfoFile(document(fx, "d", "<files>" + fileXml("4", "four.txt", kSumA.toUpper()) + "</files>"), nullptr);
    QCOMPARE(again.getFiles()->size(), 0);
}

// The words ROOT and SETTINGS are replaced by real paths when a row runs. A target has to lie
// below the installation root once dots and links are resolved, and outside the places kept for
// the updater itself.
void TestFileInfoParser::targetsOutsideTheInstallationAreRefused_data()
{
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<bool>("refused");
    QTest::newRow("below the root") << "bin/a.exe" << false;
    QTest::newRow("absolute below the root") << "ROOT/b.exe" << false;
    QTest::newRow("below a program folder") << "%DirGate%/g.exe" << false;
    QTest::newRow("other logs") << "logs/interface/x.log" << false;
    // Going up is allowed as long as the cleaned path stays inside; this one ends as c.exe in the
    // root.
    QTest::newRow("dot-dot inside") << "bin/../c.exe" << false;
    QTest::newRow("dot-dot out") << "../evil.exe" << true;
    // The macro gives the gui folder one level below the root, so the first step up reaches the
    // root and the second leaves it.
    QTest::newRow("dot-dot out of a macro") << "%DirGUI%\\..\\..\\evil.exe" << true;
    QTest::newRow("absolute elsewhere") << "/etc/evil" << true;
    // Where a colon is an ordinary character this would pass as a relative path, so drive letters
    // have to be recognised on every platform.
    QTest::newRow("drive letter") << "C:/Windows/evil.exe" << true;
    QTest::newRow("drive letter, backslash") << "d:\\evil.exe" << true;
    QTest::newRow("the root itself") << "ROOT" << true;
    QTest::newRow("no target") << "" << true;
    QTest::newRow("database folder") << "database/info.dat" << true;
    QTest::newRow("settings file") << "SETTINGS" << true;
    QTest::newRow("update folder") << "update/x.dll" << true;
    QTest::newRow("backups") << "backups\\x.dll" << true;
    // Only the updater's part of the logs folder is closed; logs/interface above is accepted.
    QTest::newRow("updater logs") << "logs/updater/updater_debug.log" << true;
    QTest::newRow("link leading out") << "out/evil.exe" << true;
    // The engine writes the clean path, so this lands in the root.
    QTest::newRow("link then dot-dot") << "out/../x.exe" << false;
    // The folder sub does not exist behind the link, so looking up the complete path finds
    // nothing. The check has to resolve the nearest part that does exist, which is the link.
    QTest::newRow("below a link leading out") << "bin/../out/sub/x.exe" << true;
}

void TestFileInfoParser::targetsOutsideTheInstallationAreRefused()
{
    QFETCH(QString, saveAs);
    QFETCH(bool, refused);
    UpdaterFixture fx;
    QTemporaryDir elsewhere;
    // The link sits inside the root but leads to a second temporary folder, so its path alone
    // looks acceptable and only resolving it shows where it ends.
    QVERIFY(QFile::link(elsewhere.path(), fx.path("out")));
    QDir().mkpath(fx.path("gate"));
    // Both program folders are placed below the root, as the rows with macros depend on that.
    fx.setSetting(Settings::keyName<Setting::programms>(Setting::programms::dirGate), fx.path("gate"));
    fx.setSetting(Settings::keyName<Setting::programms>(Setting::programms::dirGui), fx.path("gui"));
    saveAs.replace("ROOT", fx.root());
    saveAs.replace("SETTINGS", ApplicationPaths::getInstance()->settingsFile());
    FileInfoParser parser;
    QSignalSpy work(&parser, &FileInfoParser::myCurrentWork);
    const QString body = "<files>" + fileXml("x", saveAs, kSumA) + "</files>";
    parser.parseInfoFile(document(fx, "t", body), nullptr);
    const FileQueue& files = *parser.getFiles();
    // A refused target is still queued and is marked, so the result is read from the entry and not
    // from the queue size.
    QCOMPARE(files.size(), 1);
    QCOMPARE(files[1].isRefused(), refused);
    bool logged = false;
    for (const QString& t : texts(work))
        logged = logged || t.startsWith("Target path refused");
    // The message must appear exactly when the file is refused; only its beginning is compared.
    QCOMPARE(logged, refused);
}

void TestFileInfoParser::md5OfFile()
{
    UpdaterFixture fx;
    const QString big = fx.write("big.bin", UpdaterFixture::bytes(300000, 1));
    QCOMPARE(FileInfoParser::md5OfFile(big), UpdaterFixture::md5sum(big));
    // This is the MD5 of no data. An empty file therefore has a real sum, while a file that cannot
    // be opened gives a null string, and callers can tell the two apart.
    QCOMPARE(FileInfoParser::md5OfFile(fx.write("empty", QByteArray())), QString("d41d8cd98f00b204e9800998ecf8427e"));
    QVERIFY(FileInfoParser::md5OfFile(fx.path("missing")).isNull());
}

// A reset empties files, groups and programs and cuts the mirrors back to the pair from the
// settings, but keeps the prefixes learned from earlier documents.
void TestFileInfoParser::resetKeepsMacrosAndSeedsTheMirror()
{
    UpdaterFixture fx;
    fx.setSetting(Settings::keyName<Setting::uri>(Setting::uri::updateServer), "ftp://upd/");
    fx.setSetting(Settings::keyName<Setting::uri>(Setting::uri::updateMirror), "http://mirror/");
    fx.setSetting(Settings::keyName<Setting::updater>(Setting::updater::parserStartDate),
                  QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    FileInfoParser parser;
    parser.parseInfoFile(document(fx, "r",
                                  "<prefixs><prefix name=\"%X%\"/></prefixs><groups><group id=\"1\"/></groups>"
                                  "<programs><program>p</program></programs><pathes_mirror><mirror><ftp>a</ftp><http>b</http>"
                                  "</mirror></pathes_mirror><files>" + fileXml("a", "a", kSumA) + "</files>"),
                         nullptr);
    QDateTime date;
    // The date is handed back through the argument and must equal the start date stored in the
    // settings, time zone included.
    parser.totalQueue(date);
    QCOMPARE(date, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    parser.reset();
    QVERIFY(parser.getFiles()->isEmpty());
    QVERIFY(parser.getGroups()->isEmpty());
    QVERIFY(parser.getPrograms()->isEmpty());
    QCOMPARE(parser.getMirrors()->size(), 1);
    QCOMPARE(parser.getMirrors()->at(0).second, QString("http://mirror/"));
    // The prefix has no setting of its own, so it expands to the root; were it forgotten by the
    // reset, the text would come back as %X%/y.
    QCOMPARE(parser.expandMacros("%X%/y"), fx.root() + "/y");
    // The same target is admitted again in the next check.
    parser.parseInfoFile(document(fx, "r2", "<files>" + fileXml("a", "a", kSumA) + "</files>"), nullptr);
    // This fails if a reset clears the queue but not the record of claimed targets, since file "a"
    // would then be blocked by its own earlier entry.
    QCOMPARE(parser.getFiles()->size(), 1);
}

// Runs the tests with a core application only, so no display is needed. The class with Q_OBJECT is
// declared in a source file and not in a header, which is why the moc output has to be included
// after it.
QTEST_GUILESS_MAIN(TestFileInfoParser)
#include "tst_fileinfoparser.moc"
