#include "comportcontroller.h"

ComPortController::ComPortController(QObject* parent)
    : ComPortController(nullptr, wwserialEnum::PortSetting{}, parent)
{
}

ComPortController::ComPortController(const wwserialEnum::PortSetting& setting, QObject* parent)
    : ComPortController(nullptr, setting, parent)
{
}

ComPortController::ComPortController(AbstractSerialLine* line, const wwserialEnum::PortSetting& setting,
                                     QObject* parent)
    : AbstractPortController(parent)
    , m_line(line)
{
    if (!m_line) {
        m_line = new AbstractSerialLine;
        m_ownLine = true;
    }
    // Direct: the line emits from its I/O thread, and the note belongs in the
    // log even when no event loop turns in the thread of this controller.
    connect(m_line, &AbstractSerialLine::logMessage, this, &AbstractPortController::logMessage, Qt::DirectConnection);
    m_variants.append(setting);
}

ComPortController::~ComPortController()
{
    if (m_ownLine)
        delete m_line;
}

bool ComPortController::open(const QString& portName)
{
    m_portName = portName;
    const wwserialEnum::PortSetting s = currentSetting();
    if (m_line->isOpen() && m_line->portName() == portName && m_line->setting() == s)
        return true;
    if (!m_line->open(portName, s)) {
        setOpenError(portName, m_line->errorString(), m_line->setUpFailed());
        return false;
    }
    setOpenError(portName, QString());
    emit logMessage(QStringLiteral("%1 opened at %2 baud").arg(portName).arg(s.baud));
    return true;
}

void ComPortController::close()
{
    if (m_line->isOpen())
        emit logMessage(QStringLiteral("%1 closed").arg(m_portName));
    m_line->close();
}

bool ComPortController::isOpen() const
{
    return m_line->isOpen();
}

QString ComPortController::portName() const
{
    return m_portName;
}

void ComPortController::addSettingVariant(const wwserialEnum::PortSetting& setting)
{
    m_variants.append(setting);
}

bool ComPortController::useSettingVariant(int index)
{
    if (index < 0 || index >= m_variants.size())
        return false;
    if (index == m_current)
        return true;
    m_current = index;
    if (m_line->isOpen())
        return open(m_portName);
    return true;
}

void ComPortController::setBaudRate(int baud)
{
    if (baud > 0)
        m_variants[m_current].baud = baud;
}

bool ComPortController::writeData(const QByteArray& data)
{
    return m_line->write(data) == data.size() && m_line->flush();
}

QByteArray ComPortController::readData(int ms, int maxCount)
{
    return m_line->readWithin(ms, maxCount, m_quietGap);
}
