// The service helper on the real store in a temp root, a recording device set
// and a recording printer.

#include "registerfixture.h"

#include "adminhelper.h"

#include <support/recordingdevices.h>
#include <support/recordingprinter.h>

#include <common/settinggroups.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbenc.h>

#include <QSignalSpy>
#include <QtTest>

namespace {

// The full settings path of a key, the form in which the tests both write a setting and read it
// back.
QString generalKey(Setting::general::key k)
{
    return Settings::keyPath<Setting::general>(k);
}

// Puts a list of pairs into one comparable text: {"10", true}, {"50", false} becomes "10+ 50".
QString pairsText(const QList<QPair<QString, bool>>& pairs)
{
    QStringList out;
    for (const auto& p : pairs)
        out << p.first + (p.second ? QStringLiteral("+") : QString());
    return out.join(QLatin1Char(' '));
}

}  // namespace

// Each test function builds its own Rig, so log lines, recorded calls and pending actions do not
// pass from one data row to the next.
class AdminHelperTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // The order of the members matters: the helper is given pointers to the store, the devices
        // and the printer, and being declared after them it is destroyed before them.
        RegisterFixture fx;
        RecordingDevices devices;
        RecordingPrinter printer;
        AdminHelper helper;
        QStringList log;

        Rig()
        {
            helper.setDb(fx.root);
            helper.setDevices(&devices);
            devices.printer = &printer;
            // The lambda holds the address of this Rig, so a Rig must stay where it was built and
            // not be copied or moved.
            QObject::connect(&helper, &AdminHelper::toLog,
                             [this](const QString& source, const QString& text) { log << source + QStringLiteral(": ") + text; });
        }
        // Reaches the store's collector interface directly, so the tests can check what was stored
        // without going through the helper. The result is null if the object does not implement
        // both interfaces.
        AbstractDbEnc* enc() { return dynamic_cast<AbstractDbEnc*>(dynamic_cast<AbstractDbAccess*>(fx.root)); }
    };

