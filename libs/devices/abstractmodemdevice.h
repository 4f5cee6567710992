#pragma once

#include <devices/abstractdevice.h>

#include <common/ccmsgtype.h>

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

// One row of the modem's neighbour-cell table, as the modem printed it.
struct CellParam {
    QString chann;
    QString rs;
    QString dBm;
    QString col4;
    QString col5;
    QString col6;
    QString col7;
    QString col8;
};

// One entry of the modem's operator list.
struct OperatorItem {
    QString stat;
    QString longName;
    QString shortName;
    QString numeric;
    QList<CellParam> cells;
};

// Base of the GSM modem plug-ins: AT commands over the port controller, on
// the caller's thread.
class AbstractModemDevice : public QObject, public AbstractDevice
{
    Q_OBJECT

public:
    explicit AbstractModemDevice(QObject* parent = nullptr);
    ~AbstractModemDevice() override;

    // Collects what the modem sends into answer until it holds terminator or
    // timeoutMs have passed; true when the terminator came.
    virtual bool getAnswerBuffer(long timeoutMs, QString& answer, QString terminator);
    // Writes one AT command; the line end is added here.
    virtual bool sendCommand(QByteArray command);
    virtual QString getModemType();
    QString romVersion() override;
    bool startDevice() override;
    DeviceType type() override { return Modem; }
    virtual bool initModem();
    // Name or numeric code of the registered network; empty when none.
    virtual QString getOperatorName();

    virtual float signalLevel() = 0;
    virtual float signalQuality() = 0;
    virtual qint32 cellsSignalLevel(QList<CellParam>& cellParams) = 0;
    virtual qint32 getOperatorsOnLine(QList<OperatorItem>& operatorItems) = 0;
    virtual qint32 changeOperator(QString operIden) = 0;
    virtual qint32 getCSLForOper(QList<OperatorItem>& operatorItems) = 0;
    virtual QString getBalance(QString balanceNumber) = 0;
    virtual bool sendSMS(QString smsNumber, QString smsText) = 0;

    // The plug-ins' only log path: toLog, with the type's tag in front.
    void writeToLog(const QString& text, CcMsgType type = CcDebug);

    static constexpr int kCommandTimeoutMs = 3000;

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;

protected:
    // Sends the command and returns the answer up to its final "OK" or
    // "ERROR" line (empty on silence).
    QString query(const QByteArray& command, int timeoutMs = kCommandTimeoutMs);

    QMutex mutex; // held by a plug-in's IsItYou while it asks the modem type
};
