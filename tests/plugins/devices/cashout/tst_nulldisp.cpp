// The dispenser plug loaded as the kiosk loads it: a plug-in file of the build.

#include <common/pluginsinterface.h>
#include <devices/abstractdispenserdevice.h>

#include <QDir>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

class TestNulldisp : public QObject
{
    Q_OBJECT

private:
    QPluginLoader m_loader;
    QObject* m_root = nullptr;
    AbstractDispenserDevice* m_disp = nullptr;

private slots:
    void initTestCase()
    {
        m_loader.setFileName(QDir(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS"))).filePath("nulldisp.plugin.so"));
        m_root = m_loader.instance();
        QVERIFY2(m_root, qPrintable(m_loader.errorString()));
        m_disp = qobject_cast<AbstractDispenserDevice*>(m_root);
        QVERIFY(m_disp);
    }

    void metadataAndIdentity()
    {
        const QJsonObject meta = m_loader.metaData().value("MetaData").toObject();
        QCOMPARE(meta.value("type").toInt(), 24);
        QCOMPARE(meta.value("noProbe").toBool(), true);
        QCOMPARE(m_root->metaObject()->className(), "Nulldisp");
        QVERIFY(qobject_cast<PluginsInterface*>(m_root));
        QVERIFY(m_root->qt_metacast(PluginsInterface_iid));
        QCOMPARE(qobject_cast<PluginsInterface*>(m_root)->pluginType(), 24);
        QCOMPARE(qobject_cast<PluginsInterface*>(m_root)->pluginInfo(), QString("NotImplement"));
        // One root object per process.
        QCOMPARE(m_loader.instance(), m_root);

        QCOMPARE(m_disp->model(), QString("DispenserPlug"));
        QCOMPARE(m_disp->romVersion(), QString());
        QVERIFY(m_disp->IsItYou());
        QVERIFY(m_disp->isPlug());
        QCOMPARE(m_disp->type(), AbstractDevice::Dispenser);
    }

    void initDeviceStaysPowerOff()
    {
        QSignalSpy state(m_root, SIGNAL(stateChanged()));
        QSignalSpy init(m_root, SIGNAL(initComplete()));
        m_disp->initDevice();
        m_disp->initDevice();
        QCOMPARE(state.count(), 2);
        QCOMPARE(init.count(), 2);
        QCOMPARE(m_disp->getState(), 3);
        QCOMPARE(m_disp->getStateDescription(), QString("Power off"));
        QCOMPARE(m_disp->getError(), 0);
        QVERIFY(m_disp->cassettes().isEmpty());
        QCOMPARE(m_disp->cassetteCount(), 0);
        QVERIFY(!m_disp->isReady());
    }

    void requestsFail_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("line");
        QTest::newRow("by sum") << 0 << false << "PLUG!!! dispense summ 500";
        QTest::newRow("by sum, check only") << 0 << true << "PLUG!!! dispense summ 500";
        QTest::newRow("by count") << 1 << true << "PLUG!!! dispense count=3 from cassette=2";
        QTest::newRow("by count, request") << 1 << false << "PLUG!!! dispense count=3 from cassette=2";
        QTest::newRow("test dispense") << 2 << false << "PLUG!!! testDispense from 1 cassette";
        QTest::newRow("purge") << 3 << false << "PLUG!!! purge";
        QTest::newRow("abort") << 4 << false << "PLUG!!! Call abort dispense";
    }

    void requestsFail()
    {
        QFETCH(int, op);
        QFETCH(bool, check);
        QFETCH(QString, line);
        QSignalSpy log(m_root, SIGNAL(toLog(QString)));
        QSignalSpy anyState(m_root, SIGNAL(stateChanged()));
        QSignalSpy out(m_root, SIGNAL(dispenseComplete(double)));
        bool result = false;
        switch (op) {
        case 0: {
            double x = 7;
            result = m_disp->dispense(1, 500.0, x, check);
            QCOMPARE(x, 0.0);
            break;
        }
        case 1: {
            int a = 7, b = 7;
            result = m_disp->dispense(2, 3, a, b, check);
            QCOMPARE(a, 0);
            QCOMPARE(b, 0);
            break;
        }
        case 2: {
            int r = 7;
            result = m_disp->testDispense(1, r);
            QCOMPARE(r, 0);
            break;
        }
        case 3: result = m_disp->purge(); break;
        case 4: m_disp->abortDispense(); break;
        }
        QVERIFY(!result);
        QCOMPARE(log.count(), 1);
        QCOMPARE(log.at(0).at(0).toString(), line);
        QCOMPARE(anyState.count(), 0);
        QCOMPARE(out.count(), 0);
        QCOMPARE(m_disp->getState(), 3);
    }

};

QTEST_GUILESS_MAIN(TestNulldisp)
#include "tst_nulldisp.moc"
