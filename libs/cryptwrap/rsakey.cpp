/*
 * Wraps one OpenSSL RSA key for signing, checking, generating, loading and saving. Key files pass
 * through memory BIOs: load() reads the whole file and tries it as a key pair, then as a public
 * key, while saving encodes to memory before it touches the file. The format, PEM or key blob,
 * selects the decoder or encoder in the read and write helpers at the end. m_publicOnly, set at
 * construction, bars signing and private export.
 */
#include "cryptwrap/rsakey.h"
#include "digests.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/decoder.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <memory>

namespace CryptWrap {

namespace {

struct BioFree { void operator()(BIO* b) const { BIO_free(b); } };
struct MdCtxFree { void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); } };
struct PkeyCtxFree { void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); } };
struct DecoderFree { void operator()(OSSL_DECODER_CTX* c) const { OSSL_DECODER_CTX_free(c); } };
struct EncoderFree { void operator()(OSSL_ENCODER_CTX* c) const { OSSL_ENCODER_CTX_free(c); } };
typedef std::unique_ptr<BIO, BioFree> BioPtr;

// Tells a key pair from a public key by asking for the private exponent "d"; without one the query
// fails.
bool hasPrivatePart(EVP_PKEY* key)
{
    BIGNUM* d = nullptr;
    const bool has = EVP_PKEY_get_bn_param(key, "d", &d) == 1 && d;
    // The query allocated this copy, so it is freed here, wiped first because it is secret; null
    // is accepted.
    BN_clear_free(d);
    return has;
}

// Only RSA keys, read by the library's decoders so that every key is of one
// kind whatever its file format. No pass phrase is supplied: the decoders
// then refuse an encrypted key instead of asking on a terminal.
EVP_PKEY* decodeKey(BIO* bio, const char* input, int selection)
{
    // The decoder context keeps the address of key and stores the result there, so key must
    // outlive ctx.
    EVP_PKEY* key = nullptr;
    std::unique_ptr<OSSL_DECODER_CTX, DecoderFree> ctx(
        OSSL_DECODER_CTX_new_for_pkey(&key, input, nullptr, "RSA", selection, nullptr, nullptr));
    if (!ctx || OSSL_DECODER_CTX_get_num_decoders(ctx.get()) == 0
        || OSSL_DECODER_from_bio(ctx.get(), bio) != 1) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    // A decoder may deliver a public key although a pair was asked for. Refusing it here lets
    // load() go on to its public attempt and mark the key public-only.
    if (selection == EVP_PKEY_KEYPAIR && !hasPrivatePart(key)) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

// The BIO reads data's bytes in place without a copy, so data must stay alive and unchanged as
// long as the BIO.
BioPtr memoryBio(const QByteArray& data)
{
    return BioPtr(BIO_new_mem_buf(data.constData(), data.size()));
}

// PEM of the key's own structure: "RSA PUBLIC KEY" / "RSA PRIVATE KEY".
bool encodePem(EVP_PKEY* key, BIO* bio, int selection)
{
    std::unique_ptr<OSSL_ENCODER_CTX, EncoderFree> ctx(
        OSSL_ENCODER_CTX_new_for_pkey(key, selection, "PEM", "type-specific", nullptr));
    if (!ctx || OSSL_ENCODER_CTX_get_num_encoders(ctx.get()) == 0)
        return false;
    return OSSL_ENCODER_to_bio(ctx.get(), bio) > 0;
}

} // namespace

RsaKey::RsaKey()
    : m_pkey(nullptr), m_publicOnly(false)
{
}

RsaKey::RsaKey(EVP_PKEY* key, bool publicOnly)
    : m_pkey(key), m_publicOnly(publicOnly)
{
}

RsaKey::~RsaKey()
{
    // Only this key's objects: other keys of the process stay usable.
    EVP_PKEY_free(m_pkey);
}

RsaKey::Size RsaKey::size() const
{
    if (!m_pkey)
        return OtherSize;
    // The modulus length comes in whole bytes: a 1024-bit key gives 128 * 8 = 1024, a 2048-bit one
    // 2048 and so OtherSize.
    switch (EVP_PKEY_get_size(m_pkey) * 8) {
    case 1024: return Size1024;
    case 4096: return Size4096;
    default: return OtherSize;
    }
}

bool RsaKey::isEmpty() const
{
    return !m_pkey;
}

QByteArray RsaKey::sign(const QByteArray& data, Hash hash) const
{
    if (!m_pkey || m_publicOnly)
        return QByteArray();
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    // Init hands back pctx, which belongs to ctx and must not be freed separately; the padding is
    // set through it before any data goes in.
    if (!ctx || EVP_DigestSignInit(ctx.get(), &pctx, digestFor(hash), nullptr, m_pkey) != 1
        || EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) <= 0)
        return QByteArray();
    size_t length = 0;
    const auto in = reinterpret_cast<const unsigned char*>(data.constData());
    // The first call, without a buffer, only reports the room needed: 128 bytes for a 1024-bit
    // key. The second signs and sets length to the bytes really written, to which the array is
    // then cut.
    if (EVP_DigestSign(ctx.get(), nullptr, &length, in, size_t(data.size())) != 1)
        return QByteArray();
    QByteArray signature(int(length), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, in,
                       size_t(data.size())) != 1)
        return QByteArray();
    signature.resize(int(length));
    return signature;
}

QByteArray RsaKey::signWithSwap(const QByteArray& data, Hash hash) const
{
    QByteArray signature = sign(data, hash);
    std::reverse(signature.begin(), signature.end());
    return signature;
}

