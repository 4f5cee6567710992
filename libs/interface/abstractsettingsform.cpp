#include "abstractsettingsform.h"

void AbstractSettingsForm::setAdminHelper(AbstractAdminHelper* helper)
{
    if (m_boundHelper)
        disconnect(m_boundHelper, nullptr, this, nullptr);
    adminHelper = helper;
    m_boundHelper = helper;
    if (!helper)
        return;
    connect(helper, &AbstractAdminHelper::currentTimeChanged, this, &AbstractSettingsForm::updateTime);
    connect(helper, &AbstractAdminHelper::checkConnectionResult, this,
            &AbstractSettingsForm::setResultCheckConnection);
}

int AbstractSettingsForm::actionFor(Setting::general::key key, const QVariant&)
{
    using namespace Setting;
    switch (key) {
    case general::dealerAddress:
    case general::dealerInn:
    case general::dealerTpin:
    case general::dealerOffice:
    case general::dealerPerson:
    case general::supportPhone:
    case general::paySystemName:
        return AbstractAdminHelper::ChangeDealerData;
    case general::soundEnabled:
        return AbstractAdminHelper::ChangeSoundEnabled;
    case general::screenWidth:
    case general::screenHeight:
    case general::adminCombination:
    case general::currencyId:
    case general::dispatcherInfo:
    case general::keyboardLanguages:
    case general::skin:
    case general::favouriteProviders:
    case general::weatherCity:
    case general::extraProviderGroups:
        return AbstractAdminHelper::NeedRestartInterface;
    case general::echoToConsole:
        return AbstractAdminHelper::NeedRestartAll;
    default:
        // Read again where they are used: language, passwords, phones,
        // nominals, validation pause, report choice, editor switches.
        return 0;
    }
}

int AbstractSettingsForm::actionFor(Setting::kkm::key key, const QVariant&)
{
    return key == Setting::kkm::plainReceiptProviders ? 0 : int(AbstractAdminHelper::NeedRestartInterface);
}

int AbstractSettingsForm::actionFor(Setting::devices::key key, const QVariant&)
{
    using namespace Setting;
    switch (key) {
    case devices::paperWidth:
    case devices::printPaymentBarcode:
    case devices::bigCharCount:
    case devices::smallCharCount:
        return AbstractAdminHelper::UpdatePrinterSettings;
    case devices::devicesDebugLog:
    case devices::dispensePackSize:
        return AbstractAdminHelper::ReadDeviceSettings;
    case devices::searchDevices:
    case devices::probeLptPorts:
    case devices::modemPort:
    case devices::watchdogPort:
        // The device detector and procwarden take them at the next start.
        return AbstractAdminHelper::NeedRestartAll;
    default:
        return AbstractAdminHelper::NeedRestartInterface;
    }
}

int AbstractSettingsForm::actionFor(Setting::plugins::key key, const QVariant&)
{
    using namespace Setting;
    switch (key) {
    case plugins::database:
    case plugins::httpTransport:
    case plugins::gateHandler:
    case plugins::monitoringHandler:
    case plugins::modem:
    case plugins::watchdog:
        return AbstractAdminHelper::NeedRestartAll;
    default:
        return AbstractAdminHelper::NeedRestartInterface;
    }
}

int AbstractSettingsForm::actionFor(Setting::uri::key key, const QVariant&)
{
    using namespace Setting;
    switch (key) {
    case uri::advertPage:
    case uri::secondScreenAdvert:
    case uri::paySystemLogo:
        return AbstractAdminHelper::NeedRestartInterface;
    default:
        return AbstractAdminHelper::NeedRestartAll;
    }
}
