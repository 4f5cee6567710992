// The replacement of an update's files killed at random moments of backup,
// staging, journal and renaming, then the engine started again: every
// target old or every one new, none missing, nothing staged left, and every
// backup copy whole beside its info file or absent. A child
// whose file size is limited stands in for a full disk.
#include "updaterfixture.h"

#include <filereplacer.h>
#include <fileinfoparser.h>
#include <updatemanager.h>

#include <common/applicationpaths.h>
#include <support/childoutput.h>
#include <support/testdatabases.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

const int kFiles = 8;
const int kSize = 3 << 20;

QString target(const QString& root, int i) { return QString("%1/app/f%2.bin").arg(root).arg(i); }
QString source(const QString& root, int i) { return QString("%1/incoming/f%2.new").arg(root).arg(i); }

QByteArray content(int i, bool fresh)
{
    QByteArray block(kSize, char('a' + i));
    block[0] = fresh ? 'N' : 'O';
    return block;
}

QString md5(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// The applying process: backs every target up, then replaces them together.
int applyChild(const QString& root, const QString& backups)
{
    ApplicationPaths::Create(root);
    QList<FileReplacer::Item> items;
    QDir().mkpath(backups);
    for (int i = 0; i < kFiles; ++i) {
        FileReplacer::Item item;
        item.source = source(root, i);
        item.target = target(root, i);
        item.backup = QString("%1/f%2.bin").arg(backups).arg(i);
        if (!UpdateManager::writeBackup(item.target, {item.backup, QString("%1/f%2.info").arg(backups).arg(i)}, true,
                                        nullptr))
            return 2;
        items << item;
    }
    return FileReplacer(FileInfoParser::updateFolder()).replace(items) ? 0 : 3;
}

// The lines of the run log that hold the text; the log is emptied, so that
// the next round reads only its own.
QStringList runLogLines(const QString& log, const QString& text)
{
    QFile f(log);
    QStringList lines;
    if (f.open(QIODevice::ReadWrite)) {
        for (const QString& line : QString::fromLatin1(f.readAll()).split('\n'))
            if (line.contains(text))
                lines << line;
        f.resize(0);
    }
    return lines;
}

} // namespace

class TestApplyKill : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killedAnywhereLeavesOneSet();
    void backupCutBetweenItsFiles_data();
    void backupCutBetweenItsFiles();
    void fullDiskChangesNoTarget();

private:
    void resetTargets();
    // "old", "new" or what is wrong.
    QString targetsState() const;
    QStringList leftovers() const;
    // What is wrong with a round's backups: a copy that is not the old file,
    // one without its info file, or what a kill left unfinished.
    QString cutBackups(const QString& folder) const;
    int runChild(const QString& backups, int killAfterMs, bool limitSize = false);

    QTemporaryDir m_template;
    std::unique_ptr<UpdaterFixture> m_fixture;
};

void TestApplyKill::initTestCase()
{
    QVERIFY(createCurrentDatabases(m_template.path()));
    m_fixture.reset(new UpdaterFixture);
    const QString db = ApplicationPaths::getInstance()->dbPath();
    QDir().mkpath(db);
    for (const QString& name : {"info.dat", "command.dat", "static.dat"})
        QVERIFY(QFile::copy(m_template.filePath(name), db + name));
    for (int i = 0; i < kFiles; ++i)
        m_fixture->write(QString("incoming/f%1.new").arg(i), content(i, true));
}

void TestApplyKill::resetTargets()
{
    for (int i = 0; i < kFiles; ++i)
        m_fixture->write(QString("app/f%1.bin").arg(i), content(i, false));
}

QString TestApplyKill::targetsState() const
{
    QStringList states;
    for (int i = 0; i < kFiles; ++i) {
        QFile f(target(m_fixture->root(), i));
        if (!f.open(QIODevice::ReadOnly))
            return QString("f%1 missing").arg(i);
        const QString sum = md5(f.readAll());
        states << (sum == md5(content(i, true)) ? "new" : sum == md5(content(i, false)) ? "old" : "torn");
    }
    states.removeDuplicates();
    return states.join(',');
}

QStringList TestApplyKill::leftovers() const
{
    QStringList found = QDir(m_fixture->path("app")).entryList({".*"}, QDir::Files | QDir::Hidden);
    found += QDir(FileInfoParser::updateFolder()).entryList({"apply.*"}, QDir::Files | QDir::Hidden);
    return found;
}

