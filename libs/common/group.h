#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// A provider group of the catalogue.
struct Group
{
    qint64 id = 0;
    QString name;
    QList<qint64> parentIds;
    QString logoUrl;
    QString logoHash;
    QString description;
    bool hidden = false;
};

typedef QList<Group> GroupList;

Q_DECLARE_METATYPE(Group)
