/*
 * Checks the settings store: the text and numbers of its keys, their defaults, a file that cannot
 * be read, and how the file fares when several programs write it. The tests that touch the file
 * make a temporary root first and then use the one Settings instance, which has to follow the root
 * in force. Started with --reader or --writer, this program acts as the other process, reading one
 * key or saving a series of them. Where timing matters, the tests play the other program
 * themselves, through the settings file and the .lock file beside it.
 */
#include <common/applicationpaths.h>
#include <common/settings.h>
#include <support/tempapproot.h>

#include <QtTest>

#include <atomic>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The other process of the concurrency test: writes "<group>/k<i>" for i in
// [0, count), saving after each key.
int runWriter(const QString& group, int count)
{
    // The child finds the parent's temporary root through the environment it inherits, so both
    // work on one file.
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    Settings* s = Settings::instance();
    for (int i = 0; i < count; ++i) {
        s->setStorageValue(group + QStringLiteral("/k%1").arg(i), i);
        s->save();
        // Tells the parent that the first key has been saved. Output to a pipe is buffered, so
        // without the flush the line might come only at exit, when nothing is left to overlap
        // with.
        if (i == 0) {
            fputs("started\n", stdout);
            fflush(stdout);
        }
    }
    return 0;
}

// Prints "<type> <text>" of one key as this fresh process reads it.
int runReader(const QString& key)
{
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    Settings* s = Settings::instance();
    // Asked first so that the parent can tell an absent key, printed as missing, from a present
    // one whose text is empty.
    if (!s->haveKey(key)) {
        fputs("missing", stdout);
        return 0;
    }
    const QVariant v = s->getStorageValue(key);
    // QVariant::toString gives an empty text for a list of several strings, so lists are joined
    // here. Dates get a fixed ISO form that the expected texts can spell out.
    const QString text = v.userType() == QMetaType::QStringList ? v.toStringList().join('|')
        : v.userType() == QMetaType::QDateTime                  ? v.toDateTime().toString(Qt::ISODate)
                                                                 : v.toString();
    // Written as UTF-8 whatever the locale, which is how the parent decodes it, and without a line
    // end, because the parent compares the whole output.
    fputs((QString::fromLatin1(v.typeName()) + ' ' + text).toUtf8().constData(), stdout);
    return 0;
}
}

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void keyTextIsGroupAndEnumeratorName_data();
    void keyTextIsGroupAndEnumeratorName();
    void keyNumbersAreFixed();
    void everyKeyHasADefault();
    void defaultsAreStoredWithoutOverwriting();
    void unreadableFileIsNamedAndKept_data();
    void unreadableFileIsNamedAndKept();
    void arraysGoThroughTheRawStore();
    void anotherProcessReadsWhatWasSaved_data();
    void anotherProcessReadsWhatWasSaved();
    void readsSeeAnotherWriterOfTheFile();
    void twoProcessesKeepEachOthersKeys();
    void pluginFileNameKeepsThePlaceholder();
    void dbPathFollowsUriKeyZero();
    void emptyLockOfAKilledSaveDoesNotStall();
    void emptyLockOfALiveSaveIsWaitedFor();
    void fileReplacedUnderTheSameStampIsReadAgain_data();
    void fileReplacedUnderTheSameStampIsReadAgain();
};

void TestSettings::keyTextIsGroupAndEnumeratorName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The template argument may be the group or its key enumeration; the rows show that both, and
    // keyName too, give the same group/key form.
    QTest::newRow("general") << Settings::keyPath<Setting::general>(Setting::general::language)
                             << "general/language";
    QTest::newRow("by key type") << Settings::keyPath<Setting::uri::key>(Setting::uri::dbPath) << "uri/dbPath";
    QTest::newRow("keyName") << Settings::keyName<Setting::modemConnection::key>(Setting::modemConnection::apn)
                             << "modemConnection/apn";
    QTest::newRow("programms") << Settings::keyPath<Setting::programms>(Setting::programms::headProgram)
                               << "programms/headProgram";
}

void TestSettings::keyTextIsGroupAndEnumeratorName()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(path, expected);
}

