/*
 * Turns a password into a record of salt, iteration count and PBKDF2-HMAC-SHA256 hash, and checks
 * a password by repeating the derivation with the record's own salt and count. A new configured
 * count therefore affects new records only, and old ones still verify. Failure shows as a null
 * record or as false, and a null record matches no password.
 */
#include "server/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <string>
#include <vector>

#include "server/Digest.h"

namespace Velmora::Server {

namespace {
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A record from the state file names its own work factor; far beyond it would stall the server.
constexpr int kMaxIterations = 10'000'000;

// Accepts whole pairs of lower-case digits only: "0a" gives 10, while "0A" and "0a1" fail. After a
// failure the output may hold the bytes decoded so far.
bool Unhex(const std::string& text, std::vector<unsigned char>& out) {
    if (text.size() % 2 != 0) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

bool Derive(std::string_view password, const std::vector<unsigned char>& salt, int iterations, unsigned char* out) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashBytes, out) == 1;
}
}  // namespace

nlohmann::ordered_json MakePasswordRecord(std::string_view password, int iterations) {
    // A fresh random salt per record gives two accounts with the same password different hashes.
    std::vector<unsigned char> salt(kSaltBytes);
    unsigned char hash[kHashBytes];
    if (RAND_bytes(salt.data(), kSaltBytes) != 1 || !Derive(password, salt, iterations, hash)) return nullptr;
    return {{"Salt", Hex(salt.data(), salt.size())}, {"Iterations", iterations}, {"Hash", Hex(hash, kHashBytes)}};
}

bool CheckPassword(const nlohmann::ordered_json& record, std::string_view password) {
    if (!record.is_object()) return false;
    auto salt = record.find("Salt");
    auto hash = record.find("Hash");
    auto iterations = record.find("Iterations");
    if (salt == record.end() || hash == record.end() || iterations == record.end() || !salt->is_string() ||
        !hash->is_string() || !iterations->is_number_integer())
        return false;
    // Read as 64 bits and checked against the limits before the cast, so a huge count cannot wrap
    // into a valid int.
    const int64_t n = iterations->get<int64_t>();
    std::vector<unsigned char> saltBytes, want;
    if (n < 1 || n > kMaxIterations || !Unhex(salt->get<std::string>(), saltBytes) ||
        !Unhex(hash->get<std::string>(), want) || want.size() != kHashBytes)
        return false;
    unsigned char got[kHashBytes];
    if (!Derive(password, saltBytes, static_cast<int>(n), got)) return false;
    // Compares in constant time and reads exactly 32 bytes from both sides, which is why a stored
    // hash of another length was refused above.
    return CRYPTO_memcmp(got, want.data(), kHashBytes) == 0;
}

}  // namespace Velmora::Server
