#pragma once
// MD5 as 32 lowercase hexadecimal digits.
#include <cstddef>
#include <string>
#include <string_view>

namespace Velmora {

class QMD5Help {
public:
    static constexpr size_t kHexDigits = 32;

    static std::string getMd5Hash(std::string_view text);
    // The hash of text followed by more, without joining them first.
    static std::string getMd5Hash(std::string_view text, std::string_view more);
    // The same digits written at `out` (room for kHexDigits, no NUL); false, nothing written, when the
    // digest cannot be made.
    static bool writeMd5Hash(std::string_view text, std::string_view more, char* out);
    // True when the hash of the text equals the given hash, ignoring case.
    static bool verifyMd5Hash(std::string_view text, std::string_view hash);
    // The same for the hash of text followed by more.
    static bool verifyMd5Hash(std::string_view text, std::string_view more, std::string_view hash);
};

}  // namespace Velmora
