/*
 * Stateless conversions between message text, length-prefixed bytes and JSON objects. Parse
 * failures leave as MsgParseError, so callers need not know the JSON library's exceptions.
 */
#include "net/MsgHepler.h"

#include <nlohmann/json.hpp>

#include "core/Utf8.h"
#include "engine/InputLimits.h"

namespace Velmora {

std::vector<uint8_t> MsgHepler::TranStrToBytes(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() + 2);
    // Low byte first: 258 bytes of text give the prefix 02 01.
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
    // Depth is checked on the raw text, before the parser builds anything from it.
    if (!Engine::JsonDepthWithin(text))
        throw MsgParseError("JSON nested deeper than " + std::to_string(Engine::kMaxJsonDepth) + " levels");
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw MsgParseError(Engine::QuoteInput(e.what()));
    }
    // Must precede the object test, which would throw for a null that counts as no message.
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw MsgParseError("JSON text is not an object");
    return j;
}

bool MsgHepler::IsUtf8(std::string_view text) {
    return Utf8::IsValid(text);
}

}  // namespace Velmora
