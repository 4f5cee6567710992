// The service zone on the default skin's service screens: the way between
// the screens, the login and its lock-out, the note movements of the zone,
// the menu commands and the daily Z report.

#include "adminkarig.h"

#include <support/signalwaiter.h>

#include <common/applicationpaths.h>
#include <common/paymentstate.h>
#include <translator/translator.h>

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Gives the stored path of a key of the kkm group, where the settings of the Z report lie.
QString kkmKey(Setting::kkm::key k)
{
    return Settings::keyPath<Setting::kkm>(k);
}

// Takes bytes and not text, so a template reaches the disk exactly as the test gives it. A failed
// open ends this helper, not the calling test, which runs on marked as failed.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A picture of the screen for a look by eye, when a folder is given.
void screenshot(QWidget* w, QString name)
{
    // Without the variable the function returns at once, so a usual run writes no pictures.
    const QString folder = qEnvironmentVariable("ADMINKA_SCREENSHOTS");
    if (folder.isEmpty() || !w)
        return;
    QDir().mkpath(folder);
    // One fixed size keeps the pictures of different runs comparable.
    w->resize(1280, 1024);
    // name is a copy because replace and remove change it in place: "back, flag 32" becomes
    // "back_flag_32.png".
    QVERIFY(w->grab().save(folder + QLatin1Char('/') + name.replace(QLatin1Char(' '), QLatin1Char('_'))
                           .remove(QRegularExpression(QStringLiteral("[,:]"))) + QStringLiteral(".png")));
}

}  // namespace

// The tests build a ZoneRig, drive it with a script or direct calls and compare the screen, the
// signals, the log and the store. The rig's clock stands for the time, so lock-outs and daily
// reports need no real waiting.
class AdminkaTest : public QObject
{
    Q_OBJECT

    // Runs a script of steps on the rig; false with a warning when a step
    // cannot be done.
    bool run(ZoneRig& r, const QString& script)
    {
        // The steps are parted by blanks and run in order. The first that fails ends the script,
        // and the steps after it are not tried.
        for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = step.section(QLatin1Char(':'), 0, 0);
            // From the first colon to the end: "click:pbReboot" gives "pbReboot", and a plain
            // "enter" gives an empty argument, which is an entry without a phone.
            const QString arg = step.section(QLatin1Char(':'), 1);
            // Asked anew for each step, because the step before may have changed the screen. Taken
            // once, "back back" would press the button of the screen already left.
            QWidget* current = r.forms.getCurrentWidget();
            // click, back and yes end the script when the button cannot be pressed; after a good
            // press the chain runs on, but no later name matches. stop, palert, pempty and
            // prefused emit signals of the newest presenter, so a script must have opened the
            // encashment screen before them. flags and opened prepare a state that a later back
            // meets.
            if (name == QLatin1String("enter"))
                r.zone->enterInAdminZone(arg, true);
            else if (name == QLatin1String("admin"))
                r.typePassword(QStringLiteral("7001"));
            else if (name == QLatin1String("collector"))
                r.typePassword(QStringLiteral("7002"));
            else if (name == QLatin1String("wrong"))
                r.typePassword(QStringLiteral("0000"));
            else if (name == QLatin1String("click") && !ZoneRig::click(current, arg.toLatin1().constData()))
                return false;
            else if (name == QLatin1String("back") && !ZoneRig::click(current, "pbBack"))
                return false;
            else if (name == QLatin1String("yes") && !ZoneRig::click(current, "pbNext"))
                return false;
            else if (name == QLatin1String("flags"))
                r.zone->adminHelper()->setSettingsChangeAction(AbstractAdminHelper::SettingsChangeAction(arg.toInt()),
                                                               true);
            else if (name == QLatin1String("opened"))
                r.devices.opened = arg.toInt();
            else if (name == QLatin1String("stop"))
                emit r.presenters.last()->stoped();
            else if (name == QLatin1String("palert"))
                emit r.presenters.last()->cassetteOpened(arg.toInt());
            else if (name == QLatin1String("pempty"))
                emit r.presenters.last()->cassetteNotEmpty(arg.toInt());
            else if (name == QLatin1String("prefused"))
                emit r.presenters.last()->registrationRefused();
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        // Both types travel in signals, some of them from the fakes' threads; Qt cannot queue an
        // argument whose type is not registered.
        qRegisterMetaType<BanknoteCountList>("BanknoteCountList");
        qRegisterMetaType<BanknoteCount>("BanknoteCount");
    }

    void keyboardLanguages_data()
    {
        // stored is the setting before the call, languages the returned list, after the setting
        // once the call is done. A usable value stays as typed and just the result is trimmed and
        // upper-cased: "en, ru, pt" gives EN|RU|PT. The last four rows return EN and RU and have
        // the setting overwritten with "EN,RU".
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QString>("after");
        QTest::newRow("lower case with blanks") << "en, ru, pt" << "EN|RU|PT" << "en, ru, pt";
        QTest::newRow("three letters") << "ENG" << "ENG" << "ENG";
        QTest::newRow("two commas") << "EN,,RU" << "EN|RU" << "EN,RU";
        QTest::newRow("comma at the end") << "EN," << "EN|RU" << "EN,RU";
        QTest::newRow("empty") << "" << "EN|RU" << "EN,RU";
        QTest::newRow("no two letters") << "E1" << "EN|RU" << "EN,RU";
    }
    void keyboardLanguages()
    {
        QFETCH(QString, stored);
        QFETCH(QString, languages);
        QFETCH(QString, after);
        // keyboardLanguages is static, so the settings of a plain fixture are enough and no zone
        // is made.
        RegisterFixture fx;
        const QString key = ZoneRig::generalKey(Setting::general::keyboardLanguages);
        KioskFixture::setSetting(key, stored);
        QCOMPARE(Adminka::keyboardLanguages().join(QLatin1Char('|')), languages);
        // Read after the call above, because that call corrects the setting.
        QCOMPARE(Settings::instance()->getStorageValue(key).toString(), after);
    }

