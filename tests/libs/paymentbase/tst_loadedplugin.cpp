// A payment plug-in built and loaded as a real plug-in file: the kiosk binds
// its root object to PaymentBase and drives it through the base's operations.

#include "fakes.h"

#include <support/tempapproot.h>

#include <common/pluginsinterface.h>
#include <moduleloader/moduleloader.h>

#include <QCoreApplication>
#include <QtTest>

#include <memory>

// Follows one plug-in through its whole life: load, interface casts, init, a payment step, a
// stacked note and unload.
class TestLoadedPlugin : public QObject
{
    Q_OBJECT

private:
    // Created before the test function runs and held until the test object goes, so it covers both
    // load and unload.
    std::unique_ptr<TempAppRoot> root;

private slots:
    void initTestCase() { root.reset(new TempAppRoot); }

    void drivenThroughTheBase()
    {
        const QString name = ModuleLoader::instance()->loadPluginFile(QStringLiteral("test/testpayment.plugin.dll"));
        QObject* object = ModuleLoader::instance()->rootObject(name);
        QVERIFY(object);
        // qobject_cast works from Qt's meta-object data and needs no C++ RTTI, so it suits an
        // object that comes from a separately built library.
        PaymentBase* plugin = qobject_cast<PaymentBase*>(object);
        QVERIFY(plugin);
        QCOMPARE(qobject_cast<PluginsInterface*>(object)->pluginType(), int(PluginsInterface::Payment));
        QVERIFY(qobject_cast<ICassetteChanger*>(object));

        QStringList log;
        // Connected before init, otherwise the "Init plugin" line checked below would be missed.
        connect(plugin, &PaymentBase::logMessage, this,
                [&](const QString& who, const QString& text) { log << who + ": " + text; });
        // These locals still exist when the plug-in is unloaded at the end of the function.
        FakeDb db;
        FakeDevices devices;
        FakeBillValidator validator;
        FakeCoinAcceptor coins;
        devices.billValidator = &validator;
        devices.coinAcceptor = &coins;
        plugin->init(&db, nullptr, &devices, false);
        QCOMPARE(log.first(), QStringLiteral("Payment plugin [testpayment]: Init plugin"));

        // The steps it takes over, asked the way a queued caller would.
        QList<PaymentStep> steps;
        // Lookup by name works because overlappedSteps is a slot. The return value can be
        // collected because the plug-in lives in this thread, which makes the call direct.
        QVERIFY(QMetaObject::invokeMethod(plugin, "overlappedSteps", Q_RETURN_ARG(QList<PaymentStep>, steps)));
        QCOMPARE(steps, QList<PaymentStep>({PAYMENT_STEP_ENTERDATA}));
        QSignalSpy completed(plugin, &PaymentBase::stepComplete);
        QVERIFY(plugin->goToStep(PAYMENT_STEP_ENTERDATA, true));
        QCOMPARE(completed.count(), 1);
        QCOMPARE(completed.first().first().value<PaymentStep>(), PAYMENT_STEP_ENTERDATA);

        // A note stacked in the device thread reaches the plug-in's own slot.
        QSignalSpy booked(plugin, &PaymentBase::addBanknotes);
        plugin->enableMoneyReceivers();
        validator.inDeviceThread([&] { emit validator.stacked(1, BanknoteCountList(Banknote::Note, 100, 643, 1)); });
        // The note was emitted in another thread and waits as a queued call; without this line the
        // spy would still be empty.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(booked.count(), 1);
        QCOMPARE(booked.first().at(0).toInt(), 1);
        QCOMPARE(booked.first().at(1).value<BanknoteCountList>(), BanknoteCountList(Banknote::Note, 100, 643, 1));
        plugin->disableMoneyReceivers();

        ModuleLoader::instance()->unloadPlugin(QStringLiteral("test/testpayment.plugin.dll"));
    }
};

// Runs on a QCoreApplication, so no widgets can be created in this test.
QTEST_GUILESS_MAIN(TestLoadedPlugin)
#include "tst_loadedplugin.moc"
