#include "net/GZipHelper.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cstring>

namespace Velmora {

namespace {
constexpr int kGzipWindow = 15 + 16;  // zlib: 15-bit window, gzip wrapper
constexpr size_t kBlock = 4096;

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

// One deflate and one inflate state per thread, reset between messages: setting a state up costs
// far more than packing a small message.
struct DeflateState {
    z_stream zs{};
    bool ok = false;
    DeflateState() { ok = deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~DeflateState() {
        if (ok) deflateEnd(&zs);
    }
};
struct InflateState {
    z_stream zs{};
    bool ok = false;
    InflateState() { ok = inflateInit2(&zs, kGzipWindow) == Z_OK; }
    ~InflateState() {
        if (ok) inflateEnd(&zs);
    }
};

std::vector<uint8_t> GZipHelper::Compress(std::string_view bytes) {
    thread_local DeflateState state;
    if (!state.ok || deflateReset(&state.zs) != Z_OK) throw GZipError("gzip: deflate state failed");
    z_stream& zs = state.zs;
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    if (rc != Z_STREAM_END) throw GZipError("gzip: deflate failed");
    out.resize(zs.total_out);
    return out;
}

std::vector<uint8_t> GZipHelper::DeCompress(const std::vector<uint8_t>& gzip, size_t maxOut) {
    thread_local InflateState state;
    if (!state.ok || inflateReset(&state.zs) != Z_OK) throw GZipError("gzip: inflate state failed");
    z_stream& zs = state.zs;
    zs.next_in = const_cast<Bytef*>(gzip.data());
    zs.avail_in = static_cast<uInt>(gzip.size());
    std::vector<uint8_t> out;
    uint8_t block[kBlock];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = block;
        zs.avail_out = kBlock;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            throw GZipError(std::string("gzip: ") + (zs.msg ? zs.msg : "truncated or corrupt stream"));
        }
        size_t got = kBlock - zs.avail_out;
        if (out.size() + got > maxOut) throw GZipError("gzip: decompressed text exceeds the limit");
        out.insert(out.end(), block, block + got);
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) throw GZipError("gzip: truncated stream");
    }
    return out;
}

std::string GZipHelper::Base64Encode(const uint8_t* data, size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    if (size == 0) return out;
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::vector<uint8_t> GZipHelper::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw GZipError("base64: length is not a multiple of four");
    size_t pad = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '=') {
            // Padding only in the last two places, and nothing but padding after it.
            if (i + 2 < text.size()) throw GZipError("base64: misplaced padding");
            ++pad;
        } else if (pad > 0 || !IsBase64Char(c)) {
            throw GZipError("base64: invalid character");
        }
    }
    std::vector<uint8_t> out(text.size() / 4 * 3);
    if (text.empty()) return out;
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) throw GZipError("base64: invalid text");
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

std::string GZipHelper::EncodeGZipString(std::string_view text) {
    if (text.empty()) return "";
    std::vector<uint8_t> z = Compress(text);
    return Base64Encode(z.data(), z.size());
}

std::string GZipHelper::DecodeGZipString(std::string_view base64, size_t maxOut) {
    std::vector<uint8_t> out = DeCompress(Base64Decode(base64), maxOut);
    return std::string(out.begin(), out.end());
}

}  // namespace Velmora
