/*
 * Compares the lookups for device states, rejection reasons and dispenser texts with literal codes
 * and strings. Two pairs of slots go through the known states and rejections row by row, while
 * other slots check the size of the tables and the answer to codes outside them. Sizes and rows
 * work together: an entry added to the library without a row here makes a size check fail. The
 * lookups are static, so no device, port or thread is involved.
 */
#include <devices/dispensertexttables.h>
#include <devices/vrejectionerror.h>
#include <devices/vstatecommon.h>

#include <QtTest>

// The names are written into the rejection statistics and into hardware
// states and logs: these tables pin them.
class TestDeviceTables : public QObject
{
    Q_OBJECT

private slots:
    void stateNames_data();
    void stateNames();
    void unknownState();
    void rejectionNames_data();
    void rejectionNames();
    void unknownRejection();
    void rejectionMetaTypeIsRegistered();
    void dispenserTexts();
};

void TestDeviceTables::stateNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fatal");
    // Fatal states do not form a range: 1602 to 1605 and 1607 are fatal, but 1606 between them is
    // not. A lookup that only compared limits would fail on that row.
    const struct { int code; const char* name; bool fatal; } rows[] = {
        {1600, "PowerUpWithBillInValidator", false}, {1601, "PowerUpWithBillInStacker", false},
        {1602, "StackerFull", true}, {1603, "StackerOpen", true}, {1604, "ValidatorJammed", true},
        {1605, "DeviceFailure", true}, {1606, "Cheated", false}, {1607, "Failure", true},
        {1608, "CommunicationError", false}, {1609, "InvalidCommand", false}, {2600, "Rejecting", false},
        {3600, "Idling", false}, {3601, "Accepting", false}, {3602, "Escrow", false},
        {3603, "Stacking", false}, {3604, "VendValid", false}, {3605, "Stacked", false},
        {3606, "Returning", false}, {3607, "DeviceBusy", false}, {3608, "Disabled", false},
        {3610, "Initialize", false}, {3611, "PowerUp", false}, {3612, "Pause", false},
        {3613, "VersionReply", false}, {3614, "SettingCassetteType", false}, {3615, "Returned", false},
        {3616, "Dispensing", false}, {3617, "Dispensed", false}, {3618, "Unloading", false},
        {3619, "Unloaded", false}, {3620, "InvalidBillNumber", false}, {3621, "CassetteTypeSet", false},
        {3622, "RecyclingUnloaded", false}, {3623, "UnknownStatus", false},
    };
    // The expected name doubles as the row name, so a failure report shows which state broke.
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.code << QString::fromLatin1(r.name) << r.fatal;
}

void TestDeviceTables::stateNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(bool, fatal);
    QCOMPARE(VStateCommon::stateName(code), name);
    QCOMPARE(VStateCommon::isFatal(code), fatal);
    // The wording of a description may change freely; it only has to exist for each known code.
    QVERIFY(!VStateCommon::stateDescription(code).isEmpty());
    // The 34 rows have different codes and each must be found in allStates(). Together with the
    // size of 34 checked in unknownState, this means that the two lists hold exactly the same
    // states.
    QVERIFY(VStateCommon::allStates().contains(VStateCommon::TypeState(code)));
}

void TestDeviceTables::unknownState()
{
    QCOMPARE(VStateCommon::allStates().size(), 34);
    // 3609 is the gap between Disabled (3608) and Initialize (3610), and 3624 is one past the last
    // state, so a lookup by range would be caught.
    for (int code : {0, 3609, 3624, 9999}) {
        QVERIFY(VStateCommon::stateName(code).isEmpty());
        QVERIFY(!VStateCommon::isFatal(code));
        // An unknown state has no name, but its description still carries the number, so for 3609
        // the text contains "3609".
        QVERIFY(VStateCommon::stateDescription(code).contains(QString::number(code)));
    }
}

void TestDeviceTables::rejectionNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // The codes run from 0 to 13 and then jump to 18, which makes the 15 entries that
    // unknownRejection counts.
    const struct { int code; const char* name; } rows[] = {
        {0, "NoError"}, {1, "Insertion"}, {2, "Magnetic"}, {3, "RemainedInHead"}, {4, "Multiplying"},
        {5, "Conveying"}, {6, "Identification"}, {7, "Verification"}, {8, "Optic"}, {9, "Inhibit"},
        {10, "Capacity"}, {11, "Operation"}, {12, "Security"}, {13, "Length"}, {18, "Unknown"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.code << QString::fromLatin1(r.name);
}

void TestDeviceTables::rejectionNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(VRejectionError::errorName(code), name);
    const QString description = VRejectionError::errorDescription(code);
    QVERIFY(!description.isEmpty());
    // The way by name has to end at the same description as the way by code, so a stored name can
    // be shown without its number.
    QCOMPARE(VRejectionError::errorDescriptionByName(name), description);
}

void TestDeviceTables::unknownRejection()
{
    QCOMPARE(VRejectionError::allErrors().size(), 15);
    // 14 and 17 are the two ends of the gap before 18, 19 lies one past the last code and -1 below
    // the first.
    for (int code : {14, 17, 19, -1}) {
        // Unlike an unknown state, which has an empty name, a rejection code outside the table
        // takes the name and text of Unknown.
        QCOMPARE(VRejectionError::errorName(code), QStringLiteral("Unknown"));
        QCOMPARE(VRejectionError::errorDescription(code), VRejectionError::errorDescription(VRejectionError::Unknown));
    }
    // A stored name the library does not know (an older file) shows as it is.
    QCOMPARE(VRejectionError::errorDescriptionByName(QStringLiteral("Strange")), QStringLiteral("Strange"));
}

void TestDeviceTables::rejectionMetaTypeIsRegistered()
{
    // The lookup by text has to come first. qMetaTypeId registers the type when it is called, so
    // the other order would hide a registration that the library had not done.
    const int id = QMetaType::type("VRejectionError::TypeError");
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(id, qMetaTypeId<VRejectionError::TypeError>());
}

void TestDeviceTables::dispenserTexts()
{
    // The counts fix the valid indexes: with 12 errors, 11 is the last one with a text and 12
    // gives an empty string. A negative index is answered with an empty string as well.
    QCOMPARE(DispenserTextTables::stateCount(), 4);
    QCOMPARE(DispenserTextTables::noteStateCount(), 4);
    QCOMPARE(DispenserTextTables::errorCount(), 12);
    QCOMPARE(DispenserTextTables::stateText(0), QStringLiteral("Ready"));
    QCOMPARE(DispenserTextTables::stateText(3), QStringLiteral("Power off"));
    QCOMPARE(DispenserTextTables::noteStateText(2), QStringLiteral("No notes in all cassette"));
    QCOMPARE(DispenserTextTables::errorText(1), QStringLiteral("Sersor error"));
    QCOMPARE(DispenserTextTables::errorText(4), QStringLiteral("Rejector overflow"));
    QCOMPARE(DispenserTextTables::errorText(7), QStringLiteral("No notes in cassette"));
    QCOMPARE(DispenserTextTables::errorText(11), QStringLiteral("Internal error"));
    QVERIFY(DispenserTextTables::errorText(12).isEmpty());
    QVERIFY(DispenserTextTables::stateText(-1).isEmpty());
}

QTEST_GUILESS_MAIN(TestDeviceTables)
#include "tst_devicetables.moc"
