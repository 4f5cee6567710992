#include "stripeprotocol.h"

#include <QRegularExpression>
#include <QString>

namespace Stripe {

char lrc(const QByteArray& bytes)
{
    char x = 0;
    for (char c : bytes)
        x ^= c;
    return x;
}

QByteArray buildFrame(const QByteArray& command)
{
    QByteArray frame(1, char(command.size()));
    frame += command;
    frame += lrc(frame);
    frame.prepend(STX);
    return frame;
}

QByteArray replyBody(const QByteArray& reply)
{
    if (reply.size() < 2)
        return QByteArray();
    return reply.mid(1, reply.size() - 2);
}

QByteArray operatorPassword(const QString& text)
{
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    if (!hexDigits.match(text).hasMatch())
        return QByteArray();
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace Stripe
