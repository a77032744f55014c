#include "net/GZipHelper.h"

#include <libdeflate.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace Velmora {

namespace {
constexpr size_t kBlock = 4096;

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

// One packer and one unpacker per thread, kept between messages: setting one up costs far more than
// packing a small message. Both are whole-buffer (libdeflate): a message is always whole in memory.
struct DeflateState {
    // Level 6 is zlib's default compression.
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    ~DeflateState() {
        if (c) libdeflate_free_compressor(c);
    }
};
struct InflateState {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~InflateState() {
        if (d) libdeflate_free_decompressor(d);
    }
};

// Unpacks the first gzip member of `gzip` into `out` (resized to fit), at most maxOut bytes. The size
// the trailer states is only a first guess: a hostile one costs a retry, never more than maxOut.
template <class Out>
void Inflate(const uint8_t* gzip, size_t size, size_t maxOut, Out& out) {
    thread_local InflateState state;
    if (!state.d) throw GZipError("gzip: inflate state failed");
    size_t guess = kBlock;
    if (size >= 18) {
        const uint8_t* t = gzip + size - 4;
        const size_t stated = size_t(t[0]) | size_t(t[1]) << 8 | size_t(t[2]) << 16 | size_t(t[3]) << 24;
        // Deflate packs at most about 1032 to 1, so a larger stated size is not to be believed.
        guess = std::max(guess, std::min(stated, size * 1032));
    }
    size_t room = std::min(guess, maxOut);
    for (;;) {
        out.resize(room);
        size_t used = 0, got = 0;
        const libdeflate_result rc =
            libdeflate_gzip_decompress_ex(state.d, gzip, size, out.data(), room, &used, &got);
        if (rc == LIBDEFLATE_SUCCESS) {
            out.resize(got);
            return;
        }
        if (rc != LIBDEFLATE_INSUFFICIENT_SPACE) {
            out.clear();
            throw GZipError("gzip: truncated or corrupt stream");
        }
        if (room >= maxOut) {
            out.clear();
            throw GZipError("gzip: decompressed text exceeds the limit");
        }
        room = room > maxOut / 4 ? maxOut : room * 4;
    }
}

void GZipHelper::CompressInto(std::string_view bytes, std::vector<uint8_t>& out) {
    thread_local DeflateState state;
    if (!state.c) throw GZipError("gzip: deflate state failed");
    out.resize(libdeflate_gzip_compress_bound(state.c, bytes.size()));
    const size_t n = libdeflate_gzip_compress(state.c, bytes.data(), bytes.size(), out.data(), out.size());
    if (n == 0) {
        out.clear();
        throw GZipError("gzip: deflate failed");
    }
    out.resize(n);
}

std::vector<uint8_t> GZipHelper::Compress(std::string_view bytes) {
    std::vector<uint8_t> out;
    CompressInto(bytes, out);
    return out;
}

std::vector<uint8_t> GZipHelper::DeCompress(const std::vector<uint8_t>& gzip, size_t maxOut) {
    std::vector<uint8_t> out;
    Inflate(gzip.data(), gzip.size(), maxOut, out);
    return out;
}

size_t GZipHelper::Base64EncodeTo(const uint8_t* data, size_t size, uint8_t* out) {
    if (size == 0) return 0;
    return static_cast<size_t>(EVP_EncodeBlock(out, data, static_cast<int>(size)));
}

std::string GZipHelper::Base64Encode(const uint8_t* data, size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    if (size == 0) return out;
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<size_t>(n));
    return out;
}

namespace {
// Each character's six bits; kNot for any other byte (padding included).
constexpr uint8_t kNot = 0xFF;
constexpr auto kSixBits = [] {
    std::array<uint8_t, 256> t{};
    t.fill(kNot);
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
    return t;
}();

[[noreturn]] void BadBase64(std::string_view text, size_t from) {
    // The first fault from `from` on, as the checks name it.
    size_t pad = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            if (i + 2 < text.size()) throw GZipError("base64: misplaced padding");
            ++pad;
        } else if (pad > 0 || !IsBase64Char(c)) {
            throw GZipError("base64: invalid character");
        }
    }
    throw GZipError("base64: invalid text");
}

// The bytes of a base64 text into `out` (resized to fit), checked and decoded in one pass: padding only
// in the last two places and nothing but padding after it.
void Base64DecodeInto(std::string_view text, std::vector<uint8_t>& out) {
    if (text.size() % 4 != 0) throw GZipError("base64: length is not a multiple of four");
    out.resize(text.size() / 4 * 3);
    if (text.empty()) return;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    uint8_t* d = out.data();
    const size_t last = text.size() - 4;
    for (size_t i = 0; i < last; i += 4, d += 3) {
        const uint32_t a = kSixBits[s[i]], b = kSixBits[s[i + 1]], c = kSixBits[s[i + 2]], e = kSixBits[s[i + 3]];
        if ((a | b | c | e) & 0xC0) BadBase64(text, i);
        const uint32_t v = a << 18 | b << 12 | c << 6 | e;
        d[0] = static_cast<uint8_t>(v >> 16);
        d[1] = static_cast<uint8_t>(v >> 8);
        d[2] = static_cast<uint8_t>(v);
    }
    // The last four: two characters, then a character or padding, then a character or padding.
    const uint32_t a = kSixBits[s[last]], b = kSixBits[s[last + 1]];
    const uint32_t c = kSixBits[s[last + 2]], e = kSixBits[s[last + 3]];
    size_t pad = 0;
    if (s[last + 3] == '=') pad = s[last + 2] == '=' ? 2 : 1;
    if (((a | b) & 0xC0) || (pad < 2 && (c & 0xC0)) || (pad < 1 && (e & 0xC0))) BadBase64(text, last);
    const uint32_t v = a << 18 | b << 12 | (pad < 2 ? c : 0) << 6 | (pad < 1 ? e : 0);
    d[0] = static_cast<uint8_t>(v >> 16);
    if (pad < 2) d[1] = static_cast<uint8_t>(v >> 8);
    if (pad < 1) d[2] = static_cast<uint8_t>(v);
    out.resize(out.size() - pad);
}
}  // namespace

std::vector<uint8_t> GZipHelper::Base64Decode(std::string_view text) {
    std::vector<uint8_t> out;
    Base64DecodeInto(text, out);
    return out;
}

std::string GZipHelper::EncodeGZipString(std::string_view text) {
    if (text.empty()) return "";
    std::vector<uint8_t> z = Compress(text);
    return Base64Encode(z.data(), z.size());
}

std::string GZipHelper::DecodeGZipString(std::string_view base64, size_t maxOut) {
    // The packed bytes in a buffer kept per thread; the text unpacks straight into the result.
    thread_local std::vector<uint8_t> packed;
    Base64DecodeInto(base64, packed);
    std::string out;
    Inflate(packed.data(), packed.size(), maxOut, out);
    if (packed.capacity() > (1u << 20)) std::vector<uint8_t>().swap(packed);
    return out;
}

}  // namespace Velmora
