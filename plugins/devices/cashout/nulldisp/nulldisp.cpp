#include "nulldisp.h"

#include <devices/nullport.h>

namespace {
const int kStatePowerOff = 3;
}

Nulldisp::Nulldisp()
{
    setPort(new NullPort);
    dispenserState = kStatePowerOff;
}

int Nulldisp::pluginType()
{
    return PluginsInterface::Dispenser;
}

QString Nulldisp::pluginInfo()
{
    return QStringLiteral("NotImplement");
}

QString Nulldisp::model()
{
    return QStringLiteral("DispenserPlug");
}

QString Nulldisp::romVersion()
{
    return QString();
}

void Nulldisp::initDevice()
{
    initDispenser();
}

bool Nulldisp::initDispenser()
{
    dispenserState = kStatePowerOff;
    error = 0;
    errorText.clear();
    emit stateChanged();
    emit initComplete();
    return true;
}

bool Nulldisp::purge()
{
    plugLog(QStringLiteral("purge"));
    return false;
}

bool Nulldisp::IsItYou()
{
    return true;
}

bool Nulldisp::isPlug()
{
    return true;
}

bool Nulldisp::dispense(int, double sum, double& dispensed, bool)
{
    plugLog(QStringLiteral("dispense summ %1").arg(sum));
    dispensed = 0;
    return false;
}

bool Nulldisp::dispense(int cassette, int count, int& dispensed, int& rejected, bool)
{
    plugLog(QStringLiteral("dispense count=%1 from cassette=%2").arg(count).arg(cassette));
    dispensed = 0;
    rejected = 0;
    return false;
}

void Nulldisp::abortDispense()
{
    plugLog(QStringLiteral("Call abort dispense"));
}

bool Nulldisp::testDispense(int cassette, int& rejected)
{
    plugLog(QStringLiteral("testDispense from %1 cassette").arg(cassette));
    rejected = 0;
    return false;
}

void Nulldisp::plugLog(const QString& text)
{
    emit toLog(QStringLiteral("PLUG!!! ") + text);
}
