#pragma once

#include <acceptorframe.h>

#include <common/pluginsinterface.h>
#include <devices/abstractbillvalidator.h>

#include <QMutex>
#include <QThread>

#include <atomic>
#include <memory>

// A bill validator speaking ID-003. The device thread polls the status,
// holds a note in escrow until the kiosk stacks or returns it, and counts
// what it stacked into its stack cassette.
class VValidex : public QThread, public AbstractBillValidator, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "validex.json")
    Q_INTERFACES(PluginsInterface AbstractDevice AbstractCassetteDevice AbstractBillValidator)

public:
    Q_INVOKABLE VValidex();
    ~VValidex() override;

    Q_INVOKABLE void run() override;
    void LoopOfCommands() override;
    int pluginType() override;
    void initDevice() override;
    void cleanupDevice() override;
    void billDisable() override;
    void billEnable() override;
    void billReset() override;
    void billStack() override;
    void billReturn() override;
    void billTerminateLoop() override;
    QString romVersion() override;
    bool IsItYou() override;
    QString model() override;

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void stacked(int toCassetteId, BanknoteCountList banknotes) override;
    void dispensed(int fromCassetteId, BanknoteCountList banknotes) override;
    void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) override;
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) override;
    void cassetteOpened(int cassetteId, bool isOpened) override;
    void billEscrow(double nominal) override;
    void billError2(QString err, QString desc, qint32 fatal = 0) override;
    void billReject(VRejectionError::TypeError error) override;

private:
    // One request and its reply; true when a good reply was parsed.
    bool exchange(quint8 code, const QByteArray& data = QByteArray(), QByteArray* raw = nullptr);
    // A frame the device answers with nothing: written, no reply awaited.
    bool send(quint8 code);
    void enableSequence();
    void carryOut(int command);
    void pollStep();
    void act(quint8 polled, quint8 previous);
    void escrowDecision();
    void creditNote(const char* why);
    void reportState(quint8 polled);
    void processEvents();

    std::atomic<bool> terminateLoop{false};
    bool m_closing = false;  // the closing disable is on its way
    bool m_answering = true; // the last exchange had a reply
    QMutex portMutex;
    AcceptorFrame::Timing m_timing;
    AcceptorFrame::CommandSlot m_commands;
    // A note whose vend valid was acknowledged and is not counted yet.
    bool m_creditDue = false;
    double m_creditNominal = 0;
    // Stacked reports sent, and those the kiosk's thread has heard (a queued
    // marker after each report; shared, as it may run after this is gone).
    std::atomic<int> m_creditsReported{0};
    std::shared_ptr<std::atomic<int>> m_creditsHeard = std::make_shared<std::atomic<int>>(0);
};
