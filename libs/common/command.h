#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>

// States of a command-queue row.
enum CommandStates {
    CommandNew = 1,
    CommandTaken = 2,
    CommandDone = 3,
    CommandError = 4,
    CommandParked = 5,
    // Taken back by its sender before it ran (the report says why); no
    // receiver takes it.
    CommandWithdrawn = 6
};

// One row of the command queue.
//
// The key names of CommandId are wire texts: they are written into the
// queue's type column, sent to and received from the monitoring server and
// used as the blocker's reasons, so they never change. A text that names no
// key maps to the last key, Unknown.
class Command
{
    Q_GADGET
public:
    enum CommandId {
        Program = 0,              // procwarden: start, stop or restart a program
        Service = 1,              // procwarden: start, stop or restart a service
        RebootComputer = 2,
        Settings = 3,
        Sql = 4,
        Registry = 5,
        KillAll = 6,
        KillAllWoPM = 7,
        needReboot = 8,           // the updater asks the kiosk for a reboot
        ScreenShot = 9,
        GetSessionId = 10,
        PowerOff = 11,
        SuspendInterface = 12,    // suspend (report set) or resume (report empty) the kiosk
        WaitReboot = 13,          // the kiosk's parked wait-for-reboot marker
        TarvikReport = 14,
        CommandReport = 15,
        EncashmentReport = 16,
        EventReport = 17,
        HardwareReport = 18,
        LastEncashment = 19,
        Ping = 20,
        TrafficReport = 21,
        updateComplete = 22,      // the updater's report of replaced files for the gateway
        CustomQuery = 23,
        LogoDownload = 24,
        DealerBalanceLimit = 25,
        GateAuthError = 26,
        GetProviders = 27,
        GetCommissions = 28,
        GetRates = 29,
        GetInit = 30,
        GetDealerBalance = 31,
        Check = 32,
        Payment = 33,
        PaymentStatus = 34,
        PinNominal = 35,
        TransferReport = 36,
        LastTransfer = 37,
        LogoPacket = 38,
        LogoFile = 39,
        updateFiles = 40,         // the updater's own commands from here on
        restoreFiles = 41,
        sendFilesStep1 = 42,
        sendFilesStep2 = 43,
        getFiles = 44,
        checkUpdateManual = 45,
        loadFilesManual = 46,
        Unknown = 47
    };
    Q_ENUM(CommandId)

    Command();

    // Key name of a type; empty for a value that is no CommandId.
    static QString typeName(int type);
    // The type whose key name is the text (exact), else Unknown.
    static CommandId typeFromName(const QString& name);
    static QString newId();   // a UUID text without braces

    QString id;
    CommandId type;
    QString params;
    int runOrder;
    QString who;
    QString whom;
    QString body;
    QDateTime postDate;
    QDateTime stateUpdate;
    int status;
    QString report;
};

Q_DECLARE_METATYPE(Command)
