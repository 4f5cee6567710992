#pragma once

#include <QtPlugin>

#include <devices/abstractcassettedevice.h>

#include <QList>
#include <QMutex>
#include <QString>

// A coin acceptor: like a bill validator without escrow; coins are counted
// into the stack cassette and reported through stacked().
class AbstractCoinAcceptor : public AbstractCassetteDevice
{
public:
    AbstractCoinAcceptor();
    ~AbstractCoinAcceptor() override;

    virtual int getCurrency();
    // Signal of the QObject-based class.
    virtual void coinError(QString err, QString desc, qint32 fatal = 0) = 0;
    virtual void LoopOfCommands() = 0;
    virtual void coinDisable() = 0;
    virtual void coinEnable() = 0;
    virtual void coinReset() = 0;
    virtual void coinTerminateLoop() = 0;
    virtual void enableNominal(QList<double> nominals);
    virtual void coinCurrency(int currency);
    DeviceType type() override;

protected:
    // The nominals the kiosk accepts, read under commandMutex (see
    // AbstractBillValidator::acceptedNominals()).
    QList<double> acceptedNominals();

    int currencyId = 643;
    QList<double> enabledNominals;
    int pendingCommand = 0;
    QMutex commandMutex;
};

// The plug-in lists it in Q_INTERFACES so that its meta-cast answers "AbstractCoinAcceptor".
Q_DECLARE_INTERFACE(AbstractCoinAcceptor, "AbstractCoinAcceptor")
