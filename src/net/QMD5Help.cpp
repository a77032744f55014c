/*
 * Computes MD5 as lowercase hex and compares such hashes, through OpenSSL's EVP interface. The
 * public methods are thin wrappers: all of them end in Md5HexTo, which hashes two pieces in
 * sequence, so the result equals that of the joined text without building it. Failure shows as
 * false or an empty string, not as an exception.
 */
#include "net/QMD5Help.h"

#include <openssl/evp.h>

#include <memory>

namespace Velmora {

namespace {

// One digest context per thread, reused, and the digest fetched once: making either costs more than
// hashing a small message.
bool Md5HexTo(std::string_view text, std::string_view more, char* out) {
    thread_local std::unique_ptr<EVP_MD, void (*)(EVP_MD*)> md(EVP_MD_fetch(nullptr, "MD5", nullptr), EVP_MD_free);
    thread_local std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // If the fetch gave no digest, EVP_md5() stands in. The size test guarantees that the loop
    // below fills exactly kHexDigits characters; on failure the output is left untouched.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md ? md.get() : EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1 ||
        EVP_DigestUpdate(ctx.get(), more.data(), more.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1 || size != QMD5Help::kHexDigits / 2)
        return false;
    static constexpr char kHex[] = "0123456789abcdef";
    // High nibble first: byte 0x3F becomes "3f". No NUL is written, so the caller's buffer must
    // hold kHexDigits characters.
    for (unsigned int i = 0; i < size; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 15];
    }
    return true;
}

std::string Md5Hex(std::string_view text, std::string_view more) {
    std::string out(QMD5Help::kHexDigits, '\0');
    if (!Md5HexTo(text, more, out.data())) return {};
    return out;
}

bool SameHash(std::string_view text, std::string_view more, std::string_view hash) {
    char mine[QMD5Help::kHexDigits];
    // A hash of the wrong length is refused before hashing, which also keeps the loop's index
    // within it.
    if (hash.size() != QMD5Help::kHexDigits || !Md5HexTo(text, more, mine)) return false;
    // ASCII case folding by hand: the locale's tolower is a call per digit.
    unsigned diff = 0;
    for (size_t i = 0; i < QMD5Help::kHexDigits; ++i) {
        unsigned char c = static_cast<unsigned char>(hash[i]);
        // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61), so uppercase hashes match too.
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c | 0x20);
        // Differences accumulate without an early exit; one differing digit leaves a bit set and
        // the result false.
        diff |= c ^ static_cast<unsigned char>(mine[i]);
    }
    return diff == 0;
}

}  // namespace

std::string QMD5Help::getMd5Hash(std::string_view text) { return Md5Hex(text, {}); }

std::string QMD5Help::getMd5Hash(std::string_view text, std::string_view more) { return Md5Hex(text, more); }

bool QMD5Help::writeMd5Hash(std::string_view text, std::string_view more, char* out) {
    return Md5HexTo(text, more, out);
}

bool QMD5Help::verifyMd5Hash(std::string_view text, std::string_view hash) { return SameHash(text, {}, hash); }

bool QMD5Help::verifyMd5Hash(std::string_view text, std::string_view more, std::string_view hash) {
    return SameHash(text, more, hash);
}

}  // namespace Velmora
