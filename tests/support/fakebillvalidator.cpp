#include "fakebillvalidator.h"

#include <devices/abstractportcontroller.h>

FakeBillValidator::~FakeBillValidator()
{
    stopThread();
    qDeleteAll(cassetteList);
}

void FakeBillValidator::addCassette(ICassette* cassette)
{
    cassetteList.append(cassette);
}

int FakeBillValidator::pending()
{
    QMutexLocker lock(&commandMutex);
    return takePendingCommand();
}

bool FakeBillValidator::IsItYou()
{
    if (probe.isEmpty())
        return AbstractBillValidator::IsItYou();
    port()->write(probe);
    return port()->read(500) == expected;
}

void FakeBillValidator::billDisable()
{
    calls << QStringLiteral("billDisable");
    queueCommand(CommandDisable);
}

void FakeBillValidator::billEnable()
{
    calls << QStringLiteral("billEnable");
    queueCommand(CommandEnable);
}

void FakeBillValidator::billReset()
{
    calls << QStringLiteral("billReset");
    queueCommand(CommandReset);
}

void FakeBillValidator::billStack()
{
    calls << QStringLiteral("billStack");
    queueCommand(CommandStack);
}

void FakeBillValidator::billReturn()
{
    calls << QStringLiteral("billReturn");
    queueCommand(CommandReturn);
}

void FakeBillValidator::enableNominal(QList<double> list)
{
    nominals = list;
    calls << QStringLiteral("enableNominal");
    AbstractBillValidator::enableNominal(list);
}
