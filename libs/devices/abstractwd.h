#pragma once

#include <devices/abstractdevice.h>

#include <QByteArray>
#include <QMutex>
#include <QThread>

// Base of the hardware watchdog plug-ins: a device thread that keeps the
// board's timer alive.
class Abstractwd : public QThread, public AbstractDevice
{
    Q_OBJECT

public:
    explicit Abstractwd(QObject* parent = nullptr);
    ~Abstractwd() override;

    void run() override = 0;

    // Power-cycles the GSM modem.
    virtual void clearGSM() = 0;
    virtual QString getVersion() = 0;
    // Hides QObject::startTimer(int) on purpose: the board's own timer.
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
    virtual void life() = 0;
    virtual void resetPC() = 0;
    virtual void LoopOfCommands() = 0;
    virtual void terminateLoop() = 0;
    virtual void ProcessOutCommand(int& command) = 0;
    DeviceType type() override { return Watchdog; }

    // One exchange with the board; the answer, empty on silence.
    Q_INVOKABLE virtual QByteArray SendPacket(qint32 command) = 0;

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;

protected:
    QMutex mutex; // non-recursive; held by a plug-in's IsItYou
};
