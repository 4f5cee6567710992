/*
 * Emits validator signals on demand from a device thread that runs nothing but an event loop.
 * initDevice starts the thread, run publishes a worker object living in it through m_worker, and
 * the send methods queue their emit on that worker by inThread. While there is no worker, before
 * the start or after stopDevice, what is sent is dropped.
 */
#include "fakevalidator.h"

#include <QMetaObject>

FakeValidator::FakeValidator()
{
    setName(QStringLiteral("FakeValidator"));
}

FakeValidator::~FakeValidator()
{
    stopDevice();
    qDeleteAll(cassetteList);
}

QString FakeValidator::mode()
{
    const QString port = configuredPort();
    // "fake:hang" gives "hang", the five characters of the prefix being cut; a port without the
    // prefix gives "ok".
    return port.startsWith(QLatin1String("fake:")) ? port.mid(5) : QStringLiteral("ok");
}

bool FakeValidator::startDevice()
{
    return mode() != QLatin1String("fail");
}

void FakeValidator::initDevice()
{
    qDeleteAll(cassetteList);
    cassetteList.clear();
    cassetteList.append(new FakeStackCassette);
    if (!isRunning()) {
        start();
        // Waits until run has published the worker; otherwise sendInit below could find none and
        // the report would be lost.
        while (!m_worker.load())
            QThread::yieldCurrentThread();
    }
    if (mode() != QLatin1String("hang"))
        sendInit();
}

void FakeValidator::run()
{
    QObject worker;
    m_worker = &worker;
    exec();
    // Cleared so that the next start waits for its own worker and does not find the address of
    // this one, which dies as run returns.
    m_worker = nullptr;
}

void FakeValidator::stopDevice()
{
    if (isRunning()) {
        quit();
        wait();
    }
}

void FakeValidator::inThread(std::function<void()> f)
{
    if (QObject* worker = m_worker.load())
        QMetaObject::invokeMethod(worker, f, Qt::QueuedConnection);
}

void FakeValidator::sendInit()
{
    inThread([this] { emit initComplete(); });
}

void FakeValidator::sendReject(int reason)
{
    inThread([this, reason] { emit billReject(VRejectionError::TypeError(reason)); });
}

void FakeValidator::sendEscrow(double nominal)
{
    inThread([this, nominal] { emit billEscrow(nominal); });
}

void FakeValidator::sendError(QString code, QString description, int fatal)
{
    inThread([this, code, description, fatal] { emit billError2(code, description, fatal); });
}

void FakeValidator::sendCassetteOpened(int cassette, bool opened)
{
    inThread([this, cassette, opened] { emit cassetteOpened(cassette, opened); });
}

void FakeValidator::sendLog(QString text, bool debug)
{
    inThread([this, text, debug] {
        if (debug)
            emit toLogDebug(text);
        else
            emit toLog(text);
    });
}
