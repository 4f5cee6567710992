#pragma once

#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

// The device thread of the fake devices. Real device plug-ins are a QThread
// that emits from its own thread, so the fakes emit from one as well: every
// send...() runs in the device thread and returns once the signal is out.
// The thread starts with the first emission and stops with the fake.
//
// The kiosk's fake plug-ins are built from these classes; a test that loads
// one drives it through the invokable send...() by name, since a loaded file
// holds a meta-object of its own.
class FakeDevice : public QThread
{
    Q_OBJECT

public:
    ~FakeDevice() override;

    // Runs fn in the device thread and waits for it.
    void inDeviceThread(const std::function<void()>& fn);
    // Stops the device thread; the next emission starts it again.
    void stopThread();
    // The behaviour a "fake:<mode>" port setting asks for; "ok" otherwise.
    QString mode();

    Q_INVOKABLE void sendInit();
    Q_INVOKABLE void sendLog(QString text, bool debug);
    Q_INVOKABLE void sendCassetteOpened(int cassette, bool opened);
    // Notes for bill devices, coins for a coin acceptor.
    Q_INVOKABLE void sendStacked(int cassette, double nominal, int count = 1, int currency = 643);
    // Bill validators and recyclers.
    Q_INVOKABLE void sendEscrow(double nominal);
    Q_INVOKABLE void sendReject(int reason);
    // billError2 of a bill device, coinError of a coin acceptor.
    Q_INVOKABLE void sendError(QString code, QString description, int fatal);

protected:
    void run() override;

private:
    template <class T> T* as();

    std::atomic<QObject*> m_worker{nullptr};
    QSemaphore m_started;
};
