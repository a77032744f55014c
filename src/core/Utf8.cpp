/*
 * Walks UTF-8 text one code point at a time; conversion, counting, offsets and validation all step
 * through Decode. Decode advances by at least one byte on each path, so the loops built on it end
 * even on damaged text. Positions are found by walking from the front, so Length, ByteOffset and
 * Substring take time in proportion to the text they pass over.
 */
#include "core/Utf8.h"

#include <cstdint>
#include <cstring>

#include "engine/Utf8.h"

namespace Velmora::Utf8 {

namespace {

// Decodes one code point at text[pos]; returns its byte length (1 for a bad byte).
std::size_t Decode(std::string_view text, std::size_t pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t value;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2; value = b0 & 0x1F; min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3; value = b0 & 0x0F; min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4; value = b0 & 0x07; min = 0x10000;
    } else {
        cp = Replacement;
        return 1;
    }
    // A sequence cut off by the end of the text counts as one bad byte; its remaining bytes are
    // then decoded on their own.
    if (pos + len > text.size()) {
        cp = Replacement;
        return 1;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            cp = Replacement;
            return 1;
        }
        // Each continuation byte adds six bits. E4 BD A0 starts with 4, becomes 0x13D and ends as
        // 0x4F60.
        value = (value << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach. Surrogates and values past the Unicode range are refused as well.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        cp = Replacement;
        return 1;
    }
    cp = value;
    return len;
}

bool DecodeValid(std::string_view text, std::size_t pos, std::size_t& len) {
    char32_t cp;
    len = Decode(text, pos, cp);
    // U+FFFD written properly in the text takes three bytes, so a replacement of length 1 can only
    // mean a bad byte.
    return !(cp == Replacement && len == 1 && static_cast<unsigned char>(text[pos]) >= 0x80);
}

}  // namespace

std::u32string ToCodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        pos += Decode(text, pos, cp);
        out.push_back(cp);
    }
    return out;
}

void Append(std::string& out, char32_t cp) {
    // Replaced before encoding, so the encoder is never handed a value that UTF-8 cannot carry.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    Engine::Utf8::AppendEncoded(out, cp);
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

bool IsValid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        // Runs of plain ASCII, the bulk of a message, eight bytes at a time.
        while (pos + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + pos, 8);
            // Tests the top bit of all eight bytes at once; the byte order of the machine makes no
            // difference. A hit leaves the block to the single steps below.
            if (word & 0x8080808080808080ull) break;
            pos += 8;
        }
        if (pos >= text.size()) break;
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        std::size_t len;
        if (!DecodeValid(text, pos, len)) return false;
        pos += len;
    }
    return true;
}

std::size_t Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) {
        char32_t cp;
        pos += Decode(text, pos, cp);
    }
    return n;
}

std::size_t ByteOffset(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) {
        char32_t cp;
        pos += Decode(text, pos, cp);
    }
    return pos;
}

std::string Substring(std::string_view text, long long start, long long count) {
    if (count <= 0) return {};
    if (start < 0) {
        // The part before the text uses up some of the count: start -2 with count 5 becomes start
        // 0 with count 3.
        count += start;
        start = 0;
        if (count <= 0) return {};
    }
    const std::size_t begin = ByteOffset(text, static_cast<std::size_t>(start));
    // Counted from the new start, so a count past the end stops at the text's size.
    const std::size_t end = begin + ByteOffset(text.substr(begin), static_cast<std::size_t>(count));
    return std::string(text.substr(begin, end - begin));
}

std::string Substring(std::string_view text, long long start) {
    if (start < 0) start = 0;
    return std::string(text.substr(ByteOffset(text, static_cast<std::size_t>(start))));
}

}  // namespace Velmora::Utf8
