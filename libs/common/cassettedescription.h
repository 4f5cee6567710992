#pragma once

#include "moneytransfer.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// One registered box of the kiosk. The key names of BoxType and Group are
// stored in the box table; the groups compare in lower case to "stacker",
// "rejector" and "dispenser".
class CassetteDescription
{
    Q_GADGET
public:
    enum BoxType {
        ValidatorStacker = 0,
        CoinAcceptorStacker = 1,
        DispenserRejector = 2,
        DispenserCassette = 3,
        RecyclerStacker = 4,
        RecyclerCassette = 5,
        UnknownBox = 6
    };
    Q_ENUM(BoxType)

    enum Group {
        Stacker = 0,
        Rejector = 1,
        Dispenser = 2,
        NoGroup = 3
    };
    Q_ENUM(Group)

    // The description of a box that was not found.
    CassetteDescription();

    static QString boxTypeName(int type);
    static QString groupName(int group);
    // Exact key name, else the enumeration's last value.
    static BoxType boxTypeFromName(const QString& name);
    static Group groupFromName(const QString& name);

    bool isEmpty() const { return id == 0; }

    int id;
    int number;
    MoneyTransfer::Target name;
    BoxType boxType;
    Group group;
    bool isLoad;
    bool isUnload;
    bool isStack;
    bool isDispense;
};

typedef QList<CassetteDescription> CassetteDescriptionList;

Q_DECLARE_METATYPE(CassetteDescription)
