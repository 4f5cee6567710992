/*
 * Computes one-shot digests through OpenSSL; digestFor also picks the digest for RsaKey's
 * signatures, so both agree on each Hash value.
 */
#include "cryptwrap/hashfunction.h"
#include "digests.h"

#include <openssl/evp.h>

namespace CryptWrap {

const EVP_MD* digestFor(Hash hash)
{
    switch (hash) {
    case Md5: return EVP_md5();
    case Sha1: return EVP_sha1();
    case Sha256: return EVP_sha256();
    default: return EVP_sha512();
    }
}

QByteArray HashFunction::calc(const QByteArray& data, Hash hash)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), md, &length, digestFor(hash), nullptr) != 1)
        return QByteArray();
    // length is what OpenSSL wrote, e.g. 20 bytes of the buffer for Sha1.
    return QByteArray(reinterpret_cast<const char*>(md), int(length));
}

} // namespace CryptWrap