    // The zone's screens and their transitions, one case per row.
    void stateTable_data()
    {
        // screen is where the script ends. The three numbers count logouts, reboot requests and
        // exits of the program. question is a part of the expected question text; when it is empty
        // the text is not looked at.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("logouts");
        QTest::addColumn<int>("reboots");
        QTest::addColumn<int>("exits");
        QTest::addColumn<QString>("question");

        QTest::newRow("entry") << "enter" << "password" << 0 << 0 << 0 << "";
        QTest::newRow("wrong password") << "enter wrong" << "password" << 0 << 0 << 0 << "";
        QTest::newRow("administrator") << "enter admin" << "menu" << 0 << 0 << 0 << "";
        QTest::newRow("collector") << "enter collector" << "encashment" << 0 << 0 << 0 << "";
        // A logout is a signal: the zone keeps its last screen up, so the row ends on "password"
        // with one logout.
        QTest::newRow("password back") << "enter back" << "password" << 1 << 0 << 0 << "";
        // With a cassette open, Back asks instead of leaving. opened:1 stands for the validator's
        // stacker here, opened:4 for the dispenser's first cassette in the menu rows.
        QTest::newRow("password back, cassette open")
            << "opened:1 enter back" << "question" << 0 << 0 << 0 << "Validator stacker is disconnected!";
        // The second Back answers the alert and returns to the screen it came from. The zone is
        // not left, so no logout is counted.
        QTest::newRow("alert over password, back") << "opened:1 enter back back" << "password" << 0 << 0 << 0 << "";
        QTest::newRow("settings") << "enter admin click:pbSettings" << "settings" << 0 << 0 << 0 << "";
        QTest::newRow("settings back") << "enter admin click:pbSettings back" << "menu" << 0 << 0 << 0 << "";
        QTest::newRow("search") << "enter admin click:pbSearchPayment" << "search" << 0 << 0 << 0 << "";
        QTest::newRow("search back") << "enter admin click:pbSearchPayment back" << "menu" << 0 << 0 << 0 << "";
        QTest::newRow("logs") << "enter admin click:pbSendLogs" << "logs" << 0 << 0 << 0 << "";
        QTest::newRow("logs back") << "enter admin click:pbSendLogs back" << "menu" << 0 << 0 << 0 << "";
        QTest::newRow("information") << "enter admin click:pbInformation" << "information" << 0 << 0 << 0 << "";
        QTest::newRow("information refresh")
            << "enter admin click:pbInformation click:pbRefresh" << "information" << 0 << 0 << 0 << "";
        QTest::newRow("information back") << "enter admin click:pbInformation back" << "menu" << 0 << 0 << 0 << "";
        QTest::newRow("encashment") << "enter admin click:pbEncashment" << "encashment" << 0 << 0 << 0 << "";
        QTest::newRow("test receipt") << "enter admin click:pbTestBill" << "menu" << 0 << 0 << 0 << "";
        // Pressed on the menu, restart and reboot run at once. The question belongs to a Back with
        // changes waiting to be applied.
        QTest::newRow("restart, no question") << "enter admin click:pbRestartInterface" << "menu" << 0 << 0 << 1 << "";
        QTest::newRow("reboot, no question") << "enter admin click:pbReboot" << "menu" << 0 << 1 << 0 << "";
        // Flag 32 asks for a reboot and 16 for a restart of the interface. With both set, 32 + 16
        // = 48, the reboot question is the one shown.
        QTest::newRow("back, flag 32")
            << "enter admin flags:32 back" << "question" << 0 << 0 << 0 << "Need to reboot terminal for applying";
        QTest::newRow("back, flag 16")
            << "enter admin flags:16 back" << "question" << 0 << 0 << 0 << "Need to restart interface for applying";
        QTest::newRow("back, flags 48")
            << "enter admin flags:48 back" << "question" << 0 << 0 << 0 << "Need to reboot terminal for applying";
        // Declining returns to the menu but leaves the flag set, so the next Back asks again, as
        // the following row shows.
        QTest::newRow("restart declined") << "enter admin flags:16 back back" << "menu" << 0 << 0 << 0 << "";
        QTest::newRow("declined asks again")
            << "enter admin flags:16 back back back" << "question" << 0 << 0 << 0 << "restart interface";
        // The exit is recorded by the rig and not carried out, so the question is still on the
        // screen when the script ends.
        QTest::newRow("restart answered") << "enter admin flags:16 back yes" << "question" << 0 << 0 << 1 << "";
        QTest::newRow("reboot answered") << "enter admin flags:32 back yes" << "question" << 0 << 1 << 0 << "";
        QTest::newRow("menu back, cassette open")
            << "enter admin opened:4 back" << "question" << 0 << 0 << 0 << "Dispeneser cassette 1 is disconnected!";
        QTest::newRow("alert over menu, back") << "enter admin opened:4 back back" << "menu" << 0 << 0 << 0 << "";
        QTest::newRow("menu back") << "enter admin back" << "menu" << 1 << 0 << 0 << "";
        // Where the end of an encashment leads depends on who logged in: an administrator returns
        // to the menu, a collector is logged out with the encashment screen still up.
        QTest::newRow("administrator's encashment ends")
            << "enter admin click:pbEncashment stop" << "menu" << 0 << 0 << 0 << "";
        QTest::newRow("collector's encashment ends") << "enter collector stop" << "encashment" << 1 << 0 << 0 << "";
        // The number carried by palert and pempty names the device: 2 gives the coin acceptor's
        // stacker, 1 the validator's.
        QTest::newRow("presenter: cassette opened")
            << "enter collector palert:2" << "question" << 0 << 0 << 0 << "Coinacceptor stacker is disconnected!";
        QTest::newRow("presenter: not empty")
            << "enter collector pempty:1" << "question" << 0 << 0 << 0 << "Validator stacker is not empty!";
        QTest::newRow("alert over encashment, back")
            << "enter collector pempty:1 back" << "encashment" << 0 << 0 << 0 << "";
        QTest::newRow("presenter: registration refused")
            << "enter collector prefused" << "question" << 0 << 0 << 0 << "The collection was not registered!\nTry again";
        // A refused registration leads back to the encashment screen without a logout, so the
        // collector can try again.
        QTest::newRow("registration refused, back") << "enter collector prefused back" << "encashment" << 0 << 0 << 0 << "";
    }
    void stateTable()
    {
        QFETCH(QString, script);
        QFETCH(QString, screen);
        QFETCH(int, logouts);
        QFETCH(int, reboots);
        QFETCH(int, exits);
        QFETCH(QString, question);

        ZoneRig r;
        // Checked first, so a fixture that failed to set up is not taken for a wrong transition.
        QVERIFY(r.fx.ready());
        // The spies are connected before the script runs; a signal emitted earlier would be
        // missing from the counts.
        QSignalSpy out(r.zone.get(), &Adminka::logOutFromAdminZone);
        QSignalSpy reboot(r.zone.get(), &Adminka::needReboot);
        QVERIFY(run(r, script));
        QCOMPARE(r.screen(), screen);
        QCOMPARE(out.count(), logouts);
        QCOMPARE(reboot.count(), reboots);
        QCOMPARE(r.exits.size(), exits);
        if (!question.isEmpty()) {
            // A part of the text is enough to match; on a failure the whole text is printed.
            QVERIFY2(r.questionText().contains(question), qPrintable(r.questionText()));
            // The picture takes its name from the row, which keeps the files apart.
            screenshot(r.forms.getCurrentWidget(), QString::fromLatin1(QTest::currentDataTag()));
        }
    }

