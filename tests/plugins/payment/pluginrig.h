#pragma once

// A payment plug-in file loaded and bound the way the payment process binds
// it, on the fake skin, device set, register and store; shared by the
// payment plug-in tests of this folder.

#include <support/fakebillvalidator.h>
#include <support/fakecoinacceptor.h>
#include <support/fakedevices.h>
#include <support/fakeforms.h>
#include <support/fakepaymentregister.h>
#include <support/fakepaymentstore.h>
#include <support/recordingprinter.h>
#include <support/tempapproot.h>

#include <common/applicationpaths.h>
#include <common/paymentdata.h>
#include <common/pluginsinterface.h>
#include <moduleloader/moduleloader.h>
#include <paymentbase/paymentbase.h>

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>
#include <memory>

class PluginRig : public QObject
{
public:
    // skin, when given, stands for the fake skin (a test's own screens on it).
    explicit PluginRig(const QString& pluginFile, FakeForms* skin = nullptr)
        : file(pluginFile)
        , ownSkin(skin ? skin : new FakeForms)
        , forms(*ownSkin)
    {
        devices.billValidator = &validator;
        devices.coinAcceptor = &coins;
        devices.printer = &printer;
        QDir().mkpath(ApplicationPaths::getInstance()->templatesPath());
        QFile receipt(ApplicationPaths::getInstance()->templatesPath() + QStringLiteral("check_payment.tmp"));
        if (receipt.open(QIODevice::WriteOnly))
            receipt.write("RECEIPT %%providerName%% %%amount%% #%%transactionID%%\n%%fieldList%%");
    }
    ~PluginRig() override { unload(); }

    // Loads the file and binds the plug-in; before runs ahead of prepareToStart.
    bool load(const std::function<void(PaymentData&)>& before = {})
    {
        forms.shown.clear();
        forms.factories.clear();
        const QString name = ModuleLoader::instance()->loadPluginFile(file);
        plugin = qobject_cast<PaymentBase*>(ModuleLoader::instance()->rootObject(name));
        if (!plugin)
            return false;
        log.clear();
        connect(plugin, &PaymentBase::logMessage, this, [this](const QString&, const QString& text) { log << text; });
        reg.reset(new FakePaymentRegister);
        data.reset(new PaymentData);
        data->provider.id = QStringLiteral("501");
        data->provider.name = QStringLiteral("Provider 501");
        data->provider.minAmount = 10;
        data->provider.maxAmount = 15000;
        data->checkTransactionId = 42;
        if (before)
            before(*data);
        PaymentSettings settings;
        settings.currencyId = 643;
        plugin->init(&store, &forms, &devices, false);
        plugin->setPaymentData(data.get());
        plugin->setPaymentRegister(reg.get());
        plugin->setPaymentSettings(settings);
        plugin->prepareToStart();
        return true;
    }
    void unload()
    {
        if (!plugin)
            return;
        plugin->disableMoneyReceivers();
        plugin = nullptr;
        ModuleLoader::instance()->unloadPlugin(file);
    }
    // A note stacked by the validator from its own thread, as a device reports it.
    void stack(double nominal)
    {
        const int before = reg->count("addBills");
        validator.inDeviceThread([&] { emit validator.stacked(1, BanknoteCountList(Banknote::Note, nominal, 643, 1)); });
        QTRY_VERIFY(reg->count("addBills") > before);
    }
    // A note held in escrow; answers what the plug-in told the validator.
    QString escrow(double nominal)
    {
        validator.calls.clear();
        validator.inDeviceThread([&] { emit validator.billEscrow(nominal); });
        QTest::qWaitFor([&] { return validator.calls.contains("billStack") || validator.calls.contains("billReturn"); });
        return validator.calls.contains("billStack") ? QStringLiteral("stack") : QStringLiteral("return");
    }
    // The first screen of that kind the skin made.
    template <class W> W* made() const
    {
        for (QWidget* w : forms.widgets())
            if (W* screen = qobject_cast<W*>(w))
                return screen;
        return nullptr;
    }
    template <class W> W* shown() const { return forms.shown.isEmpty() ? nullptr : qobject_cast<W*>(forms.shown.last()); }

    QString file;
    TempAppRoot root;
    std::unique_ptr<FakeForms> ownSkin;
    FakeForms& forms;
    FakeDevices devices;
    FakeBillValidator validator;
    FakeCoinAcceptor coins;
    RecordingPrinter printer;
    FakePaymentStore store;
    std::unique_ptr<FakePaymentRegister> reg;
    std::unique_ptr<PaymentData> data;
    PaymentBase* plugin = nullptr;
    QStringList log;
};
