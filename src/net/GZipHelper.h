#pragma once
// gzip (RFC 1952 at the default level, 6) and base64 (standard alphabet, padded, no line breaks).
// Decoding failures throw GZipError so a caller can drop one bad frame and go on.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

class GZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GZipHelper {
public:
    // Decompressed text of one message is capped: a small frame must not unpack into unbounded memory.
    static constexpr size_t kMaxDecompressed = 16u * 1024u * 1024u;

    // "" for an empty text; else the base64 of the gzip of its bytes.
    static std::string EncodeGZipString(std::string_view text);
    // The gunzipped text of a base64 text; throws GZipError on bad base64, bad gzip or too much output.
    static std::string DecodeGZipString(std::string_view base64, size_t maxOut = kMaxDecompressed);

    static std::vector<uint8_t> Compress(std::string_view bytes);
    // The same bytes into `out` (resized to fit; its room is kept for the next message).
    static void CompressInto(std::string_view bytes, std::vector<uint8_t>& out);
    // Reads the stream in 4096-byte blocks until it ends.
    static std::vector<uint8_t> DeCompress(const std::vector<uint8_t>& gzip, size_t maxOut = kMaxDecompressed);

    static std::string Base64Encode(const uint8_t* data, size_t size);
    // The same text written at `out`, then a NUL (room for 4 * ((size + 2) / 3) + 1 bytes); returns its
    // length without the NUL.
    static size_t Base64EncodeTo(const uint8_t* data, size_t size, uint8_t* out);
    static std::vector<uint8_t> Base64Decode(std::string_view text);
};

}  // namespace Velmora