void TestSettings::keyNumbersAreFixed()
{
    // Other programs store and compare these numbers.
    QCOMPARE(int(Setting::general::language), 2);
    QCOMPARE(int(Setting::general::acceptedNominals), 28);
    QCOMPARE(int(Setting::devices::dispensePackSize), 18);
    QCOMPARE(int(Setting::plugins::splashScreen), 11);
    QCOMPARE(int(Setting::auth::uploadPassword), 12);
    QCOMPARE(int(Setting::uri::paySystemLogo), 12);
    QCOMPARE(int(Setting::version::processManager), 5);
    QCOMPARE(int(Setting::timeouts::updaterStartDelay), 5);
    QCOMPARE(int(Setting::programms::headIsService), 5);
    // The list holds pairs of number and name, and the position equals the number. An enumerator
    // inserted in the middle would shift those after it and fail here.
    const auto list = Settings::keyList<Setting::version::key>();
    QCOMPARE(list.size(), 6);
    QCOMPARE(list.at(3), qMakePair(3, QString("splash")));
    QCOMPARE(list.at(4), qMakePair(4, QString("updater")));
    QCOMPARE(int(Setting::uri::weatherServer), 15);
    QCOMPARE(int(Setting::uri::ratesServer), 16);
    QCOMPARE(int(Setting::uri::cashoutQuestionsServer), 18);
    QCOMPARE(int(Setting::uri::walletSite), 19);
    QCOMPARE(int(Setting::auth::walletShortSecret), 14);
    QCOMPARE(int(Setting::auth::walletToken), 17);
}

void TestSettings::everyKeyHasADefault()
{
    QCOMPARE(Settings::getDefaultValue<Setting::plugins>(Setting::plugins::database).toString(),
             QString("plugins/sqlstore.plugin.dll"));
    QCOMPARE(Settings::getDefaultValue<Setting::general::key>(Setting::general::language).toString(),
             QString("default"));
    QCOMPARE(Settings::getDefaultValue<Setting::version>(Setting::version::gate).toString(), QString("2.5.2.0"));
    QVERIFY(Settings::getDefaultValue<Setting::updater>(Setting::updater::parserStartDate).toDateTime().isValid());
    // Goes through the key list rather than fixed names, so a key added later without a default
    // fails by itself.
    for (const auto& k : Settings::keyList<Setting::general>())
        QVERIFY2(Settings::getDefaultValue<Setting::general>(Setting::general::key(k.first)).isValid(),
                 qPrintable(k.second));
    for (const auto& k : Settings::keyList<Setting::devices>())
        QVERIFY(Settings::getDefaultValue<Setting::devices>(Setting::devices::key(k.first)).isValid());
    for (const auto& k : Settings::keyList<Setting::auth>())
        QVERIFY(Settings::getDefaultValue<Setting::auth>(Setting::auth::key(k.first)).isValid());
    // An invalid QVariant converts to 0, so this one check catches both a missing default and a
    // zero delay.
    for (const auto& k : Settings::keyList<Setting::timeouts>())
        QVERIFY(Settings::getDefaultValue<Setting::timeouts>(Setting::timeouts::key(k.first)).toInt() > 0);
}

void TestSettings::defaultsAreStoredWithoutOverwriting()
{
    TempAppRoot root;
    Settings* s = Settings::instance();
    const QString skin = Settings::keyPath<Setting::general>(Setting::general::skin);
    const QString city = Settings::keyPath<Setting::general>(Setting::general::weatherCity);
    // Both keys are set before the defaults are stored. The second is set to an empty text, which
    // a test for emptiness instead of presence would wrongly replace by the default.
    s->setStorageValue(skin, "mine");
    s->setStorageValue(city, QString());   // an empty value is a value too
    QVERIFY(!s->haveKey(Settings::keyPath<Setting::general>(Setting::general::language)));
    // The key is absent, as just checked, so the value returned is the default.
    QCOMPARE(s->getValue<Setting::general>(Setting::general::language).toString(), QString("default"));

    // One call names the group and the other its key type; both fill in the keys still absent.
    s->saveDefaultValues<Setting::general>();
    s->storeDefaults<Setting::timeouts::key>();
    for (const auto& k : Settings::keyList<Setting::general>())
        QVERIFY2(s->haveKey("general/" + k.second), qPrintable(k.second));
    QCOMPARE(s->getStorageValue(skin).toString(), QString("mine"));
    QCOMPARE(s->getStorageValue(city).toString(), QString());
    QCOMPARE(s->getValue<Setting::timeouts>(Setting::timeouts::updatePeriod).toInt(), 60);
    // Storing defaults never saves.
    QVERIFY(!QFileInfo::exists(ApplicationPaths::getInstance()->settingsFile()));
    s->save();
    QVERIFY(QFileInfo::exists(ApplicationPaths::getInstance()->settingsFile()));
}