    // One presenter per visit of the encashment screen, gone once it stopped.
    void presenterPerVisit()
    {
        ZoneRig r;
        QVERIFY(run(r, QStringLiteral("enter admin click:pbEncashment")));
        QCOMPARE(r.presenters.size(), 1);
        // The zone starts the presenter itself, and just once for the visit.
        QCOMPARE(r.presenters.first()->starts, 1);
        QSignalSpy added(r.zone.get(), &Adminka::addBanknotes);
        // A movement reported by the presenter comes out as the zone's own signal, once.
        emit r.presenters.first()->addBanknotes(1, notes(100), 0);
        QCOMPARE(added.count(), 1);
        QVERIFY(run(r, QStringLiteral("stop")));
        // The stopped presenter is deleted later and not at once, since it is still emitting its
        // signal at that moment. The test does not return to the event loop here, so the pending
        // deletion is run by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The list holds guarded pointers: the entry stays in it and turns null when the object is
        // gone. This is why the second visit brings the size to 2.
        QVERIFY(r.presenters.first().isNull());
        QCOMPARE(r.zone->presenter(), static_cast<QObject*>(nullptr));
        // The stop led the administrator back to the menu, so the button is there again.
        QVERIFY(run(r, QStringLiteral("click:pbEncashment")));
        QCOMPARE(r.presenters.size(), 2);
        QCOMPARE(r.presenters.last()->starts, 1);
    }

    void encashmentOptions_data()
    {
        // fiscal and providerReport are the input, options is the number the form must then hold.
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<int>("providerReport");
        QTest::addColumn<int>("options");
        QTest::newRow("receipt printer") << false << 0 << 0;
        QTest::newRow("fiscal, report by providers") << true << 1 << 1;
    }
    void encashmentOptions()
    {
        QFETCH(bool, fiscal);
        QFETCH(int, providerReport);
        QFETCH(int, options);
        // The setting is written by a function given to the rig, so that it is in place when the
        // zone is made.
        ZoneRig r(fiscal, true, [&] {
            KioskFixture::setSetting(ZoneRig::generalKey(Setting::general::printProvidersReport), providerReport);
        });
        // A collector's login leads straight to the encashment screen, so the options have to be
        // set on that way too and not just from the menu.
        QVERIFY(run(r, QStringLiteral("enter collector")));
        QCOMPARE(r.forms.newEncashmentForm->additionalOptions(), options);
        QVERIFY(r.forms.newEncashmentForm->isCurrentStateTab());
    }

    // --- login -------------------------------------------------------------------

    void defaultCollectors()
    {
        // The second argument is false, which keeps the rig from storing its usual passwords. The
        // function stores others, and the default collectors have to be made from these.
        ZoneRig r(false, false, [] {
            ZoneRig::storePasswords(QStringLiteral("5555"), QStringLiteral("6666"));
            KioskFixture::setSetting(ZoneRig::generalKey(Setting::general::collectorPhone), QStringLiteral("9160000000"));
        });
        // Id 0 is the default administrator and -1 the default collector, who also gets the phone
        // from the settings.
        QCOMPARE(r.enc()->getCollector(0).password, QStringLiteral("5555"));
        QVERIFY(r.enc()->getCollector(0).isAdmin);
        QCOMPARE(r.enc()->getCollector(-1).password, QStringLiteral("6666"));
        QCOMPARE(r.enc()->getCollector(-1).phone, QStringLiteral("9160000000"));

        // Matching settings change nothing; a changed key corrects the table once.
        for (const QString& admin : {QStringLiteral("5555"), QStringLiteral("5556")}) {
            // In the first turn settings and table agree, so no change is reported. In the second
            // the setting is 5556 while the table still holds 5555: one signal comes and the table
            // takes over 5556.
            ZoneRig::storePasswords(admin, QStringLiteral("6666"));
            // A second zone on the same store stands for the next program start. The spy has to be
            // connected before setDatabase, because that call compares and signals.
            Adminka zone;
            QSignalSpy changed(&zone, &Adminka::collectorsInfoChanged);
            zone.setDatabase(r.fx.root);
            QCOMPARE(changed.count(), admin == QLatin1String("5555") ? 0 : 1);
            QCOMPARE(r.enc()->getCollector(0).password, admin);
        }
    }

