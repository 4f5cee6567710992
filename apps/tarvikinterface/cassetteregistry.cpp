/*
 * Gives each cassette of the kiosk's devices a fixed id and ties it to the payment store.
 * describe() derives the id and the permitted uses from the cassette's kind, device and number;
 * registerCassette() enters them in the store, starts the cassette with its stored content and
 * keeps the pointer, which retitle() uses later. The database has to be set first, as registration
 * fails without it.
 */
#include "cassetteregistry.h"

#include <common/abstractcassette.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QObject>

namespace {

// The ids must not overlap: 1 and 2 are the stackers, 3 the rejector, 4 to 9 the dispenser's
// cassettes, 10 the recycler's stacker and 11 to 19 its cassettes. The store knows the boxes by
// these ids, so moving a base would attach stored contents to other boxes.
const int RejectId = 3;
const int DispenseBase = 3;
const int MaxDispense = 6;
const int RecyclerStackId = 10;
const int RecycleBase = 10;
const int MaxRecycle = 9;

// Number 3 gives Cassette1 + 2, which needs the four targets to follow each other in the enum.
// Cassettes from 5 on are registered too, but with NoTarget.
MoneyTransfer::Target numberedTarget(int number)
{
    return number >= 1 && number <= 4 ? MoneyTransfer::Target(MoneyTransfer::Cassette1 + number - 1)
                                      : MoneyTransfer::NoTarget;
}

CassetteDescription box(int id, int number, MoneyTransfer::Target name, CassetteDescription::BoxType type,
                        CassetteDescription::Group group, bool load, bool unload, bool stack, bool dispense)
{
    CassetteDescription d;
    d.id = id;
    d.number = number;
    d.name = name;
    d.boxType = type;
    d.group = group;
    d.isLoad = load;
    d.isUnload = unload;
    d.isStack = stack;
    d.isDispense = dispense;
    return d;
}

} // namespace

CassetteRegistry* CassetteRegistry::instance()
{
    static CassetteRegistry registry;
    return &registry;
}

// Translated at each call, so the text follows the language in use at that time. An unknown id
// gives an empty string, which callers can test.
QString CassetteRegistry::cassetteName(int id)
{
    switch (id) {
    case 1: return QObject::tr("Validator stacker");
    case 2: return QObject::tr("Coinacceptor stacker");
    case RejectId: return QObject::tr("Dispeneser rejector");
    case RecyclerStackId: return QObject::tr("Recycler stacker");
    default: break;
    }
    // Id 5 becomes dispenser cassette 2, and id 13 below becomes recycler cassette 3.
    if (id > DispenseBase && id <= DispenseBase + MaxDispense)
        return QObject::tr("Dispeneser cassette") + QStringLiteral(" %1").arg(id - DispenseBase);
    if (id > RecycleBase && id <= RecycleBase + MaxRecycle)
        return QObject::tr("Recycler cassette") + QStringLiteral(" %1").arg(id - RecycleBase);
    return QString();
}

// A combination not listed here gives a blank description, which makes registerCassette() refuse
// the cassette.
CassetteDescription CassetteRegistry::describe(int kind, AbstractDevice::DeviceType device, int number)
{
    using CD = CassetteDescription;
    if (kind == ICassette::Stack && device == AbstractDevice::BillValidator)
        return box(1, number, MoneyTransfer::ValidatorStacker, CD::ValidatorStacker, CD::Stacker, false, true, true, false);
    if (kind == ICassette::Stack && device == AbstractDevice::CoinAcceptor)
        return box(2, number, MoneyTransfer::CoinStacker, CD::CoinAcceptorStacker, CD::Stacker, false, true, true, false);
    if (kind == ICassette::Reject && device == AbstractDevice::Dispenser)
        return box(RejectId, number, MoneyTransfer::DispenserReject, CD::DispenserRejector, CD::Rejector, false, true, true, false);
    // The upper limit matters for the id: a seventh cassette would get 10, the recycler's stacker.
    if (kind == ICassette::Dispense && device == AbstractDevice::Dispenser && number >= 1 && number <= MaxDispense)
        return box(DispenseBase + number, number, numberedTarget(number), CD::DispenserCassette, CD::Dispenser, true, true, false, true);
    if (kind == ICassette::Stack && device == AbstractDevice::Recycler)
        return box(RecyclerStackId, number, MoneyTransfer::ValidatorStacker, CD::RecyclerStacker, CD::Stacker, false, true, true, false);
    if (kind == ICassette::Recycle && device == AbstractDevice::Recycler && number >= 1 && number <= MaxRecycle)
        return box(RecycleBase + number, number, numberedTarget(number), CD::RecyclerCassette, CD::Dispenser, false, false, true, true);
    return CassetteDescription();
}

bool CassetteRegistry::registerCassette(ICassette* cassette, AbstractDevice::DeviceType deviceKind)
{
    if (!cassette)
        return false;
    const CassetteDescription d = describe(cassette->type(), deviceKind, cassette->number());
    if (d.isEmpty())
        return false;
    // A known id counts as success without a second init(); the cassette registered first stays in
    // the map.
    if (m_cassettes.contains(d.id))
        return true;
    auto* pay = dynamic_cast<AbstractDbPay*>(m_db);
    // On failure nothing enters the map, so a later call can try the same cassette again.
    if (!pay || pay->registerCassette(d.id, d.number, d.name, d.boxType, d.group, d.isLoad, d.isUnload, d.isStack,
                                      d.isDispense) < 0)
        return false;
    // What the box holds now, outside any service.
    auto* enc = dynamic_cast<AbstractDbEnc*>(m_db);
    const BanknoteCountList content = enc ? enc->getBanknoteBoxState(d.id, -1) : BanknoteCountList();
    cassette->init(d.id, cassetteName(d.id), content);
    // The map keeps a bare pointer, so the cassette has to stay alive as long as it is listed.
    m_cassettes.insert(d.id, cassette);
    return true;
}

// Titles set at registration stay in the language of that moment; this asks for the names again.
// Cassettes not derived from AbstractCassette are passed over.
void CassetteRegistry::retitle()
{
    for (auto it = m_cassettes.constBegin(); it != m_cassettes.constEnd(); ++it) {
        if (auto* c = dynamic_cast<AbstractCassette*>(it.value()))
            c->setTitle(cassetteName(it.key()));
    }
}

bool CassetteRegistry::registerCassettes(const QList<ICassette*>& cassettes, AbstractDevice::DeviceType deviceKind)
{
    if (cassettes.isEmpty())
        return false;
    bool all = true;
    // The call stands before the && so that one failure does not keep the remaining cassettes from
    // being registered.
    for (ICassette* c : cassettes)
        all = registerCassette(c, deviceKind) && all;
    return all;
}
