// The rejection counts of a payment reach info.dat through the real database
// plug-in, on databases made by the schema updater.

#include <paymentbase/rejectionerrorstatistics.h>

#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <common/applicationpaths.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbutil.h>

#include <QDate>
#include <QPluginLoader>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

class TestRejectionStore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempAppRoot> root;
    QObject* store = nullptr;

    // (name, count) of today's rows, read from the file with a connection of the test's own.
    QMap<QString, int> todaysRows()
    {
        QMap<QString, int> rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test_info"));
            db.setDatabaseName(ApplicationPaths::getInstance()->dbPath() + QStringLiteral("info.dat"));
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT errorName, errorCount FROM rejectionerrorstatistics "
                                         "WHERE errorDate = :day"));
                q.bindValue(QStringLiteral(":day"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
                if (q.exec())
                    while (q.next())
                        rows.insert(q.value(0).toString(), q.value(1).toInt());
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test_info"));
        return rows;
    }

private slots:
    void initTestCase()
    {
        root.reset(new TempAppRoot);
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
        QMap<QString, int> expected{{VRejectionError::errorName(insertion), 3}, {VRejectionError::errorName(optic), 1}};
        QCOMPARE(todaysRows(), expected);

        // save() keeps the counts: saving again adds them once more.
        stats.save();
        expected[VRejectionError::errorName(insertion)] = 6;
        expected[VRejectionError::errorName(optic)] = 2;
        QCOMPARE(todaysRows(), expected);

        stats.clear();
        stats.save();
        QCOMPARE(todaysRows(), expected);
    }
};

QTEST_GUILESS_MAIN(TestRejectionStore)
#include "tst_rejectionstore.moc"
