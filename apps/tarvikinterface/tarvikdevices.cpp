// Device registration, cassettes and device events of the core.

#include "tarvik.h"

#include "cassetteregistry.h"
#include "devices.h"
#include "tarvikconstants.h"

#include <common/icassette.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbhw.h>
#include <devices/abstractcassettedevice.h>
#include <devices/abstractportcontroller.h>

using namespace TarvikConst;

void Tarvik::registerDevice(AbstractDevice* device)
{
    if (!device)
        return;
    const QString model = device->model();
    const QString rom = device->romVersion();
    const QString name = device->name();
    const QString port = device->port() ? device->port()->portName() : QString();
    const QString deviceId = name.toLower().remove(QLatin1Char(' '));
    const QList<Attribute> params = device->paramsInfo();
    QString paramText;
    for (const Attribute& a : params)
        paramText += QStringLiteral(", ") + a.name() + QStringLiteral(": ") + a.value();

    if (!device->isPlug()) {
        if (auto* cassetteDevice = dynamic_cast<AbstractCassetteDevice*>(device))
            initCassettes(cassetteDevice);
    }
    log(QStringLiteral("\tUse %1: %2%3%4%5")
            .arg(name, model, rom.isEmpty() ? QString() : QStringLiteral(" (") + rom + QLatin1Char(')'),
                 port.isEmpty() ? QString() : QStringLiteral(", port ") + port, paramText));
    if (dbHW) {
        dbHW->setDeviceInfo(deviceId, model, rom, port, params);
        addEvent(EventDeviceFound, QStringLiteral("%1 found: %2").arg(name, model));
    }
}

void Tarvik::initCassettes(AbstractCassetteDevice* device)
{
    const QString name = device->name();
    const QList<ICassette*> list = device->cassettes();
    device->checkCassettesContent();
    if (!CassetteRegistry::instance()->registerCassettes(list, device->type())) {
        log(QStringLiteral("\t %1 cassette init error").arg(name));
        return;
    }
    log(QStringLiteral("State cassettes for device ") + name.toUpper() + QLatin1Char(':'));
    for (ICassette* c : list)
        log(QStringLiteral("\tCassette '%1' contains %2").arg(c->title(), c->banknotes().toText()));
}

void Tarvik::onCorrectCassetteContent(int cassette, BanknoteCountList banknotes, int target)
{
    const QString line = QStringLiteral("Correct cassette content: %1 cassette '%2' %3 %4");
    const QString name = CassetteRegistry::cassetteName(cassette);
    if (target == -1) {
        for (const BanknoteCount& entry : qAsConst(banknotes)) {
            const bool out = entry.count() <= 0;
            BanknoteCount shown = entry;
            shown.setCount(qAbs(entry.count()));
            log(line.arg(out ? QStringLiteral("from") : QStringLiteral("to"), name,
                         out ? QStringLiteral("dispense") : QStringLiteral("stack"), shown.toText()));
        }
    } else {
        log(line.arg(QStringLiteral("transfer from cassette '") + name + QStringLiteral("' to"),
                     CassetteRegistry::cassetteName(target), QString(), banknotes.toText()));
    }
    cassetteChanges.onCorrectCassetteContent(cassette, banknotes, target);
}

void Tarvik::onCorrectCassetteContent(int cassette, BanknoteCountList banknotes)
{
    onCorrectCassetteContent(cassette, banknotes, -1);
}

void Tarvik::onCassetteOpened(int cassette, bool opened)
{
    if (opened) {
        if (paymentProcess && registerMoney() > 0) {
            // The collector is let in once the customer's payment has ended.
            log(QStringLiteral("Cassette %1 opened during a payment, waiting for its end").arg(cassette));
            deferredOpenedCassette = cassette;
            return;
        }
        onNeedGoToAdminPass(QString(), false);
        return;
    }
    // Another cassette still open keeps the collector's wait.
    if (devices->openedCassette() == 0)
        deferredOpenedCassette = 0;
    billValidatorFault = false;
    checkWorkState();
}

void Tarvik::onPaymentFinished()
{
    if (deferredOpenedCassette == 0)
        return;
    deferredOpenedCassette = 0;
    const int cassette = devices->openedCassette();
    if (cassette != 0)
        onCassetteOpened(cassette, true);
}

void Tarvik::onDeviceInitTimedOut(AbstractDevice* device, int kind)
{
    if (QObject* o = device ? device->asQObject() : nullptr)
        o->disconnect(&rejectCounter);
    addEvent(EventDeviceInitTimeout, QStringLiteral("%1 did not report its initialization").arg(AbstractDevice::nameByType(kind)));
    if (kind == AbstractDevice::BillValidator || kind == AbstractDevice::Recycler)
        rejectCounter.setValidator(devices->billValidator);
    connectStacked();
}

void Tarvik::onDeviceLost(AbstractDevice* device, int kind)
{
    Q_UNUSED(device)
    switch (kind) {
    case AbstractDevice::BillValidator:
    case AbstractDevice::Recycler:
        // Out of service as with a validator missing at the start; a
        // customer already paying finishes with what he put in.
        bvError2(QStringLiteral("255"), QStringLiteral("Device does not answer"), 1);
        break;
    case AbstractDevice::Printer:
        updatePrinterState(true);
        break;
    case AbstractDevice::Dispenser:
        dispStateChanged();
        break;
    default:
        break;
    }
}

void Tarvik::onDeviceBack(AbstractDevice* device, int kind)
{
    Q_UNUSED(device)
    // The validator's own report of its state takes the kiosk back into service.
    if (kind == AbstractDevice::Printer)
        updatePrinterState(true);
    else if (kind == AbstractDevice::Dispenser)
        dispStateChanged();
}
