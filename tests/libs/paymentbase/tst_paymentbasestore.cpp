// What a payment plug-in writes reaches info.dat through the real database
// plug-in, on databases made by the schema updater: the rejection counts and
// the printed-receipt event.

#include "fakes.h"

#include <paymentbase/rejectionerrorstatistics.h>

#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <common/applicationpaths.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbutil.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

class TestPaymentBaseStore : public QObject
{
    Q_OBJECT

private:
    // Filled in initTestCase() and released only with the test object, so the folders with the
    // databases outlive the plug-in that cleanupTestCase() deletes.
    std::unique_ptr<TempAppRoot> root;
    // Root object of the loaded database plug-in. The tests pass it on as a plain QObject, and
    // cleanupTestCase() deletes it.
    QObject* store = nullptr;

    // (name, count) of today's rows, read from the file with a connection of the test's own.
    QList<QVariantList> infoRows(const QString& sql, const QVariantList& values = QVariantList())
    {
        QList<QVariantList> rows;
        {
            // The inner block ends the life of the connection and its query before
            // removeDatabase() runs; Qt warns about a connection still in use if either outlives
            // that call.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test_info"));
            db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + QStringLiteral("info.dat"));
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant& v : values)
                    q.addBindValue(v);
                // A failed open or exec gives an empty list, so the caller sees missing rows and
                // its comparison fails there.
                if (q.exec())
                    while (q.next()) {
                        QVariantList row;
                        for (int i = 0; i < q.record().count(); ++i)
                            row << q.value(i);
                        rows << row;
                    }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test_info"));
        return rows;
    }

    // Keyed by error name, so a name found twice keeps the last row read. If a second save added a
    // new row of 3 instead of raising the old one, the map would show 3 where 6 is expected.
    QMap<QString, int> todaysRows()
    {
        QMap<QString, int> rows;
        const auto found = infoRows(QStringLiteral("SELECT errorName, errorCount FROM rejectionerrorstatistics "
                                                   "WHERE errorDate = ?"),
                                    {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
        for (const QVariantList& row : found)
            rows.insert(row.at(0).toString(), row.at(1).toInt());
        return rows;
    }

private slots:
    void initTestCase()
    {
        root.reset(new TempAppRoot);
        // The databases have to exist before connectDb() below opens the same folder.
        QVERIFY(createCurrentDatabases(ApplicationPaths::getInstance()->dbPath()));
        QPluginLoader loader(ApplicationPaths::getInstance()->pluginPath() + QStringLiteral("sqlstore.plugin.so"));
        store = loader.instance();
        QVERIFY2(store, qPrintable(loader.errorString()));
        AbstractDbUtil* util = qobject_cast<AbstractDbUtil*>(store);
        QVERIFY(util);
        QCOMPARE(util->connectDb(ApplicationPaths::getInstance()->dbPath()), 1);
        QVERIFY(qobject_cast<AbstractDbHW*>(store));
    }

    // The database plug-in closes its connections when its root object goes,
    // which must happen while the application still runs.
    void cleanupTestCase() { delete store; }

    void countsAreAddedToTheDaysRows()
    {
        const auto insertion = VRejectionError::Insertion;
        const auto optic = VRejectionError::Optic;
        RejectionErrorStatistics stats(store);
        stats.addError(insertion);
        stats.addError(optic);
        stats.addError(insertion);
        stats.addError(insertion);
        stats.save();
        // Insertion was added three times and Optic once, in mixed order, so the counts must be
        // kept per error and not per run of equal errors.
        QMap<QString, int> expected{{VRejectionError::errorName(insertion), 3}, {VRejectionError::errorName(optic), 1}};
        QCOMPARE(todaysRows(), expected);

        // save() keeps the counts: saving again adds them once more.
        stats.save();
        expected[VRejectionError::errorName(insertion)] = 6;
        expected[VRejectionError::errorName(optic)] = 2;
        QCOMPARE(todaysRows(), expected);

        // With the counts cleared, save() has nothing to add, and the rows already in the file
        // must stay at 6 and 2.
        stats.clear();
        stats.save();
        QCOMPARE(todaysRows(), expected);
    }

    // A plug-in counts the rejections its acceptor reports from the device
    // thread and hands them to the store once, when it goes.
    void pluginSavesItsRejectionsWhenItGoes()
    {
        FakeDevices devices;
        FakeBillValidator validator;
        FakeCoinAcceptor coins;
        devices.billValidator = &validator;
        devices.coinAcceptor = &coins;
        const QString name = VRejectionError::errorName(VRejectionError::Security);
        // The tests share one database, so the check is on the difference. A name with no row yet
        // reads as 0.
        const int before = todaysRows().value(name);
        {
            TestPlugin plugin;
            plugin.init(store, nullptr, &devices, false);
            plugin.enableMoneyReceivers();
            validator.inDeviceThread([&] {
                emit validator.billReject(VRejectionError::Security);
                emit validator.billReject(VRejectionError::Security);
            });
            // Calls queued from the device thread to this one are delivered here, while the
            // plug-in still lives; Qt drops events posted to an object that has been destroyed.
            QCoreApplication::sendPostedEvents();
            // Both rejections have been reported by now, yet the file is unchanged: the write
            // comes with the destructor at the end of the block.
            QCOMPARE(todaysRows().value(name), before);
        }
        QCOMPARE(todaysRows().value(name), before + 2);
    }

    void printedReceiptIsAnEvent()
    {
        FakeDevices devices;
        RecordingPrinter printer;
        devices.printer = &printer;
        TestPlugin plugin;
        plugin.init(store, nullptr, &devices, false);
        const QString file = root->filePath(QStringLiteral("receipt.check.txt"));
        QFile receipt(file);
        QVERIFY(receipt.open(QIODevice::WriteOnly));
        receipt.write("Receipt");
        receipt.close();

        plugin.printReceipt(file, false, QStringLiteral("Mobile"), 10);
        QCOMPARE(printer.calls.first(), QStringLiteral("printString:Receipt"));
        const auto events = infoRows(QStringLiteral("SELECT eventCode, data, source FROM events WHERE eventCode = 3156"));
        // Exactly one row, as the database is new for this run and no other test here prints.
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().at(1).toString(), QStringLiteral("Bill printed"));
        QCOMPARE(events.first().at(2).toString(), QStringLiteral("tarvikinterface"));
    }
};

QTEST_GUILESS_MAIN(TestPaymentBaseStore)
#include "tst_paymentbasestore.moc"
