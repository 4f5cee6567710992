#include "primprotocol.h"

#include <QString>

namespace Prim {

quint8 nextSequence(quint8 current)
{
    const int next = (current + 1) % 256;
    return quint8(next <= 0x20 ? 0x20 : next);
}

QByteArray checksum(const QByteArray& bytes)
{
    quint16 sum = 0;
    for (char c : bytes)
        sum = quint16(sum + quint8(c));
    const QByteArray digits = QByteArray::number(sum, 16).toUpper().rightJustified(4, '0');
    return digits.mid(2, 2) + digits.left(2);
}

QByteArray buildFrame(const QByteArray& password, quint8 sequence, const QByteArray& command,
                      const QList<QByteArray>& fields)
{
    QByteArray frame(1, STX);
    frame += password;
    frame += char(sequence);
    frame += command;
    frame += FS;
    for (const QByteArray& f : fields)
        frame += f + FS;
    frame += ETX;
    return frame + checksum(frame);
}

bool replyComplete(const QByteArray& reply)
{
    return reply.size() > 4 && reply.at(reply.size() - 5) == ETX;
}

Reply parseReply(const QByteArray& reply)
{
    Reply r;
    if (reply.size() < 10 || !replyComplete(reply) || reply.at(0) != STX)
        return r;
    r.valid = true;
    r.sequence = quint8(reply.at(1));
    r.code = reply.mid(2, 2);
    const QByteArray rest = reply.mid(5, reply.size() - 10);
    if (!rest.isEmpty() || reply.size() > 10)
        r.fields = rest.split(FS);
    return r;
}

QByteArray accessPassword(const QString& text)
{
    if (text.size() != 4)
        return QByteArray();
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return QByteArray();
    return text.toLatin1();
}

} // namespace Prim
