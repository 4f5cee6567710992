#pragma once

#include <acceptorframe.h>

#include <common/pluginsinterface.h>
#include <devices/abstractcoinacceptor.h>

#include <QThread>
#include <QVector>

#include <atomic>

// A coin acceptor speaking ccTalk. The device thread reads the acceptor's
// event buffer and credits each new coin into the stack cassette; acceptance
// opens with inhibit masks built from the kiosk's nominals.
class COINBUS : public QThread, public AbstractCoinAcceptor, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "coinbus.json")
    Q_INTERFACES(PluginsInterface AbstractDevice AbstractCassetteDevice AbstractCoinAcceptor)

public:
    Q_INVOKABLE COINBUS();
    ~COINBUS() override;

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

    enum Command { CommandNone = 0, CommandReset = 1, CommandDisable = 2310, CommandEnable = 2311 };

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
    struct Coin
    {
        quint8 position;
        qint64 minor; // value in minor units: compared exactly
    };

    // One request; the raw bytes received.
    QByteArray request(quint8 header, const QByteArray& data = QByteArray());
    QString replyText() const;
    void disable();
    void enable();
    void readCoinTable();
    qint64 minorValueAt(int position);
    void dispatch();
    void poll();

    std::atomic<bool> terminateLoop{false};
    bool m_closing = false;   // the closing disable is on its way
    bool m_answering = true;  // the last exchange had a reply
    AcceptorFrame::Timing m_timing;
    AcceptorFrame::CommandSlot m_commands;
    quint8 m_eventCounter = 0;
    quint8 m_replyHeader = 255;
    QByteArray m_replyData;
    quint8 m_lastHeader = 0;
    QByteArray m_lastFrame;
    QString m_revision;
    QVector<Coin> m_coins;
    int m_family = 0; // 0 unknown, 1 MicroCoin, 2 NRI
};
