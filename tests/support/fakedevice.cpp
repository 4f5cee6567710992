/*
 * Runs a small event loop in its own thread and makes the fake's signals go out from there. A
 * send...() call casts this object to the device interface it needs, then passes a lambda to
 * inDeviceThread(), which starts the thread on demand and blocks until the lambda has run. Where
 * the interface is missing, the call does nothing.
 */
#include "fakedevice.h"

#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>

#include <QMetaObject>

FakeDevice::~FakeDevice()
{
    stopThread();
}

void FakeDevice::run()
{
    // Created inside run(), so it belongs to the device thread and calls queued to it run in
    // exec().
    QObject worker;
    m_worker = &worker;
    // Released only after m_worker is set, so the starter never reads a null pointer.
    m_started.release();
    exec();
    m_worker = nullptr;
}

void FakeDevice::inDeviceThread(const std::function<void()>& fn)
{
    // A blocking queued call to one's own thread would deadlock, so a nested call runs directly.
    if (QThread::currentThread() == this) {
        fn();
        return;
    }
    if (!isRunning()) {
        start();
        m_started.acquire();
    }
    QMetaObject::invokeMethod(m_worker.load(), fn, Qt::BlockingQueuedConnection);
}

void FakeDevice::stopThread()
{
    if (isRunning()) {
        quit();
        wait();
    }
}

template <class T> T* FakeDevice::as()
{
    // FakeDevice is unrelated to the device interfaces, so only a dynamic_cast can cross over;
    // null means the fake lacks that interface.
    return dynamic_cast<T*>(this);
}

QString FakeDevice::mode()
{
    AbstractDevice* device = as<AbstractDevice>();
    const QString port = device ? device->configuredPort() : QString();
    // "fake:jam" gives "jam", as 5 is the length of the prefix; "fake:" alone gives an empty mode,
    // not "ok".
    return port.startsWith(QLatin1String("fake:")) ? port.mid(5) : QStringLiteral("ok");
}

void FakeDevice::sendInit()
{
    if (AbstractDevice* device = as<AbstractDevice>())
        inDeviceThread([device] { device->initComplete(); });
}

void FakeDevice::sendLog(QString text, bool debug)
{
    if (AbstractDevice* device = as<AbstractDevice>())
        inDeviceThread([device, text, debug] { debug ? device->toLogDebug(text) : device->toLog(text); });
}

void FakeDevice::sendCassetteOpened(int cassette, bool opened)
{
    if (AbstractCassetteDevice* device = as<AbstractCassetteDevice>())
        inDeviceThread([device, cassette, opened] { device->cassetteOpened(cassette, opened); });
}

void FakeDevice::sendStacked(int cassette, double nominal, int count, int currency)
{
    AbstractCassetteDevice* device = as<AbstractCassetteDevice>();
    if (!device)
        return;
    const BillType kind = as<AbstractCoinAcceptor>() ? Banknote::Coin : Banknote::Note;
    const BanknoteCountList notes(kind, nominal, currency, count);
    inDeviceThread([device, cassette, notes] { device->stacked(cassette, notes); });
}

void FakeDevice::sendEscrow(double nominal)
{
    if (AbstractBillValidator* device = as<AbstractBillValidator>())
        inDeviceThread([device, nominal] { device->billEscrow(nominal); });
}

void FakeDevice::sendReject(int reason)
{
    if (AbstractBillValidator* device = as<AbstractBillValidator>())
        inDeviceThread([device, reason] { device->billReject(VRejectionError::TypeError(reason)); });
}

void FakeDevice::sendError(QString code, QString description, int fatal)
{
    if (AbstractBillValidator* bills = as<AbstractBillValidator>())
        inDeviceThread([bills, code, description, fatal] { bills->billError2(code, description, fatal); });
    else if (AbstractCoinAcceptor* coins = as<AbstractCoinAcceptor>())
        inDeviceThread([coins, code, description, fatal] { coins->coinError(code, description, fatal); });
}
