#pragma once
// UTF-8 bytes of code points, shared by the text widgets and core's text helpers.
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Utf8 {

// Appends the UTF-8 bytes of `cp` as given; callers that must not emit
// surrogates or values above U+10FFFF replace them first.
void AppendEncoded(std::string& out, char32_t cp);

// Decodes UTF-8; a bad lead byte or a cut-off sequence gives U+FFFD and moves on one byte.
// Laxer than core's decoder (continuation bytes, overlongs and surrogates are not checked), which
// shown texts depend on.
std::vector<char32_t> Decode(std::string_view s);

// Byte length a lead byte announces: 1..4, or 0 for a byte that cannot start a sequence.
inline int LeadLength(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
}

}  // namespace Engine::Utf8
