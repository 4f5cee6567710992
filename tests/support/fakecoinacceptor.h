/*
 * Stands in for a coin acceptor: commands are noted by name in the thread that calls them, while
 * signals go out through the send...() methods of FakeDevice in the device thread. Those methods
 * find the coin interface by a cast across the two bases, so both must stay on the one class.
 */
#pragma once

#include <support/fakedevice.h>

#include <devices/abstractcoinacceptor.h>

#include <QStringList>

// A coin acceptor that emits from its device thread and records the kiosk's
// commands in calls.
class FakeCoinAcceptor : public FakeDevice, public AbstractCoinAcceptor
{
    Q_OBJECT
    Q_INTERFACES(AbstractDevice AbstractCassetteDevice AbstractCoinAcceptor)

public:
    ~FakeCoinAcceptor() override
    {
        // Joins the thread while the signals and cassettes still exist; ~FakeDevice would come
        // only after the AbstractCoinAcceptor part is gone.
        stopThread();
        qDeleteAll(cassetteList);
    }

    QStringList calls;
    QList<double> nominals;

    // Hands over ownership: the destructor deletes the cassette, so add a heap object, and add it
    // once.
    void addCassette(ICassette* cassette) { cassetteList.append(cassette); }

    void LoopOfCommands() override {}
    void coinDisable() override { calls << QStringLiteral("coinDisable"); }
    void coinEnable() override { calls << QStringLiteral("coinEnable"); }
    void coinReset() override { calls << QStringLiteral("coinReset"); }
    void coinTerminateLoop() override {}
    void enableNominal(QList<double> list) override
    {
        // Keeps the list for the test; the base class gets the same list below.
        nominals = list;
        calls << QStringLiteral("enableNominal");
        AbstractCoinAcceptor::enableNominal(list);
    }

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
};
