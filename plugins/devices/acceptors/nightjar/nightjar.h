#pragma once

#include <acceptorframe.h>

#include <common/pluginsinterface.h>
#include <devices/abstractcoinacceptor.h>

#include <QThread>

#include <atomic>

// A coin acceptor reporting per-denomination counters. The device thread
// reads them and credits each counted coin into the stack cassette; the
// acceptor takes every coin it knows while enabled.
class NIGHTJAR : public QThread, public AbstractCoinAcceptor, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "nightjar.json")
    Q_INTERFACES(PluginsInterface AbstractDevice AbstractCassetteDevice AbstractCoinAcceptor)

public:
    Q_INVOKABLE NIGHTJAR();
    ~NIGHTJAR() override;

    Q_INVOKABLE void run() override;
    void LoopOfCommands() override;
    int pluginType() override;
    void coinDisable() override;
    void coinEnable() override;
    void coinReset() override;
    void coinTerminateLoop() override;
    bool IsItYou() override;
    QString model() override;
    QString romVersion() override;
    void initDevice() override;
    void cleanupDevice() override;

    enum Command { CommandNone = 0, CommandReset = 1, CommandDisable = 2, CommandEnable = 3 };

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void stacked(int toCassetteId, BanknoteCountList banknotes) override;
    void dispensed(int fromCassetteId, BanknoteCountList banknotes) override;
    void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) override;
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) override;
    void cassetteOpened(int cassetteId, bool isOpened) override;
    void coinError(QString err, QString desc, qint32 fatal = 0) override;

private:
    // One command and its reply (the raw bytes; empty when none came).
    QByteArray exchange(quint8 command);
    void handleReply(const QByteArray& reply);
    void evaluate(const QByteArray& counters);
    void dispatch();

    std::atomic<bool> terminateLoop{false};
    // Set by cleanupDevice() only: the object goes once its thread has ended.
    std::atomic<bool> m_stopAsked{false};
    bool m_closing = false;  // the closing disable is on its way
    bool m_answering = true; // the last exchange had a reply
    AcceptorFrame::Timing m_timing;
    AcceptorFrame::CommandSlot m_commands;
    QByteArray m_counters{4, '\0'};
    bool m_baselineNext = true; // the next reading only sets the counters
    quint8 m_lastCode = 0;
};