QString TestApplyKill::cutBackups(const QString& folder) const
{
    QStringList wrong;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // f<i>.bin, f<i>.info and the hidden .f<i>.mode.
        const QString own = name.startsWith('.') ? name.mid(1) : name;
        const int i = own.mid(1, own.indexOf('.') - 1).toInt();
        QFile f(dir.filePath(name));
        if (name.endsWith(".bin")) {
            if (!f.open(QIODevice::ReadOnly) || md5(f.readAll()) != md5(content(i, false)))
                wrong << name + " cut";
            else if (!dir.exists(QString("f%1.info").arg(i)))
                wrong << name + " without info";
        } else if (name.endsWith(".info")) {
            // The place alone, its mode beside it.
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != target(m_fixture->root(), i).toLatin1())
                wrong << name + " wrong";
            else if (!dir.exists(QString(".f%1.mode").arg(i)))
                wrong << name + " without mode";
        } else if (name == QString(".f%1.mode").arg(i)) {
            const QRegularExpression octal("^0[0-7]{3}$");
            if (!f.open(QIODevice::ReadOnly) || !octal.match(QString::fromLatin1(f.readAll())).hasMatch())
                wrong << name + " wrong";
        } else {
            wrong << name + " left";
        }
    }
    return wrong.join(", ");
}

int TestApplyKill::runChild(const QString& backups, int killAfterMs, bool limitSize)
{
    QProcess child;
    QStringList args{"--apply", m_fixture->root(), backups};
    if (limitSize)
        args << "--limit";
    ChildOutput::watch(child);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForStarted(30000))
        return -2;
    if (killAfterMs >= 0) {
        QThread::usleep(ulong(killAfterMs) * 1000);
        child.kill();
    }
    child.waitForFinished(30000);
    // A crash of its own is no kill of ours.
    if (ChildOutput::crashed(child)) {
        qWarning("%s", qPrintable(ChildOutput::ending(child, QStringLiteral("the apply"))));
        return -3;
    }
    return child.exitStatus() == QProcess::CrashExit ? -1 : child.exitCode();
}

void TestApplyKill::killedAnywhereLeavesOneSet()
{
    // An unhurried run gives the span the kills fall into.
    resetTargets();
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(runChild(m_fixture->path("backups/whole"), -1), 0);
    const int span = int(timer.elapsed());
    QCOMPARE(targetsState(), QString("new"));
    QVERIFY(leftovers().isEmpty());

    int oldSets = 0;
    int newSets = 0;
    int journals = 0;
    int stagings = 0;
    for (int round = 0; round < 30; ++round) {
        resetTargets();
        const int at = int(QRandomGenerator::global()->bounded(span + 1));
        QVERIFY2(runChild(m_fixture->path(QString("backups/round%1").arg(round)), at) != -3,
                 qPrintable(QStringLiteral("round %1: the apply crashed (its end is logged above)").arg(round)));
        const QString work = FileInfoParser::updateFolder() + "/";
        const bool journal = QFile::exists(work + "apply.journal");
        const bool staging = QFile::exists(work + "apply.staging") && !journal;
        journals += journal ? 1 : 0;
        stagings += staging ? 1 : 0;
        QString told;
        {
            // The engine's start finishes or undoes what the kill left, and
            // says so in one line of its update log.
            UpdateManager engine;
            told = runLogLines(engine.logFileName(), "Interrupted copy of new files found").join('\n');
        }
        const QString where = QString("round %1 at %2 ms: ").arg(round).arg(at);
        if (!journal && !staging)
            QVERIFY2(told.isEmpty(), qPrintable(where + told));
        else if (staging)
            QVERIFY2(told.endsWith(QString("(%1 files staged): the staged files were removed, the update is applied again")
                                       .arg(kFiles)),
                     qPrintable(where + told));
        else
            QVERIFY2(told.endsWith(QString("(%1 files): the files were put in place").arg(kFiles))
                         || told.endsWith(QString("(%1 files): the old files were put back, the update is applied again")
                                              .arg(kFiles)),
                     qPrintable(where + told));
        const QString state = targetsState();
        QVERIFY2(state == "old" || state == "new", qPrintable(QString("round %1 at %2 ms: %3").arg(round).arg(at).arg(state)));
        QVERIFY2(leftovers().isEmpty(), qPrintable(leftovers().join(',')));
        const QString cut = cutBackups(m_fixture->path(QString("backups/round%1").arg(round)));
        QVERIFY2(cut.isEmpty(), qPrintable(where + cut));
        (state == "old" ? oldSets : newSets)++;
    }
    qInfo("span %d ms: %d rounds left the old set, %d the new; %d kills left a journal, %d staged files only",
          span, oldSets, newSets, journals, stagings);
}

