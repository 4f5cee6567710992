#pragma once

#include <QByteArray>
#include <QString>

class ByteOperationsUtillity
{
public:
    // hex true: "06 15 A0"; false: printable characters as they are and any
    // other byte as "\xNN".
    static QString byteArrayToStr(const QByteArray& bytes, bool hex = true);
    // Bit n of the byte; lsbFirst counts bit 0 as the least significant,
    // otherwise as the most significant.
    static bool testBit(char byte, int n, bool lsbFirst = true);
};
