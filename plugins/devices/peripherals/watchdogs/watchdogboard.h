#pragma once

#include <common/pluginsinterface.h>
#include <devices/abstractwd.h>

#include <QByteArray>
#include <QString>

#include <atomic>

// What tells the two versions of the board apart.
struct WatchdogVariant {
    quint8 startByte;
    quint8 stopByte;
    quint8 lifeByte;
    const char* versionMark;  // IsItYou wants it and "WDT" in the version
    const char* refusedLine;  // IsItYou's log line when the board is not it
    const char* model;
    int pauseMs;              // before each keep-alive
    bool logsTimerStarted;
    bool runsPendingCommands; // the second version's loop only keeps alive
};

// A watchdog board on a serial port: "OSP" and a command byte per request,
// the answer as text up to its first zero byte. The thread starts the
// board's timer and then keeps it alive; another thread may ask for a modem
// power cycle at any time, and each exchange keeps the port to itself.
//
// The dynamic property "timeScale" (a factor up to 1) shortens every wait,
// for tests.
class WatchdogBoard : public Abstractwd, public PluginsInterface
{
    Q_OBJECT
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    static const quint8 VersionByte = 0x01;
    static const quint8 ClearGsmByte = 0x02;
    static const quint8 ResetByte = 0xAE;

    enum PendingCommand { NoCommand = 0, ClearGsmCommand = 1, StopCommand = 2, ResetCommand = 3, VersionCommand = 4 };

    explicit WatchdogBoard(const WatchdogVariant& variant);
    // Ends the loop (bounded) before the port goes.
    ~WatchdogBoard() override;

    void run() override;
    void cleanupDevice() override;
    int pluginType() override;
    QString model() override;
    QString romVersion() override;

    int pendingCommand() const { return m_pending; }

public slots:
    void terminateLoop() override;
    QByteArray SendPacket(qint32 command) override;
    bool IsItYou() override;
    void clearGSM() override;
    QString getVersion() override;
    void startTimer() override;
    void life() override;
    void resetPC() override;
    void stopTimer() override;
    void LoopOfCommands() override;
    void ProcessOutCommand(int& command) override;

protected:
    static QString answerText(const QByteArray& answer);
    int scaled(int ms) const;
    // Sleeps ms, ending early once the loop is to stop.
    void pause(int ms);

    const WatchdogVariant m_variant;
    std::atomic<bool> m_terminate{false};
    std::atomic<int> m_pending{NoCommand};
};
