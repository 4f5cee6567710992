#pragma once

#include <QtPlugin>

#include <devices/abstractcassettedevice.h>

#include <common/banknotecount.h>

#include <QString>

// A device that pays notes out of its dispense cassettes. The plug-in keeps
// dispenserState, noteState, error and errorText current; the codes are those
// of DispenserTextTables.
class AbstractDispenserDevice : public virtual AbstractCassetteDevice
{
public:
    AbstractDispenserDevice();
    ~AbstractDispenserDevice() override;

    virtual int getState();
    virtual int getNoteState();
    virtual int getError();
    virtual QString getStateDescription();
    virtual QString getNoteStateDescription();
    // The plug-in's error text when it set one, else the table text.
    virtual QString getErrorDescription();

    // Number of dispense cassettes (kind 2).
    virtual int cassetteCount();
    // The most notes one command may ask of one cassette; always positive.
    virtual int getPackForDispenseSize();
    virtual void setPackForDispenseSize(int size);
    // State "Ready" and no error.
    virtual bool isReady();
    // A dispense cassette is empty or the note state reports trouble.
    virtual bool haveErrorInCassettes();
    // Total value of the notes of that currency in the dispense cassettes.
    virtual double summNote(int currencyId);

    virtual bool initDispenser() = 0;
    virtual bool purge() = 0;
    // By sum: with checkOnly nothing moves and available gets the largest
    // amount up to sum that can be paid.
    virtual bool dispense(int currencyId, double sum, double& available, bool checkOnly) = 0;
    // By count from one cassette (1-based).
    virtual bool dispense(int cassette, int count, int& available, int& other, bool checkOnly) = 0;
    virtual void abortDispense() = 0;
    virtual bool testDispense(int cassette, int& rejected) = 0;
    virtual void unload(int cassette, int count);
    virtual void setCassetteBanknote(int position, const BanknoteCount& banknote);
    DeviceType type() override;

    // Signals of the QObject-based class.
    virtual void stateChanged() = 0;
    virtual void noteStateChanged() = 0;
    virtual void dispenseComplete(double amount) = 0;
    virtual void unloadComplete(double amount) = 0;

    static constexpr int kDefaultPackSize = 20;

protected:
    int dispenserState = 0;
    int noteState = 0;
    int error = 0;
    QString errorText;
    int packForDispenseSize = kDefaultPackSize;
};

// The plug-in lists it in Q_INTERFACES so that its meta-cast answers "AbstractDispenserDevice".
Q_DECLARE_INTERFACE(AbstractDispenserDevice, "AbstractDispenserDevice")