void TestSettings::unreadableFileIsNamedAndKept_data()
{
    QTest::addColumn<QString>("kind");     // what lies at the settings path
    QTest::addColumn<QString>("reason");   // empty: readable
    // A file that does not exist yet is no problem to report: the first save creates it.
    QTest::newRow("none yet") << "none" << "";
    QTest::newRow("readable") << "file" << "";
    QTest::newRow("no read permission") << "write-only" << "(Permission denied)";
    QTest::newRow("a folder") << "folder" << "(a folder, not a file)";
}

void TestSettings::unreadableFileIsNamedAndKept()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TempAppRoot root;
    const QString file = ApplicationPaths::getInstance()->settingsFile();
    const QByteArray text = "[general]\nskin=mine\n";
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(file));
    } else if (kind != "none") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Root reads whatever the permissions say: the kiosk's user is played by
    // nobody, who may write the file and its folder but not read the file.
    const bool asRoot = ::geteuid() == 0;
    // The modes are set while the process still has its first user, as nobody could not change
    // them. The folder stays writable, so nothing but the store's own restraint keeps the
    // unreadable file from being replaced.
    if (kind == "write-only") {
        QVERIFY(QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                       | QFileDevice::ReadOther | QFileDevice::WriteOther
                                                       | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner | QFileDevice::WriteOther));
        if (asRoot)
            QCOMPARE(::seteuid(65534), 0);
    }
    Settings* s = Settings::instance();
    // Taken before the save, so it tells what reading alone found.
    const QString problem = s->readProblem();
    s->setStorageValue("general/language", "de");
    s->save();
    // Back to root before the checks: a failed one returns from the function and would leave later
    // tests running as nobody.
    if (asRoot && kind == "write-only")
        QCOMPARE(::seteuid(0), 0);
    if (reason.isEmpty()) {
        QCOMPARE(problem, QString());
        QCOMPARE(s->getStorageValue("general/language").toString(), QString("de"));
        return;
    }
    QCOMPARE(problem, "Settings file " + file + " cannot be read " + reason);
    // The file the program could not read is not written over with its defaults.
    if (kind == "write-only") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), text);
    }
}

