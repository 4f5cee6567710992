#include <common/command.h>

#include <QMetaEnum>
#include <QtTest>

class TestCommand : public QObject
{
    Q_OBJECT
private slots:
    void keyNamesAreWireTexts_data();
    void keyNamesAreWireTexts();
    void enumerationCoversZeroToFortySevenEndingWithUnknown();
    void unknownTextFallsBackToLastKey();
    void newCommandHasUnknownTypeAndBraceFreeId();
};

void TestCommand::keyNamesAreWireTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::newRow("reboot") << 2 << "RebootComputer";
    QTest::newRow("kill all") << 6 << "KillAll";
    QTest::newRow("kill all but pm") << 7 << "KillAllWoPM";
    QTest::newRow("power off") << 11 << "PowerOff";
    QTest::newRow("ping") << 20 << "Ping";
    QTest::newRow("custom query") << 23 << "CustomQuery";
    QTest::newRow("transfer report") << 36 << "TransferReport";
    QTest::newRow("last transfer") << 37 << "LastTransfer";
    QTest::newRow("updater update") << 40 << "updateFiles";
    QTest::newRow("updater restore") << 41 << "restoreFiles";
    QTest::newRow("updater upload step 1") << 42 << "sendFilesStep1";
    QTest::newRow("updater get files") << 44 << "getFiles";
    QTest::newRow("updater manual load") << 46 << "loadFilesManual";
    QTest::newRow("empty command") << 47 << "Unknown";
}

void TestCommand::keyNamesAreWireTexts()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QCOMPARE(Command::typeName(type), key);
    QCOMPARE(int(Command::typeFromName(key)), type);
}

void TestCommand::enumerationCoversZeroToFortySevenEndingWithUnknown()
{
    const QMetaEnum e = QMetaEnum::fromType<Command::CommandId>();
    QCOMPARE(QString::fromLatin1(e.name()), QStringLiteral("CommandId"));
    QCOMPARE(e.keyCount(), 48);
    QSet<QString> lowered;
    for (int v = 0; v <= 47; ++v) {
        const QString k = Command::typeName(v);
        QVERIFY2(!k.isEmpty(), qPrintable(QString::number(v)));
        lowered << k.toLower();
    }
    QCOMPARE(lowered.size(), 48);   // the queue compares type texts without case
    QCOMPARE(QString::fromLatin1(e.key(e.keyCount() - 1)), QStringLiteral("Unknown"));
    QCOMPARE(Command::typeName(12).toLower(), QStringLiteral("suspendinterface"));
    QVERIFY(lowered.contains(QStringLiteral("getsessionid")));
    QCOMPARE(Command::typeFromName(QStringLiteral("updateComplete")), Command::updateComplete);
    QCOMPARE(Command::typeFromName(QStringLiteral("needReboot")), Command::needReboot);
    QVERIFY(Command::typeName(48).isEmpty());
}

void TestCommand::unknownTextFallsBackToLastKey()
{
    QCOMPARE(Command::typeFromName(QStringLiteral("NoSuchCommand")), Command::Unknown);
    QCOMPARE(Command::typeFromName(QString()), Command::Unknown);
    QCOMPARE(Command::typeFromName(QStringLiteral("killall")), Command::Unknown);   // exact texts only
}

void TestCommand::newCommandHasUnknownTypeAndBraceFreeId()
{
    Command c;
    QCOMPARE(c.type, Command::Unknown);
    QVERIFY(c.id.isEmpty());
    const QString id = Command::newId();
    QCOMPARE(id.size(), 36);
    QVERIFY(!id.contains('{') && !id.contains('}'));
}

QTEST_GUILESS_MAIN(TestCommand)
#include "tst_command.moc"
