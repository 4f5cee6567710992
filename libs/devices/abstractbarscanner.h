#pragma once

#include <devices/abstractdevice.h>

#include <QString>
#include <QThread>

// Base of the bar-code scanner plug-ins: a device thread that reads the
// scanner and emits each code through scannedString().
class AbstractBarScanner : public QThread, public AbstractDevice
{
    Q_OBJECT

public:
    explicit AbstractBarScanner(QObject* parent = nullptr);
    ~AbstractBarScanner() override;

    void run() override = 0;
    DeviceType type() override { return BarScanner; }
    virtual void enable() = 0;
    virtual void disable() = 0;
    // Starts the device thread (unless it runs) and emits initComplete().
    void initDevice() override;
    // Asks the thread to stop (isInterruptionRequested()) and waits for it.
    void cleanupDevice() override;

    static constexpr int kStopWaitMs = 3000;

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void scannedString(QString code);
};