private slots:
    // Signals that carry this type can be queued or spied on only when it is known to the
    // meta-type system by name.
    void initTestCase() { qRegisterMetaType<BanknoteCountList>("BanknoteCountList"); }

    void collectors()
    {
        Rig r;
        QVERIFY(r.fx.ready());
        QSignalSpy changed(&r.helper, &AdminHelper::collectorsInfoChanged);

        Collector c;
        c.name = QStringLiteral("Ivan");
        c.password = QStringLiteral("s3cret");
        c.phone = QStringLiteral("9160001122");
        QVERIFY(r.helper.addCollector(c));
        // addCollector() is expected to write the new id into c; the steps below all use it.
        QVERIFY(c.id > 0);
        QCOMPARE(r.enc()->getCollector(c.id).name, QStringLiteral("Ivan"));

        c.phone = QStringLiteral("9160003344");
        QVERIFY(r.helper.changeCollector(c));
        QCOMPARE(r.enc()->getCollector(c.id).phone, QStringLiteral("9160003344"));

        r.helper.setActiveCollector(c.id);
        QCOMPARE(r.helper.getActiveCollector(), r.enc()->getCollector(c.id));
        r.helper.removeCollector(c.id);
        // Either an empty collector or one without a name counts as removed.
        QVERIFY(r.enc()->getCollector(c.id).isEmpty() || r.enc()->getCollector(c.id).name.isEmpty());
        // One signal each for adding, changing and removing; choosing the active collector sends
        // none.
        QCOMPARE(changed.count(), 3);

        const QStringList expected{
            QStringLiteral("AdminHelper: Add new encashment collector 'Ivan' with phone 9160001122"),
            QStringLiteral("AdminHelper: Edit phone/password collector with id=%1").arg(c.id),
            QStringLiteral("AdminHelper: Remove collector with id=%1").arg(c.id)};
        // The whole log is compared, so setActiveCollector() must not write a line either. The
        // loop below checks that the password does not appear in any line.
        QCOMPARE(r.log, expected);
        for (const QString& line : r.log)
            QVERIFY2(!line.contains(QStringLiteral("s3cret")), qPrintable(line));
    }

    // The built-in collectors follow the table into the settings, saved, and
    // only when the store kept the edit.
    void builtInCollectors_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("kept");
        QTest::newRow("administrator") << 0 << "4321" << true;
        QTest::newRow("collector") << -1 << "8765" << true;
        // A refused edit must leave the old values both in the store and in the settings.
        QTest::newRow("empty password refused") << 0 << "" << false;
    }

    void builtInCollectors()
    {
        QFETCH(int, id);
        QFETCH(QString, password);
        QFETCH(bool, kept);
        Rig r;
        QVERIFY(r.fx.ready());
        // The row is written straight into the table, replacing one with the same id, so that the
        // store and the settings both start from "old" and "111" and a change in either one shows.
        QVERIFY(r.fx.exec(QStringLiteral("base.dat"),
                          QStringLiteral("INSERT OR REPLACE INTO collectors (collectorId, name, basePassword, phone, isAdmin) "
                                         "VALUES (?, 'built-in', 'old', '111', ?)"),
                          {id, id == 0 ? 1 : 0}));
        KioskFixture::setSetting(generalKey(Setting::general::collectorPhone), QStringLiteral("111"));
        KioskFixture::setSetting(generalKey(Setting::general::adminPassword), QStringLiteral("old"));
        KioskFixture::setSetting(generalKey(Setting::general::collectorPassword), QStringLiteral("old"));

        Collector c;
        c.id = id;
        c.name = QStringLiteral("built-in");
        c.password = password;
        c.phone = QStringLiteral("222");
        c.isAdmin = id == 0;
        // The return value tells whether the store accepted the edit; the checks below expect the
        // settings to have followed it.
        QCOMPARE(r.helper.changeCollector(c), kept);

        // Read back from the file, as the next start would.
        QSettings* storage = Settings::instance()->getStorage();
        storage->sync();
        const QString passwordKey = generalKey(id == 0 ? Setting::general::adminPassword : Setting::general::collectorPassword);
        // The other built-in account's password, which must stay "old": for id 0 this is the
        // collector's, for id -1 the administrator's.
        const QString otherKey = generalKey(id == 0 ? Setting::general::collectorPassword : Setting::general::adminPassword);
        QCOMPARE(Settings::instance()->getStorageValue(passwordKey).toString(), kept ? password : QStringLiteral("old"));
        QCOMPARE(Settings::instance()->getStorageValue(otherKey).toString(), QStringLiteral("old"));
        // Both built-in accounts write their phone to this one key, so the administrator row
        // expects "222" here too.
        QCOMPARE(Settings::instance()->getStorageValue(generalKey(Setting::general::collectorPhone)).toString(),
                 kept ? QStringLiteral("222") : QStringLiteral("111"));
        QCOMPARE(r.enc()->getCollector(id).password, kept ? password : QStringLiteral("old"));
    }

    void nominals_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("listed");
        // Roubles: 10 is a note and a coin, listed once at the place of the note.
        QTest::newRow("none enabled") << "" << "10 50 100 200 500 1000 2000 5000 1 2 5";
        // The order of the result comes from the currency and not from the stored text: 5 is
        // stored last and also listed last, because the coins follow the notes.
        QTest::newRow("some enabled") << "10;500;5" << "10+ 50 100 200 500+ 1000 2000 5000 1 2 5+";
        // 3 is not among the listed nominals and the part between the two semicolons is empty, so
        // only 100 is marked.
        QTest::newRow("unknown and empty parts ignored") << "3;;100" << "10 50 100+ 200 500 1000 2000 5000 1 2 5";
    }

    void nominals()
    {
        QFETCH(QString, stored);
        QFETCH(QString, listed);
        Rig r;
        KioskFixture::setSetting(generalKey(Setting::general::currencyId), 643);
        KioskFixture::setSetting(generalKey(Setting::general::acceptedNominals), stored);
        const QList<QPair<QString, bool>> pairs = r.helper.getAvalaibleNominals();
        QCOMPARE(pairsText(pairs), listed);

        // Stored back, unknown parts drop out.
        r.helper.setAvalaibleNominals(pairs);
        // The expected text is built from the enabled pairs in list order: the row "3;;100" is
        // written back as "100", and the row with none enabled as an empty text.
        QStringList on;
        for (const auto& p : pairs)
            if (p.second)
                on << p.first;
        QCOMPARE(Settings::instance()->getStorageValue(generalKey(Setting::general::acceptedNominals)).toString(),
                 on.join(QLatin1Char(';')));
    }

    void nominalTexts()
    {
        Rig r;
        // Only enabled nominals are stored, so 50 leaves no trace in "10;100".
        r.helper.setAvalaibleNominals({{QStringLiteral("10"), true}, {QStringLiteral("50"), false}, {QStringLiteral("100"), true}});
        QCOMPARE(Settings::instance()->getStorageValue(generalKey(Setting::general::acceptedNominals)).toString(),
                 QStringLiteral("10;100"));
        // This checks Qt's own formatting, without the helper: 'g' writes no trailing zeros.
        QCOMPARE(QString::number(0.5, 'g', 6), QStringLiteral("0.5"));

        // Starts from a written 0, so the result does not depend on the setting's default.
        KioskFixture::setSetting(generalKey(Setting::general::printProvidersReport), 0);
        QVERIFY(!r.helper.isProviderReportEnabled());
        r.helper.setProviderReportEnabled(true);
        QVERIFY(r.helper.isProviderReportEnabled());
        QCOMPARE(Settings::instance()->getStorageValue(generalKey(Setting::general::printProvidersReport)).toInt(), 1);
    }

    void changeActions_data()
    {
        QTest::addColumn<QString>("steps");   // +n / -n, in order
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("afterApply");
        QTest::addColumn<QString>("calls");   // device set calls and signals on apply, in order
        // The pending actions are bits of one number: 4 + 2 + 8 + 1 = 15. The calls on apply come
        // in a fixed order, not in the order in which the actions were set.
        QTest::newRow("all four") << "+4 +2 +8 +1" << 15 << 0 << "updatePrinterSettings readSettings dealer sound";
        QTest::newRow("removing one not pending") << "+1 -2" << 1 << 0 << "updatePrinterSettings";
        QTest::newRow("twice on keeps one") << "+2 +2" << 2 << 0 << "dealer";
        // 16 + 32 + 4 = 52. Applying handles only the 4, so 48 stays pending.
        QTest::newRow("restarts stay") << "+16 +32 +4" << 52 << 48 << "sound";
        QTest::newRow("removed before apply") << "+8 +16 -16" << 8 << 0 << "readSettings";
    }

    void changeActions()
    {
        QFETCH(QString, steps);
        QFETCH(int, pending);
        QFETCH(int, afterApply);
        QFETCH(QString, calls);
        Rig r;
        QStringList seen;
        // Device calls are only recorded in a list while signals arrive here. Moving the calls
        // made so far into seen before adding the signal's name, and clearing them, merges both
        // into one sequence in true order.
        connect(&r.helper, &AdminHelper::changeDealerData, [&] { seen << r.devices.calls << QStringLiteral("dealer"); r.devices.calls.clear(); });
        connect(&r.helper, &AdminHelper::changeSoundEnabled, [&] { seen << r.devices.calls << QStringLiteral("sound"); r.devices.calls.clear(); });
        // The first character gives on or off and the rest the action's number, so "-16" switches
        // action 16 off.
        for (const QString& step : steps.split(QLatin1Char(' ')))
            r.helper.setSettingsChangeAction(AbstractAdminHelper::SettingsChangeAction(step.mid(1).toInt()), step[0] == '+');
        QCOMPARE(r.helper.settingsChangeActions(), pending);
        r.helper.applySettingsChanges();
        // Takes the device calls made after the last signal, or all of them when no signal came.
        seen << r.devices.calls;
        QCOMPARE(seen.join(QLatin1Char(' ')), calls);
        QCOMPARE(r.helper.settingsChangeActions(), afterApply);
    }

    void printer_data()
    {
        QTest::addColumn<int>("kind");   // 0 no printer, 1 receipt printer, 2 fiscal
        QTest::addColumn<QString>("reports");
        QTest::newRow("no printer") << 0 << "";
        QTest::newRow("receipt printer") << 1 << "";
        // The same helper calls are made for each kind of printer; only the fiscal one may receive
        // report commands.
        QTest::newRow("fiscal") << 2 << "xReport zReport printBufferizeZReport";
    }

    void printer()
    {
        QFETCH(int, kind);
        QFETCH(QString, reports);
        Rig r;
        r.printer.fiscal = kind == 2;
        // Set for each kind, because a plain receipt printer is also expected to hand on its time;
        // only the row without a printer expects an invalid one.
        r.printer.kkmTime = QDateTime(QDate(2026, 3, 1), QTime(12, 30));
        if (kind == 0)
            r.devices.printer = nullptr;
        QCOMPARE(r.helper.isKKM(), kind == 2);
        QCOMPARE(r.helper.getKKMDateTime(), kind ? r.printer.kkmTime : QDateTime());
        QCOMPARE(r.helper.defaultBigCharCount(), kind ? r.printer.defaultBigCharCount() : 0);
        QCOMPARE(r.helper.defaultSmallCharCount(), kind ? r.printer.defaultSmallCharCount() : 0);
        QVERIFY(!r.helper.havePrinterCustomSettings());
        // With no custom settings this must do nothing: any printer call it made would show up in
        // the list compared below.
        r.helper.showPrinterCustomSettings();
        r.helper.makeXReport();
        r.helper.makeZReport();
        QCOMPARE(r.printer.calls.join(QLatin1Char(' ')), reports);
    }

    void clock()
    {
        Rig r;
        QList<QDateTime> set;
        // Replaces the setting of the real clock, so the test does not change the machine's time.
        // It succeeds on the first call only, which lets the second one show that a failure is
        // passed back.
        r.helper.setClockSetter([&](const QDateTime& t) { set << t; return set.size() == 1; });
        const QDateTime wanted(QDate(2026, 5, 4), QTime(10, 20, 35, 500));
        QVERIFY(r.helper.setSystemTime(wanted));
        QVERIFY(!r.helper.setSystemTime(wanted));
        // Seconds and milliseconds are cut off, not rounded: 10:20:35.500 is set as 10:20:00.
        QCOMPARE(set.value(0), QDateTime(QDate(2026, 5, 4), QTime(10, 20)));

        QSignalSpy ticks(&r.helper, &AdminHelper::currentTimeChanged);
        // Nothing starts the ticking here; the helper must send it by itself within three seconds.
        // The two seconds allowed below cover the delay between the signal and the comparison.
        QVERIFY(ticks.wait(3000));
        QVERIFY(qAbs(ticks.first().first().toDateTime().secsTo(QDateTime::currentDateTime())) <= 2);
    }

    void pluginChoices()
    {
        Rig r;
        const QList<PluginChoice> choices = r.helper.getPluginsByType(PluginsInterface::Database);
        QVERIFY(!choices.isEmpty());
        bool store = false;
        for (const PluginChoice& c : choices) {
            // Paths are expected relative, starting at the plug-in directory.
            QVERIFY2(c.path.startsWith(QStringLiteral("plugins/")), qPrintable(c.path));
            QVERIFY(!c.name.isEmpty());
            // The flag stays set once the store is found, so its place in the list does not
            // matter.
            store = store || c.path == QStringLiteral("plugins/sqlstore.plugin.dll");
        }
        QVERIFY(store);
    }

    void sessionNotes_data()
    {
        QTest::addColumn<QString>("moves");   // +box:nominal or -box:nominal
        QTest::addColumn<QString>("result");  // nominal:count
        // A nominal whose moves cancel out is still listed, with the count 0.
        QTest::newRow("in and out even out") << "+3:100 -4:100" << "100:0";
        // The count carries no sign: two notes paid out give 2, not -2.
        QTest::newRow("two out") << "-4:100 -4:100" << "100:2";
        QTest::newRow("two kinds") << "+3:100 +3:50 +3:50" << "100:1 50:2";
    }

    void sessionNotes()
    {
        QFETCH(QString, moves);
        QFETCH(QString, result);
        Rig r;
        QVERIFY(r.fx.ready());
        const qlonglong session = qlonglong(r.fx.pay->getNewSession());
        QVERIFY(session > 0);
        for (const QString& m : moves.split(QLatin1Char(' '))) {
            // "-4:100" becomes the box "4" and the nominal "100"; the sign is read separately
            // below.
            const QStringList parts = m.mid(1).split(QLatin1Char(':'));
            const BanknoteCountList n = notes(parts[1].toDouble());
            const int rc = m[0] == '+' ? r.fx.pay->registerInsertedNotes(parts[0].toInt(), n, session)
                                       : r.fx.pay->registerDispensedNotes(parts[0].toInt(), n, session);
            // A negative result means the move was not registered.
            QVERIFY(rc >= 0);
        }
        QStringList got;
        for (const BanknoteCount& c : r.helper.getCassetteOperations(int(session)))
            got << QStringLiteral("%1:%2").arg(c.banknote().nominal()).arg(c.count());
        QCOMPARE(got.join(QLatin1Char(' ')), result);
    }

    // A helper that was given neither a store nor devices must answer each query with zero, false
    // or an empty list instead of failing.
    void withoutStoreOrDevices()
    {
        AdminHelper helper;
        QSignalSpy changed(&helper, &AdminHelper::collectorsInfoChanged);
        Collector c;
        c.password = QStringLiteral("x");
        QVERIFY(!helper.addCollector(c));
        // The signal is sent even though the collector was not added, so it does not prove that an
        // edit was kept.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(helper.dispenserCassetteCount(), 0);
        QVERIFY(helper.getDispenserCassettes().isEmpty());
        QVERIFY(!helper.hasRecycler());
        QCOMPARE(helper.openedCassette(), 0);
        QVERIFY(helper.getCassetteOperations(1).isEmpty());
        QList<Encashment> list;
        helper.getEncashmentList(list);
        QVERIFY(list.isEmpty());
    }
};

// Creates the application object before the tests run; timers and the waiting in clock() need it.
// The moc output is included after it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(AdminHelperTest)
#include "tst_adminhelper.moc"
