/*
 * Declares the one Hash-to-OpenSSL digest mapping that hashing and signatures share.
 */
#pragma once

#include "cryptwrap/hashfunction.h"

typedef struct evp_md_st EVP_MD;

namespace CryptWrap {
const EVP_MD* digestFor(Hash hash);
}
