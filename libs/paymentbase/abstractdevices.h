#pragma once

#include <common/banknotecountlist.h>
#include <devices/abstractdevice.h>

#include <QObject>
#include <QString>

class AbstractBarScanner;
class AbstractBillValidator;
class AbstractCoinAcceptor;
class AbstractDispenserDevice;
class AbstractRecyclerDevice;
class PrnDevice;

// The kiosk's device set as the payment process and the payment plug-ins see
// it. The bill validator and the coin acceptor are never null once the set
// is loaded: devices without hardware stand in for missing ones.
class AbstractDevices : public QObject
{
    Q_OBJECT

public:
    explicit AbstractDevices(QObject* parent = nullptr);

    AbstractBillValidator* billValidator;
    PrnDevice* printer;
    AbstractBarScanner* barScanner;
    AbstractCoinAcceptor* coinAcceptor;
    AbstractDispenserDevice* dispenser;
    AbstractRecyclerDevice* recycler;
    // The dispenser is a device without hardware; payment plug-ins that pay
    // out read it, the device set fills it when it prepares the dispenser.
    bool dispenserIsPlug;

    // A bill validator with hardware behind it takes the customer's notes;
    // without one a demo payment puts in its own test note.
    bool takesNotes() const;
    // A device that stopped answering while the kiosk runs: out of use until
    // it answers again.
    virtual bool isLost(AbstractDevice* device) const
    {
        Q_UNUSED(device)
        return false;
    }

public slots:
    virtual void readSettings() = 0;
    virtual void setCurrencyId(int currencyId) = 0;
    virtual void loadDevice(AbstractDevice::DeviceType type) = 0;
    virtual void updatePrinterSettings() = 0;
    virtual int openedCassette() = 0;   // id of a cassette reported open, 0 when none
    virtual void refreshCassettes() = 0;

signals:
    void logMessage(QString who, QString messageText);
    void deviceMessage(QString who, QString messageText);
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1);
    void cassetteOpened(int cassetteId, bool isOpened);
    void billValidatorError(QString err, QString desc, qint32 fatal = 0);
    void dispenserStateChaged();
    void barScannerData(QString scan);
    void deviceStarted(AbstractDevice* device);
    void allDevicesInited();
};
