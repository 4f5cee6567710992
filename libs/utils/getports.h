#pragma once

#include <QObject>
#include <QStringList>

// The serial and parallel ports of the machine, sorted by name.
class GetPorts : public QObject
{
    Q_OBJECT
public:
    explicit GetPorts(QObject* parent = nullptr) : QObject(parent) {}

    // Serial ports, then, with withLpt, the parallel ports.
    void getPortList(QStringList& ports, bool withLpt);
    // TARVIK_COM_PORTS, when set, is the list (comma-separated, in its order).
    static QStringList getComPorts();
    static QStringList getLptPorts();
};
