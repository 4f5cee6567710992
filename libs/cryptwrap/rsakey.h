#pragma once

#include <cryptwrap/hashfunction.h>

#include <QByteArray>
#include <QString>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct bio_st BIO;

namespace CryptWrap {

// One RSA key (a key pair, or a public key alone) of the gateway point:
// PKCS #1 v1.5 signatures and their check, key files in PEM or in the
// CryptoAPI key blob format. Nothing throws or logs: failures are an empty
// result, false or no key.
class RsaKey
{
public:
    enum Format {
        Blob = 0,   // CryptoAPI PUBLICKEYBLOB / PRIVATEKEYBLOB
        Pem = 1
    };

    enum Size {
        OtherSize = 1,
        Size1024 = 2,
        Size4096 = 3
    };

    RsaKey();
    // Takes ownership of key.
    RsaKey(EVP_PKEY* key, bool publicOnly);
    ~RsaKey();

    Size size() const;
    bool isEmpty() const;
    bool isPublicOnly() const { return m_publicOnly; }

    // Big-endian signature over the digest of data; empty for a public key.
    QByteArray sign(const QByteArray& data, Hash hash) const;
    // sign() with the byte order reversed, as CryptoAPI makes and checks it.
    QByteArray signWithSwap(const QByteArray& data, Hash hash) const;
    bool verify(const QByteArray& data, const QByteArray& signature, Hash hash) const;

    // Both belong to the caller; null on failure.
    static RsaKey* generate(Size size);
    static RsaKey* load(const QString& path);

    QByteArray publicKeyData(Format format) const;
    QByteArray privateKeyData(Format format) const;
    bool savePublicKey(Format format, const QString& path) const;
    bool savePrivateKey(Format format, const QString& path) const;
    bool saveKey(Format format, const QString& path, bool publicPart) const;

    static QByteArray toWin1251(const QString& text);
    // text in the 8-bit code page of that name (a setting, "Windows-1251" by
    // default), the same on every platform; an unknown name gives an empty
    // array and ok false.
    static QByteArray toCodePage(const QString& text, const QString& codePage, bool* ok = nullptr);
    // Pem when the suffix after the last dot is exactly "pem", else Blob.
    static Format formatFromFile(const QString& path);

    static QByteArray readBio(BIO* bio);
    static EVP_PKEY* readPublicKeyFromBio(BIO* bio, Format format);
    static EVP_PKEY* readPrivateKeyFromBio(BIO* bio, Format format);
    static bool writePublicKeyToBio(EVP_PKEY* key, BIO* bio, Format format);
    static bool writePrivateKeyToBio(EVP_PKEY* key, BIO* bio, Format format);

private:
    RsaKey(const RsaKey&) = delete;
    RsaKey& operator=(const RsaKey&) = delete;

    EVP_PKEY* m_pkey;
    bool m_publicOnly;
};

} // namespace CryptWrap
