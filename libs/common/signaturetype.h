#pragma once

#include <QString>
#include <QStringList>

// The signature types of gateway requests, by the texts the settings keep:
// 0 "capi", 1 "md5", 2 "pwd", 3 "sha512_hex", 4 "rsa_sha512_base64".
class SignatureType
{
public:
    enum Type {
        Capi = 0,
        Md5 = 1,
        Pwd = 2,
        Sha512Hex = 3,
        RsaSha512Base64 = 4
    };

    // The code of a type text (any case) or of a code in decimal; -1 for anything else.
    static int fromString(const QString& text);
    static QString toString(int type);   // empty for a code outside 0-4
    // The type texts the settings screens offer, in code order.
    static QStringList typeIdList();
};
