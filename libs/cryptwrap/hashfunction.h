#pragma once

#include <QByteArray>

namespace CryptWrap {

// Digest choice; every value other than Md5, Sha1 and Sha256 selects SHA-512.
enum Hash {
    Md5 = 0,
    Sha1 = 1,
    Sha256 = 2,
    Sha512 = 3
};

class HashFunction
{
public:
    // The raw digest of data: 16 bytes for MD5, 20 for SHA-1, 32 for SHA-256,
    // 64 for SHA-512; empty only when the library fails.
    static QByteArray calc(const QByteArray& data, Hash hash);
};

} // namespace CryptWrap
