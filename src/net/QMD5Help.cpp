#include "net/QMD5Help.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>

namespace Velmora {

namespace {

// One digest context per thread, reused: making one costs more than hashing a small message.
std::string Md5Hex(std::string_view text, std::string_view more) {
    thread_local std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1 ||
        EVP_DigestUpdate(ctx.get(), more.data(), more.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(2 * size, '\0');
    for (unsigned int i = 0; i < size; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 15];
    }
    return out;
}

bool SameHash(const std::string& mine, std::string_view hash) {
    if (mine.size() != hash.size()) return false;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(hash[i])) != mine[i]) return false;
    }
    return true;
}

}  // namespace

std::string QMD5Help::getMd5Hash(std::string_view text) { return Md5Hex(text, {}); }

std::string QMD5Help::getMd5Hash(std::string_view text, std::string_view more) { return Md5Hex(text, more); }

bool QMD5Help::verifyMd5Hash(std::string_view text, std::string_view hash) { return SameHash(Md5Hex(text, {}), hash); }

bool QMD5Help::verifyMd5Hash(std::string_view text, std::string_view more, std::string_view hash) {
    return SameHash(Md5Hex(text, more), hash);
}

}  // namespace Velmora
