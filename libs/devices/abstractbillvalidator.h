#pragma once

#include <QtPlugin>

#include <devices/abstractcassettedevice.h>
#include <devices/vrejectionerror.h>

#include <common/banknote.h>

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

// A bill validator. Its plug-in is a QThread whose device thread carries out
// the one pending command (the last one queued wins) and polls the device.
class AbstractBillValidator : public virtual AbstractCassetteDevice
{
public:
    // Codes of pendingCommand; 3 is not used.
    enum PendingCommand {
        CommandNone = 0,
        CommandDisable = 1,
        CommandEnable = 2,
        CommandStack = 4,
        CommandReturn = 5,
        CommandReset = 6
    };

    static constexpr int kDefaultCurrency = 643;

    AbstractBillValidator();
    ~AbstractBillValidator() override;

    virtual int getCurrency();
    // The notes the device knows for the current currency; empty by default.
    virtual QList<Banknote> getBanknoteTable() const;
    virtual void LoopOfCommands() = 0;
    virtual void billDisable() = 0;
    virtual void billEnable() = 0;
    virtual void billReset() = 0;
    virtual void billTerminateLoop() = 0;
    virtual void enableNominal(QList<double> nominals);
    virtual void billCurrency(int currency);
    virtual void billStack() = 0;
    virtual void billReturn() = 0;
    DeviceType type() override;

    // Signals of the QObject-based class.
    virtual void billEscrow(double nominal) = 0;
    virtual void billError2(QString err, QString desc, qint32 fatal = 0) = 0;
    virtual void billReject(VRejectionError::TypeError error) = 0;

protected:
    // The nominals the kiosk accepts, read under commandMutex: the kiosk sets
    // them while the device thread decides on a note. getCurrency() locks
    // the same way; neither may be called with commandMutex held.
    QList<double> acceptedNominals();
    // Stores a command for the device thread, under commandMutex.
    void queueCommand(int command);
    // Takes the pending command and leaves none; the caller holds commandMutex.
    int takePendingCommand();

    quint8 status = 0;       // status byte of the last parsed reply
    quint8 statusData = 0;   // its data byte (escrow, reject or failure code)
    QString description;     // description of the last failure
    int stateCode = 0;       // VStateCommon::TypeState of the last poll
    int errorClass = 0;
    double nominal = 0;      // nominal of the note last found in escrow
    int currencyId = kDefaultCurrency;
    QByteArray answer;       // data part of the last long reply
    QList<double> enabledNominals;
    int pendingCommand = CommandNone;
    QMutex commandMutex;
};

// The plug-in lists it in Q_INTERFACES so that its meta-cast answers "AbstractBillValidator".
Q_DECLARE_INTERFACE(AbstractBillValidator, "AbstractBillValidator")
