#pragma once
// UTF-8 bytes of code points, shared by the text widgets and core's text helpers.
#include <string>

namespace Engine::Utf8 {

// Appends the UTF-8 bytes of `cp` as given; callers that must not emit
// surrogates or values above U+10FFFF replace them first.
void AppendEncoded(std::string& out, char32_t cp);

// Byte length a lead byte announces: 1..4, or 0 for a byte that cannot start a sequence.
inline int LeadLength(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
}

}  // namespace Engine::Utf8
