#pragma once

#include <support/fakedevice.h>

#include <devices/abstractbillvalidator.h>

#include <QStringList>

// A bill validator that emits from its device thread. It records the
// kiosk's commands in calls (and queues them as a plug-in does), keeps the
// nominals it was given, and answers IsItYou() with expected to probe when
// a probe is set.
class FakeBillValidator : public FakeDevice, public AbstractBillValidator
{
    Q_OBJECT
    Q_INTERFACES(AbstractDevice AbstractCassetteDevice AbstractBillValidator)

public:
    ~FakeBillValidator() override;

    QStringList calls;
    QList<double> nominals;
    QByteArray probe;
    QByteArray expected;

    // The fake owns its cassettes.
    void addCassette(ICassette* cassette);
    // Takes the command a device thread would carry out next.
    int pending();
    QList<double> enabledList() const { return enabledNominals; }

    bool IsItYou() override;
    void LoopOfCommands() override {}
    void billDisable() override;
    void billEnable() override;
    void billReset() override;
    void billTerminateLoop() override {}
    void billStack() override;
    void billReturn() override;
    void enableNominal(QList<double> list) override;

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
};
