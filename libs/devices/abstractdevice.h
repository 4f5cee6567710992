#pragma once

#include <QtPlugin>

#include <common/attribute.h>

#include <QList>
#include <QString>

class AbstractPortController;
class QObject;

// The contract of every device plug-in.
//
// Not a QObject: the plug-in's root object is a QObject (often a QThread) and
// this interface sits beside it. The three notifications are declared here as
// pure virtual functions and become real Qt signals in the QObject-based
// class that redeclares them under "signals:", so that the library's default
// operations can emit them. Connect with the SIGNAL() macro on asQObject().
class AbstractDevice
{
public:
    enum DeviceType {
        Printer = 0,
        BillValidator = 1,
        Dispenser = 2,
        Recycler = 3,
        CoinAcceptor = 4,
        Modem = 5,
        BarScanner = 6,
        Watchdog = 7,
        NoDevice = 8 // not "None": X11 headers define that name
    };

    AbstractDevice();
    virtual ~AbstractDevice();

    // Signals of the QObject-based class.
    virtual void toLogDebug(QString message) = 0;
    virtual void toLog(QString message) = 0;
    virtual void initComplete() = 0;

    virtual QString model();
    virtual QString romVersion();
    // (name, value) pairs the kiosk stores with the device information.
    virtual QList<Attribute> paramsInfo();
    // True when the device on the open port answers as this kind of device.
    virtual bool IsItYou();
    // Default: emits initComplete() at once.
    virtual void initDevice();
    // Closes the port.
    virtual void stopDevice();
    // Opens the named port (each setting variant in turn) and asks IsItYou();
    // the port stays open only when the device answered.
    virtual bool tryConnect(QString portName);
    // Opens the configured port (configuredPort()); false on failure. A
    // printer on a serial port runs at the printer speed of the settings.
    virtual bool startDevice();
    virtual DeviceType type();
    // A device without hardware: by default, one whose port is a NullPort.
    virtual bool isPlug();
    // True while the device answers on its port: by default, while the port
    // is open (a serial line closes itself when its device vanishes).
    virtual bool checkConnection();
    // Opens the port again after the device went and asks whether it is
    // there; true when it answers, else the port is left closed. Runs on a
    // worker thread of the kiosk beside the device's own.
    virtual bool reconnect();
    virtual void cleanupDevice();

    // The port controller; never null (a NullPort until a plug-in sets one).
    AbstractPortController* port() const { return m_port; }
    // Takes ownership of the controller (which must have no parent) and
    // deletes the one it replaces.
    void setPort(AbstractPortController* port);

    // The port startDevice() opens: the one set here, else the port of the
    // device's kind in the devices settings (the recycler uses the bill
    // validator's); empty: none configured.
    QString configuredPort();
    void setConfiguredPort(const QString& portName) { m_configuredPort = portName; }

    // The log source of the device: its kind's name unless set otherwise.
    QString name();
    void setName(const QString& name) { m_name = name; }
    static QString nameByType(int type);

    // The QObject part of the device, null when there is none.
    QObject* asQObject();

private:
    AbstractDevice(const AbstractDevice&) = delete;
    AbstractDevice& operator=(const AbstractDevice&) = delete;

    AbstractPortController* m_port = nullptr;
    QString m_configuredPort;
    QString m_name;
};

// The plug-in lists it in Q_INTERFACES so that its meta-cast answers "AbstractDevice".
Q_DECLARE_INTERFACE(AbstractDevice, "AbstractDevice")
