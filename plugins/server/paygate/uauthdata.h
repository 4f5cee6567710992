#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class Settings;

namespace CryptWrap {
class RsaKey;
}

// What identifies the kiosk to the payment gateway, and the two values every
// request carries: the password digest and the signature of the signed text.
class UAuthData : public QObject
{
    Q_OBJECT
public:
    UAuthData();
    ~UAuthData() override;

    static UAuthData* fromSettings(Settings* settings);

    // 0 done; -3 the type needs the private key and there is none (signature
    // untouched); -1 no known type (both texts empty).
    int sign(const QString& text, QString& signature, QString& typeName);
    QString passwordHash() const;

    static QString md5Hex(const QByteArray& data);
    QString md5Hex(const QString& text) const;
    static QString sha512Hex(const QByteArray& data);
    int signCapi(const QByteArray& data, QString& signature) const;
    int signRsaSha512(const QByteArray& data, QString& signature) const;

    CryptWrap::RsaKey* loadKey(const QString& path, const QString& kind);
    void loadPrivateKey(const QString& path);
    void loadPublicKey(const QString& path);
    void setSignatureType(int code) { signatureType = code; }
    void setSignatureType(const QString& text);
    // The code page of the signed texts and the password; unknown names keep Windows-1251.
    void setCodePage(const QString& name);
    QByteArray encode(const QString& text) const;

    CryptWrap::RsaKey* privateKey;
    CryptWrap::RsaKey* publicKey;
    int signatureType;
    QString pointId;
    QString login;
    QString password;
    QString passPhrase;
    QString personId;
    // Every key file problem of the loads, with its reason: the signal goes
    // out before anyone can hear it, so the handler logs these once it has
    // a log.
    QStringList keyErrors;

signals:
    void uadError(QString error);

private:
    QString codePage;
};