    void phoneRestrictsTheMatch()
    {
        ZoneRig r;
        // Both collectors share a password, so the phone alone tells them apart. The second is a
        // copy with another name and phone and the administrator's right, which makes a wrong
        // match show in the screen and the event too.
        Collector a;
        a.name = QStringLiteral("Anna");
        a.password = QStringLiteral("2468");
        a.phone = QStringLiteral("9161111111");
        Collector b = a;
        b.name = QStringLiteral("Boris");
        b.phone = QStringLiteral("9162222222");
        b.isAdmin = true;
        QVERIFY(r.enc()->newCollector(a) > 0 && r.enc()->newCollector(b) > 0);

        // A phone given at the entry narrows the match to its owner. Boris is found although Anna,
        // with the same password, was added before him.
        r.zone->enterInAdminZone(QStringLiteral("9162222222"), false);
        r.typePassword(QStringLiteral("2468"));
        QCOMPARE(r.zone->currentCollector().name, QStringLiteral("Boris"));
        QCOMPARE(r.screen(), QStringLiteral("menu"));
        QCOMPARE(r.fx.eventData(3105), QStringLiteral("Interface go to admin mode (Boris)"));

        // Without a phone the password decides, and the first collector added wins. Anna is no
        // administrator, so her login is logged as event 3106 and not 3105.
        r.zone->enterInAdminZone(QString(), false);
        r.typePassword(QStringLiteral("2468"));
        QCOMPARE(r.zone->currentCollector().name, QStringLiteral("Anna"));
        QCOMPARE(r.fx.eventData(3106), QStringLiteral("Interface go to encashment mode (Anna)"));

        // A phone no collector has lets nobody in.
        r.zone->enterInAdminZone(QStringLiteral("9163333333"), false);
        r.typePassword(QStringLiteral("2468"));
        QVERIFY(r.texts().endsWith(QStringLiteral("Error: no find registered collector !!!")));
    }

    void builtInPasswordsRefused_data()
    {
        // A collector is looked up in the table or, when that is empty, in a fallback list. The
        // refusal has to hold on both ways.
        QTest::addColumn<bool>("emptyTable");
        QTest::newRow("collectors table") << false;
        QTest::newRow("fallback list") << true;
    }
    void builtInPasswordsRefused()
    {
        QFETCH(bool, emptyTable);
        // The rig is made without its own passwords, so the built-in ones are in force.
        ZoneRig r(false, false);
        if (emptyTable)
            QVERIFY(r.fx.exec(QStringLiteral("base.dat"), QStringLiteral("DELETE FROM collectors")));
        // Taken from the defaults of the settings and not written out here, so the test follows a
        // changed default.
        const QString builtInAdmin = Settings::defaultValue(Setting::general::adminPassword).toString();
        const QString builtInCollector = Settings::defaultValue(Setting::general::collectorPassword).toString();
        QSignalSpy in(r.zone.get(), &Adminka::logInInAdminZone);
        for (const QString& password : {builtInAdmin, builtInCollector}) {
            r.log.clear();
            r.zone->enterInAdminZone(QString(), true);
            r.typePassword(password);
            // The whole log of one try: the search, the refusal with its reason, then the same
            // error as for an unknown collector.
            QCOMPARE(r.texts(), QStringList({QStringLiteral("Find entered collector..."),
                                             QStringLiteral("Built-in password not changed, login refused"),
                                             QStringLiteral("Error: no find registered collector !!!")}));
        }
        QCOMPARE(in.count(), 0);
        // A refused built-in password counts as a failed login, here one for each of the two
        // tries.
        QCOMPARE(Settings::instance()->getStorageValue(QStringLiteral("adminka/failedLogins")).toInt(), 2);
        // Set by the installation, the same default collector opens the zone
        // once the program started again.
        ZoneRig::storePasswords();
        r.makeZone();
        // The first spy watches the zone that makeZone has replaced, so the new one needs its own.
        QSignalSpy in2(r.zone.get(), &Adminka::logInInAdminZone);
        r.zone->enterInAdminZone(QString(), true);
        r.typePassword(QStringLiteral("7001"));
        QCOMPARE(in2.count(), 1);
    }

    void lockOut()
    {
        ZoneRig r;
        // The clock is set by hand, so the end of a lock can be compared to the second.
        r.clock = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);
        QSignalSpy in(r.zone.get(), &Adminka::logInInAdminZone);
        r.zone->enterInAdminZone(QString(), true);
        // An empty password is neither a login nor a wrong one.
        r.typePassword(QString());
        // Four wrong passwords set no lock yet. Had the empty one before them been counted, the
        // fourth would be the fifth try and lock.
        for (int i = 0; i < 4; ++i)
            r.typePassword(QStringLiteral("1111"));
        QVERIFY(!r.zone->lockedUntil().isValid());
        r.typePassword(QStringLiteral("1111"));
        // The fifth wrong password locks for 60 s. The end is kept in UTC, hence the conversion of
        // the local clock.
        QCOMPARE(r.zone->lockedUntil(), r.clock.toUTC().addSecs(60));
        // What was typed must not be readable in the log, even when it is wrong.
        QVERIFY(!r.log.join(QLatin1Char('\n')).contains(QStringLiteral("1111")));

        // Refused unchecked and uncounted while locked, also the right one.
        r.typePassword(QStringLiteral("7001"));
        r.typePassword(QStringLiteral("1111"));
        QCOMPARE(in.count(), 0);
        // The end has not moved, so the try made during the lock did not lengthen it.
        QCOMPARE(r.zone->lockedUntil(), r.clock.toUTC().addSecs(60));

        // The lock survives a restart with its remaining time.
        r.clock = r.clock.addSecs(30);
        // Half of the 60 s is over. The new zone has to take the lock from what the old one
        // stored, so the right password is still refused.
        r.makeZone();
        QSignalSpy in2(r.zone.get(), &Adminka::logInInAdminZone);
        r.zone->enterInAdminZone(QString(), true);
        r.typePassword(QStringLiteral("7001"));
        QCOMPARE(in2.count(), 0);

        // Each wrong one after a lock doubles the next, up to 30 minutes.
        QList<int> spans;
        // An hour between the tries is longer than the longest lock of 1800 s, so each of the
        // seven is checked and counted.
        for (int i = 0; i < 7; ++i) {
            r.clock = r.clock.addSecs(3600);
            r.typePassword(QStringLiteral("1111"));
            spans << int(r.clock.toUTC().secsTo(r.zone->lockedUntil()));
        }
        // The first lock took 60 s. Doubling gives 120, 240, 480 and 960; the next would be 1920
        // and is cut to 1800, where it stays.
        QCOMPARE(spans, QList<int>({120, 240, 480, 960, 1800, 1800, 1800}));

