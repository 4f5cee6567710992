#include "nullport.h"

NullPort::NullPort(QObject* parent)
    : AbstractPortController(parent)
{
}

bool NullPort::open(const QString& portName)
{
    m_name = portName;
    m_open = true;
    return true;
}

void NullPort::close()
{
    m_open = false;
}

bool NullPort::isOpen() const
{
    return m_open;
}

QString NullPort::portName() const
{
    return m_name;
}

bool NullPort::writeData(const QByteArray& data)
{
    Q_UNUSED(data)
    return true;
}

QByteArray NullPort::readData(int ms, int maxCount)
{
    Q_UNUSED(ms)
    Q_UNUSED(maxCount)
    return QByteArray();
}
