#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// A flag of a provider for one pay scheme; an empty scheme stands for every scheme.
struct ProviderTag
{
    ProviderTag() {}
    ProviderTag(const QString& schema, const QString& f) : paySchema(schema), flag(f) {}

    bool operator==(const ProviderTag& o) const { return paySchema == o.paySchema && flag == o.flag; }

    QString paySchema;
    QString flag;
};

typedef QList<ProviderTag> ProviderTagList;

Q_DECLARE_METATYPE(ProviderTag)
