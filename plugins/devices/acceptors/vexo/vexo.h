#pragma once

#include <acceptorframe.h>

#include <common/pluginsinterface.h>
#include <devices/abstractbillvalidator.h>

#include <QThread>

#include <atomic>

// A bill validator speaking EBDS: omnibus polls with an acknowledge toggle.
// A note stays in escrow until the kiosk stacks or returns it; what is
// stacked is counted into the stack cassette.
class Vexo : public QThread, public AbstractBillValidator, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "vexo.json")
    Q_INTERFACES(PluginsInterface AbstractDevice AbstractCassetteDevice AbstractBillValidator)

public:
    Q_INVOKABLE Vexo();
    ~Vexo() override;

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
    // One request and its reply; true when a good reply was processed.
    bool exchange(quint8 ctl, const QByteArray& data);
    bool omnibus(quint8 mode);
    void send(quint8 ctl, const QByteArray& data);
    QByteArray readReply();
    void carryOut(int command);
    void process(const QByteArray& data);
    double noteValue(const QByteArray& data);
    void escrowDecision(const QByteArray& data);
    void stackedCounting(const QByteArray& data);
    void processEvents();

    std::atomic<bool> terminateLoop{false};
    bool m_closing = false;  // the closing disable is on its way
    bool m_answering = true; // the last exchange had a reply
    AcceptorFrame::Timing m_timing;
    AcceptorFrame::CommandSlot m_commands;
    std::atomic<quint8> enableMask{0x00};
    quint8 operationMode = 0x18;
    quint8 noteReporting = 0x00;
    bool extendedNotes = false;
    int ackToggle = 0;
    quint8 lastState = 0;
    quint8 lastRejectBits = 0;
    bool cassetteSeen = false;
    bool powerUpSeen = false;
    QString modelText;
    QString versionText;
};
