/*
 * Writes bytes as lowercase hexadecimal and hashes text with OpenSSL's SHA-256, whose 32 bytes
 * become 64 digits.
 */
#include "server/Digest.h"

#include <openssl/evp.h>

namespace Velmora::Server {

std::string Hex(const unsigned char* data, size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High four bits first: 0xA7 gives index 10, then 7, so "a7".
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

std::string Sha256Hex(std::string_view text) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), d, &n, EVP_sha256(), nullptr);
    return Hex(d, n);
}

}  // namespace Velmora::Server
