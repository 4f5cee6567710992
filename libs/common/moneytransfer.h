#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// One movement of money between the kiosk's boxes and the people who put
// money in or take it out. The key names of Type and Target are sent to the
// monitoring server and stored in the transfer table.
class MoneyTransfer
{
    Q_GADGET
public:
    enum Type {
        Cash = 0,          // between a box and a collector or a customer
        BoxToBox = 1,      // from one box to another
        StartMark = 2      // starting mark taken from the server's last transfer
    };
    Q_ENUM(Type)

    enum Target {
        Collector = 0,
        Customer = 1,
        ValidatorStacker = 2,
        CoinStacker = 3,
        DispenserReject = 4,
        Cassette1 = 5,
        Cassette2 = 6,
        Cassette3 = 7,
        Cassette4 = 8,
        NoTarget = 9
    };
    Q_ENUM(Target)

    MoneyTransfer();
    void reset();

    static QString typeName(int type);
    static QString targetName(int target);
    // Exact key name, else the enumeration's last value.
    static Type typeFromName(const QString& name);
    static Target targetFromName(const QString& name);

    // Ascending by postDate, then by id.
    bool operator<(const MoneyTransfer& o) const;
    bool operator==(const MoneyTransfer& o) const;

    qint64 id;
    int type;
    int source;
    int destination;
    double amount;
    qint64 paymentId;
    qint64 startOpId;
    qint64 endOpId;
    QDateTime postDate;
    qint64 serverId;
};

typedef QList<MoneyTransfer> MoneyTransferList;

Q_DECLARE_METATYPE(MoneyTransfer)
