// The kiosk core's parts on their own: daily logs, the rejection counter,
// the cassette numbering, the devices without hardware, the extra groups.

#include <support/tempapproot.h>

#include "cassetteregistry.h"
#include "logs.h"
#include "nullbillvalidator.h"
#include "nullcoinacceptor.h"
#include "tarvik.h"
#include "tarvikconstants.h"
#include "validatorrejectcounter.h"

#include <common/applicationpaths.h>
#include <common/settings.h>

#include <QtTest>

// Checks the parts of the kiosk core one at a time, inside the test process and without the kiosk
// program. Where a slot has a partner ending in _data, Qt Test runs it once for each row, and
// QFETCH takes the columns by name, so names and types must match on both sides. Tests that touch
// logs or settings first create a temporary application root of their own. Expected ids, names and
// limits are written out as literals, so a change of the numbering or of a text shows up here.
class TarvikPartsTest : public QObject
{
    Q_OBJECT

private slots:
    // What a watcher reads of the loop's result: only the low byte survives.
    void processExitCode_data()
    {
        QTest::addColumn<int>("loop");
        QTest::addColumn<int>("code");
        QTest::newRow("clean end") << 0 << 0;
        QTest::newRow("failed start") << 1 << 1;
        QTest::newRow("last byte value") << 255 << 255;
        // An exit status keeps 8 bits: 256 would leave 0 and look like a clean end, so it has to
        // become 2.
        QTest::newRow("256 would read as 0") << 256 << 2;
        // 16777216 is 0x1000000, whose low byte is 0 as well.
        QTest::newRow("Escape key code") << 16777216 << 2;
        // The low byte of -1 is 255, which would pass for a real 255.
        QTest::newRow("negative") << -1 << 2;
    }
    void processExitCode()
    {
        QFETCH(int, loop);
        QFETCH(int, code);
        QCOMPARE(TarvikConst::processExitCode(loop), code);
    }

