// The device tests of the service screens.

#include "adminhelper.h"

#include <common/banknote.h>
#include <common/banknotecount.h>
#include <common/currencyutility.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/abstractdispenserdevice.h>
#include <devices/abstractrecyclerdevice.h>
#include <paymentbase/abstractdevices.h>

namespace {

QString nominalList(const QList<double>& values)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'g', 6);
    return texts.join(QStringLiteral(", "));
}

QObject* deviceObject(AbstractDevice* device)
{
    return device ? device->asQObject() : nullptr;
}

}  // namespace

void AdminHelper::billEnable()
{
    log(QStringLiteral("Start test validator"));
    QList<double> notes;
    QList<double> coins;
    getAcceptedNominals(notes, coins);
    for (const QString& line : {QStringLiteral("%1: '%2'").arg(tr("Accepted notes"), nominalList(notes)),
                                QStringLiteral("%1: '%2'").arg(tr("Accepted coins"), nominalList(coins))}) {
        emit billLog(line);
        log(line);
    }
    if (!m_devices)
        return;
    AbstractBillValidator* bv = m_devices->billValidator;
    AbstractCoinAcceptor* coin = m_devices->coinAcceptor;
    // Made again at every call: the screen starts the test once and ends it with billDisable().
    if (QObject* o = deviceObject(bv)) {
        connect(o, SIGNAL(stacked(int,BanknoteCountList)), this, SLOT(onBvStacked(int,BanknoteCountList)));
        connect(o, SIGNAL(billEscrow(double)), this, SLOT(onBvEscrow(double)));
    }
    if (QObject* o = deviceObject(coin))
        connect(o, SIGNAL(stacked(int,BanknoteCountList)), this, SLOT(onBvStacked(int,BanknoteCountList)));
    if (bv) {
        bv->enableNominal(notes);
        bv->billEnable();
    }
    if (coin)
        coin->coinEnable();
}

void AdminHelper::onBvEscrow(double nominal)
{
    const QString line = QStringLiteral("%1 %2").arg(
        tr("Escrow"), CurrencyUtility::getCurrencyString(nominal, 2, getCurrencyId(), false));
    emit billLog(line);
    log(line);
    if (m_devices && m_devices->billValidator)
        m_devices->billValidator->billStack();
}

void AdminHelper::onBvStacked(int, BanknoteCountList notes)
{
    for (const BanknoteCount& entry : qAsConst(notes)) {
        const QString line = QStringLiteral("%1 %2").arg(tr("Stacked"), entry.toText());
        emit billLog(line);
        log(line);
    }
}

void AdminHelper::billDisable()
{
    log(QStringLiteral("Stop test validator"));
    if (!m_devices)
        return;
    if (AbstractBillValidator* bv = m_devices->billValidator) {
        bv->billDisable();
        if (QObject* o = deviceObject(bv))
            disconnect(o, nullptr, this, nullptr);
    }
    if (AbstractCoinAcceptor* coin = m_devices->coinAcceptor) {
        coin->coinDisable();
        if (QObject* o = deviceObject(coin))
            disconnect(o, nullptr, this, nullptr);
    }
}

void AdminHelper::dispenserPurge()
{
    if (!m_devices || !m_devices->dispenser)
        return;
    log(QStringLiteral("Dispenser purge"));
    m_devices->dispenser->purge();
}

void AdminHelper::dispenserTestDispense(int cassette)
{
    if (!m_devices || !m_devices->dispenser || !m_db)
        return;
    log(QStringLiteral("Start \"Test dispenser\". Cassette=%1").arg(cassette));
    int rejected = 0;
    m_devices->dispenser->testDispense(cassette, rejected);
    log(QStringLiteral("End \"Test dispenser\". Cassette=%1 rejected=%2").arg(cassette).arg(rejected));
}

void AdminHelper::dispenserDispenseBanknote(int cassette)
{
    if (!m_devices || !m_devices->dispenser || !m_db)
        return;
    log(QStringLiteral("Start Dispense 1 banknote clicked for dispenser\\recycler cassette by number %1").arg(cassette));
    int available = 0;
    int other = 0;
    m_devices->dispenser->dispense(cassette, 1, available, other, false);
}

void AdminHelper::setRecyclerCassetteNominal(int cassette, double nominal)
{
    if (!m_devices || !m_devices->recycler)
        return;
    AbstractRecyclerDevice* recycler = m_devices->recycler;
    const Banknote banknote(Banknote::Note, nominal, recycler->AbstractBillValidator::getCurrency());
    log(QStringLiteral("Set current banknote %1 for \"Recycler Cassette %2\"").arg(banknote.toText()).arg(cassette));
    recycler->setCassetteBanknote(cassette, BanknoteCount(banknote, 0));
}

bool AdminHelper::isMoneyAcceptorValid()
{
    if (!m_devices)
        return false;
    if (m_devices->billValidator && !m_devices->billValidator->isPlug())
        return true;
    return m_devices->coinAcceptor && !m_devices->coinAcceptor->isPlug();
}

bool AdminHelper::isDispenserValid()
{
    return m_devices && m_devices->dispenser && !m_devices->dispenserIsPlug && !m_devices->dispenser->isPlug();
}