void TestSettings::arraysGoThroughTheRawStore()
{
    TempAppRoot root;
    Settings* s = Settings::instance();
    s->setStorageValue("general/currencyId", 978);
    // Arrays are written to the underlying QSettings directly, and the store's own save must carry
    // them into the file together with its keys.
    QSettings* raw = s->getStorage();
    raw->beginWriteArray("gateUrls");
    raw->setArrayIndex(0);
    raw->setValue("url", "https://127.0.0.1/gate");
    raw->setValue("priority", 1);
    raw->endArray();
    s->save();

    QFile file(ApplicationPaths::getInstance()->settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // QSettings' own INI format treats a group called general specially and writes its section
    // name in another form, so the plain section name is checked in the bytes themselves.
    QVERIFY(text.contains("[general]\ncurrencyId=978\n"));
    // QSettings numbers array entries from 1 in its keys, so index 0 appears as 1/, and endArray
    // adds the size.
    QVERIFY(text.contains("[gateUrls]\n1/priority=1\n1/url=https://127.0.0.1/gate\nsize=1\n"));
    QCOMPARE(raw->beginReadArray("gateUrls"), 1);
    raw->setArrayIndex(0);
    QCOMPARE(raw->value("url").toString(), QString("https://127.0.0.1/gate"));
    raw->endArray();
}

// The read column is what the --reader process prints, the type name and then the text. Numbers
// and flags return as QString, since the file keeps them as plain text, while dates and lists keep
// their type.
void TestSettings::anotherProcessReadsWhatWasSaved_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("read");
    QTest::newRow("general group keeps its case") << "general/language" << QVariant("ru") << "QString ru";
    QTest::newRow("number") << "general/currencyId" << QVariant(978) << "QString 978";
    QTest::newRow("flag") << "kkm/fiscalMode" << QVariant(true) << "QString true";
    QTest::newRow("cyrillic") << "general/dealerPerson" << QVariant(QString::fromUtf8("Иванов И. И."))
                              << QString::fromUtf8("QString Иванов И. И.");
    // The space after the type is all that follows for an empty value; an absent key would print
    // missing.
    QTest::newRow("empty") << "general/weatherCity" << QVariant(QString()) << "QString ";
    // QSettings marks encoded types in INI files with a leading @, so a plain text that begins
    // this way must not be decoded as one.
    QTest::newRow("at sign") << "auth/login" << QVariant("@Variant(x)") << "QString @Variant(x)";
    // Two spaces follow the type: the reader's separator and the value's own first space, which
    // must survive like the one at its end.
    QTest::newRow("separators") << "auth/md5Phrase" << QVariant(" a=b [c] ;d\\e ") << "QString  a=b [c] ;d\\e ";
    QTest::newRow("lines") << "general/dispatcherInfo" << QVariant("one\ntwo") << "QString one\ntwo";
    QTest::newRow("date-time") << "updater/parserStartDate"
                               << QVariant(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC))
                               << "QDateTime 2024-05-06T07:08:09Z";
    QTest::newRow("list") << "proxy/host" << QVariant(QStringList{"a", "b"}) << "QStringList a|b";
    QTest::newRow("array entry") << "gateUrls/1/url" << QVariant("https://127.0.0.1/") << "QString https://127.0.0.1/";
    // A key without a group, whose name contains the characters that structure the file.
    QTest::newRow("odd key") << "top level=[x]" << QVariant(1) << "QString 1";
}

void TestSettings::anotherProcessReadsWhatWasSaved()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, read);
    TempAppRoot root;
    Settings* s = Settings::instance();
    s->setStorageValue(key, value);
    s->setStorageValue("general/skin", "kept");
    s->save();
    // A separate process has to read the file, because this one could answer from what it holds in
    // memory.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--reader", key});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), read);
}

void TestSettings::readsSeeAnotherWriterOfTheFile()
{
    TempAppRoot root;
    Settings* s = Settings::instance();
    s->setStorageValue("general/skin", "one");
    s->save();
    // Makes this process look at the file before the other one writes, so the later read has an
    // older view to bring up to date.
    QVERIFY(!s->haveKey("other/k0"));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--writer", "other", "1"});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    // No save here: the read itself takes in the other process's change.
    QVERIFY(s->haveKey("other/k0"));
    // A missing key would also convert to 0, so it is the haveKey check above that proves the key
    // arrived.
    QCOMPARE(s->getStorageValue("other/k0").toInt(), 0);
    QCOMPARE(s->getStorageValue("general/skin").toString(), QString("one"));
}

void TestSettings::twoProcessesKeepEachOthersKeys()
{
    TempAppRoot root;
    const int count = 50;
    QProcess child;
    // The child's errors go straight to this test's error output, while its standard output is
    // still captured for the wait below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--writer", "child", QString::number(count)});
    QVERIFY(child.waitForStarted());
    Settings* s = Settings::instance();
    // Start once the other process has begun writing, so the two overlap.
    QVERIFY(child.waitForReadyRead(30000));
    // Each save must take in the keys the child has written meanwhile. A save that wrote only this
    // process's own view would drop them, and the loops below would miss some of the 50 on either
    // side.
    for (int i = 0; i < count; ++i) {
        s->setStorageValue(QStringLiteral("parent/k%1").arg(i), i);
        s->save();
    }
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);

    // What this process reads now is the file as the two left it.
    for (int i = 0; i < count; ++i)
        QCOMPARE(s->getStorageValue(QStringLiteral("parent/k%1").arg(i)).toInt(), i);
    for (int i = 0; i < count; ++i) {
        // Needed beside the comparison, since child/k0 holds 0 and a lost key reads as 0 too.
        QVERIFY(s->haveKey(QStringLiteral("child/k%1").arg(i)));
        QCOMPARE(s->getStorageValue(QStringLiteral("child/k%1").arg(i)).toInt(), i);
    }
    // A fresh process confirms that parent/k0 is in the file: it prints QString 0 if so, and
    // missing if not.
    QProcess reader;
    reader.start(QCoreApplication::applicationFilePath(), {"--reader", "parent/k0"});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()), QString("QString 0"));
}

