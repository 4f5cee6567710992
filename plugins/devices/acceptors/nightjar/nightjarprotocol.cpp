#include "nightjarprotocol.h"

namespace Nightjar {

QByteArray frame(quint8 command)
{
    QByteArray f;
    f.append(char(kSync));
    f.append(char(1));
    f.append(char(command));
    return f;
}

QByteArray firstReply(const QByteArray& bytes)
{
    if (bytes.size() < 3)
        return QByteArray();
    const int declared = quint8(bytes.at(1)) + 2;
    if (declared >= 3 && declared < bytes.size() && quint8(bytes.at(declared)) == kSync)
        return bytes.left(declared);
    return bytes;
}

double valueOf(int index)
{
    static const double values[] = {10, 5, 2, 1, 0.5, 0.1};
    return index >= 0 && index < 6 ? values[index] : 0;
}

Count count(const QByteArray& stored, const QByteArray& reported)
{
    Count c;
    if (reported.size() < stored.size()) {
        c.valid = false;
        return c;
    }
    for (int i = 0; i < reported.size(); ++i) {
        const int before = i < stored.size() ? quint8(stored.at(i)) : 0;
        const int diff = int(quint8(reported.at(i))) - before;
        if (diff < 0)
            c.wentBack = true;
        c.coins.append(qMax(0, diff));
    }
    return c;
}

} // namespace Nightjar
