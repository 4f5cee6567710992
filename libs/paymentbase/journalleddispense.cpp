#include "journalleddispense.h"

#include "ipaymentregister.h"

#include <common/icassette.h>
#include <devices/abstractdispenserdevice.h>
#include <utils/dispensecalculator.h>

QMap<int, BanknoteCountList> JournalledDispense::plan(AbstractDispenserDevice* disp, int currencyId, double sum)
{
    QMap<int, BanknoteCountList> plan;
    if (!disp)
        return plan;
    // The dispenser's own split: the same cassettes, in its order.
    DispenseCalculator calculator;
    const QList<ICassette*> boxes = calculator.init(disp->cassettes(), currencyId);
    QList<int> counts;
    double available = 0;
    QString text;
    calculator.calc(sum, counts, available, text);
    for (int i = 0; i < boxes.size() && i < counts.size(); ++i) {
        if (counts.at(i) > 0)
            plan.insert(boxes.at(i)->id(), BanknoteCountList(boxes.at(i)->banknotes().first().banknote(), counts.at(i)));
    }
    return plan;
}

bool JournalledDispense::begin(IPaymentRegister* reg, AbstractDispenserDevice* disp, int currencyId, double amount)
{
    // One left open before (its device never reported) stays in the journal
    // for the next start to book.
    m_register = nullptr;
    m_entry = -1;
    if (!reg)
        return true;
    const qint64 entry = reg->recordDispense(amount, plan(disp, currencyId, amount));
    if (entry == 0)
        return false;
    m_register = reg;
    m_entry = entry;
    return true;
}

void JournalledDispense::end()
{
    if (isOpen())
        m_register->endDispense(m_entry);
    m_register = nullptr;
    m_entry = -1;
}
