#include "plover.h"

#include <devices/comportcontroller.h>

namespace {

const QByteArray kEnable("\x1B" "A0\r");
const QByteArray kDisable("\x1B" "A1\r");
const char kAck = 0x06;
const QByteArray kLineEnd("\r\n");
const int kLoopReadMs = 1000;

} // namespace

Plover::Plover()
{
    setPort(new ComPortController(wwserialEnum::PortSetting{9600, 8, 0, 1, 2}));
    connect(port(), &AbstractPortController::logMessage, this, &Plover::toLogDebug, Qt::DirectConnection);
}

Plover::~Plover()
{
    cleanupDevice();
    stopDevice();
}

// The loop takes the acknowledgement, so the command neither waits for it
// nor holds the port against the loop's read.
void Plover::enable()
{
    port()->post(kEnable);
}

void Plover::disable()
{
    port()->post(kDisable);
}

bool Plover::IsItYou()
{
    AbstractPortController::ExchangeLocker exchange(port());
    port()->read(100);
    port()->write(kEnable);
    if (port()->read(500) != QByteArray(1, kAck))
        return false;
    port()->write(kDisable);
    return port()->read(500) == QByteArray(1, kAck);
}

void Plover::process()
{
    // Acknowledgements may come between or beside codes; a code never holds one.
    m_buffer.replace(QByteArray(1, kAck), QByteArray());
    int end;
    while ((end = m_buffer.indexOf(kLineEnd)) >= 0) {
        const QByteArray code = m_buffer.left(end);
        m_buffer.remove(0, end + kLineEnd.size());
        if (!code.isEmpty())
            emit scannedString(QString::fromLatin1(code));
    }
}

void Plover::run()
{
    while (!isInterruptionRequested()) {
        QByteArray in = port()->read(kLoopReadMs);
        const int zero = in.indexOf('\0');
        if (zero >= 0)
            in.truncate(zero);
        if (in.isEmpty())
            continue;
        m_buffer += in;
        process();
    }
}
