#include "signaturetype.h"

QStringList SignatureType::typeIdList()
{
    return {QStringLiteral("capi"), QStringLiteral("md5"), QStringLiteral("pwd"), QStringLiteral("sha512_hex"),
            QStringLiteral("rsa_sha512_base64")};
}

int SignatureType::fromString(const QString& text)
{
    const QString t = text.trimmed();
    const int i = typeIdList().indexOf(t.toLower());
    if (i >= 0)
        return i;
    bool ok = false;
    const int code = t.toInt(&ok);
    return ok && code >= Capi && code <= RsaSha512Base64 ? code : -1;
}

QString SignatureType::toString(int type)
{
    return typeIdList().value(type);
}