void TestSettings::pluginFileNameKeepsThePlaceholder()
{
    // The placeholder must come through unfilled, so that the caller can insert the name with arg
    // or pass * to get a file name pattern.
    QCOMPARE(Settings::getPluginFileName("%1").arg("qdefault"), QString("qdefault.plugin.dll"));
    QCOMPARE(Settings::getPluginFileName("*"), QString("*.plugin.dll"));
}

void TestSettings::dbPathFollowsUriKeyZero()
{
    TempAppRoot root;
    ApplicationPaths* p = ApplicationPaths::getInstance();
    // The root's path already ends in a slash, so the folder name is appended directly.
    QCOMPARE(p->dbPath(), root.path() + "database/");
    Settings::instance()->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::dbPath),
                                          root.path() + "elsewhere");
    // The new folder applies without a save, and the closing slash missing from the setting is
    // added.
    QCOMPARE(p->dbPath(), root.path() + "elsewhere/");
}

// A save killed right after creating the lock file leaves it empty; QLockFile
// would wait 30 s for such a lock before taking it for stale.
void TestSettings::emptyLockOfAKilledSaveDoesNotStall()
{
    TempAppRoot root;
    Settings* s = Settings::instance();
    // The first save creates the settings file, so the timed one below has an existing file to
    // merge with.
    s->setStorageValue("general/dealerInn", "1");
    s->save();
    QFile lock(ApplicationPaths::getInstance()->settingsFile() + ".lock");
    QVERIFY(lock.open(QIODevice::WriteOnly));   // just made, as by a save killed a moment ago
    lock.close();
    QElapsedTimer clock;
    clock.start();
    s->setStorageValue("general/dealerInn", "2");
    s->save();
    // The limit of 10 s leaves room for a slow machine and still lies well below the 30 s wait.
    QVERIFY2(clock.elapsed() < 10000, "the save waited for the empty lock");
    // The save must also clear away the dead lock; left behind, it would face the next save.
    QVERIFY(!lock.exists());
    QFile f(ApplicationPaths::getInstance()->settingsFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("dealerInn=2"));
}

