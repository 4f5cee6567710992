#pragma once

#include <common/cassettedescription.h>
#include <common/icassette.h>
#include <devices/abstractdevice.h>

#include <QHash>
#include <QList>
#include <QString>

class AbstractDbAccess;

// Gives every cassette of the kiosk its fixed id, records it as a box of the
// payment database, loads its present content and keeps it under that id.
// Ids: 1 validator stacker, 2 coin stacker, 3 dispenser rejector, 4-9
// dispenser cassettes 1-6, 10 recycler stacker, 11-19 recycler cassettes 1-9.
class CassetteRegistry
{
public:
    static CassetteRegistry* instance();

    void setDatabase(AbstractDbAccess* db) { m_db = db; }
    AbstractDbAccess* database() const { return m_db; }

    static QString cassetteName(int id);
    // The box a cassette of that kind and number in a device of that kind
    // is registered as; an empty description (id 0) when there is none.
    static CassetteDescription describe(int cassetteKind, AbstractDevice::DeviceType deviceKind, int number);

    bool registerCassette(ICassette* cassette, AbstractDevice::DeviceType deviceKind);
    bool registerCassettes(const QList<ICassette*>& cassettes, AbstractDevice::DeviceType deviceKind);

    ICassette* cassette(int id) const { return m_cassettes.value(id); }
    QList<ICassette*> cassettes() const { return m_cassettes.values(); }
    // Names every registered cassette again in the current language.
    void retitle();
    // Forgets every cassette (the devices that own them are gone).
    void clear() { m_cassettes.clear(); }

private:
    CassetteRegistry() = default;

    AbstractDbAccess* m_db = nullptr;
    QHash<int, ICassette*> m_cassettes;
};
