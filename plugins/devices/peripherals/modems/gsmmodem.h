#pragma once

#include <common/pluginsinterface.h>
#include <devices/abstractmodemdevice.h>

#include <QStringList>

// What sets one family of modems apart; the dialogues are shared.
struct ModemVariant {
    enum Level { LevelOnOk, LevelOnAnswer, LevelStub };
    enum Balance { BalanceReturned, BalanceLogged, BalanceStub };

    const char* model;
    QStringList words;          // IsItYou: any of them in the modem type
    bool fastSetting;           // offers 115200 baud besides the port's own
    const char* qualityMark;    // signalQuality's success text
    Level level;
    Balance balance;
    int balanceTimeout;         // tenths of a second
    bool cells;                 // the neighbour-cell table
    bool operators;             // the operator scan and the cell scan
    bool change;                // changeOperator
};

// The AT dialogues of the GSM modem plug-ins. Time-outs are given in tenths
// of a second, as the modems' documentation gives them.
//
// Arguments that enter a command are checked: numbers and USSD requests of
// "+0-9*#" only, operator ids of digits; the control characters that would
// end or cancel a message are taken out of SMS texts.
class GsmModem : public AbstractModemDevice, public PluginsInterface
{
    Q_OBJECT
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    explicit GsmModem(const ModemVariant& variant);
    ~GsmModem() override;

    int pluginType() override;
    QString model() override;

    // The text of a UCS2 reply: hex digits, pairs from the end, high byte first.
    static QString decodeUcs2(const QString& hex);
    static bool isDialString(const QString& text);

public slots:
    float signalLevel() override;
    float signalQuality() override;
    qint32 cellsSignalLevel(QList<CellParam>& cellParams) override;
    qint32 getOperatorsOnLine(QList<OperatorItem>& operatorItems) override;
    qint32 changeOperator(QString operIden) override;
    qint32 getCSLForOper(QList<OperatorItem>& operatorItems) override;
    QString getBalance(QString balanceNumber) override;
    bool sendSMS(QString smsNumber, QString smsText) override;
    bool IsItYou() override;

protected:
    // Sends the command and collects its answer up to terminator.
    QString exchange(const QByteArray& command, int tenths, const QString& terminator);
    // Collects and drops what follows a command, up to "OK", within ms.
    void dropAnswer(int ms);
    // The USSD dialogue: the reply's text field decoded, or a null string.
    QString ussd(const QString& request, int tenths);

    const ModemVariant m_variant;
};
