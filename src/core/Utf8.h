#pragma once
// Code-point view of UTF-8 text: every "character" rule of the game counts code
// points, never bytes. Malformed bytes decode as U+FFFD, one per bad byte.
#include <string>
#include <string_view>

namespace Velmora::Utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);

// Appends one code point; surrogates and values above U+10FFFF append U+FFFD.
void Append(std::string& out, char32_t codePoint);

bool IsValid(std::string_view text);

// Number of code points.
std::size_t Length(std::string_view text);

// `count` code points from code point `start`; the range is clipped to the
// text (a start past the end or a negative start/count gives the clipped part).
std::string Substring(std::string_view text, long long start, long long count);
// From code point `start` to the end.
std::string Substring(std::string_view text, long long start);

// Byte offset of code point `index` (the text's size when index >= Length).
std::size_t ByteOffset(std::string_view text, std::size_t index);

}  // namespace Velmora::Utf8