// A backup is written in the run's scratch folder, its copy renamed into the
// run's folder, then its mode file, then its info file: what a kill leaves
// at each of those moments, and the backups the next start leaves of it.
void TestApplyKill::backupCutBetweenItsFiles_data()
{
    QTest::addColumn<QStringList>("placed");   // renamed into the run's folder before the kill
    QTest::addColumn<QString>("kept");         // what the run's folder then holds
    QTest::newRow("before the copy's rename") << QStringList() << "";
    QTest::newRow("after the copy's rename") << QStringList{"f0.bin"} << ".f0.mode,f0.bin,f0.info";
    QTest::newRow("after the mode's rename") << QStringList{"f0.bin", ".f0.mode"} << ".f0.mode,f0.bin,f0.info";
}

void TestApplyKill::backupCutBetweenItsFiles()
{
    QFETCH(QStringList, placed);
    QFETCH(QString, kept);
    resetTargets();
    const QString folder = m_fixture->path(QString("backups/cut%1").arg(placed.size()));
    QVERIFY(UpdateManager::writeBackup(target(m_fixture->root(), 0), {folder + "/f0.bin", folder + "/f0.info"}, true,
                                       nullptr));
    // Back to the moment of the kill.
    const QString scratch = folder + "/.unfinished";
    QVERIFY(QDir().mkpath(scratch));
    for (const QString& name : {"f0.bin", ".f0.mode", "f0.info"})
        if (!placed.contains(name))
            QVERIFY(QFile::rename(folder + "/" + name, scratch + "/" + name));
    {
        UpdateManager engine;
    }
    QVERIFY(!QFileInfo::exists(scratch));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(','), kept);
    QCOMPARE(cutBackups(folder), QString());
}

void TestApplyKill::fullDiskChangesNoTarget()
{
    resetTargets();
    QCOMPARE(runChild(m_fixture->path("backups/limited"), -1, true), 2);   // the backups fail first
    QCOMPARE(targetsState(), QString("old"));
    QVERIFY(leftovers().isEmpty());
    // Backups done beforehand, the staging meets the limit.
    QDir(m_fixture->path("backups/limited")).removeRecursively();
    for (int i = 0; i < kFiles; ++i)
        m_fixture->write(QString("backups/ready/f%1.bin").arg(i), content(i, false));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--stage", m_fixture->root(), m_fixture->path("backups/ready")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 3);
    QCOMPARE(targetsState(), QString("old"));
    QVERIFY(leftovers().isEmpty());
}

int main(int argc, char** argv)
{
    if (argc >= 4 && (qstrcmp(argv[1], "--apply") == 0 || qstrcmp(argv[1], "--stage") == 0)) {
        QCoreApplication app(argc, argv);
        const bool stageOnly = qstrcmp(argv[1], "--stage") == 0;
        if (stageOnly || (argc > 4 && qstrcmp(argv[4], "--limit") == 0)) {
            // A full disk: writes beyond 1 MiB fail with EFBIG.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{1 << 20, 1 << 20};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const QString root = QString::fromLocal8Bit(argv[2]);
        const QString backups = QString::fromLocal8Bit(argv[3]);
        if (!stageOnly)
            return applyChild(root, backups);
        ApplicationPaths::Create(root);
        QList<FileReplacer::Item> items;
        for (int i = 0; i < kFiles; ++i)
            items << FileReplacer::Item{source(root, i), target(root, i), QString("%1/f%2.bin").arg(backups).arg(i), {}};
        return FileReplacer(FileInfoParser::updateFolder()).replace(items) ? 0 : 3;
    }
    QCoreApplication app(argc, argv);
    TestApplyKill test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_applykill.moc"
