/*
 * Follows each accepted write with a flush and reads answers with the default quiet gap of 30 ms.
 */
#include "wwserialkkm.h"

WWSerialKKM::WWSerialKKM(QObject* parent)
    : AbstractSerialLine(parent)
{
}

qint64 WWSerialKKM::write(const QByteArray& frame)
{
    const qint64 written = AbstractSerialLine::write(frame);
    if (written >= 0)
        flush();
    return written;
}

QByteArray WWSerialKKM::readAnswer(int ms, int maxCount)
{
    return readWithin(ms, maxCount);
}
