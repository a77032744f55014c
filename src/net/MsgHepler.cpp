#include "net/MsgHepler.h"

#include <nlohmann/json.hpp>

namespace Velmora {

std::vector<uint8_t> MsgHepler::TranStrToBytes(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() + 2);
    out.push_back(static_cast<uint8_t>(text.size() & 0xFF));
    out.push_back(static_cast<uint8_t>((text.size() >> 8) & 0xFF));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

std::string MsgHepler::TranBytesToStr(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::optional<nlohmann::ordered_json> MsgHepler::TranStrToJO(std::string_view text) {
    if (text.empty()) return std::nullopt;
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw MsgParseError(e.what());
    }
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw MsgParseError("JSON text is not an object");
    return j;
}

bool MsgHepler::IsUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond the code space.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            return false;
        }
        i += len;
    }
    return true;
}

}  // namespace Velmora
