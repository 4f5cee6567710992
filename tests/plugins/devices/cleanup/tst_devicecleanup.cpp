// Every installed device plug-in is told to stop while its device has
// stopped answering: the kiosk's stop and restart wait for the device
// thread, so cleanupDevice() must end it also in the middle of an exchange.
#include <common/pluginsinterface.h>
#include <devices/abstractdevice.h>
#include <devices/abstractrecyclerdevice.h>
#include <moduleloader/moduleloader.h>

#include <support/ptypair.h>
#include <support/tempapproot.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <memory>

class TstDeviceCleanup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endsWhileStalled_data();
    void endsWhileStalled();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

void TstDeviceCleanup::initTestCase()
{
    m_root.reset(new TempAppRoot);
    QVERIFY(m_root->isValid());
    m_root->storeDefaultSettings();
}

void TstDeviceCleanup::endsWhileStalled_data()
{
    QTest::addColumn<QString>("file");
    const QList<PluginsInterface::_PluginType> kinds{
        PluginsInterface::BillValidator, PluginsInterface::CoinAcceptor, PluginsInterface::Dispenser,
        PluginsInterface::Recycler,
        PluginsInterface::Printer,       PluginsInterface::Modem,        PluginsInterface::BarScanner,
        PluginsInterface::Watchdog};
    int rows = 0;
    for (PluginsInterface::_PluginType kind : kinds) {
        for (const PluginInfo& info : ModuleLoader::instance()->getPluginsInfoByType(kind)) {
            QTest::newRow(qPrintable(info.fullFileName())) << info.fullFileName();
            ++rows;
        }
    }
    if (rows == 0)
        QTest::newRow("no device plug-in installed") << QString();
}

void TstDeviceCleanup::endsWhileStalled()
{
    QFETCH(QString, file);
    QVERIFY2(!file.isEmpty(), "TARVIK_PLUGINS names no folder with device plug-ins");
    PtyPair line; // nobody answers on the master side
    QVERIFY(line.isValid());
    ModuleLoader* loader = ModuleLoader::instance();
    QPointer<QObject> root = loader->rootObject(loader->loadPluginFile(file));
    AbstractDevice* device = qobject_cast<AbstractDevice*>(root.data());
    // The recycler answers only as itself (both of its sides are devices).
    if (!device)
        device = qobject_cast<AbstractRecyclerDevice*>(root.data());
    QVERIFY(device);
    device->setConfiguredPort(line.slavePath());
    device->startDevice();
    device->initDevice();
    auto* thread = qobject_cast<QThread*>(root.data());
    if (thread && thread->isRunning()) {
        // The thread's first request is on the line and will get no reply.
        line.read(3000);
        QElapsedTimer stopping;
        stopping.start();
        device->cleanupDevice();
        QTRY_VERIFY_WITH_TIMEOUT(root.isNull() || !thread->isRunning(), 10000);
        qInfo("%s: the device thread ended %lld ms after cleanupDevice()", qPrintable(file), stopping.elapsed());
    } else {
        device->cleanupDevice();
    }
    if (root)
        loader->unloadPlugin(file);
}

QTEST_MAIN(TstDeviceCleanup)
#include "tst_devicecleanup.moc"