    void logLines_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("stamped");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("stamped") << "Tarvik" << true
                                 << "^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] -> Tarvik: текст\\n$";
        // An empty source drops the name and its colon but keeps the arrow.
        QTest::newRow("empty source") << "" << true << "^\\[[^\\]]+\\] -> текст\\n$";
        // Without a stamp the arrow goes too: only the text and the newline are left.
        QTest::newRow("unstamped") << "" << false << "^текст\\n$";
    }
    void logLines()
    {
        QFETCH(QString, source);
        QFETCH(bool, stamped);
        QFETCH(QString, pattern);
        TempAppRoot root;
        Logs logs;
        // Given without a trailing slash; logPath() must return it with one, since file names are
        // appended to it.
        logs.setLogPath(root.filePath(QStringLiteral("logs/interface")));
        QCOMPARE(logs.logPath(), root.filePath(QStringLiteral("logs/interface/")));
        QVERIFY(logs.addStringToLog(QStringLiteral("int_x.log"), source, QStringLiteral("текст"), stamped));
        QFile f(root.filePath(QStringLiteral("logs/interface/int_x.log")));
        // Read while the Logs object is still alive, so the line must have reached the file
        // without waiting for a close.
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
    }

    void previousDayIsClosed()
    {
        TempAppRoot root;
        Logs logs;
        logs.setLogPath(root.filePath(QStringLiteral("logs")));
        // The last day of a year, so the next day changes day, month and year in the file name.
        const QDate d = QDate(2026, 12, 31);
        QVERIFY(logs.addStringToLog(Logs::interfaceFileName(d), QString(), QStringLiteral("a")));
        QVERIFY(logs.addStringToLog(Logs::deviceFileName(d), QString(), QStringLiteral("a")));
        // Opening the next interface day closes the previous one, while the device log is another
        // series and stays open: three files written, two left open.
        QVERIFY(logs.addStringToLog(Logs::interfaceFileName(d.addDays(1)), QString(), QStringLiteral("b")));
        QCOMPARE(logs.openFileCount(), 2);   // the new interface day and the device file
        QVERIFY(QFile::exists(root.filePath(QStringLiteral("logs/int_2027-01-01.log"))));
        QCOMPARE(Logs::interfaceFileName(d), QStringLiteral("int_2026-12-31.log"));
        QCOMPARE(Logs::deviceFileName(d), QStringLiteral("dev_2026-12-31.log"));
    }

    void lineGoesToTheFileOfItsStamp()
    {
        TempAppRoot root;
        Logs logs;
        logs.setLogPath(root.filePath(QStringLiteral("logs")));
        const QDateTime last(QDate(2026, 12, 31), QTime(23, 59, 59, 999));
        // One millisecond after 23:59:59.999 is midnight of 1 January 2027, the tightest case for
        // a line landing in the wrong day's file.
        const QDateTime first = last.addMSecs(1);
        QVERIFY(logs.addStampedLine(Logs::interfaceFileName(last.date()), QStringLiteral("Tarvik"), QStringLiteral("a"), last));
        QVERIFY(logs.addStampedLine(Logs::interfaceFileName(first.date()), QStringLiteral("Tarvik"), QStringLiteral("b"), first));
        QFile old(root.filePath(QStringLiteral("logs/int_2026-12-31.log")));
        QFile next(root.filePath(QStringLiteral("logs/int_2027-01-01.log")));
        QVERIFY(old.open(QIODevice::ReadOnly) && next.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(old.readAll()), QStringLiteral("[2026-12-31 23:59:59.999] -> Tarvik: a\n"));
        QCOMPARE(QString::fromUtf8(next.readAll()), QStringLiteral("[2027-01-01 00:00:00.000] -> Tarvik: b\n"));
    }

    void unwritableFolderLosesTheLine()
    {
        TempAppRoot root;
        // A plain file stands where a folder is needed. Unlike withdrawn permissions, this also
        // stops a test run as root.
        QFile blocker(root.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Logs logs;
        logs.setLogPath(root.filePath(QStringLiteral("blocked/logs")));
        // The failure is reported by the return value, and no half-opened file may stay in the
        // count.
        QVERIFY(!logs.addStringToLog(QStringLiteral("int.log"), QString(), QStringLiteral("x")));
        QCOMPARE(logs.openFileCount(), 0);
    }

    void rejectionCounter_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("stepSeconds");
        QTest::addColumn<int>("acceptAfter");   // -1: none
        QTest::addColumn<int>("expected");
        // One rejection short of the 16 needed, although the span of 14 * 240 = 3360 s is long
        // enough.
        QTest::newRow("15 over an hour") << 15 << 240 << -1 << 0;
        // The 16th rejection comes 15 * 240 = 3600 s after the first, so both conditions hold and
        // the signal is sent once.
        QTest::newRow("16 over an hour") << 16 << 240 << -1 << 1;
        // The signal is repeated for the 17th rejection, not sent just once per series.
        QTest::newRow("17 over an hour") << 17 << 240 << -1 << 2;
        // Many rejections in a short time do not count: all 40 span 39 * 15 = 585 s.
        QTest::newRow("40 in ten minutes") << 40 << 15 << -1 << 0;
        // 15 * 60 = 900 s is exactly the limit, and the span has to exceed it.
        QTest::newRow("16 exactly 900 s") << 16 << 60 << -1 << 0;
        // 15 * 80 = 1200 s would be enough, but the accepted note after the 10th starts the count
        // again and only 6 follow.
        QTest::newRow("accepted after the 10th") << 16 << 80 << 10 << 0;
    }
    void rejectionCounter()
    {
        QFETCH(int, count);
        QFETCH(int, stepSeconds);
        QFETCH(int, acceptAfter);
        QFETCH(int, expected);
        ValidatorRejectCounter counter;
        NullBillValidator validator;
        // The counter learns of accepted notes through this validator's signals, so it must be
        // attached before the loop.
        counter.setValidator(&validator);
        QSignalSpy spy(&counter, &ValidatorRejectCounter::rejectingLimit);
        for (int i = 0; i < count; ++i) {
            counter.addRejection(VRejectionError::Optic, 5000 + unsigned(i * stepSeconds));
            // i + 1 is the number of rejections so far; -1 never matches, so those rows have no
            // accepted note.
            if (i + 1 == acceptAfter)
                emit validator.billEscrow(100);
        }
        QCOMPARE(spy.count(), expected);
    }

    void rejectionReasonsCountApart()
    {
        ValidatorRejectCounter counter;
        for (int i = 0; i < 16; ++i) {
            // Steps of 61 s give 15 * 61 = 915 s, just over the 900 s limit.
            counter.addRejection(VRejectionError::RemainedInHead, 100 + i * 61);
            counter.addRejection(VRejectionError::Insertion, 100 + i * 61);
        }
        unsigned n = 0;
        unsigned span = 0;
        counter.statistics(VRejectionError::Insertion, n, span);
        // 16 and not 32: the rejections for the other reason, made at the same times, are not
        // mixed in.
        QCOMPARE(n, 16u);
        QCOMPARE(span, 915u);
        VRejectionError::TypeError reason = VRejectionError::NoError;
        // Both reasons are past the limit here; the one with the value 1 is reported.
        QVERIFY(counter.limitReachedReason(reason));
        QCOMPARE(int(reason), 1);
        NullBillValidator validator;
        counter.setValidator(&validator);
        // A stacked note clears the counts of both reasons, including those gathered before the
        // validator was attached.
        emit validator.stacked(1, BanknoteCountList());
        QVERIFY(!counter.limitReachedReason(reason));
    }

    void cassetteNumbering_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("nameCode");
        QTest::addColumn<QString>("name");
        // Ids run through all cassettes: 1 and 2 for the stackers, 3 for the reject tray, dispense
        // n as n + 3, 10 for the recycler stacker, recycle n as n + 10. Id 0 means that there is
        // no such cassette.
        QTest::newRow("validator stacker") << 0 << 1 << 0 << 1 << 2 << "Validator stacker";
        QTest::newRow("coin stacker") << 0 << 4 << 0 << 2 << 3 << "Coinacceptor stacker";
        QTest::newRow("reject tray") << 1 << 2 << 0 << 3 << 4 << "Dispeneser rejector";
        QTest::newRow("dispense 1") << 2 << 2 << 1 << 4 << 5 << "Dispeneser cassette 1";
        QTest::newRow("dispense 4") << 2 << 2 << 4 << 7 << 8 << "Dispeneser cassette 4";
        // The id still follows n + 3, but the name code is 9, as for recycle 9, and not 10 by the
        // pattern of dispense 1 and 4.
        QTest::newRow("dispense 6") << 2 << 2 << 6 << 9 << 9 << "Dispeneser cassette 6";
        // 7 + 3 would be 10, the recycler stacker's id, so a seventh dispense cassette gets 0.
        QTest::newRow("dispense 7") << 2 << 2 << 7 << 0 << 9 << "";
        QTest::newRow("recycler stacker") << 0 << 3 << 0 << 10 << 2 << "Recycler stacker";
        QTest::newRow("recycle 9") << 3 << 3 << 9 << 19 << 9 << "Recycler cassette 9";
        QTest::newRow("stack in a dispenser") << 0 << 2 << 0 << 0 << 9 << "";
    }
    void cassetteNumbering()
    {
        QFETCH(int, kind);
        QFETCH(int, device);
        QFETCH(int, number);
        QFETCH(int, id);
        QFETCH(int, nameCode);
        QFETCH(QString, name);
        const CassetteDescription d = CassetteRegistry::describe(kind, AbstractDevice::DeviceType(device), number);
        QCOMPARE(d.id, id);
        // For id 0 the name code is not compared, so the 9 in those rows has no effect.
        if (id)
            QCOMPARE(int(d.name), nameCode);
        // The name is looked up by id alone, because that is what callers have once the
        // description is gone.
        QCOMPARE(CassetteRegistry::cassetteName(id), name);
    }

    void cassetteNamesOutsideTheRangeAreEmpty()
    {
        // 20 is the first id past recycle 9, which is 19.
        for (int id : {0, 20, -1})
            QVERIFY(CassetteRegistry::cassetteName(id).isEmpty());
    }

    void plugsDoNothing()
    {
        NullBillValidator bv;
        NullCoinAcceptor ca;
        QCOMPARE(int(bv.type()), 1);
        QCOMPARE(int(ca.type()), 4);
        QVERIFY(bv.isPlug() && ca.isPlug());
        QCOMPARE(bv.model(), QStringLiteral("NullBillValidator"));
        QCOMPARE(ca.model(), QStringLiteral("NullCoinAcceptor"));
        QVERIFY(bv.romVersion().isEmpty());
        QSignalSpy escrow(&bv, SIGNAL(billEscrow(double)));
        QSignalSpy init(&bv, SIGNAL(initComplete()));
        bv.billEnable();
        bv.billStack();
        bv.billReturn();
        bv.billReset();
        bv.billDisable();
        ca.coinEnable();
        // Enabling and stacking must not produce a note out of nothing.
        QCOMPARE(escrow.count(), 0);
        bv.initDevice();
        // Initialisation does report completion, at once and without an event loop, so code
        // waiting for the signal can go on.
        QCOMPARE(init.count(), 1);
        QVERIFY(bv.startDevice());
    }

    void defaultLanguageIsEnglish_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("code");
        // This row and the next show that the word "default" is matched regardless of case; other
        // codes, such as "ru", pass through unchanged.
        QTest::newRow("default") << "default" << "en";
        QTest::newRow("DEFAULT") << "DEFAULT" << "en";
        QTest::newRow("ru") << "ru" << "ru";
    }
    void defaultLanguageIsEnglish()
    {
        QFETCH(QString, setting);
        QFETCH(QString, code);
        TempAppRoot root;
        // Stored before the slot is called, since onLanguageChanged() takes no argument and reads
        // the setting.
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::language), setting);
        Tarvik core;
        core.onLanguageChanged();
        QCOMPARE(core.language, code);
        // The code must also reach the shared paths object, not only the core's own field.
        QCOMPARE(ApplicationPaths::getInstance()->currentLanguage(), code);
    }

    void extraGroups_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("names");
        // The extra groups fill the list up to eight: 5 leaves room for three, 7 for one, 8 for
        // none. Games stands in the sequence twice.
        QTest::newRow("five") << 5 << 1 << "Games,Traffic fines,Games";
        QTest::newRow("seven") << 7 << 1 << "Games";
        QTest::newRow("eight") << 8 << 1 << "";
        // Six places would be free, but the setting turned off wins.
        QTest::newRow("off") << 2 << 0 << "";
    }
    void extraGroups()
    {
        QFETCH(int, count);
        QFETCH(int, flag);
        QFETCH(QString, names);
        TempAppRoot root;
        Settings::instance()->setStorageValue(Settings::keyPath<Setting::general>(Setting::general::extraProviderGroups), flag);
        QStringList got;
        for (const Group& g : Tarvik::extraProviderGroups(count))
            got << g.name;
        QCOMPARE(got.join(','), names);
    }
};

QTEST_MAIN(TarvikPartsTest)
#include "tst_tarvikparts.moc"
