#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// A range of account numbers that belongs to a provider.
struct ProviderRange
{
    ProviderRange() : first(0), last(0) {}
    ProviderRange(const QString& id, quint64 f, quint64 l) : providerId(id), first(f), last(l) {}

    bool contains(quint64 number) const { return number >= first && number <= last; }

    QString providerId;
    quint64 first;
    quint64 last;
};

typedef QList<ProviderRange> ProviderRangeList;

Q_DECLARE_METATYPE(ProviderRange)
Q_DECLARE_METATYPE(ProviderRangeList)
