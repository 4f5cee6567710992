#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One entry of a group page: a subgroup (isGroup, id = group id) or a provider.
struct OnePrvGrp
{
    OnePrvGrp() {}
    OnePrvGrp(const QString& i, const QString& n, bool g) : id(i), name(n), isGroup(g) {}

    bool operator==(const OnePrvGrp& o) const { return id == o.id && name == o.name && isGroup == o.isGroup; }

    QString id;
    QString name;
    bool isGroup = false;
};

Q_DECLARE_METATYPE(OnePrvGrp)
