/*
 * Lists the machine's serial and parallel ports by name. getPortList() appends to the caller's
 * list and does not clear it.
 */
#include "getports.h"

#include <QCollator>
#include <QDir>
#include <QSerialPortInfo>

namespace {
// "ttyS2" before "ttyS10".
void naturalSort(QStringList& list)
{
    QCollator collator;
    // Numeric mode compares runs of digits as numbers.
    collator.setNumericMode(true);
    std::sort(list.begin(), list.end(),
              [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}
}

QStringList GetPorts::getComPorts()
{
    // Test installations name their pseudo-terminals, which the system's
    // port list never shows.
    const QString named = qEnvironmentVariable("TARVIK_COM_PORTS");
    // A named list is returned without sorting or removal of duplicates, and the system is not
    // asked.
    if (!named.isEmpty())
        return named.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.portName();
    ports.removeDuplicates();
    naturalSort(ports);
    return ports;
}

QStringList GetPorts::getLptPorts()
{
    // The ports are device nodes, which QDir lists only with the System filter.
    QStringList ports = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("parport*")}, QDir::System);
    naturalSort(ports);
    return ports;
}

void GetPorts::getPortList(QStringList& ports, bool withLpt)
{
    ports << getComPorts();
    if (withLpt)
        ports << getLptPorts();
}
