#include "uauthdata.h"

#include <common/settings.h>
#include <common/signaturetype.h>
#include <cryptwrap/hashfunction.h>
#include <cryptwrap/rsakey.h>

#include <QFileInfo>

namespace {
const char DefaultCodePage[] = "Windows-1251";

template <typename K>
QString authValue(Settings* settings, K key)
{
    const QString path = Settings::keyPath<Setting::auth>(key);
    return settings->haveKey(path) ? settings->getStorageValue(path).toString()
                                   : Settings::getDefaultValue<Setting::auth>(key).toString();
}
}

UAuthData::UAuthData()
    : QObject(nullptr), privateKey(nullptr), publicKey(nullptr), signatureType(5),
      codePage(QString::fromLatin1(DefaultCodePage))
{
}

UAuthData::~UAuthData()
{
    delete privateKey;
    delete publicKey;
}

UAuthData* UAuthData::fromSettings(Settings* settings)
{
    using namespace Setting;
    UAuthData* data = new UAuthData;
    data->personId = authValue(settings, auth::userId);
    data->pointId = authValue(settings, auth::pointId);
    data->login = authValue(settings, auth::login);
    data->password = authValue(settings, auth::password);
    data->passPhrase = authValue(settings, auth::md5Phrase);
    data->setCodePage(authValue(settings, auth::signatureCodePage));
    const QString privatePath = authValue(settings, auth::privateKeyPath);
    data->loadPrivateKey(privatePath.isEmpty() ? privatePath : QFileInfo(privatePath).absoluteFilePath());
    const QString publicPath = authValue(settings, auth::publicKeyPath);
    data->loadPublicKey(publicPath.isEmpty() ? publicPath : QFileInfo(publicPath).absoluteFilePath());
    data->setSignatureType(authValue(Settings::instance(), auth::signatureType));
    return data;
}

void UAuthData::setCodePage(const QString& name)
{
    bool ok = false;
    CryptWrap::RsaKey::toCodePage(QString(), name, &ok);
    codePage = ok ? name : QString::fromLatin1(DefaultCodePage);
}

QByteArray UAuthData::encode(const QString& text) const
{
    return CryptWrap::RsaKey::toCodePage(text, codePage);
}

void UAuthData::setSignatureType(const QString& text)
{
    signatureType = SignatureType::fromString(text);
}

CryptWrap::RsaKey* UAuthData::loadKey(const QString& path, const QString& kind)
{
    QString error;
    QString reason;
    CryptWrap::RsaKey* key = nullptr;
    if (path.isEmpty()) {
        error = QStringLiteral("%1 key path '%2' empty").arg(kind, path);
    } else if (!QFileInfo::exists(path)) {
        error = QStringLiteral("%1 key file not exist").arg(path);
    } else if (!(key = CryptWrap::RsaKey::load(path))) {
        error = QStringLiteral("Can`t load %1 key (%2)").arg(kind, path);
        // The file's name alone decides how it is read: say which way it was.
        reason = CryptWrap::RsaKey::formatFromFile(path) == CryptWrap::RsaKey::Pem
                     ? QStringLiteral(": cannot be read as PEM")
                     : QStringLiteral(": cannot be read as a CryptoAPI key blob (a PEM key file's name ends in \".pem\")");
    }
    if (!error.isEmpty()) {
        keyErrors << error + reason;
        emit uadError(error);
    }
    return key;
}

void UAuthData::loadPrivateKey(const QString& path)
{
    privateKey = loadKey(path, QStringLiteral("private"));
}

void UAuthData::loadPublicKey(const QString& path)
{
    publicKey = loadKey(path, QStringLiteral("public"));
}

QString UAuthData::md5Hex(const QByteArray& data)
{
    return QString::fromLatin1(CryptWrap::HashFunction::calc(data, CryptWrap::Md5).toHex());
}

QString UAuthData::md5Hex(const QString& text) const
{
    return md5Hex(encode(text));
}

QString UAuthData::sha512Hex(const QByteArray& data)
{
    return QString::fromLatin1(CryptWrap::HashFunction::calc(data, CryptWrap::Sha512).toHex());
}

int UAuthData::signCapi(const QByteArray& data, QString& signature) const
{
    if (!privateKey)
        return -3;
    signature = QString::fromLatin1(privateKey->signWithSwap(data, CryptWrap::Md5).toBase64());
    return 0;
}

int UAuthData::signRsaSha512(const QByteArray& data, QString& signature) const
{
    if (!privateKey)
        return -3;
    signature = QString::fromLatin1(privateKey->sign(data, CryptWrap::Sha512).toBase64());
    return 0;
}

int UAuthData::sign(const QString& text, QString& signature, QString& typeName)
{
    switch (signatureType) {
    case SignatureType::Capi:
        typeName = SignatureType::toString(signatureType);
        return signCapi(encode(text), signature);
    case SignatureType::Md5:
        typeName = SignatureType::toString(signatureType);
        signature = md5Hex(encode(text + passPhrase));
        return 0;
    case SignatureType::Pwd:
        typeName = SignatureType::toString(signatureType);
        signature.clear();
        return 0;
    case SignatureType::Sha512Hex:
        typeName = SignatureType::toString(signatureType);
        signature = sha512Hex(encode(text + passPhrase));
        return 0;
    case SignatureType::RsaSha512Base64:
        typeName = SignatureType::toString(signatureType);
        return signRsaSha512(encode(text), signature);
    default:
        typeName.clear();
        signature.clear();
        return -1;
    }
}

QString UAuthData::passwordHash() const
{
    return QString::fromLatin1(CryptWrap::HashFunction::calc(encode(password), CryptWrap::Sha1).toBase64());
}