// Takes the signature in sign()'s byte order, so one from signWithSwap() must be reversed first. A
// public key is enough; a mismatch and an error both give false.
bool RsaKey::verify(const QByteArray& data, const QByteArray& signature, Hash hash) const
{
    if (!m_pkey)
        return false;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), &pctx, digestFor(hash), nullptr, m_pkey) != 1
        || EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) <= 0)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()),
                            reinterpret_cast<const unsigned char*>(data.constData()),
                            size_t(data.size())) == 1;
}

RsaKey* RsaKey::generate(Size size)
{
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) <= 0)
        return nullptr;
    // Other sizes keep the library's default length.
    const int bits = size == Size1024 ? 1024 : size == Size4096 ? 4096 : 0;
    if (bits && EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) <= 0)
        return nullptr;
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_generate(ctx.get(), &key) <= 0)
        return nullptr;
    return new RsaKey(key, false);
}

RsaKey* RsaKey::load(const QString& path)
{
    // QFile uses the platform's file-name encoding, so non-ASCII paths open.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray content = file.readAll();
    file.close();
    const Format format = formatFromFile(path);

    // The pair is tried first, since a key pair read as public would lose the ability to sign.
    BioPtr bio = memoryBio(content);
    if (EVP_PKEY* key = readPrivateKeyFromBio(bio.get(), format))
        return new RsaKey(key, false);
    // The failed attempt may have consumed the first BIO, so the second starts on a fresh one over
    // the same content.
    bio = memoryBio(content);
    if (EVP_PKEY* key = readPublicKeyFromBio(bio.get(), format))
        return new RsaKey(key, true);
    return nullptr;
}

QByteArray RsaKey::publicKeyData(Format format) const
{
    if (!m_pkey)
        return QByteArray();
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || !writePublicKeyToBio(m_pkey, bio.get(), format))
        return QByteArray();
    return readBio(bio.get());
}

QByteArray RsaKey::privateKeyData(Format format) const
{
    if (!m_pkey || m_publicOnly)
        return QByteArray();
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || !writePrivateKeyToBio(m_pkey, bio.get(), format))
        return QByteArray();
    return readBio(bio.get());
}

bool RsaKey::savePublicKey(Format format, const QString& path) const
{
    return saveKey(format, path, true);
}

bool RsaKey::savePrivateKey(Format format, const QString& path) const
{
    if (m_publicOnly)
        return false;
    return saveKey(format, path, false);
}

// Encodes before the file is opened, so a missing key or failed encoding leaves the path alone.
// With publicPart false, a public-only key yields no data and thus false.
bool RsaKey::saveKey(Format format, const QString& path, bool publicPart) const
{
    const QByteArray data = publicPart ? publicKeyData(format) : privateKeyData(format);
    if (data.isEmpty())
        return false;
    // Written whole or not at all: a failed save leaves an earlier key file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray RsaKey::toWin1251(const QString& text)
{
    return toCodePage(text, QStringLiteral("Windows-1251"));
}

QByteArray RsaKey::toCodePage(const QString& text, const QString& codePage, bool* ok)
{
    QTextCodec* codec = QTextCodec::codecForName(codePage.toLatin1());
    if (ok)
        *ok = codec != nullptr;
    // Characters the code page lacks are replaced by the codec and ok stays true: it tells only
    // whether the codec was found.
    return codec ? codec->fromUnicode(text) : QByteArray();
}

RsaKey::Format RsaKey::formatFromFile(const QString& path)
{
    // "key.pem" gives Pem, while "key.PEM" and "key" give Blob; the file's content plays no part.
    return QFileInfo(path).suffix() == QLatin1String("pem") ? Pem : Blob;
}

QByteArray RsaKey::readBio(BIO* bio)
{
    char* data = nullptr;
    // data points into the BIO's own memory, so the bytes are copied before the caller frees the
    // BIO.
    const long length = BIO_get_mem_data(bio, &data);
    if (length <= 0 || !data)
        return QByteArray();
    return QByteArray(data, int(length));
}

EVP_PKEY* RsaKey::readPublicKeyFromBio(BIO* bio, Format format)
{
    // PEM accepts both "PUBLIC KEY" and "RSA PUBLIC KEY".
    switch (format) {
    case Pem: return decodeKey(bio, "PEM", EVP_PKEY_PUBLIC_KEY);
    case Blob: return decodeKey(bio, "MSBLOB", EVP_PKEY_PUBLIC_KEY);
    }
    return nullptr;
}

EVP_PKEY* RsaKey::readPrivateKeyFromBio(BIO* bio, Format format)
{
    switch (format) {
    case Pem: return decodeKey(bio, "PEM", EVP_PKEY_KEYPAIR);
    case Blob: return decodeKey(bio, "MSBLOB", EVP_PKEY_KEYPAIR);
    }
    return nullptr;
}

bool RsaKey::writePublicKeyToBio(EVP_PKEY* key, BIO* bio, Format format)
{
    if (!key)
        return false;
    switch (format) {
    case Pem: return encodePem(key, bio, EVP_PKEY_PUBLIC_KEY);
    // The blob writers return the byte count, or a negative value on failure, hence the test
    // against 0.
    case Blob: return i2b_PublicKey_bio(bio, key) > 0;
    }
    return false;
}

bool RsaKey::writePrivateKeyToBio(EVP_PKEY* key, BIO* bio, Format format)
{
    if (!key)
        return false;
    switch (format) {
    case Pem: return encodePem(key, bio, EVP_PKEY_KEYPAIR);
    case Blob: return i2b_PrivateKey_bio(bio, key) > 0;
    }
    return false;
}

} // namespace CryptWrap
