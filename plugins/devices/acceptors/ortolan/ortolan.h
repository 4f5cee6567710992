#pragma once

#include <acceptorframe.h>

#include <common/pluginsinterface.h>
#include <devices/abstractbillvalidator.h>

#include <QMutex>
#include <QThread>

#include <atomic>

// A bill validator speaking a single-byte protocol: the host sends command
// bytes, the device sends status bytes of its own accord, which the device
// thread listens for once acceptance is enabled.
class ORTOLAN : public QThread, public AbstractBillValidator, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "ortolan.json")
    Q_INTERFACES(PluginsInterface AbstractDevice AbstractCassetteDevice AbstractBillValidator)

public:
    Q_INVOKABLE ORTOLAN();
    ~ORTOLAN() override;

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
    // Writes one byte and reads the answer; the answer, empty when none came.
    QByteArray step(quint8 byte);
    // A command's exchange: the byte, and the acknowledgement after those
    // that need one.
    void exchange(quint8 command);
    void carryOut(quint8 command);
    // Status bytes from the device, in order.
    void handle(const QByteArray& chunk, bool fromExchange);
    void escrowDecision(quint8 type);
    void processEvents();

    std::atomic<bool> terminateLoop{false};
    bool m_closing = false;  // the closing inhibit is on its way
    bool m_answering = true; // the last byte sent had an answer
    AcceptorFrame::Timing m_timing;
    std::atomic<bool> readEnabled{false};
    // The kiosk's command byte and the acknowledgement the device asked
    // for, apart, so that an acknowledgement (which also accepts a note)
    // never takes the place of a command.
    quint8 pendingByte = 0;
    bool ackDue = false;
    QMutex pendingMutex;
    bool m_noteInEscrow = false; // enabled, offered to the kiosk, not yet counted
    bool m_lastWasRejection = false;
};