// A save held up between creating its lock and writing its owner into it
// (a loaded machine) still holds the lock: the next save waits for it and
// then merges into what that save wrote, however long the hold-up.
void TestSettings::emptyLockOfALiveSaveIsWaitedFor()
{
    TempAppRoot root;
    // What QLockFile does right after creating the file, before it writes.
    {
        // Confirms the assumption that the rest of the test builds on, that QLockFile holds an
        // flock on its file. Such a lock belongs to the open file and not to the process, so a
        // second descriptor is refused even here. The probe is released when the block ends.
        QLockFile own(root.path() + "probe.lock");
        QVERIFY(own.lock());
        const int fd = ::open(QFile::encodeName(root.path() + "probe.lock").constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QVERIFY(::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK);
        ::close(fd);
    }
    Settings* s = Settings::instance();
    s->setStorageValue("general/dealerInn", "1");
    s->save();
    const QString file = ApplicationPaths::getInstance()->settingsFile();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Kept as what the other program read before its save; it still holds dealerInn=1.
    const QByteArray before = f.readAll();
    f.close();

    // The other program's save: lock created and flocked, owner not yet written.
    const int owner = ::open(QFile::encodeName(file + ".lock").constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
    QVERIFY(owner >= 0);
    // From here the lock file is empty but held, just like that of a save that has not yet written
    // its owner.
    QVERIFY(::flock(owner, LOCK_EX | LOCK_NB) == 0);
    // Written by the saver thread and read by this one, hence atomic.
    std::atomic<bool> saved{false};
    // The save blocks until the lock is gone, and it is this thread that removes it, so the save
    // needs a thread of its own.
    std::thread saver([&] {
        s->setStorageValue("general/dealerInn", "2");
        s->save();
        saved = true;
    });
    // The other save held up well past the time after which an empty lock
    // nobody holds counts as dead. (No event loop here: the store's own
    // posted sync would wait for the saver.)
    QThread::msleep(1000);
    // Only stored here and checked after the join: a failed check returns at once, and destroying
    // a std::thread that is not joined ends the program.
    const bool waited = !saved && QFileInfo::exists(file + ".lock");
    // The other save writes its key into the file as it read it, and lets go.
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(before + "\n[otherProgram]\nkey=kept\n");
    out.close();
    // The lock goes only after the file is completely written and closed. In the other order the
    // waiting save could read a half-written file and merge into that.
    QFile::remove(file + ".lock");
    ::close(owner);
    saver.join();
    QVERIFY2(waited, "the save took a live lock for a dead one");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    // The file the saver merged into said dealerInn=1, so its own value must win for the key it
    // changed, while the other program's key stays.
    QVERIFY2(after.contains("dealerInn=2"), after.constData());
    QVERIFY2(after.contains("key=kept"), after.constData());
}

void TestSettings::fileReplacedUnderTheSameStampIsReadAgain_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("read") << false;
    QTest::newRow("save") << true;
}

// Another program replaces the file while this one reads it: the view holds
// the old keys, while the size and mtime it keeps are the new file's (both
// the same here). Neither a read nor a save may go on with the old keys.
void TestSettings::fileReplacedUnderTheSameStampIsReadAgain()
{
    QFETCH(bool, save);
    TempAppRoot root;
    Settings* s = Settings::instance();
    s->setStorageValue("general/skin", "one");
    s->setStorageValue("otherProgram/a", "1");
    s->save();
    // This read makes sure that the old keys are in the store's view before the file is replaced.
    QCOMPARE(s->getStorageValue("otherProgram/a").toString(), QString("1"));

    const QString file = ApplicationPaths::getInstance()->settingsFile();
    const QByteArray path = QFile::encodeName(file);
    struct stat old;
    QVERIFY(::stat(path.constData(), &old) == 0);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    in.close();
    // Guards the replacement below: were the text absent, nothing would change and the test would
    // prove nothing.
    QVERIFY(text.contains("\na=1\n"));
    // Both texts have the same length, so the file size stays equal although the key a gives way
    // to b.
    text.replace("\na=1\n", "\nb=2\n");
    QFile out(file + ".new");
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    // Copies the times to the nanosecond before the rename. The new file then matches in name,
    // size and mtime, and only its identity, such as the inode, and its content differ.
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(file + ".new").constData(), times, 0) == 0);
    QVERIFY(::rename(QFile::encodeName(file + ".new").constData(), path.constData()) == 0);

    // A save that merged into the old view would write a=1 back and lose b=2. The right result has
    // the other program's b beside the skin set here.
    if (save) {
        s->setStorageValue("general/skin", "two");
        s->save();
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        const QByteArray now = after.readAll();
        QVERIFY2(now.contains("\nb=2\n") && !now.contains("\na=1\n"), now.constData());
        QVERIFY2(now.contains("skin=two"), now.constData());
    } else {
        // The read alone has to notice the new file: the removed key must be gone and the new one
        // present.
        QVERIFY(!s->haveKey("otherProgram/a"));
        QCOMPARE(s->getStorageValue("otherProgram/b").toString(), QString("2"));
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The child modes are chosen before Qt Test parses the arguments, as it would refuse these
    // options.
    if (argc == 3 && qstrcmp(argv[1], "--reader") == 0)
        return runReader(QString::fromUtf8(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], "--writer") == 0)
        return runWriter(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    TestSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
