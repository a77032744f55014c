#pragma once
// MD5 as 32 lowercase hexadecimal digits.
#include <string>
#include <string_view>

namespace Velmora {

class QMD5Help {
public:
    static std::string getMd5Hash(std::string_view text);
    // True when the hash of the text equals the given hash, ignoring case.
    static bool verifyMd5Hash(std::string_view text, std::string_view hash);
};

}  // namespace Velmora
