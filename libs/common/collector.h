#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// A service user: a collector or an administrator.
struct Collector
{
    enum SpecialId {
        DefaultAdminId = 0,       // the built-in administrator of the settings
        DefaultCollectorId = -1,  // the built-in collector of the settings
        NoCollectorId = -2        // names no stored collector
    };

    int id = NoCollectorId;
    QString name;
    QString password;
    QString phone;
    bool isAdmin = false;

    bool isEmpty() const { return id == NoCollectorId; }
    bool operator==(const Collector& o) const
    {
        return id == o.id && name == o.name && password == o.password && phone == o.phone && isAdmin == o.isAdmin;
    }
};

typedef QList<Collector> CollectorList;

Q_DECLARE_METATYPE(Collector)