        // A clock set back keeps the lock to 30 minutes from now.
        r.clock = r.clock.addDays(-2);
        // The end set before now lies about two days ahead. Without the limit a clock put right
        // would keep the logins shut for that long.
        QCOMPARE(r.zone->lockedUntil(), r.clock.toUTC().addSecs(1800));

        // A success resets both.
        r.clock = r.clock.addSecs(1801);
        // The login works 1801 s after the clock was set back, so the shortened end was kept.
        // Worked out anew at each look it would stay 1800 s ahead and the lock would not end.
        r.typePassword(QStringLiteral("7001"));
        QCOMPARE(in2.count(), 1);
        QVERIFY(!r.zone->lockedUntil().isValid());
        QCOMPARE(Settings::instance()->getStorageValue(QStringLiteral("adminka/failedLogins")).toInt(), 0);
    }

    // The password screen drops the lock's text by itself once the lock is over.
    void lockEndLeavesTheScreen()
    {
        ZoneRig r;
        r.clock = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);
        r.zone->enterInAdminZone(QString(), true);
        auto* caption = r.forms.adminPassForm->findChild<QLabel*>(QStringLiteral("lFieldCaption"));
        // The usual caption is kept for the comparison after the lock.
        const QString asking = caption->text();
        for (int i = 0; i < 5; ++i)
            r.typePassword(QStringLiteral("1111"));
        // The fifth wrong password at 12:00:00 locks for 60 s; the end is shown in local time.
        QCOMPARE(caption->text(), QStringLiteral("Wrong passwords: logins locked until 12:01:00"));
        // A second before the end a refused try looks again; past the end the text goes.
        r.clock = r.clock.addSecs(59);
        r.typePassword(QStringLiteral("7001"));
        QCOMPARE(caption->text(), QStringLiteral("Wrong passwords: logins locked until 12:01:00"));
        r.clock = r.clock.addSecs(2);
        // The clock now stands at 12:01:01, past the end. The screen notices this in real time,
        // unlike r.clock, so the caption is looked at again and again for up to 30 s.
        QTRY_COMPARE_WITH_TIMEOUT(caption->text(), asking, 30000);
        // The right password is accepted now, so the lock itself is over and not just its text
        // gone.
        r.typePassword(QStringLiteral("7001"));
        QCOMPARE(r.zone->currentCollector().id, int(Collector::DefaultAdminId));
    }

    // --- note movements ----------------------------------------------------------

    void movementsInTheZone()
    {
        ZoneRig r;
        // Registered in this order the boxes get the numbers used below: 1 the validator, 2 the
        // coin acceptor, 3 the dispenser's rejector, 4 its cassette.
        for (const CassetteDescription& box : {CassetteRegistry::describe(ICassette::Stack, AbstractDevice::BillValidator, 1),
                                               CassetteRegistry::describe(ICassette::Stack, AbstractDevice::CoinAcceptor, 1),
                                               CassetteRegistry::describe(ICassette::Reject, AbstractDevice::Dispenser, 1),
                                               CassetteRegistry::describe(ICassette::Dispense, AbstractDevice::Dispenser, 1)})
            QVERIFY(r.fx.pay->registerCassette(box) >= 0);
        QSignalSpy added(r.zone.get(), &Adminka::addBanknotes);
        QSignalSpy removed(r.zone.get(), &Adminka::removeBanknotes);
        QSignalSpy moved(r.zone.get(), &Adminka::transferBanknotes);

        // Outside the zone nothing is heard.
        r.bv.sendStacked(1, 100);
        // No signal is expected, so there is nothing to wait for; 50 ms give one that is wrongly
        // connected the time to arrive.
        QTest::qWait(50);
        QCOMPARE(added.count(), 0);

        // Two logins connect once.
        QVERIFY(run(r, QStringLiteral("enter admin")));
        // There is no logout between the two logins. Connected twice, one note would give two
        // signals and two bookings.
        QVERIFY(run(r, QStringLiteral("enter admin")));
        // Drops the lines of the logins, so the log compared below holds the movements alone.
        r.log.clear();
        r.bv.sendStacked(1, 100);
        r.coins.sendStacked(2, 5);
        const BanknoteCountList two = notes(50, 2);
        // Emitted in the dispenser's own thread, so the zone has to take the movement across
        // threads as it would from a device at work.
        r.dispenser.inDeviceThread([&] { r.dispenser.dispensed(4, two); });
        r.dispenser.inDeviceThread([&] { r.dispenser.transfered(4, 3, two); });
        // The transfer is sent last, so it is the one to wait for.
        QVERIFY(SignalWaiter::waitFor([&] { return moved.count() == 1; }, 3000));
        QCOMPARE(added.count(), 2);
        QCOMPARE(removed.count(), 1);
        // The third argument is the session, and 0 marks a movement made by the collector and not
        // by a payment. In the transfer signal the session is the fourth argument.
        for (const QList<QVariant>& a : {added.at(0), added.at(1), removed.at(0)})
            QCOMPARE(a.at(2).toInt(), 0);
        QCOMPARE(moved.at(0).at(3).toInt(), 0);
        QCOMPARE(r.texts(), QStringList({QStringLiteral("Stack banknotes %1 to cassette 1").arg(notes(100).toText()),
                                         QStringLiteral("Stack banknotes %1 to cassette 2")
                                             .arg(BanknoteCountList(Banknote::Coin, 5, 643, 1).toText()),
                                         QStringLiteral("Dispense banknotes %1 from cassette 4").arg(two.toText()),
                                         QStringLiteral("Transfer banknotes %1 from cassette 4 to cassette 3")
                                             .arg(two.toText())}));
        // Each booked as the collector's (session 0).
        const QString ops = QStringLiteral("SELECT coalesce(sum(count), 0) FROM noteOperations WHERE boxid=? AND toBox=? AND sesid=0");
        QCOMPARE(r.fx.booked(1, 0), 1);
        QCOMPARE(r.fx.booked(2, 0), 1);
        // toBox is 0 for notes that leave a box and 1 for those put into it. Two dispensed and two
        // transferred make 4.
        QCOMPARE(r.fx.rows(ops, {4, 0}), 4);   // dispensed, then moved out to the rejector
        // The two transferred notes arrive in the rejector, and the move also leaves one row in
        // noteTransfer.
        QCOMPARE(r.fx.rows(ops, {3, 1}), 2);
        QCOMPARE(r.fx.rows(QStringLiteral("SELECT count(*) FROM noteTransfer WHERE fromBox=4 AND toBox=3")), 1);

        // Back on the menu logs out and removes the connections: the note stacked after it is
        // neither signalled nor booked.
        QVERIFY(run(r, QStringLiteral("back")));
        r.bv.sendStacked(1, 100);
        QTest::qWait(50);
        QCOMPARE(added.count(), 2);
        QCOMPARE(r.fx.booked(1, 0), 1);
    }

    void devicesMissing()
    {
        ZoneRig r;
        // Cleared after the rig is made but before the login, which is where the devices are
        // connected.
        r.devices.coinAcceptor = nullptr;
        r.devices.dispenser = nullptr;
        QSignalSpy added(r.zone.get(), &Adminka::addBanknotes);
        r.zone->disconnectDevices();   // before any login: nothing to remove
        // The login has to pass over the two missing devices and still connect the validator.
        QVERIFY(run(r, QStringLiteral("enter admin")));
        r.bv.sendStacked(1, 100);
        QVERIFY(SignalWaiter::waitFor([&] { return added.count() == 1; }, 3000));
    }

    // --- menu commands -----------------------------------------------------------

    void rebootQueued()
    {
        ZoneRig r;
        QSignalSpy reboot(r.zone.get(), &Adminka::needReboot);
        QVERIFY(run(r, QStringLiteral("enter admin click:pbReboot")));
        QCOMPARE(reboot.count(), 1);
        // The signal alone restarts nothing. The row is checked with its sender, its receiver and
        // status 1, in which a command waits to be taken.
        QCOMPARE(r.fx.count(QStringLiteral("command.dat"),
                             QStringLiteral("SELECT count(*) FROM commandQueue WHERE type='RebootComputer' AND "
                                            "who='tarvikinterface' AND whom='procwarden' AND status=1")),
                 1);
        // The command needs an id, since an answer finds its row by it.
        QVERIFY(!r.fx.scalar(QStringLiteral("command.dat"), QStringLiteral("SELECT id FROM commandQueue")).toString().isEmpty());
    }

    // A reboot nobody was asked for must not hold the kiosk waiting.
    void rebootNotQueued()
    {
        ZoneRig r;
        // Without the table the command cannot be stored, so the failure comes from the store
        // itself and needs no special switch.
        QVERIFY(r.fx.exec(QStringLiteral("command.dat"), QStringLiteral("DROP TABLE commandQueue")));
        QSignalSpy reboot(r.zone.get(), &Adminka::needReboot);
        QVERIFY(run(r, QStringLiteral("enter admin click:pbReboot")));
        QCOMPARE(reboot.count(), 0);
        // The failure is told on the question screen, and the signal that would make the kiosk
        // wait for its restart is held back.
        QCOMPARE(r.screen(), QStringLiteral("question"));
        QVERIFY(r.texts().contains(QStringLiteral("Error: the reboot command was not queued")));
        QVERIFY(run(r, QStringLiteral("back")));
        QCOMPARE(r.screen(), QStringLiteral("menu"));
        // Also from the reboot question the way back is the menu.
        QVERIFY(run(r, QStringLiteral("flags:32 back yes back")));
        // flags:32 and Back bring the reboot question, yes fails to queue the command, and the
        // last Back closes the notice. It has to lead to the menu and not to the question that was
        // just answered.
        QCOMPARE(r.screen(), QStringLiteral("menu"));
        QCOMPARE(reboot.count(), 0);
    }

    // Without a process manager nobody would carry the reboot out: the
    // kiosk says so, queues nothing and returns to the menu, whose Back then
    // leaves the zone; the changes stay for the next start.
    void rebootWithoutAProcessManager()
    {
        ZoneRig r;
        // The rig holds this object as the sign that a process manager runs. The check proves that
        // the sign was up before it is taken away.
        QVERIFY(r.processManager->isHeld());
        r.processManager.reset();
        QSignalSpy reboot(r.zone.get(), &Adminka::needReboot);
        QSignalSpy out(r.zone.get(), &Adminka::logOutFromAdminZone);
        // The question still comes as usual: whether anyone can carry out the reboot is looked at
        // when it is answered.
        QVERIFY(run(r, QStringLiteral("enter admin flags:32 back")));
        QVERIFY(r.questionText().contains(QStringLiteral("Need to reboot terminal for applying")));
        QVERIFY(run(r, QStringLiteral("yes")));
        // The screen is the same, but the notice has taken the place of the reboot question.
        QCOMPARE(r.screen(), QStringLiteral("question"));
        QVERIFY2(r.questionText().contains(QStringLiteral("No process manager runs to restart the terminal!")),
                 qPrintable(r.questionText()));
        screenshot(r.forms.getCurrentWidget(), QStringLiteral("reboot_without_process_manager"));
        QVERIFY(r.texts().contains(QStringLiteral("No process manager runs: the reboot command is not sent")));
        QVERIFY(run(r, QStringLiteral("back")));
        QCOMPARE(r.screen(), QStringLiteral("menu"));
        // Flag 32 was set, and after a plain refusal Back would ask again. Here it has to let the
        // administrator out, or Back, question and notice would go round in a circle.
        QVERIFY(run(r, QStringLiteral("back")));
        QCOMPARE(out.count(), 1);
        QCOMPARE(reboot.count(), 0);
        // Counted over the whole queue, so a command of another type would show as well.
        QCOMPARE(r.fx.count(QStringLiteral("command.dat"), QStringLiteral("SELECT count(*) FROM commandQueue")), 0);
        // The menu's own Reboot says the same.
        QVERIFY(run(r, QStringLiteral("enter admin click:pbReboot")));
        QVERIFY(r.questionText().contains(QStringLiteral("No process manager runs")));
        QCOMPARE(reboot.count(), 0);
    }

    void restartEvent()
    {
        ZoneRig r;
        QVERIFY(run(r, QStringLiteral("enter admin click:pbRestartInterface")));
        // The program is left once, with exit code 0; the event and the log line are written on
        // the way.
        QCOMPARE(r.exits, QList<int>({0}));
        QCOMPARE(r.fx.eventData(3103), QStringLiteral("Interface go to reboot"));
        QVERIFY(r.texts().contains(QStringLiteral("Restarting interface...")));
    }

    void testReceipt_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind");   // "file", "none" or "folder"
        QTest::addColumn<QString>("error");  // the log line's start when nothing is printed
        // Markup, a placeholder, bytes beyond ASCII and a \r\n are in the template because the
        // test receipt is printed as read, with %%amount%% unfilled.
        QTest::newRow("template") << QByteArray("[b]Test \xd1\x87\xd0\xb5\xd0\xba[/b] %%amount%%\r\n") << "file"
                                  << QString();
        // An empty file is a template too: the empty text is printed with feeds and cut, and no
        // error is logged.
        QTest::newRow("empty template") << QByteArray() << "file" << QString();
        QTest::newRow("no template") << QByteArray() << "none" << "Error: the test receipt template %1 is missing";
        // A folder under the template's name exists but cannot be opened as a file, which gives
        // the read error without any change of access rights.
        QTest::newRow("unreadable template")
            << QByteArray() << "folder" << "Error: the test receipt template %1 cannot be read";
    }
    void testReceipt()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        QFETCH(QString, error);
        ZoneRig r;
        const QString path = ApplicationPaths::getInstance()->templatesPath() + QStringLiteral("check_test.tmp");
        if (kind == "file")
            writeFile(path, content);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        QVERIFY(run(r, QStringLiteral("enter admin click:pbTestBill")));
        if (error.isEmpty()) {
            // The text goes out decoded from UTF-8, followed by five feeds, a cut and the
            // dispense.
            QCOMPARE(r.printer.calls, QStringList({QStringLiteral("printString:") + QString::fromUtf8(content),
                                                   "feed", "feed", "feed", "feed", "feed", "cut", "dispense"}));
            // The checks below are for the rows in which nothing is printed.
            return;
        }
        QVERIFY(r.printer.calls.isEmpty());
        QVERIFY(r.texts().contains(QStringLiteral("Printing test bill...")));
        // The row's text has %1 for the path, which is known just here. Start and end of the line
        // are compared, and what stands between them is left open.
        QVERIFY2(r.texts().last().startsWith(error.arg(path)), qPrintable(r.texts().last()));
        QVERIFY(r.texts().last().endsWith(QStringLiteral(", nothing printed")));
    }

    void informationScreen()
    {
        ZoneRig r;
        // The rig puts a recording form in this place. The cast is not checked at run time, so it
        // holds just as long as the rig does that.
        auto* info = static_cast<RecordingInfoForm*>(r.forms.adminInfoForm);
        Settings* s = Settings::instance();
        // Each version text is the number of its own key, so "v1|v0|v2|v4" below shows which
        // version went to which place.
        for (auto k : {Setting::version::interface, Setting::version::gate, Setting::version::monitoring,
                       Setting::version::updater})
            s->setStorageValue(Settings::keyPath<Setting::version>(k), QStringLiteral("v%1").arg(int(k)));
        const qlonglong session = qlonglong(r.fx.pay->getNewSession());
        QList<qlonglong> ids;
        // Two payments end in PsPayError, two in ServerOk and one in PsOk. The screen must show
        // 2|2, so the one in PsOk is in neither count.
        const QList<int> states = {PaymentState::PsPayError, PaymentState::ServerOk, PaymentState::PsPayError,
                                   PaymentState::ServerOk, PaymentState::PsOk};
        for (int state : states) {
            ids << qlonglong(r.fx.pay->addPayment(testProvider(), 10, 0, session, false));
            r.fx.pay->changePaymentState(ids.last(), state);
        }
        QVERIFY(run(r, QStringLiteral("enter admin click:pbInformation")));
        QCOMPARE(info->calls, QStringList({"setHwStates:" + QString::number(r.fx.hw->getHwsStaus().size()),
                                           "setVersions:v1|v0|v2|v4", "setPaymentCount:2|2"}));
        // Counted from the last encashment's last payment on.
        QVERIFY(r.fx.exec(QStringLiteral("base.dat"),
                          QStringLiteral("INSERT INTO encashment (ecId, amount, commission, endDate, collectorId, "
                                         "startPtId, endPtId) VALUES (1, 0, 0, DATETIME(), 0, ?, ?)"),
                          {ids.first(), ids.at(1)}));
        // The encashment ends with the second payment. The third to fifth remain, one in each of
        // the three states, which gives 1|1.
        info->calls.clear();
        QVERIFY(run(r, QStringLiteral("click:pbRefresh")));
        QCOMPARE(info->calls.last(), QStringLiteral("setPaymentCount:1|1"));
    }

    // --- the daily Z report ------------------------------------------------------

    void autoZReport_data()
    {
        // time is the daily hour from the settings, last the stored time of the last report, now
        // the clock and on the switch.
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("on");
        QTest::addColumn<bool>("report");

        // The rows fit one rule: a report is due once today's time is reached and the last report
        // lies before it. Here 23:30 is past 23:00 and the last report is from the day before.
        QTest::newRow("started after the time, none today") << "23:00" << "2026-03-09 23:01:00" << "2026-03-10 23:30" << 1 << true;
        QTest::newRow("done yesterday, before the time") << "23:00" << "2026-03-09 23:01:00" << "2026-03-10 00:10" << 1 << false;
        QTest::newRow("done yesterday, at the time") << "23:00" << "2026-03-09 23:01:00" << "2026-03-10 23:00" << 1 << true;
        QTest::newRow("done today") << "23:00" << "2026-03-10 23:00:10" << "2026-03-10 23:40" << 1 << false;
        // An empty or malformed time counts as 00:00, so the first check of a new day is due.
        QTest::newRow("no time: first check of a day") << "" << "2026-03-09 23:01:00" << "2026-03-10 00:00" << 1 << true;
        QTest::newRow("malformed time") << "7 pm" << "2026-03-09 23:01:00" << "2026-03-10 00:01" << 1 << true;
        QTest::newRow("no last report") << "23:00" << "" << "2026-03-10 23:00" << 1 << true;
        // An unreadable last report counts as none, but it does not bring the report forward: at
        // 22:59 the time is not yet reached.
        QTest::newRow("unparsable last report") << "23:00" << "yesterday" << "2026-03-10 22:59" << 1 << false;
        // A stored time ahead of the clock does not make a report due; this day's time has long
        // passed and still nothing is printed.
        QTest::newRow("last report in the future") << "00:00" << "2026-03-12 01:00:00" << "2026-03-11 23:59" << 1 << false;
        QTest::newRow("switched off") << "23:00" << "" << "2026-03-10 23:30" << 0 << false;
    }
    void autoZReport()
    {
        QFETCH(QString, time);
        QFETCH(QString, last);
        QFETCH(QString, now);
        QFETCH(int, on);
        QFETCH(bool, report);
        ZoneRig r(true, true, [&] {
            KioskFixture::setSetting(kkmKey(Setting::kkm::zReportTime), time);
            KioskFixture::setSetting(kkmKey(Setting::kkm::lastZReport), last);
            KioskFixture::setSetting(kkmKey(Setting::kkm::autoZReport), on);
        });
        r.clock = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd hh:mm"));
        // The slot is called by its name and not through a timer. It runs in this thread, so it is
        // done when invokeMethod returns.
        QVERIFY(QMetaObject::invokeMethod(r.zone.get(), "checkTimeForAutoZReport"));
        // A new shift is opened after the report, and the order of the two calls is part of the
        // check.
        QCOMPARE(r.printer.calls, report ? QStringList({"zReport", "openShift"}) : QStringList());
        // With a report the setting takes the time of the clock; without one it stays untouched,
        // even when it holds "yesterday".
        QCOMPARE(Settings::instance()->getValue<Setting::kkm>(Setting::kkm::lastZReport).toString(),
                 report ? r.clock.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : last);
        // Once a day.
        r.printer.calls.clear();
        r.clock = r.clock.addSecs(60);
        QVERIFY(QMetaObject::invokeMethod(r.zone.get(), "checkTimeForAutoZReport"));
        // The row at 22:59 becomes due by the added minute, so the second check is judged just
        // where the first one made a report.
        if (report)
            QCOMPARE(r.printer.calls, QStringList());
    }

    // A report the register refused leaves the day open and is tried again
    // at most every 10 minutes.
    void autoZReportFailure()
    {
        ZoneRig r(true, true, [] {
            KioskFixture::setSetting(kkmKey(Setting::kkm::zReportTime), QStringLiteral("23:00"));
            KioskFixture::setSetting(kkmKey(Setting::kkm::lastZReport), QString());
            KioskFixture::setSetting(kkmKey(Setting::kkm::autoZReport), 1);
        });
        // Paper out makes the register refuse the report.
        r.printer.state = PrnDevice::ErrorPaperOut;
        r.clock = QDateTime(QDate(2026, 3, 10), QTime(23, 0), Qt::LocalTime);
        // The minutes count from 23:00, the time set above, and not from the check before.
        const auto check = [&](int minutes) {
            r.clock = QDateTime(QDate(2026, 3, 10), QTime(23, 0), Qt::LocalTime).addSecs(minutes * 60);
            QMetaObject::invokeMethod(r.zone.get(), "checkTimeForAutoZReport");
        };
        check(0);
        // No shift is opened after a refused report, and the empty lastZReport below keeps the day
        // open.
        QCOMPARE(r.printer.calls, QStringList({"zReport"}));
        QVERIFY(Settings::instance()->getValue<Setting::kkm>(Setting::kkm::lastZReport).toString().isEmpty());
        check(5);
        // Five minutes after the failure the register is not asked again, so the number of calls
        // stays at one.
        QCOMPARE(r.printer.calls.size(), 1);
        r.printer.state = PrnDevice::NoError;
        check(10);
        // At ten minutes the second try goes through and the shift is opened. The stored time is
        // that of this try, 23:10, and not the planned 23:00.
        QCOMPARE(r.printer.calls, QStringList({"zReport", "zReport", "openShift"}));
        QCOMPARE(Settings::instance()->getValue<Setting::kkm>(Setting::kkm::lastZReport).toString(),
                 QStringLiteral("2026-03-10 23:10:00"));
    }

    void russianTexts()
    {
        // Qt resources linked in from a static library are not registered by themselves; without
        // this line the translation may not be found.
        Q_INIT_RESOURCE(tarvik_languages);
        Translator translator;
        // Set before the rigs are made, so their screens are built with the Russian texts.
        translator.setLanguage(QStringLiteral("ru"));
        {
            // The block ends this rig before the next one is set up, so the two do not exist at
            // the same time.
            ZoneRig collector;
            QVERIFY(run(collector, QStringLiteral("enter collector prefused")));
            QCOMPARE(collector.questionText(), QStringLiteral("Инкассация не зарегистрирована!\nПовторите попытку"));
        }
        ZoneRig r;
        QVERIFY(run(r, QStringLiteral("enter admin flags:16 back")));
        QCOMPARE(r.questionText(), QStringLiteral("Настройки изменены.\nДля применения нужен перезапуск интерфейса"));
        // The first Back declines the restart; then a new entry with the cassette open brings the
        // alert.
        QVERIFY(run(r, QStringLiteral("back opened:1 enter back")));
        // The first line is cut off, and just the advice after it is compared.
        QCOMPARE(r.questionText().section(QLatin1Char('\n'), 1), QStringLiteral("Проверьте подключение и повторите"));
        // English is set again at the end, since other tests compare English texts.
        translator.setLanguage(QStringLiteral("en"));
    }

    void noZReportWithoutFiscalRegister()
    {
        // The report is switched on, but the first argument gives the rig a printer that is no
        // fiscal register, so not one call may reach it.
        ZoneRig r(false, true, [] { KioskFixture::setSetting(kkmKey(Setting::kkm::autoZReport), 1); });
        r.clock = QDateTime(QDate(2026, 3, 10), QTime(23, 30), Qt::LocalTime);
        QVERIFY(QMetaObject::invokeMethod(r.zone.get(), "checkTimeForAutoZReport"));
        QVERIFY(r.printer.calls.isEmpty());
    }
};

// The Q_OBJECT class stands in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(AdminkaTest)
#include "tst_adminka.moc"
