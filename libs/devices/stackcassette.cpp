#include "stackcassette.h"

StackCassette::StackCassette(QObject* parent)
    : AbstractCassette(parent)
{
}

bool StackCassette::load(const BanknoteCountList&)
{
    return false;
}

bool StackCassette::load(const BanknoteCount&)
{
    return false;
}

bool StackCassette::dispense(const BanknoteCountList&)
{
    return false;
}

bool StackCassette::dispense(const BanknoteCount&)
{
    return false;
}
